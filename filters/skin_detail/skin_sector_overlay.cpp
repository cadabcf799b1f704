#include "skin_sector_overlay.h"

#include <cmath>

#include "framework/host/numeric.h"
#include "framework/monitors/drawing.h"
#include "skin_detail_process.h"

namespace {

const PenColor kSectorColor = {0xFFFF, 0, 0};
const double kRadiansPerDegree = 0.01745329;
const double kArcStep = 0.017453291666666666;
// Radii past this lie far outside any scope image; the bound keeps the
// point arithmetic finite for thresholds far outside the dialog's ranges.
const int32_t kMaxRadius = 1 << 16;

struct Radii {
    int32_t x, y;
};

struct Point {
    int32_t x, y;
};

Point OnEllipse(int32_t cx, int32_t cy, double angle, const Radii& r) {
    return Point{TruncToInt32(cx + std::cos(angle) * r.x), TruncToInt32(cy + std::sin(angle) * r.y)};
}

void Line(const Point& a, const Point& b, const ColorRamp& ramp) {
    DrawAntialiasedLine(a.x, a.y, b.x, b.y, ramp);
}

// Both arcs from `start` to `end` in steps of one degree.
void Arcs(int32_t cx, int32_t cy, double start, double end, const Radii& inner, const Radii& outer,
          const ColorRamp& ramp) {
    while (start < end) {
        double next = start + kArcStep < end ? start + kArcStep : end;
        Line(OnEllipse(cx, cy, start, inner), OnEllipse(cx, cy, next, inner), ramp);
        Line(OnEllipse(cx, cy, start, outer), OnEllipse(cx, cy, next, outer), ramp);
        start += kArcStep;
    }
}

}  // namespace

int32_t SkinSectorRadius(int32_t scale, int32_t threshold) {
    int64_t k = (int64_t(threshold) * 356 + 128) >> 8;
    int64_t r = (int64_t(scale) * k + 32768) >> 16;
    if (r > kMaxRadius) return kMaxRadius;
    if (r < -kMaxRadius) return -kMaxRadius;
    return int32_t(r);
}

void DrawSkinSector(FrameHandle work, int32_t xScale, int32_t yScale, int32_t cx, int32_t cy,
                    int32_t hueWidth, int32_t lowerSaturation, int32_t upperSaturation,
                    int32_t centreAngle) {
    if (!work || !*work) return;
    FrameHandle oldTarget = GetDrawingTarget();
    PenColor oldPen = GetPenColor();
    SetDrawingTarget(work);
    SetPenColor(kSectorColor);
    ColorRamp ramp;
    BuildColorRamp(&ramp);

    Radii inner = {SkinSectorRadius(xScale, lowerSaturation), SkinSectorRadius(yScale, lowerSaturation)};
    Radii outer = {SkinSectorRadius(xScale, upperSaturation), SkinSectorRadius(yScale, upperSaturation)};
    // The stored angle is the negated shown one; in image coordinates (y
    // down) it therefore lies counter-clockwise from the B-Y axis.
    int32_t m = (centreAngle % 3600) / 10;
    if (SkinHueWindowCoversAllHues(hueWidth)) {
        Arcs(cx, cy, (m - 180) * kRadiansPerDegree, (m + 180) * kRadiansPerDegree, inner, outer, ramp);
    } else {
        int32_t h = hueWidth / 2;
        double first = (m - h) * kRadiansPerDegree, last = (m + h) * kRadiansPerDegree;
        Arcs(cx, cy, first, last, inner, outer, ramp);
        Line(OnEllipse(cx, cy, first, inner), OnEllipse(cx, cy, first, outer), ramp);
        Line(OnEllipse(cx, cy, last, inner), OnEllipse(cx, cy, last, outer), ramp);
    }

    SetPenColor(oldPen);
    SetDrawingTarget(oldTarget);
}
