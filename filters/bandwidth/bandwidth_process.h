// The bandwidth limit filter's frame processing: each line goes to luma and
// two colour-difference signals, is low-passed horizontally with the designed
// kernels and comes back to RGB. Also the render path's use of the design cache.
#pragma once
#include <cstdint>

#include "bandwidth_design.h"
#include "bandwidth_settings.h"
#include "framework/host/host_records.h"
#include "framework/host/render_context.h"

#include "bandwidth_tables.h"

const CbCrTables& GetCbCrTables();
const CbCrInverseTables& GetCbCrInverseTables();

// The literal line filter: a centred convolution with the kernel, taps that
// fall outside the line left out, divided by the kernel's sum and clamped to
// 0..255. The kernel must be usable (IsUsableKernel).
void FilterLine(const uint8_t* in, uint8_t* out, int count, const LowpassKernel& kernel);

// Filters source into destination. A kernel that is not usable leaves its
// signal unfiltered. Writes every pixel of the area both frames share.
void BandwidthFilterFrame(const FrameBuffer& source, const FrameBuffer& destination,
                          const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                          bool lumaEnabled, bool chromaEnabled);
// The same with the buffers and threads of a context: rows in slices, the
// same bytes whatever their count.
void BandwidthFilterFrame(const FrameBuffer& source, const FrameBuffer& destination,
                          const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                          bool lumaEnabled, bool chromaEnabled, RenderContext& context);

// Execute path: gives the block the kernels its own bandwidths and sample
// rate design, taken from the instance's cache when it last designed that
// same input. A signal whose kernel cannot be designed passes unfiltered,
// whatever the block held before.
void PrepareBandwidthForRender(uint8_t* settings, RenderContext& cache);
void RenderBandwidth(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                     RenderContext& context);
// The dialog's preview processing, with its working copy of the settings.
// With the dialog's render context when given (its line buffers are kept
// between previews), otherwise with buffers of its own.
void PreviewBandwidth(const uint8_t* settings, const FrameBuffer& sourcePreview,
                      const FrameBuffer& processedPreview, RenderContext* context = nullptr);
