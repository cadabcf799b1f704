// The HV Bandwidth Limit settings dialog: the sample-rate and tape-format
// preset lists, the luma and chroma bandwidth trios with their enable boxes
// and the design warning line, over the middle shell. Every change redesigns
// both kernels at once, so the preview and the block handed back on OK always
// carry the kernels of the bandwidths and sample rate the dialog shows.
#include <cstddef>

#include "bandwidth_definition.h"
#include "bandwidth_design.h"
#include "bandwidth_fields.h"
#include "bandwidth_process.h"
#include "bandwidth_settings.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"

namespace {

const int kPreferencesButton = 16, kSplitCommand = 17, kPaletteId = 150;
const int kLumaSlider = 11, kChromaSlider = 14;
const int kSampleRateList = 19, kPresetList = 21;
const int kLumaBox = 22, kChromaBox = 23;
const int kStatusLine = 500;

// Parallel to the sample-rate table (SMPR 128).
const char* const kSampleRateTexts[] = {
    "12.2727 MHz (NTSC square pixel)",
    "13.5 MHz (Rec. 601)",
    "14.75 MHz (PAL square pixel)",
    "18.0 MHz (D5)",
};

// Parallel to the tape-format bandwidth tables (VTBW 128 and 129); the
// preset number is the position counted from 1.
const char* const kPresetTexts[kPresetCount] = {
    "DV",
    "DVCPRO 50",
    "BetaSP (PVW)",
    "BetaSP (UVW)",
    "S-VHS",
    "Hi8",
    "3/4\" U-Matic SP",
    "3/4\" U-Matic",
    "Video-8",
    "VHS",
    "Other",
};

constexpr SliderTrio kBandwidthSliders[] = {
    FieldTrio(kLumaSlider, FieldAt(kBandwidthFields, offsetof(BandwidthSettings, lumaBandwidth))),
    FieldTrio(kChromaSlider, FieldAt(kBandwidthFields, offsetof(BandwidthSettings, chromaBandwidth))),
};

// Whether an exchange of the design running now gave up.
bool g_designGaveUp = false;

BandwidthSettings& Settings(DialogState& state) { return AsBandwidthSettings(state.settings); }

// The design's report while the dialog is open: the warning goes into the
// status line (the line is shown after the design, see Redesign).
void NoteDesignWarning(const char* message) {
    g_designGaveUp = true;
    if (DialogState* state = OpenDialogState())
        SetDlgItemTextA(state->dialogWindow, kStatusLine, message);
}

// Both kernels from the working settings. The status line tells about the
// latest design only: shown while it had an exchange give up, hidden again
// once a design runs through without one.
void Redesign(DialogState& state) {
    BandwidthSettings& s = Settings(state);
    g_designGaveUp = false;
    // From empty kernels, as the render path designs: a bandwidth no length
    // designs leaves its signal unfiltered in the preview as in the render,
    // whatever kernels the working copy held before.
    s.lumaKernel = LowpassKernel{};
    s.chromaKernel = LowpassKernel{};
    DesignBandwidthKernels(s.lumaBandwidth, s.chromaBandwidth, s.sampleRate, &s.lumaKernel,
                           &s.chromaKernel, NoteDesignWarning);
    ShowWindow(GetDlgItem(state.dialogWindow, kStatusLine), g_designGaveUp ? SW_SHOW : SW_HIDE);
}

void Preview(DialogState& state, const FrameBuffer& source, const FrameBuffer& processed) {
    PreviewBandwidth(state.settings, source, processed, OpenDialogRenderContext());
}

void FillList(HWND dialog, int id, const char* const* texts, int count) {
    SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
}

// Label, slider and value text of one signal follow its enable box.
void EnableTrio(HWND dialog, int sliderId, bool enabled) {
    for (int id = sliderId - 1; id <= sliderId + 1; ++id) EnableWindow(GetDlgItem(dialog, id), enabled);
}

void SetUpControls(DialogState& state) {
    HWND dialog = state.dialogWindow;
    const BandwidthSettings& s = Settings(state);
    FillList(dialog, kSampleRateList, kSampleRateTexts, 4);
    FillList(dialog, kPresetList, kPresetTexts, kPresetCount);
    SetCheck(dialog, kLumaBox, s.lumaEnabled != 0);
    SetCheck(dialog, kChromaBox, s.chromaEnabled != 0);
    // A preset or rate the lists do not hold leaves that list without a
    // selection; the record keeps its value until the user picks one.
    int32_t preset = s.preset >= 1 && s.preset <= kPresetCount ? s.preset - 1 : -1;
    SendDlgItemMessageA(dialog, kPresetList, CB_SETCURSEL, WPARAM(preset), 0);
    int32_t rate = -1;
    FindTableIndex(kSampleRateTable, 128, &rate, s.sampleRate);
    SendDlgItemMessageA(dialog, kSampleRateList, CB_SETCURSEL, WPARAM(rate), 0);
    EnableTrio(dialog, kLumaSlider, s.lumaEnabled != 0);
    EnableTrio(dialog, kChromaSlider, s.chromaEnabled != 0);
}

int32_t SelectedItem(HWND dialog, int id) {
    return int32_t(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

bool ChooseSampleRate(DialogState& state) {
    int32_t rate;
    if (!LookupTableValue(kSampleRateTable, 128, SelectedItem(state.dialogWindow, kSampleRateList), &rate))
        return false;
    Settings(state).sampleRate = rate;
    return true;
}

// A preset sets the bandwidths it has; "Other" has none and keeps them.
bool ChoosePreset(DialogState& state) {
    int32_t item = SelectedItem(state.dialogWindow, kPresetList);
    if (item < 0 || item >= kPresetCount) return false;
    BandwidthSettings& s = Settings(state);
    s.preset = item + 1;
    int32_t v;
    if (LookupTableValue(kTapeBandwidthTable, 128, item, &v) && v != 0) s.lumaBandwidth = v;
    if (LookupTableValue(kTapeBandwidthTable, 129, item, &v) && v != 0) s.chromaBandwidth = v;
    SetSliderPosition(state.dialogWindow, kLumaSlider, s.lumaBandwidth);
    SetSliderPosition(state.dialogWindow, kChromaSlider, s.chromaBandwidth);
    return true;
}

bool ToggleSignal(DialogState& state, int32_t box) {
    bool on = IsDlgButtonChecked(state.dialogWindow, box) == BST_CHECKED;
    if (box == kLumaBox) {
        Settings(state).lumaEnabled = on;
        EnableTrio(state.dialogWindow, kLumaSlider, on);
    } else {
        Settings(state).chromaEnabled = on;
        EnableTrio(state.dialogWindow, kChromaSlider, on);
    }
    return true;
}

bool Command(DialogState& state, int32_t id, int32_t code, HWND) {
    // The lists act on a choice only: a list merely taking the focus or
    // opening must not put a preset's bandwidths over the ones set by hand.
    switch (id) {
        case kSampleRateList: return code == CBN_SELCHANGE && ChooseSampleRate(state);
        case kPresetList: return code == CBN_SELCHANGE && ChoosePreset(state);
        case kLumaBox:
        case kChromaBox: return ToggleSignal(state, id);
        default: return false;
    }
}

// Bandwidths set by hand belong to no tape format: the preset becomes "Other",
// the entry that carries no luma bandwidth.
void SliderTouched(DialogState& state, int32_t) {
    int32_t other;
    if (!FindTableIndex(kTapeBandwidthTable, 128, &other, 0)) return;
    SendDlgItemMessageA(state.dialogWindow, kPresetList, CB_SETCURSEL, WPARAM(other), 0);
    Settings(state).preset = other + 1;
}

DialogHooks BandwidthDialog() {
    DialogHooks h = SmallDialogHooks(kPreferencesButton, kSplitCommand,
                                     int16_t(offsetof(BandwidthSettings, splitPosition)), kBandwidthSliders, 2);
    h.build = DialogBuild::Middle;
    h.paletteId = kPaletteId;
    h.setUpControls = SetUpControls;
    h.rebuild = Redesign;
    h.previewProcessing = Preview;
    h.command = Command;
    h.sliderTouched = SliderTouched;
    return h;
}

const DialogHooks kBandwidthDialog = BandwidthDialog();

bool RunBandwidthDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    return RunSettingsDialog(filter, kBandwidthDialog, record);
}

const SettingsDialogRegistration kRegistration(kBandwidthFilter, RunBandwidthDialog);

}  // namespace
