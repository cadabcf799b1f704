// The adjust filter's settings block: parameters, the lookup tables built from
// them, view options, preview statistics and the cache that lets the render
// path skip rebuilding the tables. The host stores the block in its projects,
// so the layout is a stored format (little-endian, byte-packed).
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"
#include "framework/host/host_records.h"

constexpr int32_t kAdjustSettingsSize = 4568;
constexpr int32_t kAdjustVersion = 261;
constexpr int32_t kAdjustCurveEntries = 256;

#pragma pack(push, 1)
// One channel group's curve parameters (units: IRE, hundredths, percent).
struct ChannelGroup {
    int32_t pedestal;      // IRE offset, -50..50 in the dialog
    int32_t blackStretch;  // hundredths, 100 = none
    int32_t gamma;         // hundredths, 100 = 1.00
    int32_t gain;          // percent
    int32_t kneeLevel;     // IRE
    int32_t kneeSlope;     // percent
};

// Index of each curve table inside curveTables (not the group order).
enum AdjustCurveTable { kCurveRed, kCurveGreen, kCurveBlue, kCurveRgb, kCurveLuma, kCurveChroma };

struct AdjustSettings {
    int32_t version;
    ChannelGroup rgbGroup;
    ChannelGroup redGroup;
    int32_t reserved52;
    ChannelGroup greenGroup;
    ChannelGroup blueGroup;
    ChannelGroup lumaGroup;
    ChannelGroup chromaGroup;
    ChannelGroup ryGroup;  // described for keyframing only; kept zero
    ChannelGroup byGroup;
    int32_t saturation;  // percent, 100 = unchanged
    int32_t hue;         // tenths of a degree, opposite sign of the dialog's angle
    int16_t curveTables[6][kAdjustCurveEntries];       // red, green, blue, rgb, luma, chroma
    int16_t saturationTables[2][kAdjustCurveEntries];  // A (colour share), Bt (luma share)
    uint8_t waveformShown;
    uint8_t vectorscopeShown;
    uint8_t reserved4306[4];
    uint8_t curveShown;
    uint8_t zebraOn;
    uint8_t gamutWarningOn;
    uint8_t markSample;
    uint8_t reserved4314[4];
    SampleStats stats;
    uint8_t paramCacheFirst[48];    // bytes 4..51 as last used for the tables
    uint8_t paramCacheSecond[96];   // bytes 56..151
    uint8_t reserved4496[48];
    int32_t cachedSaturation;
    int32_t cachedHue;
    int32_t splitPosition;  // picture monitor split, 0..65536
    int32_t levelsWhite;
    int32_t levelsBlack;
    int32_t levelsBlackIre;
};
#pragma pack(pop)

static_assert(sizeof(ChannelGroup) == 24, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, pedestal) == 0, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, blackStretch) == 4, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, gamma) == 8, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, gain) == 12, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, kneeLevel) == 16, "ChannelGroup layout");
static_assert(offsetof(ChannelGroup, kneeSlope) == 20, "ChannelGroup layout");
static_assert(offsetof(AdjustSettings, version) == 0, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, rgbGroup) == 4, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, redGroup) == 28, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, reserved52) == 52, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, greenGroup) == 56, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, blueGroup) == 80, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, lumaGroup) == 104, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, chromaGroup) == 128, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, ryGroup) == 152, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, byGroup) == 176, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, saturation) == 200, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, hue) == 204, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, curveTables) == 208, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, saturationTables) == 3280, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, waveformShown) == 4304, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, vectorscopeShown) == 4305, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, reserved4306) == 4306, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, curveShown) == 4310, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, zebraOn) == 4311, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, gamutWarningOn) == 4312, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, markSample) == 4313, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, reserved4314) == 4314, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, stats) == 4318, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, paramCacheFirst) == 4352, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, paramCacheSecond) == 4400, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, reserved4496) == 4496, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, cachedSaturation) == 4544, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, cachedHue) == 4548, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, splitPosition) == 4552, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, levelsWhite) == 4556, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, levelsBlack) == 4560, "AdjustSettings layout");
static_assert(offsetof(AdjustSettings, levelsBlackIre) == 4564, "AdjustSettings layout");
static_assert(sizeof(AdjustSettings) == kAdjustSettingsSize, "AdjustSettings layout");

// The block as the record (the block is plain bytes of at least 4568).
inline AdjustSettings& AsAdjustSettings(uint8_t* block) {
    return *reinterpret_cast<AdjustSettings*>(block);
}

// The six groups in their stored order: rgb, red, green, blue, luma, chroma
// (also the order of the dialog's tabs).
ChannelGroup* AdjustGroup(AdjustSettings& s, int32_t tab);
const ChannelGroup& AdjustGroup(const AdjustSettings& s, int32_t tab);
// The curve table a dialog tab shows.
AdjustCurveTable CurveTableOfTab(int32_t tab);

Levels AdjustLevels(const AdjustSettings& s);

// Defaults of every field, tables built, cache refreshed. Writes 4568 bytes.
void SetAdjustDefaults(uint8_t* settings);
// Neutral parameters for the dialog's Reset; view options, statistics,
// split and levels stay.
void ResetAdjustParameters(AdjustSettings& s);
// Brings the host's block to version 261 (resize; version 260 gets levels
// 255/0/0). False when the block cannot hold the record.
bool UpgradeAdjustSettings(Handle settings);
void RefreshAdjustCache(AdjustSettings& s);
bool AdjustParamsChanged(const AdjustSettings& s);
