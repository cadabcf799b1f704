/*
 * Gives the viewer preferences their defaults, turns a stored record into values the monitors can
 * use, and converts each field to and from the little-endian bytes of one of eleven named stored
 * values. An index selects an entry in kValues and, through WideField, the 32-bit field behind it.
 * The 16-bit and 8-bit fields and the three-part warn colour are handled by explicit index cases
 * in Encode, Decode and Describe, so these three functions must stay in step with the order of the
 * table. UsablePreferences works on a copy and leaves the stored record unchanged.
 */
#include "preferences.h"

#include <cstdio>

#include "framework/host/numeric.h"

// Header meanings: zebra type 1 is luma, zebraLevel is a percent of full scale and gamutLevel is
// in IRE.
void ResetPictureMonitorPreferences(Preferences* p) {
    p->zebraType = 1;
    p->zebraLevel = 95;
    p->gamutLevel = 110;
    p->gamutWarnColor[0] = p->gamutWarnColor[1] = p->gamutWarnColor[2] = 0;
}

void ResetWaveformPreferences(Preferences* p) {
    p->waveformLineCount = 35;
    p->waveformChroma = 0;
}

void ResetVectorscopePreferences(Preferences* p) {
    p->vectorscopeLineCount = 35;
    p->vectorscopeCalibration = 1;
}

void ResetLevelsPreferences(Preferences* p) {
    p->levelsWhite = 255;
    p->levelsBlack = 0;
    p->levelsBlackIre = 0;
}

// Each of the eleven Preferences fields is set by exactly one of the four group resets, so a
// record passed through here has no field left unset.
void SetPreferencesDefaults(Preferences* p) {
    ResetPictureMonitorPreferences(p);
    ResetWaveformPreferences(p);
    ResetVectorscopePreferences(p);
    ResetLevelsPreferences(p);
}

namespace {
// -1 (a single line) and 0 (every line) are meaningful; any other negative
// count would make the row step negative or zero.
int32_t UsableLineCount(int32_t count) { return count < -1 ? 35 : count; }
}  // namespace

// Levels pass through UsableLevels and are written back field by field. Gamut level, zebra type,
// chroma flag and warn colour pass through unchanged. For example, zebraLevel 140 becomes 100, and
// a line count of -7 becomes 35 while -1 is kept.
Preferences UsablePreferences(const Preferences& stored) {
    Preferences p = stored;
    Levels levels = UsableLevels(PreferenceLevels(stored));
    p.levelsWhite = levels.white;
    p.levelsBlack = levels.black;
    p.levelsBlackIre = levels.blackIre;
    // Any other calibration value is read as 75 % bars.
    if (p.vectorscopeCalibration != 0 && p.vectorscopeCalibration != 1) p.vectorscopeCalibration = 1;
    p.waveformLineCount = UsableLineCount(p.waveformLineCount);
    p.vectorscopeLineCount = UsableLineCount(p.vectorscopeLineCount);
    if (p.zebraLevel < 0) p.zebraLevel = 0;
    if (p.zebraLevel > 100) p.zebraLevel = 100;
    return p;
}

namespace {
// A value's position in this table is the index used by WideField and by the index cases below.
// Size is both the number of bytes written and the buffer accepted on reading. Only index 7 is
// binary: six bytes, holding three 16-bit components.
const PreferenceValueInfo kValues[kPreferenceValueCount] = {
    {"Zebra Level", PreferenceValueType::Dword, 4},
    {"Zebra Type", PreferenceValueType::Dword, 4},
    {"Gamut Level", PreferenceValueType::Dword, 4},
    {"WFM Line Count", PreferenceValueType::Dword, 4},
    {"WFM Chroma Enable", PreferenceValueType::Dword, 4},
    {"VS Calibration", PreferenceValueType::Dword, 4},
    {"VS Line Count", PreferenceValueType::Dword, 4},
    {"Gamut Warn Color", PreferenceValueType::Binary, 6},
    {"Levels White", PreferenceValueType::Dword, 4},
    {"Levels Black", PreferenceValueType::Dword, 4},
    {"Levels Black IRE", PreferenceValueType::Dword, 4},
};

// The 32-bit field behind each DWORD value; null for the narrow ones.
int32_t* WideField(Preferences* p, int index) {
    // Indices 1, 4, 5 and 7 return nullptr: the narrow fields and the warn colour, which each
    // caller handles with its own case.
    switch (index) {
    case 0: return &p->zebraLevel;
    case 2: return &p->gamutLevel;
    case 3: return &p->waveformLineCount;
    case 6: return &p->vectorscopeLineCount;
    case 8: return &p->levelsWhite;
    case 9: return &p->levelsBlack;
    case 10: return &p->levelsBlackIre;
    default: return nullptr;
    }
}
}  // namespace

// index must be in 0..kPreferenceValueCount - 1, because it indexes kValues directly.
const PreferenceValueInfo& PreferenceValue(int index) { return kValues[index]; }

void EncodePreferenceValue(const Preferences& p, int index, uint8_t* out) {
    // WideField takes a non-const pointer, so it is applied to a copy that is only read.
    Preferences copy = p;
    if (int32_t* field = WideField(&copy, index)) {
        WriteInt32(out, *field);
    } else if (index == 1) {
        // Widening the int16 keeps its sign, so a zebraType of -1 is written as four 0xFF bytes.
        WriteInt32(out, copy.zebraType);  // sign-extended
    } else if (index == 4) {
        WriteInt32(out, copy.waveformChroma);  // zero-extended
    } else if (index == 5) {
        WriteInt32(out, copy.vectorscopeCalibration);  // sign-extended
    } else {
        // The only remaining index is 7: each 16-bit component is written low byte first, for
        // example 0xAB00 as 00 AB.
        for (int c = 0; c < 3; ++c) {
            out[2 * c] = uint8_t(copy.gamutWarnColor[c]);
            out[2 * c + 1] = uint8_t(copy.gamutWarnColor[c] >> 8);
        }
    }
}

// Narrows the stored bytes to the field's own width without range checks; clamping is left to
// UsablePreferences. The 16-bit fields read only the first two bytes as a signed value, so FF FF
// gives -1. waveformChroma keeps only the low byte, so a stored 256 reads back as 0.
void DecodePreferenceValue(Preferences* p, int index, const uint8_t* bytes) {
    if (int32_t* field = WideField(p, index)) {
        *field = ReadInt32(bytes);
    } else if (index == 1) {
        p->zebraType = int16_t(uint16_t(bytes[0] | bytes[1] << 8));
    } else if (index == 4) {
        p->waveformChroma = bytes[0];
    } else if (index == 5) {
        p->vectorscopeCalibration = int16_t(uint16_t(bytes[0] | bytes[1] << 8));
    } else {
        // Rebuilds each component from its byte pair, low byte first.
        for (int c = 0; c < 3; ++c) p->gamutWarnColor[c] = uint16_t(bytes[2 * c] | bytes[2 * c + 1] << 8);
    }
}

// The binary value is listed as three decimal components; every other value is listed as a single
// decimal number after "name: ".
std::string DescribePreferenceValue(const Preferences& p, int index) {
    std::string line = std::string(kValues[index].name) + ": ";
    if (kValues[index].type == PreferenceValueType::Binary) {
        char text[64];
        std::snprintf(text, sizeof text, "%u %u %u", unsigned(p.gamutWarnColor[0]),
                      unsigned(p.gamutWarnColor[1]), unsigned(p.gamutWarnColor[2]));
        return line + text;
    }
    Preferences copy = p;
    const int32_t* field = WideField(&copy, index);
    // The binary index has already returned, so the final fallback only reaches index 5, the
    // calibration.
    long value = field         ? *field
                 : index == 1 ? p.zebraType
                 : index == 4 ? p.waveformChroma
                              : p.vectorscopeCalibration;
    return line + std::to_string(value);
}
