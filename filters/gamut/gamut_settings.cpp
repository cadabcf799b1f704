/*
 * Sets the gamut filter's defaults: the whole block is zeroed, then the parameters the dialog's
 * Reset also sets, then the view options and levels.
 */
#include "gamut_settings.h"

#include <cstring>

Levels GamutLevels(const GamutSettings& s) {
    return UsableLevels(Levels{s.levelsWhite, s.levelsBlack, s.levelsBlackIre});
}

void ResetGamutParameters(GamutSettings& s) {
    s.maxChromaLevel = 110;
    s.colorSystem = kGamutNtsc;
    s.limitMethod = kReduceLuma;
    s.allowPedestal = 0;
}

void SetGamutDefaults(uint8_t* settings) {
    // Zeroing first leaves reserved60 and any byte not assigned below at 0.
    std::memset(settings, 0, kGamutSettingsSize);
    GamutSettings& s = AsGamutSettings(settings);
    s.version = kGamutVersion;
    SetSampleStatsDefaults(&s.stats);
    ResetGamutParameters(s);
    s.waveformShown = 1;
    s.vectorscopeShown = 1;
    s.zebraOn = 0;
    s.gamutWarningOn = 0;
    s.markSample = 0;
    s.splitPosition = 0;
    s.levelsWhite = 255;
    s.levelsBlack = 0;
    s.levelsBlackIre = 0;
}
