// The gamut limiter four pixels at a time, for the frame pass: no branches per
// pixel and no divisions by integers. It gives the bytes of limitPixelNtsc /
// limitPixelPal (checked over every colour by the tests).
#pragma once
#include <cstdint>

// What the kernel needs of a pass. `packed` holds, per channel value, the
// luma (bits 0..9) and the two components of the pedestal-reduced value,
// each biased by 256 (bits 10..20 and 21..31), so the sum of the three
// channels' entries carries luma, c1 + 768 and c2 + 768.
struct GamutQuadSetup {
    const uint32_t (*packed)[256];
    int32_t upper, lower;
    bool pal, reduceSaturation, pedestal;
};

// The kernel's arithmetic is exact for limits of the usual signs and sizes
// (0 <= upper < 32768, -32768 < lower <= 0); other limits take the limiter.
bool GamutQuadApplies(int32_t upper, int32_t lower);

// Limits the four words in[0..3] into out[0..3] (alpha kept; in == out is
// allowed). Only for setups GamutQuadApplies accepts.
void LimitGamutQuad(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out);
