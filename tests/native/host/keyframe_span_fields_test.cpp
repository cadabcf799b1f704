// Compile-time checks: every named keyframe span sits on the record field
// it animates, and each record has the size its spans tile.
#include <cstddef>

#include "filters/adjust/adjust_keyframes.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/bandwidth/bandwidth_keyframes.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "filters/dropout/dropout_keyframes.h"
#include "filters/dropout/dropout_settings.h"
#include "filters/sharpen_soften/sharpen_soften_keyframes.h"
#include "filters/sharpen_soften/sharpen_soften_settings.h"
#include "framework/host/pipl.h"

// The keyframe resources are made from the span tables
// (tools/resources/make_pipl.cpp), so these checks stop the native build
// when a named span and the field it animates part.
#define SPAN_AT(table, name, record, field) \
    static_assert(NamedSpanOffset(table, sizeof table / sizeof table[0], name) == \
                      int32_t(offsetof(record, field)), name " must sit on its field")

// Each check is a static_assert that looks up the span by name in the table (taking the element
// count from sizeof, so the table must be an array) and compares its offset with offsetof of the
// field. A renamed span or a moved field therefore stops the compile.
SPAN_AT(kAdjustKeyframeSpans, "RGB ped", AdjustSettings, rgbGroup.pedestal);
// Only one or two spans from each Adjust group are checked here; the size check below and the
// tiling test in pipl_test cover the rest of the record.
SPAN_AT(kAdjustKeyframeSpans, "R ped", AdjustSettings, redGroup.pedestal);
SPAN_AT(kAdjustKeyframeSpans, "G stretch", AdjustSettings, greenGroup.blackStretch);
SPAN_AT(kAdjustKeyframeSpans, "B gamma", AdjustSettings, blueGroup.gamma);
SPAN_AT(kAdjustKeyframeSpans, "Y gain", AdjustSettings, lumaGroup.gain);
SPAN_AT(kAdjustKeyframeSpans, "C knee level", AdjustSettings, chromaGroup.kneeLevel);
SPAN_AT(kAdjustKeyframeSpans, "C knee slope", AdjustSettings, chromaGroup.kneeSlope);
SPAN_AT(kAdjustKeyframeSpans, "R-Y ped", AdjustSettings, ryGroup.pedestal);
SPAN_AT(kAdjustKeyframeSpans, "B-Y knee slope", AdjustSettings, byGroup.kneeSlope);
SPAN_AT(kAdjustKeyframeSpans, "Saturation", AdjustSettings, saturation);
SPAN_AT(kAdjustKeyframeSpans, "Hue", AdjustSettings, hue);
// Display toggles are spans too, and must sit on their fields. pipl_test expects them as byte
// spans with no animated flag.
SPAN_AT(kAdjustKeyframeSpans, "WFM Enable", AdjustSettings, waveformShown);
SPAN_AT(kAdjustKeyframeSpans, "VS Enable", AdjustSettings, vectorscopeShown);
SPAN_AT(kAdjustKeyframeSpans, "Curve Enable", AdjustSettings, curveShown);
SPAN_AT(kAdjustKeyframeSpans, "Zebra Enable", AdjustSettings, zebraOn);
SPAN_AT(kAdjustKeyframeSpans, "Gamut Warn Enable", AdjustSettings, gamutWarningOn);
SPAN_AT(kAdjustKeyframeSpans, "Sample Enable", AdjustSettings, markSample);
// The spans tile the record from 0 to its size, so a field added, removed or resized without a
// matching span change fails this fixed size.
static_assert(sizeof(AdjustSettings) == 4568, "adjust spans and record agree in size");
SPAN_AT(kBandwidthKeyframeSpans, "Luma BW", BandwidthSettings, lumaBandwidth);
SPAN_AT(kBandwidthKeyframeSpans, "Chroma BW", BandwidthSettings, chromaBandwidth);
static_assert(sizeof(BandwidthSettings) == 254, "bandwidth spans and record agree in size");
SPAN_AT(kSharpenKeyframeSpans, "Sharpness", SharpenSettings, sharpness);
// The host-facing name and the field differ here: the span shown as Threshold animates
// levelDependence.
SPAN_AT(kSharpenKeyframeSpans, "Threshold", SharpenSettings, levelDependence);
static_assert(sizeof(SharpenSettings) == 28, "sharpen spans and record agree in size");
SPAN_AT(kSoftenKeyframeSpans, "softness", SoftenSettings, softness);
static_assert(sizeof(SoftenSettings) == 28, "soften spans and record agree in size");
SPAN_AT(kDropoutKeyframeSpans, "W Sens", DropoutSettings, whiteSensitivity);
SPAN_AT(kDropoutKeyframeSpans, "B Sens", DropoutSettings, blackSensitivity);
// Sharpen, soften and dropout records all come to 28 bytes, but each is checked on its own because
// each has its own span table.
static_assert(sizeof(DropoutSettings) == 28, "dropout spans and record agree in size");

