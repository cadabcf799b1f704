/*
 * Builds the luma, colour-difference, inverse and chroma-amplitude tables once, at compile time,
 * from fixed-point coefficients in thousandths and explicit rounding rules, and hands out
 * references to them. It also converts between bottom-up frame pixels and readout colours. The
 * static_asserts check sample entries against those rules when the code is compiled.
 */
#include "color_tables.h"

namespace {

// Rounds num/den to nearest with halves up (num >= 0, den > 0).
constexpr int32_t RoundHalfUp(int32_t num, int32_t den) { return (num + den / 2) / den; }

// Rounds num/den to nearest with halves away from zero (den > 0).
constexpr int32_t RoundHalfAway(int32_t num, int32_t den) {
    return num < 0 ? -((-num + den / 2) / den) : (num + den / 2) / den;
}

// Nearest integer to sqrt(s), halves up (no integer s lies exactly on a half).
constexpr int32_t RoundedSqrt(int32_t s) {
    int32_t n = 0;
    while ((n + 1) * (n + 1) <= s) ++n;
    // (n + 0.5)^2 = n^2 + n + 0.25, so an integer s lies past the half exactly when s > n^2 + n.
    // For example, s = 6 gives n = 2, and 6 > 6 fails, so the result is 2.
    return s > n * n + n ? n + 1 : n;
}

struct AllTables {
    LumaTables luma{};
    ChromaTables chroma{};
    YuvInverseTables inverse{};
    ChromaAmplitudeTable amplitude{};
};

// Coefficients in thousandths.
constexpr int32_t kLumaK[3] = {299, 587, 114};
constexpr int32_t kChromaK[6] = {147, 289, 437, 615, 515, 100};
constexpr int32_t kInverseK[4] = {1140, -394, -581, 2028};

constexpr AllTables MakeTables() {
    AllTables t{};
    for (int i = 0; i < 256; ++i) {
        for (int k = 0; k < 3; ++k) t.luma[k][i] = uint8_t(RoundHalfUp(kLumaK[k] * i, 1000));
        for (int k = 0; k < 6; ++k) t.chroma[k][i] = uint8_t(RoundHalfUp(kChromaK[k] * i, 1000));
    }
    for (int x = -256; x < 256; ++x)
        for (int k = 0; k < 4; ++k) t.inverse[k][x + 256] = int16_t(RoundHalfAway(kInverseK[k] * x, 1000));
    for (int u = 0; u < 160; ++u) {
        int32_t n = 0;  // sqrt grows with v, so the root is found incrementally
        for (int v = 0; v < 160; ++v) {
            int32_t s = u * u + v * v;
            while ((n + 1) * (n + 1) <= s) ++n;
            // Uses the same halves-up test as RoundedSqrt. For u = 3, v = 4, s = 25 and n = 5, so
            // the entry is exactly 5.
            t.amplitude[u][v] = uint8_t(s > n * n + n ? n + 1 : n);
        }
    }
    return t;
}

// Being constexpr, the whole table set exists before the program runs, and each getter returns a
// reference into this one object.
constexpr AllTables kTables = MakeTables();

static_assert(kTables.luma[0][255] == 76 && kTables.luma[1][255] == 150 && kTables.luma[2][255] == 29,
              "luma rows");
static_assert(kTables.inverse[0][0] == -292 && kTables.inverse[3][511] == 517, "inverse rows");
static_assert(RoundedSqrt(25) == 5, "sqrt rule");

}  // namespace

const LumaTables& GetLumaTables() { return kTables.luma; }
const ChromaTables& GetChromaTables() { return kTables.chroma; }
const YuvInverseTables& GetYuvInverseTables() { return kTables.inverse; }
const ChromaAmplitudeTable& GetChromaAmplitudeTable() { return kTables.amplitude; }

SampleColor FetchSample(const FrameBuffer& frame, int32_t x, int32_t y) {
    // Memory rows run bottom-up, so with a height of 10, picture row 0 is memory row 9.
    uint32_t p = FrameRow(frame, FrameHeight(frame) - y - 1)[x];
    SampleColor c;
    // Scaling by 256 puts the code value in the high byte, so 0xAB becomes 0xAB00.
    c.r = uint16_t(((p >> 16) & 255) * 256);
    c.g = uint16_t(((p >> 8) & 255) * 256);
    c.b = uint16_t((p & 255) * 256);
    return c;
}

void PackSample(const SampleColor& color, uint8_t* out) {
    // Byte 0 of the record is left as it was.
    out[1] = uint8_t(color.r >> 8);
    out[2] = uint8_t(color.g >> 8);
    out[3] = uint8_t(color.b >> 8);
}
