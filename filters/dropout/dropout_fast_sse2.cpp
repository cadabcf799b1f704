#include "dropout_fast.h"

#include "framework/color/color_tables.h"

#include "framework/host/vector_kernels.h"
#if TV_SSE2_KERNELS
#include <emmintrin.h>

namespace {

// One luma table entry, round(k * v) with halves up, is the truncation of
// v * k + 0.5005 in single precision: the exact (1000 k v + 500.5) / 1000
// lies at least 1/2000 from an integer, and the rounded coefficient and the
// two roundings of the product and the sum move it by under 2^-23 * 80 * 3.
inline __m128i LumaTerm(__m128i channel, float k) {
    return _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(channel), _mm_set1_ps(k)), _mm_set1_ps(0.5005f)));
}

inline __m128i Luma(__m128i words) {
    const __m128i byte = _mm_set1_epi32(255);
    return _mm_add_epi32(
        _mm_add_epi32(LumaTerm(_mm_and_si128(_mm_srli_epi32(words, 16), byte), 0.299f),
                      LumaTerm(_mm_and_si128(_mm_srli_epi32(words, 8), byte), 0.587f)),
        LumaTerm(_mm_and_si128(words, byte), 0.114f));
}

// |dR| + |dG| + |dB| of each pair of words.
inline __m128i Distance(__m128i a, __m128i b) {
    const __m128i d = _mm_and_si128(_mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)),
                                    _mm_set1_epi32(0x00FFFFFF));
    const __m128i byte = _mm_set1_epi32(255);
    return _mm_add_epi32(_mm_add_epi32(_mm_and_si128(d, byte), _mm_and_si128(_mm_srli_epi32(d, 8), byte)),
                         _mm_srli_epi32(d, 16));
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

int32_t ClampCode(int64_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : int32_t(v));
}

}  // namespace

void DropoutLumaOfFour(const uint32_t* words, int32_t* luma) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(luma),
                     Luma(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words))));
}

int32_t RepairDropoutRowFast(const uint32_t* below, const uint32_t* centre, const uint32_t* above,
                             uint32_t* out, int32_t width, int64_t whiteCode, int64_t blackCode) {
    // Luma lies in 0..255: codes beyond that range compare the same once
    // brought to its edge (-1 and 255 above, 0 and 256 below).
    const __m128i white = _mm_set1_epi32(ClampCode(whiteCode, -1, 255));
    const __m128i black = _mm_set1_epi32(ClampCode(blackCode, 0, 256));
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre + x));
        const __m128i y = Luma(p);
        const __m128i suspect = _mm_or_si128(_mm_cmpgt_epi32(y, white), _mm_cmplt_epi32(y, black));
        if (_mm_movemask_epi8(suspect) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), p);
            continue;
        }
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x));
        const __m128i belowCentre = Distance(down, p), belowAbove = Distance(down, up),
                      centreAbove = Distance(p, up);
        const __m128i sumBelow = _mm_add_epi32(belowCentre, belowAbove);
        const __m128i sumCentre = _mm_add_epi32(belowCentre, centreAbove);
        const __m128i sumAbove = _mm_add_epi32(belowAbove, centreAbove);
        // The smallest sum wins, later pixels on ties: above, then centre.
        const __m128i aboveLoses =
            _mm_or_si128(_mm_cmpgt_epi32(sumAbove, sumCentre), _mm_cmpgt_epi32(sumAbove, sumBelow));
        const __m128i centreLoses = _mm_cmpgt_epi32(sumCentre, sumBelow);
        const __m128i chosen = Select(aboveLoses, Select(centreLoses, down, p), up);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Select(suspect, chosen, p));
    }
    return x;
}

int32_t CopyQuietDropoutPixelsFast(const uint32_t* centre, uint32_t* out, int32_t width, uint8_t low,
                                   uint8_t high) {
    const __m128i top = _mm_set1_epi8(char(high)), bottom = _mm_set1_epi8(char(low));
    const __m128i lowBytes = _mm_set1_epi32(0xFF);
    const __m128i zero = _mm_setzero_si128();
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre + x));
        const __m128i p8 = _mm_srli_epi32(p, 8), p16 = _mm_srli_epi32(p, 16);
        // Byte 0 of each word: max and min of B, G, R.
        const __m128i most = _mm_max_epu8(_mm_max_epu8(p, p8), p16);
        const __m128i least = _mm_min_epu8(_mm_min_epu8(p, p8), p16);
        const __m128i outside = _mm_and_si128(
            _mm_or_si128(_mm_subs_epu8(most, top), _mm_subs_epu8(bottom, least)), lowBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, zero)) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), p);
    }
    return x;
}

#else

void DropoutLumaOfFour(const uint32_t* words, int32_t* luma) {
    for (int i = 0; i < 4; ++i)
        luma[i] = LumaOf((words[i] >> 16) & 255, (words[i] >> 8) & 255, words[i] & 255);
}

int32_t RepairDropoutRowFast(const uint32_t*, const uint32_t*, const uint32_t*, uint32_t*, int32_t,
                             int64_t, int64_t) {
    return 0;
}

int32_t CopyQuietDropoutPixelsFast(const uint32_t*, uint32_t*, int32_t, uint8_t, uint8_t) { return 0; }

#endif
