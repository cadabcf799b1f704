// The bandwidth filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_fields.h"

// The plugin's name, summary, filter definition and the parameters derived from the bandwidth
// field table.
const Frei0rFilter& ThisFrei0rFilter() {
    // Built on the first call only; every later call returns the same object.
    static const Frei0rFilter filter = {
        "tarvella_bandwidth",
        "Low-passes luma and colour difference horizontally like a tape format (equiripple FIR)",
        &kBandwidthFilter,
        Frei0rParamsOf(kBandwidthFields),
    };
    return filter;
}
