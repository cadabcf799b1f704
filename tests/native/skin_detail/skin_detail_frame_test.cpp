#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "filters/skin_detail/skin_detail_definition.h"
#include "filters/skin_detail/skin_detail_process.h"
#include "filters/skin_detail/skin_detail_settings.h"
#include "framework/color/color_tables.h"
#include "framework/color/levels.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"
#include "skin_detail_reference.h"
#include "devhost/memory_host.h"

namespace {

uint32_t Red(uint32_t p) { return p >> 16 & 255; }
uint32_t Green(uint32_t p) { return p >> 8 & 255; }
uint32_t Blue(uint32_t p) { return p & 255; }

// Pixels around skin tones with noise, plus a share of arbitrary colours, so
// that core, soft band and unselected pixels all occur.
TestFrame SkinyFrame(int32_t width, int32_t height, uint32_t seed) {
    std::mt19937 rng(seed);
    TestFrame f(width, height);
    const int base[4][3] = {{200, 150, 120}, {224, 172, 105}, {141, 85, 36}, {255, 219, 172}};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint32_t n = rng();
            int c[3];
            const int* b = base[n % 4];
            for (int i = 0; i < 3; ++i) {
                int v = (n >> 8) % 5 == 0 ? int(rng() & 255) : b[i] + int(rng() % 61) - 30;
                c[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
            }
            f.at(x, y) = Pixel(n >> 24, uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2]));
        }
    return f;
}

void ExpectSameFrame(const TestFrame& got, const TestFrame& want) {
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    for (int32_t y = 0; y < want.height(); ++y)
        for (int32_t x = 0; x < want.width(); ++x)
            ASSERT_EQ(got.at(x, y), want.at(x, y)) << "at " << x << "," << y;
}

// A 5 x 5 grey-50 frame with one pixel in the middle.
TestFrame CentredPixel(uint32_t centre) {
    TestFrame f(5, 5, Pixel(255, 50, 50, 50));
    f.at(2, 2) = centre;
    return f;
}

TEST(SkinDetailFrame, TellingPixelsWithTheDefaults) {
    struct Row {
        const char* what;
        uint32_t centre;
        int32_t detail;
        uint32_t want;
    };
    // Blurred middle of the skin pixel: (600/9, 550/9, 520/9) = (66, 61, 57).
    const Row rows[] = {
        {"skin: half-way to its blur", Pixel(255, 200, 150, 120), 50, Pixel(255, 133, 105, 88)},
        {"skin at detail 0: the box average", Pixel(7, 200, 150, 120), 0, Pixel(7, 66, 61, 57)},
        {"skin at detail 100: untouched", Pixel(255, 200, 150, 120), 100, Pixel(255, 200, 150, 120)},
        {"pure red: too saturated", Pixel(255, 255, 0, 0), 0, Pixel(255, 255, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SkinParams p;
        p.detail = row.detail;
        TestFrame out = RunSkinFrame(CentredPixel(row.centre), p);
        EXPECT_EQ(out.at(2, 2), row.want);
        // The grey surround (hue 0) is outside the window and keeps its colour.
        EXPECT_EQ(out.at(1, 2), Pixel(255, 50, 50, 50));
        EXPECT_EQ(out.at(0, 0), Pixel(255, 50, 50, 50));
    }
}

TEST(SkinDetailFrame, GreyIsBlendedOnlyWithHueZeroAndLowerSaturationZero) {
    // Uniform white, window around 0 degrees: the border is blurred against
    // black, so the selected region darkens along the frame edge.
    TestFrame white(6, 5, Pixel(0x80, 255, 255, 255));
    SkinParams p;
    p.centreAngle = 0;
    p.lowerSaturation = 0;
    TestFrame out = RunSkinFrame(white, p);
    EXPECT_EQ(out.at(0, 0), Pixel(0x80, 184, 184, 184));  // (255 * 4/9 = 113 + 255) / 2
    EXPECT_EQ(out.at(3, 0), Pixel(0x80, 212, 212, 212));  // (255 * 6/9 = 170 + 255) / 2
    EXPECT_EQ(out.at(2, 2), Pixel(0x80, 255, 255, 255));
    p.lowerSaturation = 1;
    ExpectSameFrame(RunSkinFrame(white, p), white);
    p.lowerSaturation = 0;
    p.centreAngle = -1230;
    ExpectSameFrame(RunSkinFrame(white, p), white);
}

// The mended blend: a flat area stays flat at every detail value, where the
// double form loses a code value at many of them.
TEST(SkinDetailFrame, FlatSkinStaysFlatAtEveryDetail) {
    const uint32_t colours[] = {Pixel(255, 200, 150, 120), Pixel(255, 127, 90, 70),
                                Pixel(255, 224, 172, 105)};
    int doubleMisses = 0;
    for (uint32_t colour : colours)
        for (int32_t detail = 0; detail <= 100; ++detail) {
            SkinParams p;
            p.detail = detail;
            p.lowerSaturation = 0;
            p.upperSaturation = 120;
            TestFrame out = RunSkinFrame(TestFrame(5, 5, colour), p);
            for (int32_t y = 1; y < 4; ++y)
                for (int32_t x = 1; x < 4; ++x) ASSERT_EQ(out.at(x, y), colour) << detail;
            double o = (100 - detail) * 0.01, keep = 1.0 - o;
            for (uint32_t v : {Red(colour), Green(colour), Blue(colour)})
                if (TruncToInt32(v * o + v * keep) != int32_t(v)) ++doubleMisses;
        }
    EXPECT_GT(doubleMisses, 0);
}

TEST(SkinDetailFrame, DetailAtOrAbove100LeavesThePictureWhateverTheDestinationHeld) {
    TestFrame src = SkinyFrame(23, 17, 5);
    for (int32_t detail : {100, 101, 5000, INT32_MAX}) {
        SkinParams p;
        p.detail = detail;
        ExpectSameFrame(RunSkinFrame(src, p, nullptr, false, 0x12345678), src);
        ExpectSameFrame(RunSkinFrame(src, p, nullptr, false, 0xFFFFFFFF), src);
    }
}

TEST(SkinDetailFrame, PreviewSelectionGreysUnselectedPixelsInPreviewOnly) {
    TestFrame src = CentredPixel(Pixel(9, 200, 150, 120));
    src.at(0, 4) = Pixel(3, 255, 0, 0);
    SkinParams p;
    SampleStats stats;
    SetSampleStatsDefaults(&stats);
    TestFrame preview = RunSkinFrame(src, p, &stats, true);
    EXPECT_EQ(preview.at(2, 2), Pixel(9, 133, 105, 88));
    EXPECT_EQ(preview.at(0, 4), Pixel(3, 76, 76, 76));  // luma of pure red
    EXPECT_EQ(preview.at(1, 1), Pixel(255, 50, 50, 50));
    TestFrame render = RunSkinFrame(src, p, nullptr, true);
    EXPECT_EQ(render.at(0, 4), Pixel(3, 255, 0, 0));
}

TEST(SkinDetailFrame, WidestHueWindowSoftensEveryHueInRenderAndPreview) {
    // Saturated pixels of six hues, detail 0: with width 360 each one is a
    // core pixel and becomes the box average; the preview greys none.
    const uint32_t hues[6] = {Pixel(255, 200, 40, 40), Pixel(255, 200, 200, 40),
                              Pixel(255, 40, 200, 40), Pixel(255, 40, 200, 200),
                              Pixel(255, 40, 40, 200), Pixel(255, 200, 40, 200)};
    SkinParams p;
    p.hueWidth = 360;
    p.lowerSaturation = 0;
    p.upperSaturation = 120;
    p.detail = 0;
    for (uint32_t colour : hues) {
        SCOPED_TRACE(colour);
        TestFrame src = CentredPixel(colour);
        SampleStats stats;
        SetSampleStatsDefaults(&stats);
        for (SampleStats* mode : {static_cast<SampleStats*>(nullptr), &stats}) {
            TestFrame out = RunSkinFrame(src, p, mode, true);
            // The centre's 3 x 3 neighbourhood: eight grey-50 pixels and itself.
            const uint32_t want = Pixel(255, (8 * 50 + Red(colour)) / 9, (8 * 50 + Green(colour)) / 9,
                                        (8 * 50 + Blue(colour)) / 9);
            EXPECT_EQ(out.at(2, 2), want) << (mode ? "preview" : "render");
        }
    }
}

// The table-driven processing against the literal per-pixel algorithm over
// frames of many sizes (1 and 2 pixels in either direction included) and
// windows that exercise every comparison, in both modes.
TEST(SkinDetailFrame, EqualsTheLiteralAlgorithm) {
    const int32_t sizes[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 9}, {9, 1},
                                {3, 2}, {2, 3}, {17, 9}, {64, 48}};
    std::vector<SkinParams> params(1);
    std::mt19937 rng(11);
    const int32_t details[] = {0, 1, 33, 50, 99, 100, 101, -7, -100000};
    for (int32_t detail : details) {
        SkinParams p;
        p.detail = detail;
        params.push_back(p);
    }
    for (int i = 0; i < 12; ++i) {
        SkinParams p;
        p.hueWidth = int32_t(rng() % 400) - 20;
        p.centreAngle = int32_t(rng() % 8000) - 4000;
        p.lowerSaturation = int32_t(rng() % 60);
        p.upperSaturation = p.lowerSaturation + int32_t(rng() % 80);
        p.detail = int32_t(rng() % 110) - 5;
        params.push_back(p);
    }
    params.push_back(SkinParams{0, 0, 0, 70, 30});
    params.push_back(SkinParams{360, -1230, 0, 120, 20});
    int touched = 0;
    for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        TestFrame skin = SkinyFrame(sizes[s][0], sizes[s][1], uint32_t(s));
        TestFrame seeded = SeededFrame(sizes[s][0], sizes[s][1], uint32_t(s) + 100);
        for (const TestFrame* src : {&skin, &seeded})
            for (const SkinParams& p : params)
                for (int mode = 0; mode < 3; ++mode) {
                    bool preview = mode > 0, grey = mode == 2;
                    SampleStats stats;
                    SetSampleStatsDefaults(&stats);
                    TestFrame got = RunSkinFrame(*src, p, preview ? &stats : nullptr, grey);
                    TestFrame want = LiteralSkinFrame(*src, p, preview, grey);
                    SCOPED_TRACE(testing::Message() << sizes[s][0] << "x" << sizes[s][1] << " width "
                                                    << p.hueWidth << " angle " << p.centreAngle
                                                    << " detail " << p.detail << " mode " << mode);
                    ExpectSameFrame(got, want);
                    if (HashFrame(got) != HashFrame(*src)) ++touched;
                }
    }
    EXPECT_GT(touched, 100);
}

TEST(SkinDetailFrame, EmptyFramesWriteNothing) {
    const int32_t sizes[][2] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& size : sizes) {
        TestFrame src(size[0], size[1]), dst(size[0], size[1], 0xABCDEF01);
        SampleStats stats;
        std::memset(&stats, 0x77, sizeof stats);
        SkinDetailFrame(src.frame, dst.frame, 40, -1230, 10, 70, 0, 50, 1, &stats, 255, 0, 0);
        SkinDetailFrame(src.frame, dst.frame, 40, -1230, 10, 70, 0, 50, 0, nullptr, 255, 0, 0);
        EXPECT_EQ(dst.pixels.back(), 0xABCDEF01u);  // the guard word past the pixels
        EXPECT_EQ(stats.minR, 0);
        EXPECT_EQ(stats.maxB, 0);
        EXPECT_EQ(stats.avgLuma, 0);
    }
}

// Frames whose rows are laid out differently are addressed each by its own
// row bytes; only the common area of frames of different sizes is written.
TEST(SkinDetailFrame, DestinationGeometryOfItsOwn) {
    TestFrame src = SkinyFrame(13, 7, 3);
    SkinParams p;
    TestFrame want = RunSkinFrame(src, p);
    std::vector<uint32_t> padded(20 * 7 + 1, 0x5A5A5A5A);
    FrameBuffer dst = src.frame;
    dst.rowBytes = 20 * 4;
    dst.pixels = padded.data();
    SkinDetailFrame(src.frame, dst, 40, -1230, 10, 70, 0, 50, 0, nullptr, 255, 0, 0);
    for (int32_t row = 0; row < 7; ++row)
        for (int32_t x = 0; x < 20; ++x) {
            uint32_t pixel = padded[size_t(row) * 20 + size_t(x)];
            if (x < 13)
                ASSERT_EQ(pixel, want.pixels[size_t(row) * 13 + size_t(x)]);
            else
                ASSERT_EQ(pixel, 0x5A5A5A5Au);
        }
    EXPECT_EQ(padded.back(), 0x5A5A5A5Au);
    TestFrame small(5, 4, 0x11111111);
    SkinDetailFrame(src.frame, small.frame, 40, -1230, 10, 70, 0, 50, 0, nullptr, 255, 0, 0);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t x = 0; x < 5; ++x)
            ASSERT_EQ(small.pixels[size_t(row) * 5 + size_t(x)], want.pixels[size_t(row) * 13 + size_t(x)]);
    EXPECT_EQ(small.pixels.back(), 0x11111111u);
}

TEST(SkinDetailPreview, StatisticsTakeOutputColourAndSourceLuma) {
    // Row 0: black, white, skin; row 1: pure red, grey 128, skin. Detail 100
    // keeps the colours; with the selection preview the unselected turn grey.
    TestFrame src(3, 2);
    src.at(0, 0) = Pixel(255, 0, 0, 0);
    src.at(1, 0) = Pixel(255, 255, 255, 255);
    src.at(2, 0) = Pixel(255, 200, 150, 120);
    src.at(0, 1) = Pixel(255, 255, 0, 0);
    src.at(1, 1) = Pixel(255, 128, 128, 128);
    src.at(2, 1) = Pixel(255, 200, 150, 120);
    const Levels pal{235, 16, 0};
    struct Row {
        bool grey;
        uint8_t maxR, avgR, minG, avgB;
    };
    const Row rows[] = {
        {false, 255, (0 + 255 + 200 + 255 + 128 + 200) / 6, 0, (0 + 255 + 120 + 0 + 128 + 120) / 6},
        // red shows as its luma 76
        {true, 255, (0 + 255 + 200 + 76 + 128 + 200) / 6, 0, (0 + 255 + 120 + 76 + 128 + 120) / 6},
    };
    for (const Row& row : rows) {
        TestFrame dst(3, 2);
        SampleStats stats;
        SetSampleStatsDefaults(&stats);
        stats.sampleSourceR = 200;
        stats.sampleSourceG = 150;
        stats.sampleSourceB = 120;
        stats.sampleOutOfGamut = 7;
        SkinDetailFrame(src.frame, dst.frame, 40, -1230, 10, 70, 0, 100, row.grey, &stats,
                        pal.white, pal.black, pal.blackIre);
        EXPECT_EQ(stats.maxR, row.maxR);
        EXPECT_EQ(stats.avgR, row.avgR);
        EXPECT_EQ(stats.minG, row.minG);
        EXPECT_EQ(stats.avgB, row.avgB);
        EXPECT_EQ(stats.minR, 0);
        // Luma always from the source: 0, 255, 162, 76, 128, 162.
        EXPECT_EQ(stats.minLuma, CodeToIre(0, pal));
        EXPECT_EQ(stats.maxLuma, CodeToIre(255, pal));
        EXPECT_EQ(stats.avgLuma, CodeToIre((0 + 255 + 162 + 76 + 128 + 162) / 6, pal));
        EXPECT_LT(stats.minLuma, 0);  // code 0 lies below black 16
        // The sample is the source colour; its luma in IRE.
        EXPECT_EQ(stats.sampleR, 200);
        EXPECT_EQ(stats.sampleG, 150);
        EXPECT_EQ(stats.sampleB, 120);
        EXPECT_EQ(stats.sampleLuma, CodeToIre(162, pal));
        EXPECT_EQ(stats.sampleOutOfGamut, 7);
        EXPECT_EQ(int32_t(stats.sampleX), -1);
    }
}

TEST(SkinDetailPreview, HooksUseTheWorkingCopy) {
    uint8_t block[kSkinDetailSettingsSize];
    SetSkinDetailDefaults(block);
    SkinDetailSettings& s = AsSkinDetailSettings(block);
    // Before any sample: the processed value of black.
    std::memset(&s.stats.sampleR, 0x99, 3);
    s.stats.sampleLuma = 99;
    SkinDetailSample(block);
    EXPECT_EQ(s.stats.sampleR, 0);
    EXPECT_EQ(s.stats.sampleB, 0);
    EXPECT_EQ(s.stats.sampleLuma, 0);
    // Unusable levels read as 255/0/0: 162 is 63 IRE.
    s.levelsWhite = s.levelsBlack = 0;
    s.stats.sampleSourceR = 200;
    s.stats.sampleSourceG = 150;
    s.stats.sampleSourceB = 120;
    SkinDetailSample(block);
    EXPECT_EQ(s.stats.sampleLuma, 63);
    // Preview: the block's selection flag and its statistics.
    s.previewSelection = 1;
    TestFrame src = CentredPixel(Pixel(255, 200, 150, 120)), dst(5, 5);
    src.at(0, 0) = Pixel(255, 255, 0, 0);
    PreviewSkinDetail(block, src.frame, dst.frame);
    EXPECT_EQ(dst.at(0, 0), Pixel(255, 76, 76, 76));
    EXPECT_EQ(dst.at(2, 2), Pixel(255, 133, 105, 88));
    EXPECT_EQ(s.stats.maxR, 133);
    EXPECT_EQ(s.stats.maxLuma, CodeToIre(162, Levels{255, 0, 0}));
}

class SkinDetailExecute : public ::testing::Test {
protected:
    void SetUp() override { memory_host::Install(); }
    int16_t Execute(Handle settings, TestFrame& src, TestFrame& dst) {
        HostFilterRecord r{};
        r.settingsHandle = settings;
        r.sourceFrame = src.handle();
        r.destinationFrame = dst.handle();
        r.recordVersion = 5;
        return ExecuteFilter(kSkinDetailFilter, r);
    }
};

TEST_F(SkinDetailExecute, RendersTheBlockAndUpgradesOlderOnes) {
    TestFrame src = SkinyFrame(21, 15, 8);
    std::vector<uint8_t> bytes(kSkinDetailSettingsSize);
    SetSkinDetailDefaults(bytes.data());
    WriteInt32(bytes.data() + 20, 20);  // detail
    SkinParams p;
    p.detail = 20;
    const TestFrame want = LiteralSkinFrame(src, p, false, false);

    Handle current = memory_host::MakeBlock(bytes);
    TestFrame dst(21, 15);
    EXPECT_EQ(Execute(current, src, dst), 0);
    ExpectSameFrame(dst, want);
    EXPECT_EQ(memory_host::BlockBytes(current), bytes);

    // Version 257: 82 bytes, resized, levels given, version word kept.
    std::vector<uint8_t> old(bytes.begin(), bytes.begin() + 82);
    WriteInt32(old.data(), 257);
    Handle older = memory_host::MakeBlock(old);
    TestFrame dst2(21, 15);
    EXPECT_EQ(Execute(older, src, dst2), 0);
    ExpectSameFrame(dst2, want);
    std::vector<uint8_t> after = memory_host::BlockBytes(older);
    ASSERT_EQ(after.size(), 94u);
    EXPECT_EQ(ReadInt32(after.data()), 257);
    EXPECT_EQ(ReadInt32(after.data() + 82), 255);
    EXPECT_EQ(ReadInt32(after.data() + 86), 0);
    EXPECT_EQ(ReadInt32(after.data() + 90), 0);

    TestFrame untouched(21, 15, 0x01020304);
    EXPECT_EQ(Execute(nullptr, src, untouched), 1);
    EXPECT_EQ(untouched.at(3, 3), 0x01020304u);
    Host().DisposeBlock(current);
    Host().DisposeBlock(older);
}

// Random bytes as the block: every call renders as the literal algorithm
// with whatever parameters the bytes give, and nothing outside the block or
// the frames is touched (the block is exactly 94 bytes in the memory host).
// A block of a newer version than the plug-in's is not this plug-in's to
// read: answered 1, the block and the destination untouched.
TEST_F(SkinDetailExecute, RandomBlocksRenderByTheFormulas) {
    std::mt19937 rng(2024);
    TestFrame src = SkinyFrame(9, 7, 21);
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bytes(kSkinDetailSettingsSize);
        for (uint8_t& b : bytes) b = uint8_t(rng());
        if (i % 2) {  // parameters near the dialog ranges, the rest random
            WriteInt32(bytes.data() + 4, int32_t(rng() % 400));
            WriteInt32(bytes.data() + 20, int32_t(rng() % 120) - 10);
        }
        if (i % 3 == 0) WriteInt32(bytes.data(), 258);
        Handle h = memory_host::MakeBlock(bytes);
        TestFrame dst(9, 7, 0xCCCCCCCC);
        if (ReadInt32(bytes.data()) > 258) {
            ASSERT_EQ(Execute(h, src, dst), 1);
            EXPECT_EQ(memory_host::BlockBytes(h), bytes);
            EXPECT_EQ(dst.pixels, TestFrame(9, 7, 0xCCCCCCCC).pixels);
            Host().DisposeBlock(h);
            continue;
        }
        ASSERT_EQ(Execute(h, src, dst), 0);
        SkinParams p{ReadInt32(bytes.data() + 4), ReadInt32(bytes.data() + 74),
                     ReadInt32(bytes.data() + 8), ReadInt32(bytes.data() + 12),
                     ReadInt32(bytes.data() + 20)};
        ExpectSameFrame(dst, LiteralSkinFrame(src, p, false, false));
        EXPECT_EQ(dst.pixels.back(), 0xCCCCCCCCu);
        std::vector<uint8_t> after = memory_host::BlockBytes(h);
        ASSERT_EQ(after.size(), bytes.size());
        // Only the upgrade of a version-257 block writes into it.
        if (ReadInt32(bytes.data()) != 257) {
            EXPECT_EQ(after, bytes);
        }
        Host().DisposeBlock(h);
    }
}

}  // namespace
