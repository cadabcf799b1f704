// The vector line paths against what they replace: the wide (AVX-512)
// conversions against the eight-wide block conversions for every colour and
// every Y, Cb, Cr triple, and each line filter (wide, eight-wide and the
// scalar twin) against its sums written out, for every kernel the presets
// and the bandwidth ranges design, random kernels of every usable length and
// kernels at the extremes of the arithmetic.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "filters/bandwidth/bandwidth_convert.h"
#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_fast.h"
#include "filters/bandwidth/bandwidth_presets.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "framework/host/vector_kernels.h"
#include "devhost/memory_host.h"

namespace {

// Skips the test when BandwidthWideAvailable reports no wide path, so the wide functions are not
// called on processors without them.
#define SKIP_WITHOUT_WIDE_PATHS() \
    if (!BandwidthWideAvailable()) GTEST_SKIP() << "no AVX-512 BW on this processor"

TEST(BandwidthWide, ToYccEqualsTheBlockConversionForEveryColour) {
    SKIP_WITHOUT_WIDE_PATHS();
    std::vector<uint32_t> src(4096);
    std::vector<int16_t> wide(3 * 4096), blocks(3 * 4096);
    int32_t wrongRows = 0;
    for (uint32_t row = 0; row < 4096; ++row) {
        // Row supplies the top 12 bits and i the low 12 bits of the 24-bit colour, so 4096 rows
        // cover every colour. Alpha is the low byte of i × 13.
        for (uint32_t i = 0; i < 4096; ++i) src[i] = (row << 12 | i) | (i * 13u) << 24;
        // The wide output goes into three planes at offsets 0, 4096 and 8192, the same layout the
        // eight-pixel blocks fill below.
        ASSERT_EQ(ConvertRowToYccWide(src.data(), &wide[0], &wide[4096], &wide[8192], 4096), 4096);
        for (int32_t i = 0; i < 4096; i += 8)
            ConvertBlockToYcc(&src[i], &blocks[i], &blocks[4096 + i], &blocks[8192 + i]);
        wrongRows += wide != blocks;
    }
    EXPECT_EQ(wrongRows, 0);
}

TEST(BandwidthWide, ToRgbEqualsTheBlockConversionForEveryTriple) {
    SKIP_WITHOUT_WIDE_PATHS();
    std::vector<uint8_t> y(4096), cb(4096), cr(4096);
    std::vector<uint32_t> src(4096), wide(4096), blocks(4096), inPlace(4096);
    int32_t wrongRows = 0;
    for (uint32_t row = 0; row < 4096; ++row) {
        for (uint32_t i = 0; i < 4096; ++i) {
            // t walks every 24-bit value, so Y, Cb and Cr together take every triple.
            const uint32_t t = row << 12 | i;
            y[i] = uint8_t(t >> 16), cb[i] = uint8_t(t >> 8), cr[i] = uint8_t(t);
            // The source pixels carry alpha varying with i and row, and colour bits the conversion
            // should replace.
            src[i] = (i * 29u + row) << 24 | (i * 0x010203u & 0xFFFFFFu);
        }
        ASSERT_EQ(ConvertRowToRgbWide(src.data(), y.data(), cb.data(), cr.data(), wide.data(), 4096), 4096);
        inPlace = src;
        // Source and destination are the same buffer here, so the wide path must read each pixel
        // before overwriting it.
        ConvertRowToRgbWide(inPlace.data(), y.data(), cb.data(), cr.data(), inPlace.data(), 4096);
        for (int32_t i = 0; i < 4096; i += 8) ConvertBlockToRgb(&src[i], &y[i], &cb[i], &cr[i], &blocks[i]);
        wrongRows += wide != blocks || inPlace != blocks;
    }
    EXPECT_EQ(wrongRows, 0);
}

TEST(BandwidthWide, ConversionsDoWholeGroupsOnly) {
    SKIP_WITHOUT_WIDE_PATHS();
    std::vector<uint32_t> src(100, 0x80FF8040u), dst(100, 7u);
    std::vector<int16_t> y(100, -1), cb(100, -1), cr(100, -1);
    // Forty-seven pixels convert as one group of 32. Index 32 onward keeps its -1 fill for the
    // caller to finish.
    EXPECT_EQ(ConvertRowToYccWide(src.data(), y.data(), cb.data(), cr.data(), 47), 32);
    EXPECT_EQ(y[31] >= 0 && y[32] == -1 && cb[32] == -1 && cr[32] == -1, true);
    std::vector<uint8_t> bytes(100, 128);
    // Ninety-five pixels convert as two groups of 32, leaving dst[64] at its fill of 7.
    EXPECT_EQ(ConvertRowToRgbWide(src.data(), bytes.data(), bytes.data(), bytes.data(), dst.data(), 95), 64);
    EXPECT_NE(dst[63], 7u);
    EXPECT_EQ(dst[64], 7u);
}

// out[i] for i in 0..count-1 as written: the kernel's taps over the line
// around centre + i, the quotient truncated and clamped.
std::vector<uint8_t> WrittenOut(const std::vector<int16_t>& line, int32_t centre, int32_t count,
                                const LowpassKernel& k) {
    std::vector<uint8_t> out(static_cast<size_t>(count));
    // Tap j reads line[centre + i + half - j], so tap 0 meets the rightmost sample. With 5 taps,
    // centre 2 and i = 0, taps 0 to 4 read indices 4 down to 0.
    const int32_t half = (k.tapCount - 1) / 2;
    for (int32_t i = 0; i < count; ++i) {
        int32_t acc = 0;
        for (int32_t j = 0; j < k.tapCount; ++j) acc += k.coefficients[j] * line[size_t(centre + i + half - j)];
        // Integer division truncates toward zero, so -7 / 2 is -3. The quotient is then clamped to
        // a byte.
        const int32_t q = acc / k.coefficientSum;
        out[size_t(i)] = uint8_t(q < 0 ? 0 : (q > 255 ? 255 : q));
    }
    return out;
}

LowpassKernel Random(std::mt19937& rng, int32_t taps, bool symmetric, int32_t low, int32_t high) {
    LowpassKernel k{};
    do {
        k.tapCount = taps;
        k.coefficientSum = 0;
        for (int32_t i = 0; i < taps; ++i) {
            // Draws evenly from low to high inclusive. With low equal to high, every tap is that
            // value.
            int32_t v = low + int32_t(rng() % uint32_t(high - low + 1));
            if (symmetric && i >= (taps + 1) / 2) v = k.coefficients[taps - 1 - i];
            k.coefficients[i] = int16_t(v);
            k.coefficientSum += v;
        }
    } while (k.coefficientSum <= 0);
    return k;
}

struct NamedKernel {
    std::string name;
    LowpassKernel kernel;
};

std::vector<NamedKernel> KernelsToTry() {
    memory_host::Install();
    std::vector<NamedKernel> kernels;
    auto design = [&](const std::string& name, int32_t luma, int32_t chroma, int32_t rate) {
        LowpassKernel l{}, c{};
        DesignBandwidthKernels(luma, chroma, rate, &l, &c);
        for (const LowpassKernel& k : {l, c})
            if (IsUsableKernel(k)) kernels.push_back({name + " " + std::to_string(k.tapCount) + " taps", k});
    };
    std::vector<uint8_t> block;
    std::string label;
    // Designs from each demo preset in turn until MakeBandwidthDemoSettings returns false, keeping
    // only kernels that IsUsableKernel accepts.
    for (int index = 0; MakeBandwidthDemoSettings(index, &block, &label); ++index) {
        const BandwidthSettings& s = *reinterpret_cast<const BandwidthSettings*>(block.data());
        design(label, s.lumaBandwidth, s.chromaBandwidth, s.sampleRate);
    }
    // Each of the design's starting lengths (they follow the chroma bandwidth).
    for (int32_t chroma : {2500, 1000, 600, 300}) design("designed", 3000, chroma, 13500000);
    std::mt19937 rng(5);
    // Adds a symmetric and an asymmetric random kernel for every odd length up to kMaxKernelTaps.
    for (int32_t taps = 1; taps <= kMaxKernelTaps; taps += 2) {
        kernels.push_back({"random symmetric " + std::to_string(taps), Random(rng, taps, true, -32768, 32767)});
        kernels.push_back({"random asymmetric " + std::to_string(taps), Random(rng, taps, false, -32768, 32767)});
    }
    // The largest sums, and a kernel whose sums go far negative.
    kernels.push_back({"every tap 32767", Random(rng, kMaxKernelTaps, true, 32767, 32767)});
    LowpassKernel negative{};
    negative.tapCount = 9;
    // The centre tap is 32767 and the others run from -3000 to -3800. The sum is 32767 - 27200 =
    // 5567, still positive, but outer samples of 255 around a dark centre drive the sums far
    // negative.
    for (int32_t j = 0; j < 9; ++j) negative.coefficients[j] = int16_t(j == 4 ? 32767 : -3000 - 100 * j);
    for (int32_t j = 0; j < 9; ++j) negative.coefficientSum += negative.coefficients[j];
    kernels.push_back({"mostly negative", negative});
    return kernels;
}

TEST(BandwidthWide, LineFilterEqualsItsSums) {
    SKIP_WITHOUT_WIDE_PATHS();
    const std::vector<NamedKernel> kernels = KernelsToTry();
    // Requires at least 60 kernels, so a short list fails instead of testing too little.
    ASSERT_GE(kernels.size(), size_t(60));
    std::mt19937 rng(9);
    for (const NamedKernel& named : kernels) {
        SCOPED_TRACE(named.name);
        const LowpassKernel& k = named.kernel;
        for (int32_t count : {32, 64, 95, 160}) {
            SCOPED_TRACE(count);
            // Lines of code values, extremes and noise, with exactly the
            // margins the outputs need.
            const int32_t margin = k.tapCount / 2;
            std::vector<int16_t> line(size_t(count + 2 * margin));
            for (size_t i = 0; i < line.size(); ++i)
                line[i] = int16_t(i % 7 == 0 ? 255 * ((i / 7) % 2) : int32_t(rng() % 256));
            // The 40 extra bytes of 77 reveal any write past the outputs the wide filter claims.
            std::vector<uint8_t> out(size_t(count) + 40, 77);
            const int32_t done = FilterLineWide(line.data(), margin, count, k, out.data());
            // Only whole groups of 32 are filtered, so a count of 95 gives 64.
            ASSERT_EQ(done, count / 32 * 32);
            const std::vector<uint8_t> expected = WrittenOut(line, margin, done, k);
            ASSERT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + done), expected);
            for (size_t i = size_t(done); i < out.size(); ++i) ASSERT_EQ(out[i], 77) << i;
        }
    }
}

// The eight-wide filter (where the build has it; its last block runs into
// the slack) and the scalar twin alone, each against the written-out sums.
TEST(BandwidthLine, EightWideFilterAndScalarTwinEqualTheirSums) {
    const std::vector<NamedKernel> kernels = KernelsToTry();
    std::mt19937 rng(11);
    for (const NamedKernel& named : kernels) {
        SCOPED_TRACE(named.name);
        const LowpassKernel& k = named.kernel;
        for (int32_t count : {1, 7, 8, 33, 160}) {
            SCOPED_TRACE(count);
            // The slack of 8 samples lets the eight-wide filter's last block read past count.
            const int32_t margin = k.tapCount / 2, slack = 8;
            std::vector<int16_t> line(size_t(count + 2 * margin + slack));
            for (size_t i = 0; i < line.size(); ++i)
                line[i] = int16_t(i % 7 == 0 ? 255 * ((i / 7) % 2) : int32_t(rng() % 256));
            const std::vector<uint8_t> expected = WrittenOut(line, margin, count, k);
            // Scratch sums for the scalar twin, one per output.
            std::vector<int32_t> acc(static_cast<size_t>(count));
            std::vector<uint8_t> twin(static_cast<size_t>(count)), eight(static_cast<size_t>(count + slack));
            FilterLineScalar(line.data(), margin, count, k, acc.data(), twin.data());
            ASSERT_EQ(twin, expected);
            const int32_t done = FilterLineSse2(line.data(), margin, count, k, eight.data());
            // Built without TV_SSE2_KERNELS, the eight-wide filter returns 0 and only the scalar
            // twin is checked. Built with it, the filter must do every output, including counts
            // that are not multiples of 8.
            ASSERT_EQ(done, TV_SSE2_KERNELS ? count : 0);
            if (done) {
                ASSERT_EQ(std::vector<uint8_t>(eight.begin(), eight.begin() + count), expected);
            }
        }
    }
}

}  // namespace
