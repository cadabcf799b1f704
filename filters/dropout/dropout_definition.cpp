#include "dropout_definition.h"

#include "dropout_process.h"
#include "dropout_settings.h"

const FilterDefinition kDropoutFilter = {
    "HV Dropout",
    kDropoutSettingsSize,
    kDropoutVersion,
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetDropoutDefaults,
    nullptr,  // prepare for render: nothing is derived
    RenderDropout,
    nullptr,  // settings dialog
};
