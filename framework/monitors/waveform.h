// Waveform monitor: luma of the processed preview against its horizontal
// position on an IRE graticule that follows the studio levels, optionally
// with each sample's chroma excursion and a cross at the marked sample.
// Drawn into a 320 x 240 work image and averaged 2 x 2 into the 160 x 120
// waveformImage. This file is the portable part (scale, graticule geometry,
// trace, reduction); waveform_win32.h draws the graticule with GDI and puts
// the result on the dialog.
#pragma once
#include <cstdint>

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"
#include "framework/host/host_records.h"
#include "framework/monitors/drawing.h"

constexpr int32_t kWaveformWorkWidth = 320;
constexpr int32_t kWaveformWorkHeight = 240;

// Colours of the waveform monitor (16-bit components).
constexpr PenColor kWaveformLumaColor = {0x0000, 0xFFFF, 0x7F97};
constexpr PenColor kWaveformChromaColor = {0x0000, 0x7FFF, 0x3FCB};
constexpr PenColor kScopeMarkerColor = {0xFFFF, 0x0000, 0xFFFF};
constexpr PenColor kGraticuleColor = {0xCD00, 0x9200, 0x1900};
constexpr PenColor kSetupLineColor = {0x7B00, 0x579A, 0x0F00};

struct WaveformScale {
    int32_t irePerCode;  // 16.16
    int32_t zeroCode;    // code value of 0 IRE
    int32_t codes100;    // code values from 0 to 100 IRE
    int32_t lowIre, highIre, span;
    int32_t marginX, marginY, plotH;
    int32_t xScale;  // 16.16 source pixels per plot column
    int32_t yScale;  // 16.16 plot rows per code value
    int32_t lastCol;
    int32_t codeOffset;  // added to a luma code to give its level
    int32_t maxLevel;
};

// Scale of the 320 x 240 work image for a source of the given width. Levels
// are taken through UsableLevels; a degenerate scale (a range too narrow for
// the plot) keeps every divisor at least 1.
WaveformScale ComputeWaveformScale(int32_t sourceWidth, const Levels& levels);
// Memory row of the work image for a level (luma code + codeOffset).
int32_t WaveformLevelRow(const WaveformScale& s, int64_t level);

// Row step of both scopes for a line count: 0 every row, -1 a single row
// (answered as 0), n about n rows spread over the picture.
int32_t ScopeRowStep(int32_t lineCount, int32_t sourceHeight);

// One graticule line, in top-down coordinates of the work image.
struct WaveformGraticuleLine {
    int32_t y;          // upper row of the 2-pixel line
    int32_t x0, x1;     // inclusive
    int32_t ire;        // IRE of the line (75 tenths for the setup line: 7)
    bool labelled;      // "%d" of ire at x = marginX - 2, baseline labelY
    bool setup;         // the 7.5 IRE line, in the setup colour
    int32_t labelY;
};
constexpr int kMaxWaveformGraticuleLines = 64;
// The lines of the graticule (every 10 IRE over the span, then the setup
// line); returns their number, at most kMaxWaveformGraticuleLines.
int WaveformGraticule(const WaveformScale& s, WaveformGraticuleLine* lines);

struct WaveformOptions {
    bool shown = true;          // false: graticule only
    int32_t intensity = 65536;  // 16.16, trace brightness
    const SampleStats* stats = nullptr;
    bool markSample = false;
    int32_t lineCount = 35;
    int32_t firstLine = 0;
    bool chroma = false;
    Levels levels{255, 0, 0};
};

// Plots the trace (and chroma, marker) into the 320 x 240 work image, which
// already holds the graticule.
void DrawWaveformTrace(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
                       const WaveformOptions& options);
// The same with each chroma bar filled as its sample is plotted, the
// literal order; DrawWaveformTrace defers the bars and gives the same bytes.
void DrawWaveformTraceLiteral(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
                              const WaveformOptions& options);
// 2 x 2 average of the work image into the output image (alpha 0).
void ReduceWaveform(const FrameBuffer& work, const FrameBuffer& out);
// Portable stand-in for the GDI graticule (lines without labels), for the
// benchmark and native pictures.
void PaintWaveformGraticuleLines(const FrameBuffer& work, const WaveformScale& s);
