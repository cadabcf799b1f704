#include "skin_detail_process.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "framework/color/color_tables.h"
#include "framework/color/convolution.h"
#include "framework/color/levels.h"
#include "framework/host/numeric.h"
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
    if (!HueSelected(hue, d.hueLo, d.hueHi, preview)) return kSkinNone;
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
SelectionCache g_selection;

bool SameWindow(const SkinDetailDerived& a, const SkinDetailDerived& b) {
    return a.lowerT == b.lowerT && a.upperT == b.upperT && a.lowSoft == b.lowSoft &&
           a.highSoft == b.highSoft && a.hueLo == b.hueLo && a.hueHi == b.hueHi;
}

const uint8_t* SelectionTable(const SkinDetailDerived& d, bool preview) {
    SelectionCache& c = g_selection;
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

struct Statistics {
    uint32_t minR = 32768, minG = 32768, minB = 32768, minY = 32768;
    uint32_t maxR = 0, maxG = 0, maxB = 0, maxY = 0;
    uint64_t sumR = 0, sumG = 0, sumB = 0, sumY = 0;
    uint64_t count = 0;
};

inline void Track(uint32_t value, uint32_t* lo, uint32_t* hi, uint64_t* sum) {
    if (value < *lo) *lo = value;
    if (value > *hi) *hi = value;
    *sum += value;
}

struct PassFrames {
    const FrameBuffer* source;
    const FrameBuffer* blurred;  // may be the destination itself
    const FrameBuffer* destination;
    int32_t width, height;
};

// Blends for detail 0..100: every term is non-negative and small, so the
// exact quotient is an unsigned division by a constant.
inline uint32_t CoreBlendInRange(uint32_t blurred, uint32_t source, uint32_t wBlur, uint32_t wKeep) {
    return (blurred * wBlur + source * wKeep) / 100;
}
inline uint32_t SoftBlendInRange(uint32_t blurred, uint32_t source, uint32_t wBlur, uint32_t wKeep) {
    return (blurred * wBlur + source * wKeep) / 200;
}

template <bool kPreview>
void SkinPass(const PassFrames& f, const uint8_t* classes, const SkinDetailDerived& d, bool grey,
              Statistics* st) {
    const ChromaTables& c = GetChromaTables();
    const LumaTables& l = GetLumaTables();
    const int32_t detail = d.detail;
    const bool inRange = detail >= 0;  // detail above 100 never reaches here
    const uint32_t coreBlur = uint32_t(100 - detail), coreKeep = uint32_t(detail);
    const uint32_t softBlur = uint32_t(100 - detail), softKeep = uint32_t(100 + detail);
    for (int32_t y = 0; y < f.height; ++y) {
        const uint32_t* s = FrameRow(*f.source, y);
        const uint32_t* q = FrameRow(*f.blurred, y);
        uint32_t* o = FrameRow(*f.destination, y);
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = s[x];
            const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            const int32_t u = -int32_t(c[0][r]) - c[1][g] + c[2][b];
            const int32_t v = int32_t(c[3][r]) - c[4][g] - c[5][b];
            const uint8_t cls = classes[ChromaCell(u, v)];
            uint32_t out = p;
            if (cls == kSkinNone) {
                if (kPreview && grey) {
                    uint32_t luma = uint32_t(l[0][r] + l[1][g] + l[2][b]);
                    out = (p & 0xFF000000u) | luma << 16 | luma << 8 | luma;
                }
            } else if (d.blur) {
                const uint32_t bp = q[x];
                const uint32_t br = (bp >> 16) & 255, bg = (bp >> 8) & 255, bb = bp & 255;
                uint32_t nr, ng, nb;
                if (inRange) {
                    if (cls == kSkinCore) {
                        nr = CoreBlendInRange(br, r, coreBlur, coreKeep);
                        ng = CoreBlendInRange(bg, g, coreBlur, coreKeep);
                        nb = CoreBlendInRange(bb, b, coreBlur, coreKeep);
                    } else {
                        nr = SoftBlendInRange(br, r, softBlur, softKeep);
                        ng = SoftBlendInRange(bg, g, softBlur, softKeep);
                        nb = SoftBlendInRange(bb, b, softBlur, softKeep);
                    }
                } else {
                    auto blend = cls == kSkinCore ? SkinCoreBlend : SkinSoftBlend;
                    nr = uint32_t(blend(int32_t(br), int32_t(r), detail));
                    ng = uint32_t(blend(int32_t(bg), int32_t(g), detail));
                    nb = uint32_t(blend(int32_t(bb), int32_t(b), detail));
                }
                out = (p & 0xFF000000u) | nr << 16 | ng << 8 | nb;
            }
            // detail 100: the blend gives the source exactly, nothing to read.
            o[x] = out;
            if (kPreview) {
                Track((out >> 16) & 255, &st->minR, &st->maxR, &st->sumR);
                Track((out >> 8) & 255, &st->minG, &st->maxG, &st->sumG);
                Track(out & 255, &st->minB, &st->maxB, &st->sumB);
                Track(uint32_t(l[0][r] + l[1][g] + l[2][b]), &st->minY, &st->maxY, &st->sumY);
            }
        }
    }
    if (kPreview) st->count += uint64_t(f.width) * uint64_t(f.height);
}

// A tight copy of a frame's pixels, kept between calls for frames whose
// geometry differs from the source's.
std::vector<uint32_t> g_tightSource, g_tightBlur;

FrameBuffer TightFrame(std::vector<uint32_t>* store, int32_t width, int32_t height) {
    store->resize(size_t(width) * size_t(height));
    FrameBuffer f{};
    f.right = width;
    f.bottom = height;
    f.rowBytes = 4 * width;
    f.pixels = store->data();
    return f;
}

void Blur(const FrameBuffer& source, const FrameBuffer& target) {
    static const int16_t kBox[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    FrameBuffer src = source, dst = target;
    FrameBuffer* srcMaster = &src;
    FrameBuffer* dstMaster = &dst;
    // 16-bit components of 128: high bytes 0, so the border is black.
    ConvolveFrame(&srcMaster, &dstMaster, 3, 3, kBox, kBox, kBox, kBox, 9, 0,
                  BorderColor{128, 128, 128});
}

int8_t IreByte(int32_t code, const Levels& levels) {
    return static_cast<int8_t>(static_cast<uint8_t>(CodeToIre(code, levels) & 255));
}

void SampleInto(SampleStats* stats, const Levels& levels) {
    stats->sampleR = stats->sampleSourceR;
    stats->sampleG = stats->sampleSourceG;
    stats->sampleB = stats->sampleSourceB;
    stats->sampleLuma =
        IreByte(LumaOf(stats->sampleSourceR, stats->sampleSourceG, stats->sampleSourceB), levels);
}

void StoreStatistics(const Statistics& st, SampleStats* stats, const Levels& levels) {
    if (st.count == 0) {  // an empty preview reads as black
        stats->minR = stats->minG = stats->minB = 0;
        stats->maxR = stats->maxG = stats->maxB = 0;
        stats->avgR = stats->avgG = stats->avgB = 0;
        stats->minLuma = stats->maxLuma = stats->avgLuma = IreByte(0, levels);
        return;
    }
    stats->minR = uint8_t(st.minR);
    stats->minG = uint8_t(st.minG);
    stats->minB = uint8_t(st.minB);
    stats->maxR = uint8_t(st.maxR);
    stats->maxG = uint8_t(st.maxG);
    stats->maxB = uint8_t(st.maxB);
    stats->avgR = uint8_t(st.sumR / st.count);
    stats->avgG = uint8_t(st.sumG / st.count);
    stats->avgB = uint8_t(st.sumB / st.count);
    stats->minLuma = IreByte(int32_t(st.minY), levels);
    stats->maxLuma = IreByte(int32_t(st.maxY), levels);
    stats->avgLuma = IreByte(int32_t(st.sumY / st.count), levels);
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
    return d;
}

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

void SkinDetailFrame(const FrameBuffer& source, const FrameBuffer& destination, int32_t hueWidth,
                     int32_t centreAngle, int32_t lowerSaturation, int32_t upperSaturation,
                     int32_t spare, int32_t detail, uint8_t previewSelection, SampleStats* stats,
                     int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre) {
    (void)spare;  // carried for the record's sake; nothing depends on it
    const bool preview = stats != nullptr;
    const Levels levels = UsableLevels(Levels{levelsWhite, levelsBlack, levelsBlackIre});
    SkinDetailDerived d =
        DeriveSkinDetailValues(hueWidth, centreAngle, lowerSaturation, upperSaturation, detail);
    const int32_t width = FrameWidth(source), height = FrameHeight(source);
    const int32_t destWidth = FrameWidth(destination), destHeight = FrameHeight(destination);
    Statistics st;
    PassFrames f{&source, &destination, &destination, width, height};
    FrameBuffer tightSource{}, tightBlur{};
    if (width > 0 && height > 0 && destWidth > 0 && destHeight > 0) {
        const bool sameGeometry = destWidth == width && destHeight == height &&
                                  destination.rowBytes == source.rowBytes;
        if (d.blur && sameGeometry) {
            Blur(source, destination);
        } else if (d.blur) {
            // The blur writes with the source's geometry; give it frames of its
            // own, then write the common area with the destination's.
            bool ok = true;
            try {
                tightSource = TightFrame(&g_tightSource, width, height);
                tightBlur = TightFrame(&g_tightBlur, width, height);
            } catch (const std::bad_alloc&) {
                ok = false;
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
            f.width = width < destWidth ? width : destWidth;
            f.height = height < destHeight ? height : destHeight;
        }
        const uint8_t* classes = SelectionTable(d, preview);
        if (preview)
            SkinPass<true>(f, classes, d, previewSelection != 0, &st);
        else
            SkinPass<false>(f, classes, d, false, nullptr);
    }
    if (preview) {
        StoreStatistics(st, stats, levels);
        SampleInto(stats, levels);
    }
}

void RenderSkinDetail(uint8_t* settings, const FrameBuffer& source,
                      const FrameBuffer& destination) {
    const SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SkinDetailFrame(source, destination, s.hueWidth, s.centreAngle, s.lowerSaturation,
                    s.upperSaturation, s.spare, s.detail, 0, nullptr, s.levelsWhite,
                    s.levelsBlack, s.levelsBlackIre);
}

void PreviewSkinDetail(uint8_t* settings, const FrameBuffer& sourcePreview,
                       const FrameBuffer& processedPreview) {
    SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SampleStats stats;
    std::memcpy(&stats, &s.stats, sizeof stats);
    SkinDetailFrame(sourcePreview, processedPreview, s.hueWidth, s.centreAngle,
                    s.lowerSaturation, s.upperSaturation, s.spare, s.detail, s.previewSelection,
                    &stats, s.levelsWhite, s.levelsBlack, s.levelsBlackIre);
    std::memcpy(&s.stats, &stats, sizeof stats);
}

void SkinDetailSample(uint8_t* settings) {
    SkinDetailSettings& s = AsSkinDetailSettings(settings);
    SampleStats stats;
    std::memcpy(&stats, &s.stats, sizeof stats);
    SampleInto(&stats, SkinDetailLevels(s));
    std::memcpy(&s.stats, &stats, sizeof stats);
}
