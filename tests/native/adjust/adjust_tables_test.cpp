/*
 * Exercises BuildCurve through adjust_test::Curve, which seeds a 256-entry identity table and
 * applies one ChannelGroup under one Levels choice. It then checks the tables BuildAdjustTablesOf
 * writes into a settings block. The curve tests pin worked entries, whole-table pedestal and knee
 * rules, and show that any parameter values stay within code values 0..255. The last test uses
 * file-level globals to see when g_adjustCurveDrawHook runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "adjust_test_blocks.h"

using adjust_test::Curve;
using adjust_test::kNeutral;

namespace {

// Levels list white, black, then the setup field: kNoSetup spans 0..255 without the marker, and
// kNtsc spans 16..235 with kSetupMarker.
const Levels kNoSetup{255, 0, 0};
const Levels kNtsc{235, 16, kSetupMarker};

ChannelGroup With(int32_t pedestal, int32_t stretch, int32_t gamma, int32_t gain, int32_t kneeLevel,
                  int32_t kneeSlope) {
    return ChannelGroup{pedestal, stretch, gamma, gain, kneeLevel, kneeSlope};
}

struct Entry {
    int32_t index, value;
};

struct CurveCase {
    const char* name;
    ChannelGroup group;
    Levels levels;
    std::vector<Entry> entries;
};

}  // namespace

TEST(AdjustCurve, NeutralGroupIsTheIdentityForEveryLevelsChoice) {
    // The two mixed entries pair the marker with full range, and 16..235 with no marker, so
    // neither field alone may bend the neutral curve.
    const Levels choices[] = {kNoSetup, {255, 0, kSetupMarker}, kNtsc, {235, 16, 0}};
    for (const Levels& levels : choices) {
        std::vector<int32_t> t = Curve(kNeutral, levels);
        for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(t[i], i) << "white " << levels.white;
    }
}

TEST(AdjustCurve, WorkedExamples) {
    // Pedestal moves entries by 2.5 code values per unit, so 10 gives +25. Gain 200 doubles: 127
    // gives 254 and 128 clamps. Gamma 200 sends 64 to 127, and gamma 50 sends it to 16. Black
    // stretch bends only entries below 114. Knee 90 passes entries through 230, then each step
    // adds half, reaching 242 at 255. Under NTSC levels, gain 150 keeps 16 but turns 17 into 25
    // and 157 into 235.
    const CurveCase cases[] = {
        {"pedestal 10", With(10, 100, 100, 100, 100, 100), kNoSetup, {{0, 25}, {100, 125}, {230, 255}, {255, 255}}},
        {"pedestal -20", With(-20, 100, 100, 100, 100, 100), kNoSetup, {{0, 0}, {50, 0}, {51, 1}, {255, 205}}},
        {"gain 200", With(0, 100, 100, 200, 100, 100), kNoSetup, {{0, 0}, {1, 2}, {127, 254}, {128, 255}}},
        {"gamma 200", With(0, 100, 200, 100, 100, 100), kNoSetup, {{0, 0}, {64, 127}, {128, 180}, {255, 255}}},
        {"gamma 50", With(0, 100, 50, 100, 100, 100), kNoSetup, {{64, 16}, {128, 64}, {255, 255}}},
        {"black stretch 200", With(0, 200, 100, 100, 100, 100), kNoSetup,
         {{0, 0}, {10, 33}, {57, 80}, {114, 114}, {115, 115}, {200, 200}}},
        {"knee 90 slope 50", With(0, 100, 100, 100, 90, 50), kNoSetup,
         {{228, 228}, {229, 229}, {230, 230}, {231, 230}, {232, 231}, {255, 242}}},
        {"NTSC gain 150", With(0, 100, 100, 150, 100, 100), kNtsc,
         {{0, 0}, {16, 16}, {17, 25}, {100, 150}, {157, 235}, {170, 249}}},
        // Far outside the dialog ranges: formulas with saturating conversions.
        {"gamma 0", With(0, 100, 0, 100, 100, 100), kNoSetup, {{0, 0}, {1, 0}, {254, 0}, {255, 255}}},
        {"black stretch 0", With(0, 0, 100, 100, 100, 100), kNoSetup,
         {{0, 0}, {113, 0}, {114, 114}, {115, 115}}},
        {"gain 100000", With(0, 100, 100, 100000, 100, 100), kNoSetup, {{0, 0}, {1, 255}, {255, 255}}},
        {"gain -100000", With(0, 100, 100, -100000, 100, 100), kNoSetup, {{0, 0}, {1, 0}, {255, 0}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> t = Curve(c.group, c.levels);
        for (const Entry& e : c.entries) EXPECT_EQ(t[e.index], e.value) << "entry " << e.index;
    }
}

TEST(AdjustCurve, PedestalShiftsEveryEntryAndClamps) {
    std::vector<int32_t> up = Curve(With(10, 100, 100, 100, 100, 100), kNoSetup);
    std::vector<int32_t> down = Curve(With(-20, 100, 100, 100, 100, 100), kNoSetup);
    // Pedestal 10 and -20 are uniform shifts of +25 and -50, clamped to 0..255 across the whole
    // table, not just at the sampled entries.
    for (int32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(up[i], std::min(i + 25, 255)) << i;
        EXPECT_EQ(down[i], std::max(i - 50, 0)) << i;
    }
}

TEST(AdjustCurve, KneeRampReplacesEveryEntryAboveTheKnee) {
    // Rec. 601 NTSC, gain 150: the knee (L = 236) takes over from entry 158,
    // whose gained value 237 is the ramp's first step.
    std::vector<int32_t> t = Curve(With(0, 100, 100, 150, 100, 100), kNtsc);
    // Entry 158 is 237, and each later entry adds one until it reaches 255 at entry 176, which is
    // held to the end.
    for (int32_t k = 0; 158 + k < 256; ++k) EXPECT_EQ(t[158 + k], std::min(237 + k, 255)) << k;
    // Slope 0 flattens everything above the knee at the knee level.
    std::vector<int32_t> flat = Curve(With(0, 100, 100, 100, 80, 0), kNoSetup);
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(flat[i], std::min(i, 204)) << i;
}

TEST(AdjustCurve, AnyParametersAndLevelsGiveCodeValues) {
    const int32_t extremes[] = {INT32_MIN, -100000, -1, 0, 1, 37, 100000, INT32_MAX};
    // The list includes inverted ranges and INT32 extremes, so clamping cannot rely on white lying
    // above black.
    const Levels levels[] = {kNoSetup, kNtsc, {0, 0, 0}, {-1000, 5000, 99}, {1000, -1000, 200},
                             {10, 9, 0}, {INT32_MAX, INT32_MIN, INT32_MIN}};
    for (const Levels& l : levels)
        for (int32_t field = 0; field < 6; ++field)
            for (int32_t value : extremes) {
                ChannelGroup g = kNeutral;
                // Overwriting one int32 by index relies on ChannelGroup being six consecutive
                // int32 fields, pedestal first and kneeSlope last.
                reinterpret_cast<int32_t*>(&g)[field] = value;
                std::vector<int32_t> t = Curve(g, l);
                for (int32_t i = 0; i < 256; ++i)
                    ASSERT_TRUE(t[i] >= 0 && t[i] <= 255)
                        << "field " << field << " value " << value << " entry " << i;
            }
}

TEST(AdjustTables, GroupsLandInTheirTablesAndSaturationBlends) {
    std::vector<uint8_t> block = adjust_test::Block([](AdjustSettings& s) {
        s.rgbGroup.pedestal = 10;
        s.redGroup.gain = 200;
        s.greenGroup.gamma = 200;
        s.blueGroup.gamma = 50;
        s.lumaGroup.blackStretch = 200;
        s.chromaGroup.pedestal = -20;
        s.saturation = 0;
    });
    const AdjustSettings& s = adjust_test::Settings(block);
    EXPECT_EQ(s.curveTables[kCurveRgb][0], 25);
    EXPECT_EQ(s.curveTables[kCurveRed][127], 254);
    EXPECT_EQ(s.curveTables[kCurveGreen][64], 127);
    EXPECT_EQ(s.curveTables[kCurveBlue][64], 16);
    EXPECT_EQ(s.curveTables[kCurveLuma][10], 33);
    EXPECT_EQ(s.curveTables[kCurveChroma][255], 205);
    // In both cases table 1 equals i minus table 0: saturation 0 gives 0 and i, and saturation 200
    // gives 2i and -i.
    for (int32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(s.saturationTables[0][i], 0);
        EXPECT_EQ(s.saturationTables[1][i], i);
    }
    std::vector<uint8_t> doubled = adjust_test::Block([](AdjustSettings& a) { a.saturation = 200; });
    for (int32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(adjust_test::Settings(doubled).saturationTables[0][i], 2 * i);
        EXPECT_EQ(adjust_test::Settings(doubled).saturationTables[1][i], -i);
    }
}

namespace {
// The hook receives only the view and the tables, so these globals record how often it ran, which
// tab it saw and the rgb table's first entry when it ran.
int g_draws = 0;
int32_t g_drawnTab = -1;
int32_t g_drawnRgbZero = -1;
void RecordingDraw(const AdjustCurveView& view, const AdjustCurve* tables) {
    ++g_draws;
    g_drawnTab = view.selectedTab;
    g_drawnRgbZero = tables[kCurveRgb][0];
}
}  // namespace

TEST(AdjustTables, CurveViewIsDrawnOnlyWhenAskedAndHooked) {
    std::vector<uint8_t> block = adjust_test::Block([](AdjustSettings& s) { s.rgbGroup.pedestal = 10; });
    AdjustSettings& s = adjust_test::Settings(block);
    AdjustCurveView view{nullptr, 0, true};
    g_draws = 0;
    // Drawing needs both a hook and a non-null view; this call and the next each lack one of them.
    BuildAdjustTablesOf(s, &view);  // no hook installed: tables only
    EXPECT_EQ(g_draws, 0);
    g_adjustCurveDrawHook = RecordingDraw;
    BuildAdjustTablesOf(s, nullptr);  // render path: no view
    EXPECT_EQ(g_draws, 0);
    view.selectedTab = 3;
    BuildAdjustTablesOf(s, &view);
    // The global hook is cleared before any check so that it cannot reach later tests.
    g_adjustCurveDrawHook = nullptr;
    EXPECT_EQ(g_draws, 1);
    EXPECT_EQ(g_drawnTab, 3);
    // 25 is the first entry for pedestal 10, so the hook ran after the tables were rebuilt.
    EXPECT_EQ(g_drawnRgbZero, 25);  // drawn from the freshly built tables
}
