// The adjust pixel chain sixty-four pixels at a time, for the render path:
// every table of the chain becomes byte tables small enough for the
// processor's 128-byte permutes (AVX-512 VBMI), and the arithmetic between
// lookups runs in 16-bit lanes with saturating packs as the clamps. The
// kernel gives the bytes of AdjustPixel for every colour (the tests hold it
// to the chain over all 2^24 colours); AdjustRowFast is the one place that
// chooses it.
#pragma once
#include <cstdint>

#include "adjust_process.h"

// Everything the kernel reads, derived from a chain once a frame. Each table
// is 256 bytes on a 64-byte boundary, indexed by a byte.
struct alignas(64) AdjustFastTables {
    uint8_t lumaShare[3][256];  // L0, L1, L2 of the curved red, green, blue
    uint8_t luma[256];          // the luma curve
    uint8_t channel[3][256];    // the curved channels (no colour-space step)
    uint8_t uShare[3][256];     // C0, C1, C2 of the curved channels
    uint8_t vShare[3][256];     // C3, C4, C5 of the curved channels
    uint8_t chromaU[256];       // |U| through the chroma curve, |U| <= 111
    uint8_t chromaV[256];       // |V| through the chroma curve, |V| <= 157
    // |CosS|, |SinS| by |U| and |SinL|, |CosL| by |V|; the sign of each
    // table's entries for positive arguments is in rotationNegative.
    uint8_t rotation[4][256];
    uint8_t blendColorLow[256], blendColorHigh[256];  // A, byte by byte
    uint8_t blendLumaLow[256], blendLumaHigh[256];    // Bt, byte by byte
    bool rotationNegative[4];
    bool colorSpace, chromaChanged, rotate, blend;
};

// The constant colour tables in the kernel's form: the forward chroma
// tables, and each inverse table as a magnitude by |x| with the part that is
// a whole multiple of |x| (once for 1.14, twice for 2.028) taken out so it
// fits a byte. `usable` is false if the inverse tables lacked the symmetry
// this relies on (they never do; the kernel then stays unused).
struct alignas(64) AdjustFastConstants {
    uint8_t chroma[6][256];
    uint8_t inverse[4][256];
    bool usable;
};
const AdjustFastConstants& GetAdjustFastConstants();

// Fills `t` from the chain. Returns false when some table does not have the
// shape the kernel relies on (odd symmetry of the rotation tables); the
// caller then keeps to the scalar loops.
bool PrepareAdjustFast(const AdjustChain& chain, AdjustFastTables* t);

// Whether this processor runs the kernel.
bool AdjustFastAvailable();

// Whether the render path uses it: where available, unless turned off (the
// tests turn it off to hold the scalar loops to the chain on processors
// that have the kernel).
bool AdjustFastEnabled();
void SetAdjustFastAllowed(bool allowed);

// The kernel alone: processes the leading multiple of 64 of count words
// (alpha kept; in == out allowed) and returns how many it did. Only where
// AdjustFastAvailable() and for tables PrepareAdjustFast accepted.
int32_t AdjustRowAvx512(const AdjustFastTables& t, const uint32_t* in, uint32_t* out,
                        int32_t count);

// A whole row through the kernel when AdjustFastEnabled() (the last
// count % 64 words through a padded group of their own): returns count, or
// 0 otherwise, where the caller does the row its own way.
int32_t AdjustRowFast(const AdjustFastTables& t, const uint32_t* in, uint32_t* out,
                      int32_t count);
