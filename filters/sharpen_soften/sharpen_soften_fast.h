// The row blends four pixels at a time (SSE2) beside their scalar twins.
// BlendSharpenRow and BlendSoftenRow are the one place that chooses: the
// kernel takes the leading groups of four, the twin the rest (all of the row
// where the build has no SSE2 kernels). The tests hold both to BlendPercent
// over every pair of channel values at every weight.
#pragma once
#include <cstdint>

// Each kernel blends the leading multiple of four of width pixels and
// returns how many it did (0 without SSE2 kernels). weight is limited to
// +-30000 (the limit changes no result, see kWeightLimit), threshold to
// -1..255 (lumas run 0..255, so wider ones act as these).
int32_t BlendSharpenRowSse2(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                            int32_t width, int32_t weight, int32_t threshold);
int32_t BlendSoftenRowSse2(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                           int32_t width, int32_t weight);

// The scalar twins: pixels from .. width - 1, one at a time, for any weight
// and threshold.
void BlendSharpenPixels(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                        int32_t from, int32_t width, int32_t weight, int64_t threshold);
void BlendSoftenPixels(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                       int32_t from, int32_t width, int32_t weight);
