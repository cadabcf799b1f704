// The picture monitor ("SampleMonitor"): lazy fetch and reprocessing, split
// composition, zoom and pan, the tool palette and the tool cursors.
#include <windows.h>
#include <commctrl.h>

#include "dialog_internal.h"
#include "full_dialog.h"
#include "framework/host/host_services.h"
#include "framework/host/module_win32.h"
#include "framework/host/numeric.h"

namespace {

// Command ids of the zoom and pan palette buttons; the split and sample ids come from the hooks.
const int kZoomCommand = 7, kPanCommand = 8;

// Toolbar of the open dialog. It is null when none was made or after DestroyToolPalette.
HWND g_palette = nullptr;
// Cursors loaded in ToolCursor order from the resource ids that start at kFirstToolCursor. A
// failed load leaves its slot null.
HCURSOR g_cursors[kToolCursorCount] = {};
// Cursor last set on the monitor's class, so MonitorTick calls SetClassLongPtrA only when it
// changes.
HCURSOR g_installedCursor = nullptr;
// Mouse point where the current drag step began; pan deltas are measured from it.
int32_t g_anchorX = 0, g_anchorY = 0;

enum ToolCursor { kZoomIn, kZoomOut, kZoomInOneToOne, kZoomOutOneToOne, kZoomNone, kHand, kSplit, kDropper };

// The preview size comes from imageRect. The interior is the client area less the 1-pixel black
// frame on each side.
MonitorSizes SizesOf(HWND monitor, const DialogState& state) {
    RECT c;
    GetClientRect(monitor, &c);
    return MonitorSizes{state.imageRect.right - state.imageRect.left,
                        state.imageRect.bottom - state.imageRect.top, c.right - c.left - 2,
                        c.bottom - c.top - 2};
}

int32_t& SplitPosition(DialogState& state) {
    int32_t offset = OpenDialogHooks()->splitPositionOffset;
    // A negative offset keeps the split in the dialog state instead of the settings block.
    if (offset < 0) return state.localSplitPosition;
    return *reinterpret_cast<int32_t*>(state.settings + offset);
}

void EnablePanButton(const DialogState& state) {
    // The pan button is enabled only above step 1, the only case where there is anything to pan.
    if (g_palette) SendMessageA(g_palette, TB_ENABLEBUTTON, kPanCommand, MAKELPARAM(state.zoom.zoomStep > 1, 0));
}

void Invalidate(HWND monitor) { InvalidateRect(monitor, nullptr, FALSE); }

void ButtonDown(DialogState& state, HWND monitor, int32_t x, int32_t y) {
    MonitorSizes s = SizesOf(monitor, state);
    // The point is clamped to the last interior pixel, so zooming and sampling use a point inside
    // the picture.
    state.mouseX = x < s.W - 1 ? x : s.W - 1;
    state.mouseY = y < s.H - 1 ? y : s.H - 1;
    g_anchorX = state.mouseX;
    g_anchorY = state.mouseY;
    // Capture keeps the pan drag going outside the monitor; WM_LBUTTONUP releases it.
    if (state.toolPan && state.zoom.zoomStep > 1) SetCapture(monitor);
    if (state.toolZoom) {
        // Alt held down zooms out instead of in.
        bool alt = GetKeyState(VK_MENU) < 0;
        bool changed = alt ? ZoomOutAt(&state.zoom, s, state.mouseX, state.mouseY)
                           : ZoomInAt(&state.zoom, s, state.mouseX, state.mouseY);
        if (changed) Invalidate(monitor);
        EnablePanButton(state);
    }
    const DialogHooks* hooks = OpenDialogHooks();
    // The click maps to a preview pixel at the current zoom and goes to the full build, the sample
    // hook or both.
    if (state.toolSample && (hooks->full || hooks->sampleAt)) {
        int32_t px, py;
        MonitorToPreview(state.zoom, s, state.mouseX, state.mouseY, &px, &py);
        if (hooks->full) FullDialogSampleAt(state, px, py);
        if (hooks->sampleAt) hooks->sampleAt(state, px, py);
    }
}

void MouseMove(DialogState& state, HWND monitor, WPARAM keys, int32_t x, int32_t y) {
    state.mouseX = x;
    state.mouseY = y;
    // The position is always recorded; the split and pan drags happen only while the left button
    // is held.
    if (!(keys & MK_LBUTTON)) return;
    MonitorSizes s = SizesOf(monitor, state);
    if (state.toolSplit) {
        // LOWORD gives 0..65535, so casting to int16 turns a point left of the window negative,
        // and SplitPositionAt returns 0.
        int32_t split = SplitPositionAt(int16_t(x), s.W);
        if (split != SplitPosition(state)) {
            SplitPosition(state) = split;
            Invalidate(monitor);
        }
    } else if (state.toolPan && state.zoom.zoomStep > 1) {
        // After each pan step the anchor moves to the corrected mouse point, so every move applies
        // only its new part.
        int16_t dx = int16_t(x - g_anchorX), dy = int16_t(y - g_anchorY);
        if (PanBy(&state.zoom, s, dx, dy, &state.mouseX, &state.mouseY)) {
            Invalidate(monitor);
            g_anchorX = state.mouseX;
            g_anchorY = state.mouseY;
        }
    }
}

void Draw(FrameHandle frame, HDC dc, HostRect source, HostRect destination) {
    if (frame) Host().DrawFrame(frame, dc, &source, &destination);
}

void Paint(DialogState& state, HWND monitor) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(monitor, &ps);
    HostFilterRecord& record = **state.hostRecord;
    // The source frame is fetched lazily at the scrubber's time. It is marked current even when
    // there is no fetch callback, so a missing callback is not retried.
    if (!state.sourceCurrent) {
        if (record.fetchFrame && state.sourcePreview)
            record.fetchFrame(ScrubberTime(state), state.sourcePreview, &state.imageRect, record.callbackRef);
        state.sourceCurrent = 1;
    }
    RECT client;
    GetClientRect(monitor, &client);
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT in = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const DialogHooks* hooks = OpenDialogHooks();
    // Processing also reruns only when previewCurrent was cleared, for example by
    // FullDialogCommand.
    bool reprocessed = !state.previewCurrent;
    if (reprocessed) {
        state.previewCurrent = 1;
        if (hooks->previewProcessing && state.sourcePreview && state.processedPreview)
            hooks->previewProcessing(state, **state.sourcePreview, **state.processedPreview);
    }
    MonitorSizes s = SizesOf(monitor, state);
    HostRect src = VisiblePreviewRect(state.zoom, s);
    if (hooks->full && FullDialogOverlaysShown(state)) {
        // Overlays mark the processed picture: no split while they show.
        Draw(state.processedPreview, dc, src, HostRect{in.left, in.top, in.right, in.bottom});
        PaintFullDialogOverlays(state, dc, RECT{src.left, src.top, src.right, src.bottom});
    } else if (hooks->overlaysShown && hooks->paintOverlays && hooks->overlaysShown(state)) {
        Draw(state.processedPreview, dc, src, HostRect{in.left, in.top, in.right, in.bottom});
        hooks->paintOverlays(state, dc, RECT{src.left, src.top, src.right, src.bottom});
    } else {
        int32_t split = SplitPosition(state);
        // Source left of the line, processed right. Example: W 164 and split 32768 put the line at
        // xs = 82 + 1 = 83, and a 640-wide visible rectangle from 0 splits at column ss = 320.
        int32_t xs = MulDiv(s.W, split, 65536) + in.left;
        int32_t ss = MulDiv(src.right - src.left, split, 65536) + src.left;
        Draw(state.sourcePreview, dc, HostRect{src.left, src.top, ss, src.bottom},
             HostRect{in.left, in.top, xs, in.bottom});
        Draw(state.processedPreview, dc, HostRect{ss, src.top, src.right, src.bottom},
             HostRect{xs, in.top, in.right, in.bottom});
    }
    // The scopes and the processed hook hear of a reprocessing only after the new picture is
    // drawn.
    if (reprocessed && hooks->full) FullDialogPreviewProcessed(state);
    if (reprocessed && hooks->previewProcessed) hooks->previewProcessed(state);
    EndPaint(monitor, &ps);
    // Readouts follow the statistics of the last processing.
    if (hooks->build == DialogBuild::Full && hooks->updateControls) hooks->updateControls(state);
    if (hooks->full) UpdateFullDialogReadouts(state);
}

HCURSOR ChosenCursor(const DialogState& state) {
    const ZoomState& z = state.zoom;
    // The zoom cursor shows what the next click would do: nothing at the limit, and a 1:1 variant
    // while the current step is the 1:1 step.
    if (state.toolZoom) {
        if (GetKeyState(VK_MENU) < 0) {
            if (z.zoomStep <= 1) return g_cursors[kZoomNone];
            return g_cursors[z.zoomStep == z.oneToOneStep ? kZoomOutOneToOne : kZoomOut];
        }
        if (z.zoomStep >= z.zoomStepCount) return g_cursors[kZoomNone];
        return g_cursors[z.zoomStep == z.oneToOneStep ? kZoomInOneToOne : kZoomIn];
    }
    if (state.toolSample) return g_cursors[kDropper];
    // At step 1 there is nothing to pan, so the system cursor replaces the hand.
    if (state.toolPan) return z.zoomStep <= 1 ? LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)) : g_cursors[kHand];
    // Any other tool falls back to the split cursor.
    return g_cursors[kSplit];
}

}  // namespace

void SetUpMonitor(DialogState& state, HWND monitor) {
    // Sizes come from imageRect and the client area, so both must already hold their final values.
    state.zoom = SetUpZoom(SizesOf(monitor, state));
}

// Returns false if any cursor failed. The others stay loaded and the failed slots stay null.
bool LoadToolCursors() {
    bool all = true;
    for (int i = 0; i < kToolCursorCount; ++i) {
        g_cursors[i] = static_cast<HCURSOR>(
            LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(kFirstToolCursor + i), IMAGE_CURSOR, 0, 0, 0));
        all = all && g_cursors[i];
    }
    return all;
}

void DestroyToolCursors(HWND monitor) {
    // The class keeps the last installed cursor: give it the arrow back
    // before the tool cursors go.
    if (monitor && g_installedCursor)
        SetClassLongPtrA(monitor, GCLP_HCURSOR,
                         reinterpret_cast<LONG_PTR>(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))));
    for (int i = 0; i < kToolCursorCount; ++i) {
        if (g_cursors[i]) {
            // A cursor still on screen is swapped out before it is destroyed.
            if (GetCursor() == g_cursors[i]) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
            DestroyCursor(g_cursors[i]);
        }
        g_cursors[i] = nullptr;
    }
    g_installedCursor = nullptr;
}

void CreateToolPalette(DialogState& state, const DialogHooks& hooks) {
    HWND dialog = state.dialogWindow;
    // Four buttons with the sample tool and three without; the bitmap, the image count and the
    // palette height follow.
    bool withSample = hooks.sampleCommand != 0;
    g_palette = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_NORESIZE | CCS_NODIVIDER |
                                    TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE,
                                0, 0, 0, 0, dialog, reinterpret_cast<HMENU>(INT_PTR(hooks.paletteId)),
                                ModuleInstance(), nullptr);
    if (!g_palette) return;
    SendMessageA(g_palette, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(g_palette, TB_SETBITMAPSIZE, 0, MAKELPARAM(14, 14));
    TBADDBITMAP bitmap = {ModuleInstance(), UINT_PTR(withSample ? kPaletteBitmapFull : kPaletteBitmapSmall)};
    SendMessageA(g_palette, TB_ADDBITMAP, withSample ? 4 : 3, reinterpret_cast<LPARAM>(&bitmap));
    TBBUTTON buttons[4] = {};
    int count = 0;
    auto add = [&](int image, int command, BYTE extraState) {
        TBBUTTON& b = buttons[count++];
        b.iBitmap = image;
        b.idCommand = command;
        // Buttons in a check group release each other when one is pressed, and each wraps onto its
        // own row.
        b.fsState = BYTE(TBSTATE_ENABLED | TBSTATE_WRAP | extraState);
        b.fsStyle = TBSTYLE_CHECKGROUP;
    };
    add(0, hooks.splitCommand, 0);
    if (withSample) add(1, hooks.sampleCommand, 0);
    add(withSample ? 2 : 1, kZoomCommand, TBSTATE_CHECKED);
    add(withSample ? 3 : 2, kPanCommand, 0);
    SendMessageA(g_palette, TB_ADDBUTTONS, count, reinterpret_cast<LPARAM>(buttons));
    // Pan starts disabled because the monitor starts at the fitted step 1; zoom starts checked.
    SendMessageA(g_palette, TB_ENABLEBUTTON, kPanCommand, MAKELPARAM(FALSE, 0));
    RECT m;
    GetWindowRect(GetDlgItem(dialog, 3), &m);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&m), 2);
    // Placed at fixed offsets from the top-left of the monitor, dialog item 3.
    SetWindowPos(g_palette, nullptr, m.left + 169, m.top + (withSample ? 17 : 28), 21, withSample ? 88 : 66,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void DestroyToolPalette() {
    // The palette is a child of the dialog and goes with it.
    g_palette = nullptr;
}

void SelectTool(DialogState& state, int32_t command, const DialogHooks& hooks) {
    // Each flag compares the command with its tool's id. A sampleCommand of 0 never matches.
    state.toolZoom = command == kZoomCommand;
    state.toolPan = command == kPanCommand;
    state.toolSplit = command == hooks.splitCommand;
    state.toolSample = hooks.sampleCommand != 0 && command == hooks.sampleCommand;
    if (g_palette) SendMessageA(g_palette, TB_CHECKBUTTON, command, MAKELPARAM(TRUE, 0));
}

void MonitorTick(DialogState& state, const DialogHooks&) {
    HWND monitor = GetDlgItem(state.dialogWindow, 3);
    HCURSOR chosen = ChosenCursor(state);
    // A null cursor, from a failed load, leaves both the class and the screen unchanged.
    if (!chosen) return;
    if (chosen != g_installedCursor) {
        SetClassLongPtrA(monitor, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(chosen));
        g_installedCursor = chosen;
    }
    // The class cursor applies only from the next mouse move, so a different tool cursor already
    // showing is replaced at once.
    HCURSOR shown = GetCursor();
    for (int i = 0; i < kToolCursorCount; ++i)
        if (shown == g_cursors[i] && shown != chosen) {
            SetCursor(chosen);
            break;
        }
}

LRESULT CALLBACK PictureMonitorProc(HWND monitor, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = OpenDialogState();
    // Messages are handled only for a monitor whose parent is the open dialog; everything else
    // gets default processing.
    if (!state || GetParent(monitor) != state->dialogWindow)
        return DefWindowProcA(monitor, message, wParam, lParam);
    // LOWORD and HIWORD give unsigned 16-bit coordinates; the split drag in MouseMove makes x
    // signed again.
    int32_t x = LOWORD(lParam), y = HIWORD(lParam);
    switch (message) {
        case WM_PAINT:
            Paint(*state, monitor);
            return 0;
        case WM_LBUTTONDOWN:
            ButtonDown(*state, monitor, x, y);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(*state, monitor, wParam, x, y);
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            return 0;
        default:
            return DefWindowProcA(monitor, message, wParam, lParam);
    }
}
