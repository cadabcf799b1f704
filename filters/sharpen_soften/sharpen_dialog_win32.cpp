// The HV Sharpen settings dialog: two slider trios over the small shell.
#include <cstddef>

#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "sharpen_soften_definition.h"
#include "sharpen_soften_settings.h"

namespace {

const SliderTrio kSharpenSliders[] = {
    {11, int16_t(offsetof(SharpenSettings, sharpness)), 100, 300, 2, 0, 1000, 2, ""},
    {15, int16_t(offsetof(SharpenSettings, levelDependence)), 0, 100, 0, 0, 100, 0, ""},
};

const DialogHooks kSharpenDialog =
    SmallDialogHooks(13, 17, int16_t(offsetof(SharpenSettings, splitPosition)), kSharpenSliders, 2);

bool RunSharpenDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kSharpenDialog, record);
}

const SettingsDialogRegistration kRegistration(kSharpenFilter, RunSharpenDialog);

}  // namespace
