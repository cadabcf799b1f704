// The picture monitor's zoom, pan, split and scrubber arithmetic.
#include <gtest/gtest.h>

#include "framework/dialog/monitor_geometry.h"

namespace {

// The preview and the interior are both 160 x 120, so step 1 shows the preview at 1:1.
const MonitorSizes kSizes{160, 120, 160, 120};

TEST(DialogMonitorZoom, SetUpForEqualPreviewAndInterior) {
    ZoomState z = SetUpZoom(kSizes);
    // The bounds checked in the next test treat step s as factor table entry s + zoomBase - 2, so
    // steps 2 to 8 read entries 7 to 13.
    EXPECT_EQ(z.zoomBase, 7);
    EXPECT_EQ(z.oneToOneStep, 1);
    EXPECT_EQ(z.zoomStepCount, 8);
    EXPECT_EQ(z.zoomStep, 1);
    const double factors[] = {1.5, 2, 3, 4, 5, 8, 10};
    for (int s = 2; s <= 8; ++s) EXPECT_EQ(ZoomFactorOf(z, s), factors[s - 2]) << s;
}

TEST(DialogMonitorZoom, SetUpNeverRunsPastTheFactorTable) {
    // A preview far smaller than the interior has no 1:1 step after the
    // first magnifying factor; the search stops at the table's end.
    ZoomState z = SetUpZoom(MonitorSizes{8, 6, 160, 120});
    EXPECT_EQ(z.zoomBase, 15);
    // Both checks keep the table entry of a step at or below the last entry, 15.
    EXPECT_LE(z.oneToOneStep + z.zoomBase - 2, 15);
    EXPECT_LE(z.zoomStepCount + z.zoomBase - 2, 15);
}

TEST(DialogMonitorZoom, ZoomInCentresTheClickedPixelAndStopsAtTheLastStep) {
    ZoomState z = SetUpZoom(kSizes);
    ASSERT_TRUE(ZoomInAt(&z, kSizes, 80, 60));
    EXPECT_EQ(z.zoomStep, 2);
    EXPECT_EQ(z.panX, 40);  // (80 - 80 / 1.5) * 1.5
    EXPECT_EQ(z.panY, 30);
    // Six more clicks reach step 8, the last of the zoomStepCount steps.
    for (int i = 3; i <= 8; ++i) ASSERT_TRUE(ZoomInAt(&z, kSizes, 80, 60)) << i;
    EXPECT_EQ(z.zoomStep, 8);
    ZoomState before = z;
    EXPECT_FALSE(ZoomInAt(&z, kSizes, 10, 10));  // the ninth click changes nothing
    EXPECT_EQ(z.zoomStep, 8);
    EXPECT_EQ(z.panX, before.panX);
}

TEST(DialogMonitorZoom, ZoomNearTheEdgesIsClampedToThePanLimits) {
    ZoomState z = SetUpZoom(kSizes);
    ASSERT_TRUE(ZoomInAt(&z, kSizes, 159, 119));
    EXPECT_EQ(z.panX, 80);  // limit of step 2: 160 * 1.5 - 160
    EXPECT_EQ(z.panY, 60);
    z = SetUpZoom(kSizes);
    // Zooming at the origin would put the pan below zero, so it clamps to 0.
    ASSERT_TRUE(ZoomInAt(&z, kSizes, 0, 0));
    EXPECT_EQ(z.panX, 0);
    EXPECT_EQ(z.panY, 0);
}

TEST(DialogMonitorZoom, ZoomOutToStepOneResetsPan) {
    ZoomState z = SetUpZoom(kSizes);
    ZoomInAt(&z, kSizes, 150, 110);
    ZoomInAt(&z, kSizes, 150, 110);
    ASSERT_EQ(z.zoomStep, 3);
    // Zooming out from step 3 must clamp the pan again to the smaller limit of step 2.
    ASSERT_TRUE(ZoomOutAt(&z, kSizes, 80, 60));
    EXPECT_EQ(z.zoomStep, 2);
    EXPECT_LE(z.panX, PanLimitX(z, kSizes, 2));
    ASSERT_TRUE(ZoomOutAt(&z, kSizes, 80, 60));
    // Returning to step 1 clears the pan, and a further zoom out reports false.
    EXPECT_EQ(z.zoomStep, 1);
    EXPECT_EQ(z.panX, 0);
    EXPECT_EQ(z.panY, 0);
    EXPECT_FALSE(ZoomOutAt(&z, kSizes, 80, 60));
}

TEST(DialogMonitorPan, DragStopsAtTheEdgeAndTurnsBackAtOnce) {
    ZoomState z = SetUpZoom(kSizes);
    ZoomInAt(&z, kSizes, 80, 60);  // step 2, pan 40, 30; limits 80, 60
    int32_t mouseX = 100, mouseY = 50;
    // Pan 40 + 100 = 140 exceeds the limit 80, so 60 is cut off and the mouse anchor moves by it;
    // dragging back then moves the picture at once instead of first making up the overshoot.
    ASSERT_TRUE(PanBy(&z, kSizes, -100, 0, &mouseX, &mouseY));  // drag left: pan grows
    EXPECT_EQ(z.panX, 80);
    EXPECT_EQ(mouseX, 160);  // the anchor moved by the 60 cut off
    ASSERT_TRUE(PanBy(&z, kSizes, 70, 0, &mouseX, &mouseY));   // back right
    EXPECT_EQ(z.panX, 10);
    // Pan 30 - 45 = -15 clamps to 0, and the 15 cut off moves the anchor from 50 to 35.
    ASSERT_TRUE(PanBy(&z, kSizes, 0, 45, &mouseX, &mouseY));
    EXPECT_EQ(z.panY, 0);
    EXPECT_EQ(mouseY, 35);
    // A zero move changes nothing and reports false.
    EXPECT_FALSE(PanBy(&z, kSizes, 0, 0, &mouseX, &mouseY));
}

TEST(DialogMonitorMapping, PreviewPixelsAndVisibleRectangle) {
    ZoomState z = SetUpZoom(kSizes);
    int32_t px, py;
    MonitorToPreview(z, kSizes, 159, 119, &px, &py);
    EXPECT_EQ(px, 159);
    EXPECT_EQ(py, 119);
    // Fitting a 320 x 240 preview into 160 x 120 doubles the coordinates.
    MonitorToPreview(SetUpZoom(MonitorSizes{320, 240, 160, 120}), MonitorSizes{320, 240, 160, 120},
                     10, 7, &px, &py);
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 14);
    ZoomInAt(&z, kSizes, 80, 60);
    // At step 2 with pan 40, (80 + 40) / 1.5 = 80 recovers the clicked pixel.
    MonitorToPreview(z, kSizes, 80, 60, &px, &py);
    EXPECT_EQ(px, 80);  // the clicked pixel sits in the middle
    EXPECT_EQ(py, 60);
    // The visible part starts at pan / 1.5, giving 40 / 1.5 truncated to 26 and 30 / 1.5 = 20, and
    // spans about 160 / 1.5 by 120 / 1.5 preview pixels.
    HostRect r = VisiblePreviewRect(z, kSizes);
    EXPECT_EQ(r.left, 26);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 132);
    EXPECT_EQ(r.bottom, 100);
}

TEST(DialogMonitorSplit, PositionFollowsTheMouse) {
    const struct {
        int32_t x, split;
    } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 409}, {81, 32768}, {160, 65126}, {161, 65536}, {400, 65536}};
    // The split is (x - 1) * 65536 / width, truncated and clamped to 0..65536: x = 2 gives 409.6,
    // so 409, and x = 160 gives 65126.
    for (const auto& c : cases) EXPECT_EQ(SplitPositionAt(c.x, 160), c.split) << c.x;
}

TEST(DialogScrubber, StepsWithinTheRange) {
    const struct {
        int32_t code, position, thumb;
        bool accepted;
        int32_t next;
    } cases[] = {
        {kScrubLineLeft, 0, 0, false, 0},     {kScrubLineLeft, 3, 0, true, 2},
        {kScrubLineRight, 10, 0, false, 0},   {kScrubLineRight, 9, 0, true, 10},
        {kScrubPageLeft, 2, 0, true, 0},      {kScrubPageRight, 8, 0, true, 10},
        {kScrubPageRight, 0, 0, true, 3},     {kScrubThumbTrack, 0, 7, true, 7},
        {kScrubThumbPosition, 5, 1, true, 1}, {6 /* SB_TOP */, 5, 0, false, 0},
        {8 /* SB_ENDSCROLL */, 5, 0, false, 0},
    };
    for (const auto& c : cases) {
        int32_t next = -99;
        // The range is 0 to 10 with a page of 3. Line steps are refused at the ends and page steps
        // clamp (2 - 3 gives 0, 8 + 3 gives 10). Thumb codes take the thumb value, and other codes
        // are refused.
        EXPECT_EQ(ScrubberStep(c.code, c.position, 0, 10, 3, c.thumb, &next), c.accepted)
            << c.code << " at " << c.position;
        if (c.accepted) {
            EXPECT_EQ(next, c.next) << c.code << " at " << c.position;
        }
    }
}

TEST(DialogScrubber, RateOfTheHostRecord) {
    HostFilterRecord record{};
    TimeRate rate{0, 30000, 1001};
    record.recordVersion = 5;
    record.timeRate = &rate;
    // 30000 / 1001 = 29.97 gives 30, so the rate is rounded rather than truncated.
    EXPECT_EQ(RecordFrameRate(record), 30);
    EXPECT_EQ(RecordRateScale(record), 1001);
    rate.scale = 0;  // a damaged record divides by nothing
    // With a zero scale the rate reads 0 and the scale reads 1 instead of 0.
    EXPECT_EQ(RecordFrameRate(record), 0);
    EXPECT_EQ(RecordRateScale(record), 1);
}

}  // namespace
