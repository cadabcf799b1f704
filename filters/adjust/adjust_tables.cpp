#include "adjust_tables.h"

#include <cmath>
#include <cstring>

#include "framework/host/numeric.h"

AdjustCurveDrawHook g_adjustCurveDrawHook = nullptr;

namespace {

// Curve intermediates are 16-bit; parameters far outside the dialog ranges
// saturate instead of wrapping around.
int16_t Store16(int64_t v) {
    return int16_t(v > INT16_MAX ? INT16_MAX : (v < INT16_MIN ? INT16_MIN : v));
}

constexpr double kOneOver255 = 0.00392156862745098;

// 1 / d, with a zero parameter (gamma or black stretch 0) giving the limit
// of the power curve instead of a division by zero.
double Reciprocal(double d) { return d == 0.0 ? HUGE_VAL : 1.0 / d; }

}  // namespace

void BuildCurve(const ChannelGroup& group, AdjustCurve t, const Levels& given) {
    const Levels levels = UsableLevels(given);
    const int32_t W = levels.white, B = levels.black;
    // Steps 2..4 leave the entries 0..B alone.
    const int32_t first = B + 1 < 0 ? 0 : (B + 1 > 256 ? 256 : B + 1);

    // Pedestal.
    const int32_t P = IreSpanToCode(group.pedestal, levels);
    if (P != 0)
        for (int32_t i = 0; i < 256; ++i) t[i] = Store16(int64_t(t[i]) + P);

    // Gain: never below black.
    const double m = group.gain * 0.01;
    if (m != 1.0)
        for (int32_t i = first; i < 256; ++i) {
            int32_t v = TruncToInt32(t[i] * m);
            t[i] = Store16(v > B ? v : B);
        }

    // Gamma, between black and white.
    const double e = Reciprocal(group.gamma * 0.01);
    if (e != 1.0)
        for (int32_t i = first; i < 256; ++i) {
            if (t[i] < 0) {
                t[i] = Store16(B);
                continue;
            }
            int32_t v = TruncToInt32(std::pow(t[i] * kOneOver255, e) * 255.0);
            t[i] = Store16(v <= B ? B : (v > W ? W : v));
        }

    // Black stretch: a power curve on the entries up to 45 IRE.
    const double e2 = Reciprocal(group.blackStretch * 0.01);
    const int32_t N = IreTenthsToCode(450, levels);
    if (e2 != 1.0)
        for (int32_t i = first; i < 256; ++i) {
            if (t[i] > N) continue;
            if (t[i] < 0) {
                t[i] = 0;
                continue;
            }
            // With N <= 0 only entries <= 0 get here, and they end at 0.
            int32_t v = N > 0 ? TruncToInt32(std::pow(double(t[i]) / N, e2) * N) : 0;
            t[i] = Store16(v < 0 ? 0 : v);
        }

    // Knee: every entry above the knee level follows a ramp from the level.
    const int64_t L = IreSpanToCode(group.kneeLevel, levels);
    const int64_t S = int64_t(group.kneeSlope) * 65536 / 100;
    int64_t acc = L * 65536;
    for (int32_t i = 0; i < 256; ++i)
        if (t[i] > L) {
            acc += S;
            t[i] = Store16((acc + 32768) >> 16);
        }

    for (int32_t i = 0; i < 256; ++i) t[i] = int16_t(ClampByte(t[i]));
}

void BuildAdjustTables(AdjustCurve curveTables[6], AdjustCurve saturationTables[2],
                       const ChannelGroup* const groups[6], int32_t saturation, int32_t hue,
                       const AdjustCurveView* view, const Levels& levels) {
    (void)hue;  // the rotation is built per frame, not stored
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < 256; ++i) curveTables[t][i] = int16_t(i);
    for (int32_t i = 0; i < 256; ++i) saturationTables[0][i] = int16_t(i);

    for (int32_t tab = 0; tab < 6; ++tab)
        BuildCurve(*groups[tab], curveTables[CurveTableOfTab(tab)], levels);

    if (saturation != 100) {
        const double m = saturation * 0.01, n = 1.0 - m;
        for (int32_t i = 0; i < 256; ++i) {
            saturationTables[0][i] = Store16(TruncToInt32(i * m));
            saturationTables[1][i] = Store16(TruncToInt32(i * n));
        }
    }
    if (view && g_adjustCurveDrawHook) g_adjustCurveDrawHook(*view, curveTables);
}

void BuildAdjustTablesOf(AdjustSettings& s, const AdjustCurveView* view) {
    const ChannelGroup* groups[6];
    for (int32_t tab = 0; tab < 6; ++tab) groups[tab] = AdjustGroup(s, tab);
    // Built in aligned local tables: the record is byte-packed.
    AdjustCurve curves[6], blend[2];
    std::memcpy(blend, s.saturationTables, sizeof blend);
    BuildAdjustTables(curves, blend, groups, s.saturation, s.hue, view, AdjustLevels(s));
    std::memcpy(s.curveTables, curves, sizeof curves);
    std::memcpy(s.saturationTables, blend, sizeof blend);
}

bool AdjustCurvesUsable(const AdjustSettings& s) {
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < 256; ++i)
            if (s.curveTables[t][i] < 0 || s.curveTables[t][i] > 255) return false;
    return true;
}
