// The settings dialog shell shared by every plug-in: state, initialisation,
// frame scrubber, timer, change application, OK/Cancel and clean-up.
#include "settings_dialog.h"

#include <commctrl.h>

#include <cstring>
#include <memory>

#include "dialog_internal.h"
#include "full_dialog.h"
#include "framework/host/host_services.h"
#include "framework/host/module_win32.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"
#include "framework/dialog/preferences_sheet.h"

namespace {

// The only timer the dialog sets. Initialise starts it and CleanUp kills it, and WM_TIMER runs the
// tick work for this id alone. The ids that follow are the resource ids of the monitor control,
// the logo static and the scrubber scroll bar, and kLogoBitmap is the bitmap drawn on the logo.
const UINT_PTR kTimerId = 1;
const int kMonitorId = 3;
const int kLogoId = 5;
const int kScrubberId = 9;
const int kLogoBitmap = 201;

// Module state of the one open dialog.
Handle g_stateHandle = nullptr;
// Points into the work block held by g_stateHandle and is null whenever no dialog is open.
// RunSettingsDialog refuses to open a second dialog while it is set, and SettingsDialogProc drops
// every message other than init and destroy while it is null.
DialogState* g_state = nullptr;
// The open dialog's previews render with a context of their own, kept while
// the dialog is open: its buffers and caches are not the host's renders'.
std::unique_ptr<RenderContext> g_previewContext;
// Set by RunSettingsDialog only for the duration of DialogBoxParamA. The helpers below dereference
// g_hooks without a check, so they rely on a dialog being open.
const FilterDefinition* g_filter = nullptr;
const DialogHooks* g_hooks = nullptr;
// Host offscreen ids, where 0 means none was created; CleanUp disposes only the non-zero ones and
// then zeroes both.
int16_t g_sourceId = 0, g_processedId = 0;

// Where the state record starts in the work block: after the settings,
// aligned for its pointers.
int32_t StateOffset(const FilterDefinition& filter) { return (filter.settingsSize + 7) & ~7; }

// Dereferences the host's record handle at each call rather than keeping a pointer to the record.
HostFilterRecord& RecordOf(const DialogState& state) { return **state.hostRecord; }

// Sets the scroll bar's range and position in host time. When a callback block exists, the int16
// at its byte offset 6 is handed to the host's clip-time conversion, and a result other than -1
// moves the range to start there, with end = start + duration.
void SetUpScrubber(DialogState& state) {
    HostFilterRecord& r = RecordOf(state);
    int32_t rate = RecordFrameRate(r);
    int32_t start = 0, end = r.duration;
    int32_t b = -1;
    if (r.callbackRef && *r.callbackRef) {
        int16_t clip;
        std::memcpy(&clip, *r.callbackRef + 6, sizeof clip);
        b = Host().ConvertClipTime(clip, 2, rate);
        if (b != -1) {
            start = Host().ConvertClipTime(clip, 0, rate - b);
            end = start + r.duration;
        }
    }
    // A frame position past the end of the range falls back to the range's start.
    int32_t position = end < r.framePosition ? start : r.framePosition;
    // From record version 5 on, the bar works in time divided by the rate scale, and ScrubberTime
    // multiplies the position back. With scale 100, the range 0..3000 becomes 0..30. A position of
    // 1550 becomes 15 and reads back as 1500, because the division truncates.
    if (r.recordVersion >= 5) {
        int32_t scale = RecordRateScale(r);
        start /= scale;
        end /= scale;
        position /= scale;
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = start;
    info.nMax = end;
    // With a page of 0, the thumb can reach nMax itself.
    info.nPage = 0;
    info.nPos = position;
    SendDlgItemMessageA(state.dialogWindow, kScrubberId, SBM_SETSCROLLINFO, TRUE,
                        reinterpret_cast<LPARAM>(&info));
}

// ScrubberStep turns the notification code, the current position, the range, the frame rate and
// the sign-extended thumb value into the next position; on false, nothing changes. Clearing
// sourceCurrent as well as previewCurrent is what separates a move in time from a slider change,
// which clears only previewCurrent.
void Scrub(DialogState& state, HWND scrollBar, WPARAM wParam) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    if (!GetScrollInfo(scrollBar, SB_CTL, &info)) return;
    int32_t next;
    int32_t thumb = int16_t(HIWORD(wParam));
    if (!ScrubberStep(int32_t(LOWORD(wParam)), info.nPos, info.nMin, info.nMax,
                      RecordFrameRate(RecordOf(state)), thumb, &next))
        return;
    SetScrollPos(scrollBar, SB_CTL, next, TRUE);
    state.sourceCurrent = 0;
    state.previewCurrent = 0;
    ApplyDialogChange(state);
}

// Converts the monitor's screen rectangle to dialog client coordinates, which SetWindowPos needs
// for a child. The monitor is sized to 162x122, 2 pixels more each way than the 160x120 image rect
// set in Initialise. The scrubber sits 1 pixel below it at the same width and 16 pixels high.
void MoveControls(DialogState& state) {
    HWND dialog = state.dialogWindow;
    HWND monitor = GetDlgItem(dialog, kMonitorId);
    RECT r;
    GetWindowRect(monitor, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(monitor, nullptr, r.left, r.top, 162, 122, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(dialog, kScrubberId), nullptr, r.left, r.top + 122 + 1, 162, 16,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each trio's setting is an int32 at settingOffset in the settings block, so the sliders show what
// the loaded block holds.
void SetUpSliders(DialogState& state) {
    for (int32_t i = 0; i < g_hooks->sliderCount; ++i) {
        const SliderTrio& t = g_hooks->sliders[i];
        SetSliderRange(state.dialogWindow, t.sliderId, t.sliderMin, t.sliderMax);
        SetSliderPosition(state.dialogWindow, t.sliderId, ReadInt32(state.settings + t.settingOffset));
    }
}

// A slider's value text is the control whose id is sliderId + 1 (see SetValueText).
void UpdateSliderTexts(DialogState& state) {
    for (int32_t i = 0; i < g_hooks->sliderCount; ++i) {
        const SliderTrio& t = g_hooks->sliders[i];
        SetValueText(state.dialogWindow, t.sliderId, ReadInt32(state.settings + t.settingOffset),
                     t.textDecimals, t.suffix);
    }
}

// Runs after every change and every paint: the trio texts first, then the filter's own controls,
// then the full build's readouts.
void UpdateControls(DialogState& state) {
    UpdateSliderTexts(state);
    if (g_hooks->updateControls) g_hooks->updateControls(state);
    if (g_hooks->full) UpdateFullDialogReadouts(state);
}

// A linear search over the trios that returns null for any id that is not a trio's slider, so
// Scroll ignores such controls.
const SliderTrio* TrioOfSlider(int32_t id) {
    for (int32_t i = 0; i < g_hooks->sliderCount; ++i)
        if (g_hooks->sliders[i].sliderId == id) return &g_hooks->sliders[i];
    return nullptr;
}

// The numeric entry behind a clicked value text.
void EnterValue(DialogState& state, const SliderTrio& t) {
    char label[256] = {};
    SendDlgItemMessageA(state.dialogWindow, t.sliderId - 1, WM_GETTEXT, 255,
                        reinterpret_cast<LPARAM>(label));
    uint8_t* field = state.settings + t.settingOffset;
    int32_t value = RunNumericEntry(label, ReadInt32(field), t.entryMin, t.entryMax, t.entryDecimals);
    WriteInt32(field, value);
    SetSliderPosition(state.dialogWindow, t.sliderId, value);
    if (g_hooks->sliderTouched) g_hooks->sliderTouched(state, t.sliderId);
    state.previewCurrent = 0;
    ApplyDialogChange(state);
}

void Commit(DialogState& state) {
    // When the host's block cannot take the settings (no memory for a new
    // one or for the resize), the host must not believe them stored: the
    // dialog ends as not confirmed and the block stays as it was.
    const bool stored = CommitWorkingSettings(*g_filter, RecordOf(state), state.settings);
    // IDABORT sets a failed store apart from Cancel; RunSettingsDialog reports true only for IDOK.
    EndDialog(state.dialogWindow, stored ? IDOK : IDABORT);
}

// The sheet edits `prefs` in place. Confirmed or cancelled, the dialog then
// renders with what the record holds: the levels of the filters that take
// them, the overlays' and scopes' settings.
void OpenPreferences(DialogState& state) {
    ShowPreferencesSheet(&state.prefs);
    if (g_hooks->full) TakePreferenceLevels(state);
    state.previewCurrent = 0;
    ApplyDialogChange(state);
}

// The order of the checks decides which handler owns an id. OK, Cancel and the logo come first,
// then the tool commands, preferences and the value texts. Full-build commands and then the
// filter's own command hook follow, and the preview is redrawn only when that hook returns true.
// Every WM_COMMAND is reported as handled.
BOOL Command(DialogState& state, WPARAM wParam, LPARAM lParam) {
    int32_t id = LOWORD(wParam), code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (id == IDOK) {
        Commit(state);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(state.dialogWindow, IDCANCEL);
        return TRUE;
    }
    if (id == kLogoId) {
        if (code == STN_CLICKED || code == STN_DBLCLK) RunAboutBox();
        return TRUE;
    }
    // A sampleCommand of 0 means the filter has none, so it can match only when set.
    if (id == 7 || id == 8 || id == g_hooks->splitCommand ||
        (g_hooks->sampleCommand && id == g_hooks->sampleCommand)) {
        // A menu or accelerator command has no control. When a tool id comes from any control
        // other than the palette, it falls through to the later checks.
        if (control == GetDlgItem(state.dialogWindow, g_hooks->paletteId) || !control) {
            SelectTool(state, id, *g_hooks);
            return TRUE;
        }
    }
    if (id == g_hooks->preferencesId) {
        OpenPreferences(state);
        return TRUE;
    }
    for (int32_t i = 0; i < g_hooks->sliderCount; ++i) {
        const SliderTrio& t = g_hooks->sliders[i];
        // Any notification from a value text is consumed; only a click or double-click opens the
        // entry.
        if (id == t.sliderId + 1) {
            if (code == STN_CLICKED || code == STN_DBLCLK) EnterValue(state, t);
            return TRUE;
        }
    }
    if (g_hooks->full && FullDialogCommand(state, id, code)) return TRUE;
    if (g_hooks->command && g_hooks->command(state, id, code, control)) {
        state.previewCurrent = 0;
        ApplyDialogChange(state);
    }
    return TRUE;
}

// Scroll-bar notifications from the window's own bars carry no control and are ignored.
// sliderTouched sees every trio notification, even one that moves nothing, but the setting is
// written and the preview re-rendered only when the slider moved.
void Scroll(DialogState& state, WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (!control) return;
    int32_t id = GetWindowLongA(control, GWL_ID);
    if (id == kScrubberId) {
        Scrub(state, control, wParam);
        return;
    }
    const SliderTrio* t = TrioOfSlider(id);
    if (!t) return;
    int32_t value;
    bool moved = SliderNotificationValue(control, wParam, &value);
    if (moved) WriteInt32(state.settings + t->settingOffset, value);
    if (g_hooks->sliderTouched) g_hooks->sliderTouched(state, id);
    if (!moved) return;
    state.previewCurrent = 0;
    ApplyDialogChange(state);
}

// The logo is drawn at the logo control's position mapped into client coordinates, with the same
// grey that WM_DRAWITEM passes. UpdateControls runs after EndPaint, so each repaint also refreshes
// the texts.
void PaintDialog(DialogState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(state.dialogWindow, &ps);
    RECT logo;
    GetWindowRect(GetDlgItem(state.dialogWindow, kLogoId), &logo);
    MapWindowPoints(nullptr, state.dialogWindow, reinterpret_cast<POINT*>(&logo), 2);
    DrawTransparentBitmap(dc, kLogoBitmap, logo.left, logo.top, RGB(0xC0, 0xC0, 0xC0));
    if (g_hooks->full) PaintFullDialog(state, dc);
    if (g_hooks->paint) g_hooks->paint(state, dc);
    EndPaint(state.dialogWindow, &ps);
    UpdateControls(state);
}

// The work block holds the settings at offset 0 and the DialogState at StateOffset. For
// settingsSize 37 that offset is (37 + 7) & ~7 = 40.
BOOL Initialise(HWND dialog, LPARAM parameter) {
    FilterRecordHandle record = reinterpret_cast<FilterRecordHandle>(parameter);
    Handle work = record && *record ? LoadWorkingSettings(*g_filter, **record) : nullptr;
    if (!work) {
        // Without its state the dialog cannot run: it ends as cancelled, and
        // the messages before its destruction find no state to touch.
        EndDialog(dialog, IDCANCEL);
        return FALSE;
    }
    // Checks that the bytes after the aligned settings can hold a DialogState before any field of
    // it is written.
    if (g_filter->workBlockSize - StateOffset(*g_filter) < int32_t(sizeof(DialogState))) {
        // A definition whose working block cannot hold the state.
        Host().DisposeBlock(work);
        EndDialog(dialog, IDCANCEL);
        return FALSE;
    }
    uint8_t* block = reinterpret_cast<uint8_t*>(*work);
    DialogState& state = *reinterpret_cast<DialogState*>(block + StateOffset(*g_filter));
    state.settings = block;
    state.hostRecord = record;
    state.dialogWindow = dialog;
    state.imageRect = HostRect{0, 0, 160, 120};
    state.toolZoom = 1;
    state.zoom.zoomStep = 1;
    // The globals are set only once the state fits. After either failure above, g_state and
    // g_stateHandle stay null, so later messages are dropped and CleanUp frees nothing twice.
    g_stateHandle = work;
    g_state = &state;
    g_previewContext.reset(new RenderContext);

    LoadToolCursors();
    SetUpSliders(state);
    // The preferences must be loaded before TakePreferenceLevels reads them.
    LoadPreferences(&state.prefs);
    if (g_hooks->full) TakePreferenceLevels(state);
    if (g_hooks->setUpControls) g_hooks->setUpControls(state);
    SetUpScrubber(state);
    Host().NewOffscreen(&g_sourceId, &state.imageRect);
    Host().NewOffscreen(&g_processedId, &state.imageRect);
    // An offscreen id of 0 means the host made none, and that preview stays null.
    state.sourcePreview = g_sourceId ? Host().GetOffscreenFrame(g_sourceId) : nullptr;
    state.processedPreview = g_processedId ? Host().GetOffscreenFrame(g_processedId) : nullptr;
    MoveControls(state);
    SetUpMonitor(state, GetDlgItem(dialog, kMonitorId));
    CreateToolPalette(state, *g_hooks);
    if (g_hooks->full) {
        CreateFullDialogParts(state);
        SetUpFullDialogChecks(state);
    }
    // The tick runs every 50 ms in the full build and every 100 ms otherwise.
    SetTimer(dialog, kTimerId, g_hooks->build == DialogBuild::Full ? 50 : 100, nullptr);
    if (g_hooks->rebuild) g_hooks->rebuild(state);
    UpdateControls(state);
    InvalidateRect(dialog, nullptr, FALSE);
    // Returning FALSE from WM_INITDIALOG keeps the system from setting the default focus.
    return FALSE;
}

// Runs on WM_DESTROY, including after a failed Initialise. The filter's cleanUp and the full parts
// are torn down while the state they use still exists. The work block that holds the state is
// disposed only after them, and g_state is cleared so no later message reaches it.
void CleanUp(HWND dialog) {
    KillTimer(dialog, kTimerId);
    if (g_state && g_hooks->cleanUp) g_hooks->cleanUp(*g_state);
    if (g_state && g_hooks->full) DestroyFullDialogParts(*g_state);
    if (g_sourceId) Host().DisposeOffscreen(g_sourceId);
    if (g_processedId) Host().DisposeOffscreen(g_processedId);
    g_sourceId = g_processedId = 0;
    DestroyToolPalette();
    DestroyToolCursors(GetDlgItem(dialog, kMonitorId));
    if (g_stateHandle) Host().DisposeBlock(g_stateHandle);
    g_stateHandle = nullptr;
    g_state = nullptr;
    g_previewContext.reset();
}

// Init and destroy are handled before the state check. Any other message is handled only for the
// window that owns g_state.
INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return Initialise(dialog, lParam);
    if (message == WM_DESTROY) {
        CleanUp(dialog);
        return FALSE;
    }
    if (!g_state || g_state->dialogWindow != dialog) return FALSE;
    DialogState& state = *g_state;
    switch (message) {
        case WM_PAINT:
            PaintDialog(state);
            return TRUE;
        case WM_TIMER:
            if (wParam == kTimerId) {
                MonitorTick(state, *g_hooks);
                if (g_hooks->full) FullDialogTick(state);
                if (g_hooks->tick) g_hooks->tick(state);
            }
            return TRUE;
        case WM_COMMAND:
            return Command(state, wParam, lParam);
        case WM_HSCROLL:
        case WM_VSCROLL:
            Scroll(state, wParam, lParam);
            return TRUE;
        case WM_DRAWITEM:
            // The logo control repainting on its own (after a child dialog
            // closed over it) draws the logo as the dialog paint does.
            if (wParam == kLogoId) {
                const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                DrawTransparentBitmap(item.hDC, kLogoBitmap, item.rcItem.left, item.rcItem.top,
                                      RGB(0xC0, 0xC0, 0xC0));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

// Accessors for the other dialog files. They return null when no dialog is open, and the hooks and
// filter also outside RunSettingsDialog.
DialogState* OpenDialogState() { return g_state; }
RenderContext* OpenDialogRenderContext() { return g_previewContext.get(); }
const DialogHooks* OpenDialogHooks() { return g_hooks; }
const FilterDefinition* OpenDialogFilter() { return g_filter; }

// Renders with the dialog's own preview context, never the host's.
void RenderPreviewWithFilter(DialogState&, const FrameBuffer& source, const FrameBuffer& processed) {
    const FilterDefinition* filter = OpenDialogFilter();
    // Until a filter's processing exists the processed side stays empty.
    RenderContext* preview = OpenDialogRenderContext();
    if (filter && filter->render && preview)
        filter->render(OpenDialogState()->settings, source, processed, *preview);
}

// Hooks for the small build. The palette is control 20, the preview runs the filter's render, and
// every member not set here is value-initialised to zero or null.
DialogHooks SmallDialogHooks(int16_t preferencesId, int16_t splitCommand, int16_t splitPositionOffset,
                             const SliderTrio* sliders, int32_t sliderCount) {
    DialogHooks h{};
    h.build = DialogBuild::Small;
    h.preferencesId = preferencesId;
    h.paletteId = 20;
    h.splitCommand = splitCommand;
    h.splitPositionOffset = splitPositionOffset;
    h.sliders = sliders;
    h.sliderCount = sliderCount;
    h.previewProcessing = RenderPreviewWithFilter;
    return h;
}

// The host's last active popup owns the dialog, so it sits over whichever host window is
// frontmost. With no host window it has no owner.
HWND ModalOwner() {
    HWND host = static_cast<HWND>(Host().GetHostWindow());
    return host ? GetLastActivePopup(host) : nullptr;
}

// Re-renders through the rebuild hook, then repaints only the monitor without erasing and
// refreshes the texts.
void ApplyDialogChange(DialogState& state) {
    if (g_hooks->rebuild) g_hooks->rebuild(state);
    InvalidateRect(GetDlgItem(state.dialogWindow, kMonitorId), nullptr, FALSE);
    UpdateControls(state);
}

// Undoes SetUpScrubber's division by the rate scale, to whole scale steps.
int32_t ScrubberTime(const DialogState& state) {
    int32_t position = GetScrollPos(GetDlgItem(state.dialogWindow, kScrubberId), SB_CTL);
    const HostFilterRecord& r = **state.hostRecord;
    return r.recordVersion >= 5 ? position * RecordRateScale(r) : position;
}

bool RunSettingsDialog(const FilterDefinition& filter, const DialogHooks& hooks,
                       FilterRecordHandle record) {
    if (g_state) return false;  // one dialog per module
    // Registers the trackbar and tab control classes.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    // Sets the window procedures of the monitor and knob controls before the dialog template
    // creates them.
    g_sampleMonitorProc = PictureMonitorProc;
    g_rotaryKnobProc = RotaryKnobProc;
    g_filter = &filter;
    g_hooks = &hooks;
    // Template 100 with the record as the init parameter. Anything other than IDOK counts as not
    // confirmed, including Cancel, IDABORT and DialogBoxParamA's -1 on failure.
    INT_PTR result = DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(100), ModalOwner(),
                                     SettingsDialogProc, reinterpret_cast<LPARAM>(record));
    g_hooks = nullptr;
    g_filter = nullptr;
    return result == IDOK;
}
