// The four-lane gamut kernel and the estimate ahead of it (SSE2).
#include "gamut_fast.h"

#include "gamut_process.h"
#include "framework/host/vector_kernels.h"

// Why the kernel is exact: luma, components, amplitudes, peaks and troughs
// are integers in 32-bit lanes; components are scaled by 16.16 factors in
// 16-bit lanes with the multiply-high that is the arithmetic shift; the
// inverse tables are fetched. Single precision is used only where it rounds
// nothing or provably nothing that matters:
//  - a 16.16 factor n * 65536 / d (n below 2^15, so n * 65536 is exact) lies
//    in 0..65536 with |d| <= 511 (peaks are at most 19 + 255 + 203, troughs
//    and amplitudes at most 225); a quotient that is not an integer is at
//    least 1/511 from one, more than the half unit (at most 2^-9) by which
//    the division may round, so truncation gives the integer quotient;
//  - the amplitude, the root of c1^2 + c2^2 rounded half up: the root of an
//    integer s lies at least 0.25 / (2 * 226) > 1/1900 from any half n + 1/2
//    (s and (n + 1/2)^2 differ by at least 1/4), while the correctly rounded
//    root and the added half are each off by under 2^-16;
//  - Reduce Luma's (r * f + 32768) >> 16: r * f is below 2^24, so the sum and
//    its scaling by 2^-16 are exact.

#if TV_SSE2_KERNELS
#include <emmintrin.h>

namespace {

inline __m128 Splat(float v) { return _mm_set1_ps(v); }

inline __m128 Select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// Truncation toward zero of values below 2^31 in magnitude.
inline __m128 Trunc(__m128 x) { return _mm_cvtepi32_ps(_mm_cvttps_epi32(x)); }

inline __m128i SelectInt(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// The 16.16 factor n * 65536 / d, truncated (n, d integers, quotient in
// 0..65536, |d| <= 511).
inline __m128 Factor(__m128 n, __m128 d) {
    return Trunc(_mm_div_ps(_mm_mul_ps(n, Splat(65536.0f)), d));
}

inline __m128 Channel(__m128i words, int shift) {
    return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, shift), _mm_set1_epi32(255)));
}

inline uint32_t PackedSum(const uint32_t (*packed)[256], uint32_t w) {
    return packed[0][(w >> 16) & 255] + packed[1][(w >> 8) & 255] + packed[2][w & 255];
}

// (c * f) >> 16 with an arithmetic shift, for eight 16-bit components and a
// factor 0..65536 per 32-bit lane (the same factor for the c1 half and the c2
// half). A factor of 32768 or more is multiplied as f - 65536, whose product
// is c * 65536 short of the wanted one: c is added back.
inline __m128i ScaleComponents(__m128i components, __m128i f) {
    const __m128i big = _mm_cmpgt_epi32(f, _mm_set1_epi32(32767));
    const __m128i low = _mm_sub_epi32(f, _mm_and_si128(big, _mm_set1_epi32(65536)));
    return _mm_add_epi16(_mm_mulhi_epi16(components, _mm_packs_epi32(low, low)),
                         _mm_and_si128(components, _mm_packs_epi32(big, big)));
}

// The pixels rebuilt from luma and the eight components (c1 of the four
// pixels, then c2), each channel clamped to 0..255, as 32-bit lanes.
inline void Rebuild(const GamutPackedInverse& inverse, __m128i y, __m128i components, __m128i* r, __m128i* g,
             __m128i* b) {
    alignas(16) int16_t c[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(c), components);
    const __m128i sums = _mm_set_epi32(int(inverse.c1[c[3] + 160] + inverse.c2[c[7] + 160]),
                                       int(inverse.c1[c[2] + 160] + inverse.c2[c[6] + 160]),
                                       int(inverse.c1[c[1] + 160] + inverse.c2[c[5] + 160]),
                                       int(inverse.c1[c[0] + 160] + inverse.c2[c[4] + 160]));
    const __m128i field = _mm_set1_epi32(1023), base = _mm_sub_epi32(y, _mm_set1_epi32(512));
    const __m128i red = _mm_add_epi32(base, _mm_and_si128(_mm_srli_epi32(sums, 20), field));
    const __m128i green = _mm_add_epi32(base, _mm_and_si128(_mm_srli_epi32(sums, 10), field));
    const __m128i blue = _mm_add_epi32(base, _mm_and_si128(sums, field));
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi16(255);
    const __m128i rg = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(red, green), zero), top);
    const __m128i bb = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(blue, blue), zero), top);
    *r = _mm_unpacklo_epi16(rg, zero);
    *g = _mm_unpackhi_epi16(rg, zero);
    *b = _mm_unpacklo_epi16(bb, zero);
}

template <bool kPal, bool kSaturation, bool kPedestal>
inline void Quad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i sums = _mm_set_epi32(int(PackedSum(s.packed, in[3])), int(PackedSum(s.packed, in[2])),
                                       int(PackedSum(s.packed, in[1])), int(PackedSum(s.packed, in[0])));
    const __m128i y = _mm_and_si128(sums, _mm_set1_epi32(1023));
    const __m128i c1 = _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(sums, 10), _mm_set1_epi32(2047)),
                                     _mm_set1_epi32(768));
    const __m128i c2 = _mm_sub_epi32(_mm_srli_epi32(sums, 21), _mm_set1_epi32(768));
    // c1^2 + c2^2 from the pairs (c1, c2) as 16-bit halves.
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(c1, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(c2, 16));
    const __m128 squares = _mm_cvtepi32_ps(_mm_madd_epi16(pairs, pairs));
    const __m128i amp = _mm_cvttps_epi32(_mm_add_ps(_mm_sqrt_ps(squares), Splat(0.5f)));

    const int32_t ped = kPedestal ? kGamutPedestalCodes : 0;
    const __m128i upper = _mm_set1_epi32(s.upper), lower = _mm_set1_epi32(s.lower);
    const __m128i base = _mm_add_epi32(y, _mm_set1_epi32(ped));
    const __m128i peak = _mm_add_epi32(base, amp), trough = _mm_sub_epi32(base, amp);
    const __m128i overUpper = _mm_cmpgt_epi32(peak, upper), underLower = _mm_cmplt_epi32(trough, lower);
    const __m128i changed = _mm_or_si128(overUpper, underLower);
    if (_mm_movemask_epi8(changed) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
        return;
    }

    const __m128 one = Splat(1.0f);
    __m128i r, g, b;
    if (!kSaturation) {
        // Both corrections scale the pedestal-reduced channels; the lower
        // one, when it applies, replaces the upper one. Lanes a correction
        // does not reach divide by 1 or -1 and are not selected.
        __m128 rf = Channel(words, 16), gf = Channel(words, 8), bf = Channel(words, 0);
        if (kPedestal) {
            const __m128 zero = _mm_setzero_ps(), p = Splat(float(ped));
            rf = _mm_max_ps(_mm_sub_ps(rf, p), zero);
            gf = _mm_max_ps(_mm_sub_ps(gf, p), zero);
            bf = _mm_max_ps(_mm_sub_ps(bf, p), zero);
        }
        const __m128 under = _mm_castsi128_ps(underLower), over = _mm_castsi128_ps(overUpper);
        const __m128 toLower = Factor(Splat(float(s.lower)),
                                      Select(under, _mm_cvtepi32_ps(trough), Splat(-1.0f)));
        const __m128 toUpper = Factor(Splat(float(s.upper)), Select(over, _mm_cvtepi32_ps(peak), one));
        const __m128 f = Select(under, toLower, toUpper);
        const __m128 half = Splat(32768.0f), down = Splat(1.0f / 65536.0f);
        r = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(rf, f), half), down));
        g = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(gf, f), half), down));
        b = _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(bf, f), half), down));
    } else {
        // Shrink the chroma toward the upper limit, then toward the lower
        // one (both with the first amplitude); a limit that shrinking
        // cannot reach takes the chroma away. Unreached lanes keep a factor
        // of one (65536).
        const __m128 divisor = _mm_max_ps(_mm_cvtepi32_ps(amp), one);
        const __m128i toUpper = _mm_sub_epi32(upper, base), toLower = _mm_sub_epi32(base, lower);
        const __m128i identity = _mm_set1_epi32(65536), none = _mm_setzero_si128();
        const __m128i f1 = SelectInt(
            overUpper,
            _mm_and_si128(_mm_cmpgt_epi32(toUpper, none),
                          _mm_cvttps_epi32(Factor(_mm_cvtepi32_ps(toUpper), divisor))),
            identity);
        const __m128i f2 = SelectInt(
            underLower,
            _mm_and_si128(_mm_cmpgt_epi32(toLower, none),
                          _mm_cvttps_epi32(Factor(_mm_cvtepi32_ps(toLower), divisor))),
            identity);
        const __m128i components = ScaleComponents(ScaleComponents(_mm_packs_epi32(c1, c2), f1), f2);
        Rebuild(PackedInverseOf(kPal), y, components, &r, &g, &b);
    }
    const __m128i limited = _mm_or_si128(
        _mm_and_si128(words, _mm_set1_epi32(int(0xFF000000u))),
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)), b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), SelectInt(changed, limited, words));
}

template <bool kPal, bool kSaturation>
void QuadOfPedestal(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    if (s.pedestal)
        Quad<kPal, kSaturation, true>(s, in, out);
    else
        Quad<kPal, kSaturation, false>(s, in, out);
}

template <bool kPedestal>
int32_t PassLegalGroups(const GamutEstimate& e, const uint32_t* in, uint32_t* out, int32_t count,
                        int32_t* legalBits) {
    const __m128i byteMask = _mm_set1_epi32(255);
    const __m128 zero = _mm_setzero_ps(), cap = _mm_set1_ps(1000.0f);
    const __m128 pedestal = _mm_set1_ps(float(kGamutPedestalCodes));
    const __m128 upper = _mm_set1_ps(e.upper), lower = _mm_set1_ps(e.lower);
    const __m128 y0 = _mm_set1_ps(0.299f), y1 = _mm_set1_ps(0.587f), y2 = _mm_set1_ps(0.114f);
    const __m128 a0 = _mm_set1_ps(e.c1[0]), a1 = _mm_set1_ps(e.c1[1]), a2 = _mm_set1_ps(e.c1[2]);
    const __m128 b0 = _mm_set1_ps(e.c2[0]), b1 = _mm_set1_ps(e.c2[1]), b2 = _mm_set1_ps(e.c2[2]);
    *legalBits = 0;
    int32_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        __m128 r = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, 16), byteMask));
        __m128 g = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, 8), byteMask));
        __m128 b = _mm_cvtepi32_ps(_mm_and_si128(words, byteMask));
        const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(r, y0), _mm_mul_ps(g, y1)), _mm_mul_ps(b, y2));
        if (kPedestal) {
            r = _mm_max_ps(_mm_sub_ps(r, pedestal), zero);
            g = _mm_max_ps(_mm_sub_ps(g, pedestal), zero);
            b = _mm_max_ps(_mm_sub_ps(b, pedestal), zero);
        }
        const __m128 c1 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(r, a0), _mm_mul_ps(g, a1)), _mm_mul_ps(b, a2));
        const __m128 c2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(r, b0), _mm_mul_ps(g, b1)), _mm_mul_ps(b, b2));
        const __m128 squared = _mm_add_ps(_mm_mul_ps(c1, c1), _mm_mul_ps(c2, c2));
        const __m128 room = _mm_min_ps(_mm_min_ps(_mm_sub_ps(upper, y), _mm_sub_ps(y, lower)), cap);
        const __m128 legal = _mm_and_ps(_mm_cmpge_ps(room, zero), _mm_cmple_ps(squared, _mm_mul_ps(room, room)));
        const int32_t bits = _mm_movemask_ps(legal);
        if (bits != 15) {
            *legalBits = bits;
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), words);
    }
    return x;
}

}  // namespace

bool GamutEstimateAvailable() { return true; }

int32_t PassLegalGamutGroups(const GamutEstimate& e, const uint32_t* in, uint32_t* out, int32_t count,
                             int32_t* legal) {
    return e.pedestal ? PassLegalGroups<true>(e, in, out, count, legal)
                      : PassLegalGroups<false>(e, in, out, count, legal);
}

void LimitGamutQuad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    if (s.pal)
        s.reduceSaturation ? QuadOfPedestal<true, true>(s, in, out) : QuadOfPedestal<true, false>(s, in, out);
    else
        s.reduceSaturation ? QuadOfPedestal<false, true>(s, in, out) : QuadOfPedestal<false, false>(s, in, out);
}

#else

bool GamutEstimateAvailable() { return false; }

int32_t PassLegalGamutGroups(const GamutEstimate&, const uint32_t*, uint32_t*, int32_t, int32_t* legal) {
    *legal = 0;
    return 0;
}

void LimitGamutQuad(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out) {
    LimitGamutPixels(s, in, out, 4);
}

#endif
