// The skin detail filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/skin_detail/skin_detail_definition.h"
#include "filters/skin_detail/skin_detail_fields.h"

// Built on the first call only; every later call returns the same record, whose parameter list
// comes from the skin detail fields.
const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_skin_detail",
        "Softens fine detail only where hue and saturation fall in a skin-tone window",
        &kSkinDetailFilter,
        Frei0rParamsOf(kSkinDetailFields),
    };
    return filter;
}
