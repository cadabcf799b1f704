// The adjust kernel, sixty-four pixels a step (AVX-512 with VBMI). Why it
// gives the bytes of the chain:
//  - every table is indexed by a byte and read with byte permutes, 128
//    entries per permute pair, so a lookup is exact by construction;
//  - U of a colour lies in -111..111, so its three shares are summed in
//    bytes (the wrap-around leaves the signed byte exact); V (-157..157) is
//    summed in 16-bit lanes;
//  - the inverse tables, the chroma curve and the rotation tables are odd
//    (T(-x) = -T(x)), so they are read by |x| and given the sign of x;
//  - a rotated component, CosS[U] - SinL[V] or SinS[U] + CosL[V] with
//    (U, V) a colour's chroma, is at most |U cos| + |V sin| in magnitude
//    (truncation only shrinks), which is at most sqrt(U^2 + V^2) <=
//    sqrt(111^2 + 157^2) < 193, so its magnitude is a byte index too;
//  - the clamps to 0..255 are the signed-to-unsigned saturating packs, and
//    the blend adds A and Bt with 16-bit saturation, which clamps to the
//    same byte as the exact sum would.
// Built only for x86-64, compiled for AVX-512 function by function and
// chosen at run time.
#include "adjust_fast.h"
#include "framework/host/vector_kernels.h"

#if TV_WIDE_KERNELS
#include <immintrin.h>

// GCC's headers fill the unused lanes of some intrinsics with a deliberately
// undefined value, which its flow analysis reports as uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

#define TV_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// 64 byte lanes widened: pixels 0..31 and 32..63 in 16-bit lanes.
struct Words {
    __m512i low, high;
};

// A signed quantity as its magnitude (bytes and words) and its sign masks.
struct Signed {
    __m512i bytes;
    Words magnitude;
    __mmask32 negative[2];
};

TV_VBMI inline __m512i Lookup(const uint8_t* table, __m512i index) {
    const __m512i a = _mm512_permutex2var_epi8(_mm512_load_si512(table), index,
                                               _mm512_load_si512(table + 64));
    const __m512i b = _mm512_permutex2var_epi8(_mm512_load_si512(table + 128), index,
                                               _mm512_load_si512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), a, b);
}

// For indices below 128.
TV_VBMI inline __m512i LookupLow(const uint8_t* table, __m512i index) {
    return _mm512_permutex2var_epi8(_mm512_load_si512(table), index, _mm512_load_si512(table + 64));
}

TV_VBMI inline Words Widen(__m512i bytes) {
    return Words{_mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes)),
                 _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1))};
}

TV_VBMI inline Words WidenSigned(__m512i bytes) {
    return Words{_mm512_cvtepi8_epi16(_mm512_castsi512_si256(bytes)),
                 _mm512_cvtepi8_epi16(_mm512_extracti64x4_epi64(bytes, 1))};
}

// Back to 64 bytes in pixel order, each word clamped to 0..255.
TV_VBMI inline __m512i Narrow(const Words& w) {
    const __m512i packed = _mm512_packus_epi16(w.low, w.high);
    return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), packed);
}

TV_VBMI inline Words Add(const Words& a, const Words& b) {
    return Words{_mm512_add_epi16(a.low, b.low), _mm512_add_epi16(a.high, b.high)};
}
TV_VBMI inline Words Sub(const Words& a, const Words& b) {
    return Words{_mm512_sub_epi16(a.low, b.low), _mm512_sub_epi16(a.high, b.high)};
}

// -w where the mask is set.
TV_VBMI inline Words Negate(const Words& w, __mmask32 low, __mmask32 high) {
    const __m512i zero = _mm512_setzero_si512();
    return Words{_mm512_mask_sub_epi16(w.low, low, zero, w.low),
                 _mm512_mask_sub_epi16(w.high, high, zero, w.high)};
}

TV_VBMI inline Signed FromSignedBytes(__m512i bytes) {
    const __mmask64 negative = _mm512_movepi8_mask(bytes);
    const __m512i magnitude = _mm512_abs_epi8(bytes);
    return Signed{magnitude, Widen(magnitude),
                  {__mmask32(negative), __mmask32(negative >> 32)}};
}

// Magnitudes below 256.
TV_VBMI inline Signed FromWords(const Words& w) {
    const Words magnitude{_mm512_abs_epi16(w.low), _mm512_abs_epi16(w.high)};
    return Signed{Narrow(magnitude), magnitude,
                  {_mm512_movepi16_mask(w.low), _mm512_movepi16_mask(w.high)}};
}

// An odd table read by |x| (bytes of magnitudes), given the sign of x,
// flipped when the table is negative for positive x.
TV_VBMI inline Words OddTable(__m512i magnitudeBytes, const Signed& x, bool tableNegative) {
    const Words m = Widen(magnitudeBytes);
    const __mmask32 flip = tableNegative ? 0xFFFFFFFFu : 0u;
    return Negate(m, x.negative[0] ^ flip, x.negative[1] ^ flip);
}

// What the inverse table `k` adds for component x.
TV_VBMI inline Words Inverse(const AdjustFastConstants& c, int32_t k, const Signed& x) {
    static constexpr int32_t kMultiple[4] = {1, 0, 0, 2};
    static constexpr bool kNegative[4] = {false, true, true, false};
    Words m = Widen(Lookup(c.inverse[k], x.bytes));
    if (kMultiple[k] >= 1) m = Add(m, x.magnitude);
    if (kMultiple[k] == 2) m = Add(m, x.magnitude);
    const __mmask32 flip = kNegative[k] ? 0xFFFFFFFFu : 0u;
    return Negate(m, x.negative[0] ^ flip, x.negative[1] ^ flip);
}

struct Planes {
    __m512i r, g, b;
};

// RgbFromLumaChroma with the clamps.
TV_VBMI inline Planes FromLumaChroma(const AdjustFastConstants& c, const Words& y, const Signed& u,
                                     const Signed& v) {
    return Planes{Narrow(Add(y, Inverse(c, 0, v))),
                  Narrow(Add(Add(y, Inverse(c, 1, u)), Inverse(c, 2, v))),
                  Narrow(Add(y, Inverse(c, 3, u)))};
}

// U as signed bytes (exact: it lies in -111..111) and V in words.
TV_VBMI inline __m512i ComponentU(const uint8_t* c0, const uint8_t* c1, const uint8_t* c2,
                                  const Planes& p) {
    return _mm512_sub_epi8(Lookup(c2, p.b), _mm512_add_epi8(Lookup(c0, p.r), Lookup(c1, p.g)));
}
TV_VBMI inline Words ComponentV(const uint8_t* c3, const uint8_t* c4, const uint8_t* c5,
                                const Planes& p) {
    return Sub(Sub(Widen(Lookup(c3, p.r)), Widen(Lookup(c4, p.g))), Widen(Lookup(c5, p.b)));
}

// A 16-bit table split into its low and high bytes, read in words.
TV_VBMI inline Words WordLookup(const uint8_t* low, const uint8_t* high, __m512i index) {
    const Words l = Widen(Lookup(low, index)), h = Widen(Lookup(high, index));
    return Words{_mm512_or_si512(l.low, _mm512_slli_epi16(h.low, 8)),
                 _mm512_or_si512(l.high, _mm512_slli_epi16(h.high, 8))};
}

TV_VBMI inline __m512i Blend(const AdjustFastTables& t, const Words& lumaShare, __m512i channel) {
    const Words a = WordLookup(t.blendColorLow, t.blendColorHigh, channel);
    return Narrow(Words{_mm512_adds_epi16(lumaShare.low, a.low),
                        _mm512_adds_epi16(lumaShare.high, a.high)});
}

// Byte c of each of 64 words, in pixel order, with index = ChannelIndex(c).
TV_VBMI inline __m512i ChannelIndex(int32_t c) {
    alignas(64) uint8_t order[64];
    for (int32_t j = 0; j < 64; ++j) order[j] = uint8_t(4 * (j & 31) + c);
    return _mm512_load_si512(order);
}
TV_VBMI inline __m512i Channel(const __m512i p[4], __m512i index) {
    const __m512i first = _mm512_permutex2var_epi8(p[0], index, p[1]);
    const __m512i second = _mm512_permutex2var_epi8(p[2], index, p[3]);
    return _mm512_mask_blend_epi8(0xFFFFFFFF00000000ull, first, second);
}

template <bool kColorSpace, bool kRotate, bool kBlend>
TV_VBMI Planes Chain(const AdjustFastTables& t, const AdjustFastConstants& c, const Planes& source,
                     __m512i* lumaOut) {
    const __m512i lumaIndex =
        _mm512_add_epi8(_mm512_add_epi8(Lookup(t.lumaShare[0], source.r), Lookup(t.lumaShare[1], source.g)),
                        Lookup(t.lumaShare[2], source.b));
    const __m512i yPrime = Lookup(t.luma, lumaIndex);
    const Words y = Widen(yPrime);
    Planes p;
    if (kColorSpace) {
        Signed u = FromSignedBytes(ComponentU(t.uShare[0], t.uShare[1], t.uShare[2], source));
        Signed v = FromWords(ComponentV(t.vShare[0], t.vShare[1], t.vShare[2], source));
        if (t.chromaChanged) {
            u.bytes = LookupLow(t.chromaU, u.bytes);
            u.magnitude = Widen(u.bytes);
            v.bytes = Lookup(t.chromaV, v.bytes);
            v.magnitude = Widen(v.bytes);
        }
        p = FromLumaChroma(c, y, u, v);
    } else {
        p = Planes{Lookup(t.channel[0], source.r), Lookup(t.channel[1], source.g),
                   Lookup(t.channel[2], source.b)};
    }
    if (kRotate) {
        const Signed u = FromSignedBytes(ComponentU(c.chroma[0], c.chroma[1], c.chroma[2], p));
        const Signed v = FromWords(ComponentV(c.chroma[3], c.chroma[4], c.chroma[5], p));
        const Words cosU = OddTable(LookupLow(t.rotation[0], u.bytes), u, t.rotationNegative[0]);
        const Words sinU = OddTable(LookupLow(t.rotation[1], u.bytes), u, t.rotationNegative[1]);
        const Words sinV = OddTable(Lookup(t.rotation[2], v.bytes), v, t.rotationNegative[2]);
        const Words cosV = OddTable(Lookup(t.rotation[3], v.bytes), v, t.rotationNegative[3]);
        p = FromLumaChroma(c, y, FromWords(Sub(cosU, sinV)), FromWords(Add(sinU, cosV)));
    }
    if (kBlend) {
        const Words share = WordLookup(t.blendLumaLow, t.blendLumaHigh, yPrime);
        p = Planes{Blend(t, share, p.r), Blend(t, share, p.g), Blend(t, share, p.b)};
    }
    *lumaOut = yPrime;
    return p;
}

template <bool kColorSpace, bool kRotate, bool kBlend>
TV_VBMI int32_t Row(const AdjustFastTables& t, const uint32_t* in, uint32_t* out, int32_t count) {
    const AdjustFastConstants& c = GetAdjustFastConstants();
    alignas(64) uint8_t spread[64];
    for (int32_t j = 0; j < 64; ++j) spread[j] = uint8_t(j >> 2);
    const __m512i firstSpread = _mm512_load_si512(spread);
    const __m512i red = ChannelIndex(2), green = ChannelIndex(1), blue = ChannelIndex(0);
    int32_t x = 0;
    for (; x + 64 <= count; x += 64) {
        __m512i p[4];
        for (int32_t k = 0; k < 4; ++k) p[k] = _mm512_loadu_si512(in + x + 16 * k);
        const Planes source{Channel(p, red), Channel(p, green), Channel(p, blue)};
        __m512i luma;
        const Planes result = Chain<kColorSpace, kRotate, kBlend>(t, c, source, &luma);
        for (int32_t k = 0; k < 4; ++k) {
            // Pixel 16k + j of each plane into byte 4j + channel; alpha kept.
            const __m512i at = _mm512_add_epi8(firstSpread, _mm512_set1_epi8(char(16 * k)));
            __m512i w = _mm512_permutexvar_epi8(at, result.b);
            w = _mm512_mask_permutexvar_epi8(w, 0x2222222222222222ull, at, result.g);
            w = _mm512_mask_permutexvar_epi8(w, 0x4444444444444444ull, at, result.r);
            w = _mm512_mask_blend_epi8(0x8888888888888888ull, w, p[k]);
            _mm512_storeu_si512(out + x + 16 * k, w);
        }
    }
    return x;
}

typedef int32_t (*RowKernel)(const AdjustFastTables&, const uint32_t*, uint32_t*, int32_t);

}  // namespace

bool AdjustFastAvailable() {
    static const bool available = __builtin_cpu_supports("avx512f") &&
                                  __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return available;
}

int32_t AdjustRowAvx512(const AdjustFastTables& t, const uint32_t* in, uint32_t* out, int32_t count) {
    static const RowKernel kRows[8] = {
        Row<false, false, false>, Row<false, false, true>, Row<false, true, false>, Row<false, true, true>,
        Row<true, false, false>,  Row<true, false, true>,  Row<true, true, false>,  Row<true, true, true>,
    };
    return kRows[(t.colorSpace ? 4 : 0) + (t.rotate ? 2 : 0) + (t.blend ? 1 : 0)](t, in, out, count);
}

#else

bool AdjustFastAvailable() { return false; }
int32_t AdjustRowAvx512(const AdjustFastTables&, const uint32_t*, uint32_t*, int32_t) { return 0; }

#endif
