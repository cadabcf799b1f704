#include "sharpen_soften_definition.h"

#include "sharpen_soften_settings.h"

const FilterDefinition kSharpenFilter = {
    "HV Sharpen",
    28,   // settings bytes
    257,   // version
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetSharpenDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};

const FilterDefinition kSoftenFilter = {
    "HV Soften",
    28,   // settings bytes
    257,   // version
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetSoftenDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
