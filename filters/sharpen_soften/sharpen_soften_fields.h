// Every field of the Sharpen and Soften settings records, once: the keyframe
// spans, the frei0r parameters and the dialogs' slider trios are read from
// these tables.
#pragma once

#include "framework/host/settings_fields.h"
#include "sharpen_soften_settings.h"

inline constexpr SettingsField kSharpenFields[] = {
    TV_FIELD(SharpenSettings, version),
    TV_FIELD(SharpenSettings, reserved4),
    TV_FIELD(SharpenSettings, reserved8),
    TV_FIELD(SharpenSettings, sharpness)
        .Animated("Sharpness")
        .SpanType(kSpanSharpen)
        .Frei0rRange(0, "sharpness", "Sharpness: 0..1 maps to 1.00..3.00 (0 = none)", 100, 300, 100, "")
        .Slider(100, 300, 2, 0, 1000, 2),
    TV_FIELD(SharpenSettings, reserved16),
    TV_FIELD(SharpenSettings, levelDependence)
        .Animated("Threshold")
        .SpanType(kSpanSharpen)
        .Frei0rRange(1, "level dependence", "Only sharpen pixels above this luma: 0..1 maps to 0..100 %", 0,
                     100, 1, "%")
        .Slider(0, 100, 0, 0, 100, 0),
    TV_FIELD(SharpenSettings, splitPosition),
};
static_assert(FieldTableFits(kSharpenFields, sizeof(SharpenSettings)), "the fields must describe the record");

inline constexpr Frei0rChoice kBlurRangeChoices[] = {
    {"Low", kBlurLow}, {"Medium", kBlurMedium}, {"High", kBlurHigh}};

// The keyframe list shows Soften's leading and trailing words as two spans
// of three.
inline constexpr SettingsField kSoftenFields[] = {
    TV_FIELD(SoftenSettings, version),
    TV_FIELD(SoftenSettings, reserved4).InPreviousSpan(),
    TV_FIELD(SoftenSettings, reserved8).InPreviousSpan(),
    TV_FIELD(SoftenSettings, softness)
        .Animated("softness")
        .Frei0rRange(0, "softness", "Share of the blurred copy: 0..1 maps to 0..100 %", 0, 100, 100, "")
        .Slider(0, 100, 2, 0, 100, 2),
    TV_FIELD(SoftenSettings, reserved16).SpanType(kSpanBytes),
    TV_FIELD(SoftenSettings, blurRange)
        .InPreviousSpan()
        .Frei0rChoices(1, "range", "Size of the blur: Low, Medium or High", kBlurRangeChoices),
    TV_FIELD(SoftenSettings, splitPosition).InPreviousSpan(),
};
static_assert(FieldTableFits(kSoftenFields, sizeof(SoftenSettings)), "the fields must describe the record");
