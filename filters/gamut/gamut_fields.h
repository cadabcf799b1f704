// Every field of the gamut settings record, once: the frei0r parameters, the
// dialog's slider trio and the definition's levels offset are read from this
// table. The host cannot keyframe this filter, so the spans are not listed.
#pragma once

#include "framework/host/settings_fields.h"
#include "gamut_settings.h"

inline constexpr Frei0rChoice kGamutSystemChoices[] = {{"NTSC", kGamutNtsc}, {"PAL", kGamutPal}};
inline constexpr Frei0rChoice kGamutMethodChoices[] = {{"Reduce Luma", kReduceLuma},
                                                       {"Reduce Saturation", kReduceSaturation}};

inline constexpr SettingsField kGamutFields[] = {
    TV_FIELD(GamutSettings, version),
    TV_FIELD(GamutSettings, stats),
    TV_FIELD(GamutSettings, maxChromaLevel)
        .Frei0rRange(0, "max level", "Upper composite limit: 0..1 maps to 90..130 IRE (0.5 = 110 IRE)", 90,
                     130, 1, "IRE")
        .Slider(90, 130, 0, 90, 130, 0),
    TV_FIELD(GamutSettings, colorSystem)
        .Frei0rChoices(1, "system", "Colour system: NTSC or PAL", kGamutSystemChoices),
    TV_FIELD(GamutSettings, limitMethod)
        .Frei0rChoices(2, "method", "How to limit: Reduce Luma or Reduce Saturation", kGamutMethodChoices),
    TV_FIELD(GamutSettings, allowPedestal).Frei0rToggle(3, "pedestal", "Allow for the 7.5 IRE pedestal"),
    TV_FIELD(GamutSettings, waveformShown),
    TV_FIELD(GamutSettings, vectorscopeShown),
    TV_FIELD(GamutSettings, zebraOn),
    TV_FIELD(GamutSettings, gamutWarningOn),
    TV_FIELD(GamutSettings, markSample),
    TV_FIELD(GamutSettings, splitPosition),
    TV_FIELD(GamutSettings, reserved60),
    TV_FIELDS(GamutSettings, levelsWhite, levelsBlackIre)
        .HoldsLevels()
        .Frei0rLevels(4, "levels",
                      "Studio levels: 0-255 No Setup, 0-255 With Setup, Rec. 601 NTSC, Rec. 601 PAL"),
};
static_assert(FieldTableFits(kGamutFields, sizeof(GamutSettings)), "the fields must describe the record");
