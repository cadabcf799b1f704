// The gamut kernel eight lanes wide. Built only for x86-64 (compiled for
// AVX2 and FMA function by function and chosen at run time). Gathers are slow
// on current processors, so no table is fetched: each table entry is
// computed from its coefficient. Every value is an integer held exactly in
// single precision (below 2^24), and each rounding step is exact:
//  - a table entry k * v / 1000 rounded half up (forward) or half away from
//    zero (inverse, by magnitude) is the truncation of
//    |v| * (|k| / 1000) + 0.5005 formed in one fused step: the exact value
//    (|k * v| + 500.5) / 1000 lies at least 1/2000 from an integer, and the
//    rounded coefficient and the one rounding of the fused step together
//    move it by less than 2^-23 * 330 * 2 (below 1/12000);
//  - the 16.16 factors and the amplitude round as in the four-lane kernel
//    (see gamut_fast_sse2.cpp); component scaling c * f / 65536 is exact before
//    its floor, since c * f is below 2^24 and the factor is scaled by 2^-16.
#include "gamut_fast.h"

#include "gamut_process.h"
#include "framework/host/vector_kernels.h"

#if TV_WIDE_KERNELS
#include <immintrin.h>

namespace {

#define TV_AVX2 __attribute__((target("avx2,fma")))

TV_AVX2 inline __m256 Splat(float v) { return _mm256_set1_ps(v); }
TV_AVX2 inline __m256 Trunc(__m256 x) { return _mm256_round_ps(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
TV_AVX2 inline __m256 Floor(__m256 x) { return _mm256_floor_ps(x); }

// A forward table entry for v >= 0: k * v / 1000 rounded half up (k in
// thousandths, positive; the sums apply the signs).
TV_AVX2 inline __m256 Forward(__m256 v, float k) {
    return Trunc(_mm256_fmadd_ps(v, Splat(k / 1000.0f), Splat(0.5005f)));
}

// A component split into magnitude and sign bit, for the inverse entries.
struct Signed {
    __m256 magnitude, sign;
};
TV_AVX2 inline Signed Split(__m256 c) {
    const __m256 sign = _mm256_and_ps(c, Splat(-0.0f));
    return Signed{_mm256_xor_ps(c, sign), sign};
}

// An inverse table entry with the sign of c: |k| * c / 1000 rounded half
// away from zero (the caller subtracts it for a negative k).
TV_AVX2 inline __m256 Inverse(const Signed& c, float magnitude) {
    return _mm256_xor_ps(Trunc(_mm256_fmadd_ps(c.magnitude, Splat(magnitude / 1000.0f), Splat(0.5005f))),
                         c.sign);
}

// The 16.16 factor n * 65536 / d, truncated, given n * 65536 (quotient in
// 0..65536, |d| <= 511).
TV_AVX2 inline __m256 Factor(__m256 scaledNumerator, __m256 d) {
    return Trunc(_mm256_div_ps(scaledNumerator, d));
}

// (c * f) >> 16 with an arithmetic shift, given f / 65536 (exact).
TV_AVX2 inline __m256 Scale(__m256 c, __m256 scaledFactor) { return Floor(_mm256_mul_ps(c, scaledFactor)); }

TV_AVX2 inline __m256 Channel(__m256i words, int shift) {
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(words, shift), _mm256_set1_epi32(255)));
}

template <bool kPal>
TV_AVX2 inline void Components(__m256 r, __m256 g, __m256 b, __m256* c1, __m256* c2) {
    if (kPal) {  // U, V
        *c1 = _mm256_sub_ps(Forward(b, 437.0f), _mm256_add_ps(Forward(r, 147.0f), Forward(g, 289.0f)));
        *c2 = _mm256_sub_ps(Forward(r, 615.0f), _mm256_add_ps(Forward(g, 515.0f), Forward(b, 100.0f)));
    } else {  // I, Q
        *c1 = _mm256_sub_ps(Forward(r, 596.0f), _mm256_add_ps(Forward(g, 274.0f), Forward(b, 322.0f)));
        *c2 = _mm256_add_ps(_mm256_sub_ps(Forward(r, 211.0f), Forward(g, 523.0f)), Forward(b, 312.0f));
    }
}

template <bool kPal>
TV_AVX2 inline void Rebuild(__m256 y, __m256 c1, __m256 c2, __m256* r, __m256* g, __m256* b) {
    const Signed u = Split(c1), v = Split(c2);
    if (kPal) {  // c1 = U, c2 = V
        *r = _mm256_add_ps(y, Inverse(v, 1140.0f));
        *g = _mm256_sub_ps(_mm256_sub_ps(y, Inverse(u, 394.0f)), Inverse(v, 581.0f));
        *b = _mm256_add_ps(y, Inverse(u, 2028.0f));
    } else {  // c1 = I, c2 = Q
        *r = _mm256_add_ps(_mm256_add_ps(y, Inverse(u, 956.0f)), Inverse(v, 621.0f));
        *g = _mm256_sub_ps(_mm256_sub_ps(y, Inverse(u, 272.0f)), Inverse(v, 647.0f));
        *b = _mm256_add_ps(_mm256_sub_ps(y, Inverse(u, 1104.0f)), Inverse(v, 1701.0f));
    }
}

// Pixel words from R, G, B (clamped to 0..255 by the saturating packs) and
// the alpha of `words`. Each 128-bit half packs its own four pixels as
// B0..B3 G0..G3 R0..R3 A0..A3, which the byte shuffle interleaves.
TV_AVX2 inline __m256i Assemble(__m256 r, __m256 g, __m256 b, __m256i words) {
    const __m256i bg = _mm256_packus_epi32(_mm256_cvttps_epi32(b), _mm256_cvttps_epi32(g));
    const __m256i ra = _mm256_packus_epi32(_mm256_cvttps_epi32(r), _mm256_srli_epi32(words, 24));
    const __m256i planar = _mm256_packus_epi16(bg, ra);
    const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,
                                           0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    return _mm256_shuffle_epi8(planar, order);
}

TV_AVX2 inline __m256 Select(__m256 mask, __m256 a, __m256 b) { return _mm256_blendv_ps(b, a, mask); }

template <bool kPal, bool kSaturation, bool kPedestal>
TV_AVX2 inline __m256i Octet(const GamutQuadSetup& s, __m256i words) {
    const __m256 red = Channel(words, 16), green = Channel(words, 8), blue = Channel(words, 0);
    const __m256 y = _mm256_add_ps(_mm256_add_ps(Forward(red, 299.0f), Forward(green, 587.0f)), Forward(blue, 114.0f));
    const float ped = kPedestal ? float(kGamutPedestalCodes) : 0.0f;
    __m256 rr = red, gg = green, bb = blue;
    if (kPedestal) {
        const __m256 zero = _mm256_setzero_ps(), p = Splat(ped);
        rr = _mm256_max_ps(_mm256_sub_ps(rr, p), zero);
        gg = _mm256_max_ps(_mm256_sub_ps(gg, p), zero);
        bb = _mm256_max_ps(_mm256_sub_ps(bb, p), zero);
    }
    __m256 c1, c2;
    Components<kPal>(rr, gg, bb, &c1, &c2);
    const __m256 amp = Trunc(_mm256_add_ps(_mm256_sqrt_ps(_mm256_fmadd_ps(c1, c1, _mm256_mul_ps(c2, c2))), Splat(0.5f)));

    const __m256 upper = Splat(float(s.upper)), lower = Splat(float(s.lower));
    const __m256 base = _mm256_add_ps(y, Splat(ped));
    const __m256 peak = _mm256_add_ps(base, amp), trough = _mm256_sub_ps(base, amp);
    const __m256 overUpper = _mm256_cmp_ps(peak, upper, _CMP_GT_OQ);
    const __m256 underLower = _mm256_cmp_ps(trough, lower, _CMP_LT_OQ);
    const __m256 changed = _mm256_or_ps(overUpper, underLower);
    if (_mm256_testz_ps(changed, changed)) return words;

    __m256 r, g, b;
    const __m256 one = Splat(1.0f);
    const __m256 upperScaled = Splat(float(s.upper) * 65536.0f), lowerScaled = Splat(float(s.lower) * 65536.0f);
    if (!kSaturation) {
        // Both corrections scale the pedestal-reduced channels; the lower
        // one, when it applies, replaces the upper one. Lanes a correction
        // does not reach divide by 1 or -1 and are not selected.
        const __m256 f = Select(underLower, Factor(lowerScaled, Select(underLower, trough, Splat(-1.0f))),
                                Factor(upperScaled, Select(overUpper, peak, one)));
        const __m256 half = Splat(32768.0f), down = Splat(1.0f / 65536.0f);
        r = Trunc(_mm256_mul_ps(_mm256_fmadd_ps(rr, f, half), down));
        g = Trunc(_mm256_mul_ps(_mm256_fmadd_ps(gg, f, half), down));
        b = Trunc(_mm256_mul_ps(_mm256_fmadd_ps(bb, f, half), down));
    } else {
        // Shrink toward the upper limit, then toward the lower one (both
        // with the first amplitude); a limit shrinking cannot reach takes the
        // chroma away; unreached lanes keep a factor of one (65536).
        const __m256 divisor = _mm256_max_ps(amp, one), zero = _mm256_setzero_ps();
        // (upper - base) * 65536 and (base - lower) * 65536, exact: multiples
        // of 2^16 below 2^31.
        const __m256 scale = Splat(65536.0f);
        const __m256 toUpper = _mm256_fnmadd_ps(base, scale, upperScaled);
        const __m256 toLower = _mm256_fmsub_ps(base, scale, lowerScaled);
        const __m256 identity = Splat(65536.0f);
        const __m256 f1 = Select(overUpper,
                                 _mm256_and_ps(_mm256_cmp_ps(toUpper, zero, _CMP_GT_OQ), Factor(toUpper, divisor)),
                                 identity);
        const __m256 f2 = Select(underLower,
                                 _mm256_and_ps(_mm256_cmp_ps(toLower, zero, _CMP_GT_OQ), Factor(toLower, divisor)),
                                 identity);
        const __m256 down = Splat(1.0f / 65536.0f);
        const __m256 s1 = _mm256_mul_ps(f1, down), s2 = _mm256_mul_ps(f2, down);
        Rebuild<kPal>(y, Scale(Scale(c1, s1), s2), Scale(Scale(c2, s1), s2), &r, &g, &b);
    }
    return _mm256_blendv_epi8(words, Assemble(r, g, b, words), _mm256_castps_si256(changed));
}

template <bool kPal, bool kSaturation, bool kPedestal>
TV_AVX2 int32_t Row(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), Octet<kPal, kSaturation, kPedestal>(s, words));
    }
    return x;
}

template <bool kPal>
int32_t RowOfSystem(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    if (s.reduceSaturation)
        return s.pedestal ? Row<kPal, true, true>(s, in, out, count) : Row<kPal, true, false>(s, in, out, count);
    return s.pedestal ? Row<kPal, false, true>(s, in, out, count) : Row<kPal, false, false>(s, in, out, count);
}

}  // namespace

bool GamutWideKernelAvailable() {
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
}

int32_t LimitGamutRowAvx2(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    return s.pal ? RowOfSystem<true>(s, in, out, count) : RowOfSystem<false>(s, in, out, count);
}

#else

bool GamutWideKernelAvailable() { return false; }

int32_t LimitGamutRowAvx2(const GamutQuadSetup&, const uint32_t*, uint32_t*, int32_t) { return 0; }

#endif
