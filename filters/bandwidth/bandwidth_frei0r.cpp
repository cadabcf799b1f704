// The bandwidth filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/bandwidth/bandwidth_definition.h"

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_bandwidth",
        "Low-passes luma and colour difference horizontally like a tape format (equiripple FIR)",
        &kBandwidthFilter,
        {
            {"luma bandwidth", "Luma bandwidth: 0..1 maps to 0..6000 kHz", Frei0rParamKind::Range, 8, 0,
             6000, 4, {}, 1000, "MHz"},
            {"chroma bandwidth", "Chroma bandwidth: 0..1 maps to 0..3000 kHz", Frei0rParamKind::Range, 16,
             0, 3000, 4, {}, 1000, "MHz"},
            {"sample rate", "Sample rate: 12.27 MHz, 13.5 MHz, 14.75 MHz or 18 MHz", Frei0rParamKind::Choice,
             24, 0, 0, 4,
             {{"12.27 MHz", 12272700}, {"13.5 MHz", 13500000}, {"14.75 MHz", 14750000}, {"18 MHz", 18000000}}},
            {"filter luma", "Filter luma", Frei0rParamKind::Toggle, 252, 0, 0, 1, {}},
            {"filter chroma", "Filter both colour-difference signals", Frei0rParamKind::Toggle, 253, 0, 0, 1,
             {}},
        },
    };
    return filter;
}
