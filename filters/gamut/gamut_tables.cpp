#include "gamut_tables.h"

namespace {

// num/den to the nearest integer, halves up (num >= 0, den > 0).
constexpr int32_t RoundHalfUp(int32_t num, int32_t den) { return (num + den / 2) / den; }

// num/den to the nearest integer, halves away from zero (den > 0).
constexpr int32_t RoundHalfAway(int32_t num, int32_t den) {
    return num < 0 ? -((-num + den / 2) / den) : (num + den / 2) / den;
}

// Coefficients in thousandths, in the row order of the tables.
constexpr int32_t kForwardK[6] = {596, 274, 322, 211, 523, 312};
constexpr int32_t kInverseK[6] = {956, 621, -272, -647, -1104, 1701};

struct NtscTables {
    YiqTables forward{};
    YiqInverseTables inverse{};
};

constexpr NtscTables MakeTables() {
    NtscTables t{};
    for (int32_t i = 0; i < 256; ++i)
        for (int32_t k = 0; k < 6; ++k) t.forward[k][i] = uint8_t(RoundHalfUp(kForwardK[k] * i, 1000));
    for (int32_t v = -256; v < 256; ++v)
        for (int32_t k = 0; k < 6; ++k)
            t.inverse[k][v + 256] = int16_t(RoundHalfAway(kInverseK[k] * v, 1000));
    return t;
}

constexpr NtscTables kTables = MakeTables();

}  // namespace

const YiqTables& GetYiqTables() { return kTables.forward; }
const YiqInverseTables& GetYiqInverseTables() { return kTables.inverse; }
