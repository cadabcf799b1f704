// The HV Skin Detail Settings dialog: the centre-angle knob with its angle
// text, the width, saturation-threshold and detail trios, Reset and
// "Preview Selection" over the full shell. The two thresholds are kept
// apart (lower always below upper) both when dragged and when typed, and the
// vectorscope shows the selected hue and saturation window on every redraw.
#include <cstddef>
#include <string>

#include "framework/dialog/full_dialog.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "framework/host/numeric.h"
#include "framework/dialog/value_format.h"
#include "skin_detail_definition.h"
#include "skin_detail_fields.h"
#include "skin_detail_process.h"
#include "skin_detail_settings.h"
#include "skin_sector_overlay.h"

namespace {

const int16_t kWidthSlider = 11, kLowerSlider = 14, kUpperSlider = 17, kDetailSlider = 20;
const int kAngleLabel = 59, kKnob = 60, kAngleText = 61;
const int kResetButton = 56, kPreviewSelectionCheck = 58;
const int kKnobSize = 31;               // pixels: the knob picture is 32 x 32
const UINT kKnobSetPosition = WM_USER + 5;
const int32_t kAngleDecimals = 1;       // the angle is kept in tenths of a degree
const int32_t kTenthsPerTurn = 3600;

// The typed ranges of the two thresholds follow each other, so this table
// is brought up to date whenever the thresholds may have changed (before
// any value text can be clicked).
SliderTrio g_skinSliders[] = {
    FieldTrio(kWidthSlider, FieldAt(kSkinDetailFields, offsetof(SkinDetailSettings, hueWidth))),
    FieldTrio(kLowerSlider, FieldAt(kSkinDetailFields, offsetof(SkinDetailSettings, lowerSaturation))),
    FieldTrio(kUpperSlider, FieldAt(kSkinDetailFields, offsetof(SkinDetailSettings, upperSaturation))),
    FieldTrio(kDetailSlider, FieldAt(kSkinDetailFields, offsetof(SkinDetailSettings, detail))),
};
SliderTrio& LowerTrio() { return g_skinSliders[1]; }
SliderTrio& UpperTrio() { return g_skinSliders[2]; }

SkinDetailSettings& Settings(DialogState& state) { return AsSkinDetailSettings(state.settings); }

// The shown angle is the stored one negated; the most negative int32 has no
// negation and reads as the largest value instead.
int32_t Negated(int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; }

// Neighbours that stay in range for any value a host block may hold.
int32_t OneBelow(int32_t v) { return v > INT32_MIN ? v - 1 : v; }
int32_t OneAbove(int32_t v) { return v < INT32_MAX ? v + 1 : v; }

void FollowThresholds(const SkinDetailSettings& s) {
    LowerTrio().entryMax = OneBelow(s.upperSaturation);
    UpperTrio().entryMin = OneAbove(s.lowerSaturation);
}

void SetKnob(DialogState& state) {
    SendDlgItemMessageA(state.dialogWindow, kKnob, kKnobSetPosition, 0, LPARAM(Settings(state).centreAngle));
}

// Sliders, knob and "Preview Selection" from the record; the shell sets
// the scope and sample check boxes.
void SetUpSkinControls(DialogState& state) {
    HWND dialog = state.dialogWindow;
    const SkinDetailSettings& s = Settings(state);
    for (const SliderTrio& t : g_skinSliders)
        SetSliderPosition(dialog, t.sliderId, ReadInt32(state.settings + t.settingOffset));
    SetCheck(dialog, kPreviewSelectionCheck, s.previewSelection != 0);
    SetKnob(state);
    FollowThresholds(s);
}

// Dialog start: the knob is sized to its picture, so that the needle turns
// about the middle of the disc whatever the dialog font makes of the
// template's size.
void InitialiseSkinControls(DialogState& state) {
    HWND knob = GetDlgItem(state.dialogWindow, kKnob);
    if (knob)
        SetWindowPos(knob, nullptr, 0, 0, kKnobSize, kKnobSize, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetUpSkinControls(state);
}

// After a threshold slider moved: a lower threshold at or above the upper
// one stops one below it, an upper one at or below the lower one stops one
// above it, and the slider jumps there.
void ThresholdRule(DialogState& state, int32_t sliderId) {
    SkinDetailSettings& s = Settings(state);
    if (s.lowerSaturation >= s.upperSaturation) {
        if (sliderId == kLowerSlider) {
            s.lowerSaturation = OneBelow(s.upperSaturation);
            SetSliderPosition(state.dialogWindow, kLowerSlider, s.lowerSaturation);
        } else if (sliderId == kUpperSlider) {
            s.upperSaturation = OneAbove(s.lowerSaturation);
            SetSliderPosition(state.dialogWindow, kUpperSlider, s.upperSaturation);
        }
    }
    FollowThresholds(s);
}

// The angle text: whole turns (when there are any) and degrees with one
// decimal, both with the shown sign: -4830 reads 1:123.0.
std::string AngleText(int32_t centreAngle) {
    int32_t turns = centreAngle / kTenthsPerTurn, tenths = centreAngle % kTenthsPerTurn;
    std::string text;
    if (turns != 0) text = FormatValue(-turns, 0) + ":";
    return text + FormatValue(-tenths, kAngleDecimals);
}

void UpdateSkinControls(DialogState& state) {
    const SkinDetailSettings& s = Settings(state);
    SetDlgItemTextA(state.dialogWindow, kAngleText, AngleText(s.centreAngle).c_str());
    FollowThresholds(s);
}

void EnterAngle(DialogState& state) {
    char label[256] = {};
    GetDlgItemTextA(state.dialogWindow, kAngleLabel, label, 255);
    SkinDetailSettings& s = Settings(state);
    s.centreAngle = Negated(RunAngleEntry(label, Negated(s.centreAngle), kAngleDecimals));
    SetKnob(state);
}

void Reset(DialogState& state) {
    ResetSkinDetailParameters(Settings(state));
    SetUpSkinControls(state);
}

bool SkinCommand(DialogState& state, int32_t id, int32_t code, HWND control) {
    SkinDetailSettings& s = Settings(state);
    switch (id) {
        case kKnob:
            // The knob's notification carries its new position in lParam.
            s.centreAngle = int32_t(reinterpret_cast<INT_PTR>(control));
            return true;
        case kAngleText:
            if (code != STN_CLICKED && code != STN_DBLCLK) return false;
            EnterAngle(state);
            return true;
        case kResetButton:
            if (code != BN_CLICKED) return false;
            Reset(state);
            return true;
        case kPreviewSelectionCheck:
            if (code != BN_CLICKED) return false;
            s.previewSelection = IsDlgButtonChecked(state.dialogWindow, id) == BST_CHECKED ? 1 : 0;
            return true;
        default:
            return false;
    }
}

void PreviewSkinDetailHook(DialogState& state, const FrameBuffer& source, const FrameBuffer& processed) {
    PreviewSkinDetail(state.settings, source, processed, OpenDialogRenderContext());
}

void SkinDetailSampleHook(DialogState& state) { SkinDetailSample(state.settings); }

// The vectorscope's overlay: the shell hands over the open dialog's state.
void SkinSectorOverlay(int32_t xScale, int32_t yScale, int32_t cx, int32_t cy, FrameHandle work,
                       void* context) {
    if (!context) return;
    const SkinDetailSettings& s = Settings(*static_cast<DialogState*>(context));
    DrawSkinSector(work, xScale, yScale, cx, cy, s.hueWidth, s.lowerSaturation, s.upperSaturation,
                   s.centreAngle);
}

FullDialogLayout SkinDetailLayout() {
    FullDialogLayout l{};
    l.waveformCheck = 54;
    l.waveformImage = 27;
    l.vectorscopeCheck = 55;
    l.vectorscopeImage = 28;
    l.markSampleCheck = 26;
    l.zebraCheck = 0;
    l.gamutWarningCheck = 0;
    l.firstReadout = 37;
    l.swatchId = 25;
    l.warningId = 0;
    l.waveformShownOffset = int16_t(offsetof(SkinDetailSettings, waveformShown));
    l.vectorscopeShownOffset = int16_t(offsetof(SkinDetailSettings, vectorscopeShown));
    l.markSampleOffset = int16_t(offsetof(SkinDetailSettings, markSample));
    l.zebraOnOffset = -1;
    l.gamutWarningOnOffset = -1;
    l.statsOffset = int16_t(offsetof(SkinDetailSettings, stats));
    l.levelsOffset = int16_t(offsetof(SkinDetailSettings, levelsWhite));
    l.levelsFromPreferences = false;  // the readouts use the record's own levels
    l.vectorscopeOverlay = SkinSectorOverlay;
    return l;
}

const FullDialogLayout kSkinDetailLayout = SkinDetailLayout();

DialogHooks SkinDetailDialog() {
    DialogHooks h{};
    h.build = DialogBuild::Full;
    h.preferencesId = 57;
    h.paletteId = 70;
    h.splitCommand = 62;
    h.sampleCommand = 53;
    h.splitPositionOffset = int16_t(offsetof(SkinDetailSettings, splitPosition));
    h.sliders = g_skinSliders;
    h.sliderCount = int32_t(sizeof g_skinSliders / sizeof g_skinSliders[0]);
    h.setUpControls = InitialiseSkinControls;
    h.previewProcessing = PreviewSkinDetailHook;
    h.sample = SkinDetailSampleHook;
    h.updateControls = UpdateSkinControls;
    h.command = SkinCommand;
    h.sliderTouched = ThresholdRule;
    h.full = &kSkinDetailLayout;
    return h;
}

const DialogHooks kSkinDetailDialog = SkinDetailDialog();

bool RunSkinDetailDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kSkinDetailDialog, record);
}

const SettingsDialogRegistration kRegistration(kSkinDetailFilter, RunSkinDetailDialog);

}  // namespace
