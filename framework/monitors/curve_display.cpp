/*
 * Copies the curve background, then, when shown, joins every other table entry into an antialiased
 * line drawn into the image, restoring the previous drawing target afterwards.
 */
#include "curve_display.h"

#include "framework/monitors/graticules.h"

void DrawCurveImage(FrameHandle image, const int16_t* table, bool shown, const ColorRamp& ramp,
                    int32_t rw, int32_t rh) {
    CopyCurveBackground(**image);
    if (!shown || !table) return;
    FrameHandle saved = GetDrawingTarget();
    SetDrawingTarget(image);
    // With rw 160 and rh 136, x0 = 16 and yBase = 132, so a table value 255 lands at y 5.
    int32_t x0 = (rw - 128) / 2;
    int32_t yBase = rh - (rh - 128) / 2;
    int32_t px = x0, py = yBase - table[0] / 2;
    for (int32_t k = 1; k <= 127; ++k) {
        int32_t x = x0 + k, y = yBase - table[2 * k] / 2;
        DrawAntialiasedLine(px, py, x, y, ramp);
        px = x;
        py = y;
    }
    SetDrawingTarget(saved);
}
