#include "dropout_process.h"

#include <climits>
#include <cstdlib>

#include "dropout_settings.h"
#include "framework/color/color_tables.h"
#include "framework/host/host_services.h"

namespace {

inline int32_t Distance(uint32_t p, uint32_t q) {
    return std::abs(int32_t((p >> 16) & 255) - int32_t((q >> 16) & 255)) +
           std::abs(int32_t((p >> 8) & 255) - int32_t((q >> 8) & 255)) +
           std::abs(int32_t(p & 255) - int32_t(q & 255));
}

// Threshold code of a sensitivity: percent of 255, truncated. Any stored value
// is accepted; 64 bits keep the product exact.
inline int64_t ThresholdCode(int32_t sensitivity) { return int64_t(sensitivity) * 255 / 100; }

void CopyRows(const FrameBuffer& source, const FrameBuffer& destination, int32_t first,
              int32_t last, int32_t width) {
    for (int32_t y = first; y < last; ++y)
        Host().CopyBytes(FrameRow(source, y), FrameRow(destination, y), 4 * width);
}

}  // namespace

int32_t PickCentralPixel(const uint32_t* window, int32_t count) {
    // Starts above any possible sum (at most (count - 1) * 765).
    int32_t best = INT32_MAX, chosen = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t sum = 0;
        for (int32_t j = 0; j < count; ++j) sum += Distance(window[i], window[j]);
        if (sum <= best) {
            best = sum;
            chosen = i;
        }
    }
    return chosen;
}

void RepairDropouts(const FrameBuffer& source, const FrameBuffer& destination,
                    int32_t windowLength, int32_t whiteSensitivity, int32_t blackSensitivity) {
    const int32_t n = (windowLength >= 1 && windowLength <= kMaxDropoutWindowLength &&
                       (windowLength & 1))
                          ? windowLength
                          : kDropoutWindowLength;
    const int32_t half = n / 2;
    int32_t width = FrameWidth(source), height = FrameHeight(source);
    if (FrameWidth(destination) < width) width = FrameWidth(destination);
    if (FrameHeight(destination) < height) height = FrameHeight(destination);
    if (width <= 0 || height <= 0) return;
    const int64_t whiteCode = ThresholdCode(whiteSensitivity);
    const int64_t blackCode = ThresholdCode(blackSensitivity);
    const LumaTables& luma = GetLumaTables();

    // The lines a whole window cannot cover pass unchanged.
    const int32_t firstRepaired = half < height ? half : height;
    const int32_t endRepaired = height - half > firstRepaired ? height - half : firstRepaired;
    CopyRows(source, destination, 0, firstRepaired, width);
    CopyRows(source, destination, endRepaired, height, width);

    const uint32_t* rows[kMaxDropoutWindowLength];
    uint32_t window[kMaxDropoutWindowLength];
    for (int32_t y = firstRepaired; y < endRepaired; ++y) {
        for (int32_t i = 0; i < n; ++i) rows[i] = FrameRow(source, y - half + i);
        const uint32_t* centre = rows[half];
        uint32_t* out = FrameRow(destination, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = centre[x];
            const int32_t y601 = luma[0][(p >> 16) & 255] + luma[1][(p >> 8) & 255] + luma[2][p & 255];
            if (y601 > whiteCode || y601 < blackCode) {
                for (int32_t i = 0; i < n; ++i) window[i] = rows[i][x];
                out[x] = window[PickCentralPixel(window, n)];
            } else {
                out[x] = p;
            }
        }
    }
}

void RenderDropout(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination) {
    const DropoutSettings& s = AsDropoutSettings(settings);
    RepairDropouts(source, destination, kDropoutWindowLength, s.whiteSensitivity,
                   s.blackSensitivity);
}
