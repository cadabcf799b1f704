// The four-pixel dropout kernel: its luma against the tables for every
// colour, and the pass it drives against the pass as defined (luma test,
// then the central-pixel rule) on tie-heavy and near-threshold frames at
// every pair of sensitivities, out-of-range sensitivities, odd widths and in
// place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "filters/dropout/dropout_fast.h"
#include "filters/dropout/dropout_process.h"
#include "framework/color/color_tables.h"
#include "framework/host/vector_kernels.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

TEST(DropoutKernel, LumaOfEveryColour) {
    std::vector<uint32_t> words(1 << 16);
    std::vector<int32_t> luma(words.size());
    int64_t bad = 0;
    for (uint32_t r = 0; r < 256; ++r) {
        for (uint32_t i = 0; i < words.size(); ++i) words[i] = Pixel(i & 255, r, i >> 8, i & 255);
        for (size_t i = 0; i < words.size(); i += 4) DropoutLumaOfFour(&words[i], &luma[i]);
        for (uint32_t i = 0; i < words.size(); ++i)
            if (luma[i] != LumaOf(int32_t(r), int32_t(i >> 8), int32_t(i & 255)) && ++bad <= 3)
                ADD_FAILURE() << r << " " << (i >> 8) << " " << (i & 255);
    }
    EXPECT_EQ(bad, 0);
}

// The pass as defined with a window of n lines, memory row by memory row,
// reading `in` (which may be `out` itself: then the rows below are already
// repaired).
void LiteralPass(const FrameBuffer& in, const FrameBuffer& out, int64_t white, int64_t black,
                 int32_t n = 3) {
    const int32_t w = FrameWidth(in), h = FrameHeight(in), half = n / 2;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t p = FrameRow(in, y)[x];
            if (y >= half && y < h - half) {
                const int32_t luma = LumaOf((p >> 16) & 255, (p >> 8) & 255, p & 255);
                if (luma > white || luma < black) {
                    uint32_t window[kMaxDropoutWindowLength];
                    for (int32_t i = 0; i < n; ++i) window[i] = FrameRow(in, y - half + i)[x];
                    p = window[PickDropoutCentralPixel(window, n)];
                }
            }
            FrameRow(out, y)[x] = p;
        }
}

// Few colours (so sums tie at every turn) with lumas on and around every
// threshold the sensitivities give, and varied alpha so that the chosen
// pixel shows.
TestFrame TieFrame(int32_t width, int32_t height, uint32_t seed) {
    TestFrame f(width, height);
    uint32_t state = seed;
    const uint32_t palette[] = {Pixel(0, 255, 255, 255), Pixel(0, 0, 0, 0),   Pixel(0, 128, 128, 128),
                                Pixel(0, 242, 242, 242), Pixel(0, 243, 243, 243), Pixel(0, 20, 20, 20),
                                Pixel(0, 19, 19, 19),    Pixel(0, 250, 250, 240), Pixel(0, 255, 0, 0)};
    for (uint32_t& p : f.pixels) {
        state = state * 1664525u + 1013904223u;
        const uint32_t pick = (state >> 24) % 12;
        // One in four a grey of any level: lumas on every threshold code.
        const uint32_t grey = (state >> 8) & 255;
        p = (pick < 9 ? palette[pick] : Pixel(0, grey, grey, grey)) | (state & 0xFF000000u);
    }
    return f;
}

TEST(DropoutKernel, PassEqualsTheDefinitionAtEverySensitivity) {
    memory_host::Install();
    std::vector<TestFrame> frames;
    frames.push_back(TieFrame(31, 9, 7));   // odd width: the last pixels are the scalar path's
    frames.push_back(TieFrame(16, 5, 8));
    frames.push_back(SeededFrame(13, 7, 3));
    for (const TestFrame& in : frames)
        for (int32_t white = 0; white <= 100; ++white)
            for (int32_t black = 0; black <= 100; ++black) {
                TestFrame got(in.width(), in.height()), want(in.width(), in.height());
                RepairDropouts(in.frame, got.frame, 3, white, black);
                LiteralPass(in.frame, want.frame, int64_t(white) * 255 / 100, int64_t(black) * 255 / 100);
                ASSERT_EQ(got.pixels, want.pixels) << white << " " << black;
            }
}

TEST(DropoutKernel, SensitivitiesBeyondTheRangeAndInPlace) {
    memory_host::Install();
    const TestFrame in = TieFrame(23, 11, 9);
    const int32_t values[] = {INT32_MIN, -1000, -1, 0, 100, 101, 1000, INT32_MAX};
    for (int32_t white : values)
        for (int32_t black : values) {
            const int64_t whiteCode = int64_t(white) * 255 / 100, blackCode = int64_t(black) * 255 / 100;
            TestFrame got(in.width(), in.height()), want(in.width(), in.height());
            RepairDropouts(in.frame, got.frame, 3, white, black);
            LiteralPass(in.frame, want.frame, whiteCode, blackCode);
            ASSERT_EQ(got.pixels, want.pixels) << white << " " << black;
            TestFrame inPlace(in), wantInPlace(in);
            RepairDropouts(inPlace.frame, inPlace.frame, 3, white, black);
            LiteralPass(wantInPlace.frame, wantInPlace.frame, whiteCode, blackCode);
            ASSERT_EQ(inPlace.pixels, wantInPlace.pixels) << "in place " << white << " " << black;
        }
}

// The quiet-group copy against its definition: a group passes exactly when
// all twelve of its R, G and B bytes lie in low..high, whatever the alpha.
// Every value against every pair of bounds, at a byte of the group that
// changes with them.
TEST(DropoutKernel, QuietGroupsForEveryBoundAndChannelValue) {
    if (!TV_SSE2_KERNELS) GTEST_SKIP() << "no four-lane kernels in this build";
    int64_t bad = 0;
    uint32_t group[4], out[4];
    for (int32_t low = 0; low < 256; ++low)
        for (int32_t high = low; high < 256; ++high)
            for (int32_t v = 0; v < 256; ++v) {
                for (int32_t i = 0; i < 4; ++i)
                    group[i] = Pixel(uint32_t(v ^ (i * 85)), uint32_t(low), uint32_t(high), uint32_t(low));
                const int32_t byte = (low + high + v) % 12, shift = 8 * (byte % 3);
                group[byte / 3] = (group[byte / 3] & ~(255u << shift)) | uint32_t(v) << shift;
                const bool quiet = v >= low && v <= high;
                const int32_t copied = CopyQuietDropoutPixelsFast(group, out, 4, uint8_t(low), uint8_t(high));
                if ((copied != (quiet ? 4 : 0) || (quiet && !std::equal(group, group + 4, out))) &&
                    ++bad <= 3)
                    ADD_FAILURE() << "bounds " << low << ".." << high << ", byte " << byte << " = " << v;
            }
    EXPECT_EQ(bad, 0);
}

// Longer windows take the quiet-group copy: their pass against the
// definition at sensitivities that leave wide and narrow quiet ranges.
TEST(DropoutKernel, LongerWindowsEqualTheDefinition) {
    memory_host::Install();
    std::vector<TestFrame> frames;
    frames.push_back(TieFrame(31, 17, 11));
    frames.push_back(SeededFrame(13, 12, 4));
    for (const TestFrame& in : frames)
        for (int32_t n : {5, 7, 15})
            for (int32_t white : {-1, 0, 30, 80, 95, 100, 101})
                for (int32_t black : {-1, 0, 8, 40, 100}) {
                    TestFrame got(in.width(), in.height()), want(in.width(), in.height());
                    RepairDropouts(in.frame, got.frame, n, white, black);
                    LiteralPass(in.frame, want.frame, int64_t(white) * 255 / 100, int64_t(black) * 255 / 100, n);
                    ASSERT_EQ(got.pixels, want.pixels) << n << " " << white << " " << black;
                }
}

}  // namespace
