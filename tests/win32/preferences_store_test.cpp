// The preferences store on the real registry key of the current user (the
// Wine prefix's own). Each test starts without the key and puts back what
// was there before.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/prefs/preferences.h"

namespace {

struct StoredValue {
    // One registry value as enumerated: its name, type and raw bytes, which is enough to write it
    // back.
    std::string name;
    DWORD type;
    std::vector<uint8_t> data;
};

class PreferencesStore : public ::testing::Test {
protected:
    void SetUp() override {
        HKEY key;
        existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (existed_) {
            for (DWORD i = 0;; ++i) {
                char name[256];
                DWORD nameLength = sizeof name, type = 0, size = 0;
                // The first call passes null data, only to learn the value's type and size. The
                // second call reads the data into a buffer of that size.
                if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
                StoredValue v{name, type, std::vector<uint8_t>(size)};
                // The first call overwrote nameLength with the name's length, so it is reset to
                // the buffer size before the second call.
                nameLength = sizeof name;
                RegEnumValueA(key, i, name, &nameLength, nullptr, &type, v.data.data(), &size);
                saved_.push_back(v);
            }
            RegCloseKey(key);
        }
        // Deleting the key makes every test start without it, whether or not the key existed
        // before.
        RegDeleteKeyA(HKEY_CURRENT_USER, kPreferencesKeyPath);
    }
    void TearDown() override {
        RegDeleteKeyA(HKEY_CURRENT_USER, kPreferencesKeyPath);
        // A key that was absent before the test stays absent. Only a key that existed is recreated
        // with its saved values.
        if (!existed_) return;
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        for (const StoredValue& v : saved_)
            RegSetValueExA(key, v.name.c_str(), 0, v.type, v.data.data(), DWORD(v.data.size()));
        RegCloseKey(key);
    }

    static bool Read(const char* name, DWORD* type, std::vector<uint8_t>* data) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        uint8_t buffer[64];
        DWORD size = sizeof buffer;
        // At most 64 bytes are read. A larger value makes the query fail, and Read then reports
        // the value as absent.
        LONG r = RegQueryValueExA(key, name, nullptr, type, buffer, &size);
        RegCloseKey(key);
        if (r != ERROR_SUCCESS) return false;
        data->assign(buffer, buffer + size);
        return true;
    }
    // The bytes of a stored value; empty when it is absent.
    static std::vector<uint8_t> Stored(const char* name) {
        DWORD type;
        std::vector<uint8_t> data;
        return Read(name, &type, &data) ? data : std::vector<uint8_t>{};
    }
    static void Write(const char* name, DWORD type, std::vector<uint8_t> data) {
        HKEY key;
        // A failed ASSERT here returns only from this helper, not from the test.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, data.data(), DWORD(data.size()));
        RegCloseKey(key);
    }
    static void Delete(const char* name) {
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPreferencesKeyPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
    static std::vector<uint8_t> Dword(int32_t v) {
        uint32_t u = uint32_t(v);
        // Little-endian bytes, as a REG_DWORD stores them: -7 becomes F9 FF FF FF.
        return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    }

    bool existed_ = false;
    std::vector<StoredValue> saved_;
};

TEST_F(PreferencesStore, FirstLoadCreatesTheKeyWithAllElevenDefaults) {
    Preferences p;
    // No key exists yet, so loading must give the defaults and write each value with the type and
    // bytes that EncodePreferenceValue gives for the defaults.
    LoadPreferences(&p);
    Preferences d;
    SetPreferencesDefaults(&d);
    for (int i = 0; i < kPreferenceValueCount; ++i) {
        SCOPED_TRACE(PreferenceValue(i).name);
        EXPECT_EQ(DescribePreferenceValue(p, i), DescribePreferenceValue(d, i));
        DWORD type = 0;
        std::vector<uint8_t> data;
        ASSERT_TRUE(Read(PreferenceValue(i).name, &type, &data));
        EXPECT_EQ(type, DWORD(PreferenceValue(i).type == PreferenceValueType::Binary ? REG_BINARY : REG_DWORD));
        std::vector<uint8_t> expected(size_t(PreferenceValue(i).size));
        EncodePreferenceValue(d, i, expected.data());
        EXPECT_EQ(data, expected);
    }
}

TEST_F(PreferencesStore, DeletedValueIsRewrittenOthersKeepTheirs) {
    Preferences p;
    SetPreferencesDefaults(&p);
    p.zebraLevel = 80;
    p.gamutLevel = 120;
    p.levelsWhite = 235;
    SavePreferences(p);
    // Only Gamut Level is removed. Loading must restore it to the default 110 and write it back,
    // while the other values keep their saved settings.
    Delete("Gamut Level");
    Preferences q;
    LoadPreferences(&q);
    EXPECT_EQ(q.zebraLevel, 80);
    EXPECT_EQ(q.gamutLevel, 110);
    EXPECT_EQ(q.levelsWhite, 235);
    EXPECT_EQ(Stored("Gamut Level"), Dword(110));
}

TEST_F(PreferencesStore, OversizedValueCountsAsMissingShorterOneIsRead) {
    Preferences p;
    LoadPreferences(&p);
    // An 8-byte value counts as missing: loading gives the default 95 and rewrites it as a
    // REG_DWORD. A 4-byte binary value is still read as a number.
    Write("Zebra Level", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});
    Write("Levels Black", REG_BINARY, {16, 0, 0, 0});  // type plays no part
    Preferences q;
    LoadPreferences(&q);
    EXPECT_EQ(q.zebraLevel, 95);
    EXPECT_EQ(q.levelsBlack, 16);
    DWORD type;
    std::vector<uint8_t> data;
    ASSERT_TRUE(Read("Zebra Level", &type, &data));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(data, Dword(95));
}

TEST_F(PreferencesStore, CalibrationZeroSetupMarkerAndWarnColourBytes) {
    Preferences p;
    SetPreferencesDefaults(&p);
    p.vectorscopeCalibration = 0;
    p.levelsBlackIre = 200;
    p.gamutWarnColor[0] = 0xFF00;
    SavePreferences(p);
    DWORD type;
    std::vector<uint8_t> data;
    ASSERT_TRUE(Read("Gamut Warn Color", &type, &data));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    // Each 16-bit channel of the warn colour is stored low byte first, so 0xFF00 becomes 00 FF,
    // giving six bytes in all.
    EXPECT_EQ(data, (std::vector<uint8_t>{0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    Preferences q;
    LoadPreferences(&q);
    // A calibration of 0 and a black IRE of 200 are kept as they are through saving and loading.
    EXPECT_EQ(q.vectorscopeCalibration, 0);  // 100 % bars
    EXPECT_EQ(q.levelsBlackIre, 200);        // 7.5 IRE
    EXPECT_EQ(q.gamutWarnColor[0], 0xFF00);
}

TEST_F(PreferencesStore, UnusableStoredValuesStayStoredButDrawSafely) {
    Preferences p;
    LoadPreferences(&p);
    // These stored values are out of range. Loading keeps them, and they stay in the registry.
    Write("Levels White", REG_DWORD, Dword(16));
    Write("Levels Black", REG_DWORD, Dword(16));
    Write("VS Calibration", REG_DWORD, Dword(9));
    Write("WFM Line Count", REG_DWORD, Dword(-7));
    Preferences q;
    LoadPreferences(&q);
    EXPECT_EQ(q.levelsWhite, 16);
    EXPECT_EQ(q.vectorscopeCalibration, 9);
    // UsablePreferences returns a drawing copy in which white is above black, calibration is 1 and
    // the line count is positive. The loaded values themselves are left as read.
    Preferences use = UsablePreferences(q);
    EXPECT_GT(use.levelsWhite, use.levelsBlack);
    EXPECT_EQ(use.vectorscopeCalibration, 1);
    EXPECT_GT(use.waveformLineCount, 0);
    EXPECT_EQ(Stored("Levels White"), Dword(16));
}

}  // namespace
