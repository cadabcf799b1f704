// Win32 side of the drawing layer: fonts sized in points and bitmap copies.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/host/host_records.h"

// Style flags of CreatePointFont.
enum : int32_t { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

// A font of the given height and width in tenths of a point (width 0: the
// face's own proportions), at the device's logical resolution when
// useLogical is set, else at its physical resolution. Owned by the caller.
HFONT CreatePointFont(HDC dc, const char* face, int32_t heightTenths, int32_t widthTenths, int32_t style,
                      bool useLogical);

// Copies a bitmap to (x, y) of dc.
void DrawBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y);
// Copies a bitmap to (x, y) of dc leaving out its pixels of one colour.
void DrawBitmapTransparent(HDC dc, HBITMAP bitmap, int32_t x, int32_t y, COLORREF transparent);

// A 32-bit bottom-up copy of a bitmap into a frame of the same size.
void CopyBitmapToFrame(HDC dc, HBITMAP bitmap, const FrameBuffer& frame);
