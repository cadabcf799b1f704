// Shared between the dialog framework's files only.
#pragma once
#include "settings_dialog.h"

const DialogHooks* OpenDialogHooks();
const FilterDefinition* OpenDialogFilter();

// Bitmap, cursor and dialog resource ids of the framework.
constexpr int kPaletteBitmapFull = 200;
constexpr int kPaletteBitmapSmall = 202;
constexpr int kKnobBitmap = 129;
constexpr int kFirstToolCursor = 2000;
constexpr int kToolCursorCount = 8;

// Shared by the modal child dialogs ("Slider Control", "Angle Control",
// About box): run one owned by the settings dialog and keep childDialog.
INT_PTR RunChildDialog(int templateId, DLGPROC procedure, LPARAM parameter);
void RecordChildDialog(HWND dialog);
// The label text in control id, without a leading "&".
void SetEntryLabel(HWND dialog, int id, const char* label);
// All of an edit field's text selected, with the focus.
void SelectField(HWND dialog, int id);
// A refused entry: the default beep, the field selected again.
void RefuseField(HWND dialog, int id);
// OK and Cancel of an entry dialog: OK ends it when accept says so.
BOOL EntryCommand(HWND dialog, WPARAM wParam, bool (*accept)(HWND dialog));
