// The line filter eight outputs at a time (SSE2). The sums are exact
// integers in any order, so terms are taken two at a time with one
// 16 x 16 -> 32 multiply-add per pair; the division is ByteDivider's.
#include "bandwidth_fast.h"

#include "framework/host/vector_kernels.h"

#if TV_SSE2_KERNELS
#include <emmintrin.h>

int32_t FilterLineSse2(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                       uint8_t* out) {
    constexpr int32_t kBlock = 8;
    Term terms[kMaxKernelTaps + 1];
    int termCount = MakeTerms(k, terms);
    if (termCount % 2) terms[termCount++] = {0, 0, 0, false};
    const int16_t* base = line + centre;
    // The division as ByteDivider does it, two lanes at a time: the same
    // conversion, addition, product and truncation; the saturating packs give
    // 0 for the negative quotients and 255 for those above 255.
    const __m128d reciprocal = _mm_set1_pd(ByteDivider(k.coefficientSum).reciprocal);
    const __m128d half = _mm_set1_pd(0.5);
    auto divide = [&](__m128i sums) {
        const __m128d a = _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(sums), half), reciprocal);
        const __m128d b = _mm_mul_pd(
            _mm_add_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2))), half),
            reciprocal);
        return _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b));
    };
    // Steps of two terms each: near/far offsets of both terms (a single
    // sample reads near only) and their coefficients side by side. The last
    // step of an odd number of terms pairs it with a zero coefficient.
    int32_t near0[kMaxKernelTaps], far0[kMaxKernelTaps], near1[kMaxKernelTaps],
        far1[kMaxKernelTaps];
    __m128i coefficients[kMaxKernelTaps];
    bool pairedA[kMaxKernelTaps], pairedB[kMaxKernelTaps];
    const int steps = termCount / 2;
    for (int t = 0; t < steps; ++t) {
        const Term& u = terms[2 * t];
        const Term& v = terms[2 * t + 1];
        near0[t] = u.near, far0[t] = u.far, pairedA[t] = u.paired;
        near1[t] = v.near, far1[t] = v.far, pairedB[t] = v.paired;
        coefficients[t] = _mm_set1_epi32(
            int32_t(uint32_t(uint16_t(u.coefficient)) | uint32_t(v.coefficient) << 16));
    }
    // The steps whose two terms are both sample pairs come first (a
    // symmetric kernel's tap pairs); the rest read single samples.
    int pairedSteps = 0;
    while (pairedSteps < steps && pairedA[pairedSteps] && pairedB[pairedSteps]) ++pairedSteps;
    for (int32_t i = 0; i < count; i += kBlock) {
        const int16_t* at = base + i;
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        auto load = [at](int32_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        };
        auto accumulate = [&](__m128i a, __m128i b, __m128i c) {
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), c));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), c));
        };
        int t = 0;
        for (; t < pairedSteps; ++t)
            accumulate(_mm_add_epi16(load(near0[t]), load(far0[t])),
                       _mm_add_epi16(load(near1[t]), load(far1[t])), coefficients[t]);
        for (; t < steps; ++t) {
            __m128i a = load(near0[t]), b = load(near1[t]);
            if (pairedA[t]) a = _mm_add_epi16(a, load(far0[t]));
            if (pairedB[t]) b = _mm_add_epi16(b, load(far1[t]));
            accumulate(a, b, coefficients[t]);
        }
        const __m128i words = _mm_packs_epi32(divide(lo), divide(hi));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    }
    return count;
}

#else

int32_t FilterLineSse2(const int16_t*, int32_t, int32_t, const LowpassKernel&, uint8_t*) { return 0; }

#endif
