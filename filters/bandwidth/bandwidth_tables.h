// The filter's own Rec. 601 colour-difference tables (offset 128) and their
// inverses, generated at compile time from their rules. Luma comes from the
// shared LumaTables.
#pragma once
#include <cstdint>

// Rec. 601 luma and colour difference with an offset of 128, and the way back.
struct CbCrTables {
    uint8_t cbR[256], cbG[256], cbB[256];
    uint8_t crR[256], crG[256], crB[256];
};
struct CbCrInverseTables {
    int16_t invR[256], invGb[256], invGr[256], invB[256];
};
namespace bandwidth_detail {

// Rounds num/den to nearest with halves away from zero (den > 0).
constexpr int32_t CbCrRoundHalfAway(int32_t num, int32_t den) {
    return num < 0 ? -((-num + den / 2) / den) : (num + den / 2) / den;
}

// Coefficients in millionths.
constexpr int32_t kCbCrMillion = 1000000;

constexpr CbCrTables MakeCbCrTables() {
    CbCrTables t{};
    for (int i = 0; i < 256; ++i) {
        const int32_t half = CbCrRoundHalfAway(500000 * i, kCbCrMillion);
        t.cbR[i] = uint8_t(CbCrRoundHalfAway(168736 * i, kCbCrMillion));
        t.cbG[i] = uint8_t(CbCrRoundHalfAway(331264 * i, kCbCrMillion));
        t.cbB[i] = uint8_t(half > 127 ? 127 : half);
        t.crR[i] = uint8_t(half > 127 ? 127 : half);
        t.crG[i] = uint8_t(CbCrRoundHalfAway(418688 * i, kCbCrMillion));
        t.crB[i] = uint8_t(CbCrRoundHalfAway(81312 * i, kCbCrMillion));
    }
    return t;
}

constexpr CbCrInverseTables MakeCbCrInverseTables() {
    CbCrInverseTables t{};
    for (int i = 0; i < 256; ++i) {
        const int32_t d = i - 128;
        t.invR[i] = int16_t(CbCrRoundHalfAway(1402000 * d, kCbCrMillion));
        t.invGb[i] = int16_t(CbCrRoundHalfAway(344136 * d, kCbCrMillion));
        t.invGr[i] = int16_t(CbCrRoundHalfAway(714136 * d, kCbCrMillion));
        t.invB[i] = int16_t(CbCrRoundHalfAway(1772000 * d, kCbCrMillion));
    }
    return t;
}

}  // namespace bandwidth_detail

inline constexpr CbCrTables kCbCrTablesData = bandwidth_detail::MakeCbCrTables();
inline constexpr CbCrInverseTables kCbCrInverseTablesData = bandwidth_detail::MakeCbCrInverseTables();
