// The gamut kernel sixteen lanes wide (AVX-512): the arithmetic of the
// eight-lane kernel in gamut_fast_avx2.cpp, which explains why each step is
// exact, with mask registers in place of blends. Built only for x86-64,
// compiled for AVX-512 function by function and chosen at run time.
#include "gamut_fast.h"

#include "gamut_process.h"
#include "framework/host/vector_kernels.h"

#if TV_WIDE_KERNELS
// GCC's own AVX-512 intrinsics pass an "undefined" placeholder vector, which
// its uninitialised-use analysis reports once they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

namespace {

#define TV_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,fma")))

TV_AVX512 inline __m512 Splat(float v) { return _mm512_set1_ps(v); }
TV_AVX512 inline __m512 Trunc(__m512 x) { return _mm512_roundscale_ps(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
TV_AVX512 inline __m512 Floor(__m512 x) { return _mm512_roundscale_ps(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }

// Table entries are truncated straight into integer lanes (one conversion
// where a rounding in place takes two), and the sums they enter are integer.

// Forward entry (v >= 0): k * v / 1000 rounded half up.
TV_AVX512 inline __m512i Forward(__m512 v, float k) {
    return _mm512_cvttps_epi32(_mm512_fmadd_ps(v, Splat(k / 1000.0f), Splat(0.5005f)));
}

struct Signed {
    __m512 magnitude;
    __mmask16 negative;
};
TV_AVX512 inline Signed Split(__m512 c) {
    return Signed{_mm512_abs_ps(c), _mm512_cmp_ps_mask(c, _mm512_setzero_ps(), _CMP_LT_OQ)};
}

// Inverse entry with the sign of c: |k| * c / 1000 rounded half away from zero.
TV_AVX512 inline __m512i Inverse(const Signed& c, float magnitude) {
    const __m512i q = _mm512_cvttps_epi32(_mm512_fmadd_ps(c.magnitude, Splat(magnitude / 1000.0f), Splat(0.5005f)));
    return _mm512_mask_sub_epi32(q, c.negative, _mm512_setzero_si512(), q);
}

TV_AVX512 inline __m512 Channel(__m512i words, int shift) {
    return _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(words, shift), _mm512_set1_epi32(255)));
}

template <bool kPal>
TV_AVX512 inline void Components(__m512 r, __m512 g, __m512 b, __m512* c1, __m512* c2) {
    __m512i u, v;
    if (kPal) {
        u = _mm512_sub_epi32(Forward(b, 437.0f), _mm512_add_epi32(Forward(r, 147.0f), Forward(g, 289.0f)));
        v = _mm512_sub_epi32(Forward(r, 615.0f), _mm512_add_epi32(Forward(g, 515.0f), Forward(b, 100.0f)));
    } else {
        u = _mm512_sub_epi32(Forward(r, 596.0f), _mm512_add_epi32(Forward(g, 274.0f), Forward(b, 322.0f)));
        v = _mm512_add_epi32(_mm512_sub_epi32(Forward(r, 211.0f), Forward(g, 523.0f)), Forward(b, 312.0f));
    }
    *c1 = _mm512_cvtepi32_ps(u);
    *c2 = _mm512_cvtepi32_ps(v);
}

// R, G, B (unclamped) from luma and the components.
template <bool kPal>
TV_AVX512 inline void Rebuild(__m512i y, __m512 c1, __m512 c2, __m512i* r, __m512i* g, __m512i* b) {
    const Signed u = Split(c1), v = Split(c2);
    if (kPal) {
        *r = _mm512_add_epi32(y, Inverse(v, 1140.0f));
        *g = _mm512_sub_epi32(_mm512_sub_epi32(y, Inverse(u, 394.0f)), Inverse(v, 581.0f));
        *b = _mm512_add_epi32(y, Inverse(u, 2028.0f));
    } else {
        *r = _mm512_add_epi32(_mm512_add_epi32(y, Inverse(u, 956.0f)), Inverse(v, 621.0f));
        *g = _mm512_sub_epi32(_mm512_sub_epi32(y, Inverse(u, 272.0f)), Inverse(v, 647.0f));
        *b = _mm512_add_epi32(_mm512_sub_epi32(y, Inverse(u, 1104.0f)), Inverse(v, 1701.0f));
    }
}

// Pixel words from R, G, B (clamped to 0..255 by the saturating packs) and
// the alpha of `words`, interleaved within each 128-bit quarter as in the
// AVX2 kernel.
TV_AVX512 inline __m512i Assemble(__m512i r, __m512i g, __m512i b, __m512i words) {
    const __m512i bg = _mm512_packus_epi32(b, g);
    const __m512i ra = _mm512_packus_epi32(r, _mm512_srli_epi32(words, 24));
    const __m512i planar = _mm512_packus_epi16(bg, ra);
    const __m512i order = _mm512_broadcast_i32x4(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    return _mm512_shuffle_epi8(planar, order);
}

template <bool kPal, bool kSaturation, bool kPedestal>
TV_AVX512 inline __m512i Group(const GamutQuadSetup& s, __m512i words) {
    const __m512 red = Channel(words, 16), green = Channel(words, 8), blue = Channel(words, 0);
    const __m512i luma =
        _mm512_add_epi32(_mm512_add_epi32(Forward(red, 299.0f), Forward(green, 587.0f)), Forward(blue, 114.0f));
    const __m512 y = _mm512_cvtepi32_ps(luma);
    const float ped = kPedestal ? float(kGamutPedestalCodes) : 0.0f;
    __m512 rr = red, gg = green, bb = blue;
    if (kPedestal) {
        const __m512 zero = _mm512_setzero_ps(), p = Splat(ped);
        rr = _mm512_max_ps(_mm512_sub_ps(rr, p), zero);
        gg = _mm512_max_ps(_mm512_sub_ps(gg, p), zero);
        bb = _mm512_max_ps(_mm512_sub_ps(bb, p), zero);
    }
    __m512 c1, c2;
    Components<kPal>(rr, gg, bb, &c1, &c2);
    const __m512 amp = Trunc(_mm512_add_ps(_mm512_sqrt_ps(_mm512_fmadd_ps(c1, c1, _mm512_mul_ps(c2, c2))), Splat(0.5f)));

    const __m512 upper = Splat(float(s.upper)), lower = Splat(float(s.lower));
    const __m512 base = _mm512_add_ps(y, Splat(ped));
    const __m512 peak = _mm512_add_ps(base, amp), trough = _mm512_sub_ps(base, amp);
    const __mmask16 overUpper = _mm512_cmp_ps_mask(peak, upper, _CMP_GT_OQ);
    const __mmask16 underLower = _mm512_cmp_ps_mask(trough, lower, _CMP_LT_OQ);
    const __mmask16 changed = overUpper | underLower;
    if (changed == 0) return words;

    __m512i r, g, b;
    const __m512 one = Splat(1.0f);
    const __m512 upperScaled = Splat(float(s.upper) * 65536.0f), lowerScaled = Splat(float(s.lower) * 65536.0f);
    if (!kSaturation) {
        // The lower correction, when it applies, replaces the upper one;
        // lanes neither reaches divide by 1 and are not written.
        const __m512 divisor = _mm512_mask_blend_ps(underLower, _mm512_mask_blend_ps(overUpper, one, peak), trough);
        const __m512 limit = _mm512_mask_blend_ps(underLower, upperScaled, lowerScaled);
        const __m512 f = Trunc(_mm512_div_ps(limit, divisor));
        const __m512 half = Splat(32768.0f), down = Splat(1.0f / 65536.0f);
        r = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_fmadd_ps(rr, f, half), down));
        g = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_fmadd_ps(gg, f, half), down));
        b = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_fmadd_ps(bb, f, half), down));
    } else {
        // Shrink toward each limit a pixel breaks (the upper first, both with
        // the first amplitude); one shrinking cannot reach takes the chroma
        // away; other lanes keep a factor of one.
        const __m512 divisor = _mm512_max_ps(amp, one), zero = _mm512_setzero_ps(), scale = Splat(65536.0f);
        const __m512 toUpper = _mm512_fnmadd_ps(base, scale, upperScaled);
        const __m512 toLower = _mm512_fmsub_ps(base, scale, lowerScaled);
        const __m512 down = Splat(1.0f / 65536.0f);
        const __mmask16 upperReachable = _mm512_cmp_ps_mask(toUpper, zero, _CMP_GT_OQ);
        const __mmask16 lowerReachable = _mm512_cmp_ps_mask(toLower, zero, _CMP_GT_OQ);
        const __m512 s1 = _mm512_mask_blend_ps(
            overUpper, one, _mm512_maskz_mul_ps(upperReachable, Trunc(_mm512_div_ps(toUpper, divisor)), down));
        const __m512 s2 = _mm512_mask_blend_ps(
            underLower, one, _mm512_maskz_mul_ps(lowerReachable, Trunc(_mm512_div_ps(toLower, divisor)), down));
        const __m512 u = Floor(_mm512_mul_ps(Floor(_mm512_mul_ps(c1, s1)), s2));
        const __m512 v = Floor(_mm512_mul_ps(Floor(_mm512_mul_ps(c2, s1)), s2));
        Rebuild<kPal>(luma, u, v, &r, &g, &b);
    }
    return _mm512_mask_blend_epi32(changed, words, Assemble(r, g, b, words));
}

template <bool kPal, bool kSaturation, bool kPedestal>
TV_AVX512 int32_t Row(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    int32_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m512i words = _mm512_loadu_si512(in + x);
        _mm512_storeu_si512(out + x, Group<kPal, kSaturation, kPedestal>(s, words));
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

bool GamutAvx512Available() {
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("fma");
    return available;
}

int32_t LimitGamutRowAvx512(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    return s.pal ? RowOfSystem<true>(s, in, out, count) : RowOfSystem<false>(s, in, out, count);
}

#else

bool GamutAvx512Available() { return false; }

int32_t LimitGamutRowAvx512(const GamutQuadSetup&, const uint32_t*, uint32_t*, int32_t) { return 0; }

#endif
