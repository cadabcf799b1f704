// The "RotaryKnob" control and the "Angle Control" entry dialog.
#include <windows.h>

#include <cstring>
#include <string>

#include "dialog_internal.h"
#include "framework/host/host_services.h"
#include "framework/host/module_win32.h"
#include "framework/dialog/value_format.h"

namespace {

// Window property names; each property holds a host work block of four bytes that stores one int32
// of the knob's state.
const char kPosition[] = "position";
const char kOldAngle[] = "oldAngle";
const int kAngleTemplate = 20310;
const int kLabelId = 3, kRotationsId = 4, kDegreesId = 6;

// Returns null when the property is missing or its block has no data, so Read gives 0 and Write
// does nothing for a knob whose fields were never made.
int32_t* Field(HWND knob, const char* name) {
    Handle h = static_cast<Handle>(GetPropA(knob, name));
    return h && *h ? reinterpret_cast<int32_t*>(*h) : nullptr;
}

int32_t Read(HWND knob, const char* name) {
    int32_t* f = Field(knob, name);
    return f ? *f : 0;
}

void Write(HWND knob, const char* name, int32_t value) {
    if (int32_t* f = Field(knob, name)) *f = value;
}

// Makes a zeroed four-byte block and attaches it under the name; if SetPropA fails, the block is
// disposed so it is not left unowned.
bool MakeField(HWND knob, const char* name) {
    Handle h = Host().NewWorkBlock(4);
    if (!h) return false;
    std::memset(*h, 0, 4);
    if (SetPropA(knob, name, h)) return true;
    Host().DisposeBlock(h);
    return false;
}

void DropField(HWND knob, const char* name) {
    if (Handle h = static_cast<Handle>(RemovePropA(knob, name))) Host().DisposeBlock(h);
}

// The bitmap's pure green pixels are left out; the white needle runs from the client centre to the
// point KnobNeedleEnd gives for the stored position.
void PaintKnob(HWND knob) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(knob, &ps);
    DrawTransparentBitmap(dc, kKnobBitmap, 0, 0, RGB(0, 0xFF, 0));
    RECT c;
    GetClientRect(knob, &c);
    int32_t cx = (c.right - c.left) / 2 + c.left, cy = (c.bottom - c.top) / 2 + c.top;
    KnobPoint end = KnobNeedleEnd(Read(knob, kPosition), cx, cy);
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, cx, cy, nullptr);
    LineTo(dc, end.x, end.y);
    SelectObject(dc, old);
    EndPaint(knob, &ps);
}

// The pointer's offset from the client centre gives an angle, and the position moves by
// KnobTurnDelta from the last angle seen; the parent then gets WM_COMMAND with the knob's id in
// wParam and the new position in lParam.
void Turn(HWND knob, LPARAM lParam) {
    RECT c;
    GetClientRect(knob, &c);
    // The coordinates are sign-extended through int16_t, so a captured pointer left of or above
    // the knob still gives a negative offset.
    int32_t dx = int16_t(LOWORD(lParam)) - c.right / 2;
    int32_t dy = int16_t(HIWORD(lParam)) - c.bottom / 2;
    int32_t angle = KnobMouseAngle(dx, dy);
    int32_t old = Read(knob, kOldAngle);
    // An unchanged angle returns before any write, repaint or notification to the parent.
    if (angle == old) return;
    int32_t position = Read(knob, kPosition) + KnobTurnDelta(old, angle);
    Write(knob, kPosition, position);
    Write(knob, kOldAngle, angle);
    InvalidateRect(knob, nullptr, FALSE);
    UpdateWindow(knob);
    SendMessageA(GetParent(knob), WM_COMMAND, WPARAM(GetWindowLongA(knob, GWL_ID)), LPARAM(position));
}

struct AngleBlock {
    const char* label;
    int32_t value;
    int32_t minimum, maximum;  // not used by the angle entry
    int32_t decimals;
};
// Set when the angle dialog initialises and cleared by RunAngleEntry after it ends; AngleProc
// ignores commands while it is null.
AngleBlock* g_openAngle = nullptr;

bool ParseField(HWND dialog, int id, int32_t decimals, int32_t* value) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, 255);
    if (ParseValue(text, decimals, value)) return true;
    RefuseField(dialog, id);
    return false;
}

// Degrees are parsed first, then rotations; if either is refused, the block's value is left as it
// was.
bool AcceptAngle(HWND dialog) {
    int32_t degrees, rotations;
    if (!ParseField(dialog, kDegreesId, g_openAngle->decimals, &degrees) ||
        !ParseField(dialog, kRotationsId, 0, &rotations))
        return false;
    // No range check: whole turns and negative entries are taken as typed.
    g_openAngle->value = JoinAngle(rotations, degrees, g_openAngle->decimals);
    return true;
}

INT_PTR CALLBACK AngleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        RecordChildDialog(dialog);
        g_openAngle = reinterpret_cast<AngleBlock*>(lParam);
        SetEntryLabel(dialog, kLabelId, g_openAngle->label);
        AngleFields f = SplitAngle(g_openAngle->value, g_openAngle->decimals);
        SetDlgItemTextA(dialog, kRotationsId, FormatValue(f.rotations, 0).c_str());
        SetDlgItemTextA(dialog, kDegreesId, FormatValue(f.degrees, g_openAngle->decimals).c_str());
        SelectField(dialog, kDegreesId);
        // FALSE keeps the system from moving the focus that SelectField has just given the degrees
        // field.
        return FALSE;
    }
    if (message != WM_COMMAND || !g_openAngle) return FALSE;
    return EntryCommand(dialog, wParam, AcceptAngle);
}

}  // namespace

LRESULT CALLBACK RotaryKnobProc(HWND knob, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Returning -1 fails creation; if only kOldAngle failed, the kPosition block already
            // made is dropped here.
            if (!MakeField(knob, kPosition) || !MakeField(knob, kOldAngle)) {
                DropField(knob, kPosition);
                return -1;
            }
            return 0;
        case WM_DESTROY:
            DropField(knob, kPosition);
            DropField(knob, kOldAngle);
            return 0;
        case WM_PAINT:
            PaintKnob(knob);
            return 0;
        // The starting angle is taken from the current position, so the first move's delta is
        // measured from where the needle already points; capture keeps moves coming when the
        // pointer leaves the knob.
        case WM_LBUTTONDOWN:
            Write(knob, kOldAngle, KnobStartAngle(Read(knob, kPosition)));
            SetCapture(knob);
            return 0;
        case WM_MOUSEMOVE:
            if (wParam & MK_LBUTTON) Turn(knob, lParam);
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            return 0;
        case WM_USER:
            return Read(knob, kPosition);
        // Sets the position and repaints at once without notifying the parent, unlike a mouse
        // turn.
        case WM_USER + 5:
            Write(knob, kPosition, int32_t(lParam));
            InvalidateRect(knob, nullptr, FALSE);
            UpdateWindow(knob);
            return 0;
        default:
            return DefWindowProcA(knob, message, wParam, lParam);
    }
}

// Only AcceptAngle writes block.value, so a cancelled entry returns the value given.
int32_t RunAngleEntry(const char* label, int32_t value, int32_t decimals) {
    AngleBlock block{label, value, 0, 0, decimals};
    RunChildDialog(kAngleTemplate, AngleProc, reinterpret_cast<LPARAM>(&block));
    g_openAngle = nullptr;
    return block.value;
}
