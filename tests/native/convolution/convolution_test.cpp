#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/color/convolution.h"
#include "framework/color/convolution_paths.h"
#include "framework/color/convolution_rows.h"
#include "framework/host/vector_kernels.h"
#include "tests/support/test_frames.h"

namespace {

const int16_t kBox[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
const int16_t kLow[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
const int16_t kMedium[25] = {1, 1, 2, 1, 1, 1, 2, 4, 2, 1, 2, 4, 8, 4, 2,
                             1, 2, 4, 2, 1, 1, 1, 2, 1, 1};
const int16_t kHigh[49] = {0, 1, 1, 2,  1, 1, 0, 1, 1, 2, 4, 2, 1, 1, 1, 2, 4,
                           8, 4, 2, 1,  2, 4, 8, 16, 8, 4, 2, 1, 2, 4, 8, 4, 2,
                           1, 1, 1, 2,  4, 2, 1, 1, 0, 1, 1, 2, 1, 1, 0};
const BorderColor kBlack{0, 0, 0};

struct KernelCase {
    const char* name;
    int32_t side;
    const int16_t* weights;
    uint32_t divisor;
};
const KernelCase kCallerKernels[] = {
    {"box", 3, kBox, 9}, {"low", 3, kLow, 16}, {"medium", 5, kMedium, 52}, {"high", 7, kHigh, 126}};

void Convolve(TestFrame& in, TestFrame& out, const KernelCase& k, int32_t offset = 0,
              BorderColor border = kBlack) {
    ConvolveFrame(in.handle(), out.handle(), k.side, k.side, k.weights, k.weights, k.weights,
                  k.weights, k.divisor, offset, border);
}

// Values worked by hand from the weights that fall inside the frame.
struct PixelCase {
    const char* what;
    int32_t kernel;  // index into kCallerKernels
    int32_t width, height;
    uint32_t fill;
    int32_t x, y;  // picture coordinates
    uint32_t expected;
};
const PixelCase kPixelCases[] = {
    // 3x3 box over grey 100: the interior stays, a corner keeps 4/9, an edge 6/9,
    // and alpha (only inside pixels) falls the same way.
    {"box interior", 0, 8, 6, Pixel(200, 100, 100, 100), 3, 3, Pixel(200, 100, 100, 100)},
    {"box corner", 0, 8, 6, Pixel(200, 100, 100, 100), 0, 0, Pixel(88, 44, 44, 44)},
    {"box far corner", 0, 8, 6, Pixel(200, 100, 100, 100), 7, 5, Pixel(88, 44, 44, 44)},
    {"box edge", 0, 8, 6, Pixel(200, 100, 100, 100), 4, 0, Pixel(133, 66, 66, 66)},
    // 7x7 high: the weights sum to 124 over a divisor of 126.
    {"high interior", 3, 9, 9, Pixel(252, 252, 252, 252), 4, 4, Pixel(248, 248, 248, 248)},
    // Low over a uniform 200: a corner keeps 4+2+2+1 = 9 of 16.
    {"low corner", 1, 5, 5, Pixel(255, 200, 200, 200), 4, 0, Pixel(143, 112, 112, 112)},
    // A single pixel under each kernel keeps only the centre weight.
    {"box 1x1", 0, 1, 1, Pixel(252, 252, 252, 252), 0, 0, Pixel(28, 28, 28, 28)},
    {"high 1x1", 3, 1, 1, Pixel(252, 252, 252, 252), 0, 0, Pixel(32, 32, 32, 32)},
    // Medium on a 2-pixel-wide, 1-high frame: centre 8 plus the neighbour 4.
    {"medium 2x1", 2, 2, 1, Pixel(52, 52, 104, 156), 1, 0, Pixel(12, 12, 24, 36)},
};

TEST(ConvolveFrame, WorkedValues) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.what);
        TestFrame in(c.width, c.height, c.fill);
        TestFrame out(c.width, c.height, 0xDEADBEEF);
        Convolve(in, out, kCallerKernels[c.kernel]);
        EXPECT_EQ(out.at(c.x, c.y), c.expected);
    }
}

TEST(ConvolveFrame, BorderColourUsesHighBytesAndNeverReachesAlpha) {
    TestFrame in(1, 1, Pixel(90, 0, 0, 0));
    TestFrame out(1, 1);
    // 0xFF80 has the high byte 255; 0x00FF has 0.
    Convolve(in, out, kCallerKernels[0], 0, BorderColor{0xFF80, 0x00FF, 0x3000});
    // Eight border samples of weight 1: R = 255*8/9, B = 48*8/9; alpha = 90/9.
    EXPECT_EQ(out.at(0, 0), Pixel(10, 226, 0, 42));
}

TEST(ConvolveFrame, ResultsAreCombinedUnmaskedWithTheOffsetAdded) {
    // A weight above the divisor lets red spill into alpha: the combination is a
    // plain OR of shifted results, as the routine defines it.
    const int16_t two[1] = {2};
    TestFrame in(1, 1, Pixel(0x01, 0xC8, 0x10, 0x20));
    TestFrame out(1, 1);
    ConvolveFrame(in.handle(), out.handle(), 1, 1, two, two, two, two, 1, 1, kBlack);
    const uint32_t r = 0x190 + 1, a = 0x02 + 1, g = 0x20 + 1, b = 0x40 + 1;
    EXPECT_EQ(out.at(0, 0), (r << 16) | (a << 24) | (g << 8) | b);
}

TEST(ConvolveFrame, NegativeWeightsWrapAsThirtyTwoBitSums) {
    const int16_t minusOne[1] = {-1};
    TestFrame in(2, 1, Pixel(0, 0, 0, 1));
    TestFrame out(2, 1);
    ConvolveFrame(in.handle(), out.handle(), 1, 1, minusOne, minusOne, minusOne, minusOne, 1, 0,
                  kBlack);
    // b = -1 is 0xFFFFFFFF as an unsigned sum; ORed unmasked it fills the word.
    EXPECT_EQ(out.at(0, 0), 0xFFFFFFFFu);
}

TEST(ConvolveFrame, DestinationUsesTheSourceRowBytes) {
    // Source rows padded to 3 words; the destination's own stride is ignored.
    std::vector<uint32_t> srcPixels(3 * 2, 0x11111111), dstPixels(3 * 2, 0xDEADBEEF);
    srcPixels[0] = srcPixels[1] = srcPixels[3] = srcPixels[4] = Pixel(9, 9, 9, 9);
    FrameBuffer src{0, 0, 2, 2, 12, {0, 0}, srcPixels.data()};
    FrameBuffer dst{0, 0, 2, 2, 8, {0, 0}, dstPixels.data()};
    FrameBuffer *sm = &src, *dm = &dst;
    const int16_t one[1] = {1};
    ConvolveFrame(&sm, &dm, 1, 1, one, one, one, one, 1, 0, kBlack);
    EXPECT_EQ(dstPixels[3], Pixel(9, 9, 9, 9));
    EXPECT_EQ(dstPixels[2], 0xDEADBEEFu);  // padding word left alone
    EXPECT_EQ(dstPixels[5], 0xDEADBEEFu);
}

TEST(ConvolveFrame, BadInputWritesNothingAndDoesNotCrash) {
    TestFrame in = SeededFrame(4, 4, 3);
    TestFrame out(4, 4, 0xDEADBEEF);
    // Even, zero or negative kernel sides have no centre.
    for (int32_t side : {0, 2, -1, -3}) {
        ConvolveFrame(in.handle(), out.handle(), side, 3, kBox, kBox, kBox, kBox, 9, 0, kBlack);
        ConvolveFrame(in.handle(), out.handle(), 3, side, kBox, kBox, kBox, kBox, 9, 0, kBlack);
    }
    ConvolveFrame(nullptr, out.handle(), 3, 3, kBox, kBox, kBox, kBox, 9, 0, kBlack);
    ConvolveFrame(in.handle(), nullptr, 3, 3, kBox, kBox, kBox, kBox, 9, 0, kBlack);
    ConvolveFrame(in.handle(), out.handle(), 3, 3, nullptr, kBox, kBox, kBox, 9, 0, kBlack);
    for (uint32_t p : out.pixels) ASSERT_EQ(p, 0xDEADBEEFu);
    // Empty frames: nothing to write in either direction.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {0, 0}, {-2, 3}}) {
        TestFrame e(5, 5, 0xDEADBEEF);
        e.frame.right = w;
        e.frame.bottom = h;
        TestFrame d(e);
        Convolve(e, d, kCallerKernels[3]);
        for (uint32_t p : d.pixels) ASSERT_EQ(p, 0xDEADBEEFu);
    }
}

TEST(ConvolveFrame, ZeroDivisorActsAsOne) {
    const int16_t one[1] = {1};
    TestFrame in(1, 1, Pixel(1, 2, 3, 4));
    TestFrame out(1, 1);
    ConvolveFrame(in.handle(), out.handle(), 1, 1, one, one, one, one, 0, 0, kBlack);
    EXPECT_EQ(out.at(0, 0), Pixel(1, 2, 3, 4));
    ConvolveFrameLiteral(in.handle(), out.handle(), 1, 1, one, one, one, one, 0, 0, kBlack);
    EXPECT_EQ(out.at(0, 0), Pixel(1, 2, 3, 4));
}

// The row-buffered form must give the literal bytes. Sizes cover 1x1, frames
// narrower and lower than every kernel, and odd widths; borders and offsets vary.
TEST(ConvolveFrame, SeparableFormEqualsLiteralForCallerKernels) {
    const int32_t sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 5}, {6, 3},
                                {8, 8}, {13, 9}, {31, 17}, {64, 3}, {5, 40}};
    uint32_t seed = 1;
    for (const KernelCase& k : kCallerKernels) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size[0]) + "x" +
                         std::to_string(size[1]));
            TestFrame in = SeededFrame(size[0], size[1], seed++);
            TestFrame fast(size[0], size[1], 0xDEADBEEF), literal(fast);
            BorderColor border{uint16_t(seed * 4099u), uint16_t(seed * 257u), 0x8000};
            ASSERT_TRUE(ConvolveFrameSeparable(in.handle(), fast.handle(), k.side, k.side,
                                               k.weights, k.weights, k.weights, k.weights,
                                               k.divisor, int32_t(seed % 3), border));
            ConvolveFrameLiteral(in.handle(), literal.handle(), k.side, k.side, k.weights,
                                 k.weights, k.weights, k.weights, k.divisor, int32_t(seed % 3),
                                 border);
            ASSERT_EQ(fast.pixels, literal.pixels);
        }
    }
}

TEST(ConvolveFrame, SeparableFormEqualsLiteralForRandomKernels) {
    std::mt19937 rng(20261212);
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t kw = 1 + 2 * int32_t(rng() % 4), kh = 1 + 2 * int32_t(rng() % 4);
        std::vector<int16_t> kernel(size_t(kw * kh));
        // Rows drawn from a few shapes (as the filters' kernels are), or free.
        const bool free = rng() % 3 == 0;
        std::vector<int16_t> shape(static_cast<size_t>(kw));
        for (auto& w : shape) w = int16_t(rng() % 4);
        for (int32_t row = 0; row < kh; ++row) {
            const int16_t factor = int16_t(rng() % 3);
            for (int32_t i = 0; i < kw; ++i)
                kernel[size_t(row * kw + i)] =
                    free ? int16_t(rng() % 5) : int16_t(factor * shape[size_t(i)]);
        }
        int32_t total = 0;
        for (int16_t w : kernel) total += w;
        // Mostly the weights' sum; sometimes any small divisor, or one at the
        // edges of the exact-quotient argument (2^16 and beyond).
        const uint32_t farDivisors[] = {65535u, 65536u, 70000u, 0xFFFFFFFFu, 1u, 256u};
        const uint32_t pick = rng() % 8;
        const uint32_t divisor = pick == 0   ? uint32_t(rng() % 300)
                                 : pick == 1 ? farDivisors[rng() % 6]
                                             : uint32_t(total);
        const int32_t width = 1 + int32_t(rng() % 12), height = 1 + int32_t(rng() % 12);
        SCOPED_TRACE("trial " + std::to_string(trial));
        TestFrame in = SeededFrame(width, height, uint32_t(trial) + 100);
        TestFrame fast(width, height, 0xDEADBEEF), literal(fast);
        BorderColor border{uint16_t(rng()), uint16_t(rng()), uint16_t(rng())};
        const int32_t offset = int32_t(rng() % 5) - 2;
        const bool eligible = total * 255 <= 65535;
        ASSERT_EQ(ConvolveFrameSeparable(in.handle(), fast.handle(), kw, kh, kernel.data(),
                                         kernel.data(), kernel.data(), kernel.data(), divisor,
                                         offset, border),
                  eligible);
        if (!eligible) continue;
        ConvolveFrameLiteral(in.handle(), literal.handle(), kw, kh, kernel.data(), kernel.data(),
                             kernel.data(), kernel.data(), divisor, offset, border);
        ASSERT_EQ(fast.pixels, literal.pixels);
    }
}

// The four-lane steps of the row-buffered form against what each step
// defines, so that the vector kernels are held in the build that runs them
// (the frame tests above hold them only together with the scalar tails).
namespace rows = convolution_rows;

TEST(ConvolutionRows, ExpandingGivesEveryByteItsLane) {
    std::vector<uint32_t> row(256 + 3);
    for (uint32_t i = 0; i < row.size(); ++i)
        row[i] = Pixel(i & 255, (i * 7) & 255, (i * 13) & 255, (i * 29) & 255);
    std::vector<uint16_t> lanes(4 * row.size(), 0xABCD);
    const int32_t done = rows::ExpandPixelsSse2(row.data(), int32_t(row.size()), lanes.data());
    ASSERT_EQ(done, TV_SSE2_KERNELS ? int32_t(row.size()) / 4 * 4 : 0);
    for (int32_t x = 0; x < done; ++x)
        for (int32_t lane = 0; lane < 4; ++lane)
            ASSERT_EQ(lanes[size_t(4 * x + lane)], (row[size_t(x)] >> (8 * lane)) & 255) << x << " " << lane;
    for (size_t i = 4 * size_t(done); i < lanes.size(); ++i) ASSERT_EQ(lanes[i], 0xABCD) << i;
}

// Horizontal sums of every shape of random eligible kernels, one shape at a
// time and all at once, over rows of byte samples.
TEST(ConvolutionRows, HorizontalSumsEqualTheWeightedSums) {
    std::mt19937 rng(17);
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t kw = 1 + 2 * int32_t(rng() % 4), kh = 1 + 2 * int32_t(rng() % 4);
        std::vector<int16_t> kernel(size_t(kw * kh));
        for (auto& w : kernel) w = int16_t(rng() % 4);
        rows::Plan plan;
        if (!rows::MakePlan(kernel.data(), kw, kh, &plan)) continue;
        const size_t lanes = 4 * (1 + rng() % 40);
        std::vector<uint16_t> e(lanes + 4 * size_t(kw));
        for (auto& v : e) v = uint16_t(rng() % 256);
        std::vector<std::vector<uint16_t>> one(size_t(plan.shapes), std::vector<uint16_t>(lanes, 1));
        std::vector<std::vector<uint16_t>> all(one);
        uint16_t* targets[rows::kMaxKernelSide];
        for (int32_t s = 0; s < plan.shapes; ++s) targets[s] = all[size_t(s)].data();
        const size_t together = rows::SumAllShapesSse2(e.data(), plan, kw, lanes, targets);
        const bool takes = TV_SSE2_KERNELS && plan.shapes <= 3 && (kw == 3 || kw == 5 || kw == 7);
        ASSERT_EQ(together, takes ? lanes / 8 * 8 : 0) << "trial " << trial;
        for (int32_t s = 0; s < plan.shapes; ++s) {
            const rows::Shape& shape = plan.shape[s];
            const size_t done = rows::SumShapeSse2(e.data(), shape, lanes, one[size_t(s)].data());
            ASSERT_EQ(done, TV_SSE2_KERNELS ? lanes / 8 * 8 : 0) << "trial " << trial;
            for (size_t i = 0; i < lanes; ++i) {
                uint32_t want = 0;
                for (int32_t t = 0; t < kw; ++t) want += uint32_t(shape.full[t]) * e[i + 4 * size_t(t)];
                if (i < done) {
                    ASSERT_EQ(one[size_t(s)][i], want) << "trial " << trial << " lane " << i;
                }
                if (i < together) {
                    ASSERT_EQ(all[size_t(s)][i], want) << "trial " << trial << " lane " << i;
                }
            }
        }
    }
}

// The vertical step's division by its 16-bit form, over every lane sum up to
// the largest one, for every divisor of several sums (sampled above 600)
// whose quotients fit a byte, with the offsets that still fit.
TEST(ConvolutionRows, FinishingDividesEveryLaneSumExactly) {
    if (!TV_SSE2_KERNELS) GTEST_SKIP() << "no four-lane kernels in this build";
    for (uint32_t total : {1u, 9u, 16u, 52u, 124u, 257u}) {
        const uint32_t maxSum = total * 255;
        const size_t lanes = (size_t(maxSum) + 1 + 15) / 16 * 16;
        std::vector<uint16_t> sums(lanes);
        for (size_t i = 0; i < lanes; ++i) sums[i] = uint16_t(i > maxSum ? maxSum : i);
        std::vector<uint32_t> out(lanes / 4);
        for (uint32_t d = 1; d <= maxSum; d += d < 600 ? 1 : 97) {
            if (maxSum / d > 255) continue;
            const rows::Divider div = rows::MakeDivider(d, maxSum);
            if (!div.vector) continue;
            for (uint32_t o : {0u, 255u - maxSum / d}) {
                rows::RowTerms terms{};
                terms.count = 1;
                terms.sums[0] = sums.data();
                terms.factor[0] = 1;
                ASSERT_EQ(rows::FinishRowSse2(terms, lanes, div, o, out.data()), lanes);
                for (size_t i = 0; i < lanes; ++i) {
                    const uint32_t got = (out[i / 4] >> (8 * (i % 4))) & 255;  // lanes B, G, R, A
                    ASSERT_EQ(got, sums[i] / d + o) << "sum " << sums[i] << " / " << d << " + " << o;
                }
            }
        }
    }
}

TEST(ConvolveFrame, SeparableFormDeclinesKernelsItCannotCarry) {
    TestFrame in = SeededFrame(4, 4, 9);
    TestFrame out(4, 4, 0xDEADBEEF);
    const int16_t negative[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const int16_t heavy[1] = {258};  // 258 * 255 needs 17 bits
    EXPECT_FALSE(ConvolveFrameSeparable(in.handle(), out.handle(), 3, 3, negative, negative,
                                        negative, negative, 1, 0, kBlack));
    EXPECT_FALSE(ConvolveFrameSeparable(in.handle(), out.handle(), 1, 1, heavy, heavy, heavy,
                                        heavy, 258, 0, kBlack));
    EXPECT_FALSE(ConvolveFrameSeparable(in.handle(), out.handle(), 3, 3, kBox, kLow, kBox, kBox,
                                        9, 0, kBlack));
    for (uint32_t p : out.pixels) ASSERT_EQ(p, 0xDEADBEEFu);
    // Differing kernels go through the literal loop: blue weighed by its own kernel.
    TestFrame grey(3, 3, Pixel(16, 16, 16, 16));
    TestFrame mixed(3, 3);
    ConvolveFrame(grey.handle(), mixed.handle(), 3, 3, kBox, kBox, kBox, kLow, 16, 0, kBlack);
    EXPECT_EQ(mixed.at(1, 1), Pixel(9, 9, 9, 16));
}

}  // namespace
