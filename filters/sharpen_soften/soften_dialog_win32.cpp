// The HV Soften settings dialog: the "Softness" trio and the "&Range" radio
// buttons over the small shell.
#include <cstddef>

#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "sharpen_soften_definition.h"
#include "sharpen_soften_fields.h"
#include "sharpen_soften_settings.h"

namespace {

// The radio buttons have consecutive ids 50..52, one per blurRange 1..3, so id - kLowButton +
// kBlurLow maps a button to its range and back.
const int kLowButton = 50, kHighButton = 52;

constexpr SliderTrio kSoftenSliders[] = {
    FieldTrio(11, FieldAt(kSoftenFields, offsetof(SoftenSettings, softness))),
};

SoftenSettings& Settings(DialogState& state) { return AsSoftenSettings(state.settings); }

void SetUpRange(DialogState& state) {
    int32_t range = Settings(state).blurRange;
    // A stored range the dialog cannot show is rendered as "Low".
    if (range < kBlurLow || range > kBlurHigh) range = kBlurLow;
    // The stored value itself is left alone here: a range of 3 checks button 52, while 0 or 7
    // check button 50 without changing the record.
    CheckRadioButton(state.dialogWindow, kLowButton, kHighButton, kLowButton + range - kBlurLow);
}

bool RangeCommand(DialogState& state, int32_t id, int32_t code, HWND) {
    if (id < kLowButton || id > kHighButton || code != BN_CLICKED) return false;
    CheckRadioButton(state.dialogWindow, kLowButton, kHighButton, id);
    // A click writes the range into the record, replacing any out-of-range stored value; button 51
    // gives kBlurMedium.
    Settings(state).blurRange = kBlurLow + (id - kLowButton);
    return true;
}

DialogHooks SoftenDialog() {
    DialogHooks h =
        SmallDialogHooks(13, 16, int16_t(offsetof(SoftenSettings, splitPosition)), kSoftenSliders, 1);
    // The small shell's hooks are kept, and only range set-up and command handling are added.
    h.setUpControls = SetUpRange;
    h.command = RangeCommand;
    return h;
}

const DialogHooks kSoftenDialog = SoftenDialog();

bool RunSoftenDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kSoftenDialog, record);
}

const SettingsDialogRegistration kRegistration(kSoftenFilter, RunSoftenDialog);

}  // namespace
