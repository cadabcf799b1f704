#include "bandwidth_process.h"

#include <new>
#include <vector>

#include "bandwidth_fast.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"

namespace {

// Rounds num/den to nearest with halves away from zero (den > 0).
constexpr int32_t RoundHalfAway(int32_t num, int32_t den) {
    return num < 0 ? -((-num + den / 2) / den) : (num + den / 2) / den;
}

// Coefficients in millionths.
constexpr int32_t kMillion = 1000000;

constexpr CbCrTables MakeCbCrTables() {
    CbCrTables t{};
    for (int i = 0; i < 256; ++i) {
        const int32_t half = RoundHalfAway(500000 * i, kMillion);
        t.cbR[i] = uint8_t(RoundHalfAway(168736 * i, kMillion));
        t.cbG[i] = uint8_t(RoundHalfAway(331264 * i, kMillion));
        t.cbB[i] = uint8_t(half > 127 ? 127 : half);
        t.crR[i] = uint8_t(half > 127 ? 127 : half);
        t.crG[i] = uint8_t(RoundHalfAway(418688 * i, kMillion));
        t.crB[i] = uint8_t(RoundHalfAway(81312 * i, kMillion));
    }
    return t;
}

constexpr CbCrInverseTables MakeCbCrInverseTables() {
    CbCrInverseTables t{};
    for (int i = 0; i < 256; ++i) {
        const int32_t d = i - 128;
        t.invR[i] = int16_t(RoundHalfAway(1402000 * d, kMillion));
        t.invGb[i] = int16_t(RoundHalfAway(344136 * d, kMillion));
        t.invGr[i] = int16_t(RoundHalfAway(714136 * d, kMillion));
        t.invB[i] = int16_t(RoundHalfAway(1772000 * d, kMillion));
    }
    return t;
}

constexpr CbCrTables kCbCr = MakeCbCrTables();
constexpr CbCrInverseTables kCbCrInverse = MakeCbCrInverseTables();

// Line buffers, grown to the widest frame seen and kept between calls.
struct LineBuffers {
    std::vector<int16_t> y, cb, cr;  // edge-extended input lines
    std::vector<int32_t> acc;
    std::vector<uint8_t> outY, outCb, outCr;

    bool Fit(int32_t width, int32_t extended) {
        try {
            if (int32_t(y.size()) < extended) {
                y.resize(size_t(extended));
                cb.resize(size_t(extended));
                cr.resize(size_t(extended));
            }
            if (int32_t(acc.size()) < width) {
                acc.resize(size_t(width));
                outY.resize(size_t(width));
                outCb.resize(size_t(width));
                outCr.resize(size_t(width));
            }
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};
LineBuffers g_lines;

int32_t g_cachedLuma = -1, g_cachedChroma = -1;
int g_renderDesigns = 0;

bool IsSymmetric(const LowpassKernel& k) {
    for (int j = 0; j < k.tapCount / 2; ++j)
        if (k.coefficients[j] != k.coefficients[k.tapCount - 1 - j]) return false;
    return true;
}

// out[i] = clamp((sum over j of c[j] x line[centre + i + (N-1)/2 - j]) / S)
// for i in 0..count-1, where line holds every sample the windows reach.
// The sums are exact integers whatever their order, so the taps run outermost
// over the whole line (which vectorises) and a symmetric kernel adds the two
// samples of a tap pair before the one multiply.
void FilterExtendedLine(const int16_t* line, int32_t centre, int32_t count,
                        const LowpassKernel& k, int32_t* acc, uint8_t* out) {
    const int n = k.tapCount, half = (n - 1) / 2;
    const int16_t* window = line + centre + half;  // window[i - j] pairs with c[j]
    for (int32_t i = 0; i < count; ++i) acc[i] = 0;
    if (IsSymmetric(k)) {
        for (int j = 0; j < half; ++j) {
            const int32_t c = k.coefficients[j];
            const int16_t* a = window - j;
            const int16_t* b = window - (n - 1 - j);
            for (int32_t i = 0; i < count; ++i) acc[i] += c * int32_t(int16_t(a[i] + b[i]));
        }
        const int32_t c = k.coefficients[half];
        const int16_t* a = window - half;
        for (int32_t i = 0; i < count; ++i) acc[i] += c * int32_t(a[i]);
    } else {
        for (int j = 0; j < n; ++j) {
            const int32_t c = k.coefficients[j];
            const int16_t* a = window - j;
            for (int32_t i = 0; i < count; ++i) acc[i] += c * int32_t(a[i]);
        }
    }
    const ByteDivider divide(k.coefficientSum);
    for (int32_t i = 0; i < count; ++i) out[i] = divide(acc[i]);
}

void ExtendEdges(int16_t* line, int32_t margin, int32_t width) {
    for (int32_t i = 0; i < margin; ++i) {
        line[i] = line[margin];
        line[margin + width + i] = line[margin + width - 1];
    }
}

inline uint32_t PackRgb(uint32_t alpha, int32_t y, int32_t cb, int32_t cr) {
    const CbCrInverseTables& inv = kCbCrInverse;
    const int32_t r = ClampByte(int16_t(y + inv.invR[cr]));
    const int32_t g = ClampByte(int16_t(y - inv.invGb[cb] - inv.invGr[cr]));
    const int32_t b = ClampByte(int16_t(y + inv.invB[cb]));
    return alpha | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

struct Ycc {
    int32_t y, cb, cr;
};
inline Ycc ToYcc(uint32_t p) {
    const LumaTables& l = GetLumaTables();
    const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    return {(l[0][r] + l[1][g] + l[2][b]) & 255,
            (kCbCr.cbB[b] - kCbCr.cbR[r] - kCbCr.cbG[g] + 128) & 255,
            (kCbCr.crR[r] - kCbCr.crG[g] - kCbCr.crB[b] + 128) & 255};
}

// The Y/Cb/Cr round trip alone, for when no line buffer can be had.
void RoundTripRow(const uint32_t* src, uint32_t* dst, int32_t width) {
    for (int32_t i = 0; i < width; ++i) {
        const Ycc v = ToYcc(src[i]);
        dst[i] = PackRgb(src[i] & 0xFF000000u, v.y, v.cb, v.cr);
    }
}

}  // namespace

const CbCrTables& GetCbCrTables() { return kCbCr; }
const CbCrInverseTables& GetCbCrInverseTables() { return kCbCrInverse; }

void FilterLine(const uint8_t* in, uint8_t* out, int count, const LowpassKernel& kernel) {
    const int n = kernel.tapCount, h = (n + 1) / 2;
    for (int i = 0; i < count; ++i) {
        int32_t acc = 0;
        for (int j = 0; j < n; ++j) {
            const int p = i + h - 1 - j;
            if (p >= 0 && p < count) acc += kernel.coefficients[j] * int32_t(in[p]);
        }
        out[i] = uint8_t(ClampByte(acc / kernel.coefficientSum));
    }
}

void BandwidthFilterFrame(const FrameBuffer& source, const FrameBuffer& destination,
                          const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                          bool lumaEnabled, bool chromaEnabled) {
    int32_t width = FrameWidth(source), height = FrameHeight(source);
    if (FrameWidth(destination) < width) width = FrameWidth(destination);
    if (FrameHeight(destination) < height) height = FrameHeight(destination);
    if (width <= 0 || height <= 0) return;
    // An unusable kernel would divide by a non-positive sum or read past its
    // taps: that signal passes unfiltered.
    const bool filterY = lumaEnabled && IsUsableKernel(lumaKernel);
    const bool filterC = chromaEnabled && IsUsableKernel(chromaKernel);
    const int32_t marginY = filterY ? lumaKernel.tapCount / 2 + 1 : 0;
    const int32_t marginC = filterC ? chromaKernel.tapCount / 2 + 1 : 0;
    const int32_t margin = marginY > marginC ? marginY : marginC;
    const bool buffered = g_lines.Fit(width, width + 2 * margin);

    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* src = FrameRow(source, row);
        uint32_t* dst = FrameRow(destination, row);
        if (!buffered) {
            RoundTripRow(src, dst, width);
            continue;
        }
        int16_t* ly = g_lines.y.data();
        int16_t* lcb = g_lines.cb.data();
        int16_t* lcr = g_lines.cr.data();
        for (int32_t i = 0; i < width; ++i) {
            const Ycc v = ToYcc(src[i]);
            ly[marginY + i] = int16_t(v.y);
            lcb[marginC + i] = int16_t(v.cb);
            lcr[marginC + i] = int16_t(v.cr);
        }
        const uint8_t* y = g_lines.outY.data();
        const uint8_t* cb = g_lines.outCb.data();
        const uint8_t* cr = g_lines.outCr.data();
        int32_t* acc = g_lines.acc.data();
        if (filterY) {
            ExtendEdges(ly, marginY, width);
            FilterExtendedLine(ly, marginY, width, lumaKernel, acc, g_lines.outY.data());
        } else {
            for (int32_t i = 0; i < width; ++i) g_lines.outY[size_t(i)] = uint8_t(ly[i]);
        }
        if (filterC) {
            ExtendEdges(lcb, marginC, width);
            ExtendEdges(lcr, marginC, width);
            FilterExtendedLine(lcb, marginC, width, chromaKernel, acc, g_lines.outCb.data());
            FilterExtendedLine(lcr, marginC, width, chromaKernel, acc, g_lines.outCr.data());
        } else {
            for (int32_t i = 0; i < width; ++i) {
                g_lines.outCb[size_t(i)] = uint8_t(lcb[i]);
                g_lines.outCr[size_t(i)] = uint8_t(lcr[i]);
            }
        }
        // The source row is fully read: writing works in place too.
        for (int32_t i = 0; i < width; ++i) dst[i] = PackRgb(src[i] & 0xFF000000u, y[i], cb[i], cr[i]);
    }
}

void PrepareBandwidthForRender(uint8_t* settings) {
    BandwidthSettings& s = AsBandwidthSettings(settings);
    // The sample rate is not compared: the dialog designs the kernels of a
    // block for its own rate, so a block whose bandwidths match the last
    // design already carries kernels for its rate.
    if (s.lumaBandwidth == g_cachedLuma && s.chromaBandwidth == g_cachedChroma &&
        IsUsableKernel(s.lumaKernel) && IsUsableKernel(s.chromaKernel))
        return;
    DesignBandwidthKernels(s.lumaBandwidth, s.chromaBandwidth, s.sampleRate, &s.lumaKernel,
                           &s.chromaKernel, nullptr);
    g_cachedLuma = s.lumaBandwidth;
    g_cachedChroma = s.chromaBandwidth;
    ++g_renderDesigns;
}

void RenderBandwidth(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination) {
    PreviewBandwidth(settings, source, destination);
}

void PreviewBandwidth(const uint8_t* settings, const FrameBuffer& sourcePreview,
                      const FrameBuffer& processedPreview) {
    const BandwidthSettings& s = *reinterpret_cast<const BandwidthSettings*>(settings);
    BandwidthFilterFrame(sourcePreview, processedPreview, s.lumaKernel, s.chromaKernel,
                         s.lumaEnabled != 0, s.chromaEnabled != 0);
}

void ResetBandwidthDesignCache() {
    g_cachedLuma = -1;
    g_cachedChroma = -1;
    g_renderDesigns = 0;
}

void BandwidthDesignCache(int32_t* luma, int32_t* chroma) {
    *luma = g_cachedLuma;
    *chroma = g_cachedChroma;
}

int BandwidthRenderDesignCount() { return g_renderDesigns; }
