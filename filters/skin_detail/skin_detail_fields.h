// Every field of the skin detail settings record, once: the frei0r
// parameters, the dialog's slider trios and the definition's levels offset
// are read from this table. The host cannot keyframe this filter, so the
// spans are not listed.
#pragma once

#include "framework/host/settings_fields.h"
#include "skin_detail_settings.h"

// The lower threshold's typed range follows the upper threshold in the
// dialog; these are its widest.
inline constexpr SettingsField kSkinDetailFields[] = {
    TV_FIELD(SkinDetailSettings, version),
    TV_FIELD(SkinDetailSettings, hueWidth)
        .Frei0rRange(1, "hue width", "Width of the hue window: 0..1 maps to 0..360 degrees", 0, 360, 1,
                     "degrees")
        .Slider(0, 360, 0, 0, 360, 0),
    TV_FIELD(SkinDetailSettings, lowerSaturation)
        .Frei0rRange(3, "lower saturation", "Lower saturation of the window: 0..1 maps to 0..119", 0, 119, 1,
                     "")
        .Slider(0, 120, 0, 0, 119, 0),
    TV_FIELD(SkinDetailSettings, upperSaturation)
        .Frei0rRange(4, "upper saturation", "Upper saturation of the window: 0..1 maps to 1..120", 1, 120, 1,
                     "")
        .Slider(1, 120, 0, 1, 120, 0),
    TV_FIELD(SkinDetailSettings, spare),
    TV_FIELD(SkinDetailSettings, detail)
        .Frei0rRange(0, "detail", "Detail kept in the skin tones: 0..1 maps to 0..100 (1 = untouched)", 0,
                     100, 1, "")
        .Slider(0, 100, 0, 0, 100, 0),
    TV_FIELD(SkinDetailSettings, reserved24),
    TV_FIELD(SkinDetailSettings, stats),
    TV_FIELD(SkinDetailSettings, waveformShown),
    TV_FIELD(SkinDetailSettings, vectorscopeShown),
    TV_FIELD(SkinDetailSettings, reserved64),
    TV_FIELD(SkinDetailSettings, previewSelection),
    TV_FIELD(SkinDetailSettings, markSample),
    TV_FIELD(SkinDetailSettings, reserved70),
    // Stored negated in tenths of a degree: 0..1 runs 0..-3600.
    TV_FIELD(SkinDetailSettings, centreAngle)
        .Frei0rRange(2, "hue centre", "Centre of the hue window: 0..1 maps to 0..360 degrees", 0, -3600, -10,
                     "degrees"),
    TV_FIELD(SkinDetailSettings, splitPosition),
    TV_FIELDS(SkinDetailSettings, levelsWhite, levelsBlackIre).HoldsLevels(),
};
static_assert(FieldTableFits(kSkinDetailFields, sizeof(SkinDetailSettings)),
              "the fields must describe the record");
