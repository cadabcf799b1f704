// The Sharpen and Soften settings blocks. The host stores them in its projects
// and the keyframe descriptions address their fields by offset, so the layouts
// are a stored format (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t kSharpenSettingsSize = 28;
constexpr int32_t kSharpenVersion = 257;
constexpr int32_t kSoftenSettingsSize = 28;
constexpr int32_t kSoftenVersion = 257;

// blurRange values of Soften.
constexpr int32_t kBlurLow = 1;
constexpr int32_t kBlurMedium = 2;
constexpr int32_t kBlurHigh = 3;

#pragma pack(push, 1)
struct SharpenSettings {
    int32_t version;
    int32_t reserved4;
    int32_t reserved8;
    int32_t sharpness;        // hundredths: 100 leaves the picture as it is, 100..300
    int32_t reserved16;
    int32_t levelDependence;  // luma threshold in percent of 255, 0..100
    int32_t splitPosition;    // picture monitor split, 0..65536
};

struct SoftenSettings {
    int32_t version;
    int32_t reserved4;
    int32_t reserved8;
    int32_t softness;       // percent share of the blurred copy, 0..100
    int32_t reserved16;
    int32_t blurRange;      // kBlurLow, kBlurMedium or kBlurHigh
    int32_t splitPosition;  // picture monitor split, 0..65536
};
#pragma pack(pop)

static_assert(offsetof(SharpenSettings, version) == 0, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, reserved4) == 4, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, reserved8) == 8, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, sharpness) == 12, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, reserved16) == 16, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, levelDependence) == 20, "SharpenSettings layout");
static_assert(offsetof(SharpenSettings, splitPosition) == 24, "SharpenSettings layout");
static_assert(sizeof(SharpenSettings) == kSharpenSettingsSize, "SharpenSettings layout");

static_assert(offsetof(SoftenSettings, version) == 0, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, reserved4) == 4, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, reserved8) == 8, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, softness) == 12, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, reserved16) == 16, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, blurRange) == 20, "SoftenSettings layout");
static_assert(offsetof(SoftenSettings, splitPosition) == 24, "SoftenSettings layout");
static_assert(sizeof(SoftenSettings) == kSoftenSettingsSize, "SoftenSettings layout");

// The blocks as records (each block is plain bytes of at least 28).
inline SharpenSettings& AsSharpenSettings(uint8_t* block) {
    return *reinterpret_cast<SharpenSettings*>(block);
}
inline SoftenSettings& AsSoftenSettings(uint8_t* block) {
    return *reinterpret_cast<SoftenSettings*>(block);
}

// Defaults: sharpness 100, levelDependence 0; softness 0, "Low". Write 28 bytes.
void SetSharpenDefaults(uint8_t* settings);
void SetSoftenDefaults(uint8_t* settings);
