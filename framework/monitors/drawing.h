// The drawing layer of the monitors: a module-wide drawing target and pen
// colour, 256-step colour ramps, an antialiased line with clipping, and the
// 16.16 fixed-point helpers of the scopes. Portable; fonts and bitmap copies
// are in drawing_win32.h.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

// Three 16-bit components; the 8-bit value is the high byte.
struct PenColor {
    uint16_t r, g, b;
};

// Entry i = pen - i * (pen >> 8) per component: entry 0 is the pen colour,
// entry 255 is (almost) nothing of it.
struct ColorRamp {
    PenColor entry[256];
};

FrameHandle GetDrawingTarget();
void SetDrawingTarget(FrameHandle target);
PenColor GetPenColor();
void SetPenColor(const PenColor& color);

void BuildColorRamp(ColorRamp* ramp);

// Antialiased line into the drawing target, in image coordinates (y downwards
// from the top row); clipped to the target. Weights run from 0 (pen colour)
// to 255 (old colour kept); the alpha byte becomes 255 - weight.
void DrawAntialiasedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ColorRamp& ramp);

// Cohen-Sutherland clip to the inclusive rectangle left..right-1,
// top..bottom-1. False when nothing is left; else the endpoints are moved
// inside the rectangle.
bool ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t left, int32_t top,
              int32_t right, int32_t bottom);

// a * b / 65536 rounded half away from zero (the Windows multiply-divide);
// -1 when the result does not fit 32 bits, as that routine answers.
int32_t FixedMultiply(int32_t a, int32_t b);
// (a + 32768) >> 16.
inline int32_t FixedToInt(int32_t a) {
    return int32_t((int64_t(a) + 32768) >> 16);
}

// A colour scaled by a 16.16 intensity (65536 = full), packed 0x00RRGGBB.
uint32_t ScaledPixel(const PenColor& color, int32_t intensity);

// Logical height of a point font: sizes in tenths of a point at dpi pixels
// per inch, as the Win32 font maker computes it (-11 for 8 point at 96 dpi).
int32_t PointFontLogicalHeight(int32_t heightTenths, int32_t dpi);
