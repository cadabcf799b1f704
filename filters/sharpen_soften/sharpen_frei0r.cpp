// The sharpen filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/sharpen_soften/sharpen_soften_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_sharpen",
        "Unsharp masking with a 3x3 blur, confined to pixels above a luma threshold",
        &kSharpenFilter,
        {
            {"sharpness", "Sharpness: 0..1 maps to 1.00..3.00 (0 = none)", Frei0rParamKind::Range, 12, 100,
             300, 4, {}, 100, ""},
            {"level dependence", "Only sharpen pixels above this luma: 0..1 maps to 0..100 %",
             Frei0rParamKind::Range, 20, 0, 100, 4, {}, 1, "%"},
        },
    };
    return filter;
}
