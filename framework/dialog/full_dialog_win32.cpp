// The full build's additions to the settings dialog: scope images with their
// power-up ramp, the sample tool and readouts, and the monitor overlays.
#include "full_dialog.h"

#include <cstring>

#include "dialog_internal.h"
#include "framework/color/color_tables.h"
#include "framework/color/levels.h"
#include "framework/host/host_services.h"
#include "framework/host/numeric.h"
#include "framework/dialog/value_format.h"
#include "framework/monitors/overlays_win32.h"
#include "framework/monitors/scopes_win32.h"

namespace {

// Dialog item id of the picture monitor. Its window size sets the overlay size, and each tick
// passes its window to the overlays.
const int kMonitorId = 3;
const int kWarningBitmap = 133;
// Intensity the scope drawers get when no ramp is running. StepRamp ends a ramp once the intensity
// passes 0xFFFF.
const int32_t kFullIntensity = 65536;
// First intensity of a ramp. Doubling on each tick, it reaches 0x10000 on the third tick.
const int32_t kRampStart = 0x2000;

// A scope's image and the state of its power-up ramp.
struct Scope {
    // Host offscreen id. 0 means none was made, and DisposeScope disposes only a non-zero id.
    int16_t offscreenId = 0;
    // Frame of that offscreen. It is null when creation failed, and PutImage then draws nothing.
    FrameHandle image = nullptr;
    // True while a ramp is running. FullDialogTick advances only scopes with this set.
    bool ramp = false;
    // Level that RedrawFullDialogScopes draws at, so a redraw during a ramp keeps the ramp's
    // current level instead of jumping to full.
    int32_t intensity = kFullIntensity;
};

// Module state of the one open full-build dialog.
struct FullParts {
    Scope waveform, vectorscope;
    MonitorOverlays overlays;
    // Set only when CreateMonitorOverlays succeeded. FullDialogMarks, FullDialogTick,
    // FullDialogOverlaysShown and DestroyFullDialogParts check it before using the overlays.
    bool overlaysMade = false;
};
// A single global, so the scopes and overlays belong to whichever dialog last ran
// CreateFullDialogParts. DestroyFullDialogParts resets it.
FullParts g_parts;

// Assumes a dialog is open and its hooks carry a full layout; the pointer is dereferenced without
// a check.
const FullDialogLayout& Layout() { return *OpenDialogHooks()->full; }

// A negative offset means the layout has no such setting. Flag then reads false and SetFlag writes
// nothing.
bool Flag(const DialogState& state, int16_t offset) { return offset >= 0 && state.settings[offset] != 0; }
void SetFlag(DialogState& state, int16_t offset, bool on) {
    if (offset >= 0) state.settings[offset] = on ? 1 : 0;
}

// Gives the control's window rectangle mapped from screen to dialog client coordinates, shrunk by
// inset on every side. Returns false when the control is missing or its rectangle can't be read.
bool ControlRect(HWND dialog, int id, int inset, RECT* r) {
    HWND control = GetDlgItem(dialog, id);
    if (!control || !GetWindowRect(control, r)) return false;
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(r), 2);
    InflateRect(r, -inset, -inset);
    return true;
}

// The image controls take their scope images inset by 2 pixels.
void ResizeControl(HWND dialog, int id, int width, int height) {
    RECT r;
    // Keeps the control's current top-left corner and changes only its size.
    if (!ControlRect(dialog, id, 0, &r)) return;
    SetWindowPos(GetDlgItem(dialog, id), nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Resets the scope to no ramp at full intensity, then asks the host for an offscreen the size of
// the preview rectangle. If that fails, offscreenId or image stays zero or null.
void MakeScope(DialogState& state, Scope* scope) {
    *scope = Scope{};
    if (Host().NewOffscreen(&scope->offscreenId, &state.imageRect) == 0 && scope->offscreenId)
        scope->image = Host().GetOffscreenFrame(scope->offscreenId);
}

// Resetting after disposal means a second call finds no id and disposes nothing.
void DisposeScope(Scope* scope) {
    if (scope->offscreenId) Host().DisposeOffscreen(scope->offscreenId);
    *scope = Scope{};
}

// Draws into the waveform offscreen. It uses the shown flag, the sample statistics, the
// mark-sample flag, the line-count and chroma preferences, and the three stored levels.
void DrawWaveformScope(DialogState& state, int32_t intensity) {
    const FullDialogLayout& l = Layout();
    Levels v = FullDialogLevels(state);
    DrawWaveform(state.processedPreview, g_parts.waveform.image, state.dialogWindow, l.waveformImage,
                 Flag(state, l.waveformShownOffset), intensity, &FullDialogStats(state),
                 Flag(state, l.markSampleOffset), state.prefs.waveformLineCount, 0,
                 state.prefs.waveformChroma != 0, v.white, v.black, v.blackIre);
}

// Same inputs as the waveform, plus the vectorscope calibration, its overlay setting and the
// dialog state itself.
void DrawVectorscopeScope(DialogState& state, int32_t intensity) {
    const FullDialogLayout& l = Layout();
    Levels v = FullDialogLevels(state);
    DrawVectorscope(state.processedPreview, g_parts.vectorscope.image, state.dialogWindow, l.vectorscopeImage,
                    Flag(state, l.vectorscopeShownOffset), intensity, &FullDialogStats(state),
                    Flag(state, l.markSampleOffset), state.prefs.vectorscopeCalibration,
                    state.prefs.vectorscopeLineCount, 0, l.vectorscopeOverlay, &state, v.white, v.black,
                    v.blackIre);
}

// A scope check box: off redraws the scope blank at once, on starts the ramp.
void ToggleScope(DialogState& state, Scope* scope, int16_t checkId, int16_t shownOffset,
                 void (*draw)(DialogState&, int32_t)) {
    // Reads the box's state after the click rather than inverting the stored flag, so the setting
    // always matches what the box shows.
    bool on = IsDlgButtonChecked(state.dialogWindow, checkId) == BST_CHECKED;
    SetFlag(state, shownOffset, on);
    // Turning on only arms the ramp; the drawing happens on the following FullDialogTick calls.
    if (on) {
        scope->intensity = kRampStart;
        scope->ramp = true;
    } else {
        // The ramp stops first, so a later tick cannot redraw over the blank scope.
        scope->ramp = false;
        scope->intensity = kFullIntensity;
        draw(state, kFullIntensity);
    }
}

// One tick of a ramp: intensity doubles (0x4000, 0x8000, 0x10000) and the
// ramp ends past full intensity.
void StepRamp(DialogState& state, Scope* scope, void (*draw)(DialogState&, int32_t)) {
    if (!scope->ramp) return;
    scope->intensity *= 2;
    draw(state, scope->intensity);
    // The draw at the doubled value comes before this test, so the final ramp frame is drawn at
    // 0x10000 with no extra tick.
    if (scope->intensity > 0xFFFF) {
        scope->ramp = false;
        scope->intensity = kFullIntensity;
    }
}

void PutImage(HDC dc, HWND dialog, FrameHandle image, int id) {
    RECT r;
    // Nothing is drawn when there is no image, its frame is empty or the control is missing.
    // Otherwise the whole frame is stretched into the control, inset by 2.
    if (!image || !*image || !ControlRect(dialog, id, 2, &r)) return;
    HostRect source = {0, 0, FrameWidth(**image), FrameHeight(**image)};
    HostRect destination = {r.left, r.top, r.right, r.bottom};
    Host().DrawFrame(image, dc, &source, &destination);
}

void SetReadout(HWND dialog, int id, int32_t value) {
    SetDlgItemTextA(dialog, id, FormatValue(value, 0, "").c_str());
}

void DrawSwatch(HDC dc, HWND dialog, int id, const SampleStats& s) {
    RECT r;
    if (!ControlRect(dialog, id, 2, &r)) return;
    HBRUSH brush = CreateSolidBrush(RGB(s.sampleR, s.sampleG, s.sampleB));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // The null pen leaves the right and bottom edges: one more covers them.
    Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    // The brush is deselected before it is deleted, because a GDI object still selected into a DC
    // must not be deleted.
    DeleteObject(brush);
}

void DrawWarningSign(HDC dc, HWND dialog, int id, bool outOfGamut) {
    RECT r;
    if (!ControlRect(dialog, id, 0, &r)) return;
    if (outOfGamut) {
        // The sign bitmap is drawn with RGB(0xC0, 0xC0, 0xC0) passed as its transparent colour.
        DrawTransparentBitmap(dc, kWarningBitmap, r.left, r.top, RGB(0xC0, 0xC0, 0xC0));
        return;
    }
    // Without a warning, the area is painted in the button face colour so that an earlier sign is
    // erased. A system colour brush is not deleted.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    HGDIOBJ oldBrush = SelectObject(dc, face);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace

// Three 32-bit values at levelsOffset: white at +0, black at +4 and black IRE at +8. This is the
// same layout that TakePreferenceLevels writes.
Levels FullDialogLevels(const DialogState& state) {
    const uint8_t* at = state.settings + Layout().levelsOffset;
    return Levels{ReadInt32(at), ReadInt32(at + 4), ReadInt32(at + 8)};
}

void TakePreferenceLevels(DialogState& state) {
    const FullDialogLayout& l = Layout();
    // Without levelsFromPreferences, the levels already in the settings are kept.
    if (!l.levelsFromPreferences) return;
    uint8_t* at = state.settings + l.levelsOffset;
    WriteInt32(at, state.prefs.levelsWhite);
    WriteInt32(at + 4, state.prefs.levelsBlack);
    WriteInt32(at + 8, state.prefs.levelsBlackIre);
}

SampleStats& FullDialogStats(DialogState& state) {
    // The statistics live inside the settings block at statsOffset, so writes through this
    // reference change the settings themselves.
    return *reinterpret_cast<SampleStats*>(state.settings + Layout().statsOffset);
}

PreviewMarks* FullDialogMarks(DialogState& state) {
    const FullDialogLayout& l = Layout();
    // Returns null without a zebra box or without overlays. Otherwise it refreshes the overlays'
    // own marks from the current flags and preferences and hands those back.
    if (!l.zebraCheck || !g_parts.overlaysMade) return nullptr;
    PreviewMarks& marks = g_parts.overlays.marks;
    marks.zebraOn = Flag(state, l.zebraOnOffset);
    marks.gamutWarningOn = Flag(state, l.gamutWarningOnOffset);
    marks.zebraType = state.prefs.zebraType;
    marks.zebraLevel = state.prefs.zebraLevel;
    return &marks;
}

void RedrawFullDialogScopes(DialogState& state) {
    // Each scope is drawn at its own current intensity, so a ramp in progress is not cut short.
    DrawWaveformScope(state, g_parts.waveform.intensity);
    DrawVectorscopeScope(state, g_parts.vectorscope.intensity);
}

void UpdateFullDialogReadouts(DialogState& state) {
    const FullDialogLayout& l = Layout();
    const SampleStats& s = FullDialogStats(state);
    HWND dialog = state.dialogWindow;
    // Rows Max, Avg, Min, Sample; columns R, G, B, Y.
    const int32_t rows[4][4] = {
        {s.maxR, s.maxG, s.maxB, s.maxLuma},
        {s.avgR, s.avgG, s.avgB, s.avgLuma},
        {s.minR, s.minG, s.minB, s.minLuma},
        {s.sampleR, s.sampleG, s.sampleB, s.sampleLuma},
    };
    // Readout ids run in order from firstReadout: id = firstReadout + row*4 + column, so the Avg
    // row's G readout is firstReadout + 5.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) SetReadout(dialog, l.firstReadout + row * 4 + column, rows[row][column]);
    // The swatch and warning sign are drawn on a DC fetched here, not in a paint handler.
    HDC dc = GetDC(dialog);
    DrawSwatch(dc, dialog, l.swatchId, s);
    // A warningId of 0 means the layout has no warning sign.
    if (l.warningId) DrawWarningSign(dc, dialog, l.warningId, s.sampleOutOfGamut != 0);
    ReleaseDC(dialog, dc);
}

void CreateFullDialogParts(DialogState& state) {
    const FullDialogLayout& l = Layout();
    HWND dialog = state.dialogWindow;
    // Both image controls are given a fixed 164 x 124 size at their current position.
    ResizeControl(dialog, l.waveformImage, 164, 124);
    ResizeControl(dialog, l.vectorscopeImage, 164, 124);
    MakeScope(state, &g_parts.waveform);
    MakeScope(state, &g_parts.vectorscope);
    // Cleared first, so a layout without a zebra box leaves the overlays unmade.
    g_parts.overlaysMade = false;
    if (l.zebraCheck) {
        RECT m;
        // The overlays are sized to the monitor window less 2 pixels each way.
        GetWindowRect(GetDlgItem(dialog, kMonitorId), &m);
        g_parts.overlays = MonitorOverlays{};
        g_parts.overlaysMade = CreateMonitorOverlays(&g_parts.overlays, state.imageRect,
                                                     m.right - m.left - 2, m.bottom - m.top - 2);
    }
}

void SetUpFullDialogChecks(DialogState& state) {
    const FullDialogLayout& l = Layout();
    const struct {
        int16_t id, offset;
    } boxes[] = {{l.waveformCheck, l.waveformShownOffset},   {l.vectorscopeCheck, l.vectorscopeShownOffset},
                 {l.markSampleCheck, l.markSampleOffset},    {l.zebraCheck, l.zebraOnOffset},
                 {l.gamutWarningCheck, l.gamutWarningOnOffset}};
    // An id of 0 skips a box. A box whose offset is negative is set unchecked, because Flag reads
    // false.
    for (const auto& box : boxes)
        if (box.id) SetCheck(state.dialogWindow, box.id, Flag(state, box.offset));
}

bool FullDialogCommand(DialogState& state, int32_t id, int32_t code) {
    const FullDialogLayout& l = Layout();
    // Only button clicks are handled. Returning false leaves every other id and notification to
    // the caller.
    if (id == 0 || (code != BN_CLICKED && code != BN_DOUBLECLICKED)) return false;
    if (id == l.waveformCheck) {
        ToggleScope(state, &g_parts.waveform, l.waveformCheck, l.waveformShownOffset, DrawWaveformScope);
        return true;
    }
    if (id == l.vectorscopeCheck) {
        ToggleScope(state, &g_parts.vectorscope, l.vectorscopeCheck, l.vectorscopeShownOffset,
                    DrawVectorscopeScope);
        return true;
    }
    const struct {
        int16_t id, offset;
    } views[] = {{l.markSampleCheck, l.markSampleOffset},
                 {l.zebraCheck, l.zebraOnOffset},
                 {l.gamutWarningCheck, l.gamutWarningOnOffset}};
    for (const auto& view : views) {
        // An id of 0 in the layout marks a missing box and never matches.
        if (!view.id || id != view.id) continue;
        SetFlag(state, view.offset, IsDlgButtonChecked(state.dialogWindow, id) == BST_CHECKED);
        // Clearing previewCurrent makes the next monitor paint rerun the preview processing with
        // the new view flag.
        state.previewCurrent = 0;
        ApplyDialogChange(state);
        return true;
    }
    return false;
}

// Called repeatedly: it advances any running ramps, then ticks the overlays with the monitor
// window and the warning colour when they exist.
void FullDialogTick(DialogState& state) {
    StepRamp(state, &g_parts.waveform, DrawWaveformScope);
    StepRamp(state, &g_parts.vectorscope, DrawVectorscopeScope);
    if (g_parts.overlaysMade)
        TickMonitorOverlays(&g_parts.overlays, GetDlgItem(state.dialogWindow, kMonitorId),
                            state.prefs.gamutWarnColor);
}

void PaintFullDialog(DialogState& state, HDC dialogDC) {
    const FullDialogLayout& l = Layout();
    // Only copies the existing offscreens to the dialog; the scopes are drawn into them elsewhere.
    PutImage(dialogDC, state.dialogWindow, g_parts.waveform.image, l.waveformImage);
    PutImage(dialogDC, state.dialogWindow, g_parts.vectorscope.image, l.vectorscopeImage);
}

bool FullDialogOverlaysShown(DialogState&) {
    // When this is true, Paint draws the processed picture with the overlays and no split.
    return g_parts.overlaysMade && (ZebraShown(g_parts.overlays) || GamutShown(g_parts.overlays));
}

void PaintFullDialogOverlays(DialogState& state, HDC monitorDC, const RECT& source) {
    // The tick leaves the overlays alone until this painting is done.
    g_parts.overlays.overlayHold = true;
    PaintMonitorOverlays(&g_parts.overlays, monitorDC, source, state.prefs.gamutWarnColor);
}

// Paint calls this after a reprocessing, so the scopes follow the new processed picture at their
// current intensities.
void FullDialogPreviewProcessed(DialogState& state) { RedrawFullDialogScopes(state); }

void FullDialogSampleAt(DialogState& state, int32_t px, int32_t py) {
    if (!state.sourcePreview || !*state.sourcePreview) return;
    SampleStats& s = FullDialogStats(state);
    // Frames are stored bottom row first; the sample's row counts from the top.
    const FrameBuffer& source = **state.sourcePreview;
    // Points outside the source frame are ignored and keep the previous sample and readouts.
    if (px < 0 || py < 0 || px >= FrameWidth(source) || py >= FrameHeight(source)) return;
    SampleColor color = FetchSample(source, px, py);
    // Position and packed colour go into the statistics block first. The sample hook can then add
    // to them, and the readouts show the result.
    s.sampleX = px;
    s.sampleY = py;
    // The packed form starts one byte before the colour (its reserved byte).
    PackSample(color, &s.reserved12);
    if (OpenDialogHooks()->sample) OpenDialogHooks()->sample(state);
    UpdateFullDialogReadouts(state);
    // The marker moves at once; the monitor is not repainted.
    DrawWaveformScope(state, kFullIntensity);
    DrawVectorscopeScope(state, kFullIntensity);
}

void DestroyFullDialogParts(DialogState&) {
    DisposeScope(&g_parts.waveform);
    DisposeScope(&g_parts.vectorscope);
    // The overlays are disposed only if they were made; clearing the flag means a second call
    // disposes nothing.
    if (g_parts.overlaysMade) DisposeMonitorOverlays(&g_parts.overlays);
    g_parts.overlaysMade = false;
}
