// Frame processing of Sharpen (unsharp masking against a 3x3 box blur) and
// Soften (a blend with a binomial blur of three sizes). Render and preview
// run the same routines: neither filter has preview extras, so the picture
// monitor calls ProcessSharpenFrame / ProcessSoftenFrame with preview = true.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"
#include "framework/host/render_context.h"
#include "sharpen_soften_settings.h"

// A blur kernel of Soften: side x side weights, first row first.
struct SoftenKernel {
    int32_t side;
    const int16_t* weights;
    uint32_t divisor;
};
// The kernel of a blurRange; a value outside 1..3 gets "Low".
SoftenKernel SoftenKernelFor(int32_t blurRange);

// (100*from + weight*(to - from)) / 100 computed exactly in integers,
// truncated toward zero, then limited to 0..255. This is from*(1 - w/100) +
// to*(w/100) without the rounding error of binary fractions: a flat area
// (from == to) keeps its value at every weight. Any weight is accepted.
int32_t BlendPercent(int32_t from, int32_t to, int32_t weight);

// One row of each filter's blend. Sharpen: pixels with luma above threshold
// get BlendPercent(blurred, source, sharpness) per channel, others stay as
// they are. Soften: every pixel gets BlendPercent(source, blurred, softness).
// Alpha is the source's. out may be blurred (the blend then works in place).
void BlendSharpenRow(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                     int32_t width, int32_t sharpness, int64_t threshold);
void BlendSoftenRow(const uint32_t* source, const uint32_t* blurred, uint32_t* out, int32_t width,
                    int32_t softness);

// Both frames are read and written within the smaller of their two sizes,
// each with its own row bytes (the host passes equal frames). With a
// context, its buffers and threads are used (row slices when the frames do
// not share memory, the same bytes as one pass); without, a pass of its own.
void ProcessSharpenFrame(const SharpenSettings& settings, const FrameBuffer& source,
                         const FrameBuffer& destination, bool preview);
void ProcessSoftenFrame(const SoftenSettings& settings, const FrameBuffer& source,
                        const FrameBuffer& destination, bool preview);
void ProcessSharpenFrame(const SharpenSettings& settings, const FrameBuffer& source,
                         const FrameBuffer& destination, bool preview, RenderContext& context);
void ProcessSoftenFrame(const SoftenSettings& settings, const FrameBuffer& source,
                        const FrameBuffer& destination, bool preview, RenderContext& context);

// The filters' render slots (settings: the host's block, at least 28 bytes).
void RenderSharpen(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                   RenderContext& context);
void RenderSoften(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                  RenderContext& context);
