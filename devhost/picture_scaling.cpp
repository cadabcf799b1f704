/*
 * Fills a frame rectangle from a Picture by nearest-sample scaling, mapping rectangle rows counted
 * from the top onto the frame's bottom-up rows and skipping pixels outside the frame.
 */
#include "picture_scaling.h"

void DrawPictureScaled(const Picture& p, const FrameBuffer& f, const HostRect& rect) {
    const int32_t fw = FrameWidth(f), fh = FrameHeight(f);
    const int64_t rw = int64_t(rect.right) - rect.left, rh = int64_t(rect.bottom) - rect.top;
    if (rw <= 0 || rh <= 0 || p.width <= 0 || p.height <= 0) return;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        if (y - f.top < 0 || y - f.top >= fh) continue;
        // The sample nearest each target pixel's centre.
        const int32_t sy = int32_t((int64_t(y - rect.top) * 2 + 1) * p.height / (2 * rh));
        uint32_t* row = FrameRow(f, fh - 1 - (y - f.top));
        for (int32_t x = rect.left; x < rect.right; ++x) {
            if (x - f.left < 0 || x - f.left >= fw) continue;
            const int32_t sx = int32_t((int64_t(x - rect.left) * 2 + 1) * p.width / (2 * rw));
            row[x - f.left] = p.pixels[size_t(sy) * size_t(p.width) + size_t(sx)];
        }
    }
}
