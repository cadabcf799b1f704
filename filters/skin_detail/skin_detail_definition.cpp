#include "skin_detail_definition.h"

#include "skin_detail_settings.h"

const FilterDefinition kSkinDetailFilter = {
    "HV Skin Detail",
    94,   // settings bytes
    258,   // version
    1805,  // dialog working block
    VersionRule::ResizeKeepWord,
    82,   // levels offset
    true,  // rotary knob
    SetSkinDetailDefaults,
    nullptr,  // prepare for render
    nullptr,  // render: the filter's processing
    nullptr,  // settings dialog
};
