#include "adjust_definition.h"

#include "adjust_settings.h"

const FilterDefinition kAdjustFilter = {
    "HV Adjust",
    4568,   // settings bytes
    261,   // version
    6314,  // dialog working block
    VersionRule::UpgradeAndMark,
    4556,   // levels offset
    true,  // rotary knob
    SetAdjustDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
