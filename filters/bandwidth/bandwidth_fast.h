// Pieces of the frame processing's fast line filter, shared with the tests
// that prove them equal to the literal FilterLine.
#pragma once
#include <cstdint>

// acc / sum truncated toward zero and clamped to 0..255, by one multiply:
// for 0 <= acc < 2^29 and 0 < sum <= 49 x 32767, (acc + 0.5) / sum lies at
// least 0.5 / sum (> 3e-7) away from the next integer, far beyond the rounding
// error of the product (< 1e-13 below 256), so truncating it gives acc / sum.
// Negative sums of products give 0, as the clamp of a truncated quotient does.
// |acc| < 2^29 keeps the truncated product inside int32.
struct ByteDivider {
    double reciprocal;
    explicit ByteDivider(int32_t sum) : reciprocal(1.0 / double(sum)) {}
    uint8_t operator()(int32_t acc) const {
        // A negative acc gives a quotient truncated to 0 or below: clamped to 0.
        const int32_t q = static_cast<int32_t>((double(acc) + 0.5) * reciprocal);
        return uint8_t(q < 0 ? 0 : (q > 255 ? 255 : q));
    }
};

// Largest coefficient sum a usable kernel can have (49 taps of 32767).
constexpr int32_t kMaxUsableKernelSum = 49 * 32767;
