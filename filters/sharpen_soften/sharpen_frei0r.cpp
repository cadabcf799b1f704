// The sharpen filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_fields.h"

const Frei0rFilter& ThisFrei0rFilter() {
    // Built on the first call; the parameters come from kSharpenFields, so their names, ranges and
    // indices follow that table.
    static const Frei0rFilter filter = {
        "tarvella_sharpen",
        "Unsharp masking with a 3x3 blur, confined to pixels above a luma threshold",
        &kSharpenFilter,
        Frei0rParamsOf(kSharpenFields),
    };
    return filter;
}
