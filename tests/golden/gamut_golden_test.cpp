// Gamut limit output hashes, recorded from the native build; the Windows
// build must reproduce them byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/gamut/gamut_definition.h"
#include "filters/gamut/gamut_presets.h"
#include "filters/gamut/gamut_process.h"
#include "filters/gamut/gamut_settings.h"
#include "framework/host/settings_block.h"
#include "tests/support/execute_helpers.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// Calls PreviewGamut directly rather than through the execute path, and checks both the picture
// and the statistics it writes into the block.
TEST(GamutGolden, SeededFramePreviewWithStatistics) {
    memory_host::Install();
    TestFrame src = SeededFrame(160, 120, 13), dst(160, 120);
    // A stack block filled with defaults. Only the fields below differ from those defaults.
    uint8_t block[kGamutSettingsSize];
    SetGamutDefaults(block);
    GamutSettings& s = AsGamutSettings(block);
    s.colorSystem = kGamutPal;
    s.limitMethod = kReduceSaturation;
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = 0;
    s.stats.sampleSourceR = 10;
    s.stats.sampleSourceG = 250;
    s.stats.sampleSourceB = 20;
    // Writes its results into s.stats, which is a view over this block. The statistics are read
    // from there afterwards.
    PreviewGamut(s, src.frame, dst.frame, nullptr);
    EXPECT_EQ(HashFrame(dst), "3bbceeb93be72552");
    const SampleStats& st = s.stats;
    // The order here must match want entry by entry. There are 17 values.
    const int got[] = {st.minR,    st.minG,    st.minB,    st.maxR,     st.maxG,
                       st.maxB,    st.avgR,    st.avgG,    st.avgB,     st.minLuma,
                       st.maxLuma, st.avgLuma, st.sampleR, st.sampleG,  st.sampleB,
                       st.sampleLuma, st.sampleOutOfGamut};
    // The sample (10, 250, 20) is over the limit of 256: its chroma shrinks.
    const int want[] = {0, 0, 0, 255, 255, 255, 127, 127, 127, -5, 106, 50, 46, 225, 55, 62, 1};
    // The bound comes from got, so want must never be shorter.
    for (size_t i = 0; i < sizeof got / sizeof got[0]; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

TEST(GamutGolden, AstronautIsLegalAsShot) {
    TestFrame* loaded = nullptr;
    if (!LoadFixtureFrame("astronaut", &loaded)) GTEST_SKIP() << "fixtures not present";
    std::unique_ptr<TestFrame> src(loaded);
    // Legal at 110 IRE with full-range levels: the limiter leaves every pixel.
    std::vector<uint8_t> block;
    std::string label;
    ASSERT_TRUE(MakeGamutDemoSettings(0, &block, &label));
    TestFrame dst(src->width(), src->height());
    ASSERT_EQ(ExecuteWithBlock(kGamutFilter, &block, *src, dst), 0);
    // Compared with the source's own hash rather than a recorded one: any pixel the limiter
    // changes fails the test.
    EXPECT_EQ(HashFrame(dst), HashFrame(*src));
}

}  // namespace
