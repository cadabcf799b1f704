// The soften filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/sharpen_soften/sharpen_soften_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_soften",
        "Blends the picture with a blurred copy of itself",
        &kSoftenFilter,
        {
            {"softness", "Share of the blurred copy: 0..1 maps to 0..100 %", Frei0rParamKind::Range, 12, 0,
             100, 4, {}, 100, ""},
            {"range", "Size of the blur: Low, Medium or High", Frei0rParamKind::Choice, 20, 0, 0, 4,
             {{"Low", 1}, {"Medium", 2}, {"High", 3}}},
        },
    };
    return filter;
}
