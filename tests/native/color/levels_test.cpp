/*
 * Checks the level arithmetic of the four fixed level choices against hand-derived codes, then the
 * gamut test. It also checks that unusable levels fall back to the 0-255 no-setup results, and
 * that extreme but usable levels saturate.
 */
#include <gtest/gtest.h>

#include "framework/color/color_tables.h"
#include "framework/color/levels.h"

namespace {
// Each expected field is named after the call and argument producing it: hi110 is
// GamutLimitCode(110), tenths450 is IreTenthsToCode(450), ire128 is CodeToIre(128).
struct LevelsRow {
    const char* choice;
    Levels levels;
    int hi110, hi120, lo25, tenths450, span100, ire128;
};
// Where the third value is 0, codes are black plus the IRE share of white minus black, truncated
// toward zero: Rec. 601 PAL at 110 gives 16 + 240.9, so 256, and at -25 gives 16 - 54.75, so -38.
const LevelsRow kRows[] = {
    {"0-255 No Setup", {255, 0, 0}, 280, 306, -63, 114, 255, 50},
    {"0-255 With Setup", {255, 0, 200}, 284, 311, -87, 103, 275, 53},
    {"Rec. 601 NTSC", {235, 16, 200}, 257, 281, -62, 104, 236, 54},
    {"Rec. 601 PAL", {235, 16, 0}, 256, 278, -38, 114, 219, 51},
};
}  // namespace

TEST(Levels, DerivedValuesOfTheFixedChoices) {
    for (const LevelsRow& row : kRows) {
        SCOPED_TRACE(row.choice);
        EXPECT_EQ(GamutLimitCode(110, row.levels), row.hi110);
        EXPECT_EQ(GamutLimitCode(120, row.levels), row.hi120);
        EXPECT_EQ(GamutLimitCode(-25, row.levels), row.lo25);
        EXPECT_EQ(IreTenthsToCode(450, row.levels), row.tenths450);
        EXPECT_EQ(IreSpanToCode(100, row.levels), row.span100);
        EXPECT_EQ(CodeToIre(128, row.levels), row.ire128);
    }
}

TEST(Levels, GamutTest) {
    Levels noSetup{255, 0, 0};
    // Saturated yellow: C^2 = 12997 > (280 - 226)^2.
    EXPECT_TRUE(IsOutOfGamut(255, 255, 0, 110, -25, noSetup));
    // Zero chroma is never out of gamut, whatever the limits.
    for (const LevelsRow& row : kRows)
        for (int ire : {-40, 0, 50, 110}) {
            // Greys 0, 100 and 255 have zero chroma, so they pass at every pair of limits.
            EXPECT_FALSE(IsOutOfGamut(0, 0, 0, ire, -25, row.levels));
            EXPECT_FALSE(IsOutOfGamut(255, 255, 255, ire, ire, row.levels));
            EXPECT_FALSE(IsOutOfGamut(100, 100, 100, ire, -25, row.levels));
        }
    EXPECT_FALSE(IsOutOfGamut(128, 120, 110, 110, -25, noSetup));
}

TEST(Levels, UnusableLevelsAreReadAs255Over0) {
    const Levels bad[] = {{100, 100, 0}, {0, 255, 0}, {235, 16, 100}, {235, 16, 150},
                          {255, 0, INT32_MIN}, {INT32_MIN, INT32_MAX, 0}};
    // Each bad level gives exactly the values of the first row.
    for (const Levels& l : bad) {
        EXPECT_EQ(IreSpanToCode(100, l), 255);
        EXPECT_EQ(CodeToIre(128, l), 50);
        EXPECT_EQ(IreTenthsToCode(450, l), 114);
        EXPECT_TRUE(IsOutOfGamut(255, 255, 0, 110, -25, l));
    }
    // Extreme but usable values saturate rather than overflow.
    Levels wide{INT32_MAX, INT32_MIN + 1, 0};
    // The scaled result lies far outside int32, so it is clamped to each end.
    EXPECT_EQ(IreSpanToCode(INT32_MAX, wide), INT32_MAX);
    EXPECT_EQ(IreSpanToCode(INT32_MIN, wide), INT32_MIN);
}
