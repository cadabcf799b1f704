#include "dropout_process.h"

#include <climits>
#include <cstdlib>

#include "dropout_fast.h"
#include "dropout_settings.h"
#include "framework/color/color_tables.h"
#include "framework/host/frame_area.h"
#include "framework/host/host_services.h"
#include "framework/host/row_slices.h"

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

// Repairs one pixel: the centre, or the central pixel of its window when the
// centre's luma lies outside the thresholds.
inline uint32_t RepairPixel(const uint32_t* const* rows, int32_t n, int32_t half, int32_t x,
                            const LumaTables& luma, int64_t whiteCode, int64_t blackCode) {
    const uint32_t p = rows[half][x];
    const int32_t y601 = luma[0][(p >> 16) & 255] + luma[1][(p >> 8) & 255] + luma[2][p & 255];
    if (y601 <= whiteCode && y601 >= blackCode) return p;
    if (n == 3) {
        // The three-pixel window's sums from its three distinct distances:
        // the same integers as the general rule's, so the same choice.
        const uint32_t below = rows[0][x], above = rows[2][x];
        const int32_t dBelowCentre = Distance(below, p), dBelowAbove = Distance(below, above),
                      dCentreAbove = Distance(p, above);
        const int32_t sumBelow = dBelowCentre + dBelowAbove;
        const int32_t sumCentre = dBelowCentre + dCentreAbove;
        const int32_t sumAbove = dBelowAbove + dCentreAbove;
        // Later pixels win ties: above, then centre, then below.
        if (sumAbove <= sumCentre && sumAbove <= sumBelow) return above;
        return sumCentre <= sumBelow ? p : below;
    }
    uint32_t window[kMaxDropoutWindowLength];
    for (int32_t i = 0; i < n; ++i) window[i] = rows[i][x];
    return window[PickDropoutCentralPixel(window, n)];
}

// Each rounded luma term is within 1/2 of its exact product, and the exact
// luma lies between the smallest and largest of R, G, B; so the table luma
// lies within min - 1 .. max + 1 (checked over every colour by the tests).
// A pixel whose channels all lie in blackCode + 1 .. whiteCode - 1 can
// therefore not be suspect, and four such pixels pass as one copy.
struct QuietRange {
    bool usable;
    uint8_t low, high;  // channels in low..high are quiet
};
QuietRange QuietRangeOf(int64_t whiteCode, int64_t blackCode) {
    const int64_t high = whiteCode - 1 > 255 ? 255 : whiteCode - 1;
    const int64_t low = blackCode + 1 < 0 ? 0 : blackCode + 1;
    if (high < 0 || low > 255 || low > high) return QuietRange{false, 0, 0};
    return QuietRange{true, uint8_t(low), uint8_t(high)};
}

}  // namespace

int32_t PickDropoutCentralPixel(const uint32_t* window, int32_t count) {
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
    RepairDropoutRows(source, destination, windowLength, whiteSensitivity, blackSensitivity, 0,
                      INT32_MAX);
}

void RepairDropoutRows(const FrameBuffer& source, const FrameBuffer& destination,
                       int32_t windowLength, int32_t whiteSensitivity, int32_t blackSensitivity,
                       int32_t firstRow, int32_t endRow) {
    const int32_t n = (windowLength >= 1 && windowLength <= kMaxDropoutWindowLength &&
                       (windowLength & 1))
                          ? windowLength
                          : kDropoutWindowLength;
    const int32_t half = n / 2;
    const FrameArea area = CommonArea(source, destination);
    const int32_t width = area.width, height = area.height;
    if (firstRow < 0) firstRow = 0;
    if (endRow > height) endRow = height;
    if (width == 0 || firstRow >= endRow) return;
    const int64_t whiteCode = ThresholdCode(whiteSensitivity);
    const int64_t blackCode = ThresholdCode(blackSensitivity);
    const LumaTables& luma = GetLumaTables();

    // The lines a whole window cannot cover pass unchanged.
    const int32_t firstRepaired = half < height ? half : height;
    const int32_t endRepaired = height - half > firstRepaired ? height - half : firstRepaired;
    CopyRows(source, destination, firstRow, firstRepaired < endRow ? firstRepaired : endRow, width);
    CopyRows(source, destination, endRepaired > firstRow ? endRepaired : firstRow, endRow, width);

    const QuietRange quiet = QuietRangeOf(whiteCode, blackCode);
    const uint32_t* rows[kMaxDropoutWindowLength];
    const int32_t repairFrom = firstRepaired > firstRow ? firstRepaired : firstRow;
    const int32_t repairTo = endRepaired < endRow ? endRepaired : endRow;
    for (int32_t y = repairFrom; y < repairTo; ++y) {
        for (int32_t i = 0; i < n; ++i) rows[i] = FrameRow(source, y - half + i);
        uint32_t* out = FrameRow(destination, y);
        int32_t x = 0;
        if (n == 3) {
            x = RepairDropoutRowFast(rows[0], rows[1], rows[2], out, width, whiteCode, blackCode);
        } else if (quiet.usable) {
            // Quiet groups pass as copies; the group the kernel stops at (every
            // group where the build has no kernel) is repaired pixel by pixel.
            while (x + 4 <= width) {
                x += CopyQuietDropoutPixelsFast(rows[half] + x, out + x, width - x, quiet.low, quiet.high);
                if (x + 4 > width) break;
                for (const int32_t end = x + 4; x < end; ++x)
                    out[x] = RepairPixel(rows, n, half, x, luma, whiteCode, blackCode);
            }
        }
        for (; x < width; ++x) out[x] = RepairPixel(rows, n, half, x, luma, whiteCode, blackCode);
    }
}

void RenderDropout(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                   RenderContext& context) {
    const DropoutSettings& s = AsDropoutSettings(settings);
    // Rows are repaired in memory order from the source's rows. Frames of
    // their own split into slices freely: no slice reads what another
    // writes. In place, each row's window takes the row below as already
    // repaired, an order only the whole pass on one thread keeps.
    const FrameArea area = CommonArea(source, destination);
    const int32_t count =
        FramesShareMemory(source, destination) ? 1 : RowSliceCount(context, area.width, area.height);
    ForEachRowSlice(context, area.height, count, [&](int32_t, RowRange range) {
        RepairDropoutRows(source, destination, kDropoutWindowLength, s.whiteSensitivity,
                          s.blackSensitivity, range.first, count == 1 ? INT32_MAX : range.end);
    });
}
