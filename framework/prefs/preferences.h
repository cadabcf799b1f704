// The suite-wide viewer preferences (zebra, gamut warning, scopes, levels).
// The record is portable; the registry store is preferences_store_win32.cpp.
#pragma once
#include <cstdint>
#include <string>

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

// The registry layout: one value per field under the suite's key of the
// current user. Values are indexed 0..10 in the order Load reads them.
constexpr const char* kPreferencesKeyPath = "Software\\Halvorn\\Tarvella\\Settings";
constexpr int kPreferenceValueCount = 11;
enum class PreferenceValueType { Dword, Binary };
struct PreferenceValueInfo {
    const char* name;
    PreferenceValueType type;
    int32_t size;  // 4 for a DWORD, 6 for the warn colour
};
const PreferenceValueInfo& PreferenceValue(int index);
// The stored bytes of value `index` (little-endian; narrow fields widened as
// the registry keeps them). Writes PreferenceValue(index).size bytes.
void EncodePreferenceValue(const Preferences& p, int index, uint8_t* out);
// Stores value `index` read back from its bytes, narrowed to the field.
void DecodePreferenceValue(Preferences* p, int index, const uint8_t* bytes);
// One line of a listing: "Zebra Level: 95".
std::string DescribePreferenceValue(const Preferences& p, int index);

// Registry store (Win32 only): Load fills defaults, reads the eleven values and
// rewrites any missing or oversized one with its default; Save writes all.
void LoadPreferences(Preferences* p);
void SavePreferences(const Preferences& p);
