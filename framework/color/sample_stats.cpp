/*
 * Resets SampleStats to all-zero bytes and sets both sample coordinates to -1.
 */
#include "sample_stats.h"

#include <cstring>

void SetSampleStatsDefaults(SampleStats* stats) {
    std::memset(stats, 0, sizeof *stats);
    stats->sampleX = -1;
    stats->sampleY = -1;
}
