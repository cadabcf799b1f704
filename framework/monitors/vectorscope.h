// Vectorscope: every sampled pixel of the processed preview plotted at its
// colour-difference coordinates (B-Y right, R-Y up) over the graticule
// picture, with the gain set by the calibration and the studio levels.
// Portable; vectorscope_win32.h puts the result on the dialog.
#pragma once
#include <cstdint>

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"
#include "framework/host/host_records.h"
#include "framework/monitors/drawing.h"

constexpr int32_t kVectorscopeWidth = 160;
constexpr int32_t kVectorscopeHeight = 120;
constexpr int32_t kVectorscopeGain75 = 6570585;   // 16.16, targets for 75 % bars
constexpr int32_t kVectorscopeGain100 = 4927875;  // 16.16, targets for 100 % bars
constexpr PenColor kVectorscopeTraceColor = {0x0000, 0xFFFF, 0x7F97};
constexpr PenColor kVectorscopeMarkerColor = {0xFFFF, 0x0000, 0xFFFF};  // not faded

struct VectorscopeGain {
    int32_t xScale, yScale;  // 16.16 pixels per colour-difference unit
    int32_t cx, cy;          // centre: column 80, memory row 60
};

// calibration 1 = "75", 0 = "100" (anything else counts as "75");
// rw, rh: the scope control's rectangle inset by 1 (160 x 120 when the
// control shows the image at its own size). Levels go through UsableLevels.
VectorscopeGain ComputeVectorscopeGain(int32_t calibration, const Levels& levels, int32_t rw,
                                       int32_t rh);

// Called after the points are plotted (the skin detail filter draws its
// selected hue sector this way).
typedef void (*VectorscopeOverlay)(int32_t xScale, int32_t yScale, int32_t cx, int32_t cy,
                                   FrameHandle work, void* context);

struct VectorscopeOptions {
    bool shown = true;
    int32_t intensity = 65536;
    const SampleStats* stats = nullptr;
    bool markSample = false;
    int32_t lineCount = 35;
    int32_t firstLine = 0;
    VectorscopeOverlay overlay = nullptr;
    void* overlayContext = nullptr;
};

// The whole picture into a 160 x 120 work image: the graticule picture,
// then (when shown) the points, the overlay and the sample cross.
void DrawVectorscopeImage(const FrameBuffer& source, FrameHandle work, const VectorscopeGain& gain,
                          const VectorscopeOptions& options);
