/*
 * Tests the adjust settings file: a four-byte magic followed by 12-byte records, each a
 * four-character code, an index and a value. Helpers build such files by hand, and the tests read
 * saved files back byte for byte. The tests cover the exact saved layout, loads that take only the
 * parameters, the version rule, and files with missing, repeated or truncated records. They also
 * check that unopenable paths change nothing and that a save that cannot write keeps the previous
 * file, with no temporary file left beside it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "adjust_test_blocks.h"
#include "filters/adjust/adjust_settings_file.h"
#include "framework/host/numeric.h"

using adjust_test::Block;
using adjust_test::Settings;

namespace {

std::string TempPath(const char* name) {
    // The random seed in the name keeps files from separate test runs in one temp directory apart.
    return ::testing::TempDir() + "adjust_" + name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".trs";
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A file that cannot be opened yields an empty vector, which tests compare like any other
    // content.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector still creates the file, so the zero-byte case exists on disk.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void AddRecord(std::vector<uint8_t>* file, const char (&key)[5], int32_t index, int32_t value) {
    uint8_t r[12];
    // Each record is three consecutive 32-bit fields: code, index, value.
    WriteInt32(r, FourCharCode(key));
    WriteInt32(r + 4, index);
    WriteInt32(r + 8, value);
    file->insert(file->end(), r, r + 12);
}

std::vector<uint8_t> Magic() { return {'H', 'V', 'v', 'a'}; }

// Distinct values in every stored parameter.
void Distinct(AdjustSettings& s) {
    // Gives group `tab` the values -tab-1, 110+tab, 120+tab, 130+tab, 70+tab and 140+tab, so every
    // stored field differs from the others and from the defaults.
    for (int32_t tab = 0; tab < 6; ++tab) {
        ChannelGroup* g = AdjustGroup(s, tab);
        *g = ChannelGroup{-tab - 1, 110 + tab, 120 + tab, 130 + tab, 70 + tab, 140 + tab};
    }
    s.hue = -1234;
    s.saturation = 275;
}

}  // namespace

TEST(AdjustSettingsFile, SavedBytes) {
    std::vector<uint8_t> block = Block(Distinct);
    std::string path = TempPath("saved");
    ASSERT_EQ(SaveAdjustSettingsFile(Settings(block), path.c_str()), AdjustFileResult::Ok);
    std::vector<uint8_t> bytes = ReadFile(path);
    // 472 = 4 + 39 * 12: the magic, a version record, 36 group records (six groups of six), then
    // hue and saturation.
    ASSERT_EQ(bytes.size(), 472u);
    const uint8_t head[] = {0x48, 0x56, 0x76, 0x61, 0x72, 0x65, 0x76, 0x73,
                            0xE8, 0x03, 0x00, 0x00, 0x05, 0x01, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));
    // 'rgbs' 1000 pedestal, then 'cros' 1005 knee slope, then hue and saturation.
    EXPECT_EQ(ReadInt32(&bytes[16]), 0x72676273);
    EXPECT_EQ(ReadInt32(&bytes[20]), 1000);
    // The RGB group is group 0, so its pedestal is -0 - 1 = -1.
    EXPECT_EQ(ReadInt32(&bytes[24]), -1);
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 36]), FourCharCode("cros"));
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 36 + 4]), 1005);
    // The chroma group is group 5, so its knee slope is 140 + 5 = 145.
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 36 + 8]), 145);
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 37]), FourCharCode("hues"));
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 37 + 8]), -1234);
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 38 + 4]), 1001);
    // Record 38 has index 1001 and carries the saturation.
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 38 + 8]), 275);
    std::remove(path.c_str());
}

TEST(AdjustSettingsFile, RoundTripTakesOnlyTheParameters) {
    std::vector<uint8_t> saved = Block(Distinct);
    std::string path = TempPath("roundtrip");
    ASSERT_EQ(SaveAdjustSettingsFile(Settings(saved), path.c_str()), AdjustFileResult::Ok);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.zebraOn = 1; s.levelsWhite = 235; });
    std::vector<uint8_t> before = block;
    ASSERT_EQ(LoadAdjustSettingsFile(&Settings(block), path.c_str()), AdjustFileResult::Ok);
    EXPECT_EQ(0, std::memcmp(block.data() + 4, saved.data() + 4, 48));    // rgb, red
    EXPECT_EQ(0, std::memcmp(block.data() + 56, saved.data() + 56, 96));  // green..chroma
    EXPECT_EQ(Settings(block).hue, -1234);
    EXPECT_EQ(Settings(block).saturation, 275);
    // Tables, view options, levels and the cache are the caller's to rebuild.
    EXPECT_EQ(0, std::memcmp(block.data() + 208, before.data() + 208, kAdjustSettingsSize - 208));
    // The load changes parameters without touching the cache, so the block reports a change and
    // the caller must rebuild.
    EXPECT_TRUE(AdjustParamsChanged(Settings(block)));
    std::remove(path.c_str());
}

TEST(AdjustSettingsFile, VersionRuleMissingAndRepeatedRecords) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        AdjustFileResult want;
    };
    std::vector<uint8_t> onlyVersion = Magic();
    AddRecord(&onlyVersion, "sver", 1000, 261);
    std::vector<uint8_t> newer = onlyVersion;
    // Byte 12 is the value field of the first record (4 + 8), which turns version 261 into 262.
    WriteInt32(&newer[12], 262);
    std::vector<uint8_t> older = Magic();
    AddRecord(&older, "sver", 1000, 260);
    AddRecord(&older, "reds", 1003, 150);
    AddRecord(&older, "reds", 1003, 190);  // second occurrence: ignored
    AddRecord(&older, "hues", 1001, 0);
    std::vector<uint8_t> truncated = older;
    truncated.resize(truncated.size() - 1);  // the saturation record is cut short
    const Case cases[] = {
        {"0 bytes", {}, AdjustFileResult::WrongVersion},
        {"5 bytes", {'H', 'V', 'v', 'a', 0x72}, AdjustFileResult::WrongVersion},
        {"13 bytes", {'H', 'V', 'v', 'a', 0x72, 0x65, 0x76, 0x73, 0xE8, 3, 0, 0, 5}, AdjustFileResult::WrongVersion},
        {"version 262", newer, AdjustFileResult::WrongVersion},
        {"only the version", onlyVersion, AdjustFileResult::Ok},
        {"version 260 with repeats", older, AdjustFileResult::Ok},
        {"truncated last record", truncated, AdjustFileResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPath("case");
        WriteFile(path, c.file);
        std::vector<uint8_t> block = Block(Distinct);
        std::vector<uint8_t> before = block;
        EXPECT_EQ(LoadAdjustSettingsFile(&Settings(block), path.c_str()), c.want);
        std::vector<uint8_t> want = before;
        // Only `older` (52 bytes) and `truncated` (51 bytes) exceed 40. In both, the first red
        // record sets red gain to 150. The index-1001 record sets saturation to 0 only when whole,
        // and 52 % 12 = 4 while 51 % 12 = 3.
        if (c.file.size() > 40) {  // the files with parameter records
            Settings(want).redGroup.gain = 150;
            if (c.file.size() % 12 == 4) Settings(want).saturation = 0;
        }
        // Rejected files must leave the block exactly as it was; accepted files change only the
        // fields named by their records.
        EXPECT_EQ(block, want);
        std::remove(path.c_str());
    }
}

TEST(AdjustSettingsFile, UnopenablePathsLeaveEverythingAlone) {
    std::vector<uint8_t> block = Block(Distinct);
    std::vector<uint8_t> before = block;
    // The folder does not exist, so the file can be neither opened for reading nor created.
    std::string missing = ::testing::TempDir() + "no_such_folder_adjust/x.trs";
    EXPECT_EQ(LoadAdjustSettingsFile(&Settings(block), missing.c_str()), AdjustFileResult::CannotOpen);
    EXPECT_EQ(SaveAdjustSettingsFile(Settings(block), missing.c_str()), AdjustFileResult::CannotOpen);
    EXPECT_EQ(block, before);
}

// A save that cannot write every byte (here: a file-size limit of 0) leaves
// the file it would have replaced byte for byte, and nothing beside it.
TEST(AdjustSettingsFile, FailedSaveKeepsTheOldFile) {
    std::vector<uint8_t> block = Block(Distinct);
    const std::string path = TempPath("kept");
    ASSERT_EQ(SaveAdjustSettingsFile(Settings(block), path.c_str()), AdjustFileResult::Ok);
    const std::vector<uint8_t> good = ReadFile(path);
    ASSERT_EQ(good.size(), 472u);

    Settings(block).hue = 55;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit none = old;
    // The soft size limit drops to 0. SIGXFSZ is ignored, so writing past the limit returns an
    // error instead of ending the process.
    none.rlim_cur = 0;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const AdjustFileResult result = SaveAdjustSettingsFile(Settings(block), path.c_str());
    // The limit and the handler are restored before any check, so a failing expectation cannot
    // leave later tests unable to write.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, AdjustFileResult::WriteFailed);
    EXPECT_EQ(ReadFile(path), good);
    // The temporary ".saving" file must not remain after a failed save.
    EXPECT_NE(access((path + ".saving").c_str(), F_OK), 0);

    // The next save that can write replaces it.
    ASSERT_EQ(SaveAdjustSettingsFile(Settings(block), path.c_str()), AdjustFileResult::Ok);
    std::vector<uint8_t> again = ReadFile(path);
    ASSERT_EQ(again.size(), 472u);
    // Record 37 holds the hue, so the new value 55 shows the later save did replace the file.
    EXPECT_EQ(ReadInt32(&again[4 + 12 * 37 + 8]), 55);
    EXPECT_NE(access((path + ".saving").c_str(), F_OK), 0);
    std::remove(path.c_str());
}
