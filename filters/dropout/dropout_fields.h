// Every field of the dropout settings record, once: the keyframe spans, the
// frei0r parameters and the dialog's slider trios are read from this table.
#pragma once

#include "dropout_settings.h"
#include "framework/host/settings_fields.h"

inline constexpr SettingsField kDropoutFields[] = {
    TV_FIELD(DropoutSettings, version),
    TV_FIELD(DropoutSettings, reserved4),
    TV_FIELD(DropoutSettings, whiteSensitivity)
        .Animated("W Sens")
        .Frei0rRange(0, "white sensitivity", "White threshold: 0..1 maps to 0..100 % of full scale", 0, 100,
                     1, "%")
        .Slider(0, 100, 0, 0, 100, 0),
    TV_FIELD(DropoutSettings, reserved12),
    TV_FIELD(DropoutSettings, blackSensitivity)
        .Animated("B Sens")
        .Frei0rRange(1, "black sensitivity", "Black threshold: 0..1 maps to 0..100 % of full scale", 0, 100,
                     1, "%")
        .Slider(0, 100, 0, 0, 100, 0),
    TV_FIELD(DropoutSettings, reserved20),
    TV_FIELD(DropoutSettings, reserved24),
};
static_assert(FieldTableFits(kDropoutFields, sizeof(DropoutSettings)), "the fields must describe the record");
