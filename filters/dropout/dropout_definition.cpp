#include "dropout_definition.h"

#include "dropout_settings.h"

const FilterDefinition kDropoutFilter = {
    "HV Dropout",
    28,   // settings bytes
    256,   // version
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetDropoutDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
