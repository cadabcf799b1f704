// Slider trios and the "Slider Control" numeric entry dialog.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "dialog_internal.h"
#include "framework/dialog/value_format.h"

namespace {

// The entry's dialog template and the ids of its label, minimum text, maximum text and edit field.
const int kEntryTemplate = 20300;
const int kLabelId = 3, kMinimumId = 4, kMaximumId = 5, kEditId = 7;

// The parameter block of the open entry dialog (only one can be open).
struct EntryBlock {
    const char* label;
    // In and out: the value shown at first, replaced only by an accepted entry.
    int32_t value;
    int32_t minimum;
    int32_t maximum;
    int32_t decimals;
};
// Points at RunNumericEntry's local block while the entry is open; commands are ignored while it
// is null.
EntryBlock* g_openEntry = nullptr;

// Reads up to 254 characters into a zero-filled buffer.
std::string DialogText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, 255);
    return text;
}

// Appends to the control's existing template text, so the formatted bound follows whatever text
// the template already holds.
void AppendToText(HWND dialog, int id, const std::string& more) {
    SetDlgItemTextA(dialog, id, (DialogText(dialog, id) + more).c_str());
}

// Parses with the entry's decimals and accepts only values within minimum..maximum, inclusive.
// With 1 decimal, "12.34" parses to 123 and is accepted for 0..1000. A rejected text leaves value
// untouched and is marked with RefuseField.
bool AcceptEntry(HWND dialog) {
    int32_t value;
    if (ParseValue(DialogText(dialog, kEditId).c_str(), g_openEntry->decimals, &value) &&
        value >= g_openEntry->minimum && value <= g_openEntry->maximum) {
        g_openEntry->value = value;
        return true;
    }
    RefuseField(dialog, kEditId);
    return false;
}

// The minimum and maximum are formatted with the same decimals as the value so all three read
// alike.
INT_PTR CALLBACK EntryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        RecordChildDialog(dialog);
        g_openEntry = reinterpret_cast<EntryBlock*>(lParam);
        SetEntryLabel(dialog, kLabelId, g_openEntry->label);
        AppendToText(dialog, kMinimumId, FormatValue(g_openEntry->minimum, g_openEntry->decimals));
        AppendToText(dialog, kMaximumId, FormatValue(g_openEntry->maximum, g_openEntry->decimals));
        SetDlgItemTextA(dialog, kEditId, FormatValue(g_openEntry->value, g_openEntry->decimals).c_str());
        SelectField(dialog, kEditId);
        return FALSE;
    }
    if (message != WM_COMMAND || !g_openEntry) return FALSE;
    return EntryCommand(dialog, wParam, AcceptEntry);
}

}  // namespace

// Returns the value passed in unless AcceptEntry stored a parsed one. The pointer is cleared
// afterwards so it does not outlive the local block.
int32_t RunNumericEntry(const char* label, int32_t value, int32_t minimum, int32_t maximum,
                        int32_t decimals) {
    EntryBlock block{label, value, minimum, maximum, decimals};
    RunChildDialog(kEntryTemplate, EntryProc, reinterpret_cast<LPARAM>(&block));
    g_openEntry = nullptr;
    return block.value;
}

void SetValueText(HWND dialog, int32_t sliderId, int32_t value, int32_t decimals, const char* suffix) {
    SendDlgItemMessageA(dialog, sliderId + 1, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(FormatValue(value, decimals, suffix).c_str()));
}

// Packs the minimum into the low word and the maximum into the high word, 16 bits each. A minimum
// of -100 becomes 0xFF9C, and values beyond 16 bits lose their high bits.
void SetSliderRange(HWND dialog, int32_t id, int32_t minimum, int32_t maximum) {
    SendDlgItemMessageA(dialog, id, TBM_SETRANGE, TRUE,
                        LPARAM(uint32_t(uint16_t(minimum)) | uint32_t(uint16_t(maximum)) << 16));
}

void SetSliderPosition(HWND dialog, int32_t id, int32_t value) {
    SendDlgItemMessageA(dialog, id, TBM_SETPOS, TRUE, value);
}

void SetCheck(HWND dialog, int32_t id, bool state) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Step and end codes read the position back from the control. Thumb codes carry it in the high
// word, sign-extended from 16 bits. Any other code returns false and leaves value unset.
bool SliderNotificationValue(HWND slider, WPARAM wParam, int32_t* value) {
    switch (LOWORD(wParam)) {
        case TB_LINEUP:
        case TB_LINEDOWN:
        case TB_PAGEUP:
        case TB_PAGEDOWN:
        case TB_BOTTOM:
        case TB_ENDTRACK:
            *value = int32_t(SendMessageA(slider, TBM_GETPOS, 0, 0));
            return true;
        case TB_THUMBPOSITION:
        case TB_THUMBTRACK:
            *value = int16_t(HIWORD(wParam));
            return true;
        default:
            return false;
    }
}
