// The skin detail filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/skin_detail/skin_detail_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_skin_detail",
        "Softens fine detail only where hue and saturation fall in a skin-tone window",
        &kSkinDetailFilter,
        {
            {"detail", "Detail kept in the skin tones: 0..1 maps to 0..100 (1 = untouched)",
             Frei0rParamKind::Range, 20, 0, 100, 4, {}, 1, ""},
            {"hue width", "Width of the hue window: 0..1 maps to 0..360 degrees", Frei0rParamKind::Range,
             4, 0, 360, 4, {}, 1, "degrees"},
            {"hue centre", "Centre of the hue window: 0..1 maps to 0..360 degrees", Frei0rParamKind::Range,
             74, 0, -3600, 4, {}, -10, "degrees"},
            {"lower saturation", "Lower saturation of the window: 0..1 maps to 0..119",
             Frei0rParamKind::Range, 8, 0, 119, 4, {}, 1, ""},
            {"upper saturation", "Upper saturation of the window: 0..1 maps to 1..120",
             Frei0rParamKind::Range, 12, 1, 120, 4, {}, 1, ""},
        },
    };
    return filter;
}
