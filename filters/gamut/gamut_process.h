// Gamut limiting: the composite limits of a pass, the per-pixel limiter in its
// NTSC (I/Q) and PAL (U/V) forms, the frame pass for rendering, the preview
// pass with its statistics and overlay marks, and the marked sample.
#pragma once
#include <cstdint>

#include "gamut_settings.h"
#include "framework/host/host_records.h"
#include "framework/host/render_context.h"
#include "framework/monitors/mask_bitmap.h"

// The setup the pedestal option assumes: 7.5 IRE of 0..255 codes.
constexpr int32_t kGamutPedestalCodes = 19;

enum class GamutMethod { ReduceLuma, ReduceSaturation };

// Upper and lower composite limits in code values.
struct GamutLimits {
    int32_t upper, lower;
};

// The limits of a pass: maxChromaLevel IRE above, -20 IRE (NTSC) or -25 IRE
// (PAL) below, with the levels given (unusable levels count as 255/0/0).
// Saturates for parameters far outside the dialog's range.
GamutLimits gamutLimits(int32_t maxChromaLevel, int32_t colorSystem, const Levels& levels);

// Limits one pixel. R, G, B are in/out code values; y is the luma of the
// unchanged pixel. Returns true when the pixel was changed; an unchanged
// pixel keeps its values. A correction that cannot be computed (Reduce Luma
// with a peak or trough of 0) is skipped; Reduce Saturation that cannot reach
// a limit by shrinking the chroma removes the chroma and keeps the luma.
bool limitPixelNtsc(int32_t* r, int32_t* g, int32_t* b, int32_t y, int32_t upper, int32_t lower,
                    GamutMethod method, bool pedestal);
bool limitPixelPal(int32_t* r, int32_t* g, int32_t* b, int32_t y, int32_t upper, int32_t lower,
                   GamutMethod method, bool pedestal);

// How the settings' numbers select: PAL only for colorSystem 1 and Reduce
// Saturation only for limitMethod 1; any other value takes the default.
bool GamutUsesPal(const GamutSettings& s);
GamutMethod GamutMethodOf(const GamutSettings& s);

// Limits source into destination (render mode: no statistics, no marks).
// Each frame keeps its own row stride; the area both frames cover is written.
void ProcessGamutFrame(const GamutSettings& s, const FrameBuffer& source,
                       const FrameBuffer& destination);

// The preview pass: the frame pass, plus the statistics of the source pixels
// in s.stats, and the overlay marks when `marks` is given. The settings'
// zebraOn and gamutWarningOn switch the marks (copied into `marks`); the zebra
// type and level come from `marks` (the preferences). The gamut mask marks
// the pixels the limiter changed, the zebra looks at the limited picture.
// Ends with GamutSample.
void PreviewGamut(GamutSettings& s, const FrameBuffer& source, const FrameBuffer& destination,
                  PreviewMarks* marks);

// Recomputes the processed colour, luma readout (IRE) and changed flag of the
// marked sample from its source colour and the current parameters.
void GamutSample(GamutSettings& s);

// The execute path's render hook: the frame pass in row slices on the
// context's threads.
void RenderGamut(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                 RenderContext& context);
