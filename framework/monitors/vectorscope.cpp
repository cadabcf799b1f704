/*
 * Plots a frame's colour differences over the vectorscope graticule. ComputeVectorscopeGain turns
 * calibration, levels and the showing control's size into fixed-point scales with 16 fraction bits
 * and a centre; DrawVectorscopeImage paints the graticule, plots sampled pixels inside the scaled
 * limits, runs the caller's overlay and marks the sample with a cross.
 */
#include "vectorscope.h"

#include <algorithm>

#include "framework/color/color_tables.h"
#include "framework/monitors/graticules.h"
#include "framework/monitors/waveform.h"

VectorscopeGain ComputeVectorscopeGain(int32_t calibration, const Levels& given, int32_t rw,
                                       int32_t rh) {
    Levels l = UsableLevels(given);
    int32_t constant = calibration == 0 ? kVectorscopeGain100 : kVectorscopeGain75;
    // The constant is divided by the level span, so a narrower black-to-white range gives more
    // gain.
    int64_t g = constant / (int64_t(l.white) - l.black);
    // A control smaller than a pixel would divide by zero; a huge one would
    // leave no gain at all.
    int64_t w = std::max<int32_t>(1, rw), h = std::max<int32_t>(1, rh);
    VectorscopeGain gain;
    // A control wider than the image lowers the scale: 162 pixels gives g * 160 / 162. Both scales
    // stay at least 1.
    gain.xScale = int32_t(std::max<int64_t>(1, g * kVectorscopeWidth / w));
    gain.yScale = int32_t(std::max<int64_t>(1, g * kVectorscopeHeight / h));
    gain.cx = kVectorscopeWidth / 2;
    gain.cy = kVectorscopeHeight / 2;
    return gain;
}

namespace {
// Screen position of a colour difference; the sample may lie far outside the
// plotted limits, so the product is formed in 64 bits and kept small.
int32_t ScopePosition(int32_t d, int32_t scale, int32_t centre) {
    // Rounds to the nearest pixel and clamps to plus or minus 1000: d = 100, scale 65536 and
    // centre 80 give 180.
    int64_t p = ((int64_t(d) * scale + 32768) >> 16) + centre;
    return int32_t(std::max<int64_t>(-1000, std::min<int64_t>(1000, p)));
}

void SetPixel(const FrameBuffer& f, int32_t x, int32_t memoryRow, uint32_t word) {
    if (x < 0 || memoryRow < 0 || x >= FrameWidth(f) || memoryRow >= FrameHeight(f)) return;
    FrameRow(f, memoryRow)[x] = word;
}
}  // namespace

void DrawVectorscopeImage(const FrameBuffer& source, FrameHandle work, const VectorscopeGain& gain,
                          const VectorscopeOptions& o) {
    const FrameBuffer& f = **work;
    CopyVectorscopeGraticule(f);
    if (!o.shown) return;
    uint32_t trace = ScaledPixel(kVectorscopeTraceColor, o.intensity);
    // uMax is the smallest |u| that leaves half the width: cx = 80 with xScale = 65536 gives
    // (5242880 + 32767) / 65536 = 80, so |u| of 80 or more is skipped.
    int32_t uMax = int32_t((int64_t(gain.cx) * 65536 + 32767) / gain.xScale);
    int32_t vMax = int32_t((int64_t(gain.cy) * 65536 + 32767) / gain.yScale);
    int32_t sw = FrameWidth(source), sh = FrameHeight(source);
    // About 320 columns are sampled per row: a 1920-wide source steps (1920 + 160) / 320 = 6.
    int32_t colStep = std::max<int32_t>(1, (sw + 160) / 320);
    int32_t rowStep = ScopeRowStep(o.lineCount, sh);
    int32_t fw = FrameWidth(f), fh = FrameHeight(f);
    const ChromaTables& ct = GetChromaTables();
    for (int32_t row = std::max<int32_t>(0, o.firstLine); row < sh; row += rowStep) {
        const uint32_t* src = FrameRow(source, row);
        for (int32_t col = 0; col < sw; col += colStep) {
            uint32_t p = src[col];
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            int32_t u = -ct[0][r] - ct[1][g] + ct[2][b];
            int32_t v = ct[3][r] - ct[4][g] - ct[5][b];
            if (u <= -uMax || u >= uMax || v <= -vMax || v >= vMax) continue;
            int32_t x = FixedToInt(u * gain.xScale) + gain.cx;
            int32_t y = FixedToInt(v * gain.yScale) + gain.cy;
            if (x >= 0 && y >= 0 && x < fw && y < fh) FrameRow(f, y)[x] = trace;
        }
        if (rowStep == 0) break;
    }
    // The overlay draws after the trace and before the marker, so the marker stays on top.
    if (o.overlay) o.overlay(gain.xScale, gain.yScale, gain.cx, gain.cy, work, o.overlayContext);
    if (o.markSample && o.stats && o.stats->sampleX >= 0) {
        uint32_t marker = ScaledPixel(kVectorscopeMarkerColor, 65536);
        int32_t u, v;
        ChromaOf(o.stats->sampleR, o.stats->sampleG, o.stats->sampleB, &u, &v);
        // ScopePosition clamps instead of skipping, so an out-of-range sample still gets a cross,
        // which SetPixel clips pixel by pixel.
        int32_t x = ScopePosition(u, gain.xScale, gain.cx);
        int32_t y = ScopePosition(v, gain.yScale, gain.cy);
        for (int32_t d = -2; d <= 2; ++d) {
            SetPixel(f, x + d, y, marker);
            if (d != 0) SetPixel(f, x, y + d, marker);
        }
    }
}
