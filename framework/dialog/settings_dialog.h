// The settings dialog every plug-in opens (template 100): its state record,
// the hooks through which a filter plugs in, and the shared pieces the
// filters' dialog files call (value texts, sliders, numeric entry).
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/host/filter_definition.h"
#include "framework/dialog/monitor_geometry.h"
#include "framework/host/settings_fields.h"
#include "framework/prefs/preferences.h"

enum class DialogBuild : int32_t { Small, Middle, Full };

// One numeric parameter shown as a trio: label n - 1, slider n, value text n + 1.
struct SliderTrio {
    int16_t sliderId;
    int16_t settingOffset;  // int32 field in the settings
    int32_t sliderMin, sliderMax;
    int32_t textDecimals;   // decimals of the value text
    int32_t entryMin, entryMax, entryDecimals;  // the "Slider Control" range
    const char* suffix;
};

// The trio of control sliderId showing a field with its slider ranges (a
// field without them stops a constant evaluation, the build).
constexpr SliderTrio FieldTrio(int16_t sliderId, const SettingsField& field) {
    if (!field.slider.shown) throw "the field has no slider";
    const SliderRange& r = field.slider;
    return {sliderId, int16_t(field.offset), r.sliderMin, r.sliderMax, r.textDecimals,
            r.entryMin, r.entryMax, r.entryDecimals, r.suffix};
}

#pragma pack(push, 1)
// The dialog's state. It lives in the host work block that LoadWorkingSettings
// makes, right after the working copy of the settings (which `settings`
// points at), so one block holds everything the dialog owns.
struct DialogState {
    uint8_t* settings;
    Preferences prefs;
    FilterRecordHandle hostRecord;
    HWND dialogWindow;
    HWND childDialog;
    FrameHandle sourcePreview, processedPreview;
    uint8_t toolSample, toolZoom, toolPan, toolSplit;
    ZoomState zoom;
    uint8_t previewCurrent, sourceCurrent;
    int32_t mouseX, mouseY;
    HostRect imageRect;
    // The split of a filter whose settings have no place for it.
    int32_t localSplitPosition;
    // The filter's own dialog state (the full build's scopes, overlays and
    // knob), zero at start.
    uint8_t filterArea[1024];
};
#pragma pack(pop)

struct DialogHooks {
    DialogBuild build;
    int16_t preferencesId;     // "&Preferences" button
    int16_t paletteId;         // tool palette control id
    int16_t splitCommand;      // palette command of the split tool
    int16_t sampleCommand;     // palette command of the sample tool, 0 when none
    int16_t splitPositionOffset;  // int32 splitPosition in the settings; -1: not stored
    const SliderTrio* sliders;
    int32_t sliderCount;
    // Each may be null.
    void (*setUpControls)(DialogState& state);
    void (*rebuild)(DialogState& state);
    // Filters the source preview into the processed one (preview mode).
    void (*previewProcessing)(DialogState& state, const FrameBuffer& source,
                              const FrameBuffer& processed);
    void (*sample)(DialogState& state);
    void (*updateControls)(DialogState& state);
    // WM_COMMAND (code = notification) not handled by the shell; returns
    // true when it changed a setting, which the shell then applies.
    bool (*command)(DialogState& state, int32_t id, int32_t code, HWND control);
    // After every notification from a trio's slider, whether or not it moved
    // the value, and after its value text's entry, confirmed or cancelled:
    // for filters whose other controls follow any touch of a slider.
    void (*sliderTouched)(DialogState& state, int32_t sliderId);

    // Extras of the full build; null in the small and middle builds.
    // A click with the sample tool on preview pixel (px, py), row 0 on top.
    void (*sampleAt)(DialogState& state, int32_t px, int32_t py);
    // Whether the monitor shows overlays now (the split is not drawn then),
    // and their painting over the picture from the same source rectangle.
    bool (*overlaysShown)(DialogState& state);
    void (*paintOverlays)(DialogState& state, HDC monitorDC, const RECT& source);
    // After the monitor reprocessed the preview (the scopes redraw).
    void (*previewProcessed)(DialogState& state);
    // Every timer tick after the monitor's (overlay animation, scope ramps).
    void (*tick)(DialogState& state);
    // Dialog paint after the logo (scope images).
    void (*paint)(DialogState& state, HDC dialogDC);
    // Dialog end: the filter's offscreens, masks and bitmaps.
    void (*cleanUp)(DialogState& state);

    // The full build's scopes, readouts and overlays (full_dialog.h); null
    // in the small and middle builds.
    const struct FullDialogLayout* full;
};

// Runs dialog 100 modally for the host record; true when it ended with OK.
bool RunSettingsDialog(const FilterDefinition& filter, const DialogHooks& hooks,
                       FilterRecordHandle record);

// Preview processing of the small filters: their render step, which is the
// same as their preview pass (they have no preview extras).
void RenderPreviewWithFilter(DialogState& state, const FrameBuffer& source,
                             const FrameBuffer& processed);

// The hooks of a small-build dialog: palette 20, preview by the filter's
// render step, the given trios; a filter adds its own hooks to the result.
DialogHooks SmallDialogHooks(int16_t preferencesId, int16_t splitCommand, int16_t splitPositionOffset,
                             const SliderTrio* sliders, int32_t sliderCount);

// Applying a change: rebuild hook, invalidate the monitor, update controls.
void ApplyDialogChange(DialogState& state);

// Trio helpers (the value text is control n + 1).
void SetValueText(HWND dialog, int32_t sliderId, int32_t value, int32_t decimals, const char* suffix);
void SetSliderRange(HWND dialog, int32_t id, int32_t minimum, int32_t maximum);
void SetSliderPosition(HWND dialog, int32_t id, int32_t value);
void SetCheck(HWND dialog, int32_t id, bool state);
// Slider notification (WM_HSCROLL): the new position, or false for none.
bool SliderNotificationValue(HWND slider, WPARAM wParam, int32_t* value);

// "Slider Control": the typed value, or the value given when cancelled.
int32_t RunNumericEntry(const char* label, int32_t value, int32_t minimum, int32_t maximum,
                        int32_t decimals);
// "Angle Control" for a value in 10^-decimals degrees.
int32_t RunAngleEntry(const char* label, int32_t value, int32_t decimals);
// About box (template 500).
void RunAboutBox();

// The open dialog's state (null when none): child dialogs record themselves.
DialogState* OpenDialogState();
// The render context of the open dialog's previews (buffers, caches,
// threads), made when the dialog opens and freed when it closes; null when
// no dialog is open.
RenderContext* OpenDialogRenderContext();
// Owner of modal dialogs: the last active popup of the host's window.
HWND ModalOwner();

// Draws a bitmap resource at (x, y) with the pixels of one colour left out.
void DrawTransparentBitmap(HDC dc, int32_t bitmapId, int32_t x, int32_t y, COLORREF transparent);

// Window procedures of the picture monitor and the knob (installed into the
// module's forwarding slots when a dialog opens).
LRESULT CALLBACK PictureMonitorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RotaryKnobProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Monitor services used by the shell.
struct MonitorContext {
    const DialogHooks* hooks;
    const FilterDefinition* filter;
};
void SetUpMonitor(DialogState& state, HWND monitor);
void CreateToolPalette(DialogState& state, const DialogHooks& hooks);
void DestroyToolPalette();
void MonitorTick(DialogState& state, const DialogHooks& hooks);
void SelectTool(DialogState& state, int32_t command, const DialogHooks& hooks);
bool LoadToolCursors();
void DestroyToolCursors(HWND monitor);
// The scrubber time of the monitor's fetch.
int32_t ScrubberTime(const DialogState& state);
