// Every field of the adjust settings record, once: the keyframe spans, the
// frei0r parameters, the dialog's slider trios and the definition's levels
// offset are read from this table.
#pragma once

#include "adjust_settings.h"
#include "framework/host/settings_fields.h"

// One entry per member of AdjustSettings, in record order. TV_FIELDS covers a run of members, from
// the first named to the last, as a single entry. Animated names the keyframe track. Frei0rRange
// gives the frei0r index, name, help text and stored range, then the divisor that its help text
// bears out; hue's -10 turns -1800..1800 into +180..-180 degrees. The frei0r indices run 0 to 11
// down the table, each used once. For example, gamma stores 1..500 with 100 as 1.00, so its
// neutral point is (100 - 1) / (500 - 1) = 0.1984.
inline constexpr SettingsField kAdjustFields[] = {
    TV_FIELD(AdjustSettings, version),
    // The dialog's six rows show every group with the RGB group's ranges.
    TV_FIELD(AdjustSettings, rgbGroup.pedestal)
        .Animated("RGB ped")
        .Frei0rRange(0, "pedestal", "RGB black pedestal: 0..1 maps to -50..+50 IRE (0.5 = none)", -50, 50, 1,
                     "IRE")
        .Slider(-50, 50, 0, -100, 100, 0),
    TV_FIELD(AdjustSettings, rgbGroup.blackStretch)
        .Animated("RGB stretch")
        .Frei0rRange(1, "black stretch", "RGB black stretch below 45 IRE: 0..1 maps to 1.00..4.00 (0 = none)",
                     100, 400, 100, "")
        .Slider(100, 400, 2, 100, 400, 2),
    TV_FIELD(AdjustSettings, rgbGroup.gamma)
        .Animated("RGB gamma")
        .Frei0rRange(2, "gamma", "RGB gamma: 0..1 maps to 0.01..5.00 (1.00 at 0.1984)", 1, 500, 100, "")
        .Slider(1, 500, 2, 1, 500, 2),
    TV_FIELD(AdjustSettings, rgbGroup.gain)
        .Animated("RGB gain")
        .Frei0rRange(3, "gain", "RGB gain: 0..1 maps to 0..200 % (0.5 = 100 %)", 0, 200, 1, "%")
        .Slider(0, 200, 2, 0, 200, 2),
    TV_FIELD(AdjustSettings, rgbGroup.kneeLevel)
        .Animated("RGB knee level")
        .Frei0rRange(4, "knee level", "RGB knee level: 0..1 maps to 70..100 IRE (1 = no knee)", 70, 100, 1,
                     "IRE")
        .Slider(70, 100, 0, 70, 100, 0),
    TV_FIELD(AdjustSettings, rgbGroup.kneeSlope)
        .Animated("RGB knee slope")
        .Frei0rRange(5, "knee slope", "RGB knee slope above the knee: 0..1 maps to 0..150 %", 0, 150, 1, "%")
        .Slider(0, 150, 2, 0, 150, 2),
    TV_FIELD(AdjustSettings, redGroup.pedestal).Animated("R ped"),
    TV_FIELD(AdjustSettings, redGroup.blackStretch).Animated("R stretch"),
    TV_FIELD(AdjustSettings, redGroup.gamma).Animated("R gamma"),
    TV_FIELD(AdjustSettings, redGroup.gain).Animated("R gain"),
    TV_FIELD(AdjustSettings, redGroup.kneeLevel).Animated("R knee level"),
    TV_FIELD(AdjustSettings, redGroup.kneeSlope).Animated("R knee slope"),
    TV_FIELD(AdjustSettings, reserved52),
    TV_FIELD(AdjustSettings, greenGroup.pedestal).Animated("G ped"),
    TV_FIELD(AdjustSettings, greenGroup.blackStretch).Animated("G stretch"),
    TV_FIELD(AdjustSettings, greenGroup.gamma).Animated("G gamma"),
    TV_FIELD(AdjustSettings, greenGroup.gain).Animated("G gain"),
    TV_FIELD(AdjustSettings, greenGroup.kneeLevel).Animated("G knee level"),
    TV_FIELD(AdjustSettings, greenGroup.kneeSlope).Animated("G knee slope"),
    TV_FIELD(AdjustSettings, blueGroup.pedestal).Animated("B ped"),
    TV_FIELD(AdjustSettings, blueGroup.blackStretch).Animated("B stretch"),
    TV_FIELD(AdjustSettings, blueGroup.gamma).Animated("B gamma"),
    TV_FIELD(AdjustSettings, blueGroup.gain).Animated("B gain"),
    TV_FIELD(AdjustSettings, blueGroup.kneeLevel).Animated("B knee level"),
    TV_FIELD(AdjustSettings, blueGroup.kneeSlope).Animated("B knee slope"),
    TV_FIELD(AdjustSettings, lumaGroup.pedestal).Animated("Y ped"),
    TV_FIELD(AdjustSettings, lumaGroup.blackStretch).Animated("Y stretch"),
    TV_FIELD(AdjustSettings, lumaGroup.gamma).Animated("Y gamma"),
    TV_FIELD(AdjustSettings, lumaGroup.gain)
        .Animated("Y gain")
        .Frei0rRange(6, "luma gain", "Luma gain: 0..1 maps to 0..200 % (0.5 = 100 %)", 0, 200, 1, "%"),
    TV_FIELD(AdjustSettings, lumaGroup.kneeLevel)
        .Animated("Y knee level")
        .Frei0rRange(7, "luma knee level", "Luma knee level: 0..1 maps to 70..100 IRE", 70, 100, 1, "IRE"),
    TV_FIELD(AdjustSettings, lumaGroup.kneeSlope).Animated("Y knee slope"),
    TV_FIELD(AdjustSettings, chromaGroup.pedestal).Animated("C ped"),
    TV_FIELD(AdjustSettings, chromaGroup.blackStretch).Animated("C stretch"),
    TV_FIELD(AdjustSettings, chromaGroup.gamma).Animated("C gamma"),
    TV_FIELD(AdjustSettings, chromaGroup.gain)
        .Animated("C gain")
        .Frei0rRange(8, "chroma gain", "Chroma gain: 0..1 maps to 0..200 % (0.5 = 100 %)", 0, 200, 1, "%"),
    TV_FIELD(AdjustSettings, chromaGroup.kneeLevel).Animated("C knee level"),
    TV_FIELD(AdjustSettings, chromaGroup.kneeSlope).Animated("C knee slope"),
    // Listed for keyframing only; kept zero.
    TV_FIELD(AdjustSettings, ryGroup.pedestal).Animated("R-Y ped"),
    TV_FIELD(AdjustSettings, ryGroup.blackStretch).Animated("R-Y stretch"),
    TV_FIELD(AdjustSettings, ryGroup.gamma).Animated("R-Y gamma"),
    TV_FIELD(AdjustSettings, ryGroup.gain).Animated("R-Y gain"),
    TV_FIELD(AdjustSettings, ryGroup.kneeLevel).Animated("R-Y knee level"),
    TV_FIELD(AdjustSettings, ryGroup.kneeSlope).Animated("R-Y knee slope"),
    TV_FIELD(AdjustSettings, byGroup.pedestal).Animated("B-Y ped"),
    TV_FIELD(AdjustSettings, byGroup.blackStretch).Animated("B-Y stretch"),
    TV_FIELD(AdjustSettings, byGroup.gamma).Animated("B-Y gamma"),
    TV_FIELD(AdjustSettings, byGroup.gain).Animated("B-Y gain"),
    TV_FIELD(AdjustSettings, byGroup.kneeLevel).Animated("B-Y knee level"),
    TV_FIELD(AdjustSettings, byGroup.kneeSlope).Animated("B-Y knee slope"),
    TV_FIELD(AdjustSettings, saturation)
        .Animated("Saturation")
        .Frei0rRange(9, "saturation", "Saturation: 0..1 maps to 0..300 % (1/3 = 100 %)", 0, 300, 1, "%")
        .Slider(0, 300, 2, 0, 800, 2),
    // Tenths of a degree, the opposite sign of the angle shown.
    TV_FIELD(AdjustSettings, hue)
        .Animated("Hue")
        .Frei0rRange(10, "hue", "Hue rotation: 0..1 maps to +180..-180 degrees (0.5 = none)", -1800, 1800,
                     -10, "degrees"),
    TV_FIELD(AdjustSettings, curveTables),
    TV_FIELD(AdjustSettings, saturationTables),
    TV_FIELD(AdjustSettings, waveformShown).Named("WFM Enable"),
    TV_FIELD(AdjustSettings, vectorscopeShown).Named("VS Enable"),
    TV_FIELD(AdjustSettings, reserved4306),
    TV_FIELD(AdjustSettings, curveShown).Named("Curve Enable"),
    TV_FIELD(AdjustSettings, zebraOn).Named("Zebra Enable"),
    TV_FIELD(AdjustSettings, gamutWarningOn).Named("Gamut Warn Enable"),
    TV_FIELD(AdjustSettings, markSample).Named("Sample Enable"),
    TV_FIELD(AdjustSettings, reserved4314),
    // The statistics as the keyframe list splits them: each colour with the
    // byte before it, then the luma readings one byte at a time.
    TV_FIELDS(AdjustSettings, stats.reserved0, stats.minB),
    TV_FIELDS(AdjustSettings, stats.reserved4, stats.maxB),
    TV_FIELDS(AdjustSettings, stats.reserved8, stats.avgB),
    TV_FIELDS(AdjustSettings, stats.reserved12, stats.sampleSourceB),
    TV_FIELDS(AdjustSettings, stats.reserved16, stats.sampleB),
    TV_FIELD(AdjustSettings, stats.minLuma),
    TV_FIELD(AdjustSettings, stats.maxLuma),
    TV_FIELD(AdjustSettings, stats.avgLuma),
    TV_FIELD(AdjustSettings, stats.reserved23),
    TV_FIELD(AdjustSettings, stats.sampleLuma),
    TV_FIELD(AdjustSettings, stats.sampleX),
    TV_FIELD(AdjustSettings, stats.sampleY),
    TV_FIELD(AdjustSettings, stats.sampleOutOfGamut),
    // The keyframe list carries the parameter cache, the split and the
    // levels as one span of bytes.
    TV_FIELDS(AdjustSettings, paramCacheFirst, cachedHue),
    TV_FIELD(AdjustSettings, splitPosition).InPreviousSpan(),
    TV_FIELDS(AdjustSettings, levelsWhite, levelsBlackIre)
        .InPreviousSpan()
        .HoldsLevels()
        .Frei0rLevels(11, "levels",
                      "Studio levels: 0-255 No Setup, 0-255 With Setup, Rec. 601 NTSC, Rec. 601 PAL"),
};
// This is checked at compile time against sizeof(AdjustSettings). Whenever FieldTableFits rejects
// the table the build stops, so a member added to the record or resized in it needs its row here,
// in record order, before the keyframe spans, frei0r parameters or levels offset can come from it.
static_assert(FieldTableFits(kAdjustFields, sizeof(AdjustSettings)), "the fields must describe the record");
