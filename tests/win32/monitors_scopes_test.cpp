// The monitors' Win32 side: point fonts, transparent bitmap copies, the GDI
// waveform graticule, the overlay raster operation and animation, and the
// scope pictures' hashes shared with the native build.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "framework/host/host_services.h"
#include "framework/monitors/drawing_win32.h"
#include "framework/monitors/overlays_win32.h"
#include "framework/monitors/scopes_win32.h"
#include "tests/native/monitors/scope_pictures.h"
#include "devhost/memory_host.h"

namespace {

// A 32-bit top-down DIB section in a memory DC, for reading pixels back.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;
    int width, height;
    // A negative biHeight makes the DIB top-down, so bits[y * width + x] is row y from the top.
    // Each 32-bit word reads as 0x00RRGGBB.
    Surface(int w, int h, uint32_t fill) : width(w), height(h) {
        BITMAPINFO info;
        std::memset(&info, 0, sizeof info);
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        // old keeps the DC's own bitmap, so the destructor can select it back before deleting the
        // DIB. GDI will not delete a bitmap that is still selected.
        old = SelectObject(dc, bitmap);
        // fill is written straight into the DIB memory, without GDI.
        for (int i = 0; i < w * h; ++i) bits[i] = fill;
    }
    ~Surface() {
        // The original bitmap goes back into the DC first, then the bitmap and the DC are freed.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    uint32_t at(int x, int y) const {
        // GdiFlush makes pending GDI drawing reach the bits before they are read. The top byte is
        // masked so that only colour is compared.
        GdiFlush();
        return bits[y * width + x] & 0xFFFFFF;
    }
};

TEST(PointFontWin32, EightPointAt96DpiIsMinusEleven) {
    HDC screen = GetDC(nullptr);
    // At 96 dpi, eight points is 8 * 96 / 72 ≈ 10.67 pixels, hence the expected height of -11.
    // Other dpi settings would give other heights, so the test skips there.
    if (GetDeviceCaps(screen, LOGPIXELSY) != 96) {
        ReleaseDC(nullptr, screen);
        GTEST_SKIP() << "display is not at 96 dpi";
    }
    HFONT font = CreatePointFont(screen, "Arial", 80, 0, kFontBold | kFontItalic, true);
    ASSERT_NE(font, nullptr);
    LOGFONTA lf;
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    // kFontBold is expected to give weight 700, and kFontItalic to set lfItalic without underline.
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_FALSE(lf.lfUnderline);
    DeleteObject(font);
    // With a non-zero width argument, only a positive lfWidth is checked, not a particular value.
    HFONT wide = CreatePointFont(screen, "Arial", 80, 80, 0, true);
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(GetObjectA(wide, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_GT(lf.lfWidth, 0);  // width taken from the face's average character
    DeleteObject(wide);
    ReleaseDC(nullptr, screen);
}

TEST(BitmapDrawWin32, TransparentColourIsLeftOutPlainCopyIsNot) {
    Surface picture(4, 4, 0xC0C0C0);
    for (int i = 0; i < 4; ++i) picture.bits[i * 4 + i] = 0x00FF00;  // a green diagonal
    GdiFlush();
    // The DIB is taken out as the source handle, and the DC's original bitmap is selected back, so
    // that the drawing functions can select source into their own DCs.
    HBITMAP source = static_cast<HBITMAP>(GetCurrentObject(picture.dc, OBJ_BITMAP));
    SelectObject(picture.dc, picture.old);  // a bitmap may be selected into one DC only
    Surface target(8, 8, 0x0000FF);
    // The bitmap is drawn at (2, 3), so picture pixel (i, i) lands at (2 + i, 3 + i): (0, 0) goes
    // to (2, 3) and (3, 3) goes to (5, 6). Picture pixel (1, 0) is grey and shows at (3, 3).
    DrawBitmapTransparent(target.dc, source, 2, 3, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(target.at(2, 3), 0x00FF00u);
    EXPECT_EQ(target.at(3, 3), 0x0000FFu);  // transparent: the target shows through
    EXPECT_EQ(target.at(5, 6), 0x00FF00u);
    EXPECT_EQ(target.at(1, 1), 0x0000FFu);
    GdiFlush();
    // picture.bits[1] is picture pixel (1, 0), one of the grey pixels that the transparent draw
    // left out.
    EXPECT_EQ(picture.bits[1] & 0xFFFFFF, 0xC0C0C0u);  // the bitmap itself is restored
    // A plain copy has no transparent colour, so the grey pixel now covers (3, 3).
    DrawBitmap(target.dc, source, 2, 3);
    EXPECT_EQ(target.at(3, 3), 0xC0C0C0u);
    // The DIB goes back into picture.dc and the default bitmap is kept in old, so Surface's
    // destructor still deletes the DIB after restoring the default.
    picture.old = SelectObject(picture.dc, source);
}

TEST(WaveformGraticuleWin32, TwoPixelLinesAlignWithTheTraceAndLabelsSitLeft) {
    SetHostServices(&memory_host::Services());
    memory_host::Install();
    // The levels are white 255, black 0 and black IRE 0, the same three values that DrawWaveform
    // takes as its last arguments below.
    WaveformScale s = ComputeWaveformScale(160, Levels{255, 0, 0});
    TestFrame work(kWaveformWorkWidth, kWaveformWorkHeight);
    DrawWaveformGraticule(work.frame, s);
    WaveformGraticuleLine lines[kMaxWaveformGraticuleLines];
    int n = WaveformGraticule(s, lines);
    // The graticule colour at factor 65536, the same factor that the drawing calls are given.
    uint32_t amber = ScaledPixel(kGraticuleColor, 65536);
    for (int i = 0; i < n; ++i) {
        // Setup lines are not checked. Every other line must be two rows thick, at y - 1 and y,
        // with black rows just outside them.
        if (lines[i].setup) continue;
        SCOPED_TRACE(lines[i].ire);
        int32_t y = lines[i].y;
        EXPECT_EQ(work.at(150, y - 1) & 0xFFFFFF, amber);
        EXPECT_EQ(work.at(150, y) & 0xFFFFFF, amber);
        EXPECT_EQ(work.at(150, y - 2) & 0xFFFFFF, 0u);
        EXPECT_EQ(work.at(150, y + 1) & 0xFFFFFF, 0u);
        // Counts lit pixels in the left margin over the 15 rows ending at labelY, leaving out the
        // line's own two rows, so that only label glyphs count. There must be some exactly when
        // the line is labelled.
        int labelPixels = 0;
        for (int32_t yy = lines[i].labelY - 14; yy <= lines[i].labelY; ++yy)
            for (int32_t x = 0; x < s.marginX - 1; ++x)
                if (yy >= 0 && yy < kWaveformWorkHeight && (work.at(x, yy) & 0xFFFFFF) != 0 && yy != y && yy != y - 1)
                    ++labelPixels;
        EXPECT_EQ(labelPixels > 0, lines[i].labelled);
    }
    // A white picture: the trace row is the 100 IRE line's lower row.
    TestFrame white(160, 120, 0xFFFFFFFF);
    WaveformOptions o;
    DrawWaveformTrace(white.frame, work.frame, s, o);
    // The trace overwrites the line's lower row 9 in the luma colour, while the upper row 8 keeps
    // the graticule colour.
    EXPECT_EQ(work.at(150, 9) & 0xFFFFFF, ScaledPixel(kWaveformLumaColor, 65536));
    EXPECT_EQ(work.at(150, 8) & 0xFFFFFF, amber);
}

TEST(ScopesWin32, DrawWaveformAndVectorscopeWithoutADialog) {
    memory_host::Install();
    TestFrame source(160, 120, 0xFFFFFFFF), wave(160, 120), scope(160, 120);
    // A null dialog and control id 0: the waveform is drawn without measuring any control.
    DrawWaveform(source.handle(), wave.handle(), nullptr, 0, true, 65536, nullptr, false, 35, 0, false, 255, 0, 0);
    // Output row 4 holds the 100 IRE line (work rows 8, 9) and the trace (9).
    uint32_t p = wave.at(150, 4);
    EXPECT_GT((p >> 8) & 255, 0x92u / 2);  // green from both
    EXPECT_GT((p >> 16) & 255, 0u);        // red from the line only
    // Output row 3 takes work rows 6 and 7, which lie above the 100 IRE line, so it stays black.
    EXPECT_EQ(wave.at(150, 3), 0u);
    TestFrame bars(160, 120, 0xFFBF0000);
    // A flat picture of one colour gives the vectorscope a single trace point, which the test
    // expects at column 69 of row 106.
    DrawVectorscope(bars.handle(), scope.handle(), nullptr, 0, true, 65536, nullptr, false, 1, 35, 0, nullptr,
                    nullptr, 255, 0, 0);
    EXPECT_EQ(FrameRow(scope.frame, 106)[69], ScaledPixel(kVectorscopeTraceColor, 65536));
    // Every block and pointer block that the drawing took has been given back to the memory host.
    EXPECT_EQ(memory_host::LiveBlocks() + memory_host::LivePointerBlocks(), 0);
}

TEST(ScopesWin32, KeptGraticuleIsRedrawnWhenTheScaleChanges) {
    memory_host::Install();
    TestFrame source = SeededFrame(160, 120, 9);
    auto draw = [&](int32_t white, int32_t black, int32_t blackIre) {
        TestFrame out(160, 120);
        DrawWaveform(source.handle(), out.handle(), nullptr, 0, false, 65536, nullptr, false, 35, 0, false, white,
                     black, blackIre);
        return HashFrame(out);
    };
    // Three scales: full range, 16 to 235, and 16 to 235 with black IRE 200. Each must give a
    // different picture.
    std::string full = draw(255, 0, 0), pal = draw(235, 16, 0), ntsc = draw(235, 16, 200);
    EXPECT_NE(full, pal);
    EXPECT_NE(pal, ntsc);
    // Going back to an earlier scale after the others must reproduce that scale's first picture
    // exactly.
    EXPECT_EQ(draw(255, 0, 0), full);
    EXPECT_EQ(draw(255, 0, 0), full);  // from the kept copy
    EXPECT_EQ(draw(235, 16, 0), pal);
    // The kept picture is the drawn one.
    TestFrame work(kWaveformWorkWidth, kWaveformWorkHeight), reduced(160, 120);
    // The graticule is drawn and reduced by hand for the 235/16/0 levels. Matching pal shows that
    // the picture drawn with these arguments is this reduced graticule.
    DrawWaveformGraticule(work.frame, ComputeWaveformScale(160, Levels{235, 16, 0}));
    ReduceWaveform(work.frame, reduced.frame);
    EXPECT_EQ(HashFrame(reduced), pal);
}

TEST(ScopesWin32, PicturesMatchTheNativeBuild) { ExpectSeededScopeHashes(); }

TEST(ScopesWin32, AstronautPicturesMatchTheNativeBuild) {
    // Skipped, not failed, when the fixture photographs cannot be loaded.
    if (!ExpectAstronautScopeHashes()) GTEST_SKIP() << "fixtures absent";
}

// A dialog stand-in with one control: the scopes measure the control.
struct DialogWithControl {
    HWND dialog, control;
    // A popup STATIC window stands in for the dialog and a child STATIC with the given id stands
    // in for the control. The scopes receive the dialog and the id.
    DialogWithControl(int id, int x, int y, int w, int h) {
        dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
        control = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, x, y, w, h, dialog,
                                reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    }
    // Destroying the parent window also destroys its child control.
    ~DialogWithControl() { DestroyWindow(dialog); }
};

TEST(ScopesWin32, VectorscopeGainFollowsTheControlInsetByOne) {
    memory_host::Install();
    DialogWithControl d(1234, 30, 40, 322, 242);  // inset by 1: 320 x 240, half the gain
    if (!d.control) GTEST_SKIP() << "no display for windows";
    TestFrame bars(160, 120, 0xFFBF0000), scope(160, 120);
    DrawVectorscope(bars.handle(), scope.handle(), d.dialog, 1234, true, 65536, nullptr, false, 1, 35, 0, nullptr,
                    nullptr, 255, 0, 0);
    // The expected gain is the constant divided by 255, giving 25767, then scaled by 160 / 320 to
    // give 12883. With 16.16 rounding, x = ((-360724 + 32768) >> 16) + 80 = -6 + 80 = 74, and row
    // = ((1507311 + 32768) >> 16) + 60 = 23 + 60 = 83.
    int32_t xScale = (6570585 / 255) * 160 / 320;
    int32_t x = ((-28 * xScale + 32768) >> 16) + 80, row = ((117 * xScale + 32768) >> 16) + 60;
    EXPECT_EQ(FrameRow(scope.frame, row)[x], ScaledPixel(kVectorscopeTraceColor, 65536));
    EXPECT_EQ(x, 74);
    EXPECT_EQ(row, 83);
}

TEST(ScopesWin32, CurveIntoItsImage) {
    memory_host::Install();
    DialogWithControl d(36, 10, 10, 164, 140);  // inset by 2: the picture's 160 x 136
    if (!d.control) GTEST_SKIP() << "no display for windows";
    int16_t tables[6][256];
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < 256; ++i) tables[g][i] = int16_t(g == 4 ? 255 - i : i);  // luma inverted
    SetPenColor(kCurvePenColor);
    ColorRamp ramp;
    BuildColorRamp(&ramp);
    TestFrame image(kCurveImageWidth, kCurveImageHeight);
    // 0xFF00FF7F is the colour the checks expect wherever the curve is drawn with the pen set
    // above.
    DrawCurve(tables, image.handle(), d.dialog, 36, true, ramp, 4);
    EXPECT_EQ(image.at(16, 5), 0xFF00FF7Fu);    // 255 at the left, on the top edge
    EXPECT_EQ(image.at(143, 132), 0xFF00FF7Fu);  // 1 at the right end: the bottom edge
    TestFrame hidden(kCurveImageWidth, kCurveImageHeight), background(kCurveImageWidth, kCurveImageHeight);
    // With the flag false, the image must hash the same as the plain curve background, so no curve
    // is drawn into it.
    DrawCurve(tables, hidden.handle(), d.dialog, 36, false, ramp, 4);
    CopyCurveBackground(background.frame);
    EXPECT_EQ(HashFrame(hidden), HashFrame(background));
    EXPECT_EQ(GetDrawingTarget(), nullptr);  // the saved target is put back
}

class OverlaysWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        memory_host::Install();
        // Overlays for a 160 x 120 picture in a 160 x 120 rectangle. Zebra and gamut marking are
        // switched on, and BeginMarking runs before any test calls a Mark function.
        ASSERT_TRUE(CreateMonitorOverlays(&o, HostRect{0, 0, 160, 120}, 160, 120));
        o.marks.zebraOn = o.marks.gamutWarningOn = true;
        BeginMarking(o.marks);
    }
    void TearDown() override {
        DisposeMonitorOverlays(&o);
        // Every pointer block that the overlays took must be freed by DisposeMonitorOverlays.
        EXPECT_EQ(memory_host::LivePointerBlocks(), 0);
    }
    MonitorOverlays o;
    const RECT all = {0, 0, 160, 120};
    // The warn colour with 16 bits per channel: full red.
    const uint16_t red[3] = {0xFF00, 0, 0};
};

TEST_F(OverlaysWin32, GamutMaskPaintsTheWarnColourOnlyWhereMarked) {
    // Rows are passed counted from the bottom: 119 - 5 is picture row 5 of 120.
    MarkGamut(o.marks, 10, 119 - 5, 120);  // picture row 5
    // The monitor surface is 162 x 122, a one-pixel frame around the 160 x 120 picture, so picture
    // pixel (10, 5) shows at (11, 6).
    Surface monitor(162, 122, 0x808080);
    PaintMonitorOverlays(&o, monitor.dc, all, red);
    EXPECT_FALSE(o.overlayHold);
    EXPECT_EQ(monitor.at(11, 6), 0xFF0000u);
    EXPECT_EQ(monitor.at(12, 6), 0x808080u);
    EXPECT_EQ(monitor.at(11, 7), 0x808080u);
    EXPECT_EQ(monitor.at(0, 0), 0x808080u);  // the frame of the control is left alone
}

TEST_F(OverlaysWin32, NothingMarkedPaintsNothingAndTicksDoNothing) {
    Surface monitor(162, 122, 0x808080);
    PaintMonitorOverlays(&o, monitor.dc, all, red);
    // Checks a sparse grid of pixels: every seventh row and every fifth column must still be grey.
    for (int y = 0; y < 122; y += 7)
        for (int x = 0; x < 162; x += 5) ASSERT_EQ(monitor.at(x, y), 0x808080u);
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 162, 122, nullptr, nullptr, nullptr, nullptr);
    if (!window) GTEST_SKIP() << "no display for windows";
    // With nothing marked, a timer tick must not advance the zebra phase.
    TickMonitorOverlays(&o, window, red);
    EXPECT_EQ(o.zebraPhase, 0);
    DestroyWindow(window);
}

TEST_F(OverlaysWin32, ZebraStripesFollowThePatternAndCrawlWithTheTimer) {
    // Every pixel is marked, so every interior monitor pixel shows the zebra pattern.
    for (int32_t row = 0; row < 120; ++row)
        for (int32_t x = 0; x < 160; ++x) MarkZebra(o.marks, x, row, 120);
    // Without a display there is no window to tick on; the painting is
    // checked all the same.
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 162, 122, nullptr, nullptr, nullptr, nullptr);
    if (window) TickMonitorOverlays(&o, window, red);
    EXPECT_EQ(o.zebraPhase, 0);  // held until the first overlay paint
    Surface monitor(162, 122, 0x808080);
    PaintMonitorOverlays(&o, monitor.dc, all, red);
    // Interior pixel (x, y) takes pattern bit x mod 8 of row y mod 8 (brush
    // origin at the DC's origin, the interior starts at (1, 1)).
    uint8_t rows[8];
    // The pattern for phase 0. The paint must use it, because no tick has advanced the phase yet.
    ZebraPatternRows(0, rows);
    int white = 0, black = 0;
    for (int y = 1; y < 121; ++y)
        for (int x = 1; x < 161; ++x) {
            // The top bit of a row byte is column 0 of the 8-pixel pattern.
            bool bit = rows[y % 8] & (0x80 >> (x % 8));
            uint32_t p = monitor.at(x, y);
            ASSERT_EQ(p, bit ? 0xFFFFFFu : 0u) << x << "," << y;
            (bit ? white : black) += 1;
        }
    EXPECT_EQ(black * 3, white);  // one pixel in four
    if (!window) GTEST_SKIP() << "no display for windows";
    // After the first overlay paint, a tick advances the phase from 0 to 1.
    TickMonitorOverlays(&o, window, red);
    EXPECT_EQ(o.zebraPhase, 1);
    DestroyWindow(window);
}

}  // namespace
