// The skin blend four pixels at a time (SSE2) beside its scalar twin.
// SkinBlendRow is the one place that chooses: the kernel takes the leading
// groups of four, the twin the rest (all of the run where the build has no
// SSE2 kernels). The tests hold both to the exact blends over every pair of
// source and blurred values, every detail and every class.
#pragma once
#include <cstdint>

// Blends the leading multiple of four of count pixels as SkinBlendRow does
// (detail 0..100) and returns how many it did; 0 without SSE2 kernels.
int32_t SkinBlendRowSse2(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                         int32_t count, int32_t detail, uint32_t* out);

// The scalar twin: pixels from .. count - 1, one at a time.
void SkinBlendPixels(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                     int32_t from, int32_t count, int32_t detail, uint32_t* out);
