/*
 * Checks the adjust settings record byte by byte: the layout SetAdjustDefaults writes, which words
 * AdjustParamsChanged watches, what ResetAdjustParameters clears and keeps, and how
 * UpgradeAdjustSettings brings older host blocks to version 261. Most blocks come from
 * adjust_test::Block, which applies an edit, builds the tables and then refreshes the cache, so a
 * fresh block reports no change until a watched word is altered.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "adjust_test_blocks.h"
#include "filters/adjust/adjust_definition.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"

using adjust_test::Block;
using adjust_test::Settings;

namespace {
// ChannelGroup holds six int32 words, so one memcmp compares all six fields at once.
bool SameGroup(const ChannelGroup& a, const ChannelGroup& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(AdjustSettingsRecord, DefaultsAndStoredBytes) {
    // The 0xCC fill makes any byte SetAdjustDefaults leaves unwritten stand out instead of passing
    // as zero.
    std::vector<uint8_t> block(size_t(kAdjustSettingsSize), 0xCC);
    SetAdjustDefaults(block.data());
    const AdjustSettings& s = Settings(block);
    const uint8_t* b = block.data();
    EXPECT_EQ(ReadInt32(b), 261);
    // rgbGroup as stored words: pedestal 0, then five 100s.
    EXPECT_EQ(ReadInt32(b + 4), 0);
    for (int32_t k = 1; k < 6; ++k) EXPECT_EQ(ReadInt32(b + 4 + 4 * k), 100);
    for (int32_t tab = 0; tab < 6; ++tab) EXPECT_TRUE(SameGroup(AdjustGroup(s, tab), adjust_test::kNeutral));
    EXPECT_EQ(ReadInt32(b + 52), 0);  // reserved between red and green
    // Bytes 152..199 are two six-word groups of 24 bytes each, and they default to all zeros
    // rather than to neutral values.
    for (int32_t i = 152; i < 200; ++i) EXPECT_EQ(b[i], 0) << i;  // R-Y, B-Y groups
    // Saturation at 200 defaults to 100, which leaves saturation table 0 as the identity checked
    // below; hue at 204 defaults to 0.
    EXPECT_EQ(ReadInt32(b + 200), 100);
    EXPECT_EQ(ReadInt32(b + 204), 0);
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(s.curveTables[t][i], i);
    for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(s.saturationTables[0][i], i);
    const uint8_t viewBytes[] = {1, 1, 0, 0, 0, 0, 1, 0, 0, 0};  // 4304..4313
    EXPECT_EQ(0, std::memcmp(b + 4304, viewBytes, sizeof viewBytes));
    for (int32_t i = 4314; i < 4318; ++i) EXPECT_EQ(b[i], 0);
    // The statistics record starts at 4318, and both sample coordinates default to -1.
    EXPECT_EQ(ReadInt32(b + 4318 + 25), -1);  // sampleX
    EXPECT_EQ(ReadInt32(b + 4318 + 29), -1);  // sampleY
    EXPECT_EQ(s.stats.sampleSourceR + s.stats.sampleSourceG + s.stats.sampleSourceB, 0);
    // Bytes 4352..4495 repeat the group words from 4..51 and 56..151, skipping the reserved word
    // at 52; 4544 and 4548 repeat the saturation and hue defaults.
    EXPECT_EQ(0, std::memcmp(b + 4352, b + 4, 48));
    EXPECT_EQ(0, std::memcmp(b + 4400, b + 56, 96));
    for (int32_t i = 4496; i < 4544; ++i) EXPECT_EQ(b[i], 0);
    EXPECT_EQ(ReadInt32(b + 4544), 100);
    EXPECT_EQ(ReadInt32(b + 4548), 0);
    EXPECT_EQ(ReadInt32(b + 4552), 0);
    EXPECT_FALSE(AdjustParamsChanged(s));
}

TEST(AdjustSettingsRecord, ChangeTestCoversExactlyTheParameters) {
    std::vector<uint8_t> fresh = Block();
    // Every group word, saturation and hue count...
    std::vector<size_t> counted;
    // Two groups from offset 4 and four groups from offset 56 give 12 and 24 words; with
    // saturation and hue that makes 38.
    for (size_t at = 4; at < 52; at += 4) counted.push_back(at);
    for (size_t at = 56; at < 152; at += 4) counted.push_back(at);
    counted.push_back(200);
    counted.push_back(204);
    ASSERT_EQ(counted.size(), 38u);
    for (size_t at : counted) {
        std::vector<uint8_t> b = fresh;
        // Adding 1 always changes the word, and RefreshAdjustCache must then take the new value as
        // its baseline so that the same block reads as unchanged.
        WriteInt32(b.data() + at, ReadInt32(b.data() + at) + 1);
        EXPECT_TRUE(AdjustParamsChanged(Settings(b))) << at;
        RefreshAdjustCache(Settings(b));
        EXPECT_FALSE(AdjustParamsChanged(Settings(b))) << at;
    }
    // ...the reserved word, the R-Y/B-Y groups, the view options and levels do not.
    for (size_t at : {size_t(52), size_t(152), size_t(196), size_t(4304), size_t(4552),
                      size_t(4556), size_t(4560), size_t(4564)}) {
        std::vector<uint8_t> b = fresh;
        // XOR with 0x5A alters the first byte of each excluded word, so the change is certain
        // whatever was stored there.
        b[at] ^= 0x5A;
        EXPECT_FALSE(AdjustParamsChanged(Settings(b))) << at;
    }
}

TEST(AdjustSettingsRecord, ResetKeepsViewStatisticsSplitAndLevels) {
    std::vector<uint8_t> block = Block([](AdjustSettings& s) {
        s.redGroup.gain = 150;
        s.chromaGroup.kneeSlope = 20;
        s.saturation = 0;
        s.hue = 450;
        s.zebraOn = 1;
        s.stats.sampleX = 12;
        s.splitPosition = 30000;
        s.levelsWhite = 235;
    });
    std::vector<uint8_t> before = block;
    // Reset must restore offsets 4..207 to the neutral defaults and leave every byte from 208
    // onward exactly as it was, including the view, split, statistics and levels edits.
    ResetAdjustParameters(Settings(block));
    std::vector<uint8_t> neutral = Block();
    EXPECT_EQ(0, std::memcmp(block.data() + 4, neutral.data() + 4, 204));  // groups, sat, hue
    EXPECT_EQ(0, std::memcmp(block.data() + 208, before.data() + 208, kAdjustSettingsSize - 208));
}

TEST(AdjustSettingsRecord, UpgradeOfHostBlocks) {
    memory_host::Install();
    struct Case {
        int32_t size, version;
        bool levelsReset;
    };
    // A 4556-byte version-260 block gets white 255, black 0 and black IRE 0. Blocks of 4568 bytes
    // at versions 259 and 261 keep the 0x22 fill in levelsWhite. Every result is
    // kAdjustSettingsSize bytes at version 261.
    for (const Case& c : {Case{4556, 260, true}, Case{4568, 259, false}, Case{4568, 261, false}}) {
        std::vector<uint8_t> bytes(size_t(c.size), 0x22);
        WriteInt32(bytes.data(), c.version);
        Handle h = memory_host::MakeBlock(bytes);
        EXPECT_TRUE(UpgradeAdjustSettings(h));
        std::vector<uint8_t> after = memory_host::BlockBytes(h);
        ASSERT_EQ(after.size(), size_t(kAdjustSettingsSize));
        EXPECT_EQ(ReadInt32(after.data()), 261);
        const AdjustSettings& s = Settings(after);
        if (c.levelsReset) {
            EXPECT_EQ(s.levelsWhite, 255);
            EXPECT_EQ(s.levelsBlack, 0);
            EXPECT_EQ(s.levelsBlackIre, 0);
        } else {
            EXPECT_EQ(s.levelsWhite, 0x22222222);
        }
        Host().DisposeBlock(h);
    }
}
