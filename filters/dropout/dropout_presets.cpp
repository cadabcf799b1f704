/*
 * Turns a short list of labelled white and black sensitivity pairs into complete settings blocks:
 * defaults are written first, then only the two sensitivities are overwritten.
 */
#include "dropout_presets.h"

#include "dropout_settings.h"

namespace {

struct Preset {
    const char* label;
    int32_t white, black;
};
const Preset kPresets[] = {
    {"white sensitivity 95, black sensitivity 8 (defaults)", 95, 8},
    {"white sensitivity 85, black sensitivity 15 (catches fainter streaks)", 85, 15},
};

}  // namespace

bool MakeDropoutDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    // Negative or past-the-end indexes return false and leave block and label untouched.
    if (index < 0 || index >= int(sizeof kPresets / sizeof kPresets[0])) return false;
    // Zero-filled at full size first, so any byte the defaults leave is zero.
    block->assign(size_t(kDropoutSettingsSize), 0);
    SetDropoutDefaults(block->data());
    AsDropoutSettings(block->data()).whiteSensitivity = kPresets[index].white;
    AsDropoutSettings(block->data()).blackSensitivity = kPresets[index].black;
    *label = kPresets[index].label;
    return true;
}
