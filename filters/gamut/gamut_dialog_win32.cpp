// The HV Gamut Settings dialog: the "Max Chroma Level" trio, the method and
// system radio buttons and the pedestal box over the full shell (picture
// monitor with zebra and gamut warning, scopes, readouts). The settings
// carry a copy of the preferences' levels, which the shell refreshes when
// the dialog opens and whenever the preferences sheet closes, so that
// rendering uses the levels the user last saw.
#include <cstddef>

#include "framework/dialog/full_dialog.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "gamut_definition.h"
#include "gamut_fields.h"
#include "gamut_process.h"
#include "gamut_settings.h"

namespace {

const int16_t kMaxChromaSlider = 11;
const int kReduceLumaButton = 51, kReduceSaturationButton = 52;
const int kNtscButton = 53, kPalButton = 54;
const int kPedestalCheck = 55;
const int kResetButton = 47;

constexpr SliderTrio kGamutSliders[] = {
    FieldTrio(kMaxChromaSlider, FieldAt(kGamutFields, offsetof(GamutSettings, maxChromaLevel))),
};

GamutSettings& Settings(DialogState& state) { return AsGamutSettings(state.settings); }

// The filter's own controls from the record (the view check boxes are the
// shell's).
void SetUpGamutControls(DialogState& state) {
    HWND dialog = state.dialogWindow;
    const GamutSettings& s = Settings(state);
    SetSliderPosition(dialog, kMaxChromaSlider, s.maxChromaLevel);
    CheckRadioButton(dialog, kReduceLumaButton, kReduceSaturationButton,
                     s.limitMethod == kReduceLuma ? kReduceLumaButton : kReduceSaturationButton);
    CheckRadioButton(dialog, kNtscButton, kPalButton, s.colorSystem == kGamutNtsc ? kNtscButton : kPalButton);
    SetCheck(dialog, kPedestalCheck, s.allowPedestal != 0);
}

// Radio buttons and the pedestal box store their choice; Reset restores the
// four limiter fields and shows them again. True when a setting changed.
bool GamutCommand(DialogState& state, int32_t id, int32_t code, HWND) {
    if (code != BN_CLICKED) return false;
    GamutSettings& s = Settings(state);
    HWND dialog = state.dialogWindow;
    switch (id) {
        case kReduceLumaButton:
        case kReduceSaturationButton:
            s.limitMethod = id == kReduceLumaButton ? kReduceLuma : kReduceSaturation;
            CheckRadioButton(dialog, kReduceLumaButton, kReduceSaturationButton, id);
            return true;
        case kNtscButton:
        case kPalButton:
            s.colorSystem = id == kNtscButton ? kGamutNtsc : kGamutPal;
            CheckRadioButton(dialog, kNtscButton, kPalButton, id);
            return true;
        case kPedestalCheck:
            s.allowPedestal = IsDlgButtonChecked(dialog, kPedestalCheck) == BST_CHECKED ? 1 : 0;
            return true;
        case kResetButton:
            ResetGamutParameters(s);
            SetUpGamutControls(state);
            return true;
        default:
            return false;
    }
}

void PreviewGamutHook(DialogState& state, const FrameBuffer& source, const FrameBuffer& processed) {
    PreviewGamut(Settings(state), source, processed, FullDialogMarks(state));
}

void GamutSampleHook(DialogState& state) { GamutSample(Settings(state)); }

FullDialogLayout GamutLayout() {
    FullDialogLayout l{};
    l.waveformCheck = 45;
    l.waveformImage = 18;
    l.vectorscopeCheck = 46;
    l.vectorscopeImage = 19;
    l.markSampleCheck = 17;
    l.zebraCheck = 15;
    l.gamutWarningCheck = 49;
    l.firstReadout = 28;
    l.swatchId = 16;
    l.warningId = 50;
    l.waveformShownOffset = int16_t(offsetof(GamutSettings, waveformShown));
    l.vectorscopeShownOffset = int16_t(offsetof(GamutSettings, vectorscopeShown));
    l.markSampleOffset = int16_t(offsetof(GamutSettings, markSample));
    l.zebraOnOffset = int16_t(offsetof(GamutSettings, zebraOn));
    l.gamutWarningOnOffset = int16_t(offsetof(GamutSettings, gamutWarningOn));
    l.statsOffset = int16_t(offsetof(GamutSettings, stats));
    l.levelsOffset = int16_t(offsetof(GamutSettings, levelsWhite));
    l.levelsFromPreferences = true;
    l.vectorscopeOverlay = nullptr;
    return l;
}

const FullDialogLayout kGamutLayout = GamutLayout();

DialogHooks GamutDialog() {
    DialogHooks h{};
    h.build = DialogBuild::Full;
    h.preferencesId = 48;
    h.paletteId = 70;
    h.splitCommand = 56;
    h.sampleCommand = 44;
    h.splitPositionOffset = int16_t(offsetof(GamutSettings, splitPosition));
    h.sliders = kGamutSliders;
    h.sliderCount = 1;
    h.setUpControls = SetUpGamutControls;
    h.previewProcessing = PreviewGamutHook;
    h.sample = GamutSampleHook;
    h.command = GamutCommand;
    h.full = &kGamutLayout;
    return h;
}

const DialogHooks kGamutDialog = GamutDialog();

bool RunGamutDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kGamutDialog, record);
}

const SettingsDialogRegistration kRegistration(kGamutFilter, RunGamutDialog);

}  // namespace
