/*
 * Holds the adjust settings record's defaults, neutral parameters, group lookup by dialog tab and
 * the parameter cache. SetAdjustDefaults builds the tables and refreshes the cache last, so a
 * fresh block reports no change. After that, any edit to a cached group, the saturation or the hue
 * makes AdjustParamsChanged true until RefreshAdjustCache runs again.
 */
#include "adjust_settings.h"

#include <cstring>

#include "adjust_definition.h"
#include "adjust_tables.h"
#include "framework/host/settings_block.h"

namespace {

// Field order: pedestal 0, then black stretch, gamma, gain, knee level and knee slope all 100.
const ChannelGroup kNeutralGroup = {0, 100, 100, 100, 100, 100};

// The cache copies the group words around the reserved word at 52.
constexpr size_t kCacheFirstOffset = offsetof(AdjustSettings, rgbGroup);
// The asserts tie the spans to the cache arrays: the rgb and red groups are bytes 4..51, and green
// through chroma are 56..151. ryGroup and byGroup fall outside both.
constexpr size_t kCacheSecondOffset = offsetof(AdjustSettings, greenGroup);
static_assert(offsetof(AdjustSettings, reserved52) - kCacheFirstOffset == 48, "cache span");
static_assert(offsetof(AdjustSettings, ryGroup) - kCacheSecondOffset == 96, "cache span");

const uint8_t* Bytes(const AdjustSettings& s) { return reinterpret_cast<const uint8_t*>(&s); }

}  // namespace

// Tabs 0..4 pick their own group; any other value, negative ones included, gives the chroma group.
ChannelGroup* AdjustGroup(AdjustSettings& s, int32_t tab) {
    switch (tab) {
        case 0: return &s.rgbGroup;
        case 1: return &s.redGroup;
        case 2: return &s.greenGroup;
        case 3: return &s.blueGroup;
        case 4: return &s.lumaGroup;
        default: return &s.chromaGroup;
    }
}

const ChannelGroup& AdjustGroup(const AdjustSettings& s, int32_t tab) {
    return *AdjustGroup(const_cast<AdjustSettings&>(s), tab);
}

AdjustCurveTable CurveTableOfTab(int32_t tab) {
    static const AdjustCurveTable kTables[6] = {kCurveRgb,  kCurveRed,  kCurveGreen,
                                                kCurveBlue, kCurveLuma, kCurveChroma};
    // An out-of-range tab falls back to entry 0, kCurveRgb. Tab order is not table order: tab 0
    // maps to index 3 of curveTables.
    return kTables[tab < 0 || tab > 5 ? 0 : tab];
}

Levels AdjustLevels(const AdjustSettings& s) {
    return Levels{s.levelsWhite, s.levelsBlack, s.levelsBlackIre};
}

void SetAdjustDefaults(uint8_t* block) {
    std::memset(block, 0, kAdjustSettingsSize);
    AdjustSettings& s = AsAdjustSettings(block);
    s.version = kAdjustVersion;
    ResetAdjustParameters(s);
    s.waveformShown = 1;
    s.vectorscopeShown = 1;
    s.curveShown = 1;
    SampleStats stats;
    SetSampleStatsDefaults(&stats);
    s.stats = stats;
    // Replaced from the preferences as soon as the dialog starts.
    s.levelsWhite = 255;
    s.levelsBlack = 0;
    s.levelsBlackIre = 0;
    // The tables read the levels, so they are built only after the levels are set.
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
}

void ResetAdjustParameters(AdjustSettings& s) {
    for (int32_t tab = 0; tab < 6; ++tab) *AdjustGroup(s, tab) = kNeutralGroup;
    s.saturation = 100;
    s.hue = 0;
}

bool UpgradeAdjustSettings(Handle settings) {
    return ApplyExecuteVersionRule(kAdjustFilter, settings);
}

void RefreshAdjustCache(AdjustSettings& s) {
    std::memcpy(s.paramCacheFirst, Bytes(s) + kCacheFirstOffset, sizeof s.paramCacheFirst);
    std::memcpy(s.paramCacheSecond, Bytes(s) + kCacheSecondOffset, sizeof s.paramCacheSecond);
    s.cachedSaturation = s.saturation;
    s.cachedHue = s.hue;
}

// Levels and the ry and by groups are not compared, so changing only those leaves the result
// false.
bool AdjustParamsChanged(const AdjustSettings& s) {
    return std::memcmp(s.paramCacheFirst, Bytes(s) + kCacheFirstOffset,
                       sizeof s.paramCacheFirst) != 0 ||
           std::memcmp(s.paramCacheSecond, Bytes(s) + kCacheSecondOffset,
                       sizeof s.paramCacheSecond) != 0 ||
           s.cachedSaturation != s.saturation || s.cachedHue != s.hue;
}
