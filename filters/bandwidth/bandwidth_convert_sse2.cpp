/*
 * Computes the eight-pixel Y/Cb/Cr conversions with SSE2, each table entry as one multiply-add of
 * a (value, 1) lane pair by (k, b), then a shift. ConvertBlockToYcc runs Forward4 on two groups of
 * four pixels and packs the results to int16. ConvertBlockToRgb rebuilds signed inverse entries
 * with Inverse8 and clamps the sums with an unsigned saturating pack. Without SSE2 the entry
 * points still exist, report no block conversion and write nothing.
 */
#include "bandwidth_convert.h"

#include "framework/host/vector_kernels.h"

#if TV_SSE2_KERNELS
#include <emmintrin.h>

using namespace bandwidth_parts;

namespace {

// x holds values 0..32767 in the low halves of its 32-bit lanes and 1 in the
// high halves: one multiply-add gives x k + b.
inline __m128i Part(__m128i x, const Affine& a) {
    // k fills the low 16 bits and b the high 16, so the signed multiply-add yields x·k + 1·b.
    // Every k and b stays below 32768. Example, R = 255 with kYR: (255·9797 + 16477) >> 15 = 76.
    const __m128i kb = _mm_set1_epi32(int32_t(uint32_t(a.k) | uint32_t(a.b) << 16));
    return _mm_srai_epi32(_mm_madd_epi16(x, kb), a.shift);
}

struct Ycc4 {
    __m128i y, cb, cr;
};

inline Ycc4 Forward4(__m128i p) {
    const __m128i byte = _mm_set1_epi32(255), one = _mm_set1_epi32(0x10000);
    const __m128i r = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), byte), one);
    const __m128i g = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), byte), one);
    const __m128i b = _mm_or_si128(_mm_and_si128(p, byte), one);
    const __m128i offset = _mm_set1_epi32(128);
    Ycc4 v;
    v.y = _mm_add_epi32(_mm_add_epi32(Part(r, kYR), Part(g, kYG)), Part(b, kYB));
    // Cb is the half of B, less the R and G parts, plus 128, kept to its low byte. Grey
    // 100,100,100 gives 50 − 17 − 33 + 128 = 128, and Cr 50 − 42 − 8 + 128 = 128.
    v.cb = _mm_and_si128(
        _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(Part(b, kHalf), Part(r, kCbR)), Part(g, kCbG)),
                      offset),
        byte);
    v.cr = _mm_and_si128(
        _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(Part(r, kHalf), Part(g, kCrG)), Part(b, kCrB)),
                      offset),
        byte);
    return v;
}

// Eight inverse-table entries from eight colour-difference codes (int16).
inline __m128i Inverse8(__m128i code, const Affine& a) {
    // d ranges over −128..127. sign is all ones for negative d, so xor-and-subtract takes the
    // magnitude here and restores the sign at the end. Code 0 under kInvR: (128·22967 + 8331) >>
    // 14 = 179, returned as −179.
    const __m128i d = _mm_sub_epi16(code, _mm_set1_epi16(128));
    const __m128i sign = _mm_srai_epi16(d, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(d, sign), sign);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i lo = Part(_mm_unpacklo_epi16(magnitude, ones), a);
    const __m128i hi = Part(_mm_unpackhi_epi16(magnitude, ones), a);
    const __m128i m = _mm_packs_epi32(lo, hi);
    return _mm_sub_epi16(_mm_xor_si128(m, sign), sign);
}

inline __m128i LoadBytes8(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
}

}  // namespace

bool HaveBlockConversion() { return true; }

void ConvertBlockToYcc(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr) {
    const Ycc4 a = Forward4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
    const Ycc4 b = Forward4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(y), _mm_packs_epi32(a.y, b.y));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cb), _mm_packs_epi32(a.cb, b.cb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cr), _mm_packs_epi32(a.cr, b.cr));
}

void ConvertBlockToRgb(const uint32_t* src, const uint8_t* y, const uint8_t* cb,
                       const uint8_t* cr, uint32_t* dst) {
    const __m128i vy = LoadBytes8(y), vcb = LoadBytes8(cb), vcr = LoadBytes8(cr);
    // Sums of a code value and table entries stay within 16 bits; the
    // saturating pack is the clamp to 0..255.
    const __m128i r = _mm_add_epi16(vy, Inverse8(vcr, kInvR));
    const __m128i g = _mm_sub_epi16(_mm_sub_epi16(vy, Inverse8(vcb, kInvGb)), Inverse8(vcr, kInvGr));
    const __m128i b = _mm_add_epi16(vy, Inverse8(vcb, kInvB));
    const __m128i r8 = _mm_packus_epi16(r, r), g8 = _mm_packus_epi16(g, g), b8 = _mm_packus_epi16(b, b);
    // The 16-bit unpack of B,G pairs with R,0 pairs lays out B, G, R, 0 from the low byte of each
    // pixel. The source alpha is then ORed into the top byte.
    const __m128i bg = _mm_unpacklo_epi8(b8, g8);
    const __m128i r0 = _mm_unpacklo_epi8(r8, _mm_setzero_si128());
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    // Both alpha loads come before the first store, which lets dst be the same row as src.
    const __m128i a0 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), alpha);
    const __m128i a1 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4)), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_unpacklo_epi16(bg, r0), a0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4), _mm_or_si128(_mm_unpackhi_epi16(bg, r0), a1));
}

#else

bool HaveBlockConversion() { return false; }
void ConvertBlockToYcc(const uint32_t*, int16_t*, int16_t*, int16_t*) {}
void ConvertBlockToRgb(const uint32_t*, const uint8_t*, const uint8_t*, const uint8_t*, uint32_t*) {}

#endif
