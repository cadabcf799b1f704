// Fixed-point luma and colour-difference tables and the conversions built on
// them. Every table is generated at compile time from its rule.
#pragma once
#include <cstdint>
#include "framework/host/host_records.h"

typedef uint8_t LumaTables[3][256];          // 0.299, 0.587, 0.114 times i
typedef uint8_t ChromaTables[6][256];        // 0.147 0.289 0.437 0.615 0.515 0.100 times i
typedef int16_t YuvInverseTables[4][512];    // 1.14 -0.394 -0.581 2.028 times x, x = -256..255
typedef uint8_t ChromaAmplitudeTable[160][160];  // sqrt(u^2 + v^2)

const LumaTables& GetLumaTables();
const ChromaTables& GetChromaTables();
const YuvInverseTables& GetYuvInverseTables();
const ChromaAmplitudeTable& GetChromaAmplitudeTable();

// A readout colour: 16-bit components with the code value in the high byte.
struct SampleColor {
    uint16_t r, g, b;
};

struct LumaChroma {
    int32_t y, u, v;
};

inline int32_t LumaOf(int32_t r, int32_t g, int32_t b) {
    const LumaTables& l = GetLumaTables();
    return l[0][r] + l[1][g] + l[2][b];
}

inline void ChromaOf(int32_t r, int32_t g, int32_t b, int32_t* u, int32_t* v) {
    const ChromaTables& c = GetChromaTables();
    *u = -c[0][r] - c[1][g] + c[2][b];
    *v = c[3][r] - c[4][g] - c[5][b];
}

// Back to R, G, B, each clamped to 0..255. U and V must lie in -256..255.
inline void RgbFromLumaChroma(int32_t y, int32_t u, int32_t v, int32_t* r, int32_t* g,
                              int32_t* b) {
    const YuvInverseTables& q = GetYuvInverseTables();
    int32_t rr = y + q[0][v + 256];
    int32_t gg = y + q[1][u + 256] + q[2][v + 256];
    int32_t bb = y + q[3][u + 256];
    *r = rr < 0 ? 0 : (rr > 255 ? 255 : rr);
    *g = gg < 0 ? 0 : (gg > 255 ? 255 : gg);
    *b = bb < 0 ? 0 : (bb > 255 ? 255 : bb);
}

inline int32_t ChromaAmplitude(int32_t u, int32_t v) {
    return GetChromaAmplitudeTable()[u < 0 ? -u : u][v < 0 ? -v : v];
}

// Pixel at column x of picture row y (row 0 at the top) of a bottom-up frame.
SampleColor FetchSample(const FrameBuffer& frame, int32_t x, int32_t y);
// Stores the high bytes of R, G, B in bytes 1, 2, 3 of a readout record.
void PackSample(const SampleColor& color, uint8_t* out);
