// Minimum, maximum and average of red, green, blue and luma over a preview
// pass, as the readouts show them (bytes for the colours, IRE for luma).
#pragma once
#include <cstdint>

#include "levels.h"
#include "sample_stats.h"

struct PreviewStatistics {
    enum { kR, kG, kB, kY, kCount };
    uint32_t minimum[kCount] = {32768, 32768, 32768, 32768};
    uint32_t maximum[kCount] = {0, 0, 0, 0};
    uint64_t sum[kCount] = {0, 0, 0, 0};
    uint64_t count = 0;

    void Add(uint32_t r, uint32_t g, uint32_t b, uint32_t luma) {
        const uint32_t v[kCount] = {r, g, b, luma};
        for (int i = 0; i < kCount; ++i) {
            if (v[i] < minimum[i]) minimum[i] = v[i];
            if (v[i] > maximum[i]) maximum[i] = v[i];
            sum[i] += v[i];
        }
        ++count;
    }

    // Into the readouts; a pass over no pixels reads as black.
    void Store(const Levels& levels, SampleStats* stats) const;
};

// A luma code as a readout: its IRE, saturated to the int8 field.
int8_t LumaReadout(int32_t code, const Levels& levels);
