// The vector gamut kernels (four, eight and sixteen lanes) against the
// limiter, pixel by pixel, and the estimate ahead of them against it (it
// passes only pixels the limiter leaves alone): every 24-bit colour for each
// combination of system, method and pedestal at several levels and max
// chroma levels, then a sweep of max chroma levels on a seeded sample. The
// frame pass, which routes pixels through the kernels, is held to the same
// results.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "filters/gamut/gamut_fast.h"
#include "filters/gamut/gamut_process.h"
#include "filters/gamut/gamut_settings.h"
#include "filters/gamut/gamut_tables.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"
#include "tests/support/test_frames.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_INSTRUMENTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TV_INSTRUMENTED)
constexpr bool kInstrumented = true;
#else
constexpr bool kInstrumented = false;
#endif

const Levels kFullRange{255, 0, 0};
const Levels kRec601Ntsc{235, 16, kSetupMarker};
const Levels kRec601Pal{235, 16, 0};

struct Setting {
    Levels levels;
    int32_t maxChroma;
    bool pal, saturation, pedestal;
};

// The kernel's packed channel table, built from the colour tables: luma of
// the value, components of the pedestal-reduced value, each biased by 256.
struct Packed {
    uint32_t t[3][256];
};
Packed PackedFor(bool pal, bool pedestal) {
    Packed p{};
    const LumaTables& luma = GetLumaTables();
    const YiqTables& yiq = GetYiqTables();
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t w = ClampByte(v - (pedestal ? kGamutPedestalCodes : 0));
        for (int32_t ch = 0; ch < 3; ++ch) {
            int32_t c1, c2;
            if (pal) {
                ChromaOf(ch == 0 ? w : 0, ch == 1 ? w : 0, ch == 2 ? w : 0, &c1, &c2);
            } else {
                const int32_t sign1 = ch == 0 ? 1 : -1, sign2 = ch == 1 ? -1 : 1;
                c1 = sign1 * yiq[kIR + ch][w];
                c2 = sign2 * yiq[kQR + ch][w];
            }
            p.t[ch][v] = uint32_t(luma[ch][v]) | uint32_t(c1 + 256) << 10 | uint32_t(c2 + 256) << 21;
        }
    }
    return p;
}

uint32_t Literal(const Setting& s, const GamutLimits& lim, uint32_t word) {
    int32_t r = (word >> 16) & 255, g = (word >> 8) & 255, b = word & 255;
    const int32_t y = LumaOf(r, g, b);
    const GamutMethod m = s.saturation ? GamutMethod::ReduceSaturation : GamutMethod::ReduceLuma;
    if (s.pal)
        limitPixelPal(&r, &g, &b, y, lim.upper, lim.lower, m, s.pedestal);
    else
        limitPixelNtsc(&r, &g, &b, y, lim.upper, lim.lower, m, s.pedestal);
    return (word & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

void ToBlock(const Setting& s, uint8_t* block) {
    SetGamutDefaults(block);
    GamutSettings& g = AsGamutSettings(block);
    g.levelsWhite = s.levels.white;
    g.levelsBlack = s.levels.black;
    g.levelsBlackIre = s.levels.blackIre;
    g.maxChromaLevel = s.maxChroma;
    g.colorSystem = s.pal ? kGamutPal : kGamutNtsc;
    g.limitMethod = s.saturation ? kReduceSaturation : kReduceLuma;
    g.allowPedestal = s.pedestal ? 1 : 0;
}

// Runs `words` through the kernel and the frame pass and counts the pixels
// where either differs from the limiter (reporting the first few).
int64_t Mismatches(const Setting& s, const std::vector<uint32_t>& words) {
    const GamutLimits lim = gamutLimits(s.maxChroma, s.pal ? kGamutPal : kGamutNtsc, s.levels);
    EXPECT_TRUE(GamutQuadApplies(lim.upper, lim.lower));
    const Packed packed = PackedFor(s.pal, s.pedestal);
    const GamutQuadSetup setup{packed.t, lim.upper, lim.lower, s.pal, s.saturation, s.pedestal};
    uint8_t block[kGamutSettingsSize];
    ToBlock(s, block);
    const int32_t width = 256, height = int32_t(words.size() / 256);
    TestFrame src(width, height), framed(width, height);
    std::copy(words.begin(), words.end(), src.pixels.begin());
    ProcessGamutFrame(AsGamutSettings(block), src.frame, framed.frame);
    const int32_t count = int32_t(words.size());
    std::vector<uint32_t> quads(words.size()), eight(words.size()), sixteen(words.size());
    for (size_t i = 0; i + 4 <= words.size(); i += 4) LimitGamutQuad(setup, &words[i], &quads[i]);
    // Each wide kernel alone where this processor has it, the limiter doing
    // what it leaves (else the four-lane results stand in for it).
    eight = quads;
    sixteen = quads;
    if (GamutWideKernelAvailable()) {
        const int32_t done = LimitGamutRowAvx2(setup, words.data(), eight.data(), count - 3);
        LimitGamutPixels(setup, &words[size_t(done)], &eight[size_t(done)], count - done);
    }
    if (GamutAvx512Available()) {
        const int32_t done = LimitGamutRowAvx512(setup, words.data(), sixteen.data(), count - 3);
        LimitGamutPixels(setup, &words[size_t(done)], &sixteen[size_t(done)], count - done);
    }
    // The estimate ahead of the exact path: the words it passes, which the
    // frame pass copies, must be words the limiter leaves alone.
    std::vector<bool> passed(words.size(), false);
    if (GamutEstimateAvailable()) {
        const GamutEstimate estimate = GamutEstimateOf(lim.upper, lim.lower, s.pal, s.pedestal);
        for (size_t i = 0; i + 4 <= words.size(); i += 4) {
            uint32_t copied[4] = {};
            int32_t legal = 0;
            const bool group = PassLegalGamutGroups(estimate, &words[i], copied, 4, &legal) == 4;
            EXPECT_TRUE(!group || std::equal(copied, copied + 4, &words[i]));
            for (size_t k = 0; k < 4; ++k) passed[i + k] = group || (legal >> k & 1);
        }
    }
    int64_t bad = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const uint32_t want = Literal(s, lim, words[i]);
        if (passed[i] && want != words[i] && ++bad <= 3)
            ADD_FAILURE() << std::hex << "colour " << words[i] << " passed by the estimate, limited to " << want
                          << std::dec << " (max " << s.maxChroma << ", pal " << s.pal << ", saturation "
                          << s.saturation << ", pedestal " << s.pedestal << ")";
        if ((quads[i] != want || eight[i] != want || sixteen[i] != want || framed.pixels[i] != want) &&
            ++bad <= 3)
            ADD_FAILURE() << std::hex << "colour " << words[i] << ": limiter " << want << ", four lanes "
                          << quads[i] << ", eight lanes " << eight[i] << ", sixteen lanes " << sixteen[i]
                          << ", frame pass " << framed.pixels[i] << std::dec
                          << " (max " << s.maxChroma << ", pal " << s.pal << ", saturation "
                          << s.saturation << ", pedestal " << s.pedestal << ")";
    }
    return bad;
}

TEST(GamutQuadKernel, EqualsTheLimiterForEveryColour) {
    const struct {
        Levels levels;
        int32_t maxChroma;
    } limits[] = {{kFullRange, 110}, {kRec601Ntsc, 90}, {kRec601Pal, 130}};
    std::vector<uint32_t> words(65536);
    for (int32_t which = 0; which < 3; ++which)
        for (int32_t combo = 0; combo < 8; ++combo) {
            // Instrumented builds look for memory and undefined-behaviour
            // faults, which every limit shows alike: there each combination
            // runs at one of the limits, in turn (a third of the time).
            if (kInstrumented && combo % 3 != which) continue;
            const auto& l = limits[which];
            const Setting s{l.levels, l.maxChroma, (combo & 1) != 0, (combo & 2) != 0, (combo & 4) != 0};
            int64_t bad = 0;
            for (uint32_t r = 0; r < 256 && bad == 0; ++r) {
                // Green across, blue down; alpha varies so that it must be kept.
                for (uint32_t i = 0; i < 65536; ++i) words[i] = Pixel((i * 7) & 255, r, i & 255, i >> 8);
                bad += Mismatches(s, words);
            }
            EXPECT_EQ(bad, 0);
        }
}

// Every max chroma level a stored block may reasonably carry (the limits
// move a code value or two per step), on a seeded sample rich in saturated
// and near-limit colours.
TEST(GamutQuadKernel, EqualsTheLimiterAcrossMaxChromaLevels) {
    std::mt19937 random(18);
    std::vector<uint32_t> words(4096);
    for (uint32_t& w : words) {
        w = random();
        if (w & 0x100000u) w |= 0x00FF0000u;  // many with one channel at the top
        if (w & 0x200000u) w &= 0xFFFF00FFu;  // or one at the bottom
    }
    for (const Levels& levels : {kFullRange, kRec601Ntsc, kRec601Pal})
        for (int32_t maxChroma = 60; maxChroma <= 160; ++maxChroma)
            for (int32_t combo = 0; combo < 8; ++combo) {
                const Setting s{levels, maxChroma, (combo & 1) != 0, (combo & 2) != 0, (combo & 4) != 0};
                ASSERT_EQ(Mismatches(s, words), 0);
            }
}

}  // namespace
