/*
 * Holds the one open dialog's curve view in module state, which create sets up, builds redraw,
 * paint copies and destroy tears down. Create sizes the control, allocates the host offscreen and
 * pen ramp, and installs DrawCurveView as the table builder's hook. Destroy removes the hook
 * before freeing the offscreen, so no build draws into a disposed image.
 */
#include "adjust_curve_view_win32.h"

#include "adjust_settings.h"
#include "adjust_tables.h"
#include "framework/host/host_services.h"
#include "framework/monitors/drawing.h"
#include "framework/monitors/scopes_win32.h"

namespace {

constexpr int32_t kImageWidth = 160, kImageHeight = 136;

// Module state of the one open dialog's view.
int g_controlId = 0;
int16_t g_imageId = 0;
FrameHandle g_image = nullptr;
ColorRamp g_ramp;

// Called by the table builder with the freshly built tables.
void DrawCurveView(const AdjustCurveView& view, const AdjustCurve* curveTables) {
    // Without an image (its allocation failed at creation), table builds draw nothing.
    if (!g_image) return;
    DrawCurve(curveTables, g_image, static_cast<HWND>(view.dialogWindow), g_controlId, view.curveShown, g_ramp,
              CurveTableOfTab(view.selectedTab));
}

}  // namespace

void CreateAdjustCurveView(HWND dialog, int controlId) {
    g_controlId = controlId;
    SetWindowPos(GetDlgItem(dialog, controlId), nullptr, 0, 0, kImageWidth + 4, kImageHeight + 4,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HostRect r = {0, 0, kImageWidth, kImageHeight};
    g_imageId = 0;
    g_image = nullptr;
    // The image is kept only when the host both succeeds and hands back a nonzero id; otherwise
    // paint and draw do nothing.
    if (Host().NewOffscreen(&g_imageId, &r) == 0 && g_imageId) g_image = Host().GetOffscreenFrame(g_imageId);
    SetPenColor(kCurvePenColor);
    BuildColorRamp(&g_ramp);
    g_adjustCurveDrawHook = DrawCurveView;
}

void PaintAdjustCurveView(HWND dialog, HDC dialogDC) {
    RECT r;
    HWND control = GetDlgItem(dialog, g_controlId);
    if (!g_image || !control || !GetWindowRect(control, &r)) return;
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    HostRect source = {0, 0, kImageWidth, kImageHeight};
    // The control is 4 pixels larger each way, so a 2-pixel inset gives exactly 160 x 136 and the
    // image is copied one to one.
    HostRect destination = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    Host().DrawFrame(g_image, dialogDC, &source, &destination);
}

void DestroyAdjustCurveView() {
    g_adjustCurveDrawHook = nullptr;
    if (g_imageId) Host().DisposeOffscreen(g_imageId);
    g_imageId = 0;
    g_image = nullptr;
}
