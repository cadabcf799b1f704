// Skin detail output hashes, recorded from the native build; the Windows
// build must reproduce them byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "filters/skin_detail/skin_detail_definition.h"
#include "filters/skin_detail/skin_detail_presets.h"
#include "filters/skin_detail/skin_detail_process.h"
#include "filters/skin_detail/skin_detail_settings.h"
#include "framework/host/settings_block.h"
#include "tests/support/execute_helpers.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// Calls PreviewSkinDetail directly on the raw block and checks both the picture and the statistics
// it leaves in that block.
TEST(SkinDetailGolden, SeededFramePreviewWithStatistics) {
    TestFrame src = SeededFrame(160, 120, 9), dst(160, 120);
    uint8_t block[kSkinDetailSettingsSize];
    SetSkinDetailDefaults(block);
    SkinDetailSettings& s = AsSkinDetailSettings(block);
    s.previewSelection = 1;
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = 200;
    s.stats.sampleSourceR = 210;
    s.stats.sampleSourceG = 160;
    s.stats.sampleSourceB = 130;
    // Gets the block itself rather than s. The statistics it writes are read back through s, which
    // views the same bytes.
    PreviewSkinDetail(block, src.frame, dst.frame);
    EXPECT_EQ(HashFrame(dst), "5544c085473d6b16");
    const SampleStats& st = s.stats;
    // Only sampleLuma is taken from the sample results, not the sample's colour.
    const int got[] = {st.minR, st.minG,    st.minB,    st.maxR,    st.maxG,      st.maxB, st.avgR,
                       st.avgG, st.avgB,    st.minLuma, st.maxLuma, st.avgLuma, st.sampleLuma};
    const int want[] = {4, 2, 4, 253, 251, 251, 131, 126, 122, 2, 106, 54, 73};
    // The bound comes from want, so got must list the same 13 fields in the same order.
    for (size_t i = 0; i < sizeof want / sizeof want[0]; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

}  // namespace
