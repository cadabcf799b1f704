// The adjust vector kernel against the pixel chain as written: every 24-bit
// colour (with varied alpha) for settings that between them exercise every
// stage (knees, black stretch, gamma, pedestal, both levels kinds, the chroma
// curve, hue in each quadrant, saturation up, down and far out of range),
// then the render path on odd widths and in place, and the table checks the
// kernel relies on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "filters/adjust/adjust_fast.h"
#include "filters/adjust/adjust_process.h"
#include "framework/color/color_tables.h"
#include "tests/native/adjust/adjust_test_blocks.h"
#include "tests/support/test_frames.h"

namespace {

using adjust_test::Block;
using adjust_test::Settings;

struct Case {
    const char* name;
    std::function<void(AdjustSettings&)> edit;
    bool colorSpace, chroma, rotate, blend;  // the stages the case must reach
};

void Rec601(AdjustSettings& s) {
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = kSetupMarker;
}

const Case kCases[] = {
    {"busy: RGB knee 90/50, luma knee 95/60, hue 15, saturation 120",
     [](AdjustSettings& s) {
         s.rgbGroup.kneeLevel = 90; s.rgbGroup.kneeSlope = 50; s.lumaGroup.kneeLevel = 95;
         s.lumaGroup.kneeSlope = 60; s.hue = -150; s.saturation = 120;
     },
     true, false, true, true},
    {"black stretch, gamma, chroma curve, hue past 90 degrees, saturation 70, 601 levels with setup",
     [](AdjustSettings& s) {
         Rec601(s); s.rgbGroup.blackStretch = 130; s.redGroup.gamma = 80; s.lumaGroup.gamma = 140;
         s.chromaGroup.gain = 150; s.chromaGroup.kneeLevel = 80; s.chromaGroup.kneeSlope = 20;
         s.hue = 1234; s.saturation = 70;
     },
     true, true, true, true},
    {"chroma curve alone, hue past 180 degrees, saturation 0, 601 levels without setup",
     [](AdjustSettings& s) {
         s.levelsWhite = 235; s.levelsBlack = 16; s.chromaGroup.gamma = 60; s.chromaGroup.pedestal = 5;
         s.hue = -2345; s.blueGroup.blackStretch = 60;
         s.saturation = 0;
     },
     true, true, true, true},
    {"hue only, a quarter turn, with channel curves",
     [](AdjustSettings& s) { s.hue = 900; s.greenGroup.gain = 90; s.redGroup.pedestal = -4; },
     false, false, true, false},
    {"half a turn and saturation far out of range",
     [](AdjustSettings& s) { s.hue = -1800; s.saturation = 30000; },
     false, false, true, true},
    {"luma curve and saturation, no rotation",
     [](AdjustSettings& s) { s.lumaGroup.blackStretch = 150; s.lumaGroup.pedestal = 3; s.saturation = 135; },
     true, false, false, true},
    {"luma knee only",
     [](AdjustSettings& s) { s.lumaGroup.kneeLevel = 70; s.lumaGroup.kneeSlope = 30; },
     true, false, false, false},
    {"channel curves only", [](AdjustSettings& s) { s.redGroup.gamma = 60; s.rgbGroup.kneeLevel = 85; },
     false, false, false, false},
};

// Each case's chain, the kernel's tables of it and the stages it reaches.
void Prepare(const Case& c, AdjustChain* chain, AdjustFastTables* tables) {
    std::vector<uint8_t> block = Block(c.edit);
    PrepareAdjustChain(Settings(block), chain);
    ASSERT_TRUE(PrepareAdjustFast(*chain, tables));
    EXPECT_EQ(tables->colorSpace, c.colorSpace);
    EXPECT_EQ(tables->chromaChanged, c.chroma);
    EXPECT_EQ(tables->rotate, c.rotate);
    EXPECT_EQ(tables->blend, c.blend);
}

TEST(AdjustFast, KernelEqualsTheChainForEveryColour) {
    if (!AdjustFastAvailable()) GTEST_SKIP() << "no AVX-512 VBMI on this processor";
    ASSERT_TRUE(GetAdjustFastConstants().usable);
    std::vector<uint32_t> in(4096), out(4096);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AdjustChain chain;
        AdjustFastTables tables;
        Prepare(c, &chain, &tables);
        int32_t wrong = 0;
        for (uint32_t row = 0; row < 4096 && wrong < 5; ++row) {
            for (uint32_t i = 0; i < 4096; ++i) in[i] = (row * 4096 + i) | ((i * 37 + row) & 255) << 24;
            ASSERT_EQ(AdjustRowAvx512(tables, in.data(), out.data(), 4096), 4096);
            for (uint32_t i = 0; i < 4096; ++i) {
                const uint32_t expected = AdjustPixel(chain, in[i], nullptr);
                if (out[i] != expected && ++wrong <= 5)
                    ADD_FAILURE() << std::hex << "colour " << in[i] << ": " << out[i] << " instead of "
                                  << expected;
            }
        }
    }
}

// The kernel takes whole groups of 64 and leaves the rest to its caller; in
// place it reads each group before writing it.
TEST(AdjustFast, KernelCountsAndWorksInPlace) {
    if (!AdjustFastAvailable()) GTEST_SKIP() << "no AVX-512 VBMI on this processor";
    AdjustChain chain;
    AdjustFastTables tables;
    Prepare(kCases[0], &chain, &tables);
    const TestFrame src = SeededFrame(200, 1, 4);
    std::vector<uint32_t> row(src.pixels.begin(), src.pixels.end());
    const std::vector<uint32_t> original = row;
    EXPECT_EQ(AdjustRowAvx512(tables, row.data(), row.data(), 63), 0);
    EXPECT_EQ(AdjustRowAvx512(tables, row.data(), row.data(), 200), 192);
    for (size_t i = 0; i < row.size(); ++i)
        ASSERT_EQ(row[i], i < 192 ? AdjustPixel(chain, original[i], nullptr) : original[i]) << i;
}

// The render path (kernel and scalar tail together, or the scalar loops
// alone on other processors) on widths around the kernel's group of 64.
TEST(AdjustFast, RenderPathEqualsTheChainOnOddWidthsAndInPlace) {
    for (const Case& c : {kCases[0], kCases[1], kCases[4]}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = Block(c.edit);
        AdjustChain chain;
        PrepareAdjustChain(Settings(block), &chain);
        for (int32_t width : {1, 63, 64, 65, 130, 721}) {
            SCOPED_TRACE(width);
            const TestFrame src = SeededFrame(width, 7, uint32_t(width));
            TestFrame dst(width, 7), inPlace(src);
            ProcessAdjustFrame(Settings(block), src.frame, dst.frame, nullptr);
            ProcessAdjustFrame(Settings(block), inPlace.frame, inPlace.frame, nullptr);
            for (size_t i = 0; i < size_t(width) * 7; ++i) {
                const uint32_t expected = AdjustPixel(chain, src.pixels[i], nullptr);
                ASSERT_EQ(dst.pixels[i], expected) << i;
                ASSERT_EQ(inPlace.pixels[i], expected) << i;
            }
        }
    }
}

// With the kernel turned off, the scalar loops (the green-blue table and the
// folded chain) that other processors run, over every colour.
TEST(AdjustFast, ScalarLoopsEqualTheChainForEveryColourWithTheKernelOff) {
    struct KernelOff {
        KernelOff() { SetAdjustFastAllowed(false); }
        ~KernelOff() { SetAdjustFastAllowed(true); }
    } off;
    EXPECT_FALSE(AdjustFastEnabled());
    const uint32_t colours = 1u << 24;  // the frame's pixels, before its guard word
    TestFrame src(4096, 4096);
    for (uint32_t i = 0; i < colours; ++i) src.pixels[i] = i | (i * 37u) << 24;
    TestFrame dst(4096, 4096);
    for (const Case& c : {kCases[0], kCases[1], kCases[3], kCases[7]}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = Block(c.edit);
        AdjustChain chain;
        PrepareAdjustChain(Settings(block), &chain);
        ProcessAdjustFrame(Settings(block), src.frame, dst.frame, nullptr);
        int32_t wrong = 0;
        for (uint32_t i = 0; i < colours; ++i) {
            const uint32_t expected = AdjustPixel(chain, src.pixels[i], nullptr);
            if (dst.pixels[i] != expected && ++wrong <= 5)
                ADD_FAILURE() << std::hex << "colour " << src.pixels[i] << ": " << dst.pixels[i]
                              << " instead of " << expected;
        }
    }
}

// The kernel reads rotation tables by magnitude: a table that is not odd
// must send the frame to the scalar loops.
TEST(AdjustFast, TablesTheKernelCannotReadAreRefused) {
    std::vector<uint8_t> block = Block(kCases[0].edit);
    AdjustChain chain;
    PrepareAdjustChain(Settings(block), &chain);
    AdjustFastTables tables;
    EXPECT_TRUE(PrepareAdjustFast(chain, &tables));
    AdjustChain broken = chain;
    broken.sinL[256 - 100] = int16_t(broken.sinL[256 - 100] + 1);
    EXPECT_FALSE(PrepareAdjustFast(broken, &tables));
    broken = chain;
    broken.cosL[256 - 150] = int16_t(broken.cosL[256 - 150] + 1);
    EXPECT_FALSE(PrepareAdjustFast(broken, &tables));
    broken = chain;
    broken.cosS[128 - 5] = int8_t(broken.cosS[128 - 5] - 1);
    EXPECT_FALSE(PrepareAdjustFast(broken, &tables));
}

// The inverse tables in the kernel's form give back every entry.
TEST(AdjustFast, InverseTablesRebuildFromTheirMagnitudes) {
    const AdjustFastConstants& c = GetAdjustFastConstants();
    ASSERT_TRUE(c.usable);
    const YuvInverseTables& q = GetYuvInverseTables();
    const int32_t multiple[4] = {1, 0, 0, 2}, sign[4] = {1, -1, -1, 1};
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t x = -255; x <= 255; ++x) {
            const int32_t m = x < 0 ? -x : x;
            const int32_t value = sign[k] * (x < 0 ? -1 : 1) * (c.inverse[k][m] + multiple[k] * m);
            ASSERT_EQ(value, q[k][x + 256]) << k << " " << x;
        }
}

}  // namespace
