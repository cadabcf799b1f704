// Which kernels a build runs. The scalar build (TV_SCALAR_KERNELS) exists to
// hold the scalar twins to the same bytes: were any vector kernel still
// compiled in or chosen there, the twins it stands for would go untested.
// The other x86 builds must keep every four-lane kernel.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "filters/adjust/adjust_fast.h"
#include "filters/bandwidth/bandwidth_convert.h"
#include "filters/bandwidth/bandwidth_fast.h"
#include "filters/dropout/dropout_fast.h"
#include "filters/gamut/gamut_fast.h"
#include "filters/sharpen_soften/sharpen_soften_fast.h"
#include "filters/skin_detail/skin_detail_fast.h"
#include "framework/host/vector_kernels.h"

namespace {

#if defined(TV_SCALAR_KERNELS) || !(defined(__i386__) || defined(__x86_64__))
constexpr bool kFourLanesExpected = false;
#else
constexpr bool kFourLanesExpected = true;
#endif

TEST(VectorKernels, TheBuildHasTheFourLaneKernelsExactlyWhereExpected) {
    EXPECT_EQ(TV_SSE2_KERNELS != 0, kFourLanesExpected);
#if defined(TV_SCALAR_KERNELS)
    EXPECT_EQ(TV_WIDE_KERNELS, 0);
#endif
    EXPECT_EQ(HaveBlockConversion(), kFourLanesExpected);
}

// Each four-lane kernel on rows of every width up to 9 (guarded one word
// past the end): whole groups of four where the build has the kernels and
// nothing at all where it has not, never a word past the groups.
TEST(VectorKernels, FourLaneKernelsDoWholeGroupsOrNothing) {
    constexpr uint32_t kGuard = 0x5A5A5A5Au;
    const struct {
        const char* name;
        std::function<int32_t(const uint32_t* in, const uint32_t* other, uint32_t* out, int32_t width)> run;
    } kernels[] = {
        {"sharpen blend", [](const uint32_t* in, const uint32_t* other, uint32_t* out,
                             int32_t width) { return BlendSharpenRowSse2(in, other, out, width, 50, 0); }},
        {"soften blend", [](const uint32_t* in, const uint32_t* other, uint32_t* out,
                            int32_t width) { return BlendSoftenRowSse2(in, other, out, width, 50); }},
        {"skin blend", [](const uint32_t* in, const uint32_t* other, uint32_t* out, int32_t width) {
             const uint8_t classes[12] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
             return SkinBlendRowSse2(in, other, classes, width, 50, out);
         }},
        {"dropout window", [](const uint32_t* in, const uint32_t* other, uint32_t* out, int32_t width) {
             return RepairDropoutRowFast(other, in, other, out, width, 0, 0);
         }},
        {"dropout quiet groups", [](const uint32_t* in, const uint32_t*, uint32_t* out, int32_t width) {
             return CopyQuietDropoutPixelsFast(in, out, width, 0, 255);
         }},
    };
    for (const auto& k : kernels)
        for (int32_t width = 0; width <= 9; ++width) {
            const std::vector<uint32_t> in(size_t(width) + 1, 0xFF808080u), other(in.size(), 0xFF102030u);
            std::vector<uint32_t> out(in.size(), kGuard);
            const int32_t done = k.run(in.data(), other.data(), out.data(), width);
            EXPECT_EQ(done, kFourLanesExpected ? width / 4 * 4 : 0) << k.name << ", width " << width;
            for (int32_t x = done; x <= width; ++x)
                EXPECT_EQ(out[size_t(x)], kGuard) << k.name << ", width " << width << ", word " << x;
        }
}

TEST(VectorKernels, NoWideKernelIsChosenInTheScalarBuild) {
#if !defined(TV_SCALAR_KERNELS)
    GTEST_SKIP() << "the wide kernels are chosen by the processor here";
#else
    EXPECT_FALSE(AdjustFastAvailable());
    EXPECT_FALSE(AdjustFastEnabled());
    EXPECT_FALSE(BandwidthWideAvailable());
    EXPECT_FALSE(GamutWideKernelAvailable());
    EXPECT_FALSE(GamutAvx512Available());
#endif
}

}  // namespace
