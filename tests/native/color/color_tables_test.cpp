/*
 * Checks the fixed-point colour tables and the conversions built on them. It reads spot entries of
 * the luma, chroma, inverse and amplitude tables and checks how each kind of table rounds halves.
 * It then traces RGB to luma and chroma and back, with clamping, and the fetching and packing of
 * one frame sample. Expected conversion results are traced from the same table entries the getters
 * return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/color/color_tables.h"
#include "tests/support/test_frames.h"

TEST(ColorTables, TellingRows) {
    const LumaTables& l = GetLumaTables();
    const ChromaTables& c = GetChromaTables();
    const YuvInverseTables& q = GetYuvInverseTables();
    const ChromaAmplitudeTable& a = GetChromaAmplitudeTable();
    // The three luma rows at 255 give 76 + 150 + 29 = 255, which is why white yields luma 255
    // further down.
    EXPECT_EQ(l[0][255], 76);
    EXPECT_EQ(l[1][255], 150);
    EXPECT_EQ(l[2][255], 29);
    EXPECT_EQ(c[2][255], 111);  // 0.437, not 0.436
    EXPECT_EQ(c[3][255], 157);
    // Inverse rows are indexed by chroma + 256, so index 0 stands for -256 and 511 for 255: 1.14 *
    // -256 = -291.84 rounds to -292.
    EXPECT_EQ(q[0][0], -292);
    EXPECT_EQ(q[0][256], 0);
    EXPECT_EQ(q[0][511], 291);
    EXPECT_EQ(q[3][0], -519);   // 2.028, not 2.032
    EXPECT_EQ(q[3][511], 517);
    EXPECT_EQ(q[1][0], 101);    // -0.394 * -256 = 100.86
    // Amplitude entries are the rounded hypotenuse: sqrt(9 + 16) = 5 and sqrt(2 * 159^2) = 224.86
    // rounds to 225.
    EXPECT_EQ(a[3][4], 5);
    EXPECT_EQ(a[159][159], 225);
    EXPECT_EQ(a[0][0], 0);
}

TEST(ColorTables, ByteTablesRoundHalvesUp) {
    // 0.1 * 5 = 0.5 and 0.515 * 50 = 25.75: halves go up in the byte tables.
    EXPECT_EQ(GetChromaTables()[5][5], 1);
    EXPECT_EQ(GetChromaTables()[4][50], 26);
    // Every entry is the rounded product (checked against double arithmetic
    // away from the halves, where double is exact enough).
    const double k[6] = {0.147, 0.289, 0.437, 0.615, 0.515, 0.100};
    for (int t = 0; t < 6; ++t)
        for (int i = 0; i < 256; ++i) {
            double exact = k[t] * i;
            // Entries within 1e-6 of a half are skipped, since the double product there can land
            // on either side of the half.
            if (std::abs(exact - std::floor(exact) - 0.5) > 1e-6) {
                ASSERT_EQ(GetChromaTables()[t][i], int(std::floor(exact + 0.5))) << t << " " << i;
            }
        }
}

TEST(ColorTables, InverseRoundsHalvesAwayFromZero) {
    // 1.14 * -50 = -57 exactly; 1.14 * 25 = 28.5 -> 29; 1.14 * -25 = -28.5 -> -29.
    EXPECT_EQ(GetYuvInverseTables()[0][256 - 50], -57);
    EXPECT_EQ(GetYuvInverseTables()[0][256 + 25], 29);
    EXPECT_EQ(GetYuvInverseTables()[0][256 - 25], -29);
}

TEST(ColorConversions, LumaAndChromaOfGreys) {
    EXPECT_EQ(LumaOf(255, 255, 255), 255);
    EXPECT_EQ(LumaOf(0, 0, 0), 0);
    struct Case { int grey, u, v; };
    const Case cases[] = {{100, 0, 0}, {255, 0, 0}, {5, 0, -1}, {22, 1, 1}};
    for (const Case& c : cases) {
        int32_t u, v;
        // A grey need not give zero chroma because each term is rounded on its own: for grey 5 the
        // V terms 3.075, 2.575 and 0.5 round to 3, 3 and 1, leaving -1.
        ChromaOf(c.grey, c.grey, c.grey, &u, &v);
        EXPECT_EQ(u, c.u) << "grey " << c.grey;
        EXPECT_EQ(v, c.v) << "grey " << c.grey;
    }
}

TEST(ColorConversions, ChromaRangesAndClampedInverse) {
    int32_t u, v, r, g, b;
    ChromaOf(0, 0, 255, &u, &v);
    EXPECT_EQ(u, 111);
    ChromaOf(255, 0, 0, &u, &v);
    EXPECT_EQ(v, 157);
    // Red 250 + 1.14 * 157, about 429, is clamped to 255, while blue keeps the luma because U is
    // zero.
    RgbFromLumaChroma(250, 0, 157, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 159);
    EXPECT_EQ(b, 250);
    // Negative chroma at zero luma drives red and blue below zero, where they clamp to 0.
    RgbFromLumaChroma(0, -111, -157, &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ChromaAmplitude(-3, 4), 5);
}

TEST(ColorConversions, RoundTripWithinFourCodes) {
    int worst = 0;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                int32_t u, v, r2, g2, b2;
                ChromaOf(r, g, b, &u, &v);
                RgbFromLumaChroma(LumaOf(r, g, b), u, v, &r2, &g2, &b2);
                worst = std::max({worst, std::abs(r2 - r), std::abs(g2 - g), std::abs(b2 - b)});
            }
    // Every third code per channel gives about 636,000 colours, and the forward and inverse
    // tables, rounded separately, may miss by up to four codes.
    EXPECT_LE(worst, 4);
    EXPECT_GT(worst, 0);  // the tables are not exact inverses
}

TEST(FetchSample, PictureRowZeroIsLastInMemory) {
    TestFrame f(3, 2);
    f.pixels[3 + 1] = Pixel(9, 10, 20, 30);  // memory row 1 = picture row 0
    // Fetching widens each byte by multiplying by 256, and packing brings the bytes back into
    // record bytes 1 to 3, leaving byte 0 as it was.
    SampleColor c = FetchSample(f.frame, 1, 0);
    EXPECT_EQ(c.r, 10 * 256);
    EXPECT_EQ(c.g, 20 * 256);
    EXPECT_EQ(c.b, 30 * 256);
    uint8_t record[4] = {0xEE, 0, 0, 0};
    PackSample(c, record);
    EXPECT_EQ(record[0], 0xEE);
    EXPECT_EQ(record[1], 10);
    EXPECT_EQ(record[2], 20);
    EXPECT_EQ(record[3], 30);
}
