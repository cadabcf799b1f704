// The suite-wide viewer preferences (zebra, gamut warning, scopes, levels).
// The record is portable; the registry store is preferences_store_win32.cpp.
#pragma once
#include <cstdint>

#include "framework/color/levels.h"

struct Preferences {
    int16_t zebraType;          // 0 RGB, 1 luma
    int32_t zebraLevel;         // percent of full scale
    int32_t gamutLevel;         // IRE
    uint16_t gamutWarnColor[3]; // red, green, blue; 8-bit value in the high byte
    int32_t waveformLineCount;
    uint8_t waveformChroma;
    int32_t vectorscopeLineCount;
    int16_t vectorscopeCalibration;  // 1: 75 % bars, 0: 100 % bars
    int32_t levelsWhite;
    int32_t levelsBlack;
    int32_t levelsBlackIre;
};

// The four group resets of the preferences pages, and all of them.
void ResetPictureMonitorPreferences(Preferences* p);
void ResetWaveformPreferences(Preferences* p);
void ResetVectorscopePreferences(Preferences* p);
void ResetLevelsPreferences(Preferences* p);
void SetPreferencesDefaults(Preferences* p);

// The preferences as the monitors may use them: values that would divide by
// zero or loop (white <= black, a black IRE of 100 or more other than 200, a
// calibration other than 0 or 1, a negative line count other than -1, a zebra
// level outside 0..100) are replaced by safe ones. The stored values are not
// changed.
Preferences UsablePreferences(const Preferences& stored);

inline Levels PreferenceLevels(const Preferences& p) {
    return Levels{p.levelsWhite, p.levelsBlack, p.levelsBlackIre};
}

// Registry store (Win32 only): Load fills defaults, reads the eleven values and
// rewrites any missing or oversized one with its default; Save writes all.
void LoadPreferences(Preferences* p);
void SavePreferences(const Preferences& p);
