// The adjust dialog's curve display: one channel group's 256-entry transfer
// table drawn as an antialiased green line over the 0..100 box picture.
// Portable; curve_display_win32.h puts it on the dialog.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"
#include "framework/monitors/drawing.h"
#include "framework/monitors/graticules.h"

// The pen colour of the curve ramp (the waveform trace's green).
constexpr PenColor kCurvePenColor = {0x0000, 0xFFFF, 0x7F97};

// Fills a 160 x 136 image with the background and, when shown, the curve of
// `table` (values 0..255; others are drawn clipped). rw, rh: the control's
// rectangle inset by 2 (160 x 136 in the dialog).
void DrawCurveImage(FrameHandle image, const int16_t* table, bool shown, const ColorRamp& ramp,
                    int32_t rw, int32_t rh);
