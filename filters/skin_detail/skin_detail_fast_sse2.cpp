#include "skin_detail_fast.h"

#include "skin_detail_process.h"
#include "framework/host/vector_kernels.h"

#if TV_SSE2_KERNELS
#include <emmintrin.h>

// Four pixels at a time in 16-bit lanes. With d = blurred - source and
// w = 100 - detail, the product p = d w lies in -25500..25500 and the step is
// floor(p / 100) (core) or floor(p / 200) = floor(floor(p / 100) / 2) (soft).
// floor(p / 100) = floor(floor(p / 4) / 25), and with m = floor(p / 4) + 6400
// (25..12775) floor(m / 25) = (m x 41944) >> 20 exactly over that range.
// Alpha lanes and unselected pixels get weight 0, so step 0.
int32_t SkinBlendRowSse2(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                         int32_t count, int32_t detail, uint32_t* out) {
    const uint64_t w = uint64_t(uint16_t(100 - detail));
    const uint64_t rgbWeight = w | w << 16 | w << 32;
    const uint64_t rgbMask = 0xFFFFull | 0xFFFFull << 16 | 0xFFFFull << 32;
    const uint64_t weights[3] = {0, rgbWeight, rgbWeight};
    const uint64_t softMasks[3] = {0, 0, rgbMask};
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(6400);
    const __m128i magic = _mm_set1_epi16(int16_t(41944));
    const __m128i unbias = _mm_set1_epi16(256);
    auto lanes = [](const uint64_t* table, uint8_t a, uint8_t b) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + a)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + b)));
    };
    auto half = [&](__m128i s16, __m128i q16, __m128i weight, __m128i softMask) {
        __m128i p = _mm_mullo_epi16(_mm_sub_epi16(q16, s16), weight);
        __m128i m = _mm_add_epi16(_mm_srai_epi16(p, 2), bias);
        __m128i core = _mm_sub_epi16(_mm_srli_epi16(_mm_mulhi_epu16(m, magic), 4), unbias);
        __m128i soft = _mm_srai_epi16(core, 1);
        __m128i step = _mm_or_si128(_mm_andnot_si128(softMask, core), _mm_and_si128(softMask, soft));
        return _mm_add_epi16(s16, step);
    };
    int32_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const uint8_t* c = classes + x;
        if ((c[0] | c[1] | c[2] | c[3]) == kSkinNone) {  // most of a picture is not skin
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), s);
            continue;
        }
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blurred + x));
        __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(q, zero),
                          lanes(weights, c[0], c[1]), lanes(softMasks, c[0], c[1]));
        __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(q, zero),
                          lanes(weights, c[2], c[3]), lanes(softMasks, c[2], c[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
    return x;
}

#else

int32_t SkinBlendRowSse2(const uint32_t*, const uint32_t*, const uint8_t*, int32_t, int32_t, uint32_t*) {
    return 0;
}

#endif
