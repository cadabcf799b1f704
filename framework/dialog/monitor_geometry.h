// The picture monitor's arithmetic: zoom steps, pan limits, the mapping from
// monitor to preview pixels, the split line and the frame scrubber's steps.
// Portable, so that the dialogs and the native tests share it.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

constexpr int kZoomFactorCount = 16;
extern const double kZoomFactors[kZoomFactorCount];

// Zoom state of one monitor: step 1 fits the preview to the interior, step
// s >= 2 magnifies by kZoomFactors[s + zoomBase - 2].
struct ZoomState {
    int16_t zoomStep, zoomBase, oneToOneStep, zoomStepCount, panX, panY;
};

// Sizes: w x h the preview, W x H the monitor interior.
struct MonitorSizes {
    int32_t w, h, W, H;
};

// Zoom set-up at dialog start: base, 1:1 step and step count for the sizes;
// step 1, no pan.
ZoomState SetUpZoom(const MonitorSizes& sizes);

// Factor of a step (1.0 is not used for step 1, which fits).
double ZoomFactorOf(const ZoomState& z, int32_t step);

// Pan limits of a step: 0 at step 1, else the magnified size minus the interior.
int32_t PanLimitX(const ZoomState& z, const MonitorSizes& sizes, int32_t step);
int32_t PanLimitY(const ZoomState& z, const MonitorSizes& sizes, int32_t step);

// Preview pixel under a monitor point (client coordinates) at the current step.
void MonitorToPreview(const ZoomState& z, const MonitorSizes& sizes, int32_t x, int32_t y,
                      int32_t* px, int32_t* py);

// Zoom clicks about a monitor point (already clamped to the interior);
// return true when the step changed.
bool ZoomInAt(ZoomState* z, const MonitorSizes& sizes, int32_t x, int32_t y);
bool ZoomOutAt(ZoomState* z, const MonitorSizes& sizes, int32_t x, int32_t y);

// Pan drag step by (dx, dy), 16-bit; the mouse point is moved by the excess
// that the limits cut off so that a reversed drag takes effect at once.
// Returns true when either offset was non-zero.
bool PanBy(ZoomState* z, const MonitorSizes& sizes, int16_t dx, int16_t dy, int32_t* mouseX,
           int32_t* mouseY);

// Part of the preview the monitor shows at the current step and pan.
HostRect VisiblePreviewRect(const ZoomState& z, const MonitorSizes& sizes);

// Split position (0..65536) for a mouse x while dragging the split line.
int32_t SplitPositionAt(int32_t x, int32_t W);

// Frame scrubber: the new position for a scroll-bar code, or false when the
// step is refused. Codes are those of the horizontal scroll bar (SB_*).
enum ScrubberCode {
    kScrubLineLeft = 0,
    kScrubLineRight = 1,
    kScrubPageLeft = 2,
    kScrubPageRight = 3,
    kScrubThumbPosition = 4,
    kScrubThumbTrack = 5,
};
bool ScrubberStep(int32_t code, int32_t position, int32_t minimum, int32_t maximum, int32_t page,
                  int32_t thumb, int32_t* next);

// The frame rate the host record carries (int16 before record version 5,
// else rounded value/scale).
int32_t RecordFrameRate(const HostFilterRecord& record);
// Scale of the record's rate (1 before record version 5).
int32_t RecordRateScale(const HostFilterRecord& record);
