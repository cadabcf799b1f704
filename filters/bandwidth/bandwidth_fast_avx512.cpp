// The bandwidth line work thirty-two samples wide (AVX-512): the same
// multiply-adds as the eight-wide paths in bandwidth_convert_sse2.cpp and
// bandwidth_fast_sse2.cpp, in wider lanes. Exactness carries over unchanged:
// the conversions are the proved multiply-adds, the filter's sums are exact
// integers whatever the order, and the division is the same double-precision
// product and truncation. Built only for x86-64, compiled for AVX-512 function
// by function and chosen at run time.
#include "bandwidth_convert.h"
#include "bandwidth_fast.h"
#include "framework/host/vector_kernels.h"

#if TV_WIDE_KERNELS
#include <immintrin.h>

// GCC's headers fill the unused lanes of some intrinsics with a deliberately
// undefined value, which its flow analysis reports as uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace bandwidth_parts;

namespace {

#define TV_AVX512 __attribute__((target("avx512f,avx512bw")))

// x holds values 0..32767 in the low halves of its 32-bit lanes and 1 in the
// high halves: one multiply-add gives x k + b.
TV_AVX512 inline __m512i Part(__m512i x, const Affine& a) {
    const __m512i kb = _mm512_set1_epi32(int32_t(uint32_t(a.k) | uint32_t(a.b) << 16));
    return _mm512_srai_epi32(_mm512_madd_epi16(x, kb), a.shift);
}

// Sixteen pixels' Y, Cb, Cr, stored as 16-bit samples.
TV_AVX512 inline void Forward16(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr) {
    const __m512i p = _mm512_loadu_si512(src);
    const __m512i byte = _mm512_set1_epi32(255), one = _mm512_set1_epi32(0x10000);
    const __m512i r = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(p, 16), byte), one);
    const __m512i g = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(p, 8), byte), one);
    const __m512i b = _mm512_or_si512(_mm512_and_si512(p, byte), one);
    const __m512i offset = _mm512_set1_epi32(128);
    const __m512i vy = _mm512_add_epi32(_mm512_add_epi32(Part(r, kYR), Part(g, kYG)), Part(b, kYB));
    const __m512i vcb = _mm512_and_si512(
        _mm512_add_epi32(_mm512_sub_epi32(_mm512_sub_epi32(Part(b, kHalf), Part(r, kCbR)), Part(g, kCbG)),
                         offset),
        byte);
    const __m512i vcr = _mm512_and_si512(
        _mm512_add_epi32(_mm512_sub_epi32(_mm512_sub_epi32(Part(r, kHalf), Part(g, kCrG)), Part(b, kCrB)),
                         offset),
        byte);
    // Every value is 0..255: narrowing keeps it.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(y), _mm512_cvtepi32_epi16(vy));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cb), _mm512_cvtepi32_epi16(vcb));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cr), _mm512_cvtepi32_epi16(vcr));
}

// Thirty-two inverse-table entries from thirty-two colour-difference codes.
// The unpacks and the pack work within 128-bit lanes, so the pack puts the
// samples back in their order.
TV_AVX512 inline __m512i Inverse32(__m512i code, const Affine& a) {
    const __m512i d = _mm512_sub_epi16(code, _mm512_set1_epi16(128));
    const __m512i sign = _mm512_srai_epi16(d, 15);
    const __m512i magnitude = _mm512_sub_epi16(_mm512_xor_si512(d, sign), sign);
    const __m512i ones = _mm512_set1_epi16(1);
    const __m512i lo = Part(_mm512_unpacklo_epi16(magnitude, ones), a);
    const __m512i hi = Part(_mm512_unpackhi_epi16(magnitude, ones), a);
    const __m512i m = _mm512_packs_epi32(lo, hi);
    return _mm512_sub_epi16(_mm512_xor_si512(m, sign), sign);
}

TV_AVX512 inline __m512i LoadBytes32(const uint8_t* p) {
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

// Words to bytes clamped to 0..255, in order.
TV_AVX512 inline __m256i ClampToBytes(__m512i w) {
    return _mm512_cvtusepi16_epi8(_mm512_max_epi16(w, _mm512_setzero_si512()));
}

// Sixteen pixels from their channel bytes and the source alpha.
TV_AVX512 inline __m512i Pixels16(__m128i r, __m128i g, __m128i b, const uint32_t* src) {
    const __m512i alpha = _mm512_and_si512(_mm512_loadu_si512(src), _mm512_set1_epi32(int32_t(0xFF000000u)));
    const __m512i rgb = _mm512_or_si512(
        _mm512_or_si512(_mm512_slli_epi32(_mm512_cvtepu8_epi32(r), 16), _mm512_slli_epi32(_mm512_cvtepu8_epi32(g), 8)),
        _mm512_cvtepu8_epi32(b));
    return _mm512_or_si512(rgb, alpha);
}

// ByteDivider on sixteen sums: the same conversion, addition, product and
// truncation, eight lanes at a time.
TV_AVX512 inline __m512i Divide16(__m512i sums, __m512d reciprocal) {
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d a = _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(sums)), half), reciprocal);
    const __m512d b = _mm512_mul_pd(
        _mm512_add_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(sums, 1)), half), reciprocal);
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(a)), _mm512_cvttpd_epi32(b), 1);
}

// The samples one term multiplies: at near, plus at far for a tap pair.
TV_AVX512 inline __m512i Samples(const int16_t* at, const Term& u) {
    const __m512i a = _mm512_loadu_si512(at + u.near);
    return u.paired ? _mm512_add_epi16(a, _mm512_loadu_si512(at + u.far)) : a;
}

// Two cache lines of the memory to fetch ahead, from byte `from` on; a few
// at a time, spread over the work, so they never queue up behind each other.
inline void Fetch(const FetchAhead& ahead, int32_t from) {
    const char* bytes = static_cast<const char*>(ahead.bytes);
    for (int32_t b = from; b < from + 128 && b < ahead.size; b += 64) {
        if (ahead.forWriting)
            __builtin_prefetch(bytes + b, 1);
        else
            __builtin_prefetch(bytes + b, 0);
    }
}

}  // namespace

bool BandwidthWideAvailable() {
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return available;
}

TV_AVX512 int32_t ConvertRowToYccWide(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr,
                                      int32_t count) {
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) Forward16(src + i, y + i, cb + i, cr + i);
    return i;
}

TV_AVX512 int32_t ConvertRowToRgbWide(const uint32_t* src, const uint8_t* y, const uint8_t* cb,
                                      const uint8_t* cr, uint32_t* dst, int32_t count) {
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m512i vy = LoadBytes32(y + i), vcb = LoadBytes32(cb + i), vcr = LoadBytes32(cr + i);
        // Sums of a code value and table entries stay within 16 bits.
        const __m256i r = ClampToBytes(_mm512_add_epi16(vy, Inverse32(vcr, kInvR)));
        const __m256i g = ClampToBytes(
            _mm512_sub_epi16(_mm512_sub_epi16(vy, Inverse32(vcb, kInvGb)), Inverse32(vcr, kInvGr)));
        const __m256i b = ClampToBytes(_mm512_add_epi16(vy, Inverse32(vcb, kInvB)));
        // Both source groups are read before either is written (in place).
        const __m512i first = Pixels16(_mm256_castsi256_si128(r), _mm256_castsi256_si128(g),
                                       _mm256_castsi256_si128(b), src + i);
        const __m512i second = Pixels16(_mm256_extracti128_si256(r, 1), _mm256_extracti128_si256(g, 1),
                                        _mm256_extracti128_si256(b, 1), src + i + 16);
        _mm512_storeu_si512(dst + i, first);
        _mm512_storeu_si512(dst + i + 16, second);
    }
    return i;
}

TV_AVX512 int32_t FilterLineWide(const int16_t* line, int32_t centre, int32_t count,
                                 const LowpassKernel& k, uint8_t* out, const FetchAhead& ahead) {
    Term terms[kMaxKernelTaps + 1];
    int termCount = MakeTerms(k, terms);
    if (termCount % 2) terms[termCount++] = {0, 0, 0, false};
    // Steps of two terms, their coefficients side by side in each 32-bit lane.
    const int steps = termCount / 2;
    __m512i coefficients[(kMaxKernelTaps + 1) / 2];
    for (int t = 0; t < steps; ++t)
        coefficients[t] = _mm512_set1_epi32(int32_t(uint32_t(uint16_t(terms[2 * t].coefficient)) |
                                                    uint32_t(terms[2 * t + 1].coefficient) << 16));
    // The steps whose two terms are both sample pairs come first (a
    // symmetric kernel's tap pairs): their offsets side by side, read
    // without a test per term.
    int32_t offsets[(kMaxKernelTaps + 1) / 2][4];
    int pairedSteps = 0;
    while (pairedSteps < steps && terms[2 * pairedSteps].paired && terms[2 * pairedSteps + 1].paired) {
        const Term& u = terms[2 * pairedSteps];
        const Term& v = terms[2 * pairedSteps + 1];
        offsets[pairedSteps][0] = u.near, offsets[pairedSteps][1] = u.far;
        offsets[pairedSteps][2] = v.near, offsets[pairedSteps][3] = v.far;
        ++pairedSteps;
    }
    const __m512d reciprocal = _mm512_set1_pd(ByteDivider(k.coefficientSum).reciprocal);
    const int16_t* base = line + centre;
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const int16_t* at = base + i;
        Fetch(ahead, 4 * i);
        __m512i lo = _mm512_setzero_si512(), hi = _mm512_setzero_si512();
        int t = 0;
        for (; t < pairedSteps; ++t) {
            const int32_t* o = offsets[t];
            const __m512i a = _mm512_add_epi16(_mm512_loadu_si512(at + o[0]), _mm512_loadu_si512(at + o[1]));
            const __m512i b = _mm512_add_epi16(_mm512_loadu_si512(at + o[2]), _mm512_loadu_si512(at + o[3]));
            lo = _mm512_add_epi32(lo, _mm512_madd_epi16(_mm512_unpacklo_epi16(a, b), coefficients[t]));
            hi = _mm512_add_epi32(hi, _mm512_madd_epi16(_mm512_unpackhi_epi16(a, b), coefficients[t]));
        }
        for (; t < steps; ++t) {
            const __m512i a = Samples(at, terms[2 * t]), b = Samples(at, terms[2 * t + 1]);
            lo = _mm512_add_epi32(lo, _mm512_madd_epi16(_mm512_unpacklo_epi16(a, b), coefficients[t]));
            hi = _mm512_add_epi32(hi, _mm512_madd_epi16(_mm512_unpackhi_epi16(a, b), coefficients[t]));
        }
        // Quotients back in sample order (the pack undoes the unpacks lane
        // by lane), saturated as the eight-wide path's packs do.
        const __m512i words = _mm512_packs_epi32(Divide16(lo, reciprocal), Divide16(hi, reciprocal));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), ClampToBytes(words));
    }
    return i;
}

#else

bool BandwidthWideAvailable() { return false; }
int32_t ConvertRowToYccWide(const uint32_t*, int16_t*, int16_t*, int16_t*, int32_t) { return 0; }
int32_t ConvertRowToRgbWide(const uint32_t*, const uint8_t*, const uint8_t*, const uint8_t*, uint32_t*,
                            int32_t) {
    return 0;
}
int32_t FilterLineWide(const int16_t*, int32_t, int32_t, const LowpassKernel&, uint8_t*, const FetchAhead&) {
    return 0;
}

#endif
