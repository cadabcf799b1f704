/*
 * SSE2 kernels for a row convolution over pixels of four 8-bit channels. ExpandPixelsSse2 widens
 * packed pixels into an expanded row of 16-bit lanes, four lanes per pixel. SumShapeSse2 and
 * SumAllShapesSse2 weigh lanes of that row that lie whole pixels apart into 16-bit sum rows.
 * FinishRowSse2 combines r.count such rows, divides, adds an offset and packs the result back to
 * pixels. Each entry point handles only whole blocks of 4 pixels or of 8 or 16 lanes, and returns
 * how far it got; lanes past that are not written. Without TV_SSE2_KERNELS every entry point is a
 * stub that reports zero done.
 */
#include "convolution_rows.h"

#include "framework/host/vector_kernels.h"

#if TV_SSE2_KERNELS
#include <emmintrin.h>

namespace convolution_rows {
namespace {

// Eight lanes of sum over n taps of weight[t] * in[t][i]; n known at compile
// time (kTaps > 0) unrolls the taps, 0 runs n of them.
template <int kTaps>
inline __m128i WeightedSum8(const uint16_t* const* in, const __m128i* weight, int32_t n,
                            size_t i) {
    const int32_t count = kTaps > 0 ? kTaps : n;
    // The first tap seeds the accumulator and the others are added to it; _mm_mullo_epi16 keeps
    // the low 16 bits of each product and _mm_add_epi16 wraps on overflow, so every sum is modulo
    // 65536.
    __m128i acc = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in[0] + i)),
                                  weight[0]);
    for (int32_t t = 1; t < count; ++t)
        acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_loadu_si128(
                                     reinterpret_cast<const __m128i*>(in[t] + i)), weight[t]));
    return acc;
}

template <int kTaps>
void SumHorizontallyVector(const uint16_t* const* in, const __m128i* weight, int32_t n,
                           size_t lanes, uint16_t* out, size_t* done) {
    size_t i = 0;
    // Only whole blocks of eight lanes are done: with lanes = 30 the loop runs for i = 0, 8 and 16
    // and reports 24 done.
    for (; i + 8 <= lanes; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         WeightedSum8<kTaps>(in, weight, n, i));
    *done = i;
}

// All of a plan's shapes over one expanded row in a single sweep: the kKw
// samples under the kernel are loaded once per eight lanes and weighed for
// every shape (zero weights included). Returns the lanes done.
template <int kKw, bool kSymmetric>
size_t SumAllShapesVector(const uint16_t* e, const Plan& plan, size_t lanes, uint16_t* const* out) {
    // kKw is 3, 5 or 7 when reached through SumAllShapesSse2, so kHalf is the centre tap: 1, 2 or
    // 3.
    constexpr int kHalf = kKw / 2;
    // Room for three shapes; SumAllShapesSse2 returns 0 before getting here for more.
    __m128i weight[3][kKw];
    for (int32_t s = 0; s < plan.shapes; ++s)
        for (int t = 0; t < kKw; ++t) weight[s][t] = _mm_set1_epi16(int16_t(plan.shape[s].full[t]));
    size_t i = 0;
    for (; i + 8 <= lanes; i += 8) {
        __m128i v[kKw];
        for (int t = 0; t < kKw; ++t)
            v[t] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + 4 * t + i));
        if (kSymmetric) {
            // Mirror-image taps share a weight: add the pair, multiply once.
            for (int j = 1; j <= kHalf; ++j) v[kHalf + j] = _mm_add_epi16(v[kHalf + j], v[kHalf - j]);
        }
        for (int32_t s = 0; s < plan.shapes; ++s) {
            // With the pairs folded in, only taps kHalf to kKw - 1 are multiplied: for kKw = 5
            // that is v2*w2 + (v3+v1)*w3 + (v4+v0)*w4, three products instead of five. The folded
            // v is shared by all shapes, so every shape must be symmetric.
            const int first = kSymmetric ? kHalf : 0;
            __m128i acc = _mm_mullo_epi16(v[first], weight[s][first]);
            for (int t = first + 1; t < kKw; ++t)
                acc = _mm_add_epi16(acc, _mm_mullo_epi16(v[t], weight[s][t]));
            // Each shape writes its own output row at the same lanes.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[s] + i), acc);
        }
    }
    return i;
}

template <int kKw>
size_t SumAllShapesVector(const uint16_t* e, const Plan& plan, size_t lanes, uint16_t* const* out) {
    // One asymmetric shape sends the whole plan down the plain path, because the folded sums are
    // shared. For kKw = 3, weights 1 2 1 are symmetric and 1 2 3 are not.
    bool symmetric = true;
    for (int32_t s = 0; s < plan.shapes; ++s)
        for (int t = 0; t < kKw; ++t)
            symmetric = symmetric && plan.shape[s].full[t] == plan.shape[s].full[kKw - 1 - t];
    return symmetric ? SumAllShapesVector<kKw, true>(e, plan, lanes, out)
                     : SumAllShapesVector<kKw, false>(e, plan, lanes, out);
}

// The vector part of FinishRow: 16 lanes (four pixels) at a time; returns the
// lanes done.
template <int kTerms>
size_t FinishRowVector(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o,
                       uint32_t* out) {
    // Sized by kMaxKernelSide, so r.count must not exceed it.
    __m128i factor[kMaxKernelSide];
    for (int32_t t = 0; t < r.count; ++t) factor[t] = _mm_set1_epi16(int16_t(r.factor[t]));
    // Division by a constant as a multiply-high and a shift: x / d becomes ((x * m16) >> 16) >>
    // shift, with m16 and shift taken from the Divider. Identity skips both steps.
    const __m128i m = _mm_set1_epi16(int16_t(div.m16));
    const __m128i shift = _mm_cvtsi32_si128(div.shift);
    // The offset is truncated to 16 bits and added after the division.
    const __m128i offset = _mm_set1_epi16(int16_t(o));
    size_t i = 0;
    // Sixteen lanes are four whole pixels, so each pass stores one 16-byte block of four uint32
    // results at out + i / 4; for example, i = 32 writes pixels 8 to 11.
    for (; i + 16 <= lanes; i += 16) {
        __m128i lo = WeightedSum8<kTerms>(r.sums, factor, r.count, i);
        __m128i hi = WeightedSum8<kTerms>(r.sums, factor, r.count, i + 8);
        if (!div.identity) {
            lo = _mm_srl_epi16(_mm_mulhi_epu16(lo, m), shift);
            hi = _mm_srl_epi16(_mm_mulhi_epu16(hi, m), shift);
        }
        // _mm_packus_epi16 takes each lane as signed 16-bit and saturates it to 0..255 before
        // narrowing it to a byte.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i / 4),
                         _mm_packus_epi16(_mm_add_epi16(lo, offset), _mm_add_epi16(hi, offset)));
    }
    return i;
}

}  // namespace

// Each 16-byte load holds four pixels. Interleaving its bytes with zero keeps their order, so byte
// c of pixel x lands at e[4x + c]. Returns the pixels done, a multiple of four: a width of 10
// expands 8 and returns 8.
int32_t ExpandPixelsSse2(const uint32_t* row, int32_t width, uint16_t* e) {
    const __m128i zero = _mm_setzero_si128();
    int32_t x = 0;
    for (; x + 4 <= width; x += 4, e += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(e), _mm_unpacklo_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(e + 8), _mm_unpackhi_epi8(p, zero));
    }
    return x;
}

// position[t] is the pixel offset of tap t in the expanded row, which becomes a lane offset of 4 *
// position[t]. s.count must not exceed kMaxKernelSide. Counts 1 to 7 get an unrolled kernel, and
// any other count runs the generic loop. Returns the lanes done, a multiple of eight.
size_t SumShapeSse2(const uint16_t* e, const Shape& s, size_t lanes, uint16_t* out) {
    __m128i weight[kMaxKernelSide];
    const uint16_t* in[kMaxKernelSide];
    for (int32_t t = 0; t < s.count; ++t) {
        weight[t] = _mm_set1_epi16(int16_t(s.weight[t]));
        in[t] = e + 4 * s.position[t];
    }
    size_t i = 0;
    switch (s.count) {
        case 1: SumHorizontallyVector<1>(in, weight, 1, lanes, out, &i); break;
        case 2: SumHorizontallyVector<2>(in, weight, 2, lanes, out, &i); break;
        case 3: SumHorizontallyVector<3>(in, weight, 3, lanes, out, &i); break;
        case 4: SumHorizontallyVector<4>(in, weight, 4, lanes, out, &i); break;
        case 5: SumHorizontallyVector<5>(in, weight, 5, lanes, out, &i); break;
        case 6: SumHorizontallyVector<6>(in, weight, 6, lanes, out, &i); break;
        case 7: SumHorizontallyVector<7>(in, weight, 7, lanes, out, &i); break;
        default: SumHorizontallyVector<0>(in, weight, s.count, lanes, out, &i); break;
    }
    return i;
}

size_t SumAllShapesSse2(const uint16_t* e, const Plan& plan, int32_t kw, size_t lanes,
                        uint16_t* const* out) {
    // Zero means nothing was done: either there are more than three shapes, or the kernel width is
    // not 3, 5 or 7.
    if (plan.shapes > 3) return 0;
    switch (kw) {
        case 3: return SumAllShapesVector<3>(e, plan, lanes, out);
        case 5: return SumAllShapesVector<5>(e, plan, lanes, out);
        case 7: return SumAllShapesVector<7>(e, plan, lanes, out);
        default: return 0;
    }
}

// Same dispatch as SumShapeSse2, keyed on the number of sum rows; returns the lanes done in steps
// of 16.
size_t FinishRowSse2(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o, uint32_t* out) {
    switch (r.count) {
        case 1: return FinishRowVector<1>(r, lanes, div, o, out);
        case 2: return FinishRowVector<2>(r, lanes, div, o, out);
        case 3: return FinishRowVector<3>(r, lanes, div, o, out);
        case 4: return FinishRowVector<4>(r, lanes, div, o, out);
        case 5: return FinishRowVector<5>(r, lanes, div, o, out);
        case 6: return FinishRowVector<6>(r, lanes, div, o, out);
        case 7: return FinishRowVector<7>(r, lanes, div, o, out);
        default: return FinishRowVector<0>(r, lanes, div, o, out);
    }
}

}  // namespace convolution_rows

#else

namespace convolution_rows {

// With the SSE2 kernels compiled out, each entry point writes nothing and reports zero done.
int32_t ExpandPixelsSse2(const uint32_t*, int32_t, uint16_t*) { return 0; }
size_t SumShapeSse2(const uint16_t*, const Shape&, size_t, uint16_t*) { return 0; }
size_t SumAllShapesSse2(const uint16_t*, const Plan&, int32_t, size_t, uint16_t* const*) { return 0; }
size_t FinishRowSse2(const RowTerms&, size_t, const Divider&, uint32_t, uint32_t*) { return 0; }

}  // namespace convolution_rows

#endif
