// The adjust filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"

namespace {
// Offsets of the adjust settings block: groups of six int32 (pedestal, black
// stretch, gamma, gain, knee level, knee slope).
constexpr int32_t kRgb = 4, kLuma = 104, kChroma = 128;

// The tables depend on the levels as well as on the parameters, but the
// render path rebuilds them only when a parameter changed: rebuilt here, so a
// levels choice takes effect over a file whose tables were built already.
void RebuildAdjustTables(uint8_t* block) {
    AdjustSettings& s = AsAdjustSettings(block);
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
}
}  // namespace

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_adjust",
        "Broadcast levels: pedestal, black stretch, gamma, gain, knee, hue and saturation",
        &kAdjustFilter,
        {
            {"pedestal", "RGB black pedestal: 0..1 maps to -50..+50 IRE (0.5 = none)",
             Frei0rParamKind::Range, kRgb + 0, -50, 50, 4, {}, 1, "IRE"},
            {"black stretch", "RGB black stretch below 45 IRE: 0..1 maps to 1.00..4.00 (0 = none)",
             Frei0rParamKind::Range, kRgb + 4, 100, 400, 4, {}, 100, ""},
            {"gamma", "RGB gamma: 0..1 maps to 0.01..5.00 (1.00 at 0.1984)", Frei0rParamKind::Range,
             kRgb + 8, 1, 500, 4, {}, 100, ""},
            {"gain", "RGB gain: 0..1 maps to 0..200 % (0.5 = 100 %)", Frei0rParamKind::Range,
             kRgb + 12, 0, 200, 4, {}, 1, "%"},
            {"knee level", "RGB knee level: 0..1 maps to 70..100 IRE (1 = no knee)",
             Frei0rParamKind::Range, kRgb + 16, 70, 100, 4, {}, 1, "IRE"},
            {"knee slope", "RGB knee slope above the knee: 0..1 maps to 0..150 %",
             Frei0rParamKind::Range, kRgb + 20, 0, 150, 4, {}, 1, "%"},
            {"luma gain", "Luma gain: 0..1 maps to 0..200 % (0.5 = 100 %)", Frei0rParamKind::Range,
             kLuma + 12, 0, 200, 4, {}, 1, "%"},
            {"luma knee level", "Luma knee level: 0..1 maps to 70..100 IRE", Frei0rParamKind::Range,
             kLuma + 16, 70, 100, 4, {}, 1, "IRE"},
            {"chroma gain", "Chroma gain: 0..1 maps to 0..200 % (0.5 = 100 %)", Frei0rParamKind::Range,
             kChroma + 12, 0, 200, 4, {}, 1, "%"},
            {"saturation", "Saturation: 0..1 maps to 0..300 % (1/3 = 100 %)", Frei0rParamKind::Range,
             200, 0, 300, 4, {}, 1, "%"},
            {"hue", "Hue rotation: 0..1 maps to +180..-180 degrees (0.5 = none)", Frei0rParamKind::Range,
             204, -1800, 1800, 4, {}, -10, "degrees"},
            {"levels", "Studio levels: 0-255 No Setup, 0-255 With Setup, Rec. 601 NTSC, Rec. 601 PAL",
             Frei0rParamKind::Levels, 4556, 0, 0, 4, {}},
        },
        RebuildAdjustTables,
    };
    return filter;
}
