#include "bandwidth_definition.h"

#include "bandwidth_process.h"
#include "bandwidth_settings.h"

const FilterDefinition kBandwidthFilter = {
    "HV Bandwidth Limit",
    kBandwidthSettingsSize,
    kBandwidthVersion,
    1926,  // dialog working block
    VersionRule::NotExamined,
    -1,     // levels offset
    false,  // rotary knob
    SetBandwidthDefaults,
    PrepareBandwidthForRender,  // redesigns the block's kernels when stale
    RenderBandwidth,
    nullptr,  // settings dialog
};
