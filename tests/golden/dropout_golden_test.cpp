// Dropout output hashes through the execute path, recorded from the native
// build; the Windows build must reproduce them byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_presets.h"
#include "tests/support/execute_helpers.h"

namespace {

// Streaks one and two lines high, bright and dark, over part of each line.
void AddDropouts(TestFrame& f) {
    for (int32_t y = 3; y + 1 < f.height(); y += 23) {
        const bool twoLines = (y / 23) % 3 == 2;
        const uint32_t colour = (y / 23) % 2 ? 0xFF080604u : 0xFFFCFAFFu;
        for (int32_t x = (y * 7) % (f.width() / 2 + 1); x < f.width(); ++x) {
            f.at(x, y) = colour;
            if (twoLines) f.at(x, y + 1) = colour;
        }
    }
}

std::string ExecuteHash(int preset, TestFrame& src) {
    std::vector<uint8_t> block;
    std::string label;
    EXPECT_TRUE(MakeDropoutDemoSettings(preset, &block, &label));
    TestFrame dst(src.width(), src.height());
    EXPECT_EQ(ExecuteWithBlock(kDropoutFilter, &block, src, dst), 0);
    return HashFrame(dst);
}

TEST(DropoutGolden, SeededFrameWithStreaks) {
    TestFrame src = SeededFrame(173, 97, 31);
    AddDropouts(src);
    EXPECT_EQ(ExecuteHash(0, src), "9cc1ab3a08da839c");
    EXPECT_EQ(ExecuteHash(1, src), "22e39421cf2db9b4");
}

TEST(DropoutGolden, AstronautWithStreaks) {
    TestFrame* loaded = nullptr;
    if (!LoadFixtureFrame("astronaut", &loaded)) GTEST_SKIP() << "fixtures not present";
    std::unique_ptr<TestFrame> src(loaded);
    EXPECT_EQ(ExecuteHash(0, *src), "491cb1c36809632f");
    AddDropouts(*src);
    EXPECT_EQ(ExecuteHash(0, *src), "5473c12b3c44d372");
    EXPECT_EQ(ExecuteHash(1, *src), "beb791f5ec1c790a");
}

}  // namespace
