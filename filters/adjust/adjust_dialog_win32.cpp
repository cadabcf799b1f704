// The HV Adjust settings dialog over the full shell: a tab control that
// binds six sliders to one channel group, the saturation slider, the hue
// knob with its angle text, the curve view of the selected group, and the
// "&Reset", "&Load" and "&Save" buttons. The scopes, readouts and overlays
// are the full build's (full_dialog.h); this file describes where they live.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>

#include "adjust_curve_view_win32.h"
#include "adjust_definition.h"
#include "adjust_fields.h"
#include "adjust_file_dialogs_win32.h"
#include "adjust_process.h"
#include "adjust_settings.h"
#include "adjust_tables.h"
#include "framework/dialog/full_dialog.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "framework/host/numeric.h"
#include "framework/dialog/value_format.h"

namespace {

// Control ids of template 100.
enum : int16_t {
    kSaturationSlider = 29,
    kZebraCheck = 31,
    kSwatch = 32,
    kMarkSampleCheck = 33,
    kWaveformImage = 34,
    kVectorscopeImage = 35,
    kCurveImage = 36,
    kFirstReadout = 45,
    kSampleCommand = 61,
    kWaveformCheck = 62,
    kVectorscopeCheck = 63,
    kCurveCheck = 64,
    kResetButton = 65,
    kPreferencesButton = 66,
    kGamutWarningCheck = 67,
    kWarningSign = 68,
    kHueKnob = 70,
    kHueText = 71,
    kSplitCommand = 72,
    kTabs = 73,
    kSaveButton = 75,
    kLoadButton = 76,
    kPalette = 150,
};

constexpr int32_t kGroupRows = 6;
constexpr int32_t kTabCount = 6;
constexpr UINT kKnobSetPosition = WM_USER + 5;
constexpr int kFirstLabelString = 100;  // 100 + 6 x tab + row
const char* const kTabNames[kTabCount] = {"RGB", "Red", "Green", "Blue", "Luma", "Chroma"};

constexpr const SettingsField& AdjustField(size_t offset) { return FieldAt(kAdjustFields, offset); }

// The six rows of a group with the RGB group's ranges, then saturation. The
// group rows' setting offsets follow the selected tab (BindGroupSliders):
// the shell reads them on every notification, value click and text update.
SliderTrio g_sliders[kGroupRows + 1] = {
    FieldTrio(11, AdjustField(offsetof(AdjustSettings, rgbGroup.pedestal))),
    FieldTrio(14, AdjustField(offsetof(AdjustSettings, rgbGroup.blackStretch))),
    FieldTrio(17, AdjustField(offsetof(AdjustSettings, rgbGroup.gamma))),
    FieldTrio(20, AdjustField(offsetof(AdjustSettings, rgbGroup.gain))),
    FieldTrio(23, AdjustField(offsetof(AdjustSettings, rgbGroup.kneeLevel))),
    FieldTrio(26, AdjustField(offsetof(AdjustSettings, rgbGroup.kneeSlope))),
    FieldTrio(kSaturationSlider, AdjustField(offsetof(AdjustSettings, saturation))),
};

const int16_t kGroupOffsets[kTabCount] = {
    int16_t(offsetof(AdjustSettings, rgbGroup)),   int16_t(offsetof(AdjustSettings, redGroup)),
    int16_t(offsetof(AdjustSettings, greenGroup)), int16_t(offsetof(AdjustSettings, blueGroup)),
    int16_t(offsetof(AdjustSettings, lumaGroup)),  int16_t(offsetof(AdjustSettings, chromaGroup)),
};

// The dialog's own module state (one dialog per module): the selected tab
// and the dialog procedure the tab notifications are taken from.
int32_t g_channelGroup = 0;
WNDPROC g_shellDialogProc = nullptr;

AdjustSettings& SettingsOf(DialogState& state) { return AsAdjustSettings(state.settings); }

void BindGroupSliders(int32_t tab) {
    g_channelGroup = tab;
    for (int32_t row = 0; row < kGroupRows; ++row)
        g_sliders[row].settingOffset = int16_t(kGroupOffsets[tab] + 4 * row);
}

// The hue as the knob shows it, the negated setting: whole turns, a colon,
// then tenths of a degree and the degree sign ("1:5.0°" for -3650).
std::string HueText(int32_t hue) {
    int32_t turns = hue / 3600, rest = hue % 3600;
    std::string text;
    if (turns != 0) text = FormatValue(-turns, 0) + ":";
    return text + FormatValue(-rest, 1, "\xB0");
}

void SetControlPixelSize(HWND dialog, int id, int width, int height) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sliders, knob and check boxes from the settings (dialog start, tab
// change, Reset, Load).
void ShowSettings(DialogState& state) {
    HWND dialog = state.dialogWindow;
    const AdjustSettings& s = SettingsOf(state);
    for (const SliderTrio& t : g_sliders)
        SetSliderPosition(dialog, t.sliderId, ReadInt32(state.settings + t.settingOffset));
    SendDlgItemMessageA(dialog, kHueKnob, kKnobSetPosition, 0, s.hue);
    SetCheck(dialog, kWaveformCheck, s.waveformShown);
    SetCheck(dialog, kVectorscopeCheck, s.vectorscopeShown);
    SetCheck(dialog, kCurveCheck, s.curveShown);
    SetCheck(dialog, kZebraCheck, s.zebraOn);
    SetCheck(dialog, kGamutWarningCheck, s.gamutWarningOn);
    SetCheck(dialog, kMarkSampleCheck, s.markSample);
}

void LoadGroupLabels(HWND dialog, int32_t tab) {
    for (int32_t row = 0; row < kGroupRows; ++row) {
        char label[64] = {};
        LoadStringA(ModuleInstance(), kFirstLabelString + kGroupRows * tab + row, label, sizeof label);
        SetDlgItemTextA(dialog, g_sliders[row].sliderId - 1, label);
    }
}

void ApplyChange(DialogState& state) {
    state.previewCurrent = 0;
    ApplyDialogChange(state);
}

void SelectTab(DialogState& state, int32_t tab) {
    if (tab < 0 || tab >= kTabCount) return;
    BindGroupSliders(tab);
    LoadGroupLabels(state.dialogWindow, tab);
    ShowSettings(state);
    ApplyChange(state);
}

// The shell's dialog procedure does not see notifications; the tab
// control's selection change is taken here on its way to it.
LRESULT CALLBACK TabNotificationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC shell = g_shellDialogProc;
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        DialogState* state = OpenDialogState();
        if (header && header->idFrom == kTabs && header->code == TCN_SELCHANGE && state &&
            state->dialogWindow == dialog)
            SelectTab(*state, int32_t(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
    }
    return CallWindowProcA(shell, dialog, message, wParam, lParam);
}

void SetUpControls(DialogState& state) {
    HWND dialog = state.dialogWindow;
    HWND tabs = GetDlgItem(dialog, kTabs);
    // Tabs as wide as their names: all six fit side by side, without
    // scroll arrows.
    SendMessageA(tabs, TCM_SETMINTABWIDTH, 0, 0);
    SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(4, 3));
    for (int32_t i = 0; i < kTabCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kTabNames[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(tabs, TCM_SETCURSEL, g_channelGroup, 0);
    LoadGroupLabels(dialog, g_channelGroup);
    SetControlPixelSize(dialog, kHueKnob, 31, 31);
    CreateAdjustCurveView(dialog, kCurveImage);
    g_shellDialogProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TabNotificationProc)));
    ShowSettings(state);
}

// Tables (and the curve view) from the parameters and the levels in force
// (the shell copies the preferences' levels in at the start and after the
// preferences sheet).
void Rebuild(DialogState& state) {
    AdjustSettings& s = SettingsOf(state);
    AdjustCurveView view = {state.dialogWindow, g_channelGroup, s.curveShown != 0};
    BuildAdjustTablesOf(s, &view);
    RefreshAdjustCache(s);
}

void PreviewProcessing(DialogState& state, const FrameBuffer& source, const FrameBuffer& processed) {
    AdjustPreview preview;
    preview.marks = FullDialogMarks(state);
    preview.gamutLevel = state.prefs.gamutLevel;
    ProcessAdjustFrame(SettingsOf(state), source, processed, &preview);
}

void Sample(DialogState& state) { AdjustSample(SettingsOf(state), state.prefs.gamutLevel); }

void UpdateControls(DialogState& state) {
    SetDlgItemTextA(state.dialogWindow, kHueText, HueText(SettingsOf(state).hue).c_str());
}

void EnterHue(DialogState& state) {
    AdjustSettings& s = SettingsOf(state);
    char label[256] = {};
    SendDlgItemMessageA(state.dialogWindow, kHueKnob - 1, WM_GETTEXT, 255, reinterpret_cast<LPARAM>(label));
    // The dialog shows the angle with the sign opposite to the setting; the
    // negation saturates so that no stored value can overflow it.
    int32_t shown = s.hue == INT32_MIN ? INT32_MAX : -s.hue;
    int32_t entered = RunAngleEntry(label, shown, 1);
    s.hue = entered == INT32_MIN ? INT32_MAX : -entered;
    SendDlgItemMessageA(state.dialogWindow, kHueKnob, kKnobSetPosition, 0, s.hue);
}

bool Clicked(int32_t code) { return code == BN_CLICKED || code == BN_DOUBLECLICKED; }

// The filter's own controls; true when a parameter changed (the shell then
// reprocesses the preview and refreshes the texts).
bool Command(DialogState& state, int32_t id, int32_t code, HWND control) {
    AdjustSettings& s = SettingsOf(state);
    switch (id) {
        case kHueKnob:
            // The knob sends its new position in place of a window handle.
            s.hue = int32_t(reinterpret_cast<LONG_PTR>(control));
            return true;
        case kHueText:
            if (code != STN_CLICKED && code != STN_DBLCLK) return false;
            EnterHue(state);
            return true;
        case kCurveCheck:
            if (!Clicked(code)) return false;
            // Only the view changes: the tables are redrawn, the picture stays.
            s.curveShown = IsDlgButtonChecked(state.dialogWindow, kCurveCheck) == BST_CHECKED;
            Rebuild(state);
            return false;
        case kResetButton:
            if (!Clicked(code)) return false;
            ResetAdjustParameters(s);
            ShowSettings(state);
            return true;
        case kLoadButton:
            if (!Clicked(code) || !LoadSettingsFileFromDialog(state.dialogWindow, &s)) return false;
            ShowSettings(state);
            return true;
        case kSaveButton:
            if (Clicked(code)) SaveSettingsFileFromDialog(state.dialogWindow, s);
            return false;
        default:
            return false;
    }
}

// A plain repaint puts the last curve picture back on its control.
void Paint(DialogState& state, HDC dialogDC) { PaintAdjustCurveView(state.dialogWindow, dialogDC); }

void CleanUp(DialogState& state) {
    if (g_shellDialogProc) {
        SetWindowLongPtrA(state.dialogWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_shellDialogProc));
        g_shellDialogProc = nullptr;
    }
    DestroyAdjustCurveView();
}

const FullDialogLayout kAdjustLayout = {
    kWaveformCheck,
    kWaveformImage,
    kVectorscopeCheck,
    kVectorscopeImage,
    kMarkSampleCheck,
    kZebraCheck,
    kGamutWarningCheck,
    kFirstReadout,
    kSwatch,
    kWarningSign,
    int16_t(offsetof(AdjustSettings, waveformShown)),
    int16_t(offsetof(AdjustSettings, vectorscopeShown)),
    int16_t(offsetof(AdjustSettings, markSample)),
    int16_t(offsetof(AdjustSettings, zebraOn)),
    int16_t(offsetof(AdjustSettings, gamutWarningOn)),
    int16_t(offsetof(AdjustSettings, stats)),
    int16_t(offsetof(AdjustSettings, levelsWhite)),
    true,  // rendered with the preferences' studio levels
    nullptr,
};

DialogHooks AdjustDialogHooks() {
    DialogHooks h{};
    h.build = DialogBuild::Full;
    h.preferencesId = kPreferencesButton;
    h.paletteId = kPalette;
    h.splitCommand = kSplitCommand;
    h.sampleCommand = kSampleCommand;
    h.splitPositionOffset = int16_t(offsetof(AdjustSettings, splitPosition));
    h.sliders = g_sliders;
    h.sliderCount = kGroupRows + 1;
    h.setUpControls = SetUpControls;
    h.rebuild = Rebuild;
    h.previewProcessing = PreviewProcessing;
    h.sample = Sample;
    h.updateControls = UpdateControls;
    h.command = Command;
    h.paint = Paint;
    h.cleanUp = CleanUp;
    h.full = &kAdjustLayout;
    return h;
}

const DialogHooks kAdjustDialog = AdjustDialogHooks();

bool RunAdjustDialog(const FilterDefinition& filter, FilterRecordHandle record) {
    // Every session starts on the RGB tab.
    BindGroupSliders(0);
    return RunSettingsDialog(filter, kAdjustDialog, record);
}

const SettingsDialogRegistration kRegistration(kAdjustFilter, RunAdjustDialog);

}  // namespace
