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

#include "framework/host/vector_kernels.h"
#if TV_SSE2_KERNELS
#include <emmintrin.h>
#endif

namespace {

constexpr int32_t kMaxKernelSide = 31;
// Line buffers are sized to the frame; beyond this width the literal loop,
// which needs none, does the work.
constexpr int32_t kMaxBufferedWidth = 1 << 22;

struct Shape {
    int32_t count;                  // taps with a non-zero weight
    int32_t position[kMaxKernelSide];
    uint16_t weight[kMaxKernelSide];
    uint16_t full[kMaxKernelSide];  // the whole row, zeros included
};

struct Plan {
    int32_t shapes;
    Shape shape[kMaxKernelSide];
    int32_t rowShape[kMaxKernelSide];   // shape of each kernel row
    uint16_t rowFactor[kMaxKernelSide]; // its multiple; 0 for an all-zero row
};

int32_t Gcd(int32_t a, int32_t b) {
    while (b) {
        int32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Splits the kernel into distinct row shapes; false when it is not eligible.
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

void ExpandRow(const uint32_t* row, int32_t width, int32_t hw, const uint16_t borderLanes[4],
               uint16_t* e) {
    for (int32_t i = 0; i < hw; ++i, e += 4) std::memcpy(e, borderLanes, 4 * sizeof *e);
    int32_t x = 0;
#if TV_SSE2_KERNELS
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4, e += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(e), _mm_unpacklo_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(e + 8), _mm_unpackhi_epi8(p, zero));
    }
#endif
    for (; x < width; ++x, e += 4) {
        const uint32_t p = row[x];
        e[0] = uint16_t(p & 255);
        e[1] = uint16_t((p >> 8) & 255);
        e[2] = uint16_t((p >> 16) & 255);
        e[3] = uint16_t(p >> 24);
    }
    for (int32_t i = 0; i < hw; ++i, e += 4) std::memcpy(e, borderLanes, 4 * sizeof *e);
}

#if TV_SSE2_KERNELS
// Eight lanes of sum over n taps of weight[t] * in[t][i]; n known at compile
// time (kTaps > 0) unrolls the taps, 0 runs n of them.
template <int kTaps>
inline __m128i WeightedSum8(const uint16_t* const* in, const __m128i* weight, int32_t n,
                            size_t i) {
    const int32_t count = kTaps > 0 ? kTaps : n;
    __m128i acc = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in[0] + i)),
                                  weight[0]);
    for (int32_t t = 1; t < count; ++t)
        acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_loadu_si128(
                                     reinterpret_cast<const __m128i*>(in[t] + i)), weight[t]));
    return acc;
}

template <int kTaps>
void SumHorizontallyVector(const uint16_t* const* in, const __m128i* weight, int32_t n,
                           size_t lanes, uint16_t* out, size_t* done) {
    size_t i = 0;
    for (; i + 8 <= lanes; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         WeightedSum8<kTaps>(in, weight, n, i));
    *done = i;
}
#endif

// out[i] = sum over the shape's taps of weight * e[i + 4 * position].
void SumHorizontally(const uint16_t* e, const Shape& s, size_t lanes, uint16_t* out) {
    size_t i = 0;
#if TV_SSE2_KERNELS
    __m128i weight[kMaxKernelSide];
    const uint16_t* in[kMaxKernelSide];
    for (int32_t t = 0; t < s.count; ++t) {
        weight[t] = _mm_set1_epi16(int16_t(s.weight[t]));
        in[t] = e + 4 * s.position[t];
    }
    switch (s.count) {
        case 1: SumHorizontallyVector<1>(in, weight, 1, lanes, out, &i); break;
        case 2: SumHorizontallyVector<2>(in, weight, 2, lanes, out, &i); break;
        case 3: SumHorizontallyVector<3>(in, weight, 3, lanes, out, &i); break;
        case 4: SumHorizontallyVector<4>(in, weight, 4, lanes, out, &i); break;
        case 5: SumHorizontallyVector<5>(in, weight, 5, lanes, out, &i); break;
        case 6: SumHorizontallyVector<6>(in, weight, 6, lanes, out, &i); break;
        case 7: SumHorizontallyVector<7>(in, weight, 7, lanes, out, &i); break;
        default: SumHorizontallyVector<0>(in, weight, s.count, lanes, out, &i); break;
    }
#endif
    for (; i < lanes; ++i) {
        uint32_t acc = 0;
        for (int32_t t = 0; t < s.count; ++t) acc += uint32_t(s.weight[t]) * e[4 * s.position[t] + i];
        out[i] = uint16_t(acc);
    }
}

#if TV_SSE2_KERNELS
// All of a plan's shapes over one expanded row in a single sweep: the kKw
// samples under the kernel are loaded once per eight lanes and weighed for
// every shape (zero weights included). Returns the lanes done.
template <int kKw, bool kSymmetric>
size_t SumAllShapesVector(const uint16_t* e, const Plan& plan, size_t lanes, uint16_t* const* out) {
    constexpr int kHalf = kKw / 2;
    __m128i weight[3][kKw];
    for (int32_t s = 0; s < plan.shapes; ++s)
        for (int t = 0; t < kKw; ++t) weight[s][t] = _mm_set1_epi16(int16_t(plan.shape[s].full[t]));
    size_t i = 0;
    for (; i + 8 <= lanes; i += 8) {
        __m128i v[kKw];
        for (int t = 0; t < kKw; ++t)
            v[t] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + 4 * t + i));
        if (kSymmetric) {
            // Mirror-image taps share a weight: add the pair, multiply once.
            for (int j = 1; j <= kHalf; ++j) v[kHalf + j] = _mm_add_epi16(v[kHalf + j], v[kHalf - j]);
        }
        for (int32_t s = 0; s < plan.shapes; ++s) {
            const int first = kSymmetric ? kHalf : 0;
            __m128i acc = _mm_mullo_epi16(v[first], weight[s][first]);
            for (int t = first + 1; t < kKw; ++t)
                acc = _mm_add_epi16(acc, _mm_mullo_epi16(v[t], weight[s][t]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[s] + i), acc);
        }
    }
    return i;
}

template <int kKw>
size_t SumAllShapesVector(const uint16_t* e, const Plan& plan, size_t lanes, uint16_t* const* out) {
    bool symmetric = true;
    for (int32_t s = 0; s < plan.shapes; ++s)
        for (int t = 0; t < kKw; ++t)
            symmetric = symmetric && plan.shape[s].full[t] == plan.shape[s].full[kKw - 1 - t];
    return symmetric ? SumAllShapesVector<kKw, true>(e, plan, lanes, out)
                     : SumAllShapesVector<kKw, false>(e, plan, lanes, out);
}
#endif

// Every shape's horizontal sums of one expanded row: out[s] for shape s.
void SumAllShapes(const uint16_t* e, const Plan& plan, int32_t kw, size_t lanes,
                  uint16_t* const* out) {
#if TV_SSE2_KERNELS
    if (plan.shapes <= 3 && (kw == 3 || kw == 5 || kw == 7)) {
        size_t done = kw == 3   ? SumAllShapesVector<3>(e, plan, lanes, out)
                      : kw == 5 ? SumAllShapesVector<5>(e, plan, lanes, out)
                                : SumAllShapesVector<7>(e, plan, lanes, out);
        if (done == lanes) return;
    }
#endif
    for (int32_t s = 0; s < plan.shapes; ++s) SumHorizontally(e, plan.shape[s], lanes, out[s]);
}

// The horizontal sums an output row combines, with their multiples.
struct RowTerms {
    int32_t count;
    const uint16_t* sums[kMaxKernelSide];
    uint16_t factor[kMaxKernelSide];
};

inline uint32_t VerticalLane(const RowTerms& r, size_t i) {
    uint32_t v = 0;
    for (int32_t t = 0; t < r.count; ++t) v += uint32_t(r.factor[t]) * r.sums[t][i];
    return v;
}

// Exact division of lane sums v <= maxSum: (v * m) >> 32 with m = ceil(2^32 / d);
// the error m*d - 2^32 is below d, so the quotient is exact for every v < 2^16.
struct Divider {
    uint64_t m32;
    // The 16-bit form used by the vector loop, when one exists: v / d ==
    // ((v * m16) >> 16) >> shift for every v <= maxSum. Exact when
    // maxSum * (m16 * d - 2^(16 + shift)) < 2^(16 + shift), by the same argument.
    bool vector;
    bool identity;  // d == 1
    uint16_t m16;
    int shift;
};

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

inline uint32_t PackLanes(const uint32_t v[4], const Divider& div, uint32_t o) {
    const uint32_t b = uint32_t((v[0] * div.m32) >> 32) + o;
    const uint32_t g = uint32_t((v[1] * div.m32) >> 32) + o;
    const uint32_t r = uint32_t((v[2] * div.m32) >> 32) + o;
    const uint32_t a = uint32_t((v[3] * div.m32) >> 32) + o;
    return (r << 16) | (a << 24) | (g << 8) | b;
}

#if TV_SSE2_KERNELS
// The vector part of FinishRow: 16 lanes (four pixels) at a time; returns the
// lanes done.
template <int kTerms>
size_t FinishRowVector(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o,
                       uint32_t* out) {
    __m128i factor[kMaxKernelSide];
    for (int32_t t = 0; t < r.count; ++t) factor[t] = _mm_set1_epi16(int16_t(r.factor[t]));
    const __m128i m = _mm_set1_epi16(int16_t(div.m16));
    const __m128i shift = _mm_cvtsi32_si128(div.shift);
    const __m128i offset = _mm_set1_epi16(int16_t(o));
    size_t i = 0;
    for (; i + 16 <= lanes; i += 16) {
        __m128i lo = WeightedSum8<kTerms>(r.sums, factor, r.count, i);
        __m128i hi = WeightedSum8<kTerms>(r.sums, factor, r.count, i + 8);
        if (!div.identity) {
            lo = _mm_srl_epi16(_mm_mulhi_epu16(lo, m), shift);
            hi = _mm_srl_epi16(_mm_mulhi_epu16(hi, m), shift);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i / 4),
                         _mm_packus_epi16(_mm_add_epi16(lo, offset), _mm_add_epi16(hi, offset)));
    }
    return i;
}
#endif

// One output row: vertical sums, division, offset and packing of each pixel.
// `bytes` says the results fit a byte (offset >= 0, largest quotient + offset
// <= 255), so the vector loop may pack them with saturation.
void FinishRow(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o, bool bytes,
               uint32_t* out) {
    size_t i = 0;
#if TV_SSE2_KERNELS
    if (bytes && div.vector && r.count > 0) {
        switch (r.count) {
            case 1: i = FinishRowVector<1>(r, lanes, div, o, out); break;
            case 2: i = FinishRowVector<2>(r, lanes, div, o, out); break;
            case 3: i = FinishRowVector<3>(r, lanes, div, o, out); break;
            case 4: i = FinishRowVector<4>(r, lanes, div, o, out); break;
            case 5: i = FinishRowVector<5>(r, lanes, div, o, out); break;
            case 6: i = FinishRowVector<6>(r, lanes, div, o, out); break;
            case 7: i = FinishRowVector<7>(r, lanes, div, o, out); break;
            default: i = FinishRowVector<0>(r, lanes, div, o, out); break;
        }
    }
#else
    (void)bytes;
#endif
    for (; i < lanes; i += 4) {
        const uint32_t v[4] = {VerticalLane(r, i), VerticalLane(r, i + 1), VerticalLane(r, i + 2),
                               VerticalLane(r, i + 3)};
        out[i / 4] = PackLanes(v, div, o);
    }
}

}  // namespace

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
