#include "gamut_process.h"

#include "gamut_fast.h"
#include "gamut_tables.h"
#include "framework/color/color_tables.h"
#include "framework/color/preview_statistics.h"
#include "framework/host/frame_area.h"
#include "framework/host/numeric.h"
#include "framework/host/row_slices.h"

namespace {

// Lower composite limits, IRE.
constexpr int32_t kNtscLowerIre = -20;
constexpr int32_t kPalLowerIre = -25;

int32_t Clamp64(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : int32_t(v)); }

// The two colour-difference systems: components from R, G, B and the pixel
// rebuilt from luma and components (each sum clamped to 0..255).
struct Ntsc {
    // The colour-difference coefficients with their signs, for estimates.
    static constexpr float kC1[3] = {0.596f, -0.274f, -0.322f};
    static constexpr float kC2[3] = {0.211f, -0.523f, 0.312f};
    static void Chroma(int32_t r, int32_t g, int32_t b, int32_t* c1, int32_t* c2) {
        const YiqTables& t = GetYiqTables();
        *c1 = t[kIR][r] - t[kIG][g] - t[kIB][b];
        *c2 = t[kQR][r] - t[kQG][g] + t[kQB][b];
    }
    static void Rebuild(int32_t y, int32_t c1, int32_t c2, int32_t* r, int32_t* g, int32_t* b) {
        const YiqInverseTables& q = GetYiqInverseTables();
        *r = ClampByte(y + q[kIToR][c1 + 256] + q[kQToR][c2 + 256]);
        *g = ClampByte(y + q[kIToG][c1 + 256] + q[kQToG][c2 + 256]);
        *b = ClampByte(y + q[kIToB][c1 + 256] + q[kQToB][c2 + 256]);
    }
};

struct Pal {
    static constexpr float kC1[3] = {-0.147f, -0.289f, 0.437f};
    static constexpr float kC2[3] = {0.615f, -0.515f, -0.100f};
    static void Chroma(int32_t r, int32_t g, int32_t b, int32_t* c1, int32_t* c2) {
        ChromaOf(r, g, b, c1, c2);
    }
    static void Rebuild(int32_t y, int32_t c1, int32_t c2, int32_t* r, int32_t* g, int32_t* b) {
        RgbFromLumaChroma(y, c1, c2, r, g, b);
    }
};

// Scales both components by num/amp in 16.16 (arithmetic shift: negative
// values round toward minus infinity). When the factor would be zero,
// negative or undefined the limit cannot be reached by shrinking: the chroma
// goes to nothing.
void ShrinkChroma(int32_t* c1, int32_t* c2, int64_t num, int32_t amp) {
    if (num <= 0 || amp == 0) {
        *c1 = 0;
        *c2 = 0;
        return;
    }
    const int32_t f = int32_t(num) * 65536 / amp;  // 0 < num < amp <= 225: fits, f < 65536
    *c1 = (*c1 * f) >> 16;
    *c2 = (*c2 * f) >> 16;
}

// Scales r, g, b by limit/divisor in 16.16; false (nothing written) when the
// divisor is 0. Results are clamped, for limits beyond the usual signs.
bool ScaleRgb(int32_t r, int32_t g, int32_t b, int64_t limit, int64_t divisor, int32_t* outR,
              int32_t* outG, int32_t* outB) {
    if (divisor == 0) return false;
    // Divisors are peaks or troughs (within -225..499); ordinary limits keep
    // the quotient in 32 bits, which divides much faster.
    const int64_t f = limit > -32768 && limit < 32768 ? int32_t(limit) * 65536 / int32_t(divisor)
                                                      : limit * 65536 / divisor;
    *outR = Clamp64((r * f + 32768) >> 16);
    *outG = Clamp64((g * f + 32768) >> 16);
    *outB = Clamp64((b * f + 32768) >> 16);
    return true;
}

// The limiter once the components of the (pedestal-reduced) pixel are known.
template <class System>
bool LimitWithChroma(int32_t* R, int32_t* G, int32_t* B, int32_t y, int32_t c1, int32_t c2,
                     int32_t upper, int32_t lower, GamutMethod method, bool pedestal) {
    const int32_t ped = pedestal ? kGamutPedestalCodes : 0;
    const int32_t amp = ChromaAmplitude(c1, c2);
    const int64_t base = int64_t(ped) + y;
    int32_t outR = *R, outG = *G, outB = *B;
    bool changed = false;

    const int64_t peak = base + amp;
    const int64_t trough = base - amp;
    if (method == GamutMethod::ReduceLuma) {
        // Both corrections scale the pedestal-reduced values; the lower one,
        // when it applies, replaces the upper one.
        const int32_t r = ClampByte(*R - ped), g = ClampByte(*G - ped), b = ClampByte(*B - ped);
        if (peak > upper) changed = ScaleRgb(r, g, b, upper, peak, &outR, &outG, &outB);
        if (trough < lower && ScaleRgb(r, g, b, lower, trough, &outR, &outG, &outB)) changed = true;
    } else {
        if (peak > upper) {
            ShrinkChroma(&c1, &c2, amp - (peak - upper), amp);
            System::Rebuild(y, c1, c2, &outR, &outG, &outB);
            changed = true;
        }
        if (trough < lower) {
            ShrinkChroma(&c1, &c2, base - lower, amp);
            System::Rebuild(y, c1, c2, &outR, &outG, &outB);
            changed = true;
        }
    }
    if (changed) {
        *R = outR;
        *G = outG;
        *B = outB;
    }
    return changed;
}

template <class System>
bool LimitPixel(int32_t* R, int32_t* G, int32_t* B, int32_t y, int32_t upper, int32_t lower,
                GamutMethod method, bool pedestal) {
    const int32_t ped = pedestal ? kGamutPedestalCodes : 0;
    int32_t c1, c2;
    System::Chroma(ClampByte(*R - ped), ClampByte(*G - ped), ClampByte(*B - ped), &c1, &c2);
    return LimitWithChroma<System>(R, G, B, y, c1, c2, upper, lower, method, pedestal);
}

// What a pass derives once: per channel value, the luma and the two
// components (pedestal applied) packed so one sum of three lookups yields all
// three: luma in bits 0..9, c1 + 768 in bits 10..20, c2 + 768 in bits 21..31
// (each lookup adds a bias of 256 to both components, so no field borrows).
// A pixel of luma y is left alone exactly when its amplitude is at most
// room = min(upper - ped - y, ped + y - lower). The amplitude is the rounded
// root of s = c1^2 + c2^2 (halves up), so amp <= room exactly when
// s <= room * (room + 1) (room >= 0); threshold[y] holds that bound, or -1
// when room < 0 (every pixel of that luma is changed). No root, no lookup.
struct GamutPass {
    uint32_t packed[3][256];
    int32_t threshold[256];
    GamutEstimate estimate;
    int32_t upper, lower;
    GamutMethod method;
    bool pedestal, pal;
};

constexpr int32_t kPackBias = 256;
constexpr int32_t kPackedBias = 3 * kPackBias;

uint32_t Pack(int32_t luma, int32_t c1, int32_t c2) {
    return uint32_t(luma) | uint32_t(c1 + kPackBias) << 10 | uint32_t(c2 + kPackBias) << 21;
}

template <class System>
void PackChannels(bool pedestal, GamutPass* p) {
    const LumaTables& l = GetLumaTables();
    const int32_t ped = pedestal ? kGamutPedestalCodes : 0;
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t reduced = ClampByte(v - ped);
        // Each channel alone: the components of (v, 0, 0), (0, v, 0), (0, 0, v)
        // less those of black, which the tables give as 0.
        int32_t c1, c2;
        System::Chroma(reduced, 0, 0, &c1, &c2);
        p->packed[0][v] = Pack(l[0][v], c1, c2);
        System::Chroma(0, reduced, 0, &c1, &c2);
        p->packed[1][v] = Pack(l[1][v], c1, c2);
        System::Chroma(0, 0, reduced, &c1, &c2);
        p->packed[2][v] = Pack(l[2][v], c1, c2);
    }
}

// The vector pre-check works with the unrounded products k * v. Each of the
// three table terms of luma or of a component is within 0.5 of its product,
// so the table luma is within 1.5 of the estimate and each component within
// 1.5; the amplitude (a root rounded half up) is then at most the estimated
// root + 1.5 * sqrt(2) + 0.5 < estimate + 2.63. Together with the luma's 1.5
// a pixel whose estimate clears both limits by 4.13 is legal; the margin adds
// room for single-precision error (below 0.01 at these magnitudes).
constexpr double kEstimateMargin = 4.25;

double Clamp1e6(double v) { return v < -1e6 ? -1e6 : (v > 1e6 ? 1e6 : v); }

void PreparePass(const GamutSettings& s, GamutPass* p) {
    const GamutLimits limits = gamutLimits(s.maxChromaLevel, s.colorSystem, GamutLevels(s));
    p->upper = limits.upper;
    p->lower = limits.lower;
    p->method = GamutMethodOf(s);
    p->pedestal = s.allowPedestal != 0;
    p->pal = GamutUsesPal(s);
    if (p->pal)
        PackChannels<Pal>(p->pedestal, p);
    else
        PackChannels<Ntsc>(p->pedestal, p);
    const int64_t ped = p->pedestal ? kGamutPedestalCodes : 0;
    p->estimate = GamutEstimateOf(p->upper, p->lower, p->pal, p->pedestal);
    for (int32_t y = 0; y < 256; ++y) {
        const int64_t toUpper = int64_t(p->upper) - ped - y;
        const int64_t toLower = ped + y - int64_t(p->lower);
        const int64_t room = toUpper < toLower ? toUpper : toLower;
        // s is at most 152^2 + 134^2 < 255 * 256: a larger room decides the same.
        const int32_t r = room > 255 ? 255 : int32_t(room);
        p->threshold[y] = room < 0 ? -1 : r * (r + 1);
    }
}

template <class System>
GamutEstimate EstimateOf(int32_t upper, int32_t lower, bool pedestal) {
    const int64_t ped = pedestal ? kGamutPedestalCodes : 0;
    return GamutEstimate{float(Clamp1e6(double(upper) - double(ped) - kEstimateMargin)),
                         float(Clamp1e6(double(lower) - double(ped) + kEstimateMargin)),
                         {System::kC1[0], System::kC1[1], System::kC1[2]},
                         {System::kC2[0], System::kC2[1], System::kC2[2]},
                         pedestal};
}

// One pixel word through the pass: the limited word (source alpha kept), its
// source luma in *luma and whether the limiter changed it in *changed.
template <class System>
inline uint32_t LimitWord(const GamutPass& p, uint32_t word, int32_t* luma, bool* changed) {
    const uint32_t sum =
        p.packed[0][(word >> 16) & 255] + p.packed[1][(word >> 8) & 255] + p.packed[2][word & 255];
    const int32_t y = int32_t(sum & 1023);
    const int32_t c1 = int32_t((sum >> 10) & 2047) - kPackedBias;
    const int32_t c2 = int32_t(sum >> 21) - kPackedBias;
    *luma = y;
    if (c1 * c1 + c2 * c2 <= p.threshold[y]) {
        *changed = false;
        return word;
    }
    int32_t r = (word >> 16) & 255, g = (word >> 8) & 255, b = word & 255;
    *changed = LimitWithChroma<System>(&r, &g, &b, y, c1, c2, p.upper, p.lower, p.method, p.pedestal);
    return (word & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

template <class System>
void LimitFrameScalar(const GamutPass& p, const FrameBuffer& src, const FrameBuffer& dst) {
    const FrameArea area = CommonArea(src, dst);
    const int32_t width = area.width, height = area.height;
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* in = FrameRow(src, row);
        uint32_t* out = FrameRow(dst, row);
        for (int32_t x = 0; x < width; ++x) {
            int32_t y;
            bool changed;
            out[x] = LimitWord<System>(p, in[x], &y, &changed);
        }
    }
}

// Four pixels at a time where the build has the estimate: it proves most
// pixels legal (they are copied); the others take the exact path, which
// alone decides what is written. The estimate only ever sends legal pixels
// to the exact path, never the reverse (see kEstimateMargin), so the bytes
// are those of the exact path. Processors with the wide kernels run those
// over whole rows instead.
template <class System>
void LimitFrameFourLanes(const GamutPass& p, const FrameBuffer& src, const FrameBuffer& dst) {
    const FrameArea area = CommonArea(src, dst);
    const int32_t width = area.width, height = area.height;
    // Groups the estimate cannot pass go through the exact four-pixel kernel.
    const GamutQuadSetup quad{p.packed, p.upper, p.lower, p.pal,
                              p.method == GamutMethod::ReduceSaturation, p.pedestal};
    const bool quadApplies = GamutQuadApplies(p.upper, p.lower);
    const bool wide = quadApplies && GamutWideKernelAvailable();
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* in = FrameRow(src, row);
        uint32_t* out = FrameRow(dst, row);
        if (wide) {
            LimitGamutRowWide(quad, in, out, width);
            continue;
        }
        int32_t x = 0;
        while (x + 4 <= width) {
            int32_t legal = 0;
            x += PassLegalGamutGroups(p.estimate, in + x, out + x, width - x, &legal);
            if (x + 4 > width) break;
            if (quadApplies) {
                LimitGamutQuad(quad, in + x, out + x);
            } else {
                for (int32_t k = 0; k < 4; ++k) {
                    int32_t luma;
                    bool changed;
                    const uint32_t word = in[x + k];
                    out[x + k] = (legal >> k & 1) ? word : LimitWord<System>(p, word, &luma, &changed);
                }
            }
            x += 4;
        }
        for (; x < width; ++x) {
            int32_t luma;
            bool changed;
            out[x] = LimitWord<System>(p, in[x], &luma, &changed);
        }
    }
}

template <class System>
void LimitFrame(const GamutPass& p, const FrameBuffer& src, const FrameBuffer& dst) {
    if (GamutEstimateAvailable())
        LimitFrameFourLanes<System>(p, src, dst);
    else
        LimitFrameScalar<System>(p, src, dst);
}

template <class System>
void PreviewFrame(GamutSettings& s, const GamutPass& p, const FrameBuffer& src,
                  const FrameBuffer& dst, PreviewMarks* marks) {
    const FrameArea area = CommonArea(src, dst);
    const int32_t width = area.width, height = area.height;
    if (marks) {
        marks->zebraOn = s.zebraOn != 0;
        marks->gamutWarningOn = s.gamutWarningOn != 0;
        BeginMarking(*marks);
    }
    const bool zebra = marks && marks->zebraOn;
    const bool gamut = marks && marks->gamutWarningOn;

    PreviewStatistics stats;
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* in = FrameRow(src, row);
        uint32_t* out = FrameRow(dst, row);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t source = in[x];
            int32_t y;
            bool changed;
            const uint32_t limited = LimitWord<System>(p, source, &y, &changed);
            out[x] = limited;
            stats.Add((source >> 16) & 255, (source >> 8) & 255, source & 255, uint32_t(y));
            if (gamut && changed) MarkGamut(*marks, x, row, height);
            if (zebra && IsOverZebraLevel(*marks, (limited >> 16) & 255, (limited >> 8) & 255,
                                          limited & 255))
                MarkZebra(*marks, x, row, height);
        }
    }

    stats.Store(GamutLevels(s), &s.stats);
}

}  // namespace

GamutEstimate GamutEstimateOf(int32_t upper, int32_t lower, bool pal, bool pedestal) {
    return pal ? EstimateOf<Pal>(upper, lower, pedestal) : EstimateOf<Ntsc>(upper, lower, pedestal);
}

GamutLimits gamutLimits(int32_t maxChromaLevel, int32_t colorSystem, const Levels& levels) {
    const int32_t lowerIre = colorSystem == kGamutPal ? kPalLowerIre : kNtscLowerIre;
    return GamutLimits{GamutLimitCode(maxChromaLevel, levels), GamutLimitCode(lowerIre, levels)};
}

bool limitPixelNtsc(int32_t* r, int32_t* g, int32_t* b, int32_t y, int32_t upper, int32_t lower,
                    GamutMethod method, bool pedestal) {
    return LimitPixel<Ntsc>(r, g, b, y, upper, lower, method, pedestal);
}

bool limitPixelPal(int32_t* r, int32_t* g, int32_t* b, int32_t y, int32_t upper, int32_t lower,
                   GamutMethod method, bool pedestal) {
    return LimitPixel<Pal>(r, g, b, y, upper, lower, method, pedestal);
}

bool GamutUsesPal(const GamutSettings& s) { return s.colorSystem == kGamutPal; }

GamutMethod GamutMethodOf(const GamutSettings& s) {
    return s.limitMethod == kReduceSaturation ? GamutMethod::ReduceSaturation
                                              : GamutMethod::ReduceLuma;
}

void ProcessGamutFrame(const GamutSettings& s, const FrameBuffer& source,
                       const FrameBuffer& destination) {
    GamutPass pass;
    PreparePass(s, &pass);
    if (pass.pal)
        LimitFrame<Pal>(pass, source, destination);
    else
        LimitFrame<Ntsc>(pass, source, destination);
}

void PreviewGamut(GamutSettings& s, const FrameBuffer& source, const FrameBuffer& destination,
                  PreviewMarks* marks) {
    GamutPass pass;
    PreparePass(s, &pass);
    if (pass.pal)
        PreviewFrame<Pal>(s, pass, source, destination, marks);
    else
        PreviewFrame<Ntsc>(s, pass, source, destination, marks);
    GamutSample(s);
}

void GamutSample(GamutSettings& s) {
    const Levels levels = GamutLevels(s);
    const GamutLimits limits = gamutLimits(s.maxChromaLevel, s.colorSystem, levels);
    SampleStats& st = s.stats;
    int32_t r = st.sampleSourceR, g = st.sampleSourceG, b = st.sampleSourceB;
    const int32_t y = LumaOf(r, g, b);
    const bool pedestal = s.allowPedestal != 0;
    const bool changed =
        GamutUsesPal(s)
            ? limitPixelPal(&r, &g, &b, y, limits.upper, limits.lower, GamutMethodOf(s), pedestal)
            : limitPixelNtsc(&r, &g, &b, y, limits.upper, limits.lower, GamutMethodOf(s), pedestal);
    st.sampleR = uint8_t(r);
    st.sampleG = uint8_t(g);
    st.sampleB = uint8_t(b);
    st.sampleOutOfGamut = changed ? 1 : 0;
    st.sampleLuma = LumaReadout(LumaOf(r, g, b), levels);
}

void RenderGamut(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                 RenderContext& context) {
    // Every pixel alone: the rows split freely, each slice with its own pass.
    const GamutSettings& s = AsGamutSettings(settings);
    ForEachFrameSlice(context, FrameSliceCount(context, source, destination), source, destination,
                      [&](int32_t, const FrameBuffer& sourceRows, const FrameBuffer& destinationRows) {
                          ProcessGamutFrame(s, sourceRows, destinationRows);
                      });
}
