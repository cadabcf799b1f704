// Preview statistics and the marked sample, stored inside the settings of the
// filters whose dialogs show readouts.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SampleStats {
    uint8_t reserved0;
    uint8_t minR, minG, minB;
    uint8_t reserved4;
    uint8_t maxR, maxG, maxB;
    uint8_t reserved8;
    uint8_t avgR, avgG, avgB;
    uint8_t reserved12;
    uint8_t sampleSourceR, sampleSourceG, sampleSourceB;
    uint8_t reserved16;
    uint8_t sampleR, sampleG, sampleB;
    int8_t minLuma, maxLuma, avgLuma;  // IRE
    uint8_t reserved23;
    int8_t sampleLuma;                 // IRE
    int32_t sampleX;                   // preview column, -1 when none
    int32_t sampleY;                   // preview row from the top, -1 when none
    uint8_t sampleOutOfGamut;
};
#pragma pack(pop)

static_assert(offsetof(SampleStats, minR) == 1, "SampleStats layout");
static_assert(offsetof(SampleStats, maxR) == 5, "SampleStats layout");
static_assert(offsetof(SampleStats, avgR) == 9, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleSourceR) == 13, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleR) == 17, "SampleStats layout");
static_assert(offsetof(SampleStats, minLuma) == 20, "SampleStats layout");
static_assert(offsetof(SampleStats, maxLuma) == 21, "SampleStats layout");
static_assert(offsetof(SampleStats, avgLuma) == 22, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleLuma) == 24, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleX) == 25, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleY) == 29, "SampleStats layout");
static_assert(offsetof(SampleStats, sampleOutOfGamut) == 33, "SampleStats layout");
static_assert(sizeof(SampleStats) == 34, "SampleStats layout");

// Defaults every filter writes: black source colour, no sample point.
void SetSampleStatsDefaults(SampleStats* stats);
