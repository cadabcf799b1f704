#include "gamut_definition.h"

#include "gamut_fields.h"
#include "gamut_process.h"
#include "gamut_settings.h"

const FilterDefinition kGamutFilter = {
    "HV Gamut Limit",
    kGamutSettingsSize,
    kGamutVersion,
    1847,  // dialog working block
    VersionRule::ResizeKeepWord,
    LevelsOffset(kGamutFields),  // after the previous version's record
    false,  // rotary knob
    SetGamutDefaults,
    nullptr,  // prepare for render: the limits are derived per frame
    RenderGamut,
    nullptr,  // settings dialog
};
