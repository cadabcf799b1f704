// The soften filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_fields.h"

const Frei0rFilter& ThisFrei0rFilter() {
    // Built once on the first call; the parameter list comes from kSoftenFields rather than being
    // written out here.
    static const Frei0rFilter filter = {
        "tarvella_soften",
        "Blends the picture with a blurred copy of itself",
        &kSoftenFilter,
        Frei0rParamsOf(kSoftenFields),
    };
    return filter;
}
