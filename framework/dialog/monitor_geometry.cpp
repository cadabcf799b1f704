/*
 * Portable monitor geometry. SetUpZoom finds where magnification starts in the shared factor
 * table, and the zoom, pan and mapping functions read that base and the current step from
 * ZoomState. Step 1 fits the whole preview to the interior. Steps from 2 index the table at step +
 * zoomBase - 2, clamped to the table. Pan offsets are magnified pixels kept between 0 and the
 * step's pan limit. The split, scrubber and frame-rate helpers are separate pure calculations.
 */
#include "monitor_geometry.h"

#include "framework/host/numeric.h"

// Ascending order; SetUpZoom relies on it to find the first magnifying factor, 1.0 and 10.0.
const double kZoomFactors[kZoomFactorCount] = {0.1, 0.25, 0.33, 0.5, 0.66, 0.75, 1.0, 1.5,
                                               2.0, 3.0,  4.0,  5.0, 8.0,  10.0, 15.0, 20.0};

namespace {

// Index into the factor table for a step >= 2, kept inside the table so a
// damaged state never reads past it.
int32_t FactorIndex(const ZoomState& z, int32_t step) {
    // Example: with zoomBase 2, step 2 gives index 2 (0.33) and step 6 gives index 6 (1.0).
    int32_t i = step + z.zoomBase - 2;
    return i < 0 ? 0 : (i >= kZoomFactorCount ? kZoomFactorCount - 1 : i);
}

int32_t ClampPan(int32_t pan, int32_t limit) {
    if (pan > limit) pan = limit;
    return pan < 0 ? 0 : pan;
}

}  // namespace

ZoomState SetUpZoom(const MonitorSizes& s) {
    ZoomState z{};
    int16_t base = 0;
    // zoomBase becomes the first factor that makes the preview larger than the interior both ways.
    // Example, a 640x480 preview in a 164x124 interior: 0.25 gives 160 wide, which fits, while
    // 0.33 gives 211x158, so base is 2.
    while (base < kZoomFactorCount - 1 &&
           (s.w * kZoomFactors[base] <= s.W || s.h * kZoomFactors[base] <= s.H))
        ++base;
    z.zoomBase = base;
    int16_t step = 1;
    // oneToOneStep is the step whose factor is 1.0. With base 2 that is index 6, step 6. If no
    // such step is found, the loop stops at the last table index.
    while (step + base - 2 < kZoomFactorCount - 1 &&
           !(step + base - 2 >= 0 && kZoomFactors[step + base - 2] == 1.0))
        ++step;
    z.oneToOneStep = step;
    step = 1;
    // zoomStepCount is the first step whose factor reaches 10.0: index 13, step 13 for base 2.
    // Zooming in stops there.
    while (step + base - 2 < kZoomFactorCount - 1 &&
           !(step + base - 2 >= 0 && kZoomFactors[step + base - 2] >= 10.0))
        ++step;
    z.zoomStepCount = step;
    z.zoomStep = 1;
    return z;
}

double ZoomFactorOf(const ZoomState& z, int32_t step) { return kZoomFactors[FactorIndex(z, step)]; }

int32_t PanLimitX(const ZoomState& z, const MonitorSizes& s, int32_t step) {
    // At step 1 the preview fits, so there is no pan. A magnified size still below the interior
    // also gives 0.
    if (step <= 1) return 0;
    int32_t limit = TruncToInt32(s.w * ZoomFactorOf(z, step) - s.W);
    return limit < 0 ? 0 : limit;
}

int32_t PanLimitY(const ZoomState& z, const MonitorSizes& s, int32_t step) {
    if (step <= 1) return 0;
    int32_t limit = TruncToInt32(s.h * ZoomFactorOf(z, step) - s.H);
    return limit < 0 ? 0 : limit;
}

void MonitorToPreview(const ZoomState& z, const MonitorSizes& s, int32_t x, int32_t y, int32_t* px,
                      int32_t* py) {
    if (z.zoomStep <= 1) {
        // Fitted step: a 16.16 fixed-point ratio of preview to interior, rounded by adding just
        // under a half. Example: w 640, W 164 gives fx 255750, and x 82 maps to (255750*82 +
        // 32767) >> 16 = 320.
        int64_t fx = s.W > 0 ? (int64_t(s.w) * 65536) / s.W : 0;
        int64_t fy = s.H > 0 ? (int64_t(s.h) * 65536) / s.H : 0;
        *px = int32_t((fx * x + 32767) >> 16);
        *py = int32_t((fy * y + 32767) >> 16);
        return;
    }
    // Magnified: adding the pan gives the magnified coordinate, and dividing by the factor gives
    // the preview pixel.
    double f = ZoomFactorOf(z, z.zoomStep);
    *px = TruncToInt32((z.panX + x) / f);
    *py = TruncToInt32((z.panY + y) / f);
}

bool ZoomInAt(ZoomState* z, const MonitorSizes& s, int32_t x, int32_t y) {
    if (z->zoomStep >= z->zoomStepCount) return false;
    int32_t px, py;
    MonitorToPreview(*z, s, x, y, &px, &py);
    int32_t next = z->zoomStep + 1;
    double f = ZoomFactorOf(*z, next);
    // The new pan centres the clicked preview pixel: (px - W/2/f)*f = px*f - W/2 before clamping.
    // Example: px 320, f 1.0, W 164 gives pan 238.
    int32_t panX = TruncToInt32((px - (s.W / 2) / f) * f);
    int32_t panY = TruncToInt32((py - (s.H / 2) / f) * f);
    z->panX = int16_t(ClampPan(panX, PanLimitX(*z, s, next)));
    z->panY = int16_t(ClampPan(panY, PanLimitY(*z, s, next)));
    z->zoomStep = int16_t(next);
    return true;
}

bool ZoomOutAt(ZoomState* z, const MonitorSizes& s, int32_t x, int32_t y) {
    if (z->zoomStep <= 1) return false;
    double f = ZoomFactorOf(*z, z->zoomStep);
    // The step below; at step 2 this is the factor before the first magnifying one.
    double below = kZoomFactors[FactorIndex(*z, z->zoomStep - 1)];
    // Preview pixel under the click at the current factor. At step 2, below is the fitting step's
    // neighbour in the table.
    int32_t px = TruncToInt32((z->panX + x) / f);
    int32_t py = TruncToInt32((z->panY + y) / f);
    int32_t panX = TruncToInt32((px - (s.W / 2) / below) * below);
    int32_t panY = TruncToInt32((py - (s.H / 2) / below) * below);
    // The step is lowered before the limits are read, so they belong to the new step. At step 1
    // both limits are 0 and the pan resets.
    z->zoomStep = int16_t(z->zoomStep - 1);
    z->panX = int16_t(ClampPan(panX, PanLimitX(*z, s, z->zoomStep)));
    z->panY = int16_t(ClampPan(panY, PanLimitY(*z, s, z->zoomStep)));
    return true;
}

bool PanBy(ZoomState* z, const MonitorSizes& s, int16_t dx, int16_t dy, int32_t* mouseX,
           int32_t* mouseY) {
    if (dx == 0 && dy == 0) return false;
    int32_t limitX = PanLimitX(*z, s, z->zoomStep), limitY = PanLimitY(*z, s, z->zoomStep);
    // Dragging right (dx > 0) lowers the pan, so the picture follows the mouse.
    int32_t panX = z->panX - dx, panY = z->panY - dy;
    // Any overshoot moves the mouse point. Example: pan 10 and dx 15 gives -5, which clamps to 0
    // and lowers mouseX by 5, so the next drag delta counts from where the picture actually
    // stopped.
    if (panX < 0) {
        *mouseX += panX;
        panX = 0;
    }
    if (panX > limitX) {
        *mouseX += panX - limitX;
        panX = limitX;
    }
    if (panY < 0) {
        *mouseY += panY;
        panY = 0;
    }
    if (panY > limitY) {
        *mouseY += panY - limitY;
        panY = limitY;
    }
    z->panX = int16_t(panX);
    z->panY = int16_t(panY);
    return true;
}

HostRect VisiblePreviewRect(const ZoomState& z, const MonitorSizes& s) {
    // Fitted: the whole preview is visible.
    if (z.zoomStep <= 1) return HostRect{0, 0, s.w, s.h};
    double f = ZoomFactorOf(z, z.zoomStep);
    HostRect r;
    r.left = TruncToInt32(z.panX / f);
    r.top = TruncToInt32(z.panY / f);
    // Right edge: the interior width in preview pixels plus the pan in preview pixels, each
    // truncated.
    r.right = TruncToInt32(TruncToInt32(s.W / f) + z.panX / f);
    r.bottom = TruncToInt32(TruncToInt32(s.H / f) + z.panY / f);
    return r;
}

int32_t SplitPositionAt(int32_t x, int32_t W) {
    // The interior starts at x = 1 inside the 1-pixel frame. Example: W 164 and x 83 gives
    // 82*65536/164 = 32768, the middle.
    if (x < 2) return 0;
    if (x >= W + 1 || W <= 0) return 65536;
    return int32_t(int64_t(x - 1) * 65536 / W);
}

bool ScrubberStep(int32_t code, int32_t p, int32_t minimum, int32_t maximum, int32_t page,
                  int32_t thumb, int32_t* next) {
    int64_t v;
    switch (code) {
        case kScrubLineLeft:
            // Line steps are refused at the ends while page steps clamp to them. int64 keeps p ±
            // page from overflowing.
            if (int64_t(p) - 1 < minimum) return false;
            *next = p - 1;
            return true;
        case kScrubLineRight:
            if (int64_t(p) + 1 > maximum) return false;
            *next = p + 1;
            return true;
        case kScrubPageLeft:
            v = int64_t(p) - page;
            *next = v < minimum ? minimum : int32_t(v);
            return true;
        case kScrubPageRight:
            v = int64_t(p) + page;
            *next = v > maximum ? maximum : int32_t(v);
            return true;
        case kScrubThumbPosition:
        case kScrubThumbTrack:
            *next = thumb;
            return true;
        default:
            return false;
    }
}

int32_t RecordFrameRate(const HostFilterRecord& record) {
    if (record.recordVersion < 5) {
        // Before version 5 the pointer field holds the rate itself in its low 16 bits, read as
        // signed.
        return int16_t(reinterpret_cast<uintptr_t>(record.timeRate) & 0xFFFF);
    }
    if (!record.timeRate || record.timeRate->scale == 0) return 0;
    uint32_t scale = uint32_t(record.timeRate->scale), value = uint32_t(record.timeRate->value);
    // Rounded to nearest. Example: value 30000 and scale 1001 gives (500 + 30000) / 1001 = 30.
    return int32_t((scale / 2 + value) / scale);
}

int32_t RecordRateScale(const HostFilterRecord& record) {
    // 1 in every case where RecordFrameRate has no scale to divide by.
    if (record.recordVersion < 5 || !record.timeRate || record.timeRate->scale == 0) return 1;
    return record.timeRate->scale;
}
