// The integer kernel filter shared by sharpen, soften and skin detail.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

struct BorderColor {
    uint16_t r, g, b;  // only the high bytes are used
};

// Convolves source into destination (same size; the source's bounds and row
// bytes govern both) with four kernels of kernelWidth x kernelHeight weights
// (alpha, red, green, blue), dividing by divisor and adding offset.
void ConvolveFrame(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                   int32_t kernelHeight, const int16_t* alphaKernel, const int16_t* redKernel,
                   const int16_t* greenKernel, const int16_t* blueKernel, uint32_t divisor,
                   int32_t offset, BorderColor border);
