// Eight pixels at a time to Y, Cb, Cr and back (SSE2, bandwidth_convert_sse2.cpp),
// with the colour tables' entries computed as (i x K + B) >> s. Each
// (K, B, s) reproduces its table for every index; that is proved at compile
// time below. The frame pass chooses between these, the wide paths and the
// table lookups pixel by pixel, their scalar twin.
#pragma once
#include <cstdint>

#include "bandwidth_tables.h"

// Whether the eight-pixel paths exist in this build (SSE2).
bool HaveBlockConversion();

// Y, Cb, Cr of src[0..7] into y[0..7], cb[0..7], cr[0..7].
void ConvertBlockToYcc(const uint32_t* src, int16_t* y, int16_t* cb, int16_t* cr);

// dst[i] = alpha of src[i] | RGB of (y[i], cb[i], cr[i]) for i in 0..7;
// src and dst may be the same row.
void ConvertBlockToRgb(const uint32_t* src, const uint8_t* y, const uint8_t* cb,
                       const uint8_t* cr, uint32_t* dst);

// The conversion's table entries as multiply-adds, shared by the block
// paths of every width.
namespace bandwidth_parts {

// A table entry as arithmetic: (i x k + b) >> shift, k and b within 16 bits
// so that one multiply-add of (i, 1) by (k, b) forms it.
struct Affine {
    int32_t k, b, shift;
};

// Luma from R, G, B; the Cb parts from R and G; the 0.5 i part (capped at 127)
// shared by Cb from B and Cr from R; the Cr parts from G and B.
constexpr Affine kYR{9797, 16477, 15}, kYG{19232, 16736, 15}, kYB{3736, 16272, 15};
constexpr Affine kCbR{5528, 16440, 15}, kCbG{10854, 16480, 15}, kHalf{16381, 17143, 15};
constexpr Affine kCrG{13717, 16738, 15}, kCrB{2663, 16467, 15};
// The inverse tables from |i - 128| (0..128), the sign put back after.
constexpr Affine kInvR{22967, 8331, 14}, kInvGb{11274, 16318, 15};
constexpr Affine kInvGr{23398, 15000, 15}, kInvB{29032, 8248, 14};

constexpr bool Matches(const Affine& a, const uint8_t* table) {
    for (int32_t i = 0; i < 256; ++i)
        if (((i * a.k + a.b) >> a.shift) != table[i]) return false;
    return true;
}
constexpr bool MatchesInverse(const Affine& a, const int16_t* table) {
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t d = i - 128, m = ((d < 0 ? -d : d) * a.k + a.b) >> a.shift;
        if ((d < 0 ? -m : m) != table[i]) return false;
    }
    return true;
}
constexpr bool MatchesLuma(const Affine& a, int32_t thousandths) {
    for (int32_t i = 0; i < 256; ++i)
        if (((i * a.k + a.b) >> a.shift) != (thousandths * i + 500) / 1000) return false;
    return true;
}

static_assert(MatchesLuma(kYR, 299) && MatchesLuma(kYG, 587) && MatchesLuma(kYB, 114),
              "luma parts as multiply-adds");
static_assert(Matches(kCbR, kCbCrTablesData.cbR) && Matches(kCbG, kCbCrTablesData.cbG) &&
                  Matches(kHalf, kCbCrTablesData.cbB) && Matches(kHalf, kCbCrTablesData.crR) &&
                  Matches(kCrG, kCbCrTablesData.crG) && Matches(kCrB, kCbCrTablesData.crB),
              "colour-difference parts as multiply-adds");
static_assert(MatchesInverse(kInvR, kCbCrInverseTablesData.invR) &&
                  MatchesInverse(kInvGb, kCbCrInverseTablesData.invGb) &&
                  MatchesInverse(kInvGr, kCbCrInverseTablesData.invGr) &&
                  MatchesInverse(kInvB, kCbCrInverseTablesData.invB),
              "inverse parts as multiply-adds");

}  // namespace bandwidth_parts
