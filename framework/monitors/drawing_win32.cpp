/*
 * GDI helpers for the dialogs: a font sized in tenths of a point for a device context, opaque and
 * colour-keyed bitmap copies sized in the context's logical units, and a 32-bit DIB read into a
 * frame buffer. The font maker saves and restores the context around its changes; the bitmap
 * copies work through memory contexts they create and delete.
 */
#include "drawing_win32.h"

#include <cmath>
#include <cstring>

HFONT CreatePointFont(HDC dc, const char* face, int32_t heightTenths, int32_t widthTenths, int32_t style,
                      bool useLogical) {
    // Advanced mode, identity transform and zero origins leave only the map mode to DPtoLP below;
    // RestoreDC undoes all of them.
    int saved = SaveDC(dc);
    SetGraphicsMode(dc, GM_ADVANCED);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    float dpiX, dpiY;
    // Logical dpi when asked; otherwise pixels over millimetres, e.g. 1920 pixels over 508 mm give
    // 96, and 96 when the size is unknown.
    if (useLogical) {
        dpiX = float(GetDeviceCaps(dc, LOGPIXELSX));
        dpiY = float(GetDeviceCaps(dc, LOGPIXELSY));
    } else {
        int mmX = GetDeviceCaps(dc, HORZSIZE), mmY = GetDeviceCaps(dc, VERTSIZE);
        dpiX = mmX > 0 ? float(GetDeviceCaps(dc, HORZRES)) * 25.4f / float(mmX) : 96.0f;
        dpiY = mmY > 0 ? float(GetDeviceCaps(dc, VERTRES)) * 25.4f / float(mmY) : 96.0f;
    }
    // Tenths of a point become tenths of device pixels (80 at 96 dpi gives 106), then logical
    // units; the 0.1 and rounding below yield the negative character height GDI takes.
    POINT size = {LONG(float(widthTenths) * dpiX / 72.0f), LONG(float(heightTenths) * dpiY / 72.0f)};
    DPtoLP(dc, &size, 1);
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -LONG(float(std::labs(size.y)) * 0.1f + 0.5f);
    // Weight 0 leaves the weight to GDI's default.
    lf.lfWeight = (style & kFontBold) ? 700 : 0;
    lf.lfItalic = (style & kFontItalic) ? 1 : 0;
    lf.lfUnderline = (style & kFontUnderline) ? 1 : 0;
    lf.lfStrikeOut = (style & kFontStrikeOut) ? 1 : 0;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    // With a width asked, the font is made once to read its average character width, then made
    // again with lfWidth scaled by width over height, so equal width and height keep the average
    // width; if the metrics fail, lfWidth stays 0.
    if (font && widthTenths != 0 && size.y != 0) {
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm;
        BOOL ok = GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        DeleteObject(font);
        if (ok) lf.lfWidth = LONG(0.5f + float(std::labs(size.x)) * float(tm.tmAveCharWidth) / float(std::labs(size.y)));
        font = CreateFontIndirectA(&lf);
    }
    RestoreDC(dc, saved);
    return font;
}

namespace {
// The bitmap's size and the origin (0, 0) in the logical units of dc.
void LogicalSize(HDC dc, HBITMAP bitmap, POINT* size, POINT* origin) {
    // The bitmap's device size and the device origin, both turned into dc's logical units for the
    // blits.
    BITMAP bm;
    GetObject(bitmap, sizeof bm, &bm);
    size->x = bm.bmWidth;
    size->y = bm.bmHeight;
    DPtoLP(dc, size, 1);
    origin->x = 0;
    origin->y = 0;
    DPtoLP(dc, origin, 1);
}
}  // namespace

void DrawBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    // Takes dc's map mode so coordinates computed against dc hold in the memory context too.
    SetMapMode(mem, GetMapMode(dc));
    POINT size, origin;
    LogicalSize(dc, bitmap, &size, &origin);
    BitBlt(dc, x, y, size.x, size.y, mem, origin.x, origin.y, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawBitmapTransparent(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, COLORREF transparent) {
    HDC temp = CreateCompatibleDC(dc);
    HGDIOBJ oldTemp = SelectObject(temp, bitmap);
    SetMapMode(temp, GetMapMode(dc));
    POINT size, origin;
    LogicalSize(dc, bitmap, &size, &origin);
    int w = size.x, h = size.y;
    HDC back = CreateCompatibleDC(dc), object = CreateCompatibleDC(dc), mem = CreateCompatibleDC(dc),
        save = CreateCompatibleDC(dc);
    HBITMAP backBits = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP objectBits = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP memBits = CreateCompatibleBitmap(dc, w, h);
    HBITMAP saveBits = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBack = SelectObject(back, backBits), oldObject = SelectObject(object, objectBits),
            oldMem = SelectObject(mem, memBits), oldSave = SelectObject(save, saveBits);
    BitBlt(save, 0, 0, w, h, temp, 0, 0, SRCCOPY);  // keep the bitmap as it was
    COLORREF oldColor = SetBkColor(temp, transparent);
    BitBlt(object, 0, 0, w, h, temp, 0, 0, SRCCOPY);  // transparent pixels -> 1
    SetBkColor(temp, oldColor);
    BitBlt(back, 0, 0, w, h, object, 0, 0, NOTSRCCOPY);
    // object is 1 where the bitmap has the transparent colour and back its inverse: the screen
    // under the bitmap is cleared where the bitmap is opaque, the bitmap is cleared where it is
    // transparent, and their OR goes back to dc.
    BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
    BitBlt(mem, 0, 0, w, h, object, 0, 0, SRCAND);
    BitBlt(temp, 0, 0, w, h, back, 0, 0, SRCAND);
    BitBlt(mem, 0, 0, w, h, temp, 0, 0, SRCPAINT);
    BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY);
    // The AND above cleared the bitmap's transparent pixels; the saved copy restores them.
    BitBlt(temp, 0, 0, w, h, save, 0, 0, SRCCOPY);
    // Selecting each old object back returns the created bitmap, which is then deleted.
    DeleteObject(SelectObject(back, oldBack));
    DeleteObject(SelectObject(object, oldObject));
    DeleteObject(SelectObject(mem, oldMem));
    DeleteObject(SelectObject(save, oldSave));
    DeleteDC(back);
    DeleteDC(object);
    DeleteDC(mem);
    DeleteDC(save);
    SelectObject(temp, oldTemp);
    DeleteDC(temp);
}

void CopyBitmapToFrame(HDC dc, HBITMAP bitmap, const FrameBuffer& frame) {
    // Only frames whose rows have no padding are filled; any other frame is left untouched.
    if (frame.rowBytes != 4 * FrameWidth(frame)) return;
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    // 40 is the size of BITMAPINFOHEADER; the positive height asks for bottom-up rows.
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = FrameWidth(frame);
    info.bmiHeader.biHeight = FrameHeight(frame);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The frame's rows are 4 x width bytes, bottom row first: a DIB's layout.
    GetDIBits(dc, bitmap, 0, UINT(FrameHeight(frame)), frame.pixels, &info, DIB_RGB_COLORS);
}
