// The HV Dropout settings dialog: white and black sensitivity trios over the
// small shell. The record has no place for the monitor's split, so the
// split lasts as long as the dialog.
#include <cstddef>

#include "dropout_definition.h"
#include "dropout_fields.h"
#include "dropout_settings.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"

namespace {

constexpr SliderTrio kDropoutSliders[] = {
    FieldTrio(11, FieldAt(kDropoutFields, offsetof(DropoutSettings, whiteSensitivity))),
    FieldTrio(14, FieldAt(kDropoutFields, offsetof(DropoutSettings, blackSensitivity))),
};

// The record has no place for the split: -1 keeps it in the dialog.
const DialogHooks kDropoutDialog = SmallDialogHooks(16, 17, -1, kDropoutSliders, 2);

bool RunDropoutDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kDropoutDialog, record);
}

const SettingsDialogRegistration kRegistration(kDropoutFilter, RunDropoutDialog);

}  // namespace
