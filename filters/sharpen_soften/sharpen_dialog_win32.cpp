// The HV Sharpen settings dialog: two slider trios over the small shell.
#include <cstddef>

#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "sharpen_soften_definition.h"
#include "sharpen_soften_fields.h"
#include "sharpen_soften_settings.h"

namespace {

// Each trio pairs a number with the field at that offset in kSharpenFields, whose Slider entry
// supplies the range.
constexpr SliderTrio kSharpenSliders[] = {
    FieldTrio(11, FieldAt(kSharpenFields, offsetof(SharpenSettings, sharpness))),
    FieldTrio(15, FieldAt(kSharpenFields, offsetof(SharpenSettings, levelDependence))),
};

// The split position goes in as a 16-bit offset into the record; the final 2 is the trio count.
const DialogHooks kSharpenDialog =
    SmallDialogHooks(13, 17, int16_t(offsetof(SharpenSettings, splitPosition)), kSharpenSliders, 2);

bool RunSharpenDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kSharpenDialog, record);
}

// This links RunSharpenDialog to kSharpenFilter, whose own dialog entry is null.
const SettingsDialogRegistration kRegistration(kSharpenFilter, RunSharpenDialog);

}  // namespace
