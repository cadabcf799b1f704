#include "sharpen_soften_definition.h"

#include "sharpen_soften_process.h"
#include "sharpen_soften_settings.h"

const FilterDefinition kSharpenFilter = {
    "HV Sharpen",
    kSharpenSettingsSize,
    kSharpenVersion,
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetSharpenDefaults,
    nullptr,  // prepare for render: nothing is derived
    RenderSharpen,
    nullptr,  // settings dialog
};

const FilterDefinition kSoftenFilter = {
    "HV Soften",
    kSoftenSettingsSize,
    kSoftenVersion,
    1700,  // dialog working block
    VersionRule::NotExamined,
    -1,   // levels offset
    false,  // rotary knob
    SetSoftenDefaults,
    nullptr,  // prepare for render: nothing is derived
    RenderSoften,
    nullptr,  // settings dialog
};
