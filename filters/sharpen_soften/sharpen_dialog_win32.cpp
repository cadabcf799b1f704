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

DialogHooks SharpenDialog() {
    DialogHooks h{};
    h.build = DialogBuild::Small;
    h.preferencesId = 13;
    h.paletteId = 20;
    h.splitCommand = 17;
    h.splitPositionOffset = int16_t(offsetof(SharpenSettings, splitPosition));
    h.sliders = kSharpenSliders;
    h.sliderCount = 2;
    h.previewProcessing = RenderPreviewWithFilter;
    return h;
}

const DialogHooks kSharpenDialog = SharpenDialog();

bool RunSharpenDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kSharpenDialog, record);
}

const SettingsDialogRegistration kRegistration(kSharpenFilter, RunSharpenDialog);

}  // namespace
