/*
 * Checks the sharpen and soften filters at several levels: the default settings records, the
 * integer percent blend against a double form, the row blend kernels against that blend, pixel
 * values worked by hand on tiny frames, whole frames against a literal convolution plus a 64-bit
 * blend, frames of other geometry, the execute entry point, the presets, and arbitrary settings
 * bytes. Sharpened and Softened install the memory host and render into a frame pre-filled with
 * 0xDEADBEEF, so any pixel the process skips stands out. Sharpen blends from the blur toward the
 * source, soften from the source toward the blur.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_fast.h"
#include "filters/sharpen_soften/sharpen_soften_presets.h"
#include "filters/sharpen_soften/sharpen_soften_process.h"
#include "filters/sharpen_soften/sharpen_soften_settings.h"
#include "framework/color/color_tables.h"
#include "framework/color/convolution_paths.h"
#include "framework/host/numeric.h"
#include "tests/support/execute_helpers.h"

namespace {

// The picture's pixels, without the guard word TestFrame keeps past the end.
std::vector<uint32_t> PixelsOf(const TestFrame& f) {
    return std::vector<uint32_t>(f.pixels.begin(), f.pixels.end() - 1);
}

SharpenSettings Sharpen(int32_t sharpness, int32_t levelDependence) {
    // The seven words follow the record checked in Defaults: the amount goes in the fourth word,
    // the option in the sixth, and the rest stay zero.
    return SharpenSettings{kSharpenVersion, 0, 0, sharpness, 0, levelDependence, 0};
}

SoftenSettings Soften(int32_t softness, int32_t blurRange) {
    return SoftenSettings{kSoftenVersion, 0, 0, softness, 0, blurRange, 0};
}

TestFrame Sharpened(const TestFrame& in, int32_t sharpness, int32_t levelDependence) {
    // Every render goes through this install, so no test needs a fixture of its own.
    memory_host::Install();
    TestFrame out(in.width(), in.height(), 0xDEADBEEF);
    ProcessSharpenFrame(Sharpen(sharpness, levelDependence), in.frame, out.frame, false);
    return out;
}

TestFrame Softened(const TestFrame& in, int32_t softness, int32_t blurRange) {
    memory_host::Install();
    TestFrame out(in.width(), in.height(), 0xDEADBEEF);
    ProcessSoftenFrame(Soften(softness, blurRange), in.frame, out.frame, false);
    return out;
}

// A 3x3 frame: centre c, edge neighbours e, corner neighbours k (grey, alpha 77).
TestFrame Plus(uint32_t c, uint32_t e, uint32_t k) {
    TestFrame f(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // A pixel in the middle row or column that is not the centre shares an edge with it
            // and gets e; (1,0) gets e, (0,0) gets k.
            const uint32_t v = (x == 1 && y == 1) ? c : ((x == 1 || y == 1) ? e : k);
            f.at(x, y) = Pixel(77, v, v, v);
        }
    return f;
}

TEST(SharpenSoftenSettings, Defaults) {
    uint8_t sharpen[kSharpenSettingsSize], soften[kSoftenSettingsSize];
    // Filling with 0xAB first means any word the defaults leave unwritten fails the comparison
    // below.
    std::memset(sharpen, 0xAB, sizeof sharpen);
    std::memset(soften, 0xAB, sizeof soften);
    SetSharpenDefaults(sharpen);
    SetSoftenDefaults(soften);
    const int32_t wantSharpen[7] = {257, 0, 0, 100, 0, 0, 0};
    const int32_t wantSoften[7] = {257, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ReadInt32(sharpen + 4 * i), wantSharpen[i]) << i;
        EXPECT_EQ(ReadInt32(soften + 4 * i), wantSoften[i]) << i;
    }
}

// The exact blend against the double form over the dialog ranges and beyond:
// they agree except where the exact value is a whole number, where the double
// form may land one code below it. Every from/to pair at every weight.
TEST(BlendPercent, ExactWhereTheDoubleFormLosesACode) {
    int lowered = 0;
    for (int32_t w = -100; w <= 400; ++w) {
        const double k = w * 0.01, j = 1.0 - k;
        for (int32_t from = 0; from < 256; ++from)
            for (int32_t to = 0; to < 256; ++to) {
                const int32_t exact = BlendPercent(from, to, w);
                double v = from * j + to * k;
                // Negative sums are raised to 0 before truncating, to match the lower clamp of the
                // exact form.
                if (v < 0.0) v = 0.0;
                const int32_t viaDouble = ClampByte(TruncToInt32(v));
                if (exact == viaDouble) continue;
                // The exact form is this numerator over 100 with truncation. For from 100, to 200
                // and w 150 it is 10000 + 15000 = 25000, which gives 250.
                const int64_t numerator = 100 * int64_t(from) + int64_t(w) * (to - from);
                ASSERT_EQ(numerator % 100, 0) << from << " " << to << " " << w;
                ASSERT_EQ(exact, viaDouble + 1) << from << " " << to << " " << w;
                ++lowered;
            }
    }
    EXPECT_GT(lowered, 0);  // the double form really does lose codes
    // With from equal to to the exact value is 127 at any weight. At 102 the double form works
    // with 1.02 and -0.02, so this pins the exact result.
    EXPECT_EQ(BlendPercent(127, 127, 102), 127);
}

TEST(BlendPercent, HugeWeightsGiveTheUnlimitedFormula) {
    const int32_t weights[] = {60001, -60001, 1000000, -1000000, INT32_MAX, INT32_MIN, 51300};
    for (int32_t w : weights)
        for (int32_t from = 0; from < 256; ++from)
            for (int32_t to = 0; to < 256; ++to) {
                // The product is formed in 64 bits because INT32_MAX times 255 overflows 32. For
                // from 0, to 1 and w 51300 this gives 51300 / 100 = 513, clamped to 255; for from
                // 1, to 0 it gives -51200 / 100 = -512, clamped to 0.
                const int64_t v = (100 * int64_t(from) + int64_t(w) * (to - from)) / 100;
                const int32_t want = v < 0 ? 0 : (v > 255 ? 255 : int32_t(v));
                ASSERT_EQ(BlendPercent(from, to, w), want) << from << " " << to << " " << w;
            }
}

// The row blends (four pixels at a time where the machine allows) against
// BlendPercent and the table luma, over every (from, to) pair of every
// channel at every weight of the dialogs' ranges and around them, and at
// far ones. Rows of
// 65536 + 3 pixels so that the one-at-a-time tail runs too.
TEST(BlendRows, EqualBlendPercentOverTheWholeDomain) {
    // The low and high bytes of the index together cover all 65536 (from, to) pairs; the extra 3
    // leave a tail that is not a multiple of four.
    const size_t n = 65536 + 3;
    std::vector<uint32_t> source(n), blurred(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t lo = uint32_t(i & 255), hi = uint32_t((i >> 8) & 255);
        // Each channel sees every pair, in a different arrangement.
        source[i] = Pixel(uint32_t(i * 7) & 255, lo, hi, lo ^ hi);
        blurred[i] = Pixel(uint32_t(i * 13) & 255, hi, lo, 255 - lo);
    }
    std::vector<int32_t> weights;
    for (int32_t w = -20; w <= 320; ++w) weights.push_back(w);
    for (int32_t w : {-100, 400, 25699, 25700, 30001, -30001, 99999, INT32_MAX, INT32_MIN}) weights.push_back(w);
    auto check = [&](uint32_t got, uint32_t from, uint32_t to, uint32_t alphaOf, int32_t w) {
        uint32_t want = alphaOf & 0xFF000000u;
        for (int shift : {16, 8, 0})
            want |= uint32_t(BlendPercent((from >> shift) & 255, (to >> shift) & 255, w)) << shift;
        return got == want;
    };
    // The rows as rendered (the vector kernel where the build has it), then
    // the scalar twins alone over the whole row.
    for (const bool twinsAlone : {false, true})
        for (int32_t w : weights) {
            // With start 0 and count n the per-pixel twin covers the whole row, so its result is
            // compared without the vector kernel.
            if (twinsAlone)
                BlendSoftenPixels(source.data(), blurred.data(), out.data(), 0, int32_t(n), w);
            else
                BlendSoftenRow(source.data(), blurred.data(), out.data(), int32_t(n), w);
            for (size_t i = 0; i < n; ++i)
                ASSERT_TRUE(check(out[i], source[i], blurred[i], source[i], w))
                    << i << " " << w << " twin alone " << twinsAlone;
            // For w = 100 this gives 98; for w = -20, w & 255 is 236, so the threshold is 234.
            const int64_t threshold = (w & 255) - 2;  // -2..253 across the weights
            if (twinsAlone)
                BlendSharpenPixels(source.data(), blurred.data(), out.data(), 0, int32_t(n), w, threshold);
            else
                BlendSharpenRow(source.data(), blurred.data(), out.data(), int32_t(n), w, threshold);
            for (size_t i = 0; i < n; ++i) {
                const uint32_t p = source[i];
                // Only a luma strictly above the threshold is blended; any other pixel must come
                // out bit for bit as the source.
                const bool bright = LumaOf((p >> 16) & 255, (p >> 8) & 255, p & 255) > threshold;
                ASSERT_TRUE(bright ? check(out[i], blurred[i], p, p, w) : out[i] == p)
                    << i << " " << w << " twin alone " << twinsAlone;
            }
        }
}

TEST(BlendRows, SharpenThresholdsAtEveryLevel) {
    // Grey and near-grey pixels put the luma right at the threshold.
    std::vector<uint32_t> source, blurred;
    for (uint32_t v = 0; v < 256; ++v)
        for (uint32_t k = 0; k < 4; ++k) {
            // Green lowered by k&1 and blue raised by k>>1 give four near-grey variants per level,
            // so lumas fall on and beside each threshold. The v>0 and v<255 guards stop the bytes
            // from wrapping.
            source.push_back(Pixel(9, v, v > 0 ? v - (k & 1) : v, v < 255 ? v + (k >> 1) : v));
            blurred.push_back(Pixel(3, 255 - v, 128, v / 2));
        }
    std::vector<uint32_t> out(source.size());
    // Each start is tried with the two values after it. The negative ones pass every pixel, 255
    // and above pass none, and INT32_MAX*255 lies beyond 32 bits.
    for (int64_t t : {int64_t(-5), int64_t(-1), int64_t(0), int64_t(1), int64_t(100), int64_t(254),
                      int64_t(255), int64_t(300), int64_t(INT32_MAX) * 255})
        for (int64_t threshold = t; threshold < t + 3; ++threshold) {
            BlendSharpenRow(source.data(), blurred.data(), out.data(), int32_t(source.size()), 250,
                            threshold);
            for (size_t i = 0; i < source.size(); ++i) {
                const uint32_t p = source[i];
                const bool bright = LumaOf((p >> 16) & 255, (p >> 8) & 255, p & 255) > threshold;
                uint32_t want = p;
                if (bright) {
                    want = p & 0xFF000000u;
                    for (int shift : {16, 8, 0})
                        want |= uint32_t(BlendPercent((blurred[i] >> shift) & 255,
                                                      (p >> shift) & 255, 250))
                                << shift;
                }
                ASSERT_EQ(out[i], want) << i << " " << threshold;
            }
        }
}

// A 3x3 grey frame: centre c and eight neighbours summing to sum8, so that the
// centre's box blur is (c + sum8) / 9.
TestFrame Neighbourhood(uint32_t c, uint32_t sum8) {
    TestFrame f(3, 3);
    int n = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1) {
                f.at(x, y) = Pixel(77, c, c, c);
                continue;
            }
            // Spreads sum8 as evenly as integers allow. For 710, 710/8 = 88 with remainder 6, so
            // six neighbours get 89 and two get 88: 534 + 176 = 710.
            const uint32_t v = sum8 / 8 + (uint32_t(n++) < sum8 % 8 ? 1 : 0);
            f.at(x, y) = Pixel(77, v, v, v);
        }
    return f;
}

TEST(Sharpen, WorkedValues) {
    struct Case {
        const char* what;
        uint32_t centre, sum8;
        int32_t sharpness;
        uint32_t expected;
    };
    // First case: the blur is (100 + 710) / 9 = 90, and at 200 the result is (100*90 + 200*(100 -
    // 90)) / 100 = 110; at 150 it is 105. The fourth case has blur 1610 / 9 = 178, which gives
    // (17800 - 300*168) / 100 = -326, clamped to 0.
    const Case cases[] = {
        {"s 100 b 90", 100, 710, 200, 110},
        {"s 250 b 200 clamps 300", 250, 1550, 200, 255},
        {"s 90 b 100", 90, 810, 200, 80},
        {"far below the mean falls to 0", 10, 1600, 300, 0},
        {"s 100 b 90 at 1.5", 100, 710, 150, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sharpened(Neighbourhood(c.centre, c.sum8), c.sharpness, 0).at(1, 1),
                  Pixel(77, c.expected, c.expected, c.expected));
    }
}

TEST(Sharpen, FlatAreasStayFlatAtEverySharpness) {
    for (int32_t sharpness = 100; sharpness <= 300; ++sharpness)
        for (uint32_t v = 0; v < 256; ++v) {
            // In a uniform frame the centre's blur equals v, so any code lost by the blend would
            // show here.
            TestFrame in(3, 3, Pixel(200, v, v, v));
            ASSERT_EQ(Sharpened(in, sharpness, 0).at(1, 1), Pixel(200, v, v, v))
                << sharpness << " " << v;
        }
}

TEST(Sharpen, BlackBorderLiftsTheFrameEdges) {
    TestFrame in(4, 4, Pixel(9, 100, 100, 100));
    TestFrame out = Sharpened(in, 200, 0);
    // Only 4 of the corner's 9 box cells lie inside: 400 / 9 = 44, then (4400 + 200*56) / 100 =
    // 156. The top edge pixel has 6 inside: 600 / 9 = 66, then (6600 + 200*34) / 100 = 134.
    EXPECT_EQ(out.at(0, 0), Pixel(9, 156, 156, 156));  // b = 44
    EXPECT_EQ(out.at(1, 0), Pixel(9, 134, 134, 134));  // b = 66
    EXPECT_EQ(out.at(1, 1), Pixel(9, 100, 100, 100));
}

TEST(Sharpen, LevelDependenceConfinesTheEffect) {
    TestFrame in = SeededFrame(23, 17, 4);
    // 100 is an exact copy whatever the level dependence.
    for (int32_t level : {0, 50, 100, -5, 1000})
        EXPECT_EQ(PixelsOf(Sharpened(in, 100, level)), PixelsOf(in)) << level;
    // Threshold 255: nothing passes.
    EXPECT_EQ(PixelsOf(Sharpened(in, 300, 100)), PixelsOf(in));
    // A luma of 0 is not above threshold 0: (0,0,4) among black stays 4.
    ASSERT_EQ(LumaOf(0, 0, 4), 0);
    TestFrame dark(3, 3, Pixel(255, 0, 0, 0));
    dark.at(1, 1) = Pixel(255, 0, 0, 4);
    EXPECT_EQ(Sharpened(dark, 300, 0).at(1, 1), Pixel(255, 0, 0, 4));
    // Threshold 127 (50 %): luma 127 is left, 128 is sharpened.
    int32_t at127 = -1, at128 = -1;
    // Level 50 gives the threshold 12750 / 100 = 127. These loops find the first grey levels whose
    // luma is 127 and 128; set on a black surround, only the second should move.
    for (int32_t v = 0; v < 256; ++v) {
        if (LumaOf(v, v, v) == 127 && at127 < 0) at127 = v;
        if (LumaOf(v, v, v) == 128 && at128 < 0) at128 = v;
    }
    ASSERT_GE(at127, 0);
    ASSERT_GE(at128, 0);
    for (auto [v, changes] : {std::pair{at127, false}, {at128, true}}) {
        TestFrame f(3, 3, Pixel(1, 0, 0, 0));
        f.at(1, 1) = Pixel(1, uint32_t(v), uint32_t(v), uint32_t(v));
        EXPECT_EQ(Sharpened(f, 200, 50).at(1, 1) != f.at(1, 1), changes) << v;
    }
}

TEST(Soften, WorkedValues) {
    struct Case {
        const char* what;
        int32_t width, height;
        uint32_t fill;
        int32_t softness, blurRange;
        int32_t x, y;
        uint32_t expected;
    };
    // At softness 100 the result is the blur itself. In the Low corner, weights 4 + 2 + 2 + 1 = 9
    // of 16 lie inside, and 200*9/16 = 112.5 truncates to 112. At 50 that gives (20000 + 50*(112 -
    // 200)) / 100 = 156. At 300 it gives (20000 - 26400) / 100 = -64, which clamps to 0.
    const Case cases[] = {
        {"High interior 252 -> 248", 9, 9, Pixel(60, 252, 252, 252), 100, 3, 4, 4,
         Pixel(60, 248, 248, 248)},
        {"Low corner of 200 -> 112", 5, 5, Pixel(60, 200, 200, 200), 100, 1, 0, 4,
         Pixel(60, 112, 112, 112)},
        {"Medium corner of 208", 6, 6, Pixel(60, 208, 208, 208), 100, 2, 5, 5,
         Pixel(60, 100, 100, 100)},  // 8+4+2 + 4+2+1 + 2+1+1 = 25 of 52 inside
        {"half-soft Low corner", 5, 5, Pixel(60, 200, 200, 200), 50, 1, 0, 0,
         Pixel(60, 156, 156, 156)},
        {"beyond 100 overshoots the blur", 5, 5, Pixel(60, 200, 200, 200), 300, 1, 0, 0, Pixel(60, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFrame in(c.width, c.height, c.fill);
        EXPECT_EQ(Softened(in, c.softness, c.blurRange).at(c.x, c.y), c.expected);
    }
    // s = 100 against b = (4*100 + 2*4*52) / 16 = 51 at 50 %: 75.5 truncates to 75.
    EXPECT_EQ(Softened(Plus(100, 52, 0), 50, 1).at(1, 1), Pixel(77, 75, 75, 75));
}

TEST(Soften, NothingBelowOnePercentAndUnknownRangesBlurLow) {
    TestFrame in = SeededFrame(19, 11, 8);
    // Softness 0 and below must leave the frame exactly as it was.
    for (int32_t softness : {0, -1, INT32_MIN})
        EXPECT_EQ(PixelsOf(Softened(in, softness, 3)), PixelsOf(in)) << softness;
    const TestFrame low = Softened(in, 60, 1);
    EXPECT_NE(PixelsOf(low), PixelsOf(in));
    // Ranges 0, 4, -7 and INT32_MAX must render like range 1, while range 2 must differ from it.
    for (int32_t range : {0, 4, -7, INT32_MAX}) EXPECT_EQ(PixelsOf(Softened(in, 60, range)), PixelsOf(low));
    EXPECT_NE(PixelsOf(Softened(in, 60, 2)), PixelsOf(low));
}

TEST(Soften, FlatAreasStayFlatAtEverySoftness) {
    for (int32_t softness = 1; softness <= 100; ++softness)
        for (uint32_t v = 0; v < 256; ++v) {
            TestFrame in(3, 3, Pixel(9, v, v, v));
            ASSERT_EQ(Softened(in, softness, 1).at(1, 1), Pixel(9, v, v, v)) << softness << " " << v;
        }
}

// Whole frames in colour against the defining steps: the literal kernel loop,
// then per channel the blend in 64-bit integers, for a spread of settings.
int32_t ReferenceBlend(int64_t from, int64_t to, int64_t weight) {
    // The same formula as the exact blend, with every operand in 64 bits, so no weight can
    // overflow.
    const int64_t v = (100 * from + weight * (to - from)) / 100;
    return v < 0 ? 0 : (v > 255 ? 255 : int32_t(v));
}

TEST(SharpenSoften, WholeFramesMatchTheDefiningSteps) {
    TestFrame in = SeededFrame(37, 29, 77);
    struct Case {
        bool sharpen;
        int32_t amount, option;
    };
    const Case cases[] = {{true, 101, 0}, {true, 230, 40}, {true, 300, 0},  {false, 1, 1},
                          {false, 50, 2}, {false, 99, 3},  {false, 180, 1}, {true, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sharpen) + " " + std::to_string(c.amount));
        // Sharpen uses a 3x3 box with divisor 9, so its weights come from the local array; soften
        // takes the kernel for its blur range.
        const SoftenKernel k = c.sharpen ? SoftenKernel{3, nullptr, 9} : SoftenKernelFor(c.option);
        const int16_t box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        const int16_t* w = c.sharpen ? box : k.weights;
        TestFrame blurred(in.width(), in.height());
        // The border colour is black, as the edge cases in the sharpen tests expect.
        ConvolveFrameLiteral(in.handle(), blurred.handle(), k.side, k.side, w, w, w, w, k.divisor,
                             0, BorderColor{0, 0, 0});
        const TestFrame got = c.sharpen ? Sharpened(in, c.amount, c.option) : Softened(in, c.amount, c.option);
        // The bound i + 1 leaves out the guard word at the end of the frame.
        for (size_t i = 0; i + 1 < in.pixels.size(); ++i) {
            const uint32_t s = in.pixels[i], b = blurred.pixels[i];
            uint32_t want = s;
            // The threshold is option * 255 / 100, which is 102 for option 40. For soften the
            // option is the blur range, and the test ignores this flag.
            const bool bright = LumaOf((s >> 16) & 255, (s >> 8) & 255, s & 255) > c.option * 255 / 100;
            if (!c.sharpen || bright) {
                want = s & 0xFF000000u;
                for (int shift : {16, 8, 0}) {
                    const int32_t sv = (s >> shift) & 255, bv = (b >> shift) & 255;
                    // Sharpen blends from the blur toward the source and soften the other way. The
                    // case with amount 40 therefore moves sharpen toward the blur.
                    want |= uint32_t(c.sharpen ? ReferenceBlend(bv, sv, c.amount)
                                               : ReferenceBlend(sv, bv, c.amount))
                            << shift;
                }
            }
            ASSERT_EQ(got.pixels[i], want) << i;
        }
    }
}

// Frames whose geometry differs (other row bytes, a smaller destination) are
// worked on within the common area with each frame's own row bytes.
TEST(SharpenSoften, FramesOfOtherGeometry) {
    TestFrame in = SeededFrame(13, 9, 21);
    const TestFrame wantSharp = Sharpened(in, 250, 10), wantSoft = Softened(in, 70, 3);
    std::vector<uint32_t> wide(size_t(16 * 9), 0xDEADBEEF);
    FrameBuffer padded = in.frame;
    // The destination rows are 16 pixels wide, while the source has 13 pixels per row.
    padded.rowBytes = 16 * 4;
    padded.pixels = wide.data();
    ProcessSharpenFrame(Sharpen(250, 10), in.frame, padded, false);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(FrameRow(padded, y)[x], x < 13 ? wantSharp.pixels[size_t(y * 13 + x)] : 0xDEADBEEF);
    ProcessSoftenFrame(Soften(70, 3), in.frame, padded, false);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 13; ++x) ASSERT_EQ(FrameRow(padded, y)[x], wantSoft.pixels[size_t(y * 13 + x)]);
    // A destination two rows and columns smaller gets the top-left of the result.
    TestFrame small(11, 7, 0xDEADBEEF);
    // Only 11 x 7 pixels are written, and each must match the result at the same position in the
    // full 13-pixel-wide frame.
    ProcessSoftenFrame(Soften(70, 3), in.frame, small.frame, false);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 11; ++x)
            ASSERT_EQ(FrameRow(small.frame, y)[x], wantSoft.pixels[size_t(y * 13 + x)]);
}

TEST(SharpenSoften, ExecutePath) {
    TestFrame in = SeededFrame(12, 10, 5);
    for (const FilterDefinition* f : {&kSharpenFilter, &kSoftenFilter}) {
        SCOPED_TRACE(f->name);
        std::vector<uint8_t> block;
        std::string label;
        ASSERT_TRUE((f == &kSharpenFilter ? MakeSharpenDemoSettings : MakeSoftenDemoSettings)(
            0, &block, &label));
        TestFrame out(12, 10, 0xDEADBEEF), direct(12, 10, 0xDEADBEEF);
        std::vector<uint8_t> after;
        // A result of 0 means the record was rendered. The after vector receives the block bytes
        // as they are once the call returns.
        EXPECT_EQ(ExecuteWithBlock(*f, &block, in, out, &after), 0);
        EXPECT_EQ(after, block);  // the execute path leaves the block alone
        RenderContext context;
        // A direct call to render with the same block must give the same frame as the execute
        // path.
        f->render(block.data(), in.frame, direct.frame, context);
        EXPECT_EQ(PixelsOf(out), PixelsOf(direct));
        EXPECT_NE(PixelsOf(out), PixelsOf(in));
        // No block, or one too short for the record: result 1, nothing written.
        TestFrame untouched(12, 10, 0xDEADBEEF);
        EXPECT_EQ(ExecuteWithBlock(*f, nullptr, in, untouched), 1);
        // These 27 bytes are one short of the 28-byte record.
        std::vector<uint8_t> shortBlock(block.begin(), block.begin() + 27);
        EXPECT_EQ(ExecuteWithBlock(*f, &shortBlock, in, untouched), 1);
        for (uint32_t p : untouched.pixels) ASSERT_EQ(p, 0xDEADBEEFu);
        // Another version word is not examined.
        WriteInt32(block.data(), 3);
        TestFrame other(12, 10);
        EXPECT_EQ(ExecuteWithBlock(*f, &block, in, other), 0);
        EXPECT_EQ(PixelsOf(other), PixelsOf(out));
    }
}

TEST(SharpenSoften, PresetsEndAndFitTheRecord) {
    for (auto make : {MakeSharpenDemoSettings, MakeSoftenDemoSettings}) {
        std::vector<uint8_t> block;
        std::string label;
        int count = 0;
        // Presets are asked for from index 0 upward until make returns false. Each must be a
        // 28-byte record with version 257 and a label.
        while (make(count, &block, &label)) {
            EXPECT_EQ(block.size(), 28u);
            EXPECT_EQ(ReadInt32(block.data()), 257);
            EXPECT_FALSE(label.empty());
            ++count;
        }
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3);
        // A negative index must also be refused.
        EXPECT_FALSE(make(-1, &block, &label));
    }
}

// Any bytes as a settings block, and frames of 0, 1 and 2 pixels either way:
// every pixel written, nothing outside the frame touched, no crash.
TEST(SharpenSoften, BadInput) {
    for (const FilterDefinition* f : {&kSharpenFilter, &kSoftenFilter}) {
        SCOPED_TRACE(f->name);
        for (uint32_t seed = 0; seed < 40; ++seed) {
            // Forty seeds of random 28-byte blocks: each must render with result 0, whatever
            // values the bytes give.
            const std::vector<uint8_t> block = NoiseBlock(28, seed);
            TestFrame in = SeededFrame(7, 5, seed), out(7, 5, 0xDEADBEEF);
            ASSERT_EQ(ExecuteWithBlock(*f, &block, in, out), 0);
            // The guard word past the last pixel stays.
            ASSERT_EQ(out.pixels.back(), 0xDEADBEEFu);
        }
        std::vector<uint8_t> block;
        std::string label;
        ASSERT_TRUE((f == &kSharpenFilter ? MakeSharpenDemoSettings : MakeSoftenDemoSettings)(
            f == &kSharpenFilter ? 1 : 2, &block, &label));
        for (int32_t w : {0, 1, 2})
            for (int32_t h : {0, 1, 2, 5}) {
                TestFrame in = SeededFrame(w, h, 3), out(w, h, 0xDEADBEEF);
                ASSERT_EQ(ExecuteWithBlock(*f, &block, in, out), 0);
                // Every pixel must be overwritten, so none may still hold the fill value.
                for (size_t i = 0; i + 1 < out.pixels.size(); ++i)
                    ASSERT_NE(out.pixels[i], 0xDEADBEEFu) << w << "x" << h;
                ASSERT_EQ(out.pixels.back(), 0xDEADBEEFu);
            }
    }
}

}  // namespace
