// Golden hashes of the adjust filter's execute path. Built natively and into
// the Windows test program: both must give these same hashes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_presets.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"
#include "framework/host/settings_block.h"
#include "tests/support/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// preset selects a demo block. When preset is -1, hue and saturation are written in stored units
// instead; for example, the case named +45 deg stores -450. Each case expects one hash per source
// frame.
struct GoldenCase {
    const char* name;
    int preset;           // MakeAdjustDemoSettings index, or -1
    int32_t hue, saturation;  // used when preset is -1
    const char* seededHash;
    const char* astronautHash;
};

const GoldenCase kCases[] = {
    {"hue +45 deg", -1, -450, 100, "29ddd41a935b3ae8",
     "0b0ce2cc2d787413"},
    {"saturation 140%", -1, 0, 140, "64391000dc5afe4f",
     "3aa30ea1be4a2ec3"},
    {"NTSC knee preset", 0, 0, 0, "bce6a86df4470966",
     "5effed02180751a5"},
    {"warm hue and saturation preset", 1, 0, 0, "0b578c23dd579f1f",
     "47181f039a390c42"},
    {"lifted shadows preset", 2, 0, 0, "d84866285dcccba5",
     "9b215f8d5d93fa98"},
    {"chroma curve preset", 3, 0, 0, "56101f52e43acdd9",
     "883c3114468fc37d"},
    {"monochrome preset", 4, 0, 0, "b62a3dad658b52a8",
     "1b7f564bc246fddc"},
};

// The preset label is discarded. The non-preset path changes only hue and saturation on top of the
// defaults.
std::vector<uint8_t> SettingsOf(const GoldenCase& c) {
    std::vector<uint8_t> block;
    std::string label;
    if (c.preset >= 0) {
        EXPECT_TRUE(MakeAdjustDemoSettings(c.preset, &block, &label));
        return block;
    }
    block.resize(size_t(kAdjustSettingsSize));
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    s.hue = c.hue;
    s.saturation = c.saturation;
    // Tables and cache left stale: the execute path rebuilds them.
    return block;
}

// Installs the memory host on each call, copies the source, and renders into a blank frame of the
// same size. ExecuteFilter must return 0. The settings block is disposed of before the destination
// is hashed.
std::string RenderHash(const std::vector<uint8_t>& settings, const TestFrame& source) {
    memory_host::Install();
    TestFrame src(source), dst(source.width(), source.height());
    Handle h = memory_host::MakeBlock(settings);
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = src.handle();
    r.destinationFrame = dst.handle();
    EXPECT_EQ(ExecuteFilter(kAdjustFilter, r), 0);
    Host().DisposeBlock(h);
    return HashFrame(dst);
}

}  // namespace

TEST(AdjustGolden, SeededFrame) {
    // The same seeded frame is used for every case.
    const TestFrame src = SeededFrame(211, 127, 5);
    for (const GoldenCase& c : kCases)
        EXPECT_EQ(RenderHash(SettingsOf(c), src), c.seededHash) << c.name;
}

TEST(AdjustGolden, AstronautFixture) {
    TestFrame* loaded = nullptr;
    // The test is skipped when the fixture cannot be loaded. unique_ptr then takes ownership of
    // the loaded frame.
    if (!LoadFixtureFrame("astronaut", &loaded)) GTEST_SKIP() << "fixtures not present";
    std::unique_ptr<TestFrame> src(loaded);
    for (const GoldenCase& c : kCases)
        EXPECT_EQ(RenderHash(SettingsOf(c), *src), c.astronautHash) << c.name;
}

// Walks preset indices from 0 until MakeAdjustDemoSettings refuses one. Each preset must be
// full-size and labelled, with tables matching its parameters and curves that can be used. At
// least three presets must exist, and -1 must be rejected.
TEST(AdjustGolden, PresetsAreCompleteBlocks) {
    std::vector<uint8_t> block;
    std::string label;
    int count = 0;
    while (MakeAdjustDemoSettings(count, &block, &label)) {
        ASSERT_EQ(block.size(), size_t(kAdjustSettingsSize));
        EXPECT_FALSE(label.empty());
        EXPECT_FALSE(AdjustParamsChanged(AsAdjustSettings(block.data()))) << label;
        EXPECT_TRUE(AdjustCurvesUsable(AsAdjustSettings(block.data()))) << label;
        ++count;
    }
    EXPECT_GE(count, 3);
    EXPECT_FALSE(MakeAdjustDemoSettings(-1, &block, &label));
}
