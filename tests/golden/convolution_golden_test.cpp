// Kernel filter output hashes for each kernel the filters use, recorded from
// the native build; the Windows build must reproduce them byte for byte.
#include <gtest/gtest.h>

#include <memory>

#include "filters/sharpen_soften/sharpen_soften_process.h"
#include "framework/color/convolution.h"
#include "tests/support/test_frames.h"

namespace {

// blurRange 0 stands for the 3x3 box of Sharpen and Skin Detail.
std::string ConvolvedHash(TestFrame& src, int32_t blurRange, BorderColor border) {
    static const int16_t box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const SoftenKernel k = blurRange == 0 ? SoftenKernel{3, box, 9} : SoftenKernelFor(blurRange);
    TestFrame dst(src.width(), src.height());
    ConvolveFrame(src.handle(), dst.handle(), k.side, k.side, k.weights, k.weights, k.weights,
                  k.weights, k.divisor, 0, border);
    return HashFrame(dst);
}

TEST(ConvolutionGolden, SeededFrame) {
    TestFrame src = SeededFrame(173, 97, 41);
    const char* want[4] = {"4e613b1383f6c670", "dbc6bf0d6aee1a24", "7dea7240b37af6c8",
                           "b7eea4b8bd7ca2ee"};
    for (int32_t range = 0; range < 4; ++range)
        EXPECT_EQ(ConvolvedHash(src, range, BorderColor{0, 0, 0}), want[range]) << range;
    EXPECT_EQ(ConvolvedHash(src, 2, BorderColor{0x4000, 0x8000, 0xFF00}), "6a755c5aefb5fa77");
}

TEST(ConvolutionGolden, Astronaut) {
    TestFrame* loaded = nullptr;
    if (!LoadFixtureFrame("astronaut", &loaded)) GTEST_SKIP() << "fixtures not present";
    std::unique_ptr<TestFrame> src(loaded);
    const char* want[4] = {"305303ddc19923de", "d2c9ebdf21520451", "55428deab2d989c4",
                           "8f885f8c85aea967"};
    for (int32_t range = 0; range < 4; ++range)
        EXPECT_EQ(ConvolvedHash(*src, range, BorderColor{0, 0, 0}), want[range]) << range;
}

}  // namespace
