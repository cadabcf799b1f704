/*
 * Checks what a preview pass of the adjust processing reports, besides the processed frame. The
 * fixture allocates zebra and gamut mask bitmaps at the preview size and hands them to
 * ProcessAdjustFrame through an AdjustPreview. The tests then read the mask bits, the presence
 * flags in `marks`, and the SampleStats written back into the settings block. In luma mode zebra
 * is tested against Y' from the luma stage, and in RGB mode against the final pixel; gamut is
 * always tested against the final pixel. The last two tests compare AdjustSample, which handles
 * one colour, with the table-driven preview.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "adjust_test_blocks.h"
#include "filters/adjust/adjust_process.h"
#include "framework/color/color_tables.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

using adjust_test::B;
using adjust_test::Block;
using adjust_test::G;
using adjust_test::R;
using adjust_test::Settings;

namespace {


// A preview pass with both masks allocated for the frame.
class AdjustPreviewPass : public ::testing::Test {
protected:
    // Installs the in-memory host before the masks are allocated. Each test gets fresh masks,
    // which TearDown disposes.
    void SetUp() override {
        memory_host::Install();
        HostRect preview{0, 0, 160, 120};  // the dialog's preview size
        marks.zebraMask = NewMaskBitmap(1, preview);
        marks.gamutMask = NewMaskBitmap(1, preview);
    }
    void TearDown() override {
        DisposeMaskBitmap(marks.zebraMask);
        DisposeMaskBitmap(marks.gamutMask);
    }
    // Source and destination are fresh copies for each call, but `marks` is shared across calls.
    // Masks and flags from one Run stay visible to the next Run in the same test, and the
    // statistics land in `block`.
    TestFrame Run(std::vector<uint8_t>& block, const TestFrame& source) {
        TestFrame src(source), dst(source.width(), source.height());
        AdjustPreview preview;
        preview.marks = &marks;
        preview.gamutLevel = gamutLevel;
        ProcessAdjustFrame(Settings(block), src.frame, dst.frame, &preview);
        return dst;
    }
    PreviewMarks marks;
    // Used for the gamut test of each Run; tests that need another level set it before calling
    // Run.
    int32_t gamutLevel = 110;
};

}  // namespace

TEST_F(AdjustPreviewPass, ZebraInLumaModeTestsTheLumaCurveOutput) {
    const TestFrame src = SeededFrame(160, 120, 21);
    // Hue and saturation change R, G, B after the luma stage.
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.saturation = 40; s.hue = 900; s.zebraOn = 1; });
    marks.zebraType = 1;
    marks.zebraLevel = 60;
    // A zebra level in percent becomes a code value by integer division: 60 * 255 / 100 = 15300 /
    // 100 = 153.
    const int32_t code = 60 * 255 / 100;
    TestFrame dst = Run(block, src);
    int markedBelowInOutput = 0;
    for (int32_t y = 0; y < src.height(); ++y)
        for (int32_t x = 0; x < src.width(); ++x) {
            uint32_t in = src.at(x, y), out = dst.at(x, y);
            // The mask must follow the input's luma exactly, because the luma curves are identity
            // and only the later hue and saturation stages alter the pixel.
            bool over = LumaOf(R(in), G(in), B(in)) >= code;  // Y' with identity curves
            ASSERT_EQ(MaskBit(marks.zebraMask, x, y), over) << x << "," << y;
            // Counts pixels that were marked even though their output luma fell below the level. A
            // nonzero count shows the test reads the luma stage, not the final pixel.
            if (over && LumaOf(R(out), G(out), B(out)) < code) ++markedBelowInOutput;
        }
    EXPECT_GT(markedBelowInOutput, 0);
    EXPECT_TRUE(marks.zebraPresent);
    EXPECT_FALSE(marks.gamutPresent);
}

// A zebra level outside 0..100 (a hand-edited registry) marks as its nearest
// end does: 200 the full-scale pixels as 100 does, not nothing.
TEST_F(AdjustPreviewPass, ZebraLevelOutsideItsRangeCountsAsItsNearestEnd) {
    TestFrame src(160, 120, Pixel(255, 120, 120, 120));
    src.at(3, 4) = Pixel(255, 255, 255, 255);
    src.at(9, 9) = Pixel(255, 255, 0, 0);  // full-scale red, luma 76
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.zebraOn = 1; });
    struct Case {
        int32_t type, level;
        bool white, red, grey;
    };
    // Type 1 tests luma and type 0 tests any channel. At the top end only full-scale values mark,
    // so the red pixel (R 255, luma 76) marks in RGB mode only. At 0 or below every pixel marks,
    // grey 120 included.
    const Case cases[] = {{1, 200, true, false, false}, {0, 200, true, true, false},
                          {1, 100, true, false, false}, {1, 1000, true, false, false},
                          {1, -50, true, true, true},   {0, INT32_MIN, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.level));
        marks.zebraType = c.type;
        marks.zebraLevel = c.level;
        Run(block, src);
        EXPECT_EQ(MaskBit(marks.zebraMask, 3, 4), c.white);
        EXPECT_EQ(MaskBit(marks.zebraMask, 9, 9), c.red);
        EXPECT_EQ(MaskBit(marks.zebraMask, 50, 50), c.grey);
        EXPECT_TRUE(marks.zebraPresent);
    }
}

TEST_F(AdjustPreviewPass, ZebraInRgbModeAndGamutTestTheProcessedPixel) {
    const TestFrame src = SeededFrame(160, 120, 22);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) {
        s.saturation = 150;
        s.redGroup.gain = 120;
        s.zebraOn = 1;
        s.gamutWarningOn = 1;
    });
    marks.zebraType = 0;
    marks.zebraLevel = 95;
    Settings(block).levelsWhite = 235;
    Settings(block).levelsBlack = 16;
    Settings(block).levelsBlackIre = kSetupMarker;
    gamutLevel = 100;
    // Stale bits from an earlier pass must go.
    std::memset(MaskBits(marks.zebraMask), 0xFF, size_t(MaskRowBytes(marks.zebraMask)) * 120);
    TestFrame dst = Run(block, src);
    const Levels ntsc{235, 16, kSetupMarker};
    int zebra = 0, gamut = 0;
    for (int32_t y = 0; y < src.height(); ++y)
        for (int32_t x = 0; x < src.width(); ++x) {
            uint32_t p = dst.at(x, y);
            // Level 95 in RGB mode is 95 * 255 / 100 = 242, tested on each processed channel.
            bool over = R(p) >= 242 || G(p) >= 242 || B(p) >= 242;
            // Uses the same level (100) that gamutLevel passes to the run, together with the
            // block's 16..235 setup levels.
            bool out = IsOutOfGamut(R(p), G(p), B(p), 100, -25, ntsc);
            ASSERT_EQ(MaskBit(marks.zebraMask, x, y), over) << x << "," << y;
            ASSERT_EQ(MaskBit(marks.gamutMask, x, y), out) << x << "," << y;
            zebra += over;
            gamut += out;
        }
    EXPECT_GT(zebra, 0);
    EXPECT_GT(gamut, 0);
    EXPECT_TRUE(marks.zebraPresent && marks.gamutPresent);
    // With nothing over level the flags clear again.
    marks.zebraLevel = 100;
    TestFrame black(160, 120, 0xFF000000u);
    Run(block, black);
    EXPECT_FALSE(marks.zebraPresent);
    EXPECT_FALSE(marks.gamutPresent);
    // Switched off in the settings: no marks, the mask keeps its bits.
    Settings(block).zebraOn = 0;
    // A set bit planted before the pass shows the pass leaves the mask alone when zebra is off.
    MaskBits(marks.zebraMask)[0] = 0x80;
    Run(block, TestFrame(160, 120, 0xFFFFFFFFu));
    // The pass copies the block's zebra switch into `marks`, so the dialog can read it there.
    EXPECT_FALSE(marks.zebraOn);
    EXPECT_FALSE(marks.zebraPresent);
    EXPECT_EQ(MaskBits(marks.zebraMask)[0], 0x80);
}

TEST_F(AdjustPreviewPass, StatisticsOfTheProcessedPreview) {
    // Half the reds 0, half 255: the average truncates to 127.
    TestFrame src(160, 120);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) src.at(x, y) = Pixel(255, x < 80 ? 0 : 255, 10, 200);
    std::vector<uint8_t> block = Block();
    Run(block, src);
    const SampleStats& st = Settings(block).stats;
    EXPECT_EQ(st.minR, 0);
    EXPECT_EQ(st.maxR, 255);
    EXPECT_EQ(st.avgR, 127);
    EXPECT_EQ(st.minG, 10);
    EXPECT_EQ(st.maxG, 10);
    EXPECT_EQ(st.avgB, 200);
    const Levels noSetup{255, 0, 0};
    // The darkest luma comes from the R 0 half, converted to IRE with the 0-255 no-setup levels.
    EXPECT_EQ(st.minLuma, CodeToIre(LumaOf(0, 10, 200), noSetup));
    EXPECT_EQ(st.maxLuma, CodeToIre(LumaOf(255, 10, 200), noSetup));

    // A black preview with "0-255 No Setup" reads 0 everywhere.
    TestFrame black(160, 120, 0xFF000000u);
    Run(block, black);
    // Statistics are overwritten by each pass, not accumulated, so the earlier red extremes must
    // not survive.
    const SampleStats& z = Settings(block).stats;
    for (int v : {z.minR, z.maxR, z.avgR, z.minB, z.maxB, z.avgB}) EXPECT_EQ(v, 0);
    for (int v : {z.minLuma, z.maxLuma, z.avgLuma, z.sampleLuma}) EXPECT_EQ(v, 0);

    // With 7.5 IRE setup, black at code 16 reads 7 IRE.
    Settings(block).levelsWhite = 235;
    Settings(block).levelsBlack = 16;
    Settings(block).levelsBlackIre = kSetupMarker;
    TestFrame setupBlack(160, 120, Pixel(255, 16, 16, 16));
    Run(block, setupBlack);
    EXPECT_EQ(Settings(block).stats.minLuma, 7);
    EXPECT_EQ(Settings(block).stats.avgLuma, 7);
}

TEST_F(AdjustPreviewPass, MarkedSampleFollowsTheParameters) {
    // With a red pedestal of 10 and saturation 0, every output is grey at the Y' of the adjusted
    // colour.
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.redGroup.pedestal = 10; s.saturation = 0; });
    SampleStats& st = Settings(block).stats;
    // No sample picked: the processed value of black.
    Run(block, TestFrame(4, 4, 0xFF808080u));
    // The red pedestal lifts black's R from 0 to 25, as it does in the render tests. Saturation 0
    // then gives all three channels LumaOf(25, 0, 0).
    int32_t y0 = LumaOf(25, 0, 0);
    EXPECT_EQ(st.sampleR, y0);
    EXPECT_EQ(st.sampleG, y0);
    EXPECT_EQ(st.sampleB, y0);
    EXPECT_EQ(st.sampleLuma, CodeToIre(LumaOf(y0, y0, y0), Levels{255, 0, 0}));

    // A picked colour keeps its source and follows new parameters.
    st.sampleSourceR = 255;
    st.sampleSourceG = 255;
    st.sampleSourceB = 0;
    Settings(block).saturation = 100;
    // The tables are rebuilt from the new saturation before AdjustSample, so the sample and the
    // tables describe the same parameters.
    BuildAdjustTablesOf(Settings(block), nullptr);
    AdjustSample(Settings(block), 110);
    EXPECT_EQ(st.sampleR, 255);
    EXPECT_EQ(st.sampleG, 255);
    EXPECT_EQ(st.sampleB, 0);
    EXPECT_EQ(st.sampleOutOfGamut, 1);  // saturated yellow at 110 IRE
    // The sample's source fields are inputs and stay as picked; only the sample outputs change.
    EXPECT_EQ(st.sampleSourceR, 255);
    AdjustSample(Settings(block), 200);
    EXPECT_EQ(st.sampleOutOfGamut, 0);
}

TEST_F(AdjustPreviewPass, SampleDiffersFromThePreviewByAtMostOneCodeValue) {
    // The sample blends in double, the preview through truncated tables.
    const TestFrame src = SeededFrame(40, 30, 23);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.saturation = 137; s.blueGroup.gamma = 80; });
    TestFrame dst = Run(block, src);
    SampleStats& st = Settings(block).stats;
    int differing = 0;
    // The last element is the frame's guard word, not a picture pixel, so the loop stops one
    // short.
    for (size_t i = 0; i + 1 < src.pixels.size(); ++i) {
        uint32_t p = src.pixels[i], q = dst.pixels[i];
        st.sampleSourceR = uint8_t(R(p));
        st.sampleSourceG = uint8_t(G(p));
        st.sampleSourceB = uint8_t(B(p));
        AdjustSample(Settings(block), 110);
        EXPECT_LE(std::abs(st.sampleR - R(q)), 1);
        EXPECT_LE(std::abs(st.sampleG - G(q)), 1);
        EXPECT_LE(std::abs(st.sampleB - B(q)), 1);
        differing += st.sampleR != R(q) || st.sampleG != G(q) || st.sampleB != B(q);
    }
    // At least one colour differs, which shows the double-precision sample and the truncated
    // tables are separate computations that still agree within one code value.
    EXPECT_GT(differing, 0);
}
