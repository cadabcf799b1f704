// Which spans of the settings block the host may keyframe, in block order.
// The PIPL resource is generated from these tables.
#pragma once

#include "framework/host/pipl.h"

inline constexpr ParamSpan kSharpenKeyframeSpans[] = {
    {0, 4, 3, 0, ""},
    {4, 4, 3, 0, ""},
    {8, 4, 3, 0, ""},
    {12, 4, 6, kAnimated, "Sharpness"},
    {16, 4, 3, 0, ""},
    {20, 4, 6, kAnimated, "Threshold"},
    {24, 4, 3, 0, ""},
};
static_assert(SpansTileRecord(kSharpenKeyframeSpans, sizeof kSharpenKeyframeSpans / sizeof kSharpenKeyframeSpans[0], 28),
              "the keyframe spans must tile the settings block");

inline constexpr ParamSpan kSoftenKeyframeSpans[] = {
    {0, 12, 3, 0, ""},
    {12, 4, 3, kAnimated, "softness"},
    {16, 12, 1, 0, ""},
};
static_assert(SpansTileRecord(kSoftenKeyframeSpans, sizeof kSoftenKeyframeSpans / sizeof kSoftenKeyframeSpans[0], 28),
              "the keyframe spans must tile the settings block");

