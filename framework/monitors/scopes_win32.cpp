/*
 * Draws the waveform, vectorscope and curve scopes into host offscreen work frames, copies the
 * results into the dialogs' images and stretches those onto the dialog controls. The waveform's
 * GDI graticule is kept in a module-wide cache keyed by the whole scale, redrawn only when the
 * scale's bytes change and otherwise copied in as one block. Each drawing entry returns without
 * output when a required frame handle is null or the work offscreen cannot be made.
 */
#include "scopes_win32.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/host/host_services.h"
#include "framework/monitors/drawing_win32.h"

namespace {
// PenColor channels are 16-bit; only the high byte reaches GDI.
COLORREF ColorOf(const PenColor& c) { return RGB(c.r >> 8, c.g >> 8, c.b >> 8); }

// The control's window rectangle in the dialog's client coordinates, inset.
bool ControlRect(HWND dialog, int controlId, int inset, RECT* r) {
    HWND control = dialog ? GetDlgItem(dialog, controlId) : nullptr;
    if (!control || !GetWindowRect(control, r)) return false;
    // GetWindowRect gives screen coordinates; mapping both corners into the dialog matches the
    // dialog's DC. A null dialog or missing control returns false and nothing is drawn.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(r), 2);
    InflateRect(r, -inset, -inset);
    return true;
}

// Draws an image over the control's rectangle inset by 2.
void ShowOnControl(FrameHandle image, HWND dialog, int controlId) {
    RECT r;
    if (!ControlRect(dialog, controlId, 2, &r)) return;
    // The whole image is stretched over the inset rectangle, so a control of another size scales
    // the picture.
    HostRect source = {0, 0, FrameWidth(**image), FrameHeight(**image)};
    HostRect destination = {r.left, r.top, r.right, r.bottom};
    HDC dc = GetDC(dialog);
    Host().DrawFrame(image, dc, &source, &destination);
    ReleaseDC(dialog, dc);
}

// A work offscreen of the host, freed on scope exit.
struct WorkImage {
    int16_t id = 0;
    FrameHandle frame = nullptr;
    WorkImage(int32_t w, int32_t h) {
        HostRect r = {0, 0, w, h};
        // frame stays null when the host returns nonzero; callers test it before drawing, and the
        // destructor then disposes nothing.
        if (Host().NewOffscreen(&id, &r) == 0) frame = Host().GetOffscreenFrame(id);
    }
    ~WorkImage() {
        if (frame) Host().DisposeOffscreen(id);
    }
};
}  // namespace

namespace {
// The last GDI graticule, kept because the scale changes only with the
// levels and the preview width while the scopes redraw on every update.
// Module-wide like the drawing target: the dialog draws on one thread.
struct GraticuleCache {
    bool valid = false;
    WaveformScale scale{};
    std::vector<uint32_t> pixels;
};
GraticuleCache g_graticule;

bool SameScale(const WaveformScale& a, const WaveformScale& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Copies the cached graticule into a 320 x 240 work frame, drawing it first
// when the scale changed.
void PutWaveformGraticule(const FrameBuffer& work, const WaveformScale& s) {
    size_t n = size_t(kWaveformWorkWidth) * size_t(kWaveformWorkHeight);
    // The cache copies the frame as one block, which works only when rows carry no padding; any
    // other stride draws directly every time.
    if (work.rowBytes != 4 * kWaveformWorkWidth) {
        DrawWaveformGraticule(work, s);
        return;
    }
    // The first call or a changed scale draws into the work frame and stores those pixels with the
    // scale as the new cache entry.
    if (!g_graticule.valid || !SameScale(g_graticule.scale, s)) {
        DrawWaveformGraticule(work, s);
        g_graticule.pixels.assign(work.pixels, work.pixels + n);
        g_graticule.scale = s;
        g_graticule.valid = true;
        return;
    }
    std::memcpy(work.pixels, g_graticule.pixels.data(), n * 4);
}
}  // namespace

// GDI pens and text draw into a screen-compatible memory bitmap, which CopyBitmapToFrame then
// turns into the 32-bit work frame.
void DrawWaveformGraticule(const FrameBuffer& work, const WaveformScale& s) {
    const int W = kWaveformWorkWidth, H = kWaveformWorkHeight;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, W, H);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all = {0, 0, W, H};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 2, ColorOf(kGraticuleColor));
    HPEN setupPen = CreatePen(PS_SOLID, 2, ColorOf(kSetupLineColor));
    // Height and width are both H / 2 tenths of a point at physical resolution: with H = 240 that
    // asks for 12-point characters; a failed font is skipped at deletion.
    HFONT font = CreatePointFont(dc, "Arial", H / 2, H / 2, kFontBold, false);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Right-aligned on the baseline, each label ends 2 pixels left of the plot margin at its
    // labelY.
    SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
    SetTextColor(dc, ColorOf(kGraticuleColor));
    SetBkMode(dc, TRANSPARENT);
    WaveformGraticuleLine lines[kMaxWaveformGraticuleLines];
    int n = WaveformGraticule(s, lines);
    for (int i = 0; i < n; ++i) {
        SelectObject(dc, lines[i].setup ? setupPen : pen);
        MoveToEx(dc, lines[i].x0, lines[i].y, nullptr);
        LineTo(dc, lines[i].x1, lines[i].y);
        if (lines[i].labelled) {
            char text[16];
            int len = std::snprintf(text, sizeof text, "%d", int(lines[i].ire));
            TextOutA(dc, s.marginX - 2, lines[i].labelY, text, len);
        }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(setupPen);
    if (font) DeleteObject(font);
    // Restoring the original bitmap first leaves the drawn bitmap out of any DC when it is copied
    // and deleted.
    SelectObject(dc, oldBitmap);
    CopyBitmapToFrame(dc, bitmap, work);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

void DrawWaveform(FrameHandle source, FrameHandle waveformImage, HWND dialog, int controlId, bool shown,
                  int32_t intensity, const SampleStats* stats, bool markSample, int32_t lineCount,
                  int32_t firstLine, bool chroma, int32_t levelsWhite, int32_t levelsBlack,
                  int32_t levelsBlackIre) {
    if (!source || !*source || !waveformImage || !*waveformImage) return;
    WorkImage work(kWaveformWorkWidth, kWaveformWorkHeight);
    if (!work.frame) return;
    WaveformOptions o;
    o.shown = shown;
    o.intensity = intensity;
    o.stats = stats;
    o.markSample = markSample;
    o.lineCount = lineCount;
    o.firstLine = firstLine;
    o.chroma = chroma;
    // The scale depends on the usable levels and the source width, so either change misses the
    // graticule cache.
    o.levels = UsableLevels(Levels{levelsWhite, levelsBlack, levelsBlackIre});
    WaveformScale scale = ComputeWaveformScale(FrameWidth(**source), o.levels);
    PutWaveformGraticule(**work.frame, scale);
    DrawWaveformTrace(**source, **work.frame, scale, o);
    ReduceWaveform(**work.frame, **waveformImage);
    ShowOnControl(waveformImage, dialog, controlId);
}

namespace {

void DrawVectorscopeWithGainSize(FrameHandle source, FrameHandle vectorscopeImage, HWND dialog, int controlId,
                                 bool shown, int32_t intensity, const SampleStats* stats, bool markSample,
                                 int32_t calibration, int32_t lineCount, int32_t firstLine,
                                 VectorscopeOverlay overlay, void* overlayContext, int32_t levelsWhite,
                                 int32_t levelsBlack, int32_t rw, int32_t rh) {
    if (!source || !*source || !vectorscopeImage || !*vectorscopeImage) return;
    WorkImage work(kVectorscopeWidth, kVectorscopeHeight);
    if (!work.frame) return;
    RECT r;
    // A found control overrides the passed gain size with its rectangle inset by 1; otherwise the
    // caller's rw and rh stand.
    if (ControlRect(dialog, controlId, 1, &r)) {
        rw = r.right - r.left;
        rh = r.bottom - r.top;
    }
    // The gain is built from white and black, with black IRE given as 0.
    VectorscopeGain gain = ComputeVectorscopeGain(calibration, Levels{levelsWhite, levelsBlack, 0}, rw, rh);
    VectorscopeOptions o;
    o.shown = shown;
    o.intensity = intensity;
    o.stats = stats;
    o.markSample = markSample;
    o.lineCount = lineCount;
    o.firstLine = firstLine;
    o.overlay = overlay;
    o.overlayContext = overlayContext;
    DrawVectorscopeImage(**source, work.frame, gain, o);
    const FrameBuffer& out = **vectorscopeImage;
    // The result reaches the caller's image only when size and row stride match the work frame;
    // otherwise the image keeps its old contents but is still shown.
    if (FrameWidth(out) == kVectorscopeWidth && FrameHeight(out) == kVectorscopeHeight &&
        out.rowBytes == (*work.frame)->rowBytes)
        Host().CopyBytes((*work.frame)->pixels, out.pixels, kVectorscopeHeight * out.rowBytes);
    ShowOnControl(vectorscopeImage, dialog, controlId);
}

}  // namespace

// The final levels argument is unnamed and ignored; the default gain size is the image's own width
// and height.
void DrawVectorscope(FrameHandle source, FrameHandle vectorscopeImage, HWND dialog, int controlId,
                     bool shown, int32_t intensity, const SampleStats* stats, bool markSample,
                     int32_t calibration, int32_t lineCount, int32_t firstLine, VectorscopeOverlay overlay,
                     void* overlayContext, int32_t levelsWhite, int32_t levelsBlack, int32_t) {
    DrawVectorscopeWithGainSize(source, vectorscopeImage, dialog, controlId, shown, intensity, stats, markSample,
                                calibration, lineCount, firstLine, overlay, overlayContext, levelsWhite,
                                levelsBlack, kVectorscopeWidth, kVectorscopeHeight);
}

void DrawVectorscopeForControl(FrameHandle source, FrameHandle vectorscopeImage, int32_t gainWidth,
                               int32_t gainHeight, int32_t calibration, int32_t lineCount, int32_t levelsWhite,
                               int32_t levelsBlack) {
    // With no dialog ControlRect fails, so gainWidth and gainHeight decide the gain; the trace is
    // drawn at intensity 65536 with no sample mark or overlay.
    DrawVectorscopeWithGainSize(source, vectorscopeImage, nullptr, 0, true, 65536, nullptr, false, calibration,
                                lineCount, 0, nullptr, nullptr, levelsWhite, levelsBlack, gainWidth, gainHeight);
}

void DrawCurve(const int16_t (*tables)[256], FrameHandle curveImage, HWND dialog, int controlId, bool shown,
               const ColorRamp& ramp, int32_t group) {
    if (!curveImage || !*curveImage) return;
    WorkImage work(kCurveImageWidth, kCurveImageHeight);
    if (!work.frame) return;
    RECT r;
    int32_t rw = kCurveImageWidth, rh = kCurveImageHeight;
    // As in the vectorscope, the control's inset size replaces the default image size, here with
    // an inset of 2.
    if (ControlRect(dialog, controlId, 2, &r)) {
        rw = r.right - r.left;
        rh = r.bottom - r.top;
    }
    // A null table list or a group outside 0..5 gives DrawCurveImage a null table.
    const int16_t* table = tables && group >= 0 && group < 6 ? tables[group] : nullptr;
    DrawCurveImage(work.frame, table, shown, ramp, rw, rh);
    const FrameBuffer& out = **curveImage;
    if (FrameWidth(out) == kCurveImageWidth && FrameHeight(out) == kCurveImageHeight &&
        out.rowBytes == (*work.frame)->rowBytes)
        Host().CopyBytes((*work.frame)->pixels, out.pixels, kCurveImageHeight * out.rowBytes);
    ShowOnControl(curveImage, dialog, controlId);
}
