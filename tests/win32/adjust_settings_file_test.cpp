// Saving an adjust settings file over an existing one under Windows, where a
// rename does not replace the file it is renamed to.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_settings_file.h"
#include "framework/host/numeric.h"

namespace {

// Reads the whole file one byte at a time. An absent file gives an empty vector, which the checks
// below use to show that no side file is left.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    return bytes;
}

TEST(AdjustSettingsFileWin32, SaveReplacesAnExistingFileAndLeavesNothingBeside) {
    std::vector<uint8_t> block(kAdjustSettingsSize);
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    const std::string path = ::testing::TempDir() + "tv_adjust_replace.trs";
    s.hue = 100;
    // The first save creates the file, so the second save has to replace an existing one.
    ASSERT_EQ(SaveAdjustSettingsFile(s, path.c_str()), AdjustFileResult::Ok);
    s.hue = -700;
    ASSERT_EQ(SaveAdjustSettingsFile(s, path.c_str()), AdjustFileResult::Ok);
    const std::vector<uint8_t> bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), size_t(kAdjustSettingsFileBytes));
    // The value read here must be the second save's -700, not the first save's 100.
    EXPECT_EQ(ReadInt32(&bytes[4 + 12 * 37 + 8]), -700);
    // Neither the temporary .saving file nor the .previous copy may remain after the replacing
    // save.
    EXPECT_TRUE(ReadFile(path + ".saving").empty());
    EXPECT_TRUE(ReadFile(path + ".previous").empty());
    std::remove(path.c_str());
}

}  // namespace
