// Adjust frame processing: the per-pixel chain (channel curves, luma and
// chroma curves, hue rotation, saturation) for render and preview, the
// preview's masks and statistics, and the marked sample.
#pragma once
#include <cstdint>

#include "adjust_settings.h"
#include "framework/host/render_context.h"
#include "framework/monitors/mask_bitmap.h"

// What a preview pass adds to the picture; the dialog supplies it.
struct AdjustPreview {
    PreviewMarks* marks = nullptr;  // zebra and gamut masks and switches; may be null
    int32_t gamutLevel = 110;       // IRE, upper limit of the gamut warning
};

// Everything a pass derives from the settings once per call: the tables as
// code values (never indexing outside a table, whatever the block holds), the
// rotation tables and the switches of the chain.
struct AdjustChain {
    uint8_t channel[3][256];  // rgb[red[i]], rgb[green[i]], rgb[blue[i]]
    uint8_t luma[256];
    uint8_t chroma[256];
    bool lumaChanged, chromaChanged;
    bool rotate;               // hue != 0
    int8_t sinS[256], cosS[256];    // index k + 128, k = -128..127
    int16_t sinL[512], cosL[512];   // index k + 256, k = -256..255
    bool blend;                // saturation != 100
    int16_t blendColor[256];   // A
    int16_t blendLuma[256];    // Bt
};

void PrepareAdjustChain(const AdjustSettings& s, AdjustChain* chain);

// The pixel chain as written, one pixel: returns the processed word (source
// alpha kept) and the luma-curve output Y' in *lumaOut when not null.
uint32_t AdjustPixel(const AdjustChain& chain, uint32_t pixel, int32_t* lumaOut);

// Source into destination. Render mode (preview null) takes the three-lookup
// path whenever no colour-space work is needed. Preview mode also fills the
// masks and the settings' SampleStats, then runs AdjustSample. Only the
// area both frames cover is processed.
void ProcessAdjustFrame(AdjustSettings& s, const FrameBuffer& source,
                        const FrameBuffer& destination, const AdjustPreview* preview);
// The same with a context's buffers and threads: render mode splits the rows
// into slices (the same bytes whatever their count).
void ProcessAdjustFrame(AdjustSettings& s, const FrameBuffer& source,
                        const FrameBuffer& destination, const AdjustPreview* preview,
                        RenderContext& context);

// Recomputes the processed colour, luma readout and gamut flag of the marked
// sample (s.stats) from its source colour, rotating and blending in double.
void AdjustSample(AdjustSettings& s, int32_t gamutLevel);

// Execute-path hooks of the plug-in shell: rebuild the tables when the
// parameters changed or a table entry is not a code value; render.
void PrepareAdjustForRender(uint8_t* settings);
void RenderAdjust(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                  RenderContext& context);
