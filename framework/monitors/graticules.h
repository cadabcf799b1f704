// The ready-made background pictures of the scopes, drawn in amber on black
// by tools/monitors/make_graticules.cpp and kept as generated data.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

constexpr int32_t kCurveImageWidth = 160;
constexpr int32_t kCurveImageHeight = 136;

// Copies the 160 x 120 vectorscope graticule into a frame of at least that
// size (memory row 0 = bottom, the centre at column 80, memory row 60).
void CopyVectorscopeGraticule(const FrameBuffer& frame);
// Copies the 160 x 136 curve background (box 16..143 x 5..132 top-down).
void CopyCurveBackground(const FrameBuffer& frame);

// Decoding of the generated data: a picture of width x height coverage
// values 0..255, run-length coded (see the generator), painted as amber x
// coverage / 255 into memory rows, top row of the picture first.
struct CoveragePicture {
    int32_t width, height;
    const uint8_t* runs;  // pairs: count - 1, coverage
    int32_t runBytes;
};
void PaintCoverage(const CoveragePicture& picture, const FrameBuffer& frame);
extern const CoveragePicture kVectorscopeGraticulePicture;
extern const CoveragePicture kCurveBackgroundPicture;
