/*
 * Applies four integer kernels (alpha, red, green, blue) to a frame. ConvolveFrame first offers
 * the call to the row-buffered separable form and runs the literal per-pixel loop only when that
 * form declines. Per pixel, the literal loop walks the kernel in row-major order, adds weight
 * times channel for each tap, and substitutes the border colour for samples outside the frame. It
 * then divides each channel sum, adds the offset and packs the results into one word.
 */
#include "convolution.h"

#include "convolution_paths.h"

namespace {

struct Sums {
    uint32_t a, r, g, b;
};

// Sums are kept as unsigned 32-bit words: the same bits as signed 32-bit
// arithmetic, without undefined behaviour when a weight is negative.
inline void AddBorder(Sums* s, uint32_t r0, uint32_t g0, uint32_t b0, const int16_t* rk,
                      const int16_t* gk, const int16_t* bk, int32_t k) {
    // No alpha term is added here, so samples outside the frame count as alpha 0.
    s->r += r0 * uint32_t(int32_t(rk[k]));
    s->g += g0 * uint32_t(int32_t(gk[k]));
    s->b += b0 * uint32_t(int32_t(bk[k]));
}

inline void AddPixel(Sums* s, uint32_t p, const int16_t* ak, const int16_t* rk, const int16_t* gk,
                     const int16_t* bk, int32_t k) {
    s->a += (p >> 24) * uint32_t(int32_t(ak[k]));
    s->r += ((p >> 16) & 255) * uint32_t(int32_t(rk[k]));
    s->g += ((p >> 8) & 255) * uint32_t(int32_t(gk[k]));
    s->b += (p & 255) * uint32_t(int32_t(bk[k]));
}

}  // namespace

void ConvolveFrameLiteral(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                          int32_t kernelHeight, const int16_t* alphaKernel,
                          const int16_t* redKernel, const int16_t* greenKernel,
                          const int16_t* blueKernel, uint32_t divisor, int32_t offset,
                          BorderColor border) {
    if (!ConvolutionCallUsable(source, destination, kernelWidth, kernelHeight, alphaKernel,
                               redKernel, greenKernel, blueKernel))
        return;
    const FrameBuffer& src = **source;
    // Writes go to the destination's pixels, addressed with the source's width, height and row
    // bytes.
    const FrameBuffer dst = DestinationLike(src, destination);
    const int32_t width = FrameWidth(src), height = FrameHeight(src);
    if (width <= 0 || height <= 0) return;
    const int32_t hw = kernelWidth / 2, hh = kernelHeight / 2;
    // A zero divisor cannot divide; the weights then stand undivided.
    const uint32_t d = divisor ? divisor : 1u;
    // A negative offset wraps modulo 2^32, and adding it gives the same bits as a signed add.
    const uint32_t o = uint32_t(offset);
    const uint32_t r0 = border.r >> 8, g0 = border.g >> 8, b0 = border.b >> 8;
    const int16_t *ak = alphaKernel, *rk = redKernel, *gk = greenKernel, *bk = blueKernel;

    for (int32_t y = 0; y < height; ++y) {
        uint32_t* out = FrameRow(dst, y);
        for (int32_t x = 0; x < width; ++x) {
            Sums s{0, 0, 0, 0};
            // k indexes the flat kernel. Every branch below advances it by exactly kernelWidth per
            // kernel row, keeping the weights aligned with their taps.
            int32_t k = 0;
            for (int32_t dy = -hh; dy <= hh; ++dy) {
                const int32_t sy = y + dy;
                if (sy < 0 || sy >= height) {
                    for (int32_t i = 0; i < kernelWidth; ++i, ++k)
                        AddBorder(&s, r0, g0, b0, rk, gk, bk, k);
                    continue;
                }
                const uint32_t* row = FrameRow(src, sy);
                // Only columns within hw of an edge need the per-tap bounds check. With width 100
                // and hw 2, these are x = 0, 1, 98 and 99; the others read the row directly.
                if (x < hw || x >= width - hw) {
                    for (int32_t dx = -hw; dx <= hw; ++dx, ++k) {
                        const int32_t sx = x + dx;
                        if (sx < 0 || sx >= width)
                            AddBorder(&s, r0, g0, b0, rk, gk, bk, k);
                        else
                            AddPixel(&s, row[sx], ak, rk, gk, bk, k);
                    }
                } else {
                    const uint32_t* p = row + (x - hw);
                    for (int32_t i = 0; i < kernelWidth; ++i, ++k)
                        AddPixel(&s, p[i], ak, rk, gk, bk, k);
                }
            }
            // Each channel quotient plus the offset is shifted to its byte (alpha 24, red 16,
            // green 8, blue 0), mirroring how AddPixel unpacks a pixel.
            out[x] = ((s.r / d + o) << 16) | ((s.a / d + o) << 24) | ((s.g / d + o) << 8) |
                     (s.b / d + o);
        }
    }
}

void ConvolveFrame(FrameHandle source, FrameHandle destination, int32_t kernelWidth,
                   int32_t kernelHeight, const int16_t* alphaKernel, const int16_t* redKernel,
                   const int16_t* greenKernel, const int16_t* blueKernel, uint32_t divisor,
                   int32_t offset, BorderColor border) {
    // A true return means the separable form produced the output. A false return means it wrote
    // nothing, and the literal loop computes the same result instead.
    if (ConvolveFrameSeparable(source, destination, kernelWidth, kernelHeight, alphaKernel,
                               redKernel, greenKernel, blueKernel, divisor, offset, border))
        return;
    ConvolveFrameLiteral(source, destination, kernelWidth, kernelHeight, alphaKernel, redKernel,
                         greenKernel, blueKernel, divisor, offset, border);
}
