// The area two frames both cover. The host hands a filter frames of one
// size; anything else is worked on within this area, so that neither frame
// is read or written outside its bounds.
#pragma once
#include <cstdint>

#include "host_records.h"

struct FrameArea {
    int32_t width, height;  // never negative
};

inline FrameArea CommonArea(const FrameBuffer& a, const FrameBuffer& b) {
    const int32_t width = FrameWidth(a) < FrameWidth(b) ? FrameWidth(a) : FrameWidth(b);
    const int32_t height = FrameHeight(a) < FrameHeight(b) ? FrameHeight(a) : FrameHeight(b);
    return FrameArea{width > 0 ? width : 0, height > 0 ? height : 0};
}
