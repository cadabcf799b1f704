// Curve display over its background, the zebra stripe pattern and the
// zebra and gamut marking rules.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/color/color_tables.h"
#include "framework/color/levels.h"
#include "framework/monitors/curve_display.h"
#include "framework/monitors/mask_bitmap.h"
#include "framework/monitors/overlays.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// The opaque word expected on every curve pixel: alpha FF over RGB 0x00FF7F.
uint32_t FullGreen() { return 0xFF000000u | 0x00FF7Fu; }

// The pen must be set before BuildColorRamp, because the ramp scales the current pen colour. A
// fresh frame is drawn each call, so images from earlier calls do not carry over.
TestFrame Curve(const int16_t* table, bool shown) {
    SetPenColor(kCurvePenColor);
    ColorRamp ramp;
    BuildColorRamp(&ramp);
    TestFrame image(kCurveImageWidth, kCurveImageHeight);
    DrawCurveImage(image.handle(), table, shown, ramp, 160, 136);
    return image;
}

TEST(CurveDisplayTest, IdentityIsTheFullStrengthDiagonal) {
    int16_t identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = int16_t(i);
    TestFrame image = Curve(identity, true);
    // The 256 entries map onto 128 columns. Entry value 0 lands at row 132 and 255 near row 5,
    // from (16,132) up to (143,5).
    for (int32_t k = 0; k <= 127; ++k) EXPECT_EQ(image.at(16 + k, 132 - k), FullGreen()) << k;
    int green = 0;
    for (int32_t y = 0; y < 136; ++y)
        for (int32_t x = 0; x < 160; ++x) green += image.at(x, y) >> 24 != 0;
    EXPECT_EQ(green, 128);  // nothing but the diagonal is painted
}

TEST(CurveDisplayTest, ConstantWhiteRunsAlongTheTopEdge) {
    int16_t white[256];
    for (int16_t& v : white) v = 255;
    TestFrame image = Curve(white, true);
    for (int32_t x = 16; x <= 143; ++x) EXPECT_EQ(image.at(x, 5), FullGreen()) << x;
}

TEST(CurveDisplayTest, HiddenCurveAndWildTablesLeaveTheBackgroundOrClip) {
    TestFrame background(kCurveImageWidth, kCurveImageHeight);
    CopyCurveBackground(background.frame);
    int16_t wild[256];
    // The values are the int16 extremes, far outside 0..255, so the drawn curve must clip.
    for (int i = 0; i < 256; ++i) wild[i] = int16_t((i / 2) % 2 ? -32768 : 32767);  // sampled entries alternate
    // With shown false, the table is ignored and the frame keeps the background bytes exactly.
    EXPECT_EQ(HashFrame(Curve(wild, false)), HashFrame(background));
    TestFrame clipped = Curve(wild, true);  // far outside: clipped, no stray writes
    EXPECT_NE(HashFrame(clipped), HashFrame(background));
    // The box of the background: amber on its left edge, black inside.
    EXPECT_GE(background.at(16, 70) >> 16, 0xC0u);
    EXPECT_EQ(background.at(80, 100), 0u);
}

// Phase 1 is phase 0 rotated by one row, so four phases cycle back. Phase 1001 checks that large
// phases wrap the same way.
TEST(ZebraPatternTest, RowsCrawlOneRowPerPhaseAndRepeatEveryFour) {
    uint8_t rows[8];
    ZebraPatternRows(0, rows);
    const uint8_t phase0[8] = {0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB};
    EXPECT_EQ(0, memcmp(rows, phase0, 8));
    ZebraPatternRows(1, rows);
    const uint8_t phase1[8] = {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77};
    EXPECT_EQ(0, memcmp(rows, phase1, 8));
    uint8_t later[8];
    for (int32_t p : {0, 1, 2, 3, 1001}) {
        ZebraPatternRows(p, rows);
        ZebraPatternRows(p + 4, later);
        EXPECT_EQ(0, memcmp(rows, later, 8)) << p;
    }
    // One 0 bit in every 4 pixels of every row.
    for (uint8_t r : rows) EXPECT_EQ(__builtin_popcount(uint8_t(~r)), 2);
}

// The threshold is level*255/100: for 95 that is 242, so 241 is under and 242 is over. Type 0
// fires on one bright channel, as with 250,0,0, while type 1 does not. Levels outside 0..100 act
// as the nearest end.
TEST(ZebraMarkingTest, LevelsAndTypes) {
    struct { int32_t level, type, r, g, b; bool over; } cases[] = {
        {95, 1, 255, 255, 255, true}, {95, 1, 241, 241, 241, false}, {95, 1, 242, 242, 242, true},
        {95, 0, 250, 0, 0, true},     {95, 1, 250, 0, 0, false},     {0, 1, 0, 0, 0, true},
        {100, 0, 254, 254, 254, false}, {100, 0, 0, 0, 255, true},
        {2000000000, 1, 254, 254, 254, false}, {2000000000, 1, 255, 255, 255, true},  // as 100
        {-7, 0, 0, 0, 0, true},  // as 0
    };
    for (const auto& c : cases) {
        PreviewMarks marks;
        marks.zebraLevel = c.level;
        marks.zebraType = c.type;
        EXPECT_EQ(IsOverZebraLevel(marks, c.r, c.g, c.b), c.over) << c.level << " " << c.r << "," << c.g << "," << c.b;
    }
    EXPECT_EQ(95 * 255 / 100, 242);
}

// A 160-pixel, 1-bit mask needs 20 bytes per row. Marks index memory rows bottom-up, while mask
// rows run top line first.
TEST(ZebraMarkingTest, MaskRowsOf20BytesTopLineFirst) {
    // Installed before the masks are allocated.
    memory_host::Install();
    PreviewMarks marks;
    marks.zebraOn = marks.gamutWarningOn = true;
    marks.zebraMask = NewMaskBitmap(1, HostRect{0, 0, 160, 120});
    marks.gamutMask = NewMaskBitmap(1, HostRect{0, 0, 160, 120});
    ASSERT_NE(marks.zebraMask, nullptr);
    EXPECT_EQ(MaskRowBytes(marks.zebraMask), 20);
    BeginMarking(marks);
    EXPECT_FALSE(marks.zebraPresent);
    // Mask row = 120-1-119 = 0. Pixel 9 falls in byte 1 at bit 1 from the top, which is 0x40.
    MarkZebra(marks, 9, 119, 120);  // memory row 119 is the top picture line
    EXPECT_TRUE(marks.zebraPresent);
    EXPECT_FALSE(marks.gamutPresent);
    EXPECT_EQ(MaskBits(marks.zebraMask)[1], 0x40);
    EXPECT_TRUE(MaskBit(marks.zebraMask, 9, 0));
    // Memory row 0 becomes mask row 119, and pixel 159 is the lowest bit of byte 19, which is
    // 0x01.
    MarkGamut(marks, 159, 0, 120);
    EXPECT_EQ(MaskBits(marks.gamutMask)[119 * 20 + 19], 0x01);
    BeginMarking(marks);  // clears masks and flags
    EXPECT_FALSE(MaskBit(marks.zebraMask, 9, 0));
    EXPECT_FALSE(marks.zebraPresent);
    DisposeMaskBitmap(marks.zebraMask);
    DisposeMaskBitmap(marks.gamutMask);
}

}  // namespace
