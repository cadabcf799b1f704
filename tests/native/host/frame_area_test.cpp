// The area two frames both cover, which every filter keeps its reads and
// writes within.
#include <gtest/gtest.h>

#include "framework/host/frame_area.h"

namespace {

// Builds a frame from its bounds alone; every other member stays zero-initialised, so no pixels or
// row length are involved.
FrameBuffer Frame(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    FrameBuffer f{};
    f.left = left;
    f.top = top;
    f.right = right;
    f.bottom = bottom;
    return f;
}

// Expected values are the smaller of the two right - left widths and the smaller of the two bottom
// - top heights, floored at zero. For example, Frame(10, 20, 30, 25) is 20 by 5, and Frame(5, 0,
// 2, 8) has width 2 - 5 = -3, which gives 0.
TEST(FrameArea, IsTheSmallerExtentOfEachFrameAndNeverNegative) {
    const struct {
        FrameBuffer a, b;
        int32_t width, height;
    } cases[] = {
        {Frame(0, 0, 720, 486), Frame(0, 0, 720, 486), 720, 486},
        {Frame(0, 0, 720, 486), Frame(0, 0, 640, 500), 640, 486},
        {Frame(0, 0, 16, 9), Frame(0, 0, 32, 4), 16, 4},
        {Frame(10, 20, 30, 25), Frame(0, 0, 100, 100), 20, 5},  // extents, not corners
        {Frame(0, 0, 0, 8), Frame(0, 0, 8, 8), 0, 8},
        {Frame(5, 0, 2, 8), Frame(0, 0, 8, 8), 0, 8},  // right of left: empty
        {Frame(0, 0, 8, 8), Frame(0, 9, 8, 3), 8, 0},
        {Frame(4, 4, 0, 0), Frame(3, 3, 1, 1), 0, 0},
    };
    for (const auto& c : cases) {
        // Every case runs in both argument orders, so CommonArea must not depend on which frame
        // comes first.
        for (const bool swapped : {false, true}) {
            const FrameArea area = swapped ? CommonArea(c.b, c.a) : CommonArea(c.a, c.b);
            EXPECT_EQ(area.width, c.width) << c.a.right << "x" << c.a.bottom << " and " << c.b.right;
            EXPECT_EQ(area.height, c.height) << c.a.right << "x" << c.a.bottom << " and " << c.b.right;
        }
    }
}

}  // namespace
