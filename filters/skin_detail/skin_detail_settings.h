// The skin detail filter's settings block: the six parameters of the skin
// window and the detail control, the dialog's view options, the preview
// statistics and the levels the readouts use. The host stores the block in its
// projects, so the layout is a stored format (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"

constexpr int32_t kSkinDetailSettingsSize = 94;
constexpr int32_t kSkinDetailVersion = 258;

#pragma pack(push, 1)
struct SkinDetailSettings {
    int32_t version;
    int32_t hueWidth;         // degrees, 0..360
    int32_t lowerSaturation;  // 0..119, below upperSaturation
    int32_t upperSaturation;  // 1..120
    int32_t spare;            // handed to the processing, which ignores it
    int32_t detail;           // 0..100; 100 leaves the picture untouched
    int32_t reserved24;
    SampleStats stats;
    uint8_t waveformShown;
    uint8_t vectorscopeShown;
    int32_t reserved64;
    uint8_t previewSelection;  // preview shows unselected pixels in grey
    uint8_t markSample;
    int32_t reserved70;
    int32_t centreAngle;    // tenths of a degree, negated: shown angle = -centreAngle / 10
    int32_t splitPosition;  // picture monitor split, 0..65536
    int32_t levelsWhite;
    int32_t levelsBlack;
    int32_t levelsBlackIre;
};
#pragma pack(pop)

static_assert(offsetof(SkinDetailSettings, version) == 0, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, hueWidth) == 4, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, lowerSaturation) == 8, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, upperSaturation) == 12, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, spare) == 16, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, detail) == 20, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, reserved24) == 24, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, stats) == 28, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, waveformShown) == 62, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, vectorscopeShown) == 63, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, reserved64) == 64, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, previewSelection) == 68, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, markSample) == 69, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, reserved70) == 70, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, centreAngle) == 74, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, splitPosition) == 78, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, levelsWhite) == 82, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, levelsBlack) == 86, "SkinDetailSettings layout");
static_assert(offsetof(SkinDetailSettings, levelsBlackIre) == 90, "SkinDetailSettings layout");
static_assert(sizeof(SkinDetailSettings) == kSkinDetailSettingsSize, "SkinDetailSettings layout");

// The block as the record (the block is plain bytes of at least 94).
inline SkinDetailSettings& AsSkinDetailSettings(uint8_t* block) {
    return *reinterpret_cast<SkinDetailSettings*>(block);
}

// The levels the readouts convert with; unusable ones read as 255/0/0.
Levels SkinDetailLevels(const SkinDetailSettings& s);

// Defaults of every field (levels 255/0/0, as the upgrade of an older block
// gives). Writes 94 bytes.
void SetSkinDetailDefaults(uint8_t* settings);
// The dialog's Reset: the six parameters hueWidth to centreAngle only.
void ResetSkinDetailParameters(SkinDetailSettings& s);
