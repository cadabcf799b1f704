#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "filters/skin_detail/skin_detail_fast.h"
#include "filters/skin_detail/skin_detail_process.h"
#include "filters/skin_detail/skin_detail_settings.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"
#include "skin_detail_reference.h"

namespace {

TEST(SkinDetailSettings, DefaultsGiveEveryFieldItsValue) {
    uint8_t block[kSkinDetailSettingsSize];
    std::memset(block, 0x5A, sizeof block);
    SetSkinDetailDefaults(block);
    struct Field {
        int offset;
        int32_t value;
    };
    const Field ints[] = {{0, 258},  {4, 40},     {8, 10}, {12, 70}, {16, 0},  {20, 50}, {24, 0},
                          {64, 0},   {70, 0},     {74, -1230},       {78, 0},  {82, 255},
                          {86, 0},   {90, 0},     {28 + 25, -1},     {28 + 29, -1}};
    for (const Field& f : ints) EXPECT_EQ(ReadInt32(block + f.offset), f.value) << f.offset;
    const Field bytes[] = {{62, 1}, {63, 1}, {68, 0}, {69, 0}, {28 + 13, 0}, {28 + 14, 0},
                           {28 + 15, 0}, {28 + 23, 0}};
    for (const Field& f : bytes) EXPECT_EQ(block[f.offset], f.value) << f.offset;
}

TEST(SkinDetailSettings, ResetRestoresOnlyTheSixParameters) {
    uint8_t block[kSkinDetailSettingsSize];
    std::memset(block, 0x33, sizeof block);
    uint8_t before[kSkinDetailSettingsSize];
    std::memcpy(before, block, sizeof block);
    ResetSkinDetailParameters(AsSkinDetailSettings(block));
    const SkinDetailSettings& s = AsSkinDetailSettings(block);
    EXPECT_EQ(int32_t(s.hueWidth), 40);
    EXPECT_EQ(int32_t(s.lowerSaturation), 10);
    EXPECT_EQ(int32_t(s.upperSaturation), 70);
    EXPECT_EQ(int32_t(s.spare), 0);
    EXPECT_EQ(int32_t(s.detail), 50);
    EXPECT_EQ(int32_t(s.centreAngle), -1230);
    for (int i = 0; i < kSkinDetailSettingsSize; ++i) {
        bool parameter = (i >= 4 && i < 24) || (i >= 74 && i < 78);
        if (!parameter) {
            EXPECT_EQ(block[i], before[i]) << i;
        }
    }
}

TEST(SkinDetailSettings, UnusableLevelsReadAs255Over0) {
    uint8_t block[kSkinDetailSettingsSize];
    SetSkinDetailDefaults(block);
    SkinDetailSettings& s = AsSkinDetailSettings(block);
    s.levelsWhite = 0;  // a zeroed record: white == black
    s.levelsBlack = 0;
    Levels l = SkinDetailLevels(s);
    EXPECT_EQ(l.white, 255);
    EXPECT_EQ(l.black, 0);
    EXPECT_EQ(l.blackIre, 0);
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = 200;
    EXPECT_EQ(SkinDetailLevels(s).white, 235);
}

// The integer-built table against the stated floating-point rule, everywhere.
TEST(SkinDetailTables, SaturationTableFollowsItsRule) {
    const SaturationTable& t = GetSaturationTable();
    for (int row = 0; row < 180; ++row)
        for (int column = 0; column < 256; ++column)
            ASSERT_EQ(t[row][column], LiteralSkinSaturation(row, column)) << row << "," << column;
}

// The hue table holds the literal arctangent. Every entry lies well clear of
// an integer boundary, so any faithful atan2 (either build's library) gives
// the same truncated value.
TEST(SkinDetailTables, HueMatchesTheArctangentWithMarginToSpare) {
    for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u)
        for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v) {
            ASSERT_EQ(SkinHueOf(u, v), LiteralSkinHue(u, v)) << u << "," << v;
            double scaled = std::atan2(double(v), double(u)) * 65536.0;
            double gap = std::fabs(scaled - std::nearbyint(scaled));
            if (scaled != 0.0) {
                ASSERT_GT(gap, 1e-6) << u << "," << v;
            }
        }
}

TEST(SkinDetailTables, TellingPixels) {
    struct Row {
        const char* what;
        int r, g, b;
        int u, v, hue, sat;
    };
    const Row rows[] = {
        {"skin", 200, 150, 120, -20, 34, 137790, 28},
        {"pure red", 255, 0, 0, -37, 157, 118111, 115},
        {"grey", 100, 100, 100, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int32_t u, v;
        ChromaOf(row.r, row.g, row.b, &u, &v);
        EXPECT_EQ(u, row.u);
        EXPECT_EQ(v, row.v);
        EXPECT_EQ(SkinHueOf(u, v), row.hue);
        EXPECT_EQ(GetSaturationTable()[std::abs(u)][std::abs(v)], row.sat);
    }
    // Hue runs counterclockwise from +U; just below the +U axis is a full turn.
    EXPECT_EQ(SkinHueOf(-10, 0), 205887);
    EXPECT_EQ(SkinHueOf(100, -1), 411774 - 655);
}

TEST(SkinDetailDerivedValues, ThresholdsAndHueWindows) {
    struct Row {
        const char* what;
        int32_t hueWidth, centreAngle, lower, upper;
        int64_t lowerT, upperT, lowSoft, highSoft;
        int32_t lo, hi;
    };
    const Row rows[] = {
        {"defaults: 103 to 143 degrees", 40, -1230, 10, 70, 11, 64, 9, 70, 117832, 163592},
        {"shown 350: across zero", 40, -3500, 0, 120, 0, 110, 0, 121, 377520, 11506},
        {"whole turns do not matter", 40, -1230 - 3 * 3600, 1, 1, 1, 0, 0, 0, 117832, 163592},
        {"width 360: bounds 66 units apart (every hue selected all the same)", 360, -1230, 119, 120, 129, 110, 116, 121, 346566, 346632},
        {"width 0", 0, -1230, 10, 70, 11, 64, 9, 70, 140712, 140712},
        {"positive angle (shown -123)", 40, 1230, 10, 70, 11, 64, 9, 70, 248182, 293942},
        {"odd width halves down", 41, 0, 10, 70, 11, 64, 9, 70, 411774 - 22880, 22880},
        {"tenths are dropped", 40, -1239, 10, 70, 11, 64, 9, 70, 117832, 163592},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SkinDetailDerived d = DeriveSkinDetailValues(row.hueWidth, row.centreAngle, row.lower,
                                                     row.upper, 50);
        EXPECT_EQ(d.lowerT, row.lowerT);
        EXPECT_EQ(d.upperT, row.upperT);
        EXPECT_EQ(d.lowSoft, row.lowSoft);
        EXPECT_EQ(d.highSoft, row.highSoft);
        EXPECT_EQ(d.hueLo, row.lo);
        EXPECT_EQ(d.hueHi, row.hi);
    }
}

// Any stored value gives bounds inside one turn, computed at once (a loop
// adding turns would run for millions of steps here), and no overflow.
TEST(SkinDetailDerivedValues, ExtremeValuesStayDefined) {
    const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1000000, -361, -1, 0, 1, 361, 1000000,
                              INT32_MAX};
    for (int32_t a : values)
        for (int32_t b : values) {
            SkinDetailDerived d = DeriveSkinDetailValues(a, b, a, b, a);
            EXPECT_GE(d.hueLo, 0);
            EXPECT_LT(d.hueLo, kHueTurn);
            EXPECT_GE(d.hueHi, 0);
            EXPECT_LT(d.hueHi, kHueTurn);
            EXPECT_LE(d.detail, 100);
            EXPECT_EQ(d.blur, d.detail < 100);
        }
    // A wrap by whole turns, as the repeated addition would give.
    SkinDetailDerived d = DeriveSkinDetailValues(2000000, 0, 10, 70, 50);
    int64_t lo = -1000000LL * 1144, hi = 1000000LL * 1144;
    EXPECT_EQ(d.hueLo, ((lo % 411774) + 411774) % 411774);
    EXPECT_EQ(d.hueHi, hi % 411774);
    EXPECT_EQ(DeriveSkinDetailValues(40, -1230, 10, 70, 101).detail, 100);
    EXPECT_EQ(DeriveSkinDetailValues(40, -1230, 10, 70, -5).detail, -5);
}

// Class of every colour difference, table against the literal tests, for
// windows that exercise each comparison, in both modes.
TEST(SkinDetailSelection, TableEqualsLiteralOverAllColourDifferences) {
    struct Window {
        int32_t hueWidth, centreAngle, lower, upper;
    };
    const Window windows[] = {
        {40, -1230, 10, 70}, {0, -1230, 10, 70},  {360, -1230, 0, 120}, {40, -3500, 0, 40},
        {90, 0, 0, 120},     {0, 0, 0, 5},        {200, 900, 50, 51},   {-60, -1800, 20, 30},
        {40, -1230, 70, 10}, {1000, 12345, 5, 200}, {0, -900, 30, 60}};
    int counts[3] = {0, 0, 0};
    for (const Window& w : windows)
        for (bool preview : {false, true}) {
            SkinDetailDerived d =
                DeriveSkinDetailValues(w.hueWidth, w.centreAngle, w.lower, w.upper, 50);
            for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u)
                for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v) {
                    SkinPixelClass c = ClassifySkin(d, preview, u, v);
                    ASSERT_EQ(c, LiteralSkinClass(d, preview, u, v))
                        << w.hueWidth << " " << w.centreAngle << " " << u << "," << v;
                    ++counts[c];
                }
        }
    EXPECT_GT(counts[kSkinNone], 0);
    EXPECT_GT(counts[kSkinCore], 0);
    EXPECT_GT(counts[kSkinSoft], 0);
}

TEST(SkinDetailSelection, ModesDifferOnlyAtTheExactEdges) {
    // Width 0: an empty open interval when rendering; the preview takes the
    // hues equal to the bound. At 0 degrees that is the +U axis and grey.
    SkinDetailDerived d = DeriveSkinDetailValues(0, 0, 0, 70, 50);
    EXPECT_EQ(ClassifySkin(d, false, 0, 0), kSkinNone);
    EXPECT_EQ(ClassifySkin(d, true, 0, 0), kSkinCore);
    EXPECT_EQ(ClassifySkin(d, true, 30, 0), kSkinCore);
    EXPECT_EQ(ClassifySkin(d, true, 30, 1), kSkinNone);
    // Saturation exactly on the soft band's limits: preview only.
    SkinDetailDerived w = DeriveSkinDetailValues(40, -1230, 10, 70, 50);  // soft 9 and 70
    int onLow = 0, onHigh = 0;
    for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u)
        for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v) {
            int32_t hue = SkinHueOf(u, v);
            if (hue <= w.hueLo || hue >= w.hueHi) continue;
            int32_t sat = GetSaturationTable()[std::abs(u)][std::abs(v)];
            if (sat != 9 && sat != 70) continue;
            (sat == 9 ? onLow : onHigh)++;
            EXPECT_EQ(ClassifySkin(w, false, u, v), kSkinNone);
            EXPECT_EQ(ClassifySkin(w, true, u, v), kSkinSoft);
        }
    EXPECT_GT(onLow, 0);
    EXPECT_GT(onHigh, 0);
}

TEST(SkinDetailSelection, WidthOf360OrMoreSelectsEveryHue) {
    // Saturation window 0..120: every colour difference up to its upper
    // threshold is core unless the hue window leaves it out.
    struct Case {
        int32_t width, centreAngle;
        bool everyHue;
    };
    const Case cases[] = {{360, -1230, true}, {360, 0, true},   {361, -3500, true},
                          {720, -1230, true}, {INT32_MAX, 0, true}, {359, -1230, false},
                          {358, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SkinDetailDerived d = DeriveSkinDetailValues(c.width, c.centreAngle, 0, 120, 50);
        EXPECT_EQ(d.allHues, c.everyHue);
        EXPECT_EQ(SkinHueWindowCoversAllHues(c.width), c.everyHue);
        for (bool preview : {false, true}) {
            int none = 0;
            for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u)
                for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v)
                    if (GetSaturationTable()[std::abs(u)][std::abs(v)] <= d.upperT)
                        none += ClassifySkin(d, preview, u, v) == kSkinNone;
            if (c.everyHue) {
                EXPECT_EQ(none, 0) << "preview " << preview;
            } else {
                EXPECT_GT(none, 0) << "preview " << preview;
            }
        }
    }
}

// The blends at their exact value against the IEEE double form over the
// whole domain: identical except where the exact value is a whole number,
// which the double form may miss by one code value.
TEST(SkinDetailBlend, ExactFormDiffersFromDoubleOnlyOnWholeValues) {
    int wholeMisses = 0;
    for (int32_t detail = 0; detail <= 100; ++detail) {
        double o = (100 - detail) * 0.01, keep = 1.0 - o, soft = 0.5 * o, softKeep = 1.0 - soft;
        for (int32_t blurred = 0; blurred < 256; ++blurred)
            for (int32_t source = 0; source < 256; ++source) {
                int32_t core = SkinCoreBlend(blurred, source, detail);
                int32_t coreDouble = TruncToInt32(blurred * o + source * keep);
                int64_t coreNum = int64_t(blurred) * (100 - detail) + int64_t(source) * detail;
                int32_t half = SkinSoftBlend(blurred, source, detail);
                int32_t halfDouble = TruncToInt32(blurred * soft + source * softKeep);
                int64_t halfNum = int64_t(blurred) * (100 - detail) + int64_t(source) * (100 + detail);
                ASSERT_EQ(core, coreNum / 100);
                ASSERT_EQ(half, halfNum / 200);
                if (core != coreDouble) {
                    ASSERT_EQ(coreNum % 100, 0);
                    ASSERT_EQ(core, coreDouble + 1);
                    ++wholeMisses;
                }
                if (half != halfDouble) {
                    ASSERT_EQ(halfNum % 200, 0);
                    ASSERT_EQ(half, halfDouble + 1);
                    ++wholeMisses;
                }
            }
    }
    EXPECT_GT(wholeMisses, 0);  // the double form does lose code values
}

TEST(SkinDetailBlend, OutOfRangeDetailClampsTheWholeValue) {
    // detail -1000: o = 11, keep = -10; far beyond 16 bits either way.
    EXPECT_EQ(SkinCoreBlend(255, 0, -1000), 255);
    EXPECT_EQ(SkinCoreBlend(0, 255, -1000), 0);
    EXPECT_EQ(SkinCoreBlend(0, 255, -100000), 0);     // -255 * 1000: low 16 bits would not be negative
    EXPECT_EQ(SkinCoreBlend(100, 90, -10), 101);      // 100 * 1.1 - 90 * 0.1
    EXPECT_EQ(SkinSoftBlend(100, 90, -10), 95);       // 100 * 0.55 + 90 * 0.45 = 95.5
    EXPECT_EQ(SkinCoreBlend(255, 255, INT32_MIN), 255);
    EXPECT_EQ(SkinSoftBlend(0, 255, INT32_MIN), 0);
}

}  // namespace

namespace {

// The row blend (vector form where the build has it) against the exact
// blends over every pair of source and blurred values, every detail 0..100
// and every class, in each channel position and with the run's tail.
TEST(SkinDetailBlend, RowBlendEqualsExactBlendsOverTheWholeDomain) {
    const int32_t n = 65536 + 3;  // not a multiple of four: the tail runs too
    std::vector<uint32_t> source(n), blurred(n), out(n);
    std::vector<uint8_t> classes(n);
    for (int32_t i = 0; i < n; ++i) {
        uint32_t s = uint32_t(i) & 255, q = uint32_t(i) >> 8 & 255;
        source[size_t(i)] = Pixel(uint32_t(i * 37) & 255, s, q, 255 - s);
        blurred[size_t(i)] = Pixel(uint32_t(i * 11) & 255, q, s, q);
    }
    // The row as rendered (the vector kernel where the build has it), then
    // the scalar twin alone over the whole run.
    for (const bool twinAlone : {false, true})
        for (int32_t detail = 0; detail <= 100; ++detail)
            for (int shift = 0; shift < 3; ++shift) {
                for (int32_t i = 0; i < n; ++i) classes[size_t(i)] = uint8_t((i + shift) % 3);
                if (twinAlone)
                    SkinBlendPixels(source.data(), blurred.data(), classes.data(), 0, n, detail, out.data());
                else
                    SkinBlendRow(source.data(), blurred.data(), classes.data(), n, detail, out.data());
                for (int32_t i = 0; i < n; ++i) {
                    uint32_t p = source[size_t(i)], q = blurred[size_t(i)], want = p;
                    if (classes[size_t(i)] != kSkinNone) {
                        auto blend = classes[size_t(i)] == kSkinCore ? SkinCoreBlend : SkinSoftBlend;
                        want = (p & 0xFF000000u);
                        for (int sh : {16, 8, 0})
                            want |= uint32_t(blend(int32_t(q >> sh & 255), int32_t(p >> sh & 255), detail)) << sh;
                    }
                    ASSERT_EQ(out[size_t(i)], want) << "detail " << detail << " pixel " << i << " twin alone " << twinAlone;
                }
            }
    // In place over the blurred row, as the render pass runs it.
    std::vector<uint32_t> inPlace = blurred;
    SkinBlendRow(source.data(), inPlace.data(), classes.data(), n, 37, inPlace.data());
    SkinBlendRow(source.data(), blurred.data(), classes.data(), n, 37, out.data());
    EXPECT_EQ(inPlace, out);
}

}  // namespace
