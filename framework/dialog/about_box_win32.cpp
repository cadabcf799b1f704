// The About box (template 500): banner, the plug-in's name and version from
// its version resource, the maker's notice, address, contacts and logo.
#include <windows.h>

#include <string>

#include "dialog_internal.h"
#include "framework/host/module_win32.h"
#include "framework/monitors/drawing_win32.h"

namespace {

// The banner shares resource number 500 with the dialog template. The logo is bitmap 501, drawn
// when the dialog gets WM_DRAWITEM.
const int kAboutTemplate = 500;
const int kBannerBitmap = 500;
const int kLogoBitmap = 501;
const int kVersionId = 3, kNoticeId = 4, kAddressId = 5, kContactId = 6, kHeadingId = 7;

const char kNotice[] = "Copyright \xA9 2026 Halvorn Video Systems. All rights reserved.";
const char kAddress[] = "Halvorn Video Systems, 14 Kessler Yard\r\nNorthbridge NB4 7QT";
const char kContact[] =
    "Telephone +44 1632 960 418\r\nsupport@halvorn.example\r\nwww.halvorn.example/tarvella";
const char kHeadingTail[] = " filter for Adobe Premiere\xAE\r\nPart of the Tarvella\x99 collection of Premiere plugins";

// GetWindowRect gives screen coordinates; MapWindowPoints converts both corners into the dialog's
// client coordinates.
RECT ControlRect(HWND dialog, int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The control only supplies the rectangle. The text goes onto the dialog's own DC with the font
// selected there.
void DrawIn(HDC dc, HWND dialog, int id, const std::string& text, UINT format) {
    RECT r = ControlRect(dialog, id);
    DrawTextA(dc, text.c_str(), -1, &r, format);
}

// One string from the version resource; a trailing null counted in the length is dropped, and any
// failure gives an empty string.
std::string VersionValue(void* info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(info, path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return std::string();
    return std::string(value, length && value[length - 1] == 0 ? length - 1 : length);
}

// Copies the module's version block into locked global memory. It draws the product version
// right-aligned, and the heading only when there is an internal name. It then unlocks and frees
// the block whenever the allocation succeeded.
void DrawVersionTexts(HDC dc, HWND dialog) {
    char file[257] = {};
    GetModuleFileNameA(ModuleInstance(), file, 256);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0) return;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return;
    void* info = GlobalLock(memory);
    if (info && GetFileVersionInfoA(file, 0, size, info)) {
        DrawIn(dc, dialog, kVersionId, VersionValue(info, "ProductVersion"), DT_RIGHT);
        std::string name = VersionValue(info, "InternalName");
        if (!name.empty()) DrawIn(dc, dialog, kHeadingId, name + kHeadingTail, 0);
    }
    GlobalUnlock(memory);
    GlobalFree(memory);
}

void PaintAbout(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT client;
    GetClientRect(dialog, &client);
    // Paint order: white client area, the banner at the top-left, then all text in one font, which
    // is restored and deleted before EndPaint.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (HBITMAP banner = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(kBannerBitmap))) {
        DrawBitmap(dc, banner, 0, 0);
        DeleteObject(banner);
    }
    HFONT font = CreatePointFont(dc, "Arial", 80, 0, 0, true);
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawVersionTexts(dc, dialog);
    DrawIn(dc, dialog, kNoticeId, kNotice, 0);
    DrawIn(dc, dialog, kAddressId, kAddress, 0);
    DrawIn(dc, dialog, kContactId, kContact, 0);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(dialog, &ps);
}

// The logo static draws bitmap 501 centred in its height, leaving the
// white of the box alone so the address below it is never covered.
void DrawLogo(const DRAWITEMSTRUCT& item) {
    int32_t height = item.rcItem.bottom - item.rcItem.top;
    // The logo is taken to be 26 pixels high, so a control 40 high puts its top 7 pixels down.
    // White is the key colour, so the box's white shows through.
    DrawTransparentBitmap(item.hDC, kLogoBitmap, item.rcItem.left, item.rcItem.top + (height - 26) / 2,
                          RGB(255, 255, 255));
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        // Every WM_DRAWITEM is drawn as the logo.
        case WM_DRAWITEM:
            DrawLogo(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_INITDIALOG:
            RecordChildDialog(dialog);
            // FALSE: the system sets no default focus.
            return FALSE;
        case WM_PAINT:
            PaintAbout(dialog);
            return TRUE;
        case WM_LBUTTONDOWN:
            // A click anywhere in the box closes it with result 0.
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void RunAboutBox() {
    RunChildDialog(kAboutTemplate, AboutProc, 0);
}

void DrawTransparentBitmap(HDC dc, int32_t bitmapId, int32_t x, int32_t y, COLORREF transparent) {
    // The loaded bitmap lives only for this one draw.
    if (HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId))) {
        DrawBitmapTransparent(dc, bitmap, x, y, transparent);
        DeleteObject(bitmap);
    }
}
