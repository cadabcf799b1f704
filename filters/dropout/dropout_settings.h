// The dropout filter's settings block. The keyframe descriptions address the
// two sensitivities by offset, and the host stores the block in its projects,
// so the layout is a stored format (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kDropoutSettingsSize = 28;
constexpr int32_t kDropoutVersion = 256;

#pragma pack(push, 1)
struct DropoutSettings {
    int32_t version;
    int32_t reserved4;
    int32_t whiteSensitivity;  // white threshold in percent of full scale, 0..100
    int32_t reserved12;
    int32_t blackSensitivity;  // black threshold in percent of full scale, 0..100
    int32_t reserved20;
    int32_t reserved24;
};
#pragma pack(pop)

static_assert(offsetof(DropoutSettings, version) == 0, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, reserved4) == 4, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, whiteSensitivity) == 8, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, reserved12) == 12, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, blackSensitivity) == 16, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, reserved20) == 20, "DropoutSettings layout");
static_assert(offsetof(DropoutSettings, reserved24) == 24, "DropoutSettings layout");
static_assert(sizeof(DropoutSettings) == kDropoutSettingsSize, "DropoutSettings layout");

// The block as the record (the block is plain bytes of at least 28).
inline DropoutSettings& AsDropoutSettings(uint8_t* block) {
    return *reinterpret_cast<DropoutSettings*>(block);
}

// Defaults: white sensitivity 95, black sensitivity 8. Writes 28 bytes.
void SetDropoutDefaults(uint8_t* settings);
