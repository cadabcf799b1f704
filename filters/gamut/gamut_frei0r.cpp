// The gamut filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/gamut/gamut_definition.h"
#include "filters/gamut/gamut_fields.h"

// Built on the first call and returned by reference after that; its parameters come from the
// shared field table, so they follow the settings record.
const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_gamut",
        "Brings every pixel inside the composite NTSC or PAL limits by lowering luma or saturation",
        &kGamutFilter,
        Frei0rParamsOf(kGamutFields),
    };
    return filter;
}
