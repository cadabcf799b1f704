#include "waveform.h"

#include <algorithm>
#include <vector>

#include "framework/color/color_tables.h"

namespace {
constexpr int32_t W = kWaveformWorkWidth;
constexpr int32_t H = kWaveformWorkHeight;

// Results that only leave int32 for absurd levels are saturated rather than
// wrapped; for every real levels choice they are the 32-bit values.
int32_t Sat(int64_t v) {
    return int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}
int32_t FixedToInt64(int64_t a) { return Sat((a + 32768) >> 16); }

void SetPixel(const FrameBuffer& f, int32_t x, int32_t memoryRow, uint32_t word) {
    if (x < 0 || memoryRow < 0 || x >= FrameWidth(f) || memoryRow >= FrameHeight(f)) return;
    FrameRow(f, memoryRow)[x] = word;
}

// Top-down y of the graticule line for a number of code values above 0 IRE
// of the plot: an odd row, so that the 2-pixel line fills exactly one row
// of the reduced image.
int32_t GraticuleY(const WaveformScale& s, int32_t codes) {
    int32_t even = (H - int32_t((int64_t(codes) * s.yScale + 32768) >> 16) - s.marginY) & ~1;
    return even - 1;
}
}  // namespace

WaveformScale ComputeWaveformScale(int32_t sourceWidth, const Levels& given) {
    Levels l = UsableLevels(given);
    WaveformScale s{};
    int64_t setup = l.blackIre == kSetupMarker ? 0x78000 : int64_t(l.blackIre) * 65536;
    int64_t range = int64_t(l.white) - l.black;
    s.irePerCode = Sat(std::max<int64_t>(1, (100 * 65536 - setup) / range));
    s.zeroCode = Sat(l.black - setup / s.irePerCode);
    s.codes100 = Sat(int64_t(l.white) - s.zeroCode);
    int64_t low = FixedToInt64(int64_t(s.irePerCode) * -int64_t(s.zeroCode));
    int64_t high = FixedToInt64(int64_t(s.irePerCode) * (255 - int64_t(s.zeroCode)));
    s.lowIre = Sat(((low - 9) / 10) * 10);
    s.highIre = Sat(((high + 9) / 10) * 10);
    s.marginX = W / 11;
    s.marginY = H / 30;
    s.span = std::max<int32_t>(10, Sat(int64_t(s.highIre) - s.lowIre));
    int32_t steps = s.span / 10;
    s.plotH = ((H - 2 * s.marginY) / steps) * steps;
    s.marginY = (H + 1 - s.plotH) / 2;
    int32_t plotW = W - s.marginX / 3 - s.marginX;
    s.xScale = Sat(std::max<int64_t>(1, int64_t(sourceWidth) * 65536 / plotW));
    int64_t spanCodes = std::max<int64_t>(1, int64_t(s.codes100) * s.span / 100);
    s.yScale = Sat(std::max<int64_t>(1, int64_t(s.plotH) * 65536 / spanCodes));
    s.lastCol = sourceWidth > 0 ? Sat(int64_t(sourceWidth) * 65536 / s.xScale + s.marginX - 1)
                                : s.marginX - 1;
    s.lastCol = std::min(s.lastCol, W - 1);
    s.codeOffset = Sat((-int64_t(s.lowIre) * s.codes100 - int64_t(s.zeroCode) * 100 + 50) / 100);
    s.maxLevel = Sat((int64_t(s.plotH) * 65536 + 32767) / s.yScale);
    return s;
}

int32_t WaveformLevelRow(const WaveformScale& s, int64_t level) {
    return Sat(((level * s.yScale + 32768) >> 16) + s.marginY);
}

int32_t ScopeRowStep(int32_t lineCount, int32_t sourceHeight) {
    if (lineCount <= 0) return lineCount == 0 ? 1 : 0;
    return std::max<int32_t>(1, Sat((int64_t(lineCount) / 2 + sourceHeight) / lineCount));
}

int WaveformGraticule(const WaveformScale& s, WaveformGraticuleLine* lines) {
    int n = 0;
    for (int32_t k = 0; k <= s.span && n < kMaxWaveformGraticuleLines - 1; k += 10) {
        int32_t codes = Sat(int64_t(k) * s.codes100 / 100);
        WaveformGraticuleLine& line = lines[n++];
        line.y = GraticuleY(s, codes);
        line.ire = k + s.lowIre;
        line.labelled = line.ire % 20 == 0;
        line.x0 = line.labelled ? s.marginX : W - s.lastCol;
        line.x1 = s.lastCol;
        line.setup = false;
        line.labelY = line.y + 1 + 5;
    }
    WaveformGraticuleLine& setup = lines[n++];
    setup.y = GraticuleY(s, Sat((75 - int64_t(s.lowIre) * 10) * s.codes100 / 1000));
    setup.ire = 7;
    setup.labelled = false;
    setup.x0 = s.marginX;
    setup.x1 = s.lastCol;
    setup.setup = true;
    setup.labelY = 0;
    return n;
}

void PaintWaveformGraticuleLines(const FrameBuffer& work, const WaveformScale& s) {
    WaveformGraticuleLine lines[kMaxWaveformGraticuleLines];
    int n = WaveformGraticule(s, lines);
    int32_t height = FrameHeight(work);
    for (int32_t y = 0; y < height; ++y) std::fill_n(FrameRow(work, y), FrameWidth(work), 0u);
    for (int i = 0; i < n; ++i) {
        uint32_t word = ScaledPixel(lines[i].setup ? kSetupLineColor : kGraticuleColor, 65536);
        // A 2-pixel pen on row y covers rows y - 1 and y.
        for (int32_t y = lines[i].y - 1; y <= lines[i].y; ++y)
            for (int32_t x = lines[i].x0; x <= lines[i].x1; ++x) SetPixel(work, x, height - 1 - y, word);
    }
}

namespace {
// Column-wise bar spans of the deferred chroma: +1 at a bar's bottom row and
// -1 at its top, per column; a running sum up the rows says whether any bar
// covers a pixel. Module-wide and reused: the scopes draw on one thread.
std::vector<int32_t> g_barEdges;

// The trace of the chosen rows. Literally, each sample's chroma bar fills
// the still-black pixels of its column at once. Deferred (fast), the bars
// are only collected and filled after all luma points are set: a pixel then
// ends as luma when any sample hit it, else as chroma when it was black and
// any bar covers it - the literal outcome whenever the luma colour is not
// black itself.
void TraceRows(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
               const WaveformOptions& o, bool deferChroma) {
    uint32_t luma = ScaledPixel(kWaveformLumaColor, o.intensity);
    uint32_t chroma = ScaledPixel(kWaveformChromaColor, o.intensity);
    const LumaTables& lt = GetLumaTables();
    const ChromaTables& ct = GetChromaTables();
    const ChromaAmplitudeTable& amp = GetChromaAmplitudeTable();
    int32_t sw = FrameWidth(source), sh = FrameHeight(source);
    int32_t workW = FrameWidth(work), workH = FrameHeight(work);
    int32_t step = ScopeRowStep(o.lineCount, sh);
    int32_t firstCol = std::max<int32_t>(0, s.marginX), lastCol = std::min(s.lastCol, workW - 1);
    if (sw <= 0 || lastCol < firstCol) return;
    int32_t columns = lastCol - firstCol + 1;
    int32_t chromaTopRow = WaveformLevelRow(s, s.maxLevel);
    bool anyBar = false;
    if (deferChroma) g_barEdges.assign(size_t(workH + 1) * size_t(columns), 0);
    for (int32_t row = std::max<int32_t>(0, o.firstLine); row < sh; row += step) {
        const uint32_t* src = FrameRow(source, row);
        for (int32_t c = firstCol; c <= lastCol; ++c) {
            int32_t sx = int32_t((int64_t(c - s.marginX) * s.xScale + 32768) >> 16);
            uint32_t p = src[std::min(sx, sw - 1)];
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            int64_t level = int64_t(lt[0][r] + lt[1][g] + lt[2][b]) + s.codeOffset;
            int32_t y = WaveformLevelRow(s, level);
            if (y >= 0 && y < workH) FrameRow(work, y)[c] = luma;
            if (!o.chroma) continue;
            int32_t u = -ct[0][r] - ct[1][g] + ct[2][b];
            int32_t v = ct[3][r] - ct[4][g] - ct[5][b];
            int32_t a = amp[u < 0 ? -u : u][v < 0 ? -v : v];
            if (a <= 0) continue;
            int32_t top = std::min({WaveformLevelRow(s, level + a), chromaTopRow, workH});
            int32_t bottom = std::max<int32_t>(0, level - a > 0 ? WaveformLevelRow(s, level - a) : WaveformLevelRow(s, 0));
            if (bottom >= top) continue;
            if (deferChroma) {
                g_barEdges[size_t(bottom) * size_t(columns) + size_t(c - firstCol)] += 1;
                g_barEdges[size_t(top) * size_t(columns) + size_t(c - firstCol)] -= 1;
                anyBar = true;
                continue;
            }
            for (int32_t yy = bottom; yy < top; ++yy) {
                uint32_t& w = FrameRow(work, yy)[c];
                if (w == 0) w = chroma;
            }
        }
        if (step == 0) break;
    }
    if (!anyBar) return;
    std::vector<int32_t> cover(size_t(columns), 0);
    for (int32_t yy = 0; yy < workH; ++yy) {
        const int32_t* edges = &g_barEdges[size_t(yy) * size_t(columns)];
        uint32_t* line = FrameRow(work, yy) + firstCol;
        for (int32_t k = 0; k < columns; ++k) {
            cover[size_t(k)] += edges[k];
            if (cover[size_t(k)] > 0 && line[k] == 0) line[k] = chroma;
        }
    }
}

void DrawMarker(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
                const WaveformOptions& o) {
    int32_t sw = FrameWidth(source);
    if (!o.markSample || !o.stats || o.stats->sampleX < 0 || sw <= 0) return;
    uint32_t marker = ScaledPixel(kScopeMarkerColor, o.intensity);
    int32_t xs = Sat(int64_t(s.lastCol - s.marginX) * 65536 / sw);
    int64_t level = int64_t(LumaOf(o.stats->sampleR, o.stats->sampleG, o.stats->sampleB)) + s.codeOffset;
    // Kept near the image so the cross's offsets cannot overflow; a cross
    // further out paints nothing either way.
    int32_t x = int32_t(std::clamp<int64_t>(((int64_t(o.stats->sampleX) * xs) >> 16) + s.marginX, -16, W + 16));
    int32_t r = std::clamp<int32_t>(WaveformLevelRow(s, level), -16, H + 16);
    for (int32_t dx = -4; dx <= 4; ++dx) {
        SetPixel(work, x + dx, r, marker);
        SetPixel(work, x + dx, r + 1, marker);
    }
    for (int32_t dy = -4; dy <= 4; ++dy) {
        SetPixel(work, x, r + dy, marker);
        SetPixel(work, x + 1, r + dy, marker);
    }
}
}  // namespace

void DrawWaveformTrace(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
                       const WaveformOptions& o) {
    if (!o.shown) return;
    bool deferChroma = o.chroma && ScaledPixel(kWaveformLumaColor, o.intensity) != 0;
    TraceRows(source, work, s, o, deferChroma);
    DrawMarker(source, work, s, o);
}

void DrawWaveformTraceLiteral(const FrameBuffer& source, const FrameBuffer& work, const WaveformScale& s,
                              const WaveformOptions& o) {
    if (!o.shown) return;
    TraceRows(source, work, s, o, false);
    DrawMarker(source, work, s, o);
}

void ReduceWaveform(const FrameBuffer& work, const FrameBuffer& out) {
    int32_t w = std::min(FrameWidth(out), FrameWidth(work) / 2);
    int32_t h = std::min(FrameHeight(out), FrameHeight(work) / 2);
    for (int32_t j = 0; j < h; ++j) {
        const uint32_t* a = FrameRow(work, 2 * j);
        const uint32_t* b = FrameRow(work, 2 * j + 1);
        uint32_t* o = FrameRow(out, j);
        for (int32_t i = 0; i < w; ++i) {
            uint32_t p0 = a[2 * i], p1 = a[2 * i + 1], p2 = b[2 * i], p3 = b[2 * i + 1];
            uint32_t r = (((p0 >> 16) & 255) + ((p1 >> 16) & 255) + ((p2 >> 16) & 255) + ((p3 >> 16) & 255)) / 4;
            uint32_t g = (((p0 >> 8) & 255) + ((p1 >> 8) & 255) + ((p2 >> 8) & 255) + ((p3 >> 8) & 255)) / 4;
            uint32_t bl = ((p0 & 255) + (p1 & 255) + (p2 & 255) + (p3 & 255)) / 4;
            o[i] = r << 16 | g << 8 | bl;
        }
    }
}
