// The adjust dialog's curve view: the selected channel group's transfer
// table drawn into its own 160 x 136 image and put on its control whenever
// the dialog builds the tables with a curve view.
#pragma once
#include <windows.h>

// Gives the control its 164 x 140 pixels, makes the image and the green pen
// ramp, and lets the table builder draw through it.
void CreateAdjustCurveView(HWND dialog, int controlId);
// A plain repaint: the last picture back on the control.
void PaintAdjustCurveView(HWND dialog, HDC dialogDC);
// Dialog end: the image goes, and the table builder draws no more.
void DestroyAdjustCurveView();
