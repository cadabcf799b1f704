#include "gamut_fast.h"

#include "gamut_process.h"
#include "framework/color/color_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Why single-precision lanes are exact here: every operand below is an
// integer of at most 24 significant bits (channels, luma and components
// below 2^10, their products with 16.16 factors below 2^24, limits times
// 65536 with limits below 2^15), so sums, products and scaling by 2^-16 are
// exact. Only the quotients round, and they are always truncated:
//  - a 16.16 factor n * 65536 / d lies in 0..65536 with |d| <= 511 (peaks
//    are at most 19 + 255 + 203, troughs and amplitudes at most 225); a
//    quotient that is not an integer is at least 1/511 away from one, more
//    than the half unit (at most 2^-9) the division may round by;
//  - an inverse-table term, |k * c| + 500.5 over 1000, is never an integer
//    and lies at least 1/2000 from one, well beyond the relative 2^-23 of
//    multiplying by the rounded 1/1000;
//  - the amplitude, the root of c1^2 + c2^2 rounded half up, is never on a
//    half for an integer square sum, and the root of a sum below 2^16 is
//    correctly rounded.

bool GamutQuadApplies(int32_t upper, int32_t lower) {
    return upper >= 0 && upper < 32768 && lower <= 0 && lower > -32768;
}

#if defined(__SSE2__)
namespace {

inline __m128 Splat(float v) { return _mm_set1_ps(v); }

inline __m128 Select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// Truncation toward zero of values below 2^31 in magnitude.
inline __m128 Trunc(__m128 x) { return _mm_cvtepi32_ps(_mm_cvttps_epi32(x)); }

// Floor of values below 2^22 in magnitude.
inline __m128 Floor(__m128 x) {
    const __m128 t = Trunc(x);
    return _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, x), Splat(1.0f)));
}

// The 16.16 factor n * 65536 / d, truncated (n, d integers, quotient in
// 0..65536, |d| <= 511).
inline __m128 Factor(__m128 n, __m128 d) {
    return Trunc(_mm_div_ps(_mm_mul_ps(n, Splat(65536.0f)), d));
}

// (c * f) >> 16 with an arithmetic shift: the floor of c * f / 65536.
inline __m128 Scale(__m128 c, __m128 f) {
    return Floor(_mm_mul_ps(_mm_mul_ps(c, f), Splat(1.0f / 65536.0f)));
}

// An inverse-table entry: k * c / 1000 rounded half away from zero
// (k in thousandths, c in -256..255).
inline __m128 InverseTerm(__m128 c, float k) {
    const __m128 t = _mm_mul_ps(c, Splat(k));
    const __m128 sign = _mm_and_ps(t, Splat(-0.0f));
    const __m128 magnitude = _mm_xor_ps(t, sign);
    const __m128 q = Trunc(_mm_mul_ps(_mm_add_ps(magnitude, Splat(500.5f)), Splat(0.001f)));
    return _mm_xor_ps(q, sign);
}

inline __m128 ClampByte(__m128 v) { return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), Splat(255.0f)); }

inline __m128 Channel(__m128i words, int shift) {
    return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, shift), _mm_set1_epi32(255)));
}

inline uint32_t PackedSum(const uint32_t (*packed)[256], uint32_t w) {
    return packed[0][(w >> 16) & 255] + packed[1][(w >> 8) & 255] + packed[2][w & 255];
}

// The pixel rebuilt from luma and components, each sum clamped to 0..255.
template <bool kPal>
void Rebuild(__m128 y, __m128 c1, __m128 c2, __m128* r, __m128* g, __m128* b) {
    if (kPal) {  // c1 = U, c2 = V
        *r = _mm_add_ps(y, InverseTerm(c2, 1140.0f));
        *g = _mm_add_ps(_mm_add_ps(y, InverseTerm(c1, -394.0f)), InverseTerm(c2, -581.0f));
        *b = _mm_add_ps(y, InverseTerm(c1, 2028.0f));
    } else {  // c1 = I, c2 = Q
        *r = _mm_add_ps(_mm_add_ps(y, InverseTerm(c1, 956.0f)), InverseTerm(c2, 621.0f));
        *g = _mm_add_ps(_mm_add_ps(y, InverseTerm(c1, -272.0f)), InverseTerm(c2, -647.0f));
        *b = _mm_add_ps(_mm_add_ps(y, InverseTerm(c1, -1104.0f)), InverseTerm(c2, 1701.0f));
    }
    *r = ClampByte(*r);
    *g = ClampByte(*g);
    *b = ClampByte(*b);
}

template <bool kPal, bool kSaturation, bool kPedestal>
void Quad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i sums = _mm_set_epi32(int(PackedSum(s.packed, in[3])), int(PackedSum(s.packed, in[2])),
                                       int(PackedSum(s.packed, in[1])), int(PackedSum(s.packed, in[0])));
    const __m128 y = _mm_cvtepi32_ps(_mm_and_si128(sums, _mm_set1_epi32(1023)));
    const __m128 c1 = _mm_cvtepi32_ps(_mm_sub_epi32(
        _mm_and_si128(_mm_srli_epi32(sums, 10), _mm_set1_epi32(2047)), _mm_set1_epi32(768)));
    const __m128 c2 = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_srli_epi32(sums, 21), _mm_set1_epi32(768)));

    const __m128 amp = Trunc(_mm_add_ps(
        _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(c1, c1), _mm_mul_ps(c2, c2))), Splat(0.5f)));
    const float ped = kPedestal ? float(kGamutPedestalCodes) : 0.0f;
    const __m128 upper = Splat(float(s.upper)), lower = Splat(float(s.lower));
    const __m128 base = _mm_add_ps(y, Splat(ped));
    const __m128 peak = _mm_add_ps(base, amp), trough = _mm_sub_ps(base, amp);
    const __m128 overUpper = _mm_cmpgt_ps(peak, upper), underLower = _mm_cmplt_ps(trough, lower);
    const __m128 changed = _mm_or_ps(overUpper, underLower);
    if (_mm_movemask_ps(changed) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
        return;
    }

    const __m128 one = Splat(1.0f), identity = Splat(65536.0f), zero = _mm_setzero_ps();
    __m128 r = Channel(words, 16), g = Channel(words, 8), b = Channel(words, 0);
    if (!kSaturation) {
        // Both corrections scale the pedestal-reduced channels; the lower
        // one, when it applies, replaces the upper one. Lanes a correction
        // does not reach divide by 1 or -1 and are not selected.
        if (kPedestal) {
            r = _mm_max_ps(_mm_sub_ps(r, Splat(ped)), zero);
            g = _mm_max_ps(_mm_sub_ps(g, Splat(ped)), zero);
            b = _mm_max_ps(_mm_sub_ps(b, Splat(ped)), zero);
        }
        const __m128 f = Select(underLower, Factor(lower, Select(underLower, trough, Splat(-1.0f))),
                                Factor(upper, Select(overUpper, peak, one)));
        const __m128 half = Splat(32768.0f), down = Splat(1.0f / 65536.0f);
        r = Trunc(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(r, f), half), down));
        g = Trunc(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(g, f), half), down));
        b = Trunc(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(b, f), half), down));
    } else {
        // Shrink the chroma toward the upper limit, then toward the lower
        // one (both with the first amplitude); a limit that shrinking
        // cannot reach takes the chroma away. Unreached lanes keep a factor
        // of one (65536).
        const __m128 divisor = _mm_max_ps(amp, one);
        const __m128 toUpper = _mm_sub_ps(upper, base), toLower = _mm_sub_ps(base, lower);
        const __m128 f1 = Select(overUpper,
                                 _mm_and_ps(_mm_cmpgt_ps(toUpper, zero), Factor(toUpper, divisor)),
                                 identity);
        const __m128 f2 = Select(underLower,
                                 _mm_and_ps(_mm_cmpgt_ps(toLower, zero), Factor(toLower, divisor)),
                                 identity);
        const __m128 u = Scale(Scale(c1, f1), f2), v = Scale(Scale(c2, f1), f2);
        Rebuild<kPal>(y, u, v, &r, &g, &b);
    }
    const __m128i limited = _mm_or_si128(
        _mm_and_si128(words, _mm_set1_epi32(int(0xFF000000u))),
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_cvttps_epi32(r), 16),
                                  _mm_slli_epi32(_mm_cvttps_epi32(g), 8)),
                     _mm_cvttps_epi32(b)));
    const __m128i take = _mm_castps_si128(changed);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_and_si128(take, limited), _mm_andnot_si128(take, words)));
}

template <bool kPal, bool kSaturation>
void QuadOfPedestal(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    if (s.pedestal)
        Quad<kPal, kSaturation, true>(s, in, out);
    else
        Quad<kPal, kSaturation, false>(s, in, out);
}

}  // namespace

void LimitGamutQuad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    if (s.pal)
        s.reduceSaturation ? QuadOfPedestal<true, true>(s, in, out) : QuadOfPedestal<true, false>(s, in, out);
    else
        s.reduceSaturation ? QuadOfPedestal<false, true>(s, in, out) : QuadOfPedestal<false, false>(s, in, out);
}

#else

// Without vector registers: the limiter itself, pixel by pixel.
void LimitGamutQuad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    const GamutMethod method = s.reduceSaturation ? GamutMethod::ReduceSaturation : GamutMethod::ReduceLuma;
    for (int k = 0; k < 4; ++k) {
        const uint32_t w = in[k];
        int32_t r = (w >> 16) & 255, g = (w >> 8) & 255, b = w & 255;
        const int32_t y = LumaOf(r, g, b);
        if (s.pal)
            limitPixelPal(&r, &g, &b, y, s.upper, s.lower, method, s.pedestal);
        else
            limitPixelNtsc(&r, &g, &b, y, s.upper, s.lower, method, s.pedestal);
        out[k] = (w & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
}

#endif
