// The dropout pass four pixels at a time (SSE2): the three-line window's
// luma test and central-pixel choice without a branch per pixel, and for
// longer windows the copy of groups no pixel of which can be suspect. Each
// gives the bytes of the pixel-by-pixel pass (checked by the tests, the luma
// over every colour), which RepairDropoutRows runs for what they leave.
#pragma once
#include <cstdint>

// Repairs the leading pixels of one memory row from the rows below, at and
// above it (memory order) into out, which may be the centre row itself.
// Returns how many it did: all of them in groups of four (the last width % 4
// are the caller's), or 0 where vector registers are missing.
int32_t RepairDropoutRowFast(const uint32_t* below, const uint32_t* centre, const uint32_t* above,
                             uint32_t* out, int32_t width, int64_t whiteCode, int64_t blackCode);

// The table luma (LumaOf) of four pixel words, as the kernel computes it.
void DropoutLumaOfFour(const uint32_t* words, int32_t* luma);

// Copies the leading groups of four centre pixels whose R, G and B all lie
// in low..high into out, up to the first group with a channel outside (or
// the last whole group), and returns how many pixels it copied; 0 where
// vector registers are missing.
int32_t CopyQuietDropoutPixelsFast(const uint32_t* centre, uint32_t* out, int32_t width, uint8_t low,
                                   uint8_t high);
