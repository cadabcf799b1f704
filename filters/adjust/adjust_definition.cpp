#include "adjust_definition.h"

#include "adjust_fields.h"
#include "adjust_process.h"
#include "adjust_settings.h"

const FilterDefinition kAdjustFilter = {
    "HV Adjust",
    kAdjustSettingsSize,
    kAdjustVersion,
    6314,  // dialog working block
    VersionRule::UpgradeAndMark,
    LevelsOffset(kAdjustFields),
    true,  // rotary knob
    SetAdjustDefaults,
    // The tables live in the block itself: nothing to derive into the context.
    [](uint8_t* settings, RenderContext&) { PrepareAdjustForRender(settings); },
    RenderAdjust,
    nullptr,  // settings dialog
};
