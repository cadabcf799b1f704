/*
 * Draws the zebra and gamut overlays on the picture monitor with GDI. Each preview mask is
 * stretched into its own monochrome memory DC of the monitor's interior size, then painted through
 * the mask raster operation with a stripe pattern or a solid warn-colour brush.
 * PaintMonitorOverlays rescales and paints during the repaint and clears overlayHold;
 * TickMonitorOverlays then repaints from those scaled copies with the next stripe phase without
 * touching the masks.
 */
#include "overlays_win32.h"

namespace {
// On failure the partial DC or bitmap stays in the out-parameters, and the caller's dispose
// releases it through FreeMaskDC.
bool MakeMaskDC(int32_t w, int32_t h, HDC* dc, HBITMAP* bitmap, HGDIOBJ* old) {
    *dc = CreateCompatibleDC(nullptr);
    *bitmap = CreateBitmap(w, h, 1, 1, nullptr);
    if (!*dc || !*bitmap) return false;
    *old = SelectObject(*dc, *bitmap);
    return true;
}

void FreeMaskDC(HDC* dc, HBITMAP* bitmap, HGDIOBJ* old) {
    // The original bitmap goes back before deletion because a bitmap still selected into a DC
    // cannot be deleted; the reset pointers make a second call harmless.
    if (*dc && *old) SelectObject(*dc, *old);
    if (*bitmap) DeleteObject(*bitmap);
    if (*dc) DeleteDC(*dc);
    *dc = nullptr;
    *bitmap = nullptr;
    *old = nullptr;
}

// Stretches the shown part of a mask onto its monitor-sized copy.
void ScaleMask(const MaskBitmap* mask, HDC maskDC, int32_t w, int32_t h, const RECT& source) {
    // The mask bytes serve directly as a monochrome bitmap because both pad rows to 16 bits.
    HBITMAP bits = CreateBitmap(MaskWidth(mask), MaskHeight(mask), 1, 1, MaskBits(mask));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bits);
    // COLORONCOLOR drops rows and columns instead of combining them, so a shrunken mask keeps hard
    // on and off bits.
    SetStretchBltMode(maskDC, COLORONCOLOR);
    StretchBlt(maskDC, 0, 0, w, h, dc, source.left, source.top, source.right - source.left,
               source.bottom - source.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bits);
}

// Copies a scaled mask onto the monitor interior with a brush: the brush
// where the mask is set. Default colours make mask bits 1 white.
void PaintMask(HDC monitorDC, HDC maskDC, int32_t w, int32_t h, HBRUSH brush) {
    // In a blit from a monochrome source, 0 bits take the text colour and 1 bits the background
    // colour, so marked pixels arrive white for kOverlayRop; (1, 1) skips the monitor's border.
    COLORREF oldText = SetTextColor(monitorDC, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(monitorDC, RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(monitorDC, brush);
    BitBlt(monitorDC, 1, 1, w, h, maskDC, 0, 0, kOverlayRop);
    SelectObject(monitorDC, oldBrush);
    SetTextColor(monitorDC, oldText);
    SetBkColor(monitorDC, oldBack);
}

HBRUSH ZebraBrush(int32_t phase) {
    uint8_t rows[8];
    ZebraPatternRows(phase, rows);
    WORD words[8];  // monochrome bitmap rows are padded to 16 bits
    // The byte lands in the low byte of each word, which on little-endian Windows is the first
    // byte of the padded row.
    for (int i = 0; i < 8; ++i) words[i] = rows[i];
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, words);
    HBRUSH brush = CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
    DeleteObject(pattern);
    return brush;
}

HBRUSH WarnBrush(const uint16_t c[3]) { return CreateSolidBrush(RGB(c[0] >> 8, c[1] >> 8, c[2] >> 8)); }

void PaintBoth(MonitorOverlays* o, HDC dc, const uint16_t warnColor[3]) {
    if (ZebraShown(*o)) {
        HBRUSH brush = ZebraBrush(o->zebraPhase);
        PaintMask(dc, o->zebraMaskDC, o->interiorWidth, o->interiorHeight, brush);
        DeleteObject(brush);
    }
    if (GamutShown(*o)) {
        HBRUSH brush = WarnBrush(warnColor);
        PaintMask(dc, o->gamutMaskDC, o->interiorWidth, o->interiorHeight, brush);
        DeleteObject(brush);
    }
}
}  // namespace

bool ZebraShown(const MonitorOverlays& o) { return o.marks.zebraOn && o.marks.zebraPresent && o.zebraMaskDC; }
bool GamutShown(const MonitorOverlays& o) { return o.marks.gamutWarningOn && o.marks.gamutPresent && o.gamutMaskDC; }

bool CreateMonitorOverlays(MonitorOverlays* o, const HostRect& imageRect, int32_t interiorWidth,
                           int32_t interiorHeight) {
    o->marks.zebraMask = NewMaskBitmap(1, imageRect);
    o->marks.gamutMask = NewMaskBitmap(1, imageRect);
    // Sizes below 1 become 1 so the mask copies are never zero-sized.
    o->interiorWidth = interiorWidth > 0 ? interiorWidth : 1;
    o->interiorHeight = interiorHeight > 0 ? interiorHeight : 1;
    o->zebraPhase = 0;
    o->overlayHold = true;
    o->marks.zebraPresent = o->marks.gamutPresent = false;
    bool ok = o->marks.zebraMask && o->marks.gamutMask &&
              MakeMaskDC(o->interiorWidth, o->interiorHeight, &o->zebraMaskDC, &o->zebraMaskBitmap,
                         &o->zebraOldBitmap) &&
              MakeMaskDC(o->interiorWidth, o->interiorHeight, &o->gamutMaskDC, &o->gamutMaskBitmap,
                         &o->gamutOldBitmap);
    // A partial setup is torn down at once; the dispose copes with the null masks and handles a
    // failed step leaves.
    if (!ok) DisposeMonitorOverlays(o);
    return ok;
}

void DisposeMonitorOverlays(MonitorOverlays* o) {
    DisposeMaskBitmap(o->marks.zebraMask);
    DisposeMaskBitmap(o->marks.gamutMask);
    o->marks.zebraMask = o->marks.gamutMask = nullptr;
    o->marks.zebraPresent = o->marks.gamutPresent = false;
    FreeMaskDC(&o->zebraMaskDC, &o->zebraMaskBitmap, &o->zebraOldBitmap);
    FreeMaskDC(&o->gamutMaskDC, &o->gamutMaskBitmap, &o->gamutOldBitmap);
}

void PaintMonitorOverlays(MonitorOverlays* o, HDC monitorDC, const RECT& source, const uint16_t warnColor[3]) {
    // The hold covers the whole paint and is cleared only after both overlays are drawn, so ticks
    // resume from freshly scaled copies.
    o->overlayHold = true;
    if (ZebraShown(*o)) ScaleMask(o->marks.zebraMask, o->zebraMaskDC, o->interiorWidth, o->interiorHeight, source);
    if (GamutShown(*o)) ScaleMask(o->marks.gamutMask, o->gamutMaskDC, o->interiorWidth, o->interiorHeight, source);
    PaintBoth(o, monitorDC, warnColor);
    o->overlayHold = false;
}

void TickMonitorOverlays(MonitorOverlays* o, HWND monitor, const uint16_t warnColor[3]) {
    // Before the first paint the scaled copies hold nothing, and with no marks there is nothing to
    // repaint.
    if (o->overlayHold || !(ZebraShown(*o) || GamutShown(*o))) return;
    HDC dc = GetDC(monitor);
    if (!dc) return;
    o->zebraPhase += 1;
    PaintBoth(o, dc, warnColor);
    ReleaseDC(monitor, dc);
}
