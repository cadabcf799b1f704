// Preferences record: defaults by group, the registry encoding of each
// value, and the safe values the monitors draw with.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/prefs/preferences.h"

namespace {

// memset sets every byte to the given value, so any field a reset does not touch keeps a
// recognisable pattern.
Preferences Filled(uint8_t byte) {
    Preferences p;
    std::memset(&p, byte, sizeof p);
    return p;
}

// SetPreferencesDefaults must overwrite every field; each group reset must set its own page and
// leave the other pages' patterned values alone.
TEST(PreferencesDefaults, AllFieldsAndEachGroupResetTouchesOnlyItsPage) {
    Preferences d = Filled(0x5A);
    SetPreferencesDefaults(&d);
    EXPECT_EQ(d.zebraType, 1);
    EXPECT_EQ(d.zebraLevel, 95);
    EXPECT_EQ(d.gamutLevel, 110);
    // All three warn colour components default to zero.
    EXPECT_EQ(d.gamutWarnColor[0] | d.gamutWarnColor[1] | d.gamutWarnColor[2], 0);
    EXPECT_EQ(d.waveformLineCount, 35);
    EXPECT_EQ(d.waveformChroma, 0);
    EXPECT_EQ(d.vectorscopeLineCount, 35);
    EXPECT_EQ(d.vectorscopeCalibration, 1);
    EXPECT_EQ(d.levelsWhite, 255);
    EXPECT_EQ(d.levelsBlack, 0);
    EXPECT_EQ(d.levelsBlackIre, 0);

    Preferences p = Filled(0x5A);
    ResetWaveformPreferences(&p);
    EXPECT_EQ(p.waveformLineCount, 35);
    // Comparing with a freshly filled record shows the waveform reset left these fields untouched.
    EXPECT_EQ(p.zebraLevel, Filled(0x5A).zebraLevel);
    EXPECT_EQ(p.vectorscopeLineCount, Filled(0x5A).vectorscopeLineCount);
    ResetPictureMonitorPreferences(&p);
    ResetVectorscopePreferences(&p);
    EXPECT_EQ(p.levelsWhite, Filled(0x5A).levelsWhite);
    ResetLevelsPreferences(&p);
    EXPECT_EQ(p.zebraLevel, 95);
    EXPECT_EQ(p.levelsBlackIre, 0);
    // After all four group resets every page holds its defaults again.
    EXPECT_EQ(p.vectorscopeCalibration, 1);
}

// Index 7, Gamut Warn Color, is the only binary value: 6 bytes, one 16-bit word per component;
// every other value is a 4-byte DWORD.
TEST(PreferencesEncoding, ValueNamesTypesAndSizesInLoadOrder) {
    const char* names[] = {"Zebra Level",   "Zebra Type",       "Gamut Level",  "WFM Line Count",
                           "WFM Chroma Enable", "VS Calibration", "VS Line Count", "Gamut Warn Color",
                           "Levels White",  "Levels Black",     "Levels Black IRE"};
    for (int i = 0; i < kPreferenceValueCount; ++i) {
        EXPECT_STREQ(PreferenceValue(i).name, names[i]);
        bool binary = i == 7;
        EXPECT_EQ(PreferenceValue(i).type == PreferenceValueType::Binary, binary);
        EXPECT_EQ(PreferenceValue(i).size, binary ? 6 : 4);
    }
}

// The buffer takes the size the value's entry declares.
std::vector<uint8_t> Encoded(const Preferences& p, int index) {
    std::vector<uint8_t> bytes(size_t(PreferenceValue(index).size));
    EncodePreferenceValue(p, index, bytes.data());
    return bytes;
}

TEST(PreferencesEncoding, StoredBytesAndNarrowingOnReadBack) {
    Preferences p;
    SetPreferencesDefaults(&p);
    p.gamutWarnColor[0] = 0xFF00;  // pure red
    // Component 0 comes first, little-endian: 0xFF00 is stored as 00 FF.
    EXPECT_EQ(Encoded(p, 7), (std::vector<uint8_t>{0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    p.zebraType = -2;  // sign-extended into the DWORD
    // -2 as a little-endian 32-bit word is FE FF FF FF.
    EXPECT_EQ(Encoded(p, 1), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    p.waveformChroma = 0xC8;  // zero-extended
    EXPECT_EQ(Encoded(p, 4), (std::vector<uint8_t>{0xC8, 0, 0, 0}));
    p.levelsBlackIre = 200;
    EXPECT_EQ(Encoded(p, 10), (std::vector<uint8_t>{200, 0, 0, 0}));

    // Read back: narrow fields keep the low 16 bits or the low byte.
    const uint8_t dword[4] = {0x34, 0x12, 0x01, 0x80};
    Preferences r;
    SetPreferencesDefaults(&r);
    DecodePreferenceValue(&r, 1, dword);
    EXPECT_EQ(r.zebraType, 0x1234);
    DecodePreferenceValue(&r, 4, dword);
    EXPECT_EQ(r.waveformChroma, 0x34);
    DecodePreferenceValue(&r, 5, dword);
    EXPECT_EQ(r.vectorscopeCalibration, 0x1234);
    DecodePreferenceValue(&r, 8, dword);
    // levelsWhite keeps all 32 bits, so the value comes back negative.
    EXPECT_EQ(r.levelsWhite, int32_t(0x80011234));
    const uint8_t zero[4] = {0, 0, 0, 0};
    DecodePreferenceValue(&r, 5, zero);
    EXPECT_EQ(r.vectorscopeCalibration, 0);  // 100 % bars
    const uint8_t colour[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    DecodePreferenceValue(&r, 7, colour);
    // Each 16-bit component is read little-endian: 11 22 gives 0x2211, 55 66 gives 0x6655.
    EXPECT_EQ(r.gamutWarnColor[0], 0x2211);
    EXPECT_EQ(r.gamutWarnColor[2], 0x6655);
}

// Every value is encoded and decoded in index order, and the two records are compared value by
// value through their descriptions; 6 bytes fit the largest value.
TEST(PreferencesEncoding, EveryValueRoundTripsThroughItsBytes) {
    Preferences p = Filled(0);
    p.zebraType = 0;
    p.zebraLevel = 77;
    p.gamutLevel = 123;
    p.gamutWarnColor[0] = 0x1234;
    p.gamutWarnColor[1] = 0xFFFF;
    p.gamutWarnColor[2] = 0x0080;
    p.waveformLineCount = -1;
    p.waveformChroma = 1;
    p.vectorscopeLineCount = 80;
    p.vectorscopeCalibration = 0;
    p.levelsWhite = 235;
    p.levelsBlack = 16;
    p.levelsBlackIre = 200;
    Preferences q;
    SetPreferencesDefaults(&q);
    for (int i = 0; i < kPreferenceValueCount; ++i) {
        uint8_t bytes[6];
        EncodePreferenceValue(p, i, bytes);
        DecodePreferenceValue(&q, i, bytes);
    }
    for (int i = 0; i < kPreferenceValueCount; ++i)
        EXPECT_EQ(DescribePreferenceValue(q, i), DescribePreferenceValue(p, i));
    // Descriptions read name, colon, then decimal values: 0x1234, 0xFFFF and 0x0080 print as 4660
    // 65535 128.
    EXPECT_EQ(DescribePreferenceValue(p, 7), "Gamut Warn Color: 4660 65535 128");
    EXPECT_EQ(DescribePreferenceValue(p, 10), "Levels Black IRE: 200");
}

// A label, an edit applied to default preferences, and a check run on what UsablePreferences
// returns for the edited record.
struct UsableCase {
    const char* what;
    void (*edit)(Preferences*);
    void (*check)(const Preferences&);
};

// Equal levels are spread 255 apart, inverted ones put white above black, a black IRE of 100 falls
// back to 0, calibrations other than 0 or 1 become 1, line counts below -1 become positive, and
// zebra levels are clamped to 0..100.
TEST(PreferencesUsable, UnusableValuesAreMadeSafeForDrawing) {
    const UsableCase cases[] = {
        {"white equal to black", [](Preferences* p) { p->levelsWhite = p->levelsBlack = 16; },
         [](const Preferences& u) { EXPECT_EQ(PreferenceLevels(u).white - PreferenceLevels(u).black, 255); }},
        {"white below black", [](Preferences* p) { p->levelsWhite = 10; p->levelsBlack = 200; },
         [](const Preferences& u) { EXPECT_GT(u.levelsWhite, u.levelsBlack); }},
        {"black IRE 100", [](Preferences* p) { p->levelsBlackIre = 100; },
         [](const Preferences& u) { EXPECT_EQ(u.levelsBlackIre, 0); }},
        {"calibration 7", [](Preferences* p) { p->vectorscopeCalibration = 7; },
         [](const Preferences& u) { EXPECT_EQ(u.vectorscopeCalibration, 1); }},
        {"calibration -1", [](Preferences* p) { p->vectorscopeCalibration = -1; },
         [](const Preferences& u) { EXPECT_EQ(u.vectorscopeCalibration, 1); }},
        {"line counts -5", [](Preferences* p) { p->waveformLineCount = p->vectorscopeLineCount = -5; },
         [](const Preferences& u) {
             EXPECT_GT(u.waveformLineCount, 0);
             EXPECT_GT(u.vectorscopeLineCount, 0);
         }},
        {"zebra level 250", [](Preferences* p) { p->zebraLevel = 250; },
         [](const Preferences& u) { EXPECT_EQ(u.zebraLevel, 100); }},
        {"zebra level -3", [](Preferences* p) { p->zebraLevel = -3; },
         [](const Preferences& u) { EXPECT_EQ(u.zebraLevel, 0); }},
    };
    for (const UsableCase& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences p;
        SetPreferencesDefaults(&p);
        c.edit(&p);
        c.check(UsablePreferences(p));
    }
}

// Values with a meaning pass through unchanged: 235/16 with 7.5 IRE setup, the -1 and 0 line
// counts, calibration 0 and zebra level 100 at the top of its range.
TEST(PreferencesUsable, MeaningfulValuesPassUnchanged) {
    Preferences p;
    SetPreferencesDefaults(&p);
    p.levelsWhite = 235;
    p.levelsBlack = 16;
    p.levelsBlackIre = 200;  // 7.5 IRE
    p.waveformLineCount = -1;  // a single line
    p.vectorscopeLineCount = 0;  // every line
    p.vectorscopeCalibration = 0;
    p.zebraLevel = 100;
    Preferences u = UsablePreferences(p);
    for (int i = 0; i < kPreferenceValueCount; ++i)
        EXPECT_EQ(DescribePreferenceValue(u, i), DescribePreferenceValue(p, i));
}

}  // namespace
