// The spans of the settings block the host may keyframe, in block order, as
// the field table describes them; the PIPL resource is generated from them.
#pragma once

#include "dropout_fields.h"

inline constexpr auto kDropoutSpanTable = KeyframeSpans<SpanCount(kDropoutFields)>(kDropoutFields);
inline constexpr auto& kDropoutKeyframeSpans = kDropoutSpanTable.spans;
