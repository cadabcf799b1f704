// The gamut filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/gamut/gamut_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_gamut",
        "Brings every pixel inside the composite NTSC or PAL limits by lowering luma or saturation",
        &kGamutFilter,
        {
            {"max level", "Upper composite limit: 0..1 maps to 90..130 IRE (0.5 = 110 IRE)",
             Frei0rParamKind::Range, 38, 90, 130, 4, {}, 1, "IRE"},
            {"system", "Colour system: NTSC or PAL", Frei0rParamKind::Choice, 42, 0, 0, 4,
             {{"NTSC", 0}, {"PAL", 1}}},
            {"method", "How to limit: Reduce Luma or Reduce Saturation", Frei0rParamKind::Choice, 46, 0, 0,
             4, {{"Reduce Luma", 0}, {"Reduce Saturation", 1}}},
            {"pedestal", "Allow for the 7.5 IRE pedestal", Frei0rParamKind::Toggle, 50, 0, 0, 1, {}},
            {"levels", "Studio levels: 0-255 No Setup, 0-255 With Setup, Rec. 601 NTSC, Rec. 601 PAL",
             Frei0rParamKind::Levels, 73, 0, 0, 4, {}},
        },
    };
    return filter;
}
