// What the modal child dialogs of the settings dialog have in common.
#include <windows.h>

#include "dialog_internal.h"
#include "framework/host/module_win32.h"

// Blocks until the child dialog ends, with ModalOwner as its owner. childDialog is then cleared,
// so the state does not keep the handle of the ended dialog.
INT_PTR RunChildDialog(int templateId, DLGPROC procedure, LPARAM parameter) {
    INT_PTR result = DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(templateId), ModalOwner(),
                                     procedure, parameter);
    if (DialogState* state = OpenDialogState()) state->childDialog = nullptr;
    return result;
}

void RecordChildDialog(HWND dialog) {
    if (DialogState* state = OpenDialogState()) state->childDialog = dialog;
}

void SetEntryLabel(HWND dialog, int id, const char* label) {
    if (!label) label = "";
    // Only one leading & is removed, and a null label shows as empty.
    SetDlgItemTextA(dialog, id, label[0] == '&' ? label + 1 : label);
}

void SelectField(HWND dialog, int id) {
    // Start 0 and end -1 select all the text.
    SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, id));
}

void RefuseField(HWND dialog, int id) {
    MessageBeep(0);
    SelectField(dialog, id);
}

BOOL EntryCommand(HWND dialog, WPARAM wParam, bool (*accept)(HWND dialog)) {
    switch (LOWORD(wParam)) {
        case IDOK:
            // When accept refuses, the dialog stays open, and the command still counts as handled.
            if (accept(dialog)) EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}
