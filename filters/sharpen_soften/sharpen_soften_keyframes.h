// The spans of the settings blocks the host may keyframe, in block order, as
// the field tables describe them; the PIPL resources are generated from them.
#pragma once

#include "sharpen_soften_fields.h"

inline constexpr auto kSharpenSpanTable = KeyframeSpans<SpanCount(kSharpenFields)>(kSharpenFields);
inline constexpr auto& kSharpenKeyframeSpans = kSharpenSpanTable.spans;

inline constexpr auto kSoftenSpanTable = KeyframeSpans<SpanCount(kSoftenFields)>(kSoftenFields);
inline constexpr auto& kSoftenKeyframeSpans = kSoftenSpanTable.spans;
