// Pieces of the frame processing's fast line filter, shared with the tests
// that prove them equal to the literal FilterLine.
#pragma once
#include <cstdint>

#include "bandwidth_settings.h"

// acc / sum truncated toward zero and clamped to 0..255, by one multiply:
// for 0 <= acc < 2^29 and 0 < sum <= 49 x 32767, (acc + 0.5) / sum lies at
// least 0.5 / sum (> 3e-7) away from the next integer, far beyond the rounding
// error of the product (< 1e-13 below 256), so truncating it gives acc / sum.
// Negative sums of products give 0, as the clamp of a truncated quotient does.
// |acc| < 2^29 keeps the truncated product inside int32.
struct ByteDivider {
    double reciprocal;
    explicit ByteDivider(int32_t sum) : reciprocal(1.0 / double(sum)) {}
    uint8_t operator()(int32_t acc) const {
        // A negative acc gives a quotient truncated to 0 or below: clamped to 0.
        const int32_t q = static_cast<int32_t>((double(acc) + 0.5) * reciprocal);
        return uint8_t(q < 0 ? 0 : (q > 255 ? 255 : q));
    }
};

// Largest coefficient sum a usable kernel can have (49 taps of 32767).
constexpr int32_t kMaxUsableKernelSum = 49 * 32767;

// One term of the convolution: coefficient x (sample at near [+ sample at
// far]), offsets from the output position. A symmetric kernel pairs the two
// samples of each tap pair (their sum, at most 510, fits 16 bits).
struct Term {
    int32_t coefficient;
    int32_t near, far;
    bool paired;
};

inline int MakeTerms(const LowpassKernel& k, Term* terms) {
    const int n = k.tapCount, half = (n - 1) / 2;
    bool symmetric = true;
    for (int j = 0; j < half; ++j) symmetric &= k.coefficients[j] == k.coefficients[n - 1 - j];
    int count = 0;
    if (symmetric) {
        for (int j = 0; j < half; ++j) terms[count++] = {k.coefficients[j], half - j, j - half, true};
        terms[count++] = {k.coefficients[half], 0, 0, false};
    } else {
        // c[j] multiplies the sample half - j to the right of the output.
        for (int j = 0; j < n; ++j) terms[count++] = {k.coefficients[j], half - j, 0, false};
    }
    return count;
}

// The line filter's scalar twin: acc[i] = sum over the terms of c x
// (line[centre + i + near] [+ at far]) and out[i] = clamp(acc[i] / sum) for
// i in 0..count-1, for a usable kernel.
void FilterLineScalar(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                      int32_t* acc, uint8_t* out);

// The same outputs eight at a time (SSE2), the terms taken two at a time
// with one 16 x 16 -> 32 multiply-add per pair. The last block runs into
// the slack: out has room for count rounded up to eight, and line holds the
// samples those outputs read. Returns count, or 0 where the build has no
// SSE2 kernels (the caller then runs the twin).
int32_t FilterLineSse2(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                       uint8_t* out);

// The wide paths (AVX-512 with BW, x86-64 builds, where the processor has
// it): each does the leading whole groups of its width and returns how many
// samples or pixels it did, leaving the rest to the eight-wide paths. They
// give the bytes of those paths (the tests hold them to it).
bool BandwidthWideAvailable();

// Y, Cb, Cr of src[0..count) as ConvertBlockToYcc gives them; 16 at a time.
int32_t ConvertRowToYccWide(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr,
                            int32_t count);

// As ConvertBlockToRgb over a row; 32 at a time. src and dst may be the same.
int32_t ConvertRowToRgbWide(const uint32_t* src, const uint8_t* y, const uint8_t* cb,
                            const uint8_t* cr, uint32_t* dst, int32_t count);

// Memory the line filter asks the processor to fetch while it computes, two
// cache lines per 32 outputs (a frame row the next row's work will touch).
struct FetchAhead {
    const void* bytes = nullptr;
    int32_t size = 0;
    bool forWriting = false;
};

// The line filter, 32 outputs at a time: out[i] = clamp(acc[i] / sum) with
// acc[i] = sum over the terms of c x (line[centre + i + near] [+ at far]),
// for a usable kernel. Reads only the samples the outputs need.
int32_t FilterLineWide(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                       uint8_t* out, const FetchAhead& ahead = FetchAhead());
