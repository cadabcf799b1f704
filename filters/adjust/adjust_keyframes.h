// The spans of the settings block the host may keyframe, in block order, as
// the field table describes them; the PIPL resource is generated from them.
#pragma once

#include "adjust_fields.h"

inline constexpr auto kAdjustSpanTable = KeyframeSpans<SpanCount(kAdjustFields)>(kAdjustFields);
inline constexpr auto& kAdjustKeyframeSpans = kAdjustSpanTable.spans;
