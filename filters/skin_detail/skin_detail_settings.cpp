/*
 * Fills and reads the settings block. The defaults zero the whole block before setting each field,
 * the dialog's Reset touches only the window and detail parameters, and the levels pass through
 * UsableLevels before use.
 */
#include "skin_detail_settings.h"

#include <cstring>

Levels SkinDetailLevels(const SkinDetailSettings& s) {
    return UsableLevels(Levels{s.levelsWhite, s.levelsBlack, s.levelsBlackIre});
}

void ResetSkinDetailParameters(SkinDetailSettings& s) {
    s.hueWidth = 40;
    s.lowerSaturation = 10;
    s.upperSaturation = 70;
    s.spare = 0;
    s.detail = 50;
    s.centreAngle = -1230;  // shown as 123.0 degrees
}

void SetSkinDetailDefaults(uint8_t* settings) {
    // Zeroing all 94 bytes first leaves the reserved fields, which nothing here sets, at 0.
    std::memset(settings, 0, kSkinDetailSettingsSize);
    SkinDetailSettings& s = AsSkinDetailSettings(settings);
    s.version = kSkinDetailVersion;
    ResetSkinDetailParameters(s);
    SetSampleStatsDefaults(&s.stats);
    s.waveformShown = 1;
    s.vectorscopeShown = 1;
    s.previewSelection = 0;
    s.markSample = 0;
    s.splitPosition = 0;
    // The readouts divide by white - black, so the defaults carry real levels.
    s.levelsWhite = 255;
    s.levelsBlack = 0;
    s.levelsBlackIre = 0;
}
