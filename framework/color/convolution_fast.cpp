// Row-buffered form of ConvolveFrame for non-negative kernels.
//
// Every kernel the filters use is a sum of a few outer products: each of its
// rows is a whole multiple of one of at most three distinct row shapes. Each
// source row is therefore summed horizontally once per shape, and each output
// row is a weighted sum of kernelHeight of those horizontal rows. With weights
// >= 0 whose sum times 255 fits in 16 bits, no partial sum of any channel can
// exceed 65535, so the four channels are carried in 16-bit lanes that the
// compiler vectorises, and the integer sums are exactly the literal ones.
// The border is handled by padding: outside columns and rows are pixels with
// the border colour and alpha 0, which is what the literal loop adds there.
#include <cstring>
#include <new>
#include <vector>

#include "convolution_paths.h"
#include "convolution_rows.h"

using namespace convolution_rows;

namespace {

// Line buffers are sized to the frame; beyond this width the literal loop,
// which needs none, does the work.
constexpr int32_t kMaxBufferedWidth = 1 << 22;

int32_t Gcd(int32_t a, int32_t b) {
    while (b) {
        int32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

void ExpandRow(const uint32_t* row, int32_t width, int32_t hw, const uint16_t borderLanes[4],
               uint16_t* e) {
    for (int32_t i = 0; i < hw; ++i, e += 4) std::memcpy(e, borderLanes, 4 * sizeof *e);
    int32_t x = ExpandPixelsSse2(row, width, e);
    e += 4 * x;
    for (; x < width; ++x, e += 4) {
        const uint32_t p = row[x];
        e[0] = uint16_t(p & 255);
        e[1] = uint16_t((p >> 8) & 255);
        e[2] = uint16_t((p >> 16) & 255);
        e[3] = uint16_t(p >> 24);
    }
    for (int32_t i = 0; i < hw; ++i, e += 4) std::memcpy(e, borderLanes, 4 * sizeof *e);
}

// out[i] = sum over the shape's taps of weight * e[i + 4 * position].
void SumHorizontally(const uint16_t* e, const Shape& s, size_t lanes, uint16_t* out) {
    size_t i = SumShapeSse2(e, s, lanes, out);
    for (; i < lanes; ++i) {
        uint32_t acc = 0;
        for (int32_t t = 0; t < s.count; ++t) acc += uint32_t(s.weight[t]) * e[4 * s.position[t] + i];
        out[i] = uint16_t(acc);
    }
}

// Every shape's horizontal sums of one expanded row: out[s] for shape s.
void SumAllShapes(const uint16_t* e, const Plan& plan, int32_t kw, size_t lanes,
                  uint16_t* const* out) {
    if (SumAllShapesSse2(e, plan, kw, lanes, out) == lanes) return;
    for (int32_t s = 0; s < plan.shapes; ++s) SumHorizontally(e, plan.shape[s], lanes, out[s]);
}

inline uint32_t VerticalLane(const RowTerms& r, size_t i) {
    uint32_t v = 0;
    for (int32_t t = 0; t < r.count; ++t) v += uint32_t(r.factor[t]) * r.sums[t][i];
    return v;
}

inline uint32_t PackLanes(const uint32_t v[4], const Divider& div, uint32_t o) {
    const uint32_t b = uint32_t((v[0] * div.m32) >> 32) + o;
    const uint32_t g = uint32_t((v[1] * div.m32) >> 32) + o;
    const uint32_t r = uint32_t((v[2] * div.m32) >> 32) + o;
    const uint32_t a = uint32_t((v[3] * div.m32) >> 32) + o;
    return (r << 16) | (a << 24) | (g << 8) | b;
}

// One output row: vertical sums, division, offset and packing of each pixel.
// `bytes` says the results fit a byte (offset >= 0, largest quotient + offset
// <= 255), so the vector loop may pack them with saturation.
void FinishRow(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o, bool bytes,
               uint32_t* out) {
    size_t i = 0;
    if (bytes && div.vector && r.count > 0) i = FinishRowSse2(r, lanes, div, o, out);
    for (; i < lanes; i += 4) {
        const uint32_t v[4] = {VerticalLane(r, i), VerticalLane(r, i + 1), VerticalLane(r, i + 2),
                               VerticalLane(r, i + 3)};
        out[i / 4] = PackLanes(v, div, o);
    }
}

}  // namespace

namespace convolution_rows {

bool MakePlan(const int16_t* kernel, int32_t kw, int32_t kh, Plan* plan) {
    int32_t total = 0;
    for (int32_t i = 0; i < kw * kh; ++i) {
        if (kernel[i] < 0) return false;
        total += kernel[i];
    }
    if (total * 255 > 65535) return false;
    plan->shapes = 0;
    for (int32_t row = 0; row < kh; ++row) {
        const int16_t* w = kernel + row * kw;
        int32_t g = 0;
        for (int32_t i = 0; i < kw; ++i) g = Gcd(w[i], g);
        plan->rowFactor[row] = uint16_t(g);
        plan->rowShape[row] = -1;
        if (g == 0) continue;
        Shape candidate{};
        for (int32_t i = 0; i < kw; ++i) {
            candidate.full[i] = uint16_t(w[i] / g);
            if (w[i]) {
                candidate.position[candidate.count] = i;
                candidate.weight[candidate.count] = uint16_t(w[i] / g);
                ++candidate.count;
            }
        }
        int32_t found = -1;
        for (int32_t s = 0; s < plan->shapes && found < 0; ++s)
            if (std::memcmp(plan->shape[s].full, candidate.full, sizeof candidate.full) == 0)
                found = s;
        if (found < 0) {
            found = plan->shapes++;
            plan->shape[found] = candidate;
        }
        plan->rowShape[row] = found;
    }
    return true;
}

Divider MakeDivider(uint32_t d, uint32_t maxSum) {
    Divider r{((uint64_t(1) << 32) + d - 1) / d, false, d == 1, 0, 0};
    if (r.identity) {
        r.vector = true;
        return r;
    }
    for (int shift = 0; shift < 16 && !r.vector; ++shift) {
        const uint64_t k = uint64_t(1) << (16 + shift);
        const uint64_t m = (k + d - 1) / d;
        if (m > 65535) break;
        if (uint64_t(maxSum) * (m * d - k) < k) {
            r.vector = true;
            r.m16 = uint16_t(m);
            r.shift = shift;
        }
    }
    return r;
}

}  // namespace convolution_rows

bool ConvolveRowsSeparable(const FrameBuffer& src, int32_t kernelWidth, int32_t kernelHeight,
                           const int16_t* kernel, uint32_t divisor, int32_t offset,
                           BorderColor border, const ConvolutionRowSink& sink,
                           ConvolutionBuffers& buffers, int32_t firstRow, int32_t endRow) {
    const int32_t kw = kernelWidth, kh = kernelHeight;
    if (!kernel || kw < 1 || kh < 1 || !(kw & 1) || !(kh & 1)) return false;
    if (kw > kMaxKernelSide || kh > kMaxKernelSide) return false;
    Plan plan;
    if (!MakePlan(kernel, kw, kh, &plan)) return false;

    const int32_t width = FrameWidth(src), height = FrameHeight(src);
    if (firstRow < 0) firstRow = 0;
    if (endRow > height) endRow = height;
    if (width <= 0 || firstRow >= endRow) return true;  // nothing to write
    if (width > kMaxBufferedWidth) return false;
    const int32_t hw = kw / 2, hh = kh / 2;
    const size_t lanes = 4 * size_t(width);
    const size_t shapes = size_t(plan.shapes);
    std::vector<uint16_t>& expanded = buffers.expanded;
    std::vector<uint16_t>& ring = buffers.ring;
    std::vector<uint16_t>& borderSums = buffers.border;
    try {
        if (expanded.size() < lanes + 8 * size_t(hw)) expanded.resize(lanes + 8 * size_t(hw));
        if (ring.size() < shapes * size_t(kh) * lanes) ring.resize(shapes * size_t(kh) * lanes);
        if (borderSums.size() < shapes * lanes) borderSums.resize(shapes * lanes);
    } catch (const std::bad_alloc&) {
        return false;
    }

    const uint16_t borderLanes[4] = {uint16_t(border.b >> 8), uint16_t(border.g >> 8),
                                     uint16_t(border.r >> 8), 0};
    // Rows outside the frame: every sample is the border.
    for (size_t i = 0; i < lanes + 8 * size_t(hw); i += 4)
        std::memcpy(&expanded[i], borderLanes, sizeof borderLanes);
    uint16_t* targets[kMaxKernelSide];
    for (size_t s = 0; s < shapes; ++s) targets[s] = &borderSums[s * lanes];
    SumAllShapes(expanded.data(), plan, kw, lanes, targets);

    auto ringRow = [&](size_t shape, int32_t sourceRow) {
        return &ring[(shape * size_t(kh) + size_t(sourceRow % kh)) * lanes];
    };
    auto sumSourceRow = [&](int32_t sourceRow) {
        ExpandRow(FrameRow(src, sourceRow), width, hw, borderLanes, expanded.data());
        uint16_t* rowTargets[kMaxKernelSide];
        for (size_t s = 0; s < shapes; ++s) rowTargets[s] = ringRow(s, sourceRow);
        SumAllShapes(expanded.data(), plan, kw, lanes, rowTargets);
    };

    int32_t total = 0;
    for (int32_t i = 0; i < kw * kh; ++i) total += kernel[i];
    const uint32_t maxSum = uint32_t(total) * 255;
    const uint32_t d = divisor ? divisor : 1u;
    const Divider div = MakeDivider(d, maxSum);
    const uint32_t o = uint32_t(offset);
    const bool bytes = offset >= 0 && maxSum / d + uint32_t(offset) <= 255;

    // The ring holds the horizontal sums of rows y - hh .. y + hh; rows
    // before the first output row are read from the source like any other.
    for (int32_t y = firstRow - hh < 0 ? 0 : firstRow - hh; y < firstRow + hh && y < height; ++y)
        sumSourceRow(y);
    for (int32_t y = firstRow; y < endRow; ++y) {
        if (y + hh < height) sumSourceRow(y + hh);
        RowTerms terms;
        terms.count = 0;
        for (int32_t row = 0; row < kh; ++row) {
            const uint16_t factor = plan.rowFactor[row];
            if (!factor) continue;
            const size_t shape = size_t(plan.rowShape[row]);
            const int32_t sy = y + row - hh;
            terms.sums[terms.count] =
                (sy < 0 || sy >= height) ? &borderSums[shape * lanes] : ringRow(shape, sy);
            terms.factor[terms.count] = factor;
            ++terms.count;
        }
        FinishRow(terms, lanes, div, o, bytes, sink.rowTarget(sink.context, y));
        if (sink.rowDone) sink.rowDone(sink.context, y);
    }
    return true;
}

namespace {

uint32_t* DestinationRow(void* context, int32_t memoryRow) {
    return FrameRow(*static_cast<const FrameBuffer*>(context), memoryRow);
}

}  // namespace

bool ConvolveFrameSeparable(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                            int32_t kernelHeight, const int16_t* alphaKernel,
                            const int16_t* redKernel, const int16_t* greenKernel,
                            const int16_t* blueKernel, uint32_t divisor, int32_t offset,
                            BorderColor border) {
    if (!ConvolutionCallUsable(source, destination, kernelWidth, kernelHeight, alphaKernel,
                               redKernel, greenKernel, blueKernel))
        return false;
    const size_t kernelBytes = size_t(kernelWidth) * size_t(kernelHeight) * sizeof(int16_t);
    if (std::memcmp(alphaKernel, redKernel, kernelBytes) != 0 ||
        std::memcmp(alphaKernel, greenKernel, kernelBytes) != 0 ||
        std::memcmp(alphaKernel, blueKernel, kernelBytes) != 0)
        return false;
    FrameBuffer dst = DestinationLike(**source, destination);
    const ConvolutionRowSink sink{DestinationRow, nullptr, &dst};
    ConvolutionBuffers buffers;
    return ConvolveRowsSeparable(**source, kernelWidth, kernelHeight, alphaKernel, divisor, offset,
                                 border, sink, buffers, 0, FrameHeight(**source));
}
