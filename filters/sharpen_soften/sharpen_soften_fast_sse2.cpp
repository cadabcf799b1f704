#include "sharpen_soften_fast.h"

#include "framework/color/color_tables.h"
#include "framework/host/vector_kernels.h"

#if TV_SSE2_KERNELS
#include <emmintrin.h>

namespace {

// BlendPercent on the B, G, R, A bytes of four pixels. With t = 100 * from +
// weight * (to - from) (pmaddwd of the pairs (from, to - from) and (100,
// weight)), limiting t to 0..25599 before dividing gives the same result as
// limiting the quotient to 0..255 after; the quotient by 100 of t <= 25599 is
// ((t * 41944) >> 16) >> 6 exactly (41944 * 100 - 2^22 = 96 and
// 25599 * 96 < 2^22). Alpha lanes are computed too and replaced by the caller.
inline __m128i BlendBytes(__m128i from, __m128i to, __m128i weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i limit = _mm_set1_epi16(25599);
    const __m128i magic = _mm_set1_epi16(int16_t(41944));
    __m128i halves[2];
    for (int h = 0; h < 2; ++h) {
        const __m128i f = h ? _mm_unpackhi_epi8(from, zero) : _mm_unpacklo_epi8(from, zero);
        const __m128i t = h ? _mm_unpackhi_epi8(to, zero) : _mm_unpacklo_epi8(to, zero);
        const __m128i d = _mm_sub_epi16(t, f);
        const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(f, d), weights);
        const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(f, d), weights);
        __m128i v = _mm_packs_epi32(lo, hi);  // saturates: above 32767 is above the limit anyway
        v = _mm_min_epi16(_mm_max_epi16(v, zero), limit);
        halves[h] = _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 6);
    }
    return _mm_packus_epi16(halves[0], halves[1]);
}

inline __m128i PairWeights(int32_t weight) {
    const int32_t pair = int32_t(uint32_t(uint16_t(int16_t(weight))) << 16 | 100u);
    return _mm_set1_epi32(pair);
}

inline __m128i WithAlphaOf(__m128i rgb, __m128i alphaOf) {
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    return _mm_or_si128(_mm_andnot_si128(alpha, rgb), _mm_and_si128(alpha, alphaOf));
}

inline int32_t Luma(const LumaTables& l, uint32_t p) {
    return l[0][(p >> 16) & 255] + l[1][(p >> 8) & 255] + l[2][p & 255];
}

}  // namespace

int32_t BlendSharpenRowSse2(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                            int32_t width, int32_t weight, int32_t t) {
    const LumaTables& l = GetLumaTables();
    // The table luma lies within min - 1 .. max + 1 of a pixel's R, G, B: a
    // pixel whose smallest channel exceeds t + 1 is surely brighter than t,
    // one whose largest is below t surely not. Only the others need the luma.
    const __m128i weights = PairWeights(weight);
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i above = _mm_set1_epi32(t + 1), below = _mm_set1_epi32(t);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blurred + x));
        const __m128i s8 = _mm_srli_epi32(s, 8), s16 = _mm_srli_epi32(s, 16);
        const __m128i least = _mm_and_si128(_mm_min_epu8(_mm_min_epu8(s, s8), s16), lowByte);
        const __m128i most = _mm_and_si128(_mm_max_epu8(_mm_max_epu8(s, s8), s16), lowByte);
        __m128i bright = _mm_cmpgt_epi32(least, above);
        const __m128i known = _mm_or_si128(bright, _mm_cmplt_epi32(most, below));
        if (_mm_movemask_epi8(known) != 0xFFFF) {
            const uint32_t* p = source + x;
            bright = _mm_set_epi32(Luma(l, p[3]) > t ? -1 : 0, Luma(l, p[2]) > t ? -1 : 0,
                                   Luma(l, p[1]) > t ? -1 : 0, Luma(l, p[0]) > t ? -1 : 0);
        }
        const __m128i sharp = WithAlphaOf(BlendBytes(b, s, weights), s);
        const __m128i result = _mm_or_si128(_mm_and_si128(bright, sharp), _mm_andnot_si128(bright, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), result);
    }
    return x;
}

int32_t BlendSoftenRowSse2(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                           int32_t width, int32_t weight) {
    const __m128i weights = PairWeights(weight);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blurred + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         WithAlphaOf(BlendBytes(s, b, weights), s));
    }
    return x;
}

#else

int32_t BlendSharpenRowSse2(const uint32_t*, const uint32_t*, uint32_t*, int32_t, int32_t, int32_t) {
    return 0;
}
int32_t BlendSoftenRowSse2(const uint32_t*, const uint32_t*, uint32_t*, int32_t, int32_t) { return 0; }

#endif
