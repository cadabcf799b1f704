/*
 * Linear conversions between IRE levels and code values under a Levels triple. Every converter
 * first passes its Levels through UsableLevels, so both white - black and 100 - setup stay
 * positive. The 7.5 IRE setup marker is read through SetupTenths and SetupIre.
 */
#include "levels.h"

#include "color_tables.h"
#include "framework/host/numeric.h"

Levels UsableLevels(const Levels& levels) {
    bool setupOk = levels.blackIre == kSetupMarker || levels.blackIre < 100;
    // A very negative setup would overflow the tenths; treat it as unusable too.
    bool setupInRange = levels.blackIre > -100000;
    if (levels.white > levels.black && setupOk && setupInRange) return levels;
    return Levels{255, 0, 0};
}

int32_t SetupTenths(const Levels& levels) {
    return levels.blackIre == kSetupMarker ? 75 : levels.blackIre * 10;
}

double SetupIre(const Levels& levels) {
    return levels.blackIre == kSetupMarker ? 7.5 : double(levels.blackIre);
}

static int32_t SaturateInt64(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int32_t(v));
}

int32_t IreSpanToCode(int32_t ire, const Levels& given) {
    Levels l = UsableLevels(given);
    int64_t span = int64_t(l.white) - l.black;
    int64_t den = 1000 - SetupTenths(l);
    // Far outside any real range the exact product would overflow 64 bits;
    // its quotient is then far outside int32 as well, so saturate.
    double estimate = double(span) * double(ire) * 10.0 / double(den);
    if (estimate > 4e9) return INT32_MAX;
    if (estimate < -4e9) return INT32_MIN;
    // Code span for ire IRE is span * ire * 10 / (1000 - setup tenths). With 235/16 and no setup,
    // 100 IRE gives 219050 / 1000 = 219. With 7.5 IRE setup the divisor is 925, and the same call
    // gives 236.
    return SaturateInt64((span * ire * 10 + 50) / den);
}

int32_t CodeToIre(int32_t code, const Levels& given) {
    Levels l = UsableLevels(given);
    double s = SetupIre(l);
    // k is IRE per code value, and z is the code value of 0 IRE. With 235/16 and no setup, k =
    // 100/219 and z = 16, so code 16 reads 0 IRE.
    double k = (100.0 - s) / (double(l.white) - double(l.black));
    double z = double(l.black) - s / k;
    return TruncToInt32((double(code) - z) * k);
}

int32_t IreTenthsToCode(int32_t tenths, const Levels& given) {
    Levels l = UsableLevels(given);
    double s = SetupIre(l);
    double k = (100.0 - s) / (double(l.white) - double(l.black));
    double z = double(l.black) - s / k;
    return TruncToInt32(z + (double(tenths) / k) * 0.1);
}

int32_t GamutLimitCode(int32_t ire, const Levels& given) {
    Levels l = UsableLevels(given);
    // The setup term is integer arithmetic: 75 * 255 / 1000 = 19 for 7.5 IRE setup, and 0 without
    // setup. With 235/16 and no setup, 100 IRE gives 16 + 219 = 235.
    int64_t v = int64_t(l.black) + IreSpanToCode(ire, l) - (int64_t(SetupTenths(l)) * 255) / 1000;
    return SaturateInt64(v);
}

bool IsOutOfGamut(int32_t r, int32_t g, int32_t b, int32_t highIre, int32_t lowIre,
                  const Levels& levels) {
    int64_t hi = GamutLimitCode(highIre, levels);
    int64_t lo = GamutLimitCode(lowIre, levels);
    int32_t y = LumaOf(r, g, b), u, v;
    ChromaOf(r, g, b, &u, &v);
    int64_t c2 = int64_t(u) * u + int64_t(v) * v;
    // Out of gamut when the chroma magnitude, compared squared, exceeds the room from luma up to
    // hi or down to lo.
    return c2 > (hi - y) * (hi - y) || c2 > (y - lo) * (y - lo);
}
