// The adjust filter's demo presets, which the golden renders and the demo use.
// Built natively and into the Windows test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_presets.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

TEST(AdjustPresets, AreCompleteBlocks) {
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
