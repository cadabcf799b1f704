// Zebra stripes: the 8 x 8 monochrome pattern of a phase. Rows come from the
// repeating sequence 0x77, 0xEE, 0xDD, 0xBB (most significant bit leftmost);
// phase p uses sequence rows p mod 8 .. p mod 8 + 7, so the stripes crawl one
// row per timer tick and repeat every 4 ticks.
#pragma once
#include <cstdint>

void ZebraPatternRows(int32_t phase, uint8_t rows[8]);
