/*
 * Expands run-length coded coverage pictures into frames: each byte pair gives a run of pixels
 * with one coverage, painted as a fixed colour times coverage / 255, and picture row y goes to
 * memory row height - 1 - y.
 */
#include "graticules.h"

#include <algorithm>


void PaintCoverage(const CoveragePicture& picture, const FrameBuffer& frame) {
    int32_t fw = FrameWidth(frame), fh = FrameHeight(frame);
    int32_t total = picture.width * picture.height, i = 0;
    for (int32_t k = 0; k + 1 < picture.runBytes && i < total; k += 2) {
        int32_t count = picture.runs[k] + 1, c = picture.runs[k + 1];
        uint32_t word = uint32_t((0xCD * c + 127) / 255) << 16 | uint32_t((0x92 * c + 127) / 255) << 8 |
                        uint32_t((0x19 * c + 127) / 255);
        for (int32_t end = std::min(total, i + count); i < end; ++i) {
            int32_t x = i % picture.width, y = i / picture.width;
            // Pixels beyond a smaller frame are skipped, not wrapped.
            if (x < fw && y < fh) FrameRow(frame, fh - 1 - y)[x] = word;
        }
    }
}

void CopyVectorscopeGraticule(const FrameBuffer& frame) { PaintCoverage(kVectorscopeGraticulePicture, frame); }
void CopyCurveBackground(const FrameBuffer& frame) { PaintCoverage(kCurveBackgroundPicture, frame); }
