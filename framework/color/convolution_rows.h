// The steps of the row-buffered convolution (convolution_fast.cpp) that run
// on lanes, each as a four-lane kernel (SSE2, convolution_rows_sse2.cpp)
// beside its scalar twin. The steps in convolution_fast.cpp choose: the
// kernel takes what it can, the twin the rest (everything where the build
// has no SSE2 kernels). A pixel is four 16-bit lanes: B, G, R, A.
#pragma once
#include <cstddef>
#include <cstdint>

namespace convolution_rows {

constexpr int32_t kMaxKernelSide = 31;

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

// The horizontal sums an output row combines, with their multiples.
struct RowTerms {
    int32_t count;
    const uint16_t* sums[kMaxKernelSide];
    uint16_t factor[kMaxKernelSide];
};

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

// Splits a kernel into distinct row shapes; false when it is not eligible
// (a negative weight, or weights whose sum times 255 needs more than 16 bits).
bool MakePlan(const int16_t* kernel, int32_t kw, int32_t kh, Plan* plan);

// The divider of lane sums up to maxSum by d, with its 16-bit form where one
// is exact over that range.
Divider MakeDivider(uint32_t d, uint32_t maxSum);

// The pixels of a row as lanes, from pixel 0, in whole groups of four;
// returns the pixels done (0 without SSE2 kernels).
int32_t ExpandPixelsSse2(const uint32_t* row, int32_t width, uint16_t* lanes);

// out[i] = sum over the shape's taps of weight * e[i + 4 * position] in
// whole groups of eight lanes; returns the lanes done.
size_t SumShapeSse2(const uint16_t* e, const Shape& s, size_t lanes, uint16_t* out);

// Every shape's sums at once (kernels 3, 5 or 7 wide with up to three
// shapes; the samples loaded once for all shapes), in whole groups of eight
// lanes; returns the lanes done, 0 for other plans.
size_t SumAllShapesSse2(const uint16_t* e, const Plan& plan, int32_t kw, size_t lanes,
                        uint16_t* const* out);

// An output row's vertical sums divided, offset and packed, in whole groups
// of four pixels; returns the lanes done. Only for a divider with its 16-bit
// form, results that fit a byte and at least one term.
size_t FinishRowSse2(const RowTerms& r, size_t lanes, const Divider& div, uint32_t o, uint32_t* out);

}  // namespace convolution_rows
