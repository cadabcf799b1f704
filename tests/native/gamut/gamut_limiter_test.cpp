// The gamut limiter: its tables, limits and per-pixel results, checked
// against values worked out independently of this code, and the frame pass's
// shortcut checked against the limiter for every colour.
#include <gtest/gtest.h>

#include <vector>

#include "filters/gamut/gamut_process.h"
#include "filters/gamut/gamut_settings.h"
#include "filters/gamut/gamut_tables.h"
#include "framework/color/color_tables.h"
#include "tests/support/test_frames.h"

namespace {

const Levels kFullRange{255, 0, 0};
const Levels kRec601Ntsc{235, 16, kSetupMarker};
const Levels kRaisedBlack{255, 100, 0};  // lower limit +70 (NTSC), +62 (PAL)
const Levels kHighBlack{255, 200, 0};    // lower limit +190, upper 260

// The channels are int32_t because the limiter functions take int32_t pointers and write the
// result back in place.
struct Rgb {
    int32_t r, g, b;
};

// One pixel through the limiter of the system, as the settings would select.
bool Limit(bool pal, GamutMethod method, bool pedestal, const Levels& levels, int32_t maxChroma,
           Rgb* c) {
    // The limits are worked out again for each call from the same inputs the settings carry, so
    // every case stands alone.
    const GamutLimits lim = gamutLimits(maxChroma, pal ? kGamutPal : kGamutNtsc, levels);
    // Luma is taken from the unlimited colour and passed in separately, so the limiter sees the
    // luma of the input, not of its partial result.
    const int32_t y = LumaOf(c->r, c->g, c->b);
    // The limiter's return value is the changed flag, which the cases check apart from the values.
    return pal ? limitPixelPal(&c->r, &c->g, &c->b, y, lim.upper, lim.lower, method, pedestal)
               : limitPixelNtsc(&c->r, &c->g, &c->b, y, lim.upper, lim.lower, method, pedestal);
}

TEST(GamutTables, TellingEntries) {
    // These forward tables are indexed by an 8-bit channel value, and each entry is the
    // coefficient times that value, rounded. For example 0.596 * 255 = 151.98 gives 152.
    const YiqTables& f = GetYiqTables();
    // Full scale: 0.596, 0.274, 0.322, 0.211, 0.523, 0.312 of 255.
    EXPECT_EQ(f[kIR][255], 152);
    EXPECT_EQ(f[kIG][255], 70);
    EXPECT_EQ(f[kIB][255], 82);
    EXPECT_EQ(f[kQR][255], 54);
    EXPECT_EQ(f[kQG][255], 133);
    EXPECT_EQ(f[kQB][255], 80);
    // Exact halves round up: 0.274 * 250 = 68.5, 0.322 * 250 = 80.5.
    EXPECT_EQ(f[kIG][250], 69);
    EXPECT_EQ(f[kIB][250], 81);
    // The inverse tables are indexed by a signed component plus 256. Index 0 stands for -256, 256
    // for zero and 511 for +255, so 0.956 * 255 = 243.8 gives 244.
    const YiqInverseTables& q = GetYiqInverseTables();
    EXPECT_EQ(q[kIToR][0], -245);  // 0.956 * -256 = -244.7
    EXPECT_EQ(q[kIToR][511], 244);
    EXPECT_EQ(q[kQToB][0], -435);  // 1.701 * -256 = -435.5 (a hair less)
    EXPECT_EQ(q[kQToB][511], 434);
    EXPECT_EQ(q[kIToB][0], 283);   // -1.104 * -256 = 282.6
    EXPECT_EQ(q[kQToG][511], -165);
    EXPECT_EQ(q[kQToR][256], 0);
    // Exact halves round away from zero: 0.956 * +-125 = +-119.5.
    EXPECT_EQ(q[kIToR][256 + 125], 120);
    EXPECT_EQ(q[kIToR][256 - 125], -120);
}

// Only the eight corners are visited, with each of r, g and b either 0 or 255. Red alone gives I =
// 152 - 0 - 0 = 152 and cyan gives 0 - 70 - 82 = -152. Magenta gives Q = 54 - 0 + 80 = 134 and
// green gives -133. All of these must fit the 0..511 inverse index once 256 is added.
TEST(GamutTables, ComponentsStayInsideTheAmplitudeTable) {
    int32_t lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
    const YiqTables& f = GetYiqTables();
    for (int32_t r = 0; r < 256; r += 255)
        for (int32_t g = 0; g < 256; g += 255)
            for (int32_t b = 0; b < 256; b += 255) {
                const int32_t i = f[kIR][r] - f[kIG][g] - f[kIB][b];
                const int32_t q = f[kQR][r] - f[kQG][g] + f[kQB][b];
                lo1 = std::min(lo1, i), hi1 = std::max(hi1, i);
                lo2 = std::min(lo2, q), hi2 = std::max(hi2, q);
            }
    EXPECT_EQ(lo1, -152);
    EXPECT_EQ(hi1, 152);
    EXPECT_EQ(lo2, -133);
    EXPECT_EQ(hi2, 134);
}

// At the same levels the lower limit moves with the system (-50 NTSC against -63 PAL), while the
// upper limit depends only on the levels and the maximum chroma.
TEST(GamutLimits, Examples) {
    struct Case {
        Levels levels;
        int32_t maxChroma, system, upper, lower;
    } cases[] = {
        {kFullRange, 110, kGamutNtsc, 280, -50},  {kFullRange, 110, kGamutPal, 280, -63},
        {kRec601Ntsc, 110, kGamutNtsc, 257, -50}, {kRec601Ntsc, 90, kGamutNtsc, 210, -50},
        {kRec601Ntsc, 90, kGamutPal, 210, -62},   {kRaisedBlack, 110, kGamutNtsc, 270, 70},
        {kHighBlack, 110, kGamutPal, 260, 187},
        // White at or below black: the arithmetic takes 255/0/0.
        {Levels{16, 235, 0}, 110, kGamutNtsc, 280, -50}, {Levels{100, 100, 0}, 110, kGamutPal, 280, -63},
    };
    for (const Case& c : cases) {
        const GamutLimits lim = gamutLimits(c.maxChroma, c.system, c.levels);
        // The message names white, black and maximum chroma, because several cases share a system.
        EXPECT_EQ(lim.upper, c.upper) << c.levels.white << "/" << c.levels.black << " " << c.maxChroma;
        EXPECT_EQ(lim.lower, c.lower) << c.levels.white << "/" << c.levels.black << " " << c.maxChroma;
    }
}

// A maximum chroma level at either end of int32_t must pin the upper limit there rather than wrap
// round.
TEST(GamutLimits, ExtremeLevelSaturates) {
    EXPECT_EQ(gamutLimits(INT32_MAX, kGamutNtsc, kFullRange).upper, INT32_MAX);
    EXPECT_EQ(gamutLimits(INT32_MIN, kGamutNtsc, kFullRange).upper, INT32_MIN);
}

// Each case holds one input colour, the switches that pick the limiter and its limits, and the
// expected colour and changed flag.
struct PixelCase {
    const char* what;
    Rgb in;
    bool pal;
    bool pedestal;
    GamutMethod method;
    Levels levels;
    int32_t maxChroma;
    Rgb out;
    bool changed;
};

constexpr GamutMethod kLuma = GamutMethod::ReduceLuma;
constexpr GamutMethod kSat = GamutMethod::ReduceSaturation;

// Each case runs on a copy of its input. Values and flag are compared separately, because a case
// can report a change while its values come back unchanged (see near-white below).
void CheckCases(const PixelCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const PixelCase& c = cases[i];
        Rgb p = c.in;
        const bool changed = Limit(c.pal, c.method, c.pedestal, c.levels, c.maxChroma, &p);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(p.r, c.out.r) << c.what;
        EXPECT_EQ(p.g, c.out.g) << c.what;
        EXPECT_EQ(p.b, c.out.b) << c.what;
    }
}

// Levels 255/0/0, 110 IRE: limits 280 and -50 (NTSC) or -63 (PAL).
TEST(GamutLimiter, EdgeCasePixels) {
    // Reduce Luma scales the colour down and keeps zeros at zero (red 255,0,0 becomes 150,0,0).
    // Reduce Saturation pulls all channels toward grey (red becomes 215,17,17). Grey has no
    // chroma, so no method touches it.
    const PixelCase cases[] = {
        {"grey NTSC luma", {128, 128, 128}, false, false, kLuma, kFullRange, 110, {128, 128, 128}, false},
        {"grey NTSC sat", {128, 128, 128}, false, false, kSat, kFullRange, 110, {128, 128, 128}, false},
        {"grey PAL luma", {128, 128, 128}, true, false, kLuma, kFullRange, 110, {128, 128, 128}, false},
        {"grey PAL sat", {128, 128, 128}, true, false, kSat, kFullRange, 110, {128, 128, 128}, false},
        {"red NTSC luma", {255, 0, 0}, false, false, kLuma, kFullRange, 110, {150, 0, 0}, true},
        {"red NTSC sat", {255, 0, 0}, false, false, kSat, kFullRange, 110, {215, 17, 17}, true},
        {"red PAL luma", {255, 0, 0}, true, false, kLuma, kFullRange, 110, {189, 0, 0}, true},
        {"red PAL sat", {255, 0, 0}, true, false, kSat, kFullRange, 110, {230, 11, 11}, true},
        {"yellow NTSC luma", {255, 255, 0}, false, false, kLuma, kFullRange, 110, {210, 210, 0}, true},
        {"yellow NTSC sat", {255, 255, 0}, false, false, kSat, kFullRange, 110, {238, 241, 119}, true},
        {"yellow PAL luma", {255, 255, 0}, true, false, kLuma, kFullRange, 110, {210, 210, 0}, true},
        {"yellow PAL sat", {255, 255, 0}, true, false, kSat, kFullRange, 110, {240, 240, 119}, true},
        {"blue NTSC luma", {0, 0, 255}, false, false, kLuma, kFullRange, 110, {0, 0, 148}, true},
        {"blue NTSC sat", {0, 0, 255}, false, false, kSat, kFullRange, 110, {9, 10, 184}, true},
        {"blue PAL luma", {0, 0, 255}, true, false, kLuma, kFullRange, 110, {0, 0, 189}, true},
        {"blue PAL sat", {0, 0, 255}, true, false, kSat, kFullRange, 110, {5, 6, 209}, true},
        // Pedestal: chroma from (236, 0, 0), amplitude 150, trough -55 < -50.
        {"pedestal red NTSC luma", {255, 0, 0}, false, true, kLuma, kFullRange, 110, {215, 0, 0}, true},
        {"pedestal red NTSC sat", {255, 0, 0}, false, true, kSat, kFullRange, 110, {236, 8, 8}, true},
        // Legal colours keep their values, pedestal or not (the setup is not written back).
        {"legal orange NTSC", {200, 120, 60}, false, true, kLuma, kFullRange, 110, {200, 120, 60}, false},
        {"legal orange PAL", {200, 120, 60}, true, true, kSat, kFullRange, 110, {200, 120, 60}, false},
    };
    // The case count comes from the array size, so new rows need no other edit.
    CheckCases(cases, sizeof cases / sizeof cases[0]);
}

// Where the correction as written would divide by zero, flip the hue or scale
// out of range.
TEST(GamutLimiter, CorrectionsThatCannotBeComputed) {
    // The near-white Saturation rows come back with equal values yet changed true. Removing chroma
    // from a grey that has none still counts as a correction.
    const PixelCase cases[] = {
        // Luma above the limit on its own (upper 210, luma 230, amplitude 1):
        // shrinking cannot reach the limit, the chroma goes to nothing.
        {"near-white NTSC sat", {230, 230, 230}, false, false, kSat, kRec601Ntsc, 90, {230, 230, 230}, true},
        {"near-white PAL sat", {230, 230, 230}, true, false, kSat, kRec601Ntsc, 90, {230, 230, 230}, true},
        {"near-white NTSC luma", {230, 230, 230}, false, false, kLuma, kRec601Ntsc, 90, {209, 209, 209}, true},
        // Luma below a positive lower limit (70): chroma removed, not inverted.
        {"dark red NTSC sat", {40, 0, 0}, false, false, kSat, kRaisedBlack, 110, {12, 12, 12}, true},
        {"dark red PAL sat", {40, 0, 0}, true, false, kSat, kRaisedBlack, 110, {12, 12, 12}, true},
        {"black NTSC sat", {0, 0, 0}, false, false, kSat, kRaisedBlack, 110, {0, 0, 0}, true},
        // Reduce Luma: a trough of 0 cannot be scaled, the pixel stays.
        {"black NTSC luma", {0, 0, 0}, false, false, kLuma, kRaisedBlack, 110, {0, 0, 0}, false},
        {"black PAL luma", {0, 0, 0}, true, false, kLuma, kRaisedBlack, 110, {0, 0, 0}, false},
        // A positive trough below a positive limit scales up; results clamp.
        {"grey up NTSC", {50, 50, 50}, false, false, kLuma, kRaisedBlack, 110, {71, 71, 71}, true},
        {"pink up NTSC", {255, 160, 160}, false, false, kLuma, kHighBlack, 110, {255, 236, 236}, true},
        {"pink up PAL", {255, 160, 160}, true, false, kLuma, kHighBlack, 110, {255, 234, 234}, true},
        // A negative trough against a positive limit: a negative factor, clamped to 0.
        {"red against high black", {255, 0, 0}, false, false, kLuma, kHighBlack, 110, {0, 0, 0}, true},
        {"red against high black sat", {255, 0, 0}, true, false, kSat, kHighBlack, 110, {76, 76, 76}, true},
    };
    // The case count follows the array, as above.
    CheckCases(cases, sizeof cases / sizeof cases[0]);
}

// FNV-1a 64 over R, G, B and the changed flag of every colour of a grid
// (0, 7, ..., 252, 255 on each channel), recorded from an independent model
// of the limiter written from its description.
TEST(GamutLimiter, GridAgainstIndependentModel) {
    // Only the 235/16 rows set the black IRE field to a non-zero value. All other rows use 0, as
    // the full-range and raised-black levels do.
    struct Config {
        int32_t white, black, blackIre, maxChroma;
        bool pal, saturation, pedestal;
        uint64_t hash;
    } configs[] = {
        {255, 0, 0, 110, false, false, false, 0x7279f902a67d40adull},
        {255, 0, 0, 110, false, false, true, 0x7c6669395d981dd8ull},
        {255, 0, 0, 110, false, true, false, 0xbd079fa5a44316dcull},
        {255, 0, 0, 110, false, true, true, 0x32140af677a59b63ull},
        {255, 0, 0, 110, true, false, false, 0x59c1cdc1602e677dull},
        {255, 0, 0, 110, true, false, true, 0x1ddfa595c0c914f2ull},
        {255, 0, 0, 110, true, true, false, 0x6dd6f35335f4ae2eull},
        {255, 0, 0, 110, true, true, true, 0x0470fa820e8336bbull},
        {235, 16, 200, 90, false, true, true, 0x4812bf36dfab5baaull},
        {235, 16, 200, 90, true, false, false, 0x488853e3edda5ae1ull},
        {255, 100, 0, 110, false, false, false, 0xae5e0b4303de9d7bull},
        {255, 100, 0, 110, true, true, false, 0x36e25921a50b305cull},
        {255, 200, 0, 110, false, false, true, 0x30f846cf8f1406f9ull},
        {255, 200, 0, 110, true, true, true, 0xd26e1d14bb3cfab6ull},
    };
    std::vector<int32_t> values;
    // Steps of 7 from 0 to 252 give 37 values, and 255 is added so the top of the range is
    // covered. That makes 38 per channel, or 54,872 colours per row.
    for (int32_t v = 0; v <= 252; v += 7) values.push_back(v);
    values.push_back(255);
    for (const Config& c : configs) {
        const Levels levels{c.white, c.black, c.blackIre};
        const GamutMethod method = c.saturation ? kSat : kLuma;
        // The FNV-1a 64-bit offset basis starts each configuration afresh.
        uint64_t h = 0xcbf29ce484222325ull;
        for (int32_t r : values)
            for (int32_t g : values)
                for (int32_t b : values) {
                    Rgb p{r, g, b};
                    const bool changed = Limit(c.pal, method, c.pedestal, levels, c.maxChroma, &p);
                    const int32_t bytes[4] = {p.r, p.g, p.b, changed ? 1 : 0};
                    // Each of the four ints is xored in whole rather than byte by byte, then
                    // multiplied by the FNV prime. The recorded hashes therefore depend on this
                    // exact folding and on the order R, G, B, flag over r, g, b loops.
                    for (int32_t byte : bytes) h = (h ^ uint64_t(byte)) * 0x100000001b3ull;
                }
        // The message names the row by its levels and switches, since the hash alone cannot show
        // which colour differed.
        EXPECT_EQ(h, c.hash) << c.white << "/" << c.black << "/" << c.blackIre << " pal " << c.pal
                             << " sat " << c.saturation << " ped " << c.pedestal;
    }
}

// The frame pass skips the limiter for pixels a packed lookup proves legal.
// For every 24-bit colour it must give the limiter's own result.
TEST(GamutFramePass, EqualsTheLimiterForEveryColour) {
    struct Config {
        Levels levels;
        int32_t maxChroma;
        int32_t system, method;
        bool pedestal;
    } configs[] = {
        {kFullRange, 110, kGamutNtsc, kReduceLuma, false},
        {kRec601Ntsc, 90, kGamutNtsc, kReduceSaturation, true},
        {kFullRange, 110, kGamutPal, kReduceSaturation, false},
        {kRaisedBlack, 110, kGamutPal, kReduceLuma, true},
    };
    // One frame per red value: green across, blue down.
    TestFrame src(256, 256), dst(256, 256);
    // Each configuration starts from a default block, so settings not set here keep their defaults
    // and nothing carries over from the previous configuration.
    for (const Config& c : configs) {
        uint8_t block[kGamutSettingsSize];
        SetGamutDefaults(block);
        // The raw block is viewed as GamutSettings in place, and writes to s land in block, which
        // the frame pass reads.
        GamutSettings& s = AsGamutSettings(block);
        s.levelsWhite = c.levels.white;
        s.levelsBlack = c.levels.black;
        s.levelsBlackIre = c.levels.blackIre;
        s.maxChromaLevel = c.maxChroma;
        s.colorSystem = c.system;
        s.limitMethod = c.method;
        s.allowPedestal = c.pedestal ? 1 : 0;
        // The reference limits are computed as Limit does, then used for all 16,777,216 colours of
        // this configuration.
        const GamutLimits lim = gamutLimits(c.maxChroma, c.system, c.levels);
        const GamutMethod method = c.method == kReduceSaturation ? kSat : kLuma;
        int64_t mismatches = 0;
        for (uint32_t r = 0; r < 256; ++r) {
            // Pixel index i gives green as i & 255 (column) and blue as i >> 8 (row). The first
            // Pixel field also carries i & 255 and is expected to come through unchanged.
            for (uint32_t i = 0; i < 65536; ++i) src.pixels[i] = Pixel(i & 255, r, i & 255, i >> 8);
            ProcessGamutFrame(s, src.frame, dst.frame);
            for (uint32_t i = 0; i < 65536; ++i) {
                // The reference runs the limiter directly on the same colour. Its changed flag is
                // ignored, because only the written pixel is compared.
                int32_t R = int32_t(r), G = int32_t(i & 255), B = int32_t(i >> 8);
                const int32_t y = LumaOf(R, G, B);
                if (c.system == kGamutPal)
                    limitPixelPal(&R, &G, &B, y, lim.upper, lim.lower, method, c.pedestal);
                else
                    limitPixelNtsc(&R, &G, &B, y, lim.upper, lim.lower, method, c.pedestal);
                // Every mismatch is counted, but only the first three are reported per
                // configuration, which keeps a broken shortcut from flooding the log.
                if (dst.pixels[i] != Pixel(i & 255, uint32_t(R), uint32_t(G), uint32_t(B)) &&
                    ++mismatches <= 3)
                    ADD_FAILURE() << "colour " << r << "," << (i & 255) << "," << (i >> 8);
            }
        }
        // The total ties any reported colours to the system and method that produced them.
        EXPECT_EQ(mismatches, 0) << "system " << c.system << " method " << c.method;
    }
}

}  // namespace
