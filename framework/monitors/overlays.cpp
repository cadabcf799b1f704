/*
 * Builds the zebra brush's 8 pattern rows for one animation phase.
 */
#include "overlays.h"

void ZebraPatternRows(int32_t phase, uint8_t rows[8]) {
    static const uint8_t kSequence[4] = {0x77, 0xEE, 0xDD, 0xBB};
    uint32_t start = uint32_t(phase) % 8u;
    for (uint32_t i = 0; i < 8; ++i) rows[i] = kSequence[(start + i) % 4];
}
