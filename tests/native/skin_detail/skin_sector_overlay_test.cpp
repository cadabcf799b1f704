// The selected hue and saturation window drawn on the vectorscope: where the
// sector lies for the stored (negated) angle, its radii, the whole-circle
// case of the widest window, and values far outside the dialog's ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "filters/skin_detail/skin_sector_overlay.h"
#include "framework/monitors/drawing.h"
#include "tests/support/test_frames.h"

namespace {

constexpr uint32_t kBlack = 0;
// The scale factors of the dialogs' vectorscope with levels 255/0 and
// calibration "75" (control 164 x 124, inset by 1).
constexpr int32_t kXScale = 25449, kYScale = 25344;
constexpr int32_t kCx = 80, kCy = 60;

struct Sector {
    TestFrame image{160, 120, kBlack};
    Sector(int32_t hueWidth, int32_t lower, int32_t upper, int32_t centreAngle) {
        DrawSkinSector(image.handle(), kXScale, kYScale, kCx, kCy, hueWidth, lower, upper, centreAngle);
    }
    bool Touched(int32_t x, int32_t y) const { return image.at(x, y) != kBlack; }
    // Shown angle of a pixel, counter-clockwise from the B-Y axis (right),
    // 0..360, and its distance from the centre in x-scaled pixels.
    static double AngleOf(int32_t x, int32_t y) {
        double a = std::atan2(double(kCy - y), double(x - kCx)) * 180.0 / 3.14159265358979;
        return a < 0 ? a + 360.0 : a;
    }
    static double RadiusOf(int32_t x, int32_t y) {
        double dx = x - kCx, dy = (kCy - y) * double(kXScale) / kYScale;
        return std::sqrt(dx * dx + dy * dy);
    }
    int Count() const {
        int n = 0;
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x) n += Touched(x, y);
        return n;
    }
};

TEST(SkinSectorTest, RadiiFollowTheThresholdsAndTheScopeScale) {
    // k = (p x 356 + 128) >> 8, then scaled by the 16.16 factor.
    EXPECT_EQ(SkinSectorRadius(65536, 70), 97);
    EXPECT_EQ(SkinSectorRadius(65536, 10), 14);
    EXPECT_EQ(SkinSectorRadius(kXScale, 70), 38);
    EXPECT_EQ(SkinSectorRadius(kXScale, 10), 5);
    EXPECT_EQ(SkinSectorRadius(kXScale, 0), 0);
    // Thresholds far outside the dialog's ranges stay finite.
    EXPECT_GT(SkinSectorRadius(kXScale, INT32_MAX), 0);
    EXPECT_LT(SkinSectorRadius(kXScale, INT32_MIN), 0);
}

TEST(SkinSectorTest, DefaultWindowLiesAtTheShownAngleBetweenTheThresholdRings) {
    // Stored -1230: shown 123.0 degrees, width 40: 103..143 degrees, rings
    // at radii 5 and 38.
    Sector s(40, 10, 70, -1230);
    ASSERT_GT(s.Count(), 60);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            if (!s.Touched(x, y)) continue;
            double r = Sector::RadiusOf(x, y);
            EXPECT_LE(r, 40.0) << x << "," << y;
            if (r < 8.0) continue;  // near the centre one pixel spans many degrees
            double a = Sector::AngleOf(x, y);
            EXPECT_GT(a, 99.0) << x << "," << y;
            EXPECT_LT(a, 147.0) << x << "," << y;
        }
    // The outer arc crosses the middle of the window, the inner ring does
    // not fill it: the sector is outlined, not filled.
    double mid = 123.0 * 3.14159265358979 / 180.0;
    int32_t ox = kCx + int32_t(std::lround(std::cos(mid) * 38));
    int32_t oy = kCy - int32_t(std::lround(std::sin(mid) * 38 * kYScale / kXScale));
    bool outer = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outer = outer || s.Touched(ox + dx, oy + dy);
    EXPECT_TRUE(outer);
    EXPECT_FALSE(s.Touched(kCx + int32_t(std::lround(std::cos(mid) * 20)),
                           kCy - int32_t(std::lround(std::sin(mid) * 20 * kYScale / kXScale))));
}

TEST(SkinSectorTest, SectorIsDrawnInRedAndLeavesTheDrawingStateAsItWas) {
    TestFrame other(8, 8, kBlack);
    const PenColor pen = {0x1200, 0x3400, 0x5600};
    SetDrawingTarget(other.handle());
    SetPenColor(pen);
    Sector s(40, 10, 70, -1230);
    EXPECT_EQ(GetDrawingTarget(), other.handle());
    EXPECT_EQ(GetPenColor().r, pen.r);
    EXPECT_EQ(GetPenColor().g, pen.g);
    EXPECT_EQ(GetPenColor().b, pen.b);
    SetDrawingTarget(nullptr);
    bool fullRed = false;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            uint32_t p = s.image.at(x, y);
            if (p == kBlack) continue;
            EXPECT_EQ(p & 0xFFFF, 0u) << "only red is blended in at " << x << "," << y;
            fullRed = fullRed || (p & 0xFF0000) == 0xFF0000;
        }
    EXPECT_TRUE(fullRed);
}

TEST(SkinSectorTest, WidestWindowDrawsBothRingsAllRoundWithoutEnds) {
    // The processing selects every hue from 360 degrees on.
    for (int32_t width : {360, 400}) {
        Sector s(width, 10, 70, -1230);
        for (double a = 0; a < 360; a += 15) {
            double t = a * 3.14159265358979 / 180.0;
            bool hit = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    hit = hit || s.Touched(kCx + int32_t(std::lround(std::cos(t) * 38)) + dx,
                                           kCy - int32_t(std::lround(std::sin(t) * 38 * kYScale / kXScale)) + dy);
            EXPECT_TRUE(hit) << "width " << width << ", outer ring at " << a << " degrees";
        }
        // Between the rings nothing: no radial end lines.
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 160; ++x) {
                double r = Sector::RadiusOf(x, y);
                if (r > 9.0 && r < 34.0) {
                    EXPECT_FALSE(s.Touched(x, y)) << x << "," << y;
                }
            }
    }
    // Just below: a gap of a degree, and the two radial ends are there.
    Sector narrow(358, 10, 70, -1230);
    int ends = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            double r = Sector::RadiusOf(x, y);
            if (r > 9.0 && r < 34.0) ends += narrow.Touched(x, y);
        }
    EXPECT_GT(ends, 20);
}

TEST(SkinSectorTest, ZeroWidthIsOneRadialLineAtTheCentreAngle) {
    Sector s(0, 10, 70, -900);  // shown 90.0: straight up
    ASSERT_GT(s.Count(), 0);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x)
            if (s.Touched(x, y)) {
                EXPECT_LE(std::abs(x - kCx), 1) << x << "," << y;
                EXPECT_LT(y, kCy) << x << "," << y;
            }
}

TEST(SkinSectorTest, WholeTurnsOfTheStoredAngleDrawTheSameSector) {
    Sector once(40, 10, 70, -1230), turned(40, 10, 70, -1230 - 3 * 3600);
    EXPECT_EQ(HashFrame(once.image), HashFrame(turned.image));
}

TEST(SkinSectorTest, ValuesFarOutsideTheRangesStayInsideTheImage) {
    // The scope image as a view into the middle of a larger picture: the
    // ring of 10 pixels around it must stay untouched.
    struct Case {
        int32_t hueWidth, lower, upper, centreAngle;
    };
    const Case cases[] = {{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN},
                          {INT32_MIN, 0, 120, INT32_MAX},
                          {-40, 500, -500, 12345},
                          {360, 0, 1000, 0}};
    for (const Case& c : cases) {
        TestFrame outer(180, 140, kBlack);
        FrameBuffer view{0, 0, 160, 120, 4 * 180, {0, 0}, outer.pixels.data() + 10 * 180 + 10};
        FrameBuffer* master = &view;
        DrawSkinSector(&master, kXScale, kYScale, kCx, kCy, c.hueWidth, c.lower, c.upper, c.centreAngle);
        for (int32_t y = 0; y < 140; ++y)
            for (int32_t x = 0; x < 180; ++x) {
                bool inside = x >= 10 && x < 170 && y >= 10 && y < 130;
                if (!inside) {
                    EXPECT_EQ(outer.at(x, y), kBlack) << "width " << c.hueWidth << " at " << x << "," << y;
                }
            }
    }
}

}  // namespace
