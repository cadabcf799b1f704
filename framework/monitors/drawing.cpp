/*
 * Keeps one module-wide target and pen, builds colour ramps from the pen, and draws antialiased
 * lines. DrawAntialiasedLine flips y to bottom-first memory rows, clips through ClipLine (Outcode,
 * MoveToEdge), then plots from both ends inward through Plotter, which blends each pixel with its
 * ramp entry. The fixed-point helpers follow the Win32 multiply-divide and font-height arithmetic.
 */
#include "drawing.h"

#include <cstdlib>
#include <utility>

namespace {
// Module-wide: the dialog is modal and everything draws on its thread.
FrameHandle g_target = nullptr;
PenColor g_pen = {0, 0, 0};

int32_t Outcode(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t code = 0;
    // Bits: 8 left, 4 right, 2 above, 1 below; right and bottom are exclusive, so x == right - 1
    // is still inside.
    if (x < left) code |= 8;
    else if (x > right - 1) code |= 4;
    if (y < top) code |= 2;
    else if (y > bottom - 1) code |= 1;
    return code;
}

// Moves (x, y) onto the first edge its outcode names, along the segment
// between the current endpoints. 64-bit products: the differences of far-out
// endpoints would overflow 32 bits.
void MoveToEdge(int32_t code, int32_t* x, int32_t* y, int64_t dx, int64_t dy, int32_t left,
                int32_t top, int32_t right, int32_t bottom) {
    if (code & 12) {
        // The new y follows the line: (-4, 0) to (6, 10) clipped at left 0 gives y = 0 + 4 x 10 /
        // 10 = 4. dx is not 0 here, since both ends beyond the same edge make ClipLine return
        // false first.
        int32_t e = (code & 8) ? left : right - 1;
        *y = int32_t(*y + (int64_t(e) - *x) * dy / dx);
        *x = e;
    } else {
        int32_t e = (code & 2) ? top : bottom - 1;
        *x = int32_t(*x + (int64_t(e) - *y) * dx / dy);
        *y = e;
    }
}

struct Plotter {
    uint8_t* base;
    int32_t stride;
    int32_t width, height;
    const ColorRamp& ramp;
    // The partner pixel of a Wu pair can lie one step past a clipped end.
    void Plot(int32_t x, int32_t y, int32_t w) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = base + int64_t(y) * stride + 4 * int64_t(x);
        uint32_t word = *reinterpret_cast<uint32_t*>(p);
        // Weight 255 counts as 256 so the old component passes at full strength; weight 0 leaves
        // only the pen's high byte. Traced: old green 200, w 128, pen 0xFFFF (entry 32895) gives
        // (25600 + 32895) >> 8 = 228.
        uint32_t weight = w == 255 ? 256 : uint32_t(w);
        const PenColor& c = ramp.entry[w];
        uint32_t r = (((word >> 16) & 255) * weight + c.r) >> 8;
        uint32_t g = (((word >> 8) & 255) * weight + c.g) >> 8;
        uint32_t b = ((word & 255) * weight + c.b) >> 8;
        *reinterpret_cast<uint32_t*>(p) = uint32_t(255 - w) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
    }
};
}  // namespace

FrameHandle GetDrawingTarget() { return g_target; }
void SetDrawingTarget(FrameHandle target) { g_target = target; }
PenColor GetPenColor() { return g_pen; }
void SetPenColor(const PenColor& color) { g_pen = color; }

void BuildColorRamp(ColorRamp* ramp) {
    // A pen component of 0xFFFF gives entry 0 = 65535, entry 128 = 32895, entry 255 = 510.
    for (int i = 0; i < 256; ++i) {
        ramp->entry[i].r = uint16_t(g_pen.r - i * (g_pen.r >> 8));
        ramp->entry[i].g = uint16_t(g_pen.g - i * (g_pen.g >> 8));
        ramp->entry[i].b = uint16_t(g_pen.b - i * (g_pen.b >> 8));
    }
}

bool ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t left, int32_t top,
              int32_t right, int32_t bottom) {
    int32_t c0 = Outcode(*x0, *y0, left, top, right, bottom);
    int32_t c1 = Outcode(*x1, *y1, left, top, right, bottom);
    while (c0 | c1) {
        // Repeated inside the loop: a segment passing outside a corner would
        // otherwise bounce between two edges for ever.
        if (c0 & c1) return false;
        int64_t dx = int64_t(*x1) - *x0, dy = int64_t(*y1) - *y0;
        if (c0) {
            MoveToEdge(c0, x0, y0, dx, dy, left, top, right, bottom);
            c0 = Outcode(*x0, *y0, left, top, right, bottom);
        } else {
            MoveToEdge(c1, x1, y1, dx, dy, left, top, right, bottom);
            c1 = Outcode(*x1, *y1, left, top, right, bottom);
        }
    }
    return true;
}

void DrawAntialiasedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ColorRamp& ramp) {
    if (!g_target || !*g_target) return;
    const FrameBuffer& f = **g_target;
    int32_t width = FrameWidth(f), height = FrameHeight(f);
    if (width <= 0 || height <= 0) return;
    // Memory rows run bottom first; work in frame-relative columns.
    y0 = int32_t(int64_t(height) - y0 - 1);
    y1 = int32_t(int64_t(height) - y1 - 1);
    // Clipped in the flipped rows against 0..width-1 and 0..height-1; with height 136, image row 0
    // is now row 135.
    if (!ClipLine(&x0, &y0, &x1, &y1, 0, 0, width, height)) return;
    // Ordered by y so one end walks up from y0 while the other walks down from y1.
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int32_t dx = x1 - x0, xdir = 1;
    if (dx < 0) {
        xdir = -1;
        dx = -dx;
    }
    int32_t dy = y1 - y0;
    Plotter plot{reinterpret_cast<uint8_t*>(f.pixels), f.rowBytes, width, height, ramp};
    // Horizontal, vertical and 45-degree lines need no blending: every pixel gets weight 0.
    if (dy == 0) {
        for (int32_t k = 0; k <= dx; ++k) plot.Plot(x0 + k * xdir, y0, 0);
        return;
    }
    if (dx == 0 || dx == dy) {
        int32_t step = dx == 0 ? 0 : xdir;
        for (int32_t k = 0; k <= dy; ++k) plot.Plot(x0 + k * step, y0 + k, 0);
        return;
    }
    // Both ends get full pen; each pass below then steps both ends inward, dy - 1 (or dx - 1)
    // passes.
    plot.Plot(x0, y0, 0);
    plot.Plot(x1, y1, 0);
    uint16_t acc = 0;
    if (dy > dx) {
        // The slope as a 16-bit fraction: dx 3, dy 8 gives 24576, and acc wraps on the third pass
        // (73728), moving x one column.
        uint16_t step = uint16_t((uint32_t(dx) << 16) / uint32_t(dy));
        for (int32_t n = dy - 1; n > 0; --n) {
            uint16_t before = acc;
            acc = uint16_t(acc + step);
            if (acc < before) {  // wrapped past 65535
                x0 += xdir;
                x1 -= xdir;
            }
            ++y0;
            --y1;
            // The fraction's top byte: the main pixel keeps w/256 of its old colour and its
            // neighbour 255 - w; the first pass above gives 96 and 159.
            int32_t w = acc >> 8;
            plot.Plot(x0, y0, w);
            plot.Plot(x0 + xdir, y0, 255 - w);
            plot.Plot(x1, y1, w);
            plot.Plot(x1 - xdir, y1, 255 - w);
        }
    } else {
        uint16_t step = uint16_t((uint32_t(dy) << 16) / uint32_t(dx));
        for (int32_t n = dx - 1; n > 0; --n) {
            uint16_t before = acc;
            acc = uint16_t(acc + step);
            if (acc < before) {  // wrapped past 65535
                ++y0;
                --y1;
            }
            x0 += xdir;
            x1 -= xdir;
            int32_t w = acc >> 8;
            plot.Plot(x0, y0, w);
            plot.Plot(x0, y0 + 1, 255 - w);
            plot.Plot(x1, y1, w);
            plot.Plot(x1, y1 - 1, 255 - w);
        }
    }
}

// Rounded half away from zero before the truncating divide: 3 x 21845 = 65535 gives (65535 +
// 32768) / 65536 = 1, and -65535 gives -1.
int32_t FixedMultiply(int32_t a, int32_t b) {
    int64_t p = int64_t(a) * b;
    bool sameSign = (a < 0) == (b < 0);
    int64_t r = (sameSign ? p + 32768 : p - 32768) / 65536;
    if (r > INT32_MAX || r < INT32_MIN) return -1;
    return int32_t(r);
}

uint32_t ScaledPixel(const PenColor& color, int32_t intensity) {
    // The high byte of each scaled 16-bit component: 0xFFFF at intensity 32768 gives 32768, then
    // 128.
    uint32_t r = uint32_t(FixedMultiply(color.r, intensity)) >> 8 & 255;
    uint32_t g = uint32_t(FixedMultiply(color.g, intensity)) >> 8 & 255;
    uint32_t b = uint32_t(FixedMultiply(color.b, intensity)) >> 8 & 255;
    return r << 16 | g << 8 | b;
}

int32_t PointFontLogicalHeight(int32_t heightTenths, int32_t dpi) {
    // Traced: 80 tenths at 96 dpi give 106 device tenths, 106 x 0.1 + 0.5 = 11.1, so -11.
    float py = float(heightTenths) * float(dpi) / 72.0f;
    int32_t device = int32_t(py);
    return -int32_t(float(std::abs(device)) * 0.1f + 0.5f);
}
