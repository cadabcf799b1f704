// Vectorscope: gain by calibration and levels, plotted positions, limits,
// overlay callback, sample cross; the graticule picture's targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/monitors/graticules.h"
#include "framework/monitors/vectorscope.h"
#include "tests/support/test_frames.h"

namespace {

// Full scale is 65536, so Find only picks out pixels drawn at full strength in each colour.
uint32_t Trace() { return ScaledPixel(kVectorscopeTraceColor, 65536); }
uint32_t Marker() { return ScaledPixel(kVectorscopeMarkerColor, 65536); }

// memoryRow is the row index in frame memory, as FrameRow uses it.
struct Point {
    int32_t x, memoryRow;
    bool operator==(const Point& o) const { return x == o.x && memoryRow == o.memoryRow; }
};

std::vector<Point> Find(const TestFrame& image, uint32_t word) {
    std::vector<Point> found;
    for (int32_t row = 0; row < image.height(); ++row)
        for (int32_t x = 0; x < image.width(); ++x)
            if (FrameRow(image.frame, row)[x] == word) found.push_back({x, row});
    return found;
}

// A uniform 160 x 120 source puts every sample at one point. The gain is computed for a 160 x 120
// control, so the centre is (80,60).
TestFrame Scope(uint32_t fill, int32_t calibration, const Levels& levels, VectorscopeOptions o = {}) {
    TestFrame source(160, 120, fill);
    TestFrame work(160, 120);
    DrawVectorscopeImage(source.frame, work.handle(), ComputeVectorscopeGain(calibration, levels, 160, 120), o);
    return work;
}

TEST(VectorscopeTest, GreyPlotsOnePointAtTheCentre) {
    // Black, mid grey and white carry no chroma, so each plots a single point at the centre.
    for (uint32_t grey : {0xFF000000u, 0xFF646464u, 0xFFFFFFFFu}) {
        std::vector<Point> points = Find(Scope(grey, 1, {255, 0, 0}), Trace());
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0], (Point{80, 60}));
    }
}

TEST(VectorscopeTest, RedBarsLandOnTheRedTargetForTheirCalibration) {
    struct { uint32_t red; int32_t calibration; } cases[] = {{0xFFBF0000, 1}, {0xFFFF0000, 0}};
    for (const auto& c : cases) {
        std::vector<Point> points = Find(Scope(c.red, c.calibration, {255, 0, 0}), Trace());
        ASSERT_EQ(points.size(), 1u);
        // 75 % red at calibration 1 and 100 % red at calibration 0 land on the same spot, which is
        // also the first graticule target.
        EXPECT_EQ(points[0], (Point{80 - 11, 60 + 46}));
    }
    // 100 % red lies beyond the limits of the "75" calibration: not plotted.
    EXPECT_TRUE(Find(Scope(0xFFFF0000, 1, {255, 0, 0}), Trace()).empty());
}

TEST(VectorscopeTest, GainFollowsCalibrationLevelsAndControlSize) {
    VectorscopeGain g75 = ComputeVectorscopeGain(1, {255, 0, 0}, 160, 120);
    VectorscopeGain g100 = ComputeVectorscopeGain(0, {255, 0, 0}, 160, 120);
    VectorscopeGain narrow = ComputeVectorscopeGain(1, {235, 16, 200}, 160, 120);
    // For full-range levels the scale is this constant over 255. Narrower levels divide by 235-16
    // = 219 instead, which makes the scale larger.
    EXPECT_EQ(g75.xScale, 6570585 / 255);
    EXPECT_EQ(g100.yScale, 4927875 / 255);
    EXPECT_EQ(narrow.xScale, 6570585 / 219);  // raised by 255 / 219
    EXPECT_GT(narrow.xScale, g75.xScale);
    // An unknown calibration falls back to the same gain as calibration 1.
    EXPECT_EQ(ComputeVectorscopeGain(5, {255, 0, 0}, 160, 120).xScale, g75.xScale);  // unknown: "75"
    VectorscopeGain big = ComputeVectorscopeGain(1, {255, 0, 0}, 320, 240);  // larger control
    // Doubling the control width halves the scale.
    EXPECT_EQ(big.xScale, g75.xScale * 160 / 320);
    VectorscopeGain none = ComputeVectorscopeGain(1, {255, 0, 0}, 0, -3);  // no control area
    // A zero or negative control size still gives scales of at least 1.
    EXPECT_GE(none.xScale, 1);
    EXPECT_GE(none.yScale, 1);
    EXPECT_EQ(g75.cx, 80);
    EXPECT_EQ(g75.cy, 60);
}

TEST(VectorscopeTest, RowStepAndNotShown) {
    // Rows alternate grey and 75 % red: 35 lines over 120 (step 3) from row 0
    // and every row both see grey; "every line" also sees red.
    TestFrame source(160, 120);
    for (int32_t row = 0; row < 120; ++row)
        for (int32_t x = 0; x < 160; ++x) FrameRow(source.frame, row)[x] = row % 3 == 0 ? 0xFF808080 : 0xFFBF0000;
    VectorscopeGain gain = ComputeVectorscopeGain(1, {255, 0, 0}, 160, 120);
    for (int32_t lines : {35, 0}) {
        VectorscopeOptions o;
        o.lineCount = lines;
        TestFrame work(160, 120);
        DrawVectorscopeImage(source.frame, work.handle(), gain, o);
        EXPECT_EQ(Find(work, Trace()).size(), lines == 35 ? 1u : 2u);
    }
    VectorscopeOptions off;
    // With shown false, the work frame ends up exactly equal to the graticule picture.
    off.shown = false;
    TestFrame work(160, 120), graticule(160, 120);
    DrawVectorscopeImage(source.frame, work.handle(), gain, off);
    CopyVectorscopeGraticule(graticule.frame);
    EXPECT_EQ(HashFrame(work), HashFrame(graticule));
}

struct OverlayCall {
    int calls = 0;
    int32_t xScale = 0, yScale = 0, cx = 0, cy = 0;
    bool sawPoints = false;
};

// context carries the OverlayCall. sawPoints checks that the centre trace point is already in the
// work frame when the overlay runs.
void RecordOverlay(int32_t xScale, int32_t yScale, int32_t cx, int32_t cy, FrameHandle work, void* context) {
    OverlayCall* call = static_cast<OverlayCall*>(context);
    ++call->calls;
    call->xScale = xScale;
    call->yScale = yScale;
    call->cx = cx;
    call->cy = cy;
    // The handle is dereferenced twice to reach the frame.
    call->sawPoints = FrameRow(**work, 60)[80] == ScaledPixel(kVectorscopeTraceColor, 65536);
}

TEST(VectorscopeTest, OverlayIsCalledAfterThePoints) {
    OverlayCall call;
    VectorscopeOptions o;
    o.overlay = RecordOverlay;
    o.overlayContext = &call;
    Scope(0xFF808080, 1, {255, 0, 0}, o);
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.xScale, 6570585 / 255);
    EXPECT_EQ(call.yScale, 6570585 / 255);
    EXPECT_EQ(call.cx, 80);
    EXPECT_EQ(call.cy, 60);
    EXPECT_TRUE(call.sawPoints);
}

TEST(VectorscopeTest, SampleCrossEvenBeyondTheLimitsAndClippedAtTheEdge) {
    SampleStats stats{};
    VectorscopeOptions o;
    o.stats = &stats;
    o.markSample = true;
    o.intensity = 8192;  // the cross is not faded with the trace
    // 100 % red at "75": not plotted, but its cross is drawn, partly inside.
    stats.sampleR = 255;
    stats.sampleX = 3;
    stats.sampleY = 4;
    std::vector<Point> cross = Find(Scope(0xFF000000, 1, {255, 0, 0}, o), Marker());
    // The expected cross centre uses the same 16.16 rounding as the plot: add 32768 and shift
    // right by 16, then offset by the centre.
    int32_t x = ((-37 * (6570585 / 255) + 32768) >> 16) + 80, y = ((157 * (6570585 / 255) + 32768) >> 16) + 60;
    ASSERT_GE(y, 118);  // the cross reaches past the top of the image
    int inside = 0;
    for (Point p : {Point{x, y - 2}, Point{x, y - 1}, Point{x - 2, y}, Point{x - 1, y}, Point{x, y},
                    Point{x + 1, y}, Point{x + 2, y}, Point{x, y + 1}, Point{x, y + 2}})
        if (p.memoryRow < 120) {
            ++inside;
            EXPECT_NE(std::find(cross.begin(), cross.end(), p), cross.end()) << p.x << "," << p.memoryRow;
        }
    EXPECT_EQ(int(cross.size()), inside);
    EXPECT_LT(inside, 9);
    // A grey sample: the full cross around the centre.
    stats.sampleR = stats.sampleG = stats.sampleB = 128;
    // A grey sample sits at the centre, so all nine pixels of the cross are inside.
    EXPECT_EQ(Find(Scope(0xFF000000, 1, {255, 0, 0}, o), Marker()).size(), 9u);
}

TEST(VectorscopeGraticuleTest, TargetBoxesSurroundTheBarPositions) {
    TestFrame g(160, 120);
    CopyVectorscopeGraticule(g.frame);
    // The six bar offsets from the centre, in memory rows. The first one is where 75 % red plots.
    const int32_t targets[6][2] = {{-11, 46}, {22, 39}, {33, -7}, {11, -46}, {-22, -39}, {-33, 7}};
    for (const auto& t : targets) {
        int32_t x = 80 + t[0], row = 60 + t[1];
        SCOPED_TRACE(x * 1000 + row);
        EXPECT_EQ(FrameRow(g.frame, row)[x], 0u);  // hollow: a plotted bar stays visible
        for (int32_t d = -3; d <= 3; ++d) {
            // Amber at (nearly) full coverage on the box's top and bottom.
            EXPECT_GE(FrameRow(g.frame, row + 3)[x + d] >> 16, 0xC0u);
            EXPECT_GE(FrameRow(g.frame, row - 3)[x + d] >> 16, 0xC0u);
        }
    }
    // The centre dot is painted, unlike the hollow target centres.
    EXPECT_NE(FrameRow(g.frame, 60)[80], 0u);  // centre dot
}

}  // namespace
