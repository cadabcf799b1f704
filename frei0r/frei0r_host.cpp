/*
 * Supplies the host services on the C heap. A handle is a separately allocated master pointer to
 * the data, and the data sits just after a Header holding its size, so size queries and resizes
 * find the header one step before the data. Offscreen, window and clip-time services answer with
 * failure or nothing.
 */
#include "frei0r_host.h"

#include <cstdlib>
#include <cstring>

namespace {

// A block: its size, then the data; the handle points at the master pointer.
struct Header {
    int32_t size;
    int32_t pad;
};

// Valid only for handles made by NewHandle, whose data always follows a Header.
Header* HeaderOf(Handle h) { return reinterpret_cast<Header*>(*h) - 1; }

Handle NewHandle(int32_t size) {
    if (size < 0) return nullptr;
    // Header and data come in one zeroed allocation, so a fresh block reads as zeros.
    Header* header = static_cast<Header*>(std::calloc(1, sizeof(Header) + size_t(size)));
    Handle h = static_cast<Handle>(std::malloc(sizeof(char*)));
    if (!header || !h) {
        std::free(header);
        std::free(h);
        return nullptr;
    }
    header->size = size;
    *h = reinterpret_cast<char*>(header + 1);
    return h;
}

void CopyBytes(const void* s, void* d, int32_t n) {
    if (n > 0) std::memmove(d, s, size_t(n));
}
int32_t GetBlockSize(Handle h) { return h && *h ? HeaderOf(h)->size : 0; }
void SetBlockSize(Handle h, int32_t size) {
    if (!h || !*h || size < 0) return;
    // realloc may move the block, so the master pointer is rewritten afterwards; on failure the
    // old block and size stay as they were.
    Header* moved = static_cast<Header*>(std::realloc(HeaderOf(h), sizeof(Header) + size_t(size)));
    if (!moved) return;
    // moved->size is still the old size here, so growing from 8 to 12 bytes zeroes bytes 8 to 11,
    // as NewHandle's blocks start zeroed.
    if (size > moved->size) std::memset(reinterpret_cast<char*>(moved + 1) + moved->size, 0, size_t(size - moved->size));
    moved->size = size;
    *h = reinterpret_cast<char*>(moved + 1);
}
void LockBlock(Handle) {}
void DisposeBlock(Handle h) {
    if (!h) return;
    if (*h) std::free(HeaderOf(h));
    std::free(h);
}
void* NewPointerBlock(int32_t size) { return size < 0 ? nullptr : std::calloc(1, size_t(size) + 1); }
void DisposePointerBlock(void* p) { std::free(p); }
// The render path needs no offscreens, windows or clip times.
int16_t NewOffscreen(int16_t* id, HostRect*) {
    *id = 0;
    return -1;
}
FrameHandle GetOffscreenFrame(int16_t) { return nullptr; }
void DisposeOffscreen(int16_t) {}
void DrawFrame(FrameHandle, void*, HostRect*, HostRect*) {}
void* GetHostWindow() { return nullptr; }
int32_t ConvertClipTime(int16_t, int16_t, int32_t) { return -1; }

const HostServices kServices = {
    CopyBytes, GetBlockSize,   SetBlockSize,        NewHandle,    NewHandle,
    LockBlock, DisposeBlock,   NewPointerBlock,     DisposePointerBlock, NewOffscreen,
    GetOffscreenFrame, DisposeOffscreen, DrawFrame, GetHostWindow, ConvertClipTime,
};

}  // namespace

const HostServices& Frei0rHostServices() { return kServices; }
