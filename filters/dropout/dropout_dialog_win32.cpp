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

DialogHooks DropoutDialog() {
    DialogHooks h{};
    h.build = DialogBuild::Small;
    h.preferencesId = 16;
    h.paletteId = 20;
    h.splitCommand = 17;
    h.splitPositionOffset = -1;  // kept in the dialog
    h.sliders = kDropoutSliders;
    h.sliderCount = 2;
    h.previewProcessing = RenderPreviewWithFilter;
    return h;
}

const DialogHooks kDropoutDialog = DropoutDialog();

bool RunDropoutDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kDropoutDialog, record);
}

const SettingsDialogRegistration kRegistration(kDropoutFilter, RunDropoutDialog);

}  // namespace
