// What the full build adds to the settings dialog (adjust, skin detail and
// gamut limit): the waveform monitor and vectorscope with their power-up
// ramp, the sample tool and readouts, and in adjust and gamut limit the
// zebra and gamut-warning overlays of the picture monitor.
//
// A full-build filter describes its controls and view fields once in a
// FullDialogLayout and points DialogHooks::full at it; the shell then does
// the rest at the right moments (creation, check boxes, tick, paint, monitor
// repaint, sample clicks, readouts, clean-up). The filter's own optional
// hooks (paint, tick, cleanUp, previewProcessed) still run after the shell's
// full-build work, for what only that filter has (adjust's curve view).
#pragma once
#include "settings_dialog.h"

#include "framework/color/levels.h"
#include "framework/color/sample_stats.h"
#include "framework/monitors/mask_bitmap.h"
#include "framework/monitors/vectorscope.h"

struct FullDialogLayout {
    // Check boxes (auto check boxes) and the image controls under them.
    int16_t waveformCheck, waveformImage;
    int16_t vectorscopeCheck, vectorscopeImage;
    int16_t markSampleCheck;
    int16_t zebraCheck, gamutWarningCheck;  // 0 when the filter has no overlays
    // Readouts: 16 consecutive ids from Max R: Max R G B Y, Avg .., Min .., Sample ..
    int16_t firstReadout;
    int16_t swatchId;
    int16_t warningId;  // 0 when the filter shows no warning sign
    // uint8 view fields in the settings; -1 where the filter has none.
    int16_t waveformShownOffset, vectorscopeShownOffset, markSampleOffset;
    int16_t zebraOnOffset, gamutWarningOnOffset;
    int16_t statsOffset;   // SampleStats in the settings
    int16_t levelsOffset;  // levelsWhite, levelsBlack, levelsBlackIre (int32 each)
    // Adjust and gamut limit render with the studio levels of the preferences:
    // the dialog copies them into the settings when it opens and whenever
    // the preferences sheet closes. Skin detail keeps its own.
    bool levelsFromPreferences;
    // Drawn into the vectorscope's work image every redraw (skin detail's
    // selected sector); may be null.
    VectorscopeOverlay vectorscopeOverlay;
};

// The levels the dialog's readouts and scopes use: the settings' copy.
Levels FullDialogLevels(const DialogState& state);
SampleStats& FullDialogStats(DialogState& state);

// For the filter's preview processing: the overlay masks with their switches
// and the preferences' zebra type and level filled in, or null when the
// filter has no overlays. Pass it to the filter's preview pass, which marks.
PreviewMarks* FullDialogMarks(DialogState& state);

// Redraws both scope images from the processed preview at full intensity
// (or the ramp's) and puts them on the dialog.
void RedrawFullDialogScopes(DialogState& state);
// The 16 readout texts, the sample swatch and the warning sign.
void UpdateFullDialogReadouts(DialogState& state);

// Copies the preferences' levels into the settings when the filter renders
// with them (levelsFromPreferences).
void TakePreferenceLevels(DialogState& state);

// Called by the shell only (settings_dialog_win32.cpp, picture_monitor_win32.cpp).
void CreateFullDialogParts(DialogState& state);   // initialisation, after the monitor is placed
void SetUpFullDialogChecks(DialogState& state);   // check boxes from the settings
bool FullDialogCommand(DialogState& state, int32_t id, int32_t code);  // true: handled
void FullDialogTick(DialogState& state);
void PaintFullDialog(DialogState& state, HDC dialogDC);
bool FullDialogOverlaysShown(DialogState& state);
void PaintFullDialogOverlays(DialogState& state, HDC monitorDC, const RECT& source);
void FullDialogPreviewProcessed(DialogState& state);  // scopes follow the new preview
void FullDialogSampleAt(DialogState& state, int32_t px, int32_t py);
void DestroyFullDialogParts(DialogState& state);
