#include "bandwidth_definition.h"

#include "bandwidth_settings.h"

const FilterDefinition kBandwidthFilter = {
    "HV Bandwidth Limit",
    254,   // settings bytes
    256,   // version
    1926,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetBandwidthDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
