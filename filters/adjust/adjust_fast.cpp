#include "adjust_fast.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "framework/color/color_tables.h"

namespace {

// Chroma-curve scales (16.16), as in the chain.
constexpr int32_t kUScale = 0x246DC;
constexpr int32_t kVScale = 0x19D2B;
constexpr int32_t kMaxU = 111, kMaxV = 157;

// The whole multiple of |x| each inverse table carries beyond a byte:
// 1.14 x and 2.028 x exceed 255 for large x, -0.394 x and -0.581 x do not.
constexpr int32_t kInverseMultiple[4] = {1, 0, 0, 2};
constexpr bool kInverseNegative[4] = {false, true, true, false};

AdjustFastConstants MakeConstants() {
    AdjustFastConstants c{};
    const ChromaTables& k = GetChromaTables();
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < 256; ++i) c.chroma[t][i] = k[t][i];
    const YuvInverseTables& q = GetYuvInverseTables();
    c.usable = true;
    for (int32_t t = 0; t < 4; ++t)
        for (int32_t m = 0; m < 256; ++m) {
            const int32_t positive = q[t][256 + m];
            const int32_t magnitude = kInverseNegative[t] ? -positive : positive;
            const int32_t rest = magnitude - kInverseMultiple[t] * m;
            // Q(-m) must be -Q(m), and the rest a byte.
            if ((m > 0 && q[t][256 - m] != -positive) || rest < 0 || rest > 255) c.usable = false;
            c.inverse[t][m] = uint8_t(rest < 0 ? 0 : (rest > 255 ? 255 : rest));
        }
    return c;
}

const AdjustFastConstants kConstants = MakeConstants();

std::atomic<bool> g_fastAllowed{true};

// |ThroughChromaCurve| of a component of magnitude m (the curve keeps signs).
uint8_t CurvedMagnitude(const uint8_t* chroma, int32_t m, int32_t scale) {
    if (m == 0) return 0;
    return uint8_t((chroma[(m * scale) >> 16] * 65536) / scale);
}

// One rotation table as magnitudes by |k| for k = 0..count-1 with one sign
// for all positive k; false unless the table is odd (T[-k] = -T[k]) and of
// one sign, which truncation toward zero of k * (sine or cosine) gives.
template <typename T>
bool RotationMagnitudes(const T* table, int32_t zero, int32_t count, uint8_t* out, bool* negative) {
    bool anyPositive = false, anyNegative = false;
    for (int32_t m = 0; m < 256; ++m) out[m] = 0;
    for (int32_t m = 0; m < count; ++m) {
        const int32_t v = table[zero + m];
        if (m > 0 && table[zero - m] != -v) return false;
        if (std::abs(v) > 255) return false;
        anyPositive |= v > 0;
        anyNegative |= v < 0;
        out[m] = uint8_t(std::abs(v));
    }
    *negative = anyNegative;
    return !(anyPositive && anyNegative);
}

}  // namespace

const AdjustFastConstants& GetAdjustFastConstants() { return kConstants; }

bool AdjustFastEnabled() { return g_fastAllowed.load(std::memory_order_relaxed) && AdjustFastAvailable(); }
void SetAdjustFastAllowed(bool allowed) { g_fastAllowed.store(allowed); }

bool PrepareAdjustFast(const AdjustChain& c, AdjustFastTables* t) {
    if (!kConstants.usable) return false;
    const LumaTables& l = GetLumaTables();
    const ChromaTables& k = GetChromaTables();
    for (int32_t i = 0; i < 256; ++i) {
        for (int32_t ch = 0; ch < 3; ++ch) {
            const int32_t v = c.channel[ch][i];
            t->channel[ch][i] = uint8_t(v);
            t->lumaShare[ch][i] = l[ch][v];
            t->uShare[ch][i] = k[ch][v];
            t->vShare[ch][i] = k[ch + 3][v];
        }
        t->luma[i] = c.luma[i];
        t->chromaU[i] = i <= kMaxU ? CurvedMagnitude(c.chroma, i, kUScale) : 0;
        t->chromaV[i] = i <= kMaxV ? CurvedMagnitude(c.chroma, i, kVScale) : 0;
        t->blendColorLow[i] = uint8_t(uint16_t(c.blendColor[i]) & 255);
        t->blendColorHigh[i] = uint8_t(uint16_t(c.blendColor[i]) >> 8);
        t->blendLumaLow[i] = uint8_t(uint16_t(c.blendLuma[i]) & 255);
        t->blendLumaHigh[i] = uint8_t(uint16_t(c.blendLuma[i]) >> 8);
    }
    t->colorSpace = c.lumaChanged || c.chromaChanged;
    t->chromaChanged = c.chromaChanged;
    t->rotate = c.rotate;
    t->blend = c.blend;
    if (!c.rotate) {
        for (int32_t r = 0; r < 4; ++r) {
            for (int32_t m = 0; m < 256; ++m) t->rotation[r][m] = 0;
            t->rotationNegative[r] = false;
        }
        return true;
    }
    return RotationMagnitudes(c.cosS, 128, 128, t->rotation[0], &t->rotationNegative[0]) &&
           RotationMagnitudes(c.sinS, 128, 128, t->rotation[1], &t->rotationNegative[1]) &&
           RotationMagnitudes(c.sinL, 256, 256, t->rotation[2], &t->rotationNegative[2]) &&
           RotationMagnitudes(c.cosL, 256, 256, t->rotation[3], &t->rotationNegative[3]);
}

int32_t AdjustRowFast(const AdjustFastTables& t, const uint32_t* in, uint32_t* out, int32_t count) {
    if (!AdjustFastEnabled()) return 0;
    const int32_t done = AdjustRowAvx512(t, in, out, count);
    if (done < count) {
        // The last few through a group of their own, padded with black.
        uint32_t group[64] = {};
        const size_t rest = size_t(count - done);
        std::memcpy(group, in + done, rest * sizeof(uint32_t));
        AdjustRowAvx512(t, group, group, 64);
        std::memcpy(out + done, group, rest * sizeof(uint32_t));
    }
    return count;
}
