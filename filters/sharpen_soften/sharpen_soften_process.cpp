#include "sharpen_soften_process.h"

#include <new>
#include <vector>

#include "sharpen_soften_fast.h"
#include "framework/color/color_tables.h"
#include "framework/color/convolution.h"
#include "framework/color/convolution_paths.h"
#include "framework/host/host_services.h"
#include "framework/host/frame_area.h"
#include "framework/host/numeric.h"
#include "framework/host/row_slices.h"

namespace {

const int16_t kBox3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
const int16_t kBinomial3[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
const int16_t kBinomial5[25] = {1, 1, 2, 1, 1, 1, 2, 4, 2, 1, 2, 4, 8, 4, 2,
                                1, 2, 4, 2, 1, 1, 1, 2, 1, 1};
// The weights sum to 124 against a divisor of 126: "High" also darkens by 2/126.
const int16_t kBinomial7[49] = {0, 1, 1, 2,  1, 1, 0, 1, 1, 2, 4, 2, 1, 1, 1, 2, 4,
                                8, 4, 2, 1,  2, 4, 8, 16, 8, 4, 2, 1, 2, 4, 8, 4, 2,
                                1, 1, 1, 2,  4, 2, 1, 1, 0, 1, 1, 2, 1, 1, 0};

// From a magnitude of 25700 on, a weight moves every result with from != to by
// at least 257 codes, which the limit to 0..255 saturates, and from == to
// gives from at any weight; limiting weights to 30000 therefore changes no
// result, and keeps 100 * from + weight * (to - from) within 16-bit factors.
constexpr int32_t kWeightLimit = 30000;

inline int32_t LimitWeight(int32_t weight) {
    return weight > kWeightLimit ? kWeightLimit : (weight < -kWeightLimit ? -kWeightLimit : weight);
}

void CopyFrame(const FrameBuffer& source, const FrameBuffer& destination, FrameArea area) {
    if (area.width == 0 || area.height == 0) return;
    const int64_t whole = int64_t(area.height) * source.rowBytes;
    // One copy only when the rows are contiguous: padding past a row's width
    // may belong to a larger picture the frame is a view of.
    if (source.rowBytes == destination.rowBytes && source.rowBytes == 4 * area.width &&
        whole <= INT32_MAX) {
        Host().CopyBytes(source.pixels, destination.pixels, int32_t(whole));
        return;
    }
    for (int32_t y = 0; y < area.height; ++y)
        Host().CopyBytes(FrameRow(source, y), FrameRow(destination, y), 4 * area.width);
}

// What a slice's thread keeps between frames: the convolution's line
// buffers and the blurred row the blend reads.
struct SliceBuffers {
    ConvolutionBuffers convolution;
    std::vector<uint32_t> blurRow;
};

// The instance's buffers: one set per slice, and the whole blurred frame of
// the two-pass form.
struct SharpenSoftenState {
    std::vector<SliceBuffers> slices;
    std::vector<uint32_t> blurStore;
};

// Where the blurred copy lives: the destination itself when it has the
// source's geometry (the blend then works in place), otherwise the
// instance's buffer. Returns false when no buffer could be had.
bool Blur(const FrameBuffer& source, const FrameBuffer& destination, int32_t side,
          const int16_t* kernel, uint32_t divisor, std::vector<uint32_t>& g_blurStore,
          FrameBuffer* blurred) {
    *blurred = destination;
    if (destination.rowBytes != source.rowBytes || FrameWidth(destination) < FrameWidth(source) ||
        FrameHeight(destination) < FrameHeight(source)) {
        const size_t count = size_t(FrameWidth(source)) * size_t(FrameHeight(source));
        try {
            if (g_blurStore.size() < count) g_blurStore.resize(count);
        } catch (const std::bad_alloc&) {
            return false;
        }
        *blurred = source;
        blurred->left = blurred->top = 0;
        blurred->right = FrameWidth(source);
        blurred->bottom = FrameHeight(source);
        blurred->rowBytes = 4 * FrameWidth(source);
        blurred->pixels = g_blurStore.data();
    }
    FrameBuffer in = source, out = *blurred;
    FrameBuffer *inMaster = &in, *outMaster = &out;
    ConvolveFrame(&inMaster, &outMaster, side, side, kernel, kernel, kernel, kernel, divisor, 0,
                  BorderColor{0, 0, 0});
    return true;
}

inline int32_t Channel(uint32_t p, int shift) { return int32_t((p >> shift) & 255); }

inline int32_t Luma(const LumaTables& l, uint32_t p) {
    return l[0][(p >> 16) & 255] + l[1][(p >> 8) & 255] + l[2][p & 255];
}

}  // namespace

SoftenKernel SoftenKernelFor(int32_t blurRange) {
    switch (blurRange) {
        case kBlurMedium: return SoftenKernel{5, kBinomial5, 52};
        case kBlurHigh: return SoftenKernel{7, kBinomial7, 126};
        default: return SoftenKernel{3, kBinomial3, 16};
    }
}

int32_t BlendPercent(int32_t from, int32_t to, int32_t weight) {
    weight = LimitWeight(weight);
    return ClampByte((100 * from + weight * (to - from)) / 100);
}

namespace {

inline uint32_t BlendPixel(uint32_t from, uint32_t to, uint32_t alphaOf, int32_t weight) {
    return (alphaOf & 0xFF000000u) |
           uint32_t(BlendPercent(Channel(from, 16), Channel(to, 16), weight)) << 16 |
           uint32_t(BlendPercent(Channel(from, 8), Channel(to, 8), weight)) << 8 |
           uint32_t(BlendPercent(Channel(from, 0), Channel(to, 0), weight));
}

}  // namespace

void BlendSharpenPixels(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                        int32_t from, int32_t width, int32_t weight, int64_t threshold) {
    const LumaTables& l = GetLumaTables();
    for (int32_t x = from; x < width; ++x) {
        const uint32_t p = source[x];
        out[x] = Luma(l, p) > threshold ? BlendPixel(blurred[x], p, p, weight) : p;
    }
}

void BlendSoftenPixels(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                       int32_t from, int32_t width, int32_t weight) {
    for (int32_t x = from; x < width; ++x) out[x] = BlendPixel(source[x], blurred[x], source[x], weight);
}

void BlendSharpenRow(const uint32_t* source, const uint32_t* blurred, uint32_t* out,
                     int32_t width, int32_t sharpness, int64_t threshold) {
    const int32_t weight = LimitWeight(sharpness);
    // Lumas run 0..255: thresholds beyond that act as -1 or 255.
    const int32_t t = threshold < -1 ? -1 : (threshold > 255 ? 255 : int32_t(threshold));
    const int32_t done = BlendSharpenRowSse2(source, blurred, out, width, weight, t);
    BlendSharpenPixels(source, blurred, out, done, width, weight, t);
}

void BlendSoftenRow(const uint32_t* source, const uint32_t* blurred, uint32_t* out, int32_t width,
                    int32_t softness) {
    const int32_t weight = LimitWeight(softness);
    const int32_t done = BlendSoftenRowSse2(source, blurred, out, width, weight);
    BlendSoftenPixels(source, blurred, out, done, width, weight);
}

namespace {

// Blurs and blends in one pass: each blurred row goes into a row buffer and is
// blended into the destination at once, while it and its source row are still
// in cache. Gives the bytes of blurring the whole frame first.
struct RowBlend {
    const FrameBuffer* source;
    const FrameBuffer* destination;
    FrameArea area;
    bool sharpen;
    int32_t weight;
    int64_t threshold;
    uint32_t* row;
};

uint32_t* BlurRowTarget(void* context, int32_t) { return static_cast<RowBlend*>(context)->row; }

void BlendBlurredRow(void* context, int32_t y) {
    const RowBlend& r = *static_cast<RowBlend*>(context);
    if (y >= r.area.height) return;
    if (r.sharpen)
        BlendSharpenRow(FrameRow(*r.source, y), r.row, FrameRow(*r.destination, y), r.area.width,
                        r.weight, r.threshold);
    else
        BlendSoftenRow(FrameRow(*r.source, y), r.row, FrameRow(*r.destination, y), r.area.width,
                       r.weight);
}

// The one-pass form over the rows of one slice. False when it cannot run
// (no memory for the row, a kernel it does not take); nothing has been
// written by it then.
bool BlurAndBlendSlice(const FrameBuffer& source, const FrameBuffer& destination, FrameArea area,
                       int32_t side, const int16_t* kernel, uint32_t divisor, bool sharpen,
                       int32_t weight, int64_t threshold, SliceBuffers& buffers, RowRange rows) {
    std::vector<uint32_t>& blurRow = buffers.blurRow;
    try {
        if (blurRow.size() < size_t(FrameWidth(source))) blurRow.resize(size_t(FrameWidth(source)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    RowBlend r{&source, &destination, area, sharpen, weight, threshold, blurRow.data()};
    const ConvolutionRowSink sink{BlurRowTarget, BlendBlurredRow, &r};
    return ConvolveRowsSeparable(source, side, side, kernel, divisor, 0, BorderColor{0, 0, 0}, sink,
                                 buffers.convolution, rows.first, rows.end);
}

// The one-pass form over the whole frame, in row slices when the frames do
// not share memory (each slice then reads its neighbouring rows from a
// source no slice writes). False when a slice could not run: the caller's
// two-pass form then writes every row again.
bool BlurAndBlendRows(const FrameBuffer& source, const FrameBuffer& destination, FrameArea area,
                      int32_t side, const int16_t* kernel, uint32_t divisor, bool sharpen,
                      int32_t weight, int64_t threshold, RenderContext& context) {
    SharpenSoftenState& state = FilterRenderState<SharpenSoftenState>(context);
    const int32_t rows = FrameHeight(source);
    const int32_t count = FramesShareMemory(source, destination)
                              ? 1
                              : RowSliceCount(context, area.width, rows);
    try {
        if (state.slices.size() < size_t(count)) state.slices.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::vector<char> ran(size_t(count), 0);
    ForEachRowSlice(context, rows, count, [&](int32_t slice, RowRange range) {
        ran[size_t(slice)] = BlurAndBlendSlice(source, destination, area, side, kernel, divisor,
                                               sharpen, weight, threshold,
                                               state.slices[size_t(slice)], range);
    });
    for (char r : ran)
        if (!r) return false;
    return true;
}

}  // namespace

void ProcessSharpenFrame(const SharpenSettings& settings, const FrameBuffer& source,
                         const FrameBuffer& destination, bool preview) {
    RenderContext context;
    ProcessSharpenFrame(settings, source, destination, preview, context);
}

void ProcessSoftenFrame(const SoftenSettings& settings, const FrameBuffer& source,
                        const FrameBuffer& destination, bool preview) {
    RenderContext context;
    ProcessSoftenFrame(settings, source, destination, preview, context);
}

void ProcessSharpenFrame(const SharpenSettings& settings, const FrameBuffer& source,
                         const FrameBuffer& destination, bool /*preview: same result*/,
                         RenderContext& context) {
    const FrameArea area = CommonArea(source, destination);
    if (area.width == 0 || area.height == 0) return;
    const int32_t sharpness = settings.sharpness;
    if (sharpness == 100) {
        CopyFrame(source, destination, area);
        return;
    }
    // Only pixels brighter than the threshold are sharpened.
    const int64_t threshold = int64_t(settings.levelDependence) * 255 / 100;
    if (BlurAndBlendRows(source, destination, area, 3, kBox3, 9, true, sharpness, threshold,
                         context))
        return;
    FrameBuffer blurred;
    if (!Blur(source, destination, 3, kBox3, 9,
              FilterRenderState<SharpenSoftenState>(context).blurStore, &blurred)) {
        // No memory for the blurred copy: the picture passes unsharpened
        // rather than leaving the destination unwritten.
        CopyFrame(source, destination, area);
        return;
    }
    for (int32_t y = 0; y < area.height; ++y)
        BlendSharpenRow(FrameRow(source, y), FrameRow(blurred, y), FrameRow(destination, y),
                        area.width, sharpness, threshold);
}

void ProcessSoftenFrame(const SoftenSettings& settings, const FrameBuffer& source,
                        const FrameBuffer& destination, bool /*preview: same result*/,
                        RenderContext& context) {
    const FrameArea area = CommonArea(source, destination);
    if (area.width == 0 || area.height == 0) return;
    const int32_t softness = settings.softness;
    const SoftenKernel kernel = SoftenKernelFor(settings.blurRange);
    if (softness >= 1 && BlurAndBlendRows(source, destination, area, kernel.side, kernel.weights,
                                          kernel.divisor, false, softness, 0, context))
        return;
    FrameBuffer blurred;
    if (softness < 1 || !Blur(source, destination, kernel.side, kernel.weights, kernel.divisor,
                              FilterRenderState<SharpenSoftenState>(context).blurStore, &blurred)) {
        CopyFrame(source, destination, area);
        return;
    }
    for (int32_t y = 0; y < area.height; ++y)
        BlendSoftenRow(FrameRow(source, y), FrameRow(blurred, y), FrameRow(destination, y),
                       area.width, softness);
}

void RenderSharpen(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                   RenderContext& context) {
    ProcessSharpenFrame(AsSharpenSettings(settings), source, destination, false, context);
}

void RenderSoften(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                  RenderContext& context) {
    ProcessSoftenFrame(AsSoftenSettings(settings), source, destination, false, context);
}
