#include "skin_detail_process.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <exception>
#include <vector>

#include "skin_detail_fast.h"
#include "framework/color/color_tables.h"
#include "framework/color/preview_statistics.h"
#include "framework/color/convolution.h"
#include "framework/color/convolution_paths.h"
#include "framework/color/levels.h"
#include "framework/host/frame_area.h"
#include "framework/host/numeric.h"
#include "framework/host/row_slices.h"
#include "skin_detail_settings.h"

namespace {

// ---- Saturation table -------------------------------------------------------

// floor(0.713 sqrt(s) + 0.5) >= k + 1 exactly when 1426 sqrt(s) >= 1000 (2k + 1),
// that is 1426^2 s >= 10^6 (2k + 1)^2: the table is built in integers, so both
// builds hold the same bytes without depending on floating point.
struct SaturationTableHolder {
    SaturationTable rows{};
};

constexpr SaturationTableHolder MakeSaturationTable() {
    SaturationTableHolder t{};
    for (int64_t row = 0; row < 180; ++row) {
        int64_t k = 0;  // grows with the column, so it is found incrementally
        for (int64_t column = 0; column < 256; ++column) {
            int64_t s = row * row + column * column;
            while (2033476 * s >= 1000000 * (2 * k + 1) * (2 * k + 1)) ++k;
            t.rows[row][column] = uint8_t(k);
        }
    }
    return t;
}

constexpr SaturationTableHolder kSaturation = MakeSaturationTable();
static_assert(kSaturation.rows[0][0] == 0 && kSaturation.rows[20][34] == 28 &&
                  kSaturation.rows[37][157] == 115,
              "saturation rule");

// ---- Hue table --------------------------------------------------------------

constexpr int32_t kUSpan = 2 * kMaxAbsU + 1;
constexpr int32_t kVSpan = 2 * kMaxAbsV + 1;
constexpr int32_t kChromaCells = kUSpan * kVSpan;

inline int32_t ChromaCell(int32_t u, int32_t v) { return (u + kMaxAbsU) * kVSpan + (v + kMaxAbsV); }

// The arctangent runs once per colour difference, not once per pixel.
int32_t g_hueTable[kChromaCells];

int32_t LiteralHue(int32_t u, int32_t v) {
    int32_t hue = TruncToInt32(std::atan2(double(v), double(u)) * 65536.0);
    if (v < 0) hue += kHueTurn;
    return hue;
}

bool FillHueTable() {
    for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u)
        for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v) g_hueTable[ChromaCell(u, v)] = LiteralHue(u, v);
    return true;
}

const int32_t* HueTable() {
    static const bool filled = FillHueTable();
    (void)filled;
    return g_hueTable;
}

// ---- Selection --------------------------------------------------------------

bool HueSelected(int32_t hue, int32_t lo, int32_t hi, bool preview) {
    if (preview) return lo <= hi ? (lo <= hue && hue <= hi) : (hue >= lo || hue <= hi);
    return lo <= hi ? (lo < hue && hue < hi) : (hue > lo || hue < hi);
}

SkinPixelClass ClassifyHueSat(const SkinDetailDerived& d, bool preview, int32_t hue, int32_t sat) {
    if (!d.allHues && !HueSelected(hue, d.hueLo, d.hueHi, preview)) return kSkinNone;
    if (d.lowerT <= sat && sat <= d.upperT) return kSkinCore;
    bool soft = preview ? (d.lowSoft <= sat && sat <= d.highSoft)
                        : (d.lowSoft < sat && sat < d.highSoft);
    return soft ? kSkinSoft : kSkinNone;
}

// The class of every colour difference for the last parameters used. The
// parameters rarely change between frames, so the table is kept.
struct SelectionCache {
    bool valid = false;
    bool preview = false;
    SkinDetailDerived key{};
    uint8_t classes[kChromaCells];
};

bool SameWindow(const SkinDetailDerived& a, const SkinDetailDerived& b) {
    return a.lowerT == b.lowerT && a.upperT == b.upperT && a.lowSoft == b.lowSoft &&
           a.highSoft == b.highSoft && a.hueLo == b.hueLo && a.hueHi == b.hueHi &&
           a.allHues == b.allHues;
}

const uint8_t* SelectionTable(const SkinDetailDerived& d, bool preview, SelectionCache& c) {
    if (c.valid && c.preview == preview && SameWindow(c.key, d)) return c.classes;
    const int32_t* hues = HueTable();
    for (int32_t u = -kMaxAbsU; u <= kMaxAbsU; ++u) {
        const uint8_t* satRow = kSaturation.rows[u < 0 ? -u : u];
        for (int32_t v = -kMaxAbsV; v <= kMaxAbsV; ++v) {
            int32_t cell = ChromaCell(u, v);
            c.classes[cell] = ClassifyHueSat(d, preview, hues[cell], satRow[v < 0 ? -v : v]);
        }
    }
    c.key = d;
    c.preview = preview;
    c.valid = true;
    return c.classes;
}

// Brings a hue bound into 0..411773, as adding or subtracting whole turns
// until it lies there would, without looping on huge values.
int32_t WrapHue(int64_t bound) {
    int64_t r = bound % kHueTurn;
    return int32_t(r < 0 ? r + kHueTurn : r);
}

inline int32_t ClampInt64Byte(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : int32_t(v)); }

// ---- Frame pass -------------------------------------------------------------

struct PassFrames {
    const FrameBuffer* source;
    const FrameBuffer* blurred;  // may be the destination itself
    const FrameBuffer* destination;
    int32_t width, height;
};

// Cell of a pixel's colour difference as three lookups: the cell index is
// linear in U and V, and U and V are sums of one table entry per channel.
struct CellIndex {
    int32_t r[256], g[256], b[256];
};

bool FillCellIndex(CellIndex* t) {
    const ChromaTables& c = GetChromaTables();
    for (int32_t i = 0; i < 256; ++i) {
        t->r[i] = ChromaCell(-c[0][i], c[3][i]);  // carries the offsets of both ranges
        t->g[i] = -c[1][i] * kVSpan - c[4][i];
        t->b[i] = c[2][i] * kVSpan - c[5][i];
    }
    return true;
}

const CellIndex& Cells() {
    static CellIndex table;
    static const bool filled = FillCellIndex(&table);
    (void)filled;
    return table;
}

inline int32_t CellOf(const CellIndex& t, uint32_t pixel) {
    return t.r[pixel >> 16 & 255] + t.g[pixel >> 8 & 255] + t.b[pixel & 255];
}

// A selected pixel's R, G, B blended with the blurred pixel's; alpha and the
// unselected pixels keep the source's.
inline uint32_t BlendPixel(uint32_t p, uint32_t bp, uint8_t cls, int32_t detail) {
    if (cls == kSkinNone) return p;
    auto blend = cls == kSkinCore ? SkinCoreBlend : SkinSoftBlend;
    return (p & 0xFF000000u) |
           uint32_t(blend(int32_t(bp >> 16 & 255), int32_t(p >> 16 & 255), detail)) << 16 |
           uint32_t(blend(int32_t(bp >> 8 & 255), int32_t(p >> 8 & 255), detail)) << 8 |
           uint32_t(blend(int32_t(bp & 255), int32_t(p & 255), detail));
}

// Render mode, detail 0..99: the classes of a run of pixels first, then the
// run blended at once.
void SkinRenderPass(const PassFrames& f, const uint8_t* classes, int32_t detail) {
    const CellIndex& cells = Cells();
    constexpr int32_t kRun = 256;
    uint8_t runClasses[kRun];
    for (int32_t y = 0; y < f.height; ++y) {
        const uint32_t* s = FrameRow(*f.source, y);
        const uint32_t* q = FrameRow(*f.blurred, y);
        uint32_t* o = FrameRow(*f.destination, y);
        for (int32_t x = 0; x < f.width; x += kRun) {
            const int32_t n = f.width - x < kRun ? f.width - x : kRun;
            for (int32_t i = 0; i < n; ++i) runClasses[i] = classes[CellOf(cells, s[x + i])];
            SkinBlendRow(s + x, q + x, runClasses, n, detail, o + x);
        }
    }
}

// Every other case, pixel by pixel: preview mode with its statistics and grey
// view, and detail below 0 (blends that need clamping).
template <bool kPreview>
void SkinPass(const PassFrames& f, const uint8_t* classes, const SkinDetailDerived& d, bool grey,
              PreviewStatistics* st) {
    const CellIndex& cells = Cells();
    const LumaTables& l = GetLumaTables();
    for (int32_t y = 0; y < f.height; ++y) {
        const uint32_t* s = FrameRow(*f.source, y);
        const uint32_t* q = FrameRow(*f.blurred, y);
        uint32_t* o = FrameRow(*f.destination, y);
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = s[x];
            const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            const uint8_t cls = classes[CellOf(cells, p)];
            uint32_t out = p;
            if (cls == kSkinNone) {
                if (kPreview && grey) {
                    uint32_t luma = uint32_t(l[0][r] + l[1][g] + l[2][b]);
                    out = (p & 0xFF000000u) | luma << 16 | luma << 8 | luma;
                }
            } else if (d.blur) {
                out = BlendPixel(p, q[x], cls, d.detail);
            }
            // detail 100: the blend gives the source exactly, nothing to read.
            o[x] = out;
            if (kPreview) {
                st->Add(out >> 16 & 255, out >> 8 & 255, out & 255, uint32_t(l[0][r] + l[1][g] + l[2][b]));
            }
        }
    }
}

// Render mode with nothing to blend in: the picture as it is.
void CopyPass(const PassFrames& f) {
    for (int32_t y = 0; y < f.height; ++y)
        std::memcpy(FrameRow(*f.destination, y), FrameRow(*f.source, y), size_t(f.width) * 4);
}

// What the instance keeps between frames: the selection of the last window,
// tight copies for frames whose geometry differs from the source's, and one
// set of blur line buffers per slice.
struct SkinDetailState {
    SelectionCache selection;
    std::vector<uint32_t> tightSource, tightBlur;
    std::vector<ConvolutionBuffers> slices;
};

FrameBuffer TightFrame(std::vector<uint32_t>* store, int32_t width, int32_t height) {
    store->resize(size_t(width) * size_t(height));
    FrameBuffer f{};
    f.right = width;
    f.bottom = height;
    f.rowBytes = 4 * width;
    f.pixels = store->data();
    return f;
}

const int16_t kBox[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
// 16-bit components of 128: high bytes 0, so the border is black.
constexpr BorderColor kBlurBorder{128, 128, 128};

void Blur(const FrameBuffer& source, const FrameBuffer& target) {
    FrameBuffer src = source, dst = target;
    FrameBuffer* srcMaster = &src;
    FrameBuffer* dstMaster = &dst;
    ConvolveFrame(&srcMaster, &dstMaster, 3, 3, kBox, kBox, kBox, kBox, 9, 0, kBlurBorder);
}

uint32_t* FrameRowTarget(void* frame, int32_t memoryRow) {
    return FrameRow(*static_cast<const FrameBuffer*>(frame), memoryRow);
}

// Render mode on frames of one geometry that share no memory: each slice
// blurs its rows of the source into the destination (reading the rows
// around them from the source) and blends them there. False when a slice's
// blur could not run; the whole-frame pass then writes every row again.
bool RenderInSlices(const FrameBuffer& source, const FrameBuffer& destination,
                    const SkinDetailDerived& d, const uint8_t* classes, RenderContext& context,
                    SkinDetailState& state) {
    const int32_t width = FrameWidth(source), height = FrameHeight(source);
    const int32_t count = RowSliceCount(context, width, height);
    try {
        if (state.slices.size() < size_t(count)) state.slices.resize(size_t(count));
    } catch (const std::exception&) {
        return false;
    }
    std::vector<char> ran(size_t(count), 0);
    ForEachRowSlice(context, height, count, [&](int32_t slice, RowRange rows) {
        FrameBuffer target = destination;
        const ConvolutionRowSink sink{FrameRowTarget, nullptr, &target};
        if (!ConvolveRowsSeparable(source, 3, 3, kBox, 9, 0, kBlurBorder, sink,
                                   state.slices[size_t(slice)], rows.first, rows.end))
            return;
        const FrameBuffer sourceRows = FrameRows(source, rows.first, rows.end);
        const FrameBuffer destinationRows = FrameRows(destination, rows.first, rows.end);
        const PassFrames f{&sourceRows, &destinationRows, &destinationRows, width,
                           rows.end - rows.first};
        if (d.detail >= 0)
            SkinRenderPass(f, classes, d.detail);
        else
            SkinPass<false>(f, classes, d, false, nullptr);
        ran[size_t(slice)] = 1;
    });
    for (char r : ran)
        if (!r) return false;
    return true;
}

void SampleInto(SampleStats* stats, const Levels& levels) {
    stats->sampleR = stats->sampleSourceR;
    stats->sampleG = stats->sampleSourceG;
    stats->sampleB = stats->sampleSourceB;
    stats->sampleLuma =
        LumaReadout(LumaOf(stats->sampleSourceR, stats->sampleSourceG, stats->sampleSourceB), levels);
}

}  // namespace

const SaturationTable& GetSaturationTable() { return kSaturation.rows; }

int32_t SkinHueOf(int32_t u, int32_t v) { return HueTable()[ChromaCell(u, v)]; }

SkinDetailDerived DeriveSkinDetailValues(int32_t hueWidth, int32_t centreAngle,
                                         int32_t lowerSaturation, int32_t upperSaturation,
                                         int32_t detail) {
    SkinDetailDerived d{};
    // Above 100 the blurred pixel would get a negative weight, and there is no
    // blur to give it: such values leave the picture untouched, as 100 does.
    d.detail = detail > 100 ? 100 : detail;
    d.blur = d.detail < 100;
    // The lower threshold is multiplied by 71113/65536, the upper one divided.
    d.lowerT = (int64_t(lowerSaturation) * 71113 + 32768) >> 16;
    d.upperT = (int64_t(upperSaturation) * 65536) / 71113;
    d.lowSoft = (d.lowerT * 58982) >> 16;   // about 0.9 x lowerT
    d.highSoft = (d.upperT * 72090) >> 16;  // about 1.1 x upperT
    int64_t c = ((-int64_t(centreAngle)) % 3600) / 10;  // whole degrees, -359..359
    int64_t half = hueWidth / 2;
    d.hueLo = WrapHue((c - half) * kHuePerDegree);
    d.hueHi = WrapHue((c + half) * kHuePerDegree);
    d.allHues = SkinHueWindowCoversAllHues(hueWidth);
    return d;
}

bool SkinHueWindowCoversAllHues(int32_t hueWidth) { return hueWidth >= 360; }

SkinPixelClass ClassifySkin(const SkinDetailDerived& d, bool preview, int32_t u, int32_t v) {
    return ClassifyHueSat(d, preview, SkinHueOf(u, v),
                          kSaturation.rows[u < 0 ? -u : u][v < 0 ? -v : v]);
}

int32_t SkinCoreBlend(int32_t blurred, int32_t source, int32_t detail) {
    int64_t exact = int64_t(blurred) * (100 - int64_t(detail)) + int64_t(source) * detail;
    return ClampInt64Byte(exact / 100);
}

int32_t SkinSoftBlend(int32_t blurred, int32_t source, int32_t detail) {
    int64_t exact =
        int64_t(blurred) * (100 - int64_t(detail)) + int64_t(source) * (100 + int64_t(detail));
    return ClampInt64Byte(exact / 200);
}

void SkinBlendPixels(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                     int32_t from, int32_t count, int32_t detail, uint32_t* out) {
    for (int32_t x = from; x < count; ++x) out[x] = BlendPixel(source[x], blurred[x], classes[x], detail);
}

void SkinBlendRow(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                  int32_t count, int32_t detail, uint32_t* out) {
    const int32_t done = SkinBlendRowSse2(source, blurred, classes, count, detail, out);
    SkinBlendPixels(source, blurred, classes, done, count, detail, out);
}

void SkinDetailFrame(const FrameBuffer& source, const FrameBuffer& destination, int32_t hueWidth,
                     int32_t centreAngle, int32_t lowerSaturation, int32_t upperSaturation,
                     int32_t spare, int32_t detail, uint8_t previewSelection, SampleStats* stats,
                     int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre) {
    RenderContext context;
    SkinDetailFrame(source, destination, hueWidth, centreAngle, lowerSaturation, upperSaturation,
                    spare, detail, previewSelection, stats, levelsWhite, levelsBlack,
                    levelsBlackIre, context);
}

void SkinDetailFrame(const FrameBuffer& source, const FrameBuffer& destination, int32_t hueWidth,
                     int32_t centreAngle, int32_t lowerSaturation, int32_t upperSaturation,
                     int32_t spare, int32_t detail, uint8_t previewSelection, SampleStats* stats,
                     int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre,
                     RenderContext& context) {
    SkinDetailState& state = FilterRenderState<SkinDetailState>(context);
    (void)spare;  // carried for the record's sake; nothing depends on it
    const bool preview = stats != nullptr;
    const Levels levels = UsableLevels(Levels{levelsWhite, levelsBlack, levelsBlackIre});
    SkinDetailDerived d =
        DeriveSkinDetailValues(hueWidth, centreAngle, lowerSaturation, upperSaturation, detail);
    const int32_t width = FrameWidth(source), height = FrameHeight(source);
    const int32_t destWidth = FrameWidth(destination), destHeight = FrameHeight(destination);
    PreviewStatistics st;
    PassFrames f{&source, &destination, &destination, width, height};
    FrameBuffer tightSource{}, tightBlur{};
    if (width > 0 && height > 0 && destWidth > 0 && destHeight > 0) {
        const bool sameGeometry = destWidth == width && destHeight == height &&
                                  destination.rowBytes == source.rowBytes;
        if (!preview && d.blur && sameGeometry && !FramesShareMemory(source, destination) &&
            RenderInSlices(source, destination, d, SelectionTable(d, preview, state.selection),
                           context, state))
            return;
        if (d.blur && sameGeometry) {
            Blur(source, destination);
        } else if (d.blur) {
            // The blur writes with the source's geometry; give it frames of its
            // own, then write the common area with the destination's.
            const uint64_t pixels = uint64_t(width) * uint64_t(height);
            bool ok = pixels <= uint64_t(SIZE_MAX / 8);  // the byte count fits size_t
            if (ok) {
                try {
                    tightSource = TightFrame(&state.tightSource, width, height);
                    tightBlur = TightFrame(&state.tightBlur, width, height);
                } catch (const std::exception&) {
                    ok = false;
                }
            }
            if (ok) {
                for (int32_t y = 0; y < height; ++y)
                    std::memcpy(FrameRow(tightSource, y), FrameRow(source, y), size_t(width) * 4);
                Blur(tightSource, tightBlur);
                f.blurred = &tightBlur;
            } else {
                d.blur = false;  // no room for a blurred copy: the picture passes unchanged
            }
        }
        if (!sameGeometry) {
            const FrameArea area = CommonArea(source, destination);
            f.width = area.width;
            f.height = area.height;
        }
        if (preview)
            SkinPass<true>(f, SelectionTable(d, preview, state.selection), d, previewSelection != 0, &st);
        else if (!d.blur)
            CopyPass(f);
        else if (d.detail >= 0)
            SkinRenderPass(f, SelectionTable(d, preview, state.selection), d.detail);
        else
            SkinPass<false>(f, SelectionTable(d, preview, state.selection), d, false, nullptr);
    }
    if (preview) {
        st.Store(levels, stats);
        SampleInto(stats, levels);
    }
}

void RenderSkinDetail(uint8_t* settings, const FrameBuffer& source,
                      const FrameBuffer& destination, RenderContext& context) {
    const SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SkinDetailFrame(source, destination, s.hueWidth, s.centreAngle, s.lowerSaturation,
                    s.upperSaturation, s.spare, s.detail, 0, nullptr, s.levelsWhite,
                    s.levelsBlack, s.levelsBlackIre, context);
}

void PreviewSkinDetail(uint8_t* settings, const FrameBuffer& sourcePreview,
                       const FrameBuffer& processedPreview, RenderContext* context) {
    SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SampleStats stats;
    std::memcpy(&stats, &s.stats, sizeof stats);
    RenderContext own;
    SkinDetailFrame(sourcePreview, processedPreview, s.hueWidth, s.centreAngle,
                    s.lowerSaturation, s.upperSaturation, s.spare, s.detail, s.previewSelection,
                    &stats, s.levelsWhite, s.levelsBlack, s.levelsBlackIre, context ? *context : own);
    std::memcpy(&s.stats, &stats, sizeof stats);
}

void SkinDetailSample(uint8_t* settings) {
    SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SampleStats stats;
    std::memcpy(&stats, &s.stats, sizeof stats);
    SampleInto(&stats, SkinDetailLevels(s));
    std::memcpy(&s.stats, &stats, sizeof stats);
}
