// The gamut limit filter's settings block: the limit, the colour system and
// method, the dialog's view options, the preview statistics and a copy of the
// studio levels for rendering (which has no access to the preferences). The
// host stores the block in its projects, so the layout is a stored format
// (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"

constexpr int32_t kGamutSettingsSize = 85;
constexpr int32_t kGamutVersion = 258;
// A block of the previous version ends before the levels.
constexpr int32_t kGamutPreviousSize = 73;

// colorSystem
constexpr int32_t kGamutNtsc = 0;
constexpr int32_t kGamutPal = 1;
// limitMethod
constexpr int32_t kReduceLuma = 0;
constexpr int32_t kReduceSaturation = 1;

#pragma pack(push, 1)
struct GamutSettings {
    int32_t version;
    SampleStats stats;
    int32_t maxChromaLevel;  // upper composite limit, IRE (dialog: 90..130)
    int32_t colorSystem;     // kGamutNtsc (I/Q) or kGamutPal (U/V)
    int32_t limitMethod;     // kReduceLuma or kReduceSaturation
    uint8_t allowPedestal;   // non-zero: the picture carries a 7.5 IRE setup
    uint8_t waveformShown;
    uint8_t vectorscopeShown;
    uint8_t zebraOn;
    uint8_t gamutWarningOn;
    uint8_t markSample;
    int32_t splitPosition;   // picture monitor split, 0..65536
    uint8_t reserved60[13];  // written as 0
    int32_t levelsWhite;
    int32_t levelsBlack;
    int32_t levelsBlackIre;
};
#pragma pack(pop)

static_assert(offsetof(GamutSettings, version) == 0, "GamutSettings layout");
static_assert(offsetof(GamutSettings, stats) == 4, "GamutSettings layout");
static_assert(offsetof(GamutSettings, maxChromaLevel) == 38, "GamutSettings layout");
static_assert(offsetof(GamutSettings, colorSystem) == 42, "GamutSettings layout");
static_assert(offsetof(GamutSettings, limitMethod) == 46, "GamutSettings layout");
static_assert(offsetof(GamutSettings, allowPedestal) == 50, "GamutSettings layout");
static_assert(offsetof(GamutSettings, waveformShown) == 51, "GamutSettings layout");
static_assert(offsetof(GamutSettings, vectorscopeShown) == 52, "GamutSettings layout");
static_assert(offsetof(GamutSettings, zebraOn) == 53, "GamutSettings layout");
static_assert(offsetof(GamutSettings, gamutWarningOn) == 54, "GamutSettings layout");
static_assert(offsetof(GamutSettings, markSample) == 55, "GamutSettings layout");
static_assert(offsetof(GamutSettings, splitPosition) == 56, "GamutSettings layout");
static_assert(offsetof(GamutSettings, reserved60) == 60, "GamutSettings layout");
static_assert(offsetof(GamutSettings, levelsWhite) == kGamutPreviousSize, "GamutSettings layout");
static_assert(offsetof(GamutSettings, levelsBlack) == 77, "GamutSettings layout");
static_assert(offsetof(GamutSettings, levelsBlackIre) == 81, "GamutSettings layout");
static_assert(sizeof(GamutSettings) == kGamutSettingsSize, "GamutSettings layout");

// The block as the record (the block is plain bytes of at least 85).
inline GamutSettings& AsGamutSettings(uint8_t* block) {
    return *reinterpret_cast<GamutSettings*>(block);
}

// The levels the limits and readouts use; unusable ones read as 255/0/0.
Levels GamutLevels(const GamutSettings& s);

// Defaults of every field. Writes 85 bytes.
void SetGamutDefaults(uint8_t* settings);
// The dialog's Reset: the limit, system, method and pedestal only.
void ResetGamutParameters(GamutSettings& s);
