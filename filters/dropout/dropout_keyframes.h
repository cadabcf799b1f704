// Which spans of the settings block the host may keyframe, in block order.
// The PIPL resource is generated from these tables.
#pragma once

#include "framework/host/pipl.h"

inline constexpr ParamSpan kDropoutKeyframeSpans[] = {
    {0, 4, 3, 0, ""},
    {4, 4, 3, 0, ""},
    {8, 4, 3, kAnimated, "W Sens"},
    {12, 4, 3, 0, ""},
    {16, 4, 3, kAnimated, "B Sens"},
    {20, 4, 3, 0, ""},
    {24, 4, 3, 0, ""},
};
static_assert(SpansTileRecord(kDropoutKeyframeSpans, sizeof kDropoutKeyframeSpans / sizeof kDropoutKeyframeSpans[0], 28),
              "the keyframe spans must tile the settings block");

