#include "filter_registry.h"

#include "filters/adjust/adjust_definition.h"
#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/dropout/dropout_definition.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/skin_detail/skin_detail_definition.h"

const std::vector<RegisteredFilter>& RegisteredFilters() {
    static const std::vector<RegisteredFilter> filters = {
        {"adjust", "Fl-HVAdjust", &kAdjustFilter, nullptr},
        {"skin-detail", "Fl-HVSkinDetail", &kSkinDetailFilter, nullptr},
        {"gamut", "Fl-HVGamut", &kGamutFilter, nullptr},
        {"bandwidth", "Fl-HVBandwidth", &kBandwidthFilter, nullptr},
        {"sharpen", "Fl-HVSharpen", &kSharpenFilter, nullptr},
        {"soften", "Fl-HVSoften", &kSoftenFilter, nullptr},
        {"dropout", "Fl-HVDropout", &kDropoutFilter, nullptr},
    };
    return filters;
}

const RegisteredFilter* FindFilter(const std::string& commandName) {
    for (const RegisteredFilter& f : RegisteredFilters())
        if (commandName == f.commandName) return &f;
    return nullptr;
}
