/*
 * Maps each command name the dev host accepts to a filter: a second name string, the filter's
 * definition, an unused null field and an optional keyframe span table with its count. FindFilter
 * searches this table linearly by command name.
 */
#include "filter_registry.h"

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_keyframes.h"
#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_keyframes.h"
#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_keyframes.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_keyframes.h"
#include "filters/skin_detail/skin_detail_definition.h"

// Expands to the array and its element count; it works only for real arrays, not pointers.
#define SPANS(table) table, sizeof table / sizeof table[0]

const std::vector<RegisteredFilter>& RegisteredFilters() {
    // Built once on first use; the vector lives until the program ends, so pointers from
    // FindFilter stay valid.
    static const std::vector<RegisteredFilter> filters = {
        {"adjust", "Fl-HVAdjust", &kAdjustFilter, nullptr, SPANS(kAdjustKeyframeSpans)},
        {"skin-detail", "Fl-HVSkinDetail", &kSkinDetailFilter, nullptr, nullptr, 0},
        {"gamut", "Fl-HVGamut", &kGamutFilter, nullptr, nullptr, 0},
        {"bandwidth", "Fl-HVBandwidth", &kBandwidthFilter, nullptr, SPANS(kBandwidthKeyframeSpans)},
        {"sharpen", "Fl-HVSharpen", &kSharpenFilter, nullptr, SPANS(kSharpenKeyframeSpans)},
        {"soften", "Fl-HVSoften", &kSoftenFilter, nullptr, SPANS(kSoftenKeyframeSpans)},
        {"dropout", "Fl-HVDropout", &kDropoutFilter, nullptr, SPANS(kDropoutKeyframeSpans)},
    };
    return filters;
}

// Returns the first entry whose command name matches exactly, or null.
const RegisteredFilter* FindFilter(const std::string& commandName) {
    for (const RegisteredFilter& f : RegisteredFilters())
        if (commandName == f.commandName) return &f;
    return nullptr;
}
