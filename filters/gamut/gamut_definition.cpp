#include "gamut_definition.h"

#include "gamut_settings.h"

const FilterDefinition kGamutFilter = {
    "HV Gamut Limit",
    85,   // settings bytes
    258,   // version
    1847,  // dialog working block
    VersionRule::ResizeKeepWord,
    73,   // levels offset
    false,  // rotary knob
    SetGamutDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
