#include "adjust_process.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "adjust_fast.h"
#include "adjust_tables.h"
#include "framework/color/color_tables.h"
#include "framework/color/preview_statistics.h"
#include "framework/color/levels.h"
#include "framework/host/frame_area.h"
#include "framework/host/numeric.h"
#include "framework/host/row_slices.h"

namespace {

// Chroma-curve scales (16.16): the largest U (111) and V (157) land on the
// top of the chroma table.
constexpr int32_t kUScale = 0x246DC;
constexpr int32_t kVScale = 0x19D2B;
constexpr int32_t kMaxU = 111, kMaxV = 157;

int8_t Store8(int32_t v) { return int8_t(v > 127 ? 127 : (v < -128 ? -128 : v)); }
int16_t Store16(int32_t v) { return int16_t(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)); }

// Hue is stored in tenths of a degree with the opposite sign of the dialog's
// angle; only the remainder of a full turn counts (it keeps hue's sign).
double RotationAngle(int32_t hue) { return -(double(hue % 3600) * 0.01745329) * 0.1; }

// One colour-difference component through the chroma curve by magnitude.
int32_t ThroughChromaCurve(const uint8_t* chroma, int32_t c, int32_t scale) {
    if (c == 0) return 0;
    int32_t magnitude = c < 0 ? -c : c;
    int32_t out = (chroma[(magnitude * scale) >> 16] * 65536) / scale;
    return c < 0 ? -out : out;
}

uint32_t Word(uint32_t source, int32_t r, int32_t g, int32_t b) {
    return (source & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// ---- Render loops -------------------------------------------------------

// Colour curves only: red through its own table, green and blue together
// through one table indexed by the pixel's low 16 bits (two lookups a pixel).
// toGB: 65536 words, kept by the instance (too large for the stack).
void BuildGreenBlue(const AdjustChain& c, uint32_t* toGB) {
    for (int32_t g = 0; g < 256; ++g) {
        const uint32_t green = uint32_t(c.channel[1][g]) << 8;
        uint32_t* row = toGB + (g << 8);
        for (int32_t b = 0; b < 256; ++b) row[b] = green | c.channel[2][b];
    }
}

void RenderChannelCurves(const AdjustChain& c, const uint32_t* toGB, const FrameBuffer& src,
                         const FrameBuffer& dst, int32_t width, int32_t height) {
    uint32_t toR[256];
    for (int32_t i = 0; i < 256; ++i) toR[i] = uint32_t(c.channel[0][i]) << 16;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* in = FrameRow(src, y);
        uint32_t* out = FrameRow(dst, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            out[x] = (p & 0xFF000000u) | toR[(p >> 16) & 255] | toGB[p & 0xFFFF];
        }
    }
}

// The full chain with its per-channel work folded into tables. For each
// source byte of a channel, one 64-bit word carries that channel's shares of
// luma (bits 0..9), U (10..20, biased) and V (21..31, biased) of the curved
// value, and the curved value itself in the channel's own byte (32..55), so
// the sum of the three words holds every step-1 and step-2 input at once.
constexpr int32_t kUBias = 128, kVBias = 256;  // per channel; sums stay inside the fields

struct FoldedChain {
    uint64_t source[3][256];
    uint32_t shares[3][256];  // U and V shares of a value, as above without luma
    // The chroma curve and the inverse conversion in one: what U and V add to
    // Y' for red (from V), green (from U and from V) and blue (from U).
    int16_t redFromV[2 * kMaxV + 1];
    int16_t greenFromU[2 * kMaxU + 1];
    int16_t greenFromV[2 * kMaxV + 1];
    int16_t blueFromU[2 * kMaxU + 1];
    // Rotation and inverse conversion in one, for every (U, V) a colour can
    // have: what the rotated U'' and V'' add to Y' for red, green and blue,
    // each biased by kRotatedBias in its own 16 bits.
    uint64_t rotated[2 * kMaxU + 1][2 * kMaxV + 1];
};
constexpr int32_t kRotatedBias = 1024;

uint32_t Shares(int32_t lumaShare, int32_t uShare, int32_t vShare) {
    return uint32_t(lumaShare) | uint32_t(uShare + kUBias) << 10 | uint32_t(vShare + kVBias) << 21;
}
inline int32_t LumaField(uint64_t f) { return int32_t(f & 1023); }
inline int32_t UField(uint64_t f) { return int32_t((f >> 10) & 2047) - 3 * kUBias; }
inline int32_t VField(uint64_t f) { return int32_t((f >> 21) & 2047) - 3 * kVBias; }

void FoldRotation(const AdjustChain& c, FoldedChain* f) {
    const YuvInverseTables& q = GetYuvInverseTables();
    for (int32_t u = -kMaxU; u <= kMaxU; ++u)
        for (int32_t v = -kMaxV; v <= kMaxV; ++v) {
            const int32_t u2 = c.cosS[u + 128] - c.sinL[v + 256] + 256;
            const int32_t v2 = c.sinS[u + 128] + c.cosL[v + 256] + 256;
            f->rotated[u + kMaxU][v + kMaxV] =
                uint64_t(q[0][v2] + kRotatedBias) | uint64_t(q[1][u2] + q[2][v2] + kRotatedBias) << 16 |
                uint64_t(q[3][u2] + kRotatedBias) << 32;
        }
}

void FoldChain(const AdjustChain& c, FoldedChain* f) {
    if (c.rotate) FoldRotation(c, f);
    const LumaTables& l = GetLumaTables();
    const ChromaTables& k = GetChromaTables();
    const YuvInverseTables& q = GetYuvInverseTables();
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t r = c.channel[0][i], g = c.channel[1][i], b = c.channel[2][i];
        f->source[0][i] = Shares(l[0][r], -k[0][r], k[3][r]) | uint64_t(r) << 32;
        f->source[1][i] = Shares(l[1][g], -k[1][g], -k[4][g]) | uint64_t(g) << 40;
        f->source[2][i] = Shares(l[2][b], k[2][b], -k[5][b]) | uint64_t(b) << 48;
        f->shares[0][i] = Shares(0, -k[0][i], k[3][i]);
        f->shares[1][i] = Shares(0, -k[1][i], -k[4][i]);
        f->shares[2][i] = Shares(0, k[2][i], -k[5][i]);
    }
    for (int32_t u = -kMaxU; u <= kMaxU; ++u) {
        const int32_t curved = c.chromaChanged ? ThroughChromaCurve(c.chroma, u, kUScale) : u;
        f->greenFromU[u + kMaxU] = q[1][curved + 256];
        f->blueFromU[u + kMaxU] = q[3][curved + 256];
    }
    for (int32_t v = -kMaxV; v <= kMaxV; ++v) {
        const int32_t curved = c.chromaChanged ? ThroughChromaCurve(c.chroma, v, kVScale) : v;
        f->redFromV[v + kMaxV] = q[0][curved + 256];
        f->greenFromV[v + kMaxV] = q[2][curved + 256];
    }
}

template <bool kColorSpace, bool kRotate, bool kBlend>
void RenderFullChain(const AdjustChain& c, const FoldedChain& f, const FrameBuffer& src,
                     const FrameBuffer& dst, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* in = FrameRow(src, y);
        uint32_t* out = FrameRow(dst, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            const uint64_t s = f.source[0][(p >> 16) & 255] + f.source[1][(p >> 8) & 255] +
                               f.source[2][p & 255];
            const int32_t yPrime = c.luma[LumaField(s)];
            int32_t r = int32_t(s >> 32) & 255, g = int32_t(s >> 40) & 255, b = int32_t(s >> 48) & 255;
            int32_t u = UField(s), v = VField(s);
            if (kColorSpace) {
                r = ClampByte(yPrime + f.redFromV[v + kMaxV]);
                g = ClampByte(yPrime + f.greenFromU[u + kMaxU] + f.greenFromV[v + kMaxV]);
                b = ClampByte(yPrime + f.blueFromU[u + kMaxU]);
                if (kRotate) {
                    const uint32_t t = f.shares[0][r] + f.shares[1][g] + f.shares[2][b];
                    u = UField(t);
                    v = VField(t);
                }
            }
            if (kRotate) {
                const uint64_t t = f.rotated[u + kMaxU][v + kMaxV];
                const int32_t base = yPrime - kRotatedBias;
                r = ClampByte(base + int32_t(t & 0xFFFF));
                g = ClampByte(base + int32_t((t >> 16) & 0xFFFF));
                b = ClampByte(base + int32_t((t >> 32) & 0xFFFF));
            }
            if (kBlend) {
                const int32_t lumaShare = c.blendLuma[yPrime];
                r = ClampByte(lumaShare + c.blendColor[r]);
                g = ClampByte(lumaShare + c.blendColor[g]);
                b = ClampByte(lumaShare + c.blendColor[b]);
            }
            out[x] = Word(p, r, g, b);
        }
    }
}

typedef void (*FullChainLoop)(const AdjustChain&, const FoldedChain&, const FrameBuffer&,
                              const FrameBuffer&, int32_t, int32_t);

FullChainLoop FoldedLoop(const AdjustChain& c) {
    static const FullChainLoop kLoops[8] = {
        RenderFullChain<false, false, false>, RenderFullChain<false, false, true>,
        RenderFullChain<false, true, false>,  RenderFullChain<false, true, true>,
        RenderFullChain<true, false, false>,  RenderFullChain<true, false, true>,
        RenderFullChain<true, true, false>,   RenderFullChain<true, true, true>,
    };
    const bool colorSpace = c.lumaChanged || c.chromaChanged;
    return kLoops[(colorSpace ? 4 : 0) + (c.rotate ? 2 : 0) + (c.blend ? 1 : 0)];
}

// Every row through the vector kernel (whole rows, processors that have it).
void RenderRowsFast(const AdjustFastTables& fast, const FrameBuffer& src, const FrameBuffer& dst,
                    int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) AdjustRowFast(fast, FrameRow(src, y), FrameRow(dst, y), width);
}

// The instance's tables, derived once a frame and read by every slice:
// the green-blue table (256 KB), the folded chain (over half a megabyte) and,
// on processors with the vector kernel, its byte tables.
struct AdjustRenderState {
    std::vector<uint32_t> toGB;
    std::unique_ptr<FoldedChain> folded;
    std::unique_ptr<AdjustFastTables> fast;
};

// Render mode: the tables once, then every pixel alone, so the rows split
// freely across the context's threads.
void RenderChain(const AdjustChain& chain, const FrameBuffer& source,
                 const FrameBuffer& destination, int32_t width, RenderContext& context) {
    AdjustRenderState& state = FilterRenderState<AdjustRenderState>(context);
    const bool curvesOnly = !chain.rotate && !chain.blend && !chain.lumaChanged && !chain.chromaChanged;
    try {
        if (curvesOnly)
            state.toGB.resize(65536);
        else if (!state.folded)
            state.folded.reset(new FoldedChain);
        if (AdjustFastEnabled() && !state.fast) state.fast.reset(new AdjustFastTables);
    } catch (const std::bad_alloc&) {
        // No room for the tables: the chain as written, pixel by pixel.
        for (int32_t y = 0; y < CommonArea(source, destination).height; ++y) {
            const uint32_t* in = FrameRow(source, y);
            uint32_t* out = FrameRow(destination, y);
            for (int32_t x = 0; x < width; ++x) out[x] = AdjustPixel(chain, in[x], nullptr);
        }
        return;
    }
    // The kernel takes whole rows: the scalar loops' tables are built only
    // without it.
    const AdjustFastTables* fast = nullptr;
    FullChainLoop loop = nullptr;
    if (state.fast && AdjustFastEnabled() && PrepareAdjustFast(chain, state.fast.get())) {
        fast = state.fast.get();
    } else if (curvesOnly) {
        BuildGreenBlue(chain, state.toGB.data());
    } else {
        FoldChain(chain, state.folded.get());
        loop = FoldedLoop(chain);
    }
    ForEachFrameSlice(context, FrameSliceCount(context, source, destination), source, destination,
                      [&](int32_t, const FrameBuffer& sourceRows, const FrameBuffer& destinationRows) {
                          const int32_t rows = CommonArea(sourceRows, destinationRows).height;
                          if (fast)
                              RenderRowsFast(*fast, sourceRows, destinationRows, width, rows);
                          else if (curvesOnly)
                              RenderChannelCurves(chain, state.toGB.data(), sourceRows,
                                                  destinationRows, width, rows);
                          else
                              loop(chain, *state.folded, sourceRows, destinationRows, width, rows);
                      });
}

// ---- Preview ------------------------------------------------------------


void RenderPreview(AdjustSettings& s, const AdjustChain& c, const FrameBuffer& src,
                   const FrameBuffer& dst, int32_t width, int32_t height,
                   const AdjustPreview& preview) {
    PreviewMarks* marks = preview.marks;
    const Levels levels = AdjustLevels(s);
    if (marks) {
        // The switches are the settings' view options; the overlay painter
        // reads them from the marks.
        marks->zebraOn = s.zebraOn != 0;
        marks->gamutWarningOn = s.gamutWarningOn != 0;
        BeginMarking(*marks);
    }
    const bool zebra = marks && marks->zebraOn;
    const bool gamut = marks && marks->gamutWarningOn;

    PreviewStatistics stats;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* in = FrameRow(src, y);
        uint32_t* out = FrameRow(dst, y);
        for (int32_t x = 0; x < width; ++x) {
            int32_t yPrime = 0;
            const uint32_t p = AdjustPixel(c, in[x], &yPrime);
            out[x] = p;
            const int32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            stats.Add(uint32_t(r), uint32_t(g), uint32_t(b), uint32_t(yPrime));
            // Luma mode measures the chain's Y', before hue and saturation.
            if (zebra && IsOverZebraLevel(*marks, yPrime, r, g, b)) MarkZebra(*marks, x, y, height);
            if (gamut && IsOutOfGamut(r, g, b, preview.gamutLevel, -25, levels))
                MarkGamut(*marks, x, y, height);
        }
    }

    stats.Store(levels, &s.stats);
    AdjustSample(s, preview.gamutLevel);
}

}  // namespace

void PrepareAdjustChain(const AdjustSettings& s, AdjustChain* c) {
    static const AdjustCurveTable kChannelTables[3] = {kCurveRed, kCurveGreen, kCurveBlue};
    for (int32_t ch = 0; ch < 3; ++ch)
        for (int32_t i = 0; i < 256; ++i)
            c->channel[ch][i] =
                uint8_t(ClampByte(s.curveTables[kCurveRgb][ClampByte(s.curveTables[kChannelTables[ch]][i])]));
    c->lumaChanged = c->chromaChanged = false;
    for (int32_t i = 0; i < 256; ++i) {
        c->luma[i] = uint8_t(ClampByte(s.curveTables[kCurveLuma][i]));
        c->chroma[i] = uint8_t(ClampByte(s.curveTables[kCurveChroma][i]));
        if (s.curveTables[kCurveLuma][i] != i) c->lumaChanged = true;
        if (s.curveTables[kCurveChroma][i] != i) c->chromaChanged = true;
    }
    c->rotate = s.hue != 0;
    if (c->rotate) {
        const double angle = RotationAngle(s.hue);
        const double sine = std::sin(angle), cosine = std::cos(angle);
        for (int32_t k = -128; k < 128; ++k) {
            c->sinS[k + 128] = Store8(TruncToInt32(k * sine));
            c->cosS[k + 128] = Store8(TruncToInt32(k * cosine));
        }
        for (int32_t k = -256; k < 256; ++k) {
            c->sinL[k + 256] = Store16(TruncToInt32(k * sine));
            c->cosL[k + 256] = Store16(TruncToInt32(k * cosine));
        }
    }
    c->blend = s.saturation != 100;
    for (int32_t i = 0; i < 256; ++i) {
        c->blendColor[i] = s.saturationTables[0][i];
        c->blendLuma[i] = s.saturationTables[1][i];
    }
}

// Steps 1 to 3 of the chain on one colour: channel curves, luma curve and,
// when needed, the chroma curve through Y, U, V. Returns Y'.
static int32_t CurvesThroughLumaChroma(const AdjustChain& c, int32_t* r, int32_t* g, int32_t* b) {
    *r = c.channel[0][*r];
    *g = c.channel[1][*g];
    *b = c.channel[2][*b];
    const int32_t yPrime = c.luma[LumaOf(*r, *g, *b)];
    if (c.lumaChanged || c.chromaChanged) {
        int32_t u, v;
        ChromaOf(*r, *g, *b, &u, &v);
        if (c.chromaChanged) {
            u = ThroughChromaCurve(c.chroma, u, kUScale);
            v = ThroughChromaCurve(c.chroma, v, kVScale);
        }
        RgbFromLumaChroma(yPrime, u, v, r, g, b);
    }
    return yPrime;
}

uint32_t AdjustPixel(const AdjustChain& c, uint32_t pixel, int32_t* lumaOut) {
    int32_t r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
    const int32_t yPrime = CurvesThroughLumaChroma(c, &r, &g, &b);
    if (c.rotate) {
        int32_t u, v;
        ChromaOf(r, g, b, &u, &v);
        const int32_t u2 = c.cosS[u + 128] - c.sinL[v + 256];
        const int32_t v2 = c.sinS[u + 128] + c.cosL[v + 256];
        RgbFromLumaChroma(yPrime, u2, v2, &r, &g, &b);
    }
    if (c.blend) {
        r = ClampByte(c.blendLuma[yPrime] + c.blendColor[r]);
        g = ClampByte(c.blendLuma[yPrime] + c.blendColor[g]);
        b = ClampByte(c.blendLuma[yPrime] + c.blendColor[b]);
    }
    if (lumaOut) *lumaOut = yPrime;
    return Word(pixel, r, g, b);
}

void ProcessAdjustFrame(AdjustSettings& s, const FrameBuffer& source,
                        const FrameBuffer& destination, const AdjustPreview* preview) {
    RenderContext context;
    ProcessAdjustFrame(s, source, destination, preview, context);
}

void ProcessAdjustFrame(AdjustSettings& s, const FrameBuffer& source,
                        const FrameBuffer& destination, const AdjustPreview* preview,
                        RenderContext& context) {
    const FrameArea area = CommonArea(source, destination);
    const int32_t width = area.width, height = area.height;
    AdjustChain chain;
    PrepareAdjustChain(s, &chain);
    if (preview)
        RenderPreview(s, chain, source, destination, width, height, *preview);
    else if (height > 0)
        RenderChain(chain, source, destination, width, context);
}

void AdjustSample(AdjustSettings& s, int32_t gamutLevel) {
    AdjustChain c;
    PrepareAdjustChain(s, &c);
    SampleStats& st = s.stats;
    int32_t r = st.sampleSourceR, g = st.sampleSourceG, b = st.sampleSourceB;
    const int32_t yPrime = CurvesThroughLumaChroma(c, &r, &g, &b);
    if (c.rotate) {
        int32_t u, v;
        ChromaOf(r, g, b, &u, &v);
        const double angle = RotationAngle(s.hue);
        const double sine = std::sin(angle), cosine = std::cos(angle);
        const int32_t u2 = TruncToInt32(u * cosine - v * sine);
        const int32_t v2 = TruncToInt32(u * sine + v * cosine);
        RgbFromLumaChroma(yPrime, u2, v2, &r, &g, &b);
    }
    if (c.blend) {
        const double m = s.saturation * 0.01;
        r = ClampByte(TruncToInt32(r * m + yPrime * (1.0 - m)));
        g = ClampByte(TruncToInt32(g * m + yPrime * (1.0 - m)));
        b = ClampByte(TruncToInt32(b * m + yPrime * (1.0 - m)));
    }
    const Levels levels = AdjustLevels(s);
    st.sampleR = uint8_t(r);
    st.sampleG = uint8_t(g);
    st.sampleB = uint8_t(b);
    st.sampleLuma = LumaReadout(LumaOf(r, g, b), levels);
    st.sampleOutOfGamut = IsOutOfGamut(r, g, b, gamutLevel, -25, levels) ? 1 : 0;
}

void PrepareAdjustForRender(uint8_t* settings) {
    AdjustSettings& s = AsAdjustSettings(settings);
    if (!AdjustParamsChanged(s) && AdjustCurvesUsable(s)) return;
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
}

void RenderAdjust(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                  RenderContext& context) {
    ProcessAdjustFrame(AsAdjustSettings(settings), source, destination, nullptr, context);
}
