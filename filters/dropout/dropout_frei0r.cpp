// The dropout filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/dropout/dropout_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_dropout",
        "Repairs tape dropouts: streaks one line high that come out far too bright or too dark",
        &kDropoutFilter,
        {
            {"white sensitivity", "White threshold: 0..1 maps to 0..100 % of full scale",
             Frei0rParamKind::Range, 8, 0, 100, 4, {}, 1, "%"},
            {"black sensitivity", "Black threshold: 0..1 maps to 0..100 % of full scale",
             Frei0rParamKind::Range, 16, 0, 100, 4, {}, 1, "%"},
        },
    };
    return filter;
}
