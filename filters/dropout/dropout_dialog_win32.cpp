// The HV Dropout settings dialog: white and black sensitivity trios over the
// small shell. The record has no place for the monitor's split, so the
// split lasts as long as the dialog.
#include <cstddef>

#include "dropout_definition.h"
#include "dropout_settings.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"

namespace {

const SliderTrio kDropoutSliders[] = {
    {11, int16_t(offsetof(DropoutSettings, whiteSensitivity)), 0, 100, 0, 0, 100, 0, ""},
    {14, int16_t(offsetof(DropoutSettings, blackSensitivity)), 0, 100, 0, 0, 100, 0, ""},
};

const DialogHooks kDropoutDialog = {
    DialogBuild::Small,
    16,  // Preferences
    20,  // palette
    17,  // split command
    0,   // no sample tool
    -1,  // split kept in the dialog
    kDropoutSliders,
    2,
    nullptr,
    nullptr,
    RenderPreviewWithFilter,
    nullptr,
    nullptr,
    nullptr,
};

bool RunDropoutDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kDropoutDialog, record);
}

const SettingsDialogRegistration kRegistration(kDropoutFilter, RunDropoutDialog);

}  // namespace
