// Eight pixels at a time to Y, Cb, Cr and back, with the colour tables'
// entries computed as (i x K + B) >> s. Each (K, B, s) reproduces its table
// for every index; that is proved at compile time in bandwidth_convert.cpp.
#pragma once
#include <cstdint>

// Whether the eight-pixel paths exist in this build (SSE2).
bool HaveBlockConversion();

// Y, Cb, Cr of src[0..7] into y[0..7], cb[0..7], cr[0..7].
void ConvertBlockToYcc(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr);

// dst[i] = alpha of src[i] | RGB of (y[i], cb[i], cr[i]) for i in 0..7;
// src and dst may be the same row.
void ConvertBlockToRgb(const uint32_t* src, const uint8_t* y, const uint8_t* cb,
                       const uint8_t* cr, uint32_t* dst);
