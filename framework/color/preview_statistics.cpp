/*
 * Turns accumulated preview statistics into the readout bytes of SampleStats, converting luma to
 * IRE through the levels.
 */
#include "preview_statistics.h"

int8_t LumaReadout(int32_t code, const Levels& levels) {
    const int32_t ire = CodeToIre(code, levels);
    // Clamped to -128..127 so the int8 cast keeps the sign.
    return int8_t(ire > 127 ? 127 : (ire < -128 ? -128 : ire));
}

void PreviewStatistics::Store(const Levels& levels, SampleStats* st) const {
    uint32_t lo[kCount], hi[kCount], avg[kCount];
    for (int i = 0; i < kCount; ++i) {
        // With no pixels every readout is zero rather than the initial 32768 minimum. Averages are
        // the floor of sum / count.
        lo[i] = count ? minimum[i] : 0;
        hi[i] = count ? maximum[i] : 0;
        avg[i] = count ? uint32_t(sum[i] / count) : 0;
    }
    st->minR = uint8_t(lo[kR]);
    st->minG = uint8_t(lo[kG]);
    st->minB = uint8_t(lo[kB]);
    st->maxR = uint8_t(hi[kR]);
    st->maxG = uint8_t(hi[kG]);
    st->maxB = uint8_t(hi[kB]);
    st->avgR = uint8_t(avg[kR]);
    st->avgG = uint8_t(avg[kG]);
    st->avgB = uint8_t(avg[kB]);
    st->minLuma = LumaReadout(int32_t(lo[kY]), levels);
    st->maxLuma = LumaReadout(int32_t(hi[kY]), levels);
    st->avgLuma = LumaReadout(int32_t(avg[kY]), levels);
}
