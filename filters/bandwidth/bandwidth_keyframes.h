// The spans of the settings block the host may keyframe, in block order, as
// the field table describes them; the PIPL resource is generated from them.
#pragma once

#include "bandwidth_fields.h"

inline constexpr auto kBandwidthSpanTable = KeyframeSpans<SpanCount(kBandwidthFields)>(kBandwidthFields);
inline constexpr auto& kBandwidthKeyframeSpans = kBandwidthSpanTable.spans;
