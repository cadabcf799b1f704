// The About box (template 500): banner, the plug-in's name and version from
// its version resource, the maker's notice, address, contacts and logo.
#include <windows.h>

#include <string>

#include "dialog_internal.h"
#include "framework/host/module_win32.h"

namespace {

// The dialog template and the banner bitmap share resource number 500. The other ids are static
// controls that only supply text rectangles.
const int kAboutTemplate = 500;
const int kBannerBitmap = 500;
const int kVersionId = 3, kNoticeId = 4, kAddressId = 5, kContactId = 6, kHeadingId = 7;

// Drawn verbatim with DrawTextA; each \r\n pair starts a new line.
const char kNotice[] = "Copyright \xA9 2026 Halvorn Video Systems. All rights reserved.";
const char kAddress[] = "Halvorn Video Systems, 14 Kessler Yard\r\nNorthbridge NB4 7QT";
const char kContact[] =
    "Telephone +44 1632 960 418\r\nsupport@halvorn.example\r\nwww.halvorn.example/tarvella";
const char kHeadingTail[] = " filter for Adobe Premiere\xAE\r\nPart of the Tarvella\x99 collection of Premiere plugins";

// GetWindowRect gives screen coordinates; MapWindowPoints with a count of 2 converts both corners
// of the RECT into the dialog's client coordinates.
RECT ControlRect(HWND dialog, int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The text goes onto the dialog's DC with whatever font is selected there; a length of -1 draws up
// to the terminating null.
void DrawIn(HDC dc, HWND dialog, int id, const std::string& text, UINT format) {
    RECT r = ControlRect(dialog, id);
    DrawTextA(dc, text.c_str(), -1, &r, format);
}

// The length reported by VerQueryValueA can include the terminating null, which is dropped. Any
// failure gives an empty string, which draws as nothing.
std::string VersionValue(void* info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(info, path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return std::string();
    return std::string(value, length && value[length - 1] == 0 ? length - 1 : length);
}

void DrawVersionTexts(HDC dc, HWND dialog) {
    char file[257] = {};
    // The buffer has a spare byte and starts zeroed, so the path stays terminated even when 256
    // characters are copied.
    GetModuleFileNameA(ModuleInstance(), file, 256);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0) return;
    // Once the allocation succeeds, the block is unlocked and freed whether the lock or the read
    // worked or not.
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
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBITMAP banner = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(kBannerBitmap));
    if (banner) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, banner);
        BITMAP b;
        GetObjectA(banner, sizeof b, &b);
        BitBlt(dc, 0, 0, b.bmWidth, b.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(banner);
    }
    LOGFONTA lf = {};
    // A negative height asks for character height: 8 points at 96 dpi is MulDiv(8, 96, 72) = 11
    // pixels.
    lf.lfHeight = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lstrcpyA(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawVersionTexts(dc, dialog);
    DrawIn(dc, dialog, kNoticeId, kNotice, 0);
    DrawIn(dc, dialog, kAddressId, kAddress, 0);
    DrawIn(dc, dialog, kContactId, kContact, 0);
    // The old font is selected back before the new one is deleted, because a font still selected
    // into a DC must not be deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(dialog, &ps);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            RecordChildDialog(dialog);
            // FALSE: the system sets no default focus.
            return FALSE;
        case WM_PAINT:
            PaintAbout(dialog);
            return TRUE;
        case WM_LBUTTONDOWN:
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
    HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId));
    if (!bitmap) return;
    BITMAP b;
    GetObjectA(bitmap, sizeof b, &b);
    HDC image = CreateCompatibleDC(dc);
    HGDIOBJ oldImage = SelectObject(image, bitmap);
    // A mask that is white where the key colour is: AND it in, then OR the
    // image with the key colour made black.
    HBITMAP maskBitmap = CreateBitmap(b.bmWidth, b.bmHeight, 1, 1, nullptr);
    HDC mask = CreateCompatibleDC(dc);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    SetBkColor(image, transparent);
    // Colour to monochrome: pixels equal to the image DC's background colour become white, and all
    // others become black.
    BitBlt(mask, 0, 0, b.bmWidth, b.bmHeight, image, 0, 0, SRCCOPY);
    SetBkColor(image, RGB(0, 0, 0));
    SetTextColor(image, RGB(255, 255, 255));
    // Monochrome to colour maps white to the destination's background colour and black to its text
    // colour, so this AND turns key pixels black and leaves the others unchanged.
    BitBlt(image, 0, 0, b.bmWidth, b.bmHeight, mask, 0, 0, SRCAND);
    COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    // With a white background and black text on dc, the AND keeps the screen under key pixels and
    // blacks out the rest, which the OR then fills with the image.
    BitBlt(dc, x, y, b.bmWidth, b.bmHeight, mask, 0, 0, SRCAND);
    BitBlt(dc, x, y, b.bmWidth, b.bmHeight, image, 0, 0, SRCPAINT);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
    SelectObject(mask, oldMask);
    DeleteObject(maskBitmap);
    DeleteDC(mask);
    SelectObject(image, oldImage);
    DeleteDC(image);
    DeleteObject(bitmap);
}
