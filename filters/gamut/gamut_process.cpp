#include "gamut_process.h"

#include "gamut_tables.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"

namespace {

// Lower composite limits, IRE.
constexpr int32_t kNtscLowerIre = -20;
constexpr int32_t kPalLowerIre = -25;

int8_t Store8(int32_t v) { return int8_t(v > 127 ? 127 : (v < -128 ? -128 : v)); }

int32_t Clamp64(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : int32_t(v)); }

// The two colour-difference systems: components from R, G, B and the pixel
// rebuilt from luma and components (each sum clamped to 0..255).
struct Ntsc {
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
    const int32_t f = int32_t(num * 65536 / amp);  // num < amp, so f < 65536
    *c1 = (*c1 * f) >> 16;
    *c2 = (*c2 * f) >> 16;
}

// Scales r, g, b by limit/divisor in 16.16; false (nothing written) when the
// divisor is 0. Results are clamped, for limits beyond the usual signs.
bool ScaleRgb(int32_t r, int32_t g, int32_t b, int64_t limit, int64_t divisor, int32_t* outR,
              int32_t* outG, int32_t* outB) {
    if (divisor == 0) return false;
    const int64_t f = limit * 65536 / divisor;
    *outR = Clamp64((r * f + 32768) >> 16);
    *outG = Clamp64((g * f + 32768) >> 16);
    *outB = Clamp64((b * f + 32768) >> 16);
    return true;
}

template <class System>
bool LimitPixel(int32_t* R, int32_t* G, int32_t* B, int32_t y, int32_t upper, int32_t lower,
                GamutMethod method, bool pedestal) {
    const int32_t ped = pedestal ? kGamutPedestalCodes : 0;
    const int32_t r = ClampByte(*R - ped), g = ClampByte(*G - ped), b = ClampByte(*B - ped);
    int32_t c1, c2;
    System::Chroma(r, g, b, &c1, &c2);
    const int32_t amp = ChromaAmplitude(c1, c2);
    const int64_t base = int64_t(ped) + y;
    int32_t outR = *R, outG = *G, outB = *B;
    bool changed = false;

    const int64_t peak = base + amp;
    if (peak > upper) {
        if (method == GamutMethod::ReduceLuma) {
            changed = ScaleRgb(r, g, b, upper, peak, &outR, &outG, &outB);
        } else {
            ShrinkChroma(&c1, &c2, amp - (peak - upper), amp);
            System::Rebuild(y, c1, c2, &outR, &outG, &outB);
            changed = true;
        }
    }
    const int64_t trough = base - amp;
    if (trough < lower) {
        if (method == GamutMethod::ReduceLuma) {
            if (ScaleRgb(r, g, b, lower, trough, &outR, &outG, &outB)) changed = true;
        } else {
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

// What a pass derives once: per channel value, the luma and the two
// components (pedestal applied) packed so one sum of three lookups yields all
// three: luma in bits 0..9, c1 + 768 in bits 10..20, c2 + 768 in bits 21..31
// (each lookup adds a bias of 256 to both components, so no field borrows).
// room[y] is how much chroma amplitude luma y may carry before a limit is
// crossed: the pixel is left alone exactly when amp <= room[y].
struct GamutPass {
    uint32_t packed[3][256];
    int32_t room[256];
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
    for (int32_t y = 0; y < 256; ++y) {
        const int64_t toUpper = int64_t(p->upper) - ped - y;
        const int64_t toLower = ped + y - int64_t(p->lower);
        const int64_t room = toUpper < toLower ? toUpper : toLower;
        // Amplitudes are 0..225: anything outside -1..255 decides the same.
        p->room[y] = room < -1 ? -1 : (room > 255 ? 255 : int32_t(room));
    }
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
    const int32_t amp = GetChromaAmplitudeTable()[c1 < 0 ? -c1 : c1][c2 < 0 ? -c2 : c2];
    if (amp <= p.room[y]) {
        *changed = false;
        return word;
    }
    int32_t r = (word >> 16) & 255, g = (word >> 8) & 255, b = word & 255;
    *changed = LimitPixel<System>(&r, &g, &b, y, p.upper, p.lower, p.method, p.pedestal);
    return (word & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

int32_t CommonWidth(const FrameBuffer& a, const FrameBuffer& b) {
    const int32_t w = FrameWidth(a) < FrameWidth(b) ? FrameWidth(a) : FrameWidth(b);
    return w > 0 ? w : 0;
}
int32_t CommonHeight(const FrameBuffer& a, const FrameBuffer& b) {
    const int32_t h = FrameHeight(a) < FrameHeight(b) ? FrameHeight(a) : FrameHeight(b);
    return h > 0 ? h : 0;
}

template <class System>
void LimitFrame(const GamutPass& p, const FrameBuffer& src, const FrameBuffer& dst) {
    const int32_t width = CommonWidth(src, dst), height = CommonHeight(src, dst);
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

// Minimum, maximum and sum of the source red, green, blue and luma of a pass.
struct SourceStatistics {
    enum { kR, kG, kB, kY, kCount };
    int32_t minimum[kCount] = {32768, 32768, 32768, 32768};
    int32_t maximum[kCount] = {0, 0, 0, 0};
    uint64_t sum[kCount] = {0, 0, 0, 0};
    uint64_t pixels = 0;

    void Add(uint32_t word, int32_t luma) {
        const int32_t v[kCount] = {int32_t(word >> 16) & 255, int32_t(word >> 8) & 255,
                                   int32_t(word) & 255, luma};
        for (int32_t i = 0; i < kCount; ++i) {
            if (v[i] < minimum[i]) minimum[i] = v[i];
            if (v[i] > maximum[i]) maximum[i] = v[i];
            sum[i] += uint32_t(v[i]);
        }
        ++pixels;
    }

    // Into the readouts: bytes for the colours, IRE for luma. An empty pass
    // reads as black rather than as the starting values.
    void Store(const Levels& levels, SampleStats* st) const {
        int32_t lo[kCount], hi[kCount], avg[kCount];
        for (int32_t i = 0; i < kCount; ++i) {
            lo[i] = pixels ? minimum[i] : 0;
            hi[i] = pixels ? maximum[i] : 0;
            avg[i] = pixels ? int32_t(sum[i] / pixels) : 0;
        }
        StoreColor(lo, &st->minR, &st->minG, &st->minB);
        StoreColor(hi, &st->maxR, &st->maxG, &st->maxB);
        StoreColor(avg, &st->avgR, &st->avgG, &st->avgB);
        st->minLuma = Store8(CodeToIre(lo[kY], levels));
        st->maxLuma = Store8(CodeToIre(hi[kY], levels));
        st->avgLuma = Store8(CodeToIre(avg[kY], levels));
    }

    static void StoreColor(const int32_t* v, uint8_t* r, uint8_t* g, uint8_t* b) {
        *r = uint8_t(v[kR]);
        *g = uint8_t(v[kG]);
        *b = uint8_t(v[kB]);
    }
};

template <class System>
void PreviewFrame(GamutSettings& s, const GamutPass& p, const FrameBuffer& src,
                  const FrameBuffer& dst, PreviewMarks* marks) {
    const int32_t width = CommonWidth(src, dst), height = CommonHeight(src, dst);
    if (marks) {
        marks->zebraOn = s.zebraOn != 0;
        marks->gamutWarningOn = s.gamutWarningOn != 0;
        BeginMarking(*marks);
    }
    const bool zebra = marks && marks->zebraOn;
    const bool gamut = marks && marks->gamutWarningOn;
    const int64_t zebraCode = zebra ? int64_t(marks->zebraLevel) * 255 / 100 : 0;
    const bool zebraOnLuma = zebra && marks->zebraType == 1;

    SourceStatistics stats;
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* in = FrameRow(src, row);
        uint32_t* out = FrameRow(dst, row);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t source = in[x];
            int32_t y;
            bool changed;
            const uint32_t limited = LimitWord<System>(p, source, &y, &changed);
            out[x] = limited;
            stats.Add(source, y);
            if (gamut && changed) MarkGamut(*marks, x, row, height);
            if (zebra) {
                const int32_t r = (limited >> 16) & 255, g = (limited >> 8) & 255, b = limited & 255;
                const bool over = zebraOnLuma ? LumaOf(r, g, b) >= zebraCode
                                              : (r >= zebraCode || g >= zebraCode || b >= zebraCode);
                if (over) MarkZebra(*marks, x, row, height);
            }
        }
    }

    stats.Store(GamutLevels(s), &s.stats);
}

}  // namespace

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
    st.sampleLuma = Store8(CodeToIre(LumaOf(r, g, b), levels));
}

void RenderGamut(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination) {
    ProcessGamutFrame(AsGamutSettings(settings), source, destination);
}
