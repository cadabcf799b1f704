#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "devhost/memory_host.h"

namespace {

const int32_t kRates[] = {12272700, 13500000, 14750000, 18000000};

class BandwidthDesign : public ::testing::Test {
protected:
    void SetUp() override { memory_host::Install(); }
    // Every work array goes back to the host, whatever the design's outcome.
    void TearDown() override { EXPECT_EQ(memory_host::LivePointerBlocks(), 0); }
};

std::vector<uint8_t> Bytes(const LowpassKernel& k) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&k);
    return std::vector<uint8_t>(p, p + sizeof k);
}

// A kernel full of a recognisable pattern, to see that a failed design
// leaves every byte as it was.
LowpassKernel Marked(uint8_t seed) {
    LowpassKernel k;
    uint8_t* p = reinterpret_cast<uint8_t*>(&k);
    for (size_t i = 0; i < sizeof k; ++i) p[i] = uint8_t(seed + 37 * i);
    return k;
}

TEST_F(BandwidthDesign, DefaultsMatchTheReferenceCoefficients) {
    int lumaTaps = 0, chromaTaps = 0;
    StartingTapCounts(1000, &lumaTaps, &chromaTaps);
    EXPECT_EQ(lumaTaps, 17);
    EXPECT_EQ(chromaTaps, 15);
    double pass = 0, stop = 0;
    ASSERT_TRUE(LowpassBandEdges(4000, 13500000, &pass, &stop));
    EXPECT_NEAR(pass, 0.25185, 5e-6);
    EXPECT_NEAR(stop, 0.35111, 5e-6);
    ASSERT_TRUE(LowpassBandEdges(1000, 13500000, &pass, &stop));
    EXPECT_NEAR(pass, 0.06296, 5e-6);
    EXPECT_NEAR(stop, 0.08778, 5e-6);

    LowpassKernel luma{}, chroma{};
    DesignBandwidthKernels(4000, 1000, 13500000, &luma, &chroma);
    // Both converge at their starting length. The reference centre of luma
    // may be 32766 or 32767 (32767 x hmax / hmax rounding either way).
    const int lumaRef[] = {183, 1170, -1566, -328, 3343, -2598, -5126, 15913, 32766};
    const int chromaRef[] = {-29432, 13833, 16036, 20042, 24725, 28864, 31712, 32767};
    struct Case {
        const char* name;
        const LowpassKernel& kernel;
        const int* ref;
        int taps;
    };
    const Case cases[] = {{"luma", luma, lumaRef, 17}, {"chroma", chroma, chromaRef, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.kernel.tapCount, c.taps);
        int32_t sum = 0;
        for (int i = 0; i < c.taps; ++i) {
            const int mirrored = i <= c.taps / 2 ? i : c.taps - 1 - i;
            EXPECT_NEAR(c.kernel.coefficients[i], c.ref[mirrored], 1) << "tap " << i;
            sum += c.kernel.coefficients[i];
        }
        EXPECT_EQ(c.kernel.coefficientSum, sum);
    }
}

TEST_F(BandwidthDesign, StartingLengthsFollowTheChromaBandwidthOnly) {
    struct Case {
        int32_t chromaKHz;
        int luma, chroma;
    };
    const Case cases[] = {{3000, 13, 11}, {1050, 13, 11}, {1049, 17, 15}, {750, 17, 15},
                          {749, 23, 23},  {450, 23, 23},  {449, 37, 37},  {300, 37, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chromaKHz);
        int luma = 0, chroma = 0;
        StartingTapCounts(c.chromaKHz, &luma, &chroma);
        EXPECT_EQ(luma, c.luma);
        EXPECT_EQ(chroma, c.chroma);
        // Designed kernels start there too (a wide luma band converges at
        // once), whatever the luma bandwidth.
        for (int32_t lumaKHz : {2000, 3000}) {
            LowpassKernel l{}, ch{};
            DesignBandwidthKernels(lumaKHz, c.chromaKHz, 13500000, &l, &ch);
            EXPECT_EQ(l.tapCount, c.luma) << lumaKHz;
            EXPECT_EQ(ch.tapCount, c.chroma);
        }
    }
}

TEST_F(BandwidthDesign, StopEdgeIsClampedBelowNyquist) {
    double pass = 0, stop = 0;
    ASSERT_TRUE(LowpassBandEdges(5500, 12272700, &pass, &stop));
    EXPECT_EQ(stop, 0.498);
    EXPECT_NEAR(pass, 0.85 * 5.5 / 12.2727, 1e-12);
    // 13 taps give the clamped band [0.498, 0.5] no grid point: that length
    // fails and the next one, whose grid reaches the band, is used.
    LowpassKernel luma{}, chroma{};
    DesignBandwidthKernels(5500, 1050, 12272700, &luma, &chroma);
    EXPECT_EQ(luma.tapCount, 15);
    EXPECT_EQ(chroma.tapCount, 11);
}

TEST_F(BandwidthDesign, FailedDesignsLeaveTheKernelUntouched) {
    struct Case {
        const char* what;
        int32_t lumaKHz, sampleRate;
    };
    const Case cases[] = {
        {"pass band narrower than any grid step", 1, 13500000},
        {"pass edge beyond the clamped stop edge", 7950, 13500000},
        {"zero sample rate", 4000, 0},
        {"negative bandwidth", -4000, 13500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LowpassKernel luma = Marked(1), chroma{};
        const std::vector<uint8_t> before = Bytes(luma);
        DesignBandwidthKernels(c.lumaKHz, 1000, c.sampleRate, &luma, &chroma);
        EXPECT_EQ(Bytes(luma), before);
        // The chroma kernel is still designed (when the rate allows it).
        if (c.sampleRate > 0) {
            EXPECT_EQ(chroma.tapCount, 15);
        }
    }
}

std::string g_message;
void KeepMessage(const char* text) { g_message = text; }

TEST_F(BandwidthDesign, IterationLimitIsReportedThroughTheHookOnly) {
    // A pass band weighted 1000:1 against a stop band 0.0005 away never settles.
    const double edges[4] = {0.0, 0.03, 0.0305, 0.5};
    const double desired[2] = {1.0, 0.0}, weights[2] = {1000.0, 1.0};
    double taps[11];
    for (double& t : taps) t = 123.0;
    g_message.clear();
    EXPECT_FALSE(DesignEquiripple(taps, 11, 2, edges, desired, weights, 1, KeepMessage));
    EXPECT_EQ(g_message, "Reached maximum iteration count. Results may be bad.");
    for (double t : taps) EXPECT_EQ(t, 123.0);
    // Without a hook (the render path) it fails the same way, silently.
    EXPECT_FALSE(DesignEquiripple(taps, 11, 2, edges, desired, weights, 1, nullptr));
}

TEST_F(BandwidthDesign, WorkMemoryFailureKeepsTheKernelAndLeaksNothing) {
    LowpassKernel reference{}, unused{};
    DesignBandwidthKernels(4000, 1000, 13500000, &reference, &unused);
    // One design takes ten blocks; failing any of them fails that length.
    for (int failing = 1; failing <= 10; ++failing) {
        SCOPED_TRACE(failing);
        LowpassKernel luma = Marked(9), chroma = Marked(3);
        const std::vector<uint8_t> before = Bytes(luma);
        memory_host::FailNextAllocations(failing);
        DesignBandwidthKernels(4000, 1000, 13500000, &luma, &chroma);
        memory_host::FailNextAllocations(0);
        // Luma's first lengths failed for lack of memory; a later length or
        // nothing at all was designed, never a half-written kernel.
        if (luma.tapCount == reference.tapCount) {
            EXPECT_EQ(Bytes(luma), Bytes(reference));
        } else if (Bytes(luma) != before) {
            EXPECT_TRUE(IsUsableKernel(luma));
        }
        EXPECT_EQ(memory_host::LivePointerBlocks(), 0);
    }
}

// Amplitude response of taps h (centred) at normalised frequency f.
double Amplitude(const double* h, int n, double f) {
    const double m = (n - 1) / 2.0;
    double a = 0;
    for (int i = 0; i < n; ++i) a += h[i] * std::cos(2 * M_PI * f * (i - m));
    return a;
}

// Every tape-format preset at every rate gives a usable odd symmetric kernel
// scaled to full 16-bit range, and its response is what the design promises.
//
// Bounds. The converged exchange makes the weighted error of the double taps
// equiripple with deviation d: |A(f) - 1| <= d / 2 in the pass band (weight 2),
// |A(f)| <= d in the stop band (weight 1). The frequency-sampled taps
// reproduce that interpolant, so the peaks measured on a dense grid agree
// between the bands (to 10 %: the exchange stops at 1e-4 on its own grid of
// spacing 1 / (32 r); between grid points a peak rises, most in the clamped
// stop band [0.498, 0.5], which holds only a point or two). Stored taps are c = K h + e with
// |e| < 1.5 (truncation for luma; +0.5 then truncation for chroma), and the
// filter divides by S = sum c, so the stored response H = sum c cos / S
// differs from A / A(0) by at most 1.5 N (1 + |A / A(0)|) / S. With
// A(0) >= 1 - d/2, |A / A(0) - 1| = |A - A(0)| / A(0) <= d / (1 - d/2) in the
// pass band and |A / A(0)| <= d / (1 - d/2) in the stop band, so both
//   |H - 1| (pass band) and |H| (stop band) <= 2 d / (2 - d) + q,
// q = 1.5 N (1 + (1 + d/2) / (1 - d/2)) / S.
TEST_F(BandwidthDesign, EveryPresetAtEveryRateKeepsItsResponseBounds) {
    for (int32_t rate : kRates)
        for (int preset = 0; preset < kPresetCount - 1; ++preset) {
            int32_t lumaKHz = 0, chromaKHz = 0;
            ASSERT_TRUE(LookupTableValue(kTapeBandwidthTable, 128, preset, &lumaKHz));
            ASSERT_TRUE(LookupTableValue(kTapeBandwidthTable, 129, preset, &chromaKHz));
            LowpassKernel kernels[2] = {};
            DesignBandwidthKernels(lumaKHz, chromaKHz, rate, &kernels[0], &kernels[1]);
            const int32_t bandwidths[2] = {lumaKHz, chromaKHz};
            for (int which = 0; which < 2; ++which) {
                SCOPED_TRACE(std::to_string(rate) + " preset " + std::to_string(preset + 1) +
                             (which ? " chroma" : " luma"));
                const LowpassKernel& k = kernels[which];
                const int n = k.tapCount;
                ASSERT_TRUE(IsUsableKernel(k));
                int peak = 0;
                for (int i = 0; i < n; ++i) {
                    EXPECT_EQ(k.coefficients[i], k.coefficients[n - 1 - i]) << i;
                    peak = std::max(peak, std::abs(int(k.coefficients[i])));
                }
                EXPECT_GE(peak, 32766);
                EXPECT_LE(peak, 32767);

                double pass = 0, stop = 0, h[kMaxKernelTaps];
                ASSERT_TRUE(LowpassBandEdges(bandwidths[which], rate, &pass, &stop));
                const double edges[4] = {0.0, pass, stop, 0.5};
                const double desired[2] = {1.0, 0.0}, weights[2] = {2.0, 1.0};
                ASSERT_TRUE(DesignEquiripple(h, n, 2, edges, desired, weights, 1));
                double passPeak = 0, stopPeak = 0, passDev = 0, stopGain = 0;
                const double a0 = Amplitude(h, n, 0.0);
                for (int s = 0; s <= 2000; ++s) {
                    const double f = 0.5 * s / 2000;
                    if (f > pass && f < stop) continue;
                    const double a = Amplitude(h, n, f);
                    double hq = 0;
                    for (int i = 0; i < n; ++i)
                        hq += k.coefficients[i] * std::cos(2 * M_PI * f * (i - (n - 1) / 2.0));
                    hq /= k.coefficientSum;
                    if (f <= pass) {
                        passPeak = std::max(passPeak, 2 * std::fabs(a - 1));
                        passDev = std::max(passDev, std::fabs(hq - 1));
                    } else {
                        stopPeak = std::max(stopPeak, std::fabs(a));
                        stopGain = std::max(stopGain, std::fabs(hq));
                    }
                }
                const double d = std::max(passPeak, stopPeak);
                EXPECT_NEAR(passPeak, stopPeak, 0.1 * d);
                EXPECT_GE(a0, 1 - d / 2);
                const double q = 1.5 * n * (1 + (2 + d) / (2 - d)) / k.coefficientSum;
                EXPECT_LE(passDev, 2 * d / (2 - d) + q);
                EXPECT_LE(stopGain, 2 * d / (2 - d) + q);
                // The bound is not vacuous: the luma kernels keep a flat pass band.
                if (which == 0) {
                    EXPECT_LT(d, 0.2) << "deviation " << d;
                }
            }
        }
}

TEST_F(BandwidthDesign, OwnCosineFollowsTheLibraryAndIsExactAtTheQuarters) {
    EXPECT_EQ(CosTurns(0.0), 1.0);
    EXPECT_EQ(CosTurns(0.5), -1.0);
    EXPECT_EQ(CosTurns(-1.0), 1.0);
    EXPECT_EQ(CosTurns(0.25), 0.0);
    double worst = 0;
    // Within half a turn the library's argument 2 pi t is rounded by less
    // than an ulp of pi; further out its own argument error dominates.
    for (int i = -20000; i <= 20000; ++i) {
        const double t = i * 2.5e-5;
        worst = std::max(worst, std::fabs(CosTurns(t) - std::cos(2 * M_PI * t)));
        EXPECT_EQ(CosTurns(t), CosTurns(-t));
    }
    EXPECT_LT(worst, 1e-15);
}

TEST_F(BandwidthDesign, UsableKernelRule) {
    LowpassKernel good{}, unused{};
    DesignBandwidthKernels(4000, 1000, 13500000, &good, &unused);
    ASSERT_TRUE(IsUsableKernel(good));
    struct Case {
        const char* what;
        int32_t tapCount;
        int32_t sumDelta;
        bool usable;
    };
    const Case cases[] = {
        {"as designed", 17, 0, true},          {"even tap count", 16, 0, false},
        {"no taps", 0, 0, false},              {"too many taps", 51, 0, false},
        {"negative tap count", -17, 0, false}, {"sum not that of the taps", 17, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LowpassKernel k = good;
        k.tapCount = c.tapCount;
        k.coefficientSum += c.sumDelta;
        EXPECT_EQ(IsUsableKernel(k), c.usable);
    }
    LowpassKernel single{};
    single.tapCount = 1;
    single.coefficients[0] = -5;
    single.coefficientSum = -5;
    EXPECT_FALSE(IsUsableKernel(single));  // non-positive divisor
    single.coefficients[0] = single.coefficientSum = 5;
    EXPECT_TRUE(IsUsableKernel(single));
}

}  // namespace
