/*
 * Converts dialog values between int32 fixed point (value times 10^decimals) and text, and does
 * the rotary knob's and angle entry's arithmetic. Every function is pure, and decimals are clamped
 * to 0..6 first. ParseValue and JoinAngle compute in 64 bits and saturate into int32.
 */
#include "value_format.h"

#include <cmath>

#include "framework/host/numeric.h"

namespace {

// With decimals clamped, the largest result is 10^6, which fits.
int32_t PowerOfTen(int32_t decimals) {
    int32_t p = 1;
    for (int32_t i = 0; i < decimals; ++i) p *= 10;
    return p;
}

int32_t ClampDecimals(int32_t decimals) {
    return decimals < 0 ? 0 : (decimals > kMaxValueDecimals ? kMaxValueDecimals : decimals);
}

int32_t Saturate(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int32_t(v));
}

}  // namespace

std::string FormatValue(int32_t value, int32_t decimals, const char* suffix) {
    decimals = ClampDecimals(decimals);
    std::string text;
    // In 64 bits so that the most negative value has a magnitude.
    int64_t v = value;
    if (v < 0) {
        text += '-';
        v = -v;
    }
    int64_t scale = PowerOfTen(decimals);
    text += std::to_string(v / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(v % scale);
        text += '.';
        // Pads the fraction with leading zeros to the full width. Value 5 with 2 decimals gives
        // "0" + "." + "0" + "5", which is "0.05". Value -1205 with 3 decimals gives "-1.205".
        text.append(size_t(decimals) - fraction.size(), '0');
        text += fraction;
    }
    if (suffix) text += suffix;
    return text;
}

bool ParseValue(const char* text, int32_t decimals, int32_t* value) {
    decimals = ClampDecimals(decimals);
    int64_t v = 0;
    bool negative = false, inFraction = false;
    int32_t fractionDigits = 0;
    // A null text reads as empty, giving 0.
    for (const char* p = text ? text : ""; *p; ++p) {
        char c = *p;
        if (c == '.') {
            if (inFraction) return false;
            // With 0 decimals, a point stops the reading, so "12.9" reads as 12.
            if (decimals == 0) break;
            inFraction = true;
        } else if (c == '-') {
            if (negative) return false;
            negative = true;
        } else if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            // Holding the magnitude at 2^31 lets a negated value saturate to exactly INT32_MIN.
            if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;  // keep it saturated
            // Once the fraction has all its digits, nothing after them is examined. With 2
            // decimals, "1.239" gives 123.
            if (inFraction && ++fractionDigits == decimals) break;
        } else {
            return false;
        }
    }
    // Scales up for the missing fraction digits. With 2 decimals, "1.5" gives 15, then 150.
    for (int32_t i = fractionDigits; i < decimals; ++i) v = v * 10 > int64_t(INT32_MAX) + 1 ? int64_t(INT32_MAX) + 1 : v * 10;
    *value = Saturate(negative ? -v : v);
    return true;
}

KnobPoint KnobNeedleEnd(int32_t position, int32_t cx, int32_t cy) {
    int32_t a = position % 3600;
    double r = (a - 270.0) * 0.01745329;
    return KnobPoint{cx - TruncToInt32(std::cos(-r) * 13.0), cy + TruncToInt32(std::sin(-r) * 13.0)};
}

int32_t KnobMouseAngle(int32_t dx, int32_t dy) {
    // A zero dx is answered directly: straight up or on the centre gives 0, straight down gives
    // 180.
    if (dx == 0) return dy <= 0 ? 0 : 180;
    // atan2(dx, -dy) measures clockwise from up because screen y grows downward. dx = -1, dy = 0
    // gives -90, which is wrapped to 270.
    int32_t angle = TruncToInt32(std::atan2(double(dx), double(-dy)) * 57.29578778556937);
    return angle < 0 ? angle + 360 : angle;
}

int32_t KnobStartAngle(int32_t position) {
    int32_t a = position % 360;
    return a < 0 ? a + 360 : a;
}

// From 350 to 10 the raw delta is -340, which becomes +20.
int32_t KnobTurnDelta(int32_t oldAngle, int32_t angle) {
    int32_t delta = angle - oldAngle;
    if (delta < -180) delta += 360;
    if (delta > 180) delta -= 360;
    return delta;
}

// C++ division truncates, so value -400 with 0 decimals splits into -1 rotation and -40.
AngleFields SplitAngle(int32_t value, int32_t decimals) {
    int32_t turn = 360 * PowerOfTen(ClampDecimals(decimals));
    return AngleFields{value / turn, value % turn};
}

int32_t JoinAngle(int32_t rotations, int32_t degrees, int32_t decimals) {
    int64_t turn = 360 * int64_t(PowerOfTen(ClampDecimals(decimals)));
    return Saturate(int64_t(rotations) * turn + degrees);
}
