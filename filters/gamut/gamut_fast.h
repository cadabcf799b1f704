// The gamut limiter over groups of pixels, for the frame pass: no branches per
// pixel and no divisions by integers. Each kernel gives the bytes of
// limitPixelNtsc / limitPixelPal (checked over every colour by the tests):
// four lanes with SSE2, eight with AVX2 and sixteen with AVX-512 where the
// processor has them (x86-64 builds), and the limiter itself pixel by pixel
// as their scalar twin. LimitGamutRowWide chooses among the kernels, the
// frame pass (LimitFrame) between them, the estimate and the scalar loop.
#pragma once
#include <cstdint>

// What the kernels need of a pass. `packed` holds, per channel value, the
// luma (bits 0..9) and the two components of the pedestal-reduced value,
// each biased by 256 (bits 10..20 and 21..31), so the sum of the three
// channels' entries carries luma, c1 + 768 and c2 + 768.
struct GamutQuadSetup {
    const uint32_t (*packed)[256];
    int32_t upper, lower;
    bool pal, reduceSaturation, pedestal;
};

// The kernels' arithmetic is exact for limits of the usual signs and sizes
// (0 <= upper < 32768, -32768 < lower <= 0); other limits take the limiter.
bool GamutQuadApplies(int32_t upper, int32_t lower);

// Limits the four words in[0..3] into out[0..3] (alpha kept; in == out is
// allowed). Only for setups GamutQuadApplies accepts.
void LimitGamutQuad(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out);

// The scalar twin: count words through the limiter, one at a time.
void LimitGamutPixels(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out,
                      int32_t count);

// The single-precision estimate the frame pass runs ahead of the limiter,
// four pixels at a time (SSE2): luma and components from the unrounded
// products, a pixel passed when its estimate clears both limits. The limits
// are brought inward by a margin that covers every rounding, so it passes
// only pixels the limiter leaves alone (see kEstimateMargin).
struct GamutEstimate {
    float upper, lower;  // the limits less the pedestal, the margin inward
    float c1[3], c2[3];  // the system's colour-difference coefficients, signed
    bool pedestal;
};

// The estimate of a pass's limits (gamut_process.cpp, beside the systems'
// coefficients and the margin).
GamutEstimate GamutEstimateOf(int32_t upper, int32_t lower, bool pal, bool pedestal);

// Whether this build has the estimate.
bool GamutEstimateAvailable();

// Copies the leading groups of four words the estimate passes, up to the
// first group with a pixel it cannot pass (or the last whole group), and
// returns how many words it copied; *legal gets the mask of that group's
// words it did pass (bit k for word k). Only where GamutEstimateAvailable().
int32_t PassLegalGamutGroups(const GamutEstimate& e, const uint32_t* in, uint32_t* out, int32_t count,
                             int32_t* legal);

// Whether this processor runs the eight-lane (AVX2) kernel, and the
// sixteen-lane (AVX-512) one.
bool GamutWideKernelAvailable();
bool GamutAvx512Available();

// Limits a row of count words with the widest kernel the processor has, the
// last few with the narrower ones and the limiter. Only when
// GamutWideKernelAvailable() and for setups GamutQuadApplies accepts.
void LimitGamutRowWide(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out,
                       int32_t count);

// The wide kernels alone: they limit the leading multiple of 8 (16) of count
// words and return how many they did. Only where available.
int32_t LimitGamutRowAvx2(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out,
                          int32_t count);
int32_t LimitGamutRowAvx512(const GamutQuadSetup& setup, const uint32_t* in, uint32_t* out,
                            int32_t count);

// The inverse tables of a system packed for one fetch per component: for
// c = -160..159 (index c + 160; shrinking never takes a component beyond the
// -157..157 its forward tables give) the contributions of c1 or c2 to R, G
// and B, each below 256 in magnitude, biased by 256 in bits 20..29, 10..19
// and 0..9. The sum of a c1 and a c2 entry keeps its three fields apart.
struct GamutPackedInverse {
    uint32_t c1[320], c2[320];
};
const GamutPackedInverse& PackedInverseOf(bool pal);
