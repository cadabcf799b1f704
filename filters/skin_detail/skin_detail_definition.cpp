#include "skin_detail_definition.h"

#include "skin_detail_fields.h"
#include "skin_detail_process.h"
#include "skin_detail_settings.h"

const FilterDefinition kSkinDetailFilter = {
    "HV Skin Detail",
    kSkinDetailSettingsSize,
    kSkinDetailVersion,
    1805,  // dialog working block
    VersionRule::ResizeKeepWord,
    LevelsOffset(kSkinDetailFields),
    true,  // rotary knob
    SetSkinDetailDefaults,
    nullptr,  // prepare for render: everything is derived per frame
    RenderSkinDetail,
    nullptr,  // settings dialog
};
