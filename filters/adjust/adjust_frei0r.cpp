// The adjust filter's frei0r parameters.
#include "frei0r/frei0r_filter.h"

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_fields.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"

namespace {
// The tables depend on the levels as well as on the parameters, but the
// render path rebuilds them only when a parameter changed: rebuilt here, so a
// levels choice takes effect over a file whose tables were built already.
void RebuildAdjustTables(uint8_t* block) {
    AdjustSettings& s = AsAdjustSettings(block);
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
}
}  // namespace

const Frei0rFilter& ThisFrei0rFilter() {
    static const Frei0rFilter filter = {
        "tarvella_adjust",
        "Broadcast levels: pedestal, black stretch, gamma, gain, knee, hue and saturation",
        &kAdjustFilter,
        Frei0rParamsOf(kAdjustFields),
        RebuildAdjustTables,
    };
    return filter;
}
