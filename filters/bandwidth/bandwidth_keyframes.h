// Which spans of the settings block the host may keyframe, in block order.
// The PIPL resource is generated from these tables.
#pragma once

#include "framework/host/pipl.h"

inline constexpr ParamSpan kBandwidthKeyframeSpans[] = {
    {0, 4, 3, 0, ""},
    {4, 4, 3, 0, ""},
    {8, 4, 3, kAnimated, "Luma BW"},
    {12, 4, 3, 0, ""},
    {16, 4, 3, kAnimated, "Chroma BW"},
    {20, 4, 3, 0, ""},
    {24, 4, 3, 0, ""},
    {28, 4, 3, 0, ""},
    {32, 108, 1, 0, ""},
    {140, 108, 1, 0, ""},
    {248, 4, 3, 0, ""},
    {252, 1, 1, 0, ""},
    {253, 1, 1, 0, ""},
};
static_assert(SpansTileRecord(kBandwidthKeyframeSpans, sizeof kBandwidthKeyframeSpans / sizeof kBandwidthKeyframeSpans[0], 254),
              "the keyframe spans must tile the settings block");

