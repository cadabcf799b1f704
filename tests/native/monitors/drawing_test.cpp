// The drawing layer: colour ramp, antialiased line, clipping, masks and the
// fixed-point helpers.
#include <gtest/gtest.h>

#include <vector>

#include "framework/monitors/drawing.h"
#include "framework/monitors/mask_bitmap.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// Any painted pixel differs from this word, so Touched compares the whole word.
constexpr uint32_t kBackground = 0x00102030;  // alpha 0, a colour that is not the pen's
// Each component's high byte is the 8-bit colour: 0x40, 0xC8, 0x1E.
const PenColor kPen = {0x4000, 0xC800, 0x1E00};  // components set as value x 256

// Draws one line into a fresh 160 x 136 image and restores the target.
struct LineCanvas {
    TestFrame image{160, 136, kBackground};
    ColorRamp ramp;
    // The pen is set before the ramp is built, because the ramp scales the pen.
    LineCanvas() {
        SetPenColor(kPen);
        BuildColorRamp(&ramp);
    }
    // Saves and restores the global drawing target, so drawing done elsewhere is not redirected to
    // this image.
    void Draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        FrameHandle saved = GetDrawingTarget();
        SetDrawingTarget(image.handle());
        DrawAntialiasedLine(x0, y0, x1, y1, ramp);
        SetDrawingTarget(saved);
    }
    bool Touched(int32_t x, int32_t y) const { return image.at(x, y) != kBackground; }
    int Count() const {
        int n = 0;
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x) n += Touched(x, y);
        return n;
    }
};

// Full alpha over the pen's high bytes: 0xFF40C81E.
uint32_t FullPen() { return 0xFF000000u | uint32_t(kPen.r >> 8) << 16 | uint32_t(kPen.g >> 8) << 8 | (kPen.b >> 8); }

// Entry i is each 8-bit component times (256 - i). Entry 0 therefore equals the 16-bit pen,
// 0x40*256 = 0x4000, and entry 255 is the bare byte.
TEST(ColorRampTest, EntriesScaleThePenColour) {
    SetPenColor(kPen);
    ColorRamp ramp;
    BuildColorRamp(&ramp);
    for (int i : {0, 1, 128, 255}) {
        EXPECT_EQ(ramp.entry[i].r, 0x40 * (256 - i));
        EXPECT_EQ(ramp.entry[i].g, 0xC8 * (256 - i));
        EXPECT_EQ(ramp.entry[i].b, 0x1E * (256 - i));
    }
}

struct StraightCase {
    const char* what;
    int32_t x0, y0, x1, y1;
    int pixels;
};

// Counts include both endpoints: 3..20 is 18 pixels, and 2..40 is 39. Every expected pixel is the
// full pen word.
TEST(AntialiasedLineTest, StraightAndDiagonalSegmentsAreSolidPenIncludingEnds) {
    const StraightCase cases[] = {
        {"horizontal", 3, 7, 20, 7, 18},        {"horizontal, right to left", 20, 7, 3, 7, 18},
        {"vertical", 5, 2, 5, 40, 39},          {"45 degrees down-right", 10, 10, 30, 30, 21},
        {"45 degrees up-right", 10, 30, 30, 10, 21}, {"last row", 0, 135, 159, 135, 160},
        {"last column", 159, 0, 159, 135, 136},  {"single point", 50, 50, 50, 50, 1},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.what);
        LineCanvas canvas;
        canvas.Draw(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.Count(), c.pixels);
        int32_t n = c.pixels - 1;
        for (int32_t k = 0; k <= n; ++k) {
            // A single point has n = 0, so the division is skipped.
            int32_t x = n ? c.x0 + (c.x1 - c.x0) * k / n : c.x0;
            int32_t y = n ? c.y0 + (c.y1 - c.y0) * k / n : c.y0;
            EXPECT_EQ(canvas.image.at(x, y), FullPen()) << x << "," << y;
        }
    }
}

// Interior columns each hold exactly two touched pixels whose weights sum to 255, while the
// endpoints are solid pen. Nothing may be touched past column 10.
TEST(AntialiasedLineTest, ShallowSegmentPaintsComplementaryPairsPerColumn) {
    LineCanvas canvas;
    canvas.Draw(0, 0, 10, 3);
    EXPECT_EQ(canvas.image.at(0, 0), FullPen());
    EXPECT_EQ(canvas.image.at(10, 3), FullPen());
    for (int32_t x = 1; x < 10; ++x) {
        SCOPED_TRACE(x);
        std::vector<int> weights;
        for (int32_t y = 0; y < 136; ++y)
            if (canvas.Touched(x, y)) weights.push_back(255 - int(canvas.image.at(x, y) >> 24));
        ASSERT_EQ(weights.size(), 2u);
        EXPECT_EQ(weights[0] + weights[1], 255);
    }
    for (int32_t x = 11; x < 160; ++x)
        for (int32_t y = 0; y < 136; ++y) ASSERT_FALSE(canvas.Touched(x, y));
}

// Drawing in either direction must produce the same bytes. Rows 5 and 60 are left out of the loop
// because the endpoints are single solid pixels.
TEST(AntialiasedLineTest, SteepSegmentIsSymmetricFromBothEnds) {
    LineCanvas forward, backward;
    forward.Draw(20, 5, 27, 60);
    backward.Draw(27, 60, 20, 5);
    EXPECT_EQ(HashFrame(forward.image), HashFrame(backward.image));
    for (int32_t y = 6; y < 60; ++y) {
        int weightSum = 0, pixels = 0;
        for (int32_t x = 0; x < 160; ++x)
            if (forward.Touched(x, y)) {
                weightSum += 255 - int(forward.image.at(x, y) >> 24);
                ++pixels;
            }
        EXPECT_EQ(pixels, 2) << y;
        EXPECT_EQ(weightSum, 255) << y;
    }
}

TEST(AntialiasedLineTest, BlendWeightsZeroAndFullKeepPenAndOldColour) {
    // A weight of 255 keeps the old colour exactly (the 256 substitution):
    // pixels left at alpha 0 by a line across a coloured picture keep theirs.
    LineCanvas canvas;
    TestFrame before = SeededFrame(160, 136, 7);
    for (int32_t y = 0; y < 136; ++y)
        for (int32_t x = 0; x < 160; ++x) canvas.image.at(x, y) = before.at(x, y) & 0x00FFFFFF;
    canvas.Draw(3, 100, 150, 20);
    int kept = 0;
    for (int32_t y = 0; y < 136; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            uint32_t p = canvas.image.at(x, y);
            if (p >> 24 == 0 && p != (before.at(x, y) & 0x00FFFFFF)) ++kept;  // alpha 0 yet changed
        }
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(canvas.image.at(3, 100), FullPen());
    EXPECT_EQ(canvas.image.at(150, 20), FullPen());
}

struct ClipCase {
    const char* what;
    int32_t x0, y0, x1, y1;
    bool drawn;
    int32_t cx0, cy0, cx1, cy1;  // expected endpoints when drawn
};

// Each case checks both the clipped endpoints and that the unclipped segment is drawn exactly when
// ClipLine keeps it. The "crossing right and bottom" case reaches row 135 before column 159 would
// be hit. In the corner cases the segment's bounding box overlaps the rectangle but the line
// itself misses it.
TEST(ClipLineTest, SegmentsAgainstTheRectangle) {
    // Rectangle 0..159 x 0..135 (right and bottom exclusive).
    const ClipCase cases[] = {
        {"inside", 5, 5, 100, 60, true, 5, 5, 100, 60},
        {"wholly left", -30, 5, -1, 90, false, 0, 0, 0, 0},
        {"wholly below", 5, 136, 150, 400, false, 0, 0, 0, 0},
        {"crossing the left edge", -10, 20, 10, 20, true, 0, 20, 10, 20},
        {"crossing right and bottom", 100, 100, 300, 300, true, 100, 100, 135, 135},
        {"through both sides", -100, 50, 400, 50, true, 0, 50, 159, 50},
        {"past the top-left corner", -5, 3, 3, -5, false, 0, 0, 0, 0},
        {"past the top-right corner", 156, -5, 165, 4, false, 0, 0, 0, 0},
        {"past the bottom-left corner", -6, 131, 4, 141, false, 0, 0, 0, 0},
        {"past the bottom-right corner", 165, 131, 155, 141, false, 0, 0, 0, 0},
        {"far outside, huge coordinates", -2000000000, 5, 5, 2000000000, false, 0, 0, 0, 0},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        // Right and bottom are exclusive, so 160 x 136 allows columns 0..159 and rows 0..135.
        bool drawn = ClipLine(&x0, &y0, &x1, &y1, 0, 0, 160, 136);
        ASSERT_EQ(drawn, c.drawn);
        if (drawn) {
            EXPECT_EQ(x0, c.cx0);
            EXPECT_EQ(y0, c.cy0);
            EXPECT_EQ(x1, c.cx1);
            EXPECT_EQ(y1, c.cy1);
        }
        LineCanvas canvas;
        canvas.Draw(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.Count() > 0, c.drawn);
    }
}

TEST(AntialiasedLineTest, WuPartnersNeverLeaveTheImage) {
    // Shallow and steep segments ending on the last column and row: the
    // partner pixel one step beyond must not be written (the canvas is
    // exactly the image, so a write past it would corrupt memory).
    for (int32_t y1 : {0, 40, 135}) {
        LineCanvas canvas;
        canvas.Draw(100, 70, 159, y1);
        // The second segment is steep and ends on the last row at column 159 - y1/2.
        canvas.Draw(70, 100, 159 - y1 / 2, 135);
        EXPECT_TRUE(canvas.Touched(159, y1));
    }
}

TEST(MaskBitmapTest, RowsArePaddedTo16Bits) {
    memory_host::Install();
    // Rows round up to whole 16-bit words: 10 bits take 2 bytes, 17 bits take 4, and three 8-bit
    // pixels take 4.
    struct { int32_t width, bits, rowBytes; } cases[] = {{160, 1, 20}, {10, 1, 2}, {17, 1, 4}, {3, 8, 4}};
    for (const auto& c : cases) {
        MaskBitmap* m = NewMaskBitmap(c.bits, HostRect{0, 0, c.width, 5});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(MaskRowBytes(m), c.rowBytes);
        // Pixel bits start 44 bytes after the start of the MaskBitmap block.
        EXPECT_EQ(MaskBits(m) - reinterpret_cast<uint8_t*>(m), 44);
        DisposeMaskBitmap(m);
    }
    // Every mask was disposed, so the memory host reports no live blocks.
    EXPECT_EQ(memory_host::LivePointerBlocks(), 0);
}

// Products are in 16.16. 1*32768 is 0.5 and rounds to 1, -1*32768 rounds to -1, and -3*-32768 is
// 1.5 and rounds to 2. The overflowing product of two INT32_MAX values gives -1.
TEST(FixedPointTest, MultiplyRoundsHalvesAwayFromZeroAndReportsOverflow) {
    struct { int32_t a, b, expected; } cases[] = {
        {1, 32768, 1},          {-1, 32768, -1},      {1, 32767, 0},     {65536, 65536, 65536},
        {0xFFFF, 65536 / 2, 32768}, {-3, -32768, 2},  {0, -5, 0},        {INT32_MAX, INT32_MAX, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedMultiply(c.a, c.b), c.expected) << c.a << " x " << c.b;
    // FixedToInt rounds halves upward rather than away from zero: -32768 (-0.5) gives 0, but
    // -32769 gives -1.
    EXPECT_EQ(FixedToInt(32768), 1);
    EXPECT_EQ(FixedToInt(32767), 0);
    EXPECT_EQ(FixedToInt(-32769), -1);
    EXPECT_EQ(FixedToInt(-32768), 0);
}

TEST(FixedPointTest, PointFontHeights) {
    // The results fit tenths of a point times dpi over 72, rounded and negated: 8 points at 96 dpi
    // is 10.67, which gives -11.
    EXPECT_EQ(PointFontLogicalHeight(80, 96), -11);
    EXPECT_EQ(PointFontLogicalHeight(120, 96), -16);
    EXPECT_EQ(PointFontLogicalHeight(100, 72), -10);
}

}  // namespace
