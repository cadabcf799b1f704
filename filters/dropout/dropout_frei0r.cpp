// The dropout filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_fields.h"

// Builds the frei0r description once, on first call, with parameters taken from the same field
// table the dialog and keyframes use.
const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_dropout",
        "Repairs tape dropouts: streaks one line high that come out far too bright or too dark",
        &kDropoutFilter,
        Frei0rParamsOf(kDropoutFields),
    };
    return filter;
}
