// The scopes on the settings dialogs: waveform monitor, vectorscope and the
// adjust filter's curve display, each drawn into its dialog image and onto
// its control (the control's rectangle inset by 2). Plain functions for the
// dialog shell; the pictures themselves come from the portable cores.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/color/sample_stats.h"
#include "framework/monitors/curve_display.h"
#include "framework/monitors/vectorscope.h"
#include "framework/monitors/waveform.h"

// Waveform: graticule drawn with GDI at 320 x 240, trace, 2 x 2 reduction
// into waveformImage (160 x 120). dialog may be null: then only the image is
// made. Levels are brought to usable values first.
void DrawWaveform(FrameHandle source, FrameHandle waveformImage, HWND dialog, int controlId, bool shown,
                  int32_t intensity, const SampleStats* stats, bool markSample, int32_t lineCount,
                  int32_t firstLine, bool chroma, int32_t levelsWhite, int32_t levelsBlack,
                  int32_t levelsBlackIre);

// Vectorscope into vectorscopeImage (160 x 120). The gain uses the control's
// rectangle inset by 1; without a dialog (or control) the 160 x 120 image
// area stands in for it. levelsBlackIre is accepted but plays no part.
void DrawVectorscope(FrameHandle source, FrameHandle vectorscopeImage, HWND dialog, int controlId,
                     bool shown, int32_t intensity, const SampleStats* stats, bool markSample,
                     int32_t calibration, int32_t lineCount, int32_t firstLine, VectorscopeOverlay overlay,
                     void* overlayContext, int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre);
// The same without a dialog, with the gain of a control whose rectangle inset
// by 1 is gainWidth x gainHeight: the dialogs' scope controls (164 x 124)
// give 162 x 122, so the scopes tool draws what a dialog shows.
void DrawVectorscopeForControl(FrameHandle source, FrameHandle vectorscopeImage, int32_t gainWidth,
                               int32_t gainHeight, int32_t calibration, int32_t lineCount, int32_t levelsWhite,
                               int32_t levelsBlack);
constexpr int32_t kDialogScopeGainWidth = 162, kDialogScopeGainHeight = 122;

// Curve display of channel group `group` (0 RGB .. 5 Chroma) of the six
// transfer tables into curveImage (160 x 136) and onto control controlId.
void DrawCurve(const int16_t (*tables)[256], FrameHandle curveImage, HWND dialog, int controlId, bool shown,
               const ColorRamp& ramp, int32_t group);

// The graticule of the waveform monitor drawn with GDI into a 320 x 240
// work frame (exposed for tests and the scopes tool).
void DrawWaveformGraticule(const FrameBuffer& work, const WaveformScale& scale);
