// The framework's pictures and cursors as the plug-ins carry them: sizes
// the dialogs lay out by, and the cursors' hot spots.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(DialogResources, CursorsHaveTheirHotSpots) {
    const struct {
        int id, x, y;
    } cursors[] = {{2000, 6, 6}, {2001, 6, 6}, {2002, 6, 6}, {2003, 6, 6},
                   {2004, 6, 6}, {2005, 8, 8}, {2006, 7, 7}, {2007, 0, 15}};
    for (const auto& c : cursors) {
        HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), IMAGE_CURSOR, 0, 0, 0));
        ASSERT_TRUE(cursor) << c.id;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(cursor, &info)) << c.id;
        EXPECT_EQ(int(info.xHotspot), c.x) << c.id;
        EXPECT_EQ(int(info.yHotspot), c.y) << c.id;
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DestroyCursor(cursor);
    }
}

TEST(DialogResources, BitmapsHaveTheirSizes) {
    const struct {
        int id, width, height;
    } bitmaps[] = {{129, 32, 32}, {133, 16, 15}, {200, 56, 14}, {202, 42, 14},
                   {500, 430, 120}, {501, 156, 26}, {201, 112, 24}};
    for (const auto& b : bitmaps) {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(b.id));
        ASSERT_TRUE(bitmap) << b.id;
        BITMAP info;
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, b.width) << b.id;
        EXPECT_EQ(info.bmHeight, b.height) << b.id;
        DeleteObject(bitmap);
    }
}

// The keyed pictures keep their key colour where nothing is drawn: the
// knob's corners are pure green, the warning sign's corners 0xC0C0C0.
TEST(DialogResources, KeyColoursInTheCorners) {
    const struct {
        int id;
        COLORREF key;
    } keyed[] = {{129, RGB(0, 0xFF, 0)}, {133, RGB(0xC0, 0xC0, 0xC0)}, {201, RGB(0xC0, 0xC0, 0xC0)}};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (const auto& k : keyed) {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(k.id));
        ASSERT_TRUE(bitmap);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), k.key) << k.id;
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
