#include "bandwidth_process.h"

#include "framework/host/row_slices.h"

#include <cstring>
#include <new>
#include <vector>

#include "bandwidth_convert.h"
#include "bandwidth_fast.h"
#include "framework/color/color_tables.h"
#include "framework/host/frame_area.h"
#include "framework/host/numeric.h"

namespace {

constexpr const CbCrTables& kCbCr = kCbCrTablesData;
constexpr const CbCrInverseTables& kCbCrInverse = kCbCrInverseTablesData;

// Line buffers, grown to the widest frame seen and kept by the instance, one
// set per slice. The
// filter works in blocks of kBlock samples, so every buffer has kBlock
// samples of slack past what the frame needs (zeros, read and never used).
constexpr int32_t kBlock = 8;

struct LineBuffers {
    std::vector<int16_t> y, cb, cr;  // edge-extended input lines
    std::vector<int32_t> acc;
    std::vector<uint8_t> outY, outCb, outCr;

    bool Fit(int32_t width, int32_t extended) {
        try {
            if (int32_t(y.size()) < extended + kBlock) {
                y.resize(size_t(extended + kBlock));
                cb.resize(size_t(extended + kBlock));
                cr.resize(size_t(extended + kBlock));
            }
            if (int32_t(acc.size()) < width + kBlock) {
                acc.resize(size_t(width + kBlock));
                outY.resize(size_t(width + kBlock));
                outCb.resize(size_t(width + kBlock));
                outCr.resize(size_t(width + kBlock));
            }
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};
// The instance's buffers: one set of lines per slice.
struct BandwidthState {
    std::vector<LineBuffers> slices;
};

// The whole input of a design: both bandwidths and the sample rate.
struct DesignInput {
    int32_t luma, chroma, sampleRate;
};
// Both kernels as designed from nothing (a kernel no length designs stays
// empty, so its signal passes unfiltered).
struct DesignedKernels {
    LowpassKernel luma, chroma;
};

template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof value);
}

// The eight-wide filter where the build has it (its last block runs into
// the lines' slack), else the scalar twin.
void FilterExtendedLine(const int16_t* line, int32_t centre, int32_t count,
                        const LowpassKernel& k, int32_t* acc, uint8_t* out) {
    if (FilterLineSse2(line, centre, count, k, out) == 0) FilterLineScalar(line, centre, count, k, acc, out);
}

// The wide path's whole groups first where the processor has it, the
// eight-wide path for the rest.
void FilterLineAnyWidth(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                        int32_t* acc, uint8_t* out, const FetchAhead& ahead) {
    const int32_t done = BandwidthWideAvailable() ? FilterLineWide(line, centre, count, k, out, ahead) : 0;
    if (done < count) FilterExtendedLine(line, centre + done, count - done, k, acc, out + done);
}

void ExtendEdges(int16_t* line, int32_t margin, int32_t width) {
    for (int32_t i = 0; i < margin; ++i) {
        line[i] = line[margin];
        line[margin + width + i] = line[margin + width - 1];
    }
}

// clamp(v) to 0..255 for v in -256..511, looked up at v + 256: every sum of
// a code value and an inverse-table entry lies in that range.
struct ClampTable {
    uint8_t v[768];
};
constexpr ClampTable MakeClampTable() {
    ClampTable t{};
    for (int i = 0; i < 768; ++i) t.v[i] = uint8_t(i < 256 ? 0 : (i > 511 ? 255 : i - 256));
    return t;
}
constexpr ClampTable kClamp = MakeClampTable();

inline uint32_t PackRgb(uint32_t alpha, int32_t y, int32_t cb, int32_t cr) {
    const CbCrInverseTables& inv = kCbCrInverse;
    const uint8_t* clamp = kClamp.v + 256;
    const uint32_t r = clamp[y + inv.invR[cr]];
    const uint32_t g = clamp[y - inv.invGb[cb] - inv.invGr[cr]];
    const uint32_t b = clamp[y + inv.invB[cb]];
    return alpha | r << 16 | g << 8 | b;
}

struct Ycc {
    int32_t y, cb, cr;
};

// Y, Cb and Cr of one component value in one word, each part in its own
// 10-bit field with a bias of 256 on the colour differences: the three words
// of a pixel add up without carries (Y <= 255, the biased sums stay within
// 641..895), and 768, the sum of the biases, is 0 mod 256.
struct PackedForward {
    uint32_t r[256], g[256], b[256];
};

PackedForward MakePackedForward() {
    const LumaTables& l = GetLumaTables();
    const CbCrTables& t = kCbCr;
    PackedForward p{};
    for (uint32_t i = 0; i < 256; ++i) {
        p.r[i] = l[0][i] + ((256u - t.cbR[i]) << 10) + ((256u + t.crR[i]) << 20);
        p.g[i] = l[1][i] + ((256u - t.cbG[i]) << 10) + ((256u - t.crG[i]) << 20);
        p.b[i] = l[2][i] + ((256u + t.cbB[i]) << 10) + ((256u - t.crB[i]) << 20);
    }
    return p;
}

const PackedForward& Forward() {
    static const PackedForward table = MakePackedForward();
    return table;
}

inline Ycc ToYcc(const PackedForward& f, uint32_t p) {
    const uint32_t w = f.r[p >> 16 & 255] + f.g[p >> 8 & 255] + f.b[p & 255];
    return {int32_t(w & 255), int32_t(((w >> 10) + 128) & 255), int32_t(((w >> 20) + 128) & 255)};
}

// The Y/Cb/Cr round trip alone, for when no line buffer can be had.
void RoundTripRow(const PackedForward& f, const uint32_t* src, uint32_t* dst, int32_t width) {
    for (int32_t i = 0; i < width; ++i) {
        const Ycc v = ToYcc(f, src[i]);
        dst[i] = PackRgb(src[i] & 0xFF000000u, v.y, v.cb, v.cr);
    }
}

}  // namespace

const CbCrTables& GetCbCrTables() { return kCbCr; }
const CbCrInverseTables& GetCbCrInverseTables() { return kCbCrInverse; }

void FilterLineScalar(const int16_t* line, int32_t centre, int32_t count, const LowpassKernel& k,
                      int32_t* acc, uint8_t* out) {
    Term terms[kMaxKernelTaps];
    const int termCount = MakeTerms(k, terms);
    const int16_t* base = line + centre;
    for (int32_t i = 0; i < count; ++i) {
        const int16_t* at = base + i;
        int32_t sum = 0;
        for (int t = 0; t < termCount; ++t) {
            const Term& u = terms[t];
            sum += u.coefficient * (at[u.near] + (u.paired ? at[u.far] : 0));
        }
        acc[i] = sum;
    }
    const ByteDivider divide(k.coefficientSum);
    for (int32_t i = 0; i < count; ++i) out[i] = divide(acc[i]);
}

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

namespace {

void FilterFrameRows(const FrameBuffer& source, const FrameBuffer& destination,
                     const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                     bool lumaEnabled, bool chromaEnabled, LineBuffers& g_lines) {
    const FrameArea area = CommonArea(source, destination);
    const int32_t width = area.width, height = area.height;
    if (width == 0 || height == 0) return;
    // An unusable kernel would divide by a non-positive sum or read past its
    // taps: that signal passes unfiltered.
    const bool filterY = lumaEnabled && IsUsableKernel(lumaKernel);
    const bool filterC = chromaEnabled && IsUsableKernel(chromaKernel);
    const int32_t marginY = filterY ? lumaKernel.tapCount / 2 + 1 : 0;
    const int32_t marginC = filterC ? chromaKernel.tapCount / 2 + 1 : 0;
    const int32_t margin = marginY > marginC ? marginY : marginC;
    const bool buffered = g_lines.Fit(width, width + 2 * margin);
    const PackedForward& forward = Forward();
    const bool blocks = HaveBlockConversion();
    const bool wide = BandwidthWideAvailable();

    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* src = FrameRow(source, row);
        uint32_t* dst = FrameRow(destination, row);
        if (!buffered) {
            RoundTripRow(forward, src, dst, width);
            continue;
        }
        // The next rows are read and written only after this one is
        // filtered, too late for the hardware to have fetched them: the
        // wide filter asks for them while it works.
        FetchAhead nextSource, nextDestination;
        if (row + 1 < height) {
            nextSource.bytes = FrameRow(source, row + 1);
            nextDestination.bytes = FrameRow(destination, row + 1);
            nextSource.size = nextDestination.size = width * 4;
            nextDestination.forWriting = true;
        }
        int16_t* ly = g_lines.y.data();
        int16_t* lcb = g_lines.cb.data();
        int16_t* lcr = g_lines.cr.data();
        // The wide path's groups of sixteen, then whole blocks of eight, the
        // rest one by one (the row ends at width: nothing past it is read or
        // written).
        const int32_t blocked = blocks ? width / kBlock * kBlock : 0;
        const int32_t converted =
            wide ? ConvertRowToYccWide(src, ly + marginY, lcb + marginC, lcr + marginC, width) : 0;
        for (int32_t i = converted; i < blocked; i += kBlock)
            ConvertBlockToYcc(src + i, ly + marginY + i, lcb + marginC + i, lcr + marginC + i);
        for (int32_t i = blocked > converted ? blocked : converted; i < width; ++i) {
            const Ycc v = ToYcc(forward, src[i]);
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
            FilterLineAnyWidth(ly, marginY, width, lumaKernel, acc, g_lines.outY.data(), nextSource);
        } else {
            uint8_t* out = g_lines.outY.data();
            for (int32_t i = 0; i < width; ++i) out[i] = uint8_t(ly[i]);
        }
        if (filterC) {
            ExtendEdges(lcb, marginC, width);
            ExtendEdges(lcr, marginC, width);
            FilterLineAnyWidth(lcb, marginC, width, chromaKernel, acc, g_lines.outCb.data(),
                               filterY ? nextDestination : nextSource);
            FilterLineAnyWidth(lcr, marginC, width, chromaKernel, acc, g_lines.outCr.data(),
                               FetchAhead());
        } else {
            uint8_t* outCb = g_lines.outCb.data();
            uint8_t* outCr = g_lines.outCr.data();
            for (int32_t i = 0; i < width; ++i) outCb[i] = uint8_t(lcb[i]);
            for (int32_t i = 0; i < width; ++i) outCr[i] = uint8_t(lcr[i]);
        }
        // The source row is fully read: writing works in place too.
        const int32_t packed = wide ? ConvertRowToRgbWide(src, y, cb, cr, dst, width) : 0;
        for (int32_t i = packed; i < blocked; i += kBlock)
            ConvertBlockToRgb(src + i, y + i, cb + i, cr + i, dst + i);
        for (int32_t i = blocked > packed ? blocked : packed; i < width; ++i)
            dst[i] = PackRgb(src[i] & 0xFF000000u, y[i], cb[i], cr[i]);
    }
}

}  // namespace

void BandwidthFilterFrame(const FrameBuffer& source, const FrameBuffer& destination,
                          const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                          bool lumaEnabled, bool chromaEnabled) {
    RenderContext context;
    context.slices = 1;
    BandwidthFilterFrame(source, destination, lumaKernel, chromaKernel, lumaEnabled,
                         chromaEnabled, context);
}

void BandwidthFilterFrame(const FrameBuffer& source, const FrameBuffer& destination,
                          const LowpassKernel& lumaKernel, const LowpassKernel& chromaKernel,
                          bool lumaEnabled, bool chromaEnabled, RenderContext& context) {
    // Each row is filtered along itself alone: the rows split freely.
    BandwidthState& state = FilterRenderState<BandwidthState>(context);
    int32_t count = FrameSliceCount(context, source, destination);
    try {
        if (state.slices.size() < size_t(count)) state.slices.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        // No room for more line sets: as many slices as there are sets.
        count = int32_t(state.slices.size());
        if (count == 0) {
            // The whole frame on this thread with lines of its own; when they
            // cannot be had either, the rows take the unbuffered path.
            LineBuffers own;
            FilterFrameRows(source, destination, lumaKernel, chromaKernel, lumaEnabled,
                            chromaEnabled, own);
            return;
        }
    }
    ForEachFrameSlice(context, count, source, destination,
                      [&](int32_t slice, const FrameBuffer& sourceRows, const FrameBuffer& destinationRows) {
                          FilterFrameRows(sourceRows, destinationRows, lumaKernel, chromaKernel,
                                          lumaEnabled, chromaEnabled, state.slices[size_t(slice)]);
                      });
}

void PrepareBandwidthForRender(uint8_t* settings, RenderContext& cache) {
    BandwidthSettings& s = AsBandwidthSettings(settings);
    const DesignInput input = {s.lumaBandwidth, s.chromaBandwidth, s.sampleRate};
    const std::vector<uint8_t> key = BytesOf(input);
    if (cache.key != key || cache.data.size() != sizeof(DesignedKernels)) {
        // Designed from empty kernels, never over what the block held: the
        // same settings always give the same picture.
        DesignedKernels k{};
        DesignBandwidthKernels(input.luma, input.chroma, input.sampleRate, &k.luma, &k.chroma,
                               nullptr);
        cache.key = key;
        cache.data = BytesOf(k);
        ++cache.derivations;
    }
    std::memcpy(&s.lumaKernel, cache.data.data(), sizeof s.lumaKernel);
    std::memcpy(&s.chromaKernel, cache.data.data() + sizeof s.lumaKernel, sizeof s.chromaKernel);
}

void RenderBandwidth(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                     RenderContext& context) {
    const BandwidthSettings& s = AsBandwidthSettings(settings);
    BandwidthFilterFrame(source, destination, s.lumaKernel, s.chromaKernel, s.lumaEnabled != 0,
                         s.chromaEnabled != 0, context);
}

void PreviewBandwidth(const uint8_t* settings, const FrameBuffer& sourcePreview,
                      const FrameBuffer& processedPreview, RenderContext* context) {
    const BandwidthSettings& s = *reinterpret_cast<const BandwidthSettings*>(settings);
    if (context)
        BandwidthFilterFrame(sourcePreview, processedPreview, s.lumaKernel, s.chromaKernel,
                             s.lumaEnabled != 0, s.chromaEnabled != 0, *context);
    else
        BandwidthFilterFrame(sourcePreview, processedPreview, s.lumaKernel, s.chromaKernel,
                             s.lumaEnabled != 0, s.chromaEnabled != 0);
}
