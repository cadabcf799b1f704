// The selected hue and saturation window of the skin detail filter drawn on
// the vectorscope: two arcs at the saturation thresholds joined by radial
// lines at the ends of the hue window, in red, antialiased. Portable; the
// dialog calls it as the vectorscope's overlay.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

// The radius, in pixels, at which a saturation threshold p is drawn on an
// axis with the 16.16 scale factor of the vectorscope.
int32_t SkinSectorRadius(int32_t scale, int32_t threshold);

// Draws the sector into `work` (a vectorscope work image) around (cx, cy),
// with the vectorscope's scale factors. centreAngle is the record's stored
// (negated) angle in tenths of a degree. A width with which the processing
// selects every hue is drawn as two full rings without radial ends. The
// module's drawing target and pen colour are restored afterwards.
void DrawSkinSector(FrameHandle work, int32_t xScale, int32_t yScale, int32_t cx, int32_t cy,
                    int32_t hueWidth, int32_t lowerSaturation, int32_t upperSaturation,
                    int32_t centreAngle);
