// The two forms of ConvolveFrame: the literal per-pixel loop, which defines
// the result, and the row-buffered separable form used for the non-negative
// kernels the filters pass. Exposed so that tests can hold one against the
// other.
#pragma once
#include <vector>

#include "convolution.h"

// Handles present, kernels present, and a shape with a centre (odd and
// positive both ways). A call that fails this writes nothing.
inline bool ConvolutionCallUsable(FrameHandle source, FrameHandle destination,
                                  int32_t kernelWidth, int32_t kernelHeight,
                                  const int16_t* alphaKernel, const int16_t* redKernel,
                                  const int16_t* greenKernel, const int16_t* blueKernel) {
    return source && *source && destination && *destination && alphaKernel && redKernel &&
           greenKernel && blueKernel && kernelWidth > 0 && kernelHeight > 0 &&
           (kernelWidth & 1) && (kernelHeight & 1);
}

// The destination addressed with the source's bounds and row bytes.
inline FrameBuffer DestinationLike(const FrameBuffer& source, FrameHandle destination) {
    FrameBuffer d = source;
    d.pixels = (**destination).pixels;
    return d;
}

// The defining form: per pixel, per kernel row, per weight. Works for any
// odd kernel shape and any weights.
void ConvolveFrameLiteral(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                          int32_t kernelHeight, const int16_t* alphaKernel,
                          const int16_t* redKernel, const int16_t* greenKernel,
                          const int16_t* blueKernel, uint32_t divisor, int32_t offset,
                          BorderColor border);

// The same result computed row by row from horizontal sums of the kernel's
// distinct row shapes, in 16-bit lanes. Returns false, writing nothing, when
// the kernels do not allow it (four kernels not identical, a negative weight,
// weights whose sum times 255 needs more than 16 bits, a frame too wide for
// the line buffers); the caller then runs the literal form.
bool ConvolveFrameSeparable(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                            int32_t kernelHeight, const int16_t* alphaKernel,
                            const int16_t* redKernel, const int16_t* greenKernel,
                            const int16_t* blueKernel, uint32_t divisor, int32_t offset,
                            BorderColor border);

// Where the row-buffered form puts its output, row by row in memory order:
// rowTarget gives the words row y is written into (width of the source);
// rowDone, when not null, is called once they are written, so that a caller
// can consume each row while it is still in cache.
struct ConvolutionRowSink {
    uint32_t* (*rowTarget)(void* context, int32_t memoryRow);
    void (*rowDone)(void* context, int32_t memoryRow);
    void* context;
};

// The line buffers of the row-buffered form, kept by the caller between
// calls; one set per thread.
struct ConvolutionBuffers {
    std::vector<uint16_t> expanded;  // one padded source row, 4 lanes a pixel
    std::vector<uint16_t> ring;      // horizontal sums: shapes x kh rows x 4W lanes
    std::vector<uint16_t> border;    // horizontal sums of an all-border row, per shape
};

// The row-buffered form with one kernel for all four channels, over the
// source's bounds, into a sink, for the output rows firstRow .. endRow - 1
// (the source rows around them are read as the whole-frame pass reads them,
// so any split of the rows gives the whole frame's bytes). Returns false,
// having called nothing, on the same conditions as ConvolveFrameSeparable
// (or an unusable kernel shape).
bool ConvolveRowsSeparable(const FrameBuffer& source, int32_t kernelWidth, int32_t kernelHeight,
                           const int16_t* kernel, uint32_t divisor, int32_t offset,
                           BorderColor border, const ConvolutionRowSink& sink,
                           ConvolutionBuffers& buffers, int32_t firstRow, int32_t endRow);
