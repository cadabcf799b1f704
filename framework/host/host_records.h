// The host's call record and frame record. The layouts are the host's: in the
// 32-bit plug-ins every offset is fixed and asserted below. The native build
// keeps the same fields with native pointer sizes so the core can be tested.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define HOST_CALL __cdecl
#else
#define HOST_CALL
#endif

// A relocatable block: a pointer to the block's current master pointer.
typedef char** Handle;

struct HostRect {
    int32_t left, top, right, bottom;
};

#pragma pack(push, 1)
// A 32-bit frame, bottom row first in memory, pixel word 0xAARRGGBB.
struct FrameBuffer {
    int32_t left, top, right, bottom;
    int32_t rowBytes;
    int32_t reserved[2];
    uint32_t* pixels;
};
typedef FrameBuffer** FrameHandle;

typedef int16_t(HOST_CALL* FetchFrameProc)(int32_t time, FrameHandle frame, HostRect* rect,
                                            Handle callbackRef);

// Rate record behind timeRate for recordVersion 5 and later.
struct TimeRate {
    int32_t ignored, value, scale;
};

struct HostFilterRecord {
    Handle settingsHandle;
    FrameHandle sourceFrame;
    FrameHandle destinationFrame;
    int32_t framePosition;
    int32_t duration;
    uint8_t reserved20[1];
    Handle callbackRef;
    FetchFrameProc fetchFrame;
    uint8_t reserved29[4];
    int16_t recordVersion;
    uint8_t reserved35[6];
    TimeRate* timeRate;
    uint8_t reserved45[19];
};
typedef HostFilterRecord** FilterRecordHandle;
#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(FrameBuffer, left) == 0, "FrameBuffer layout");
static_assert(offsetof(FrameBuffer, top) == 4, "FrameBuffer layout");
static_assert(offsetof(FrameBuffer, right) == 8, "FrameBuffer layout");
static_assert(offsetof(FrameBuffer, bottom) == 12, "FrameBuffer layout");
static_assert(offsetof(FrameBuffer, rowBytes) == 16, "FrameBuffer layout");
static_assert(offsetof(FrameBuffer, pixels) == 28, "FrameBuffer layout");
static_assert(sizeof(FrameBuffer) == 32, "FrameBuffer layout");
static_assert(offsetof(HostFilterRecord, settingsHandle) == 0, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, sourceFrame) == 4, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, destinationFrame) == 8, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, framePosition) == 12, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, duration) == 16, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, callbackRef) == 21, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, fetchFrame) == 25, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, recordVersion) == 33, "HostFilterRecord layout");
static_assert(offsetof(HostFilterRecord, timeRate) == 41, "HostFilterRecord layout");
static_assert(sizeof(HostFilterRecord) == 64, "HostFilterRecord layout");
static_assert(sizeof(TimeRate) == 12, "TimeRate layout");
#endif

inline int32_t FrameWidth(const FrameBuffer& f) { return f.right - f.left; }
inline int32_t FrameHeight(const FrameBuffer& f) { return f.bottom - f.top; }
// Pixel word at column x of memory row y (memory row 0 is the picture's bottom row).
inline uint32_t* FrameRow(const FrameBuffer& f, int32_t memoryRow) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(f.pixels) +
                                       static_cast<ptrdiff_t>(memoryRow) * f.rowBytes);
}
