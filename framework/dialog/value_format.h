// Fixed-point number texts of the settings dialogs, and the arithmetic of the
// rotary knob and the angle entry. Portable: the dialogs call it, native tests
// check it.
#pragma once
#include <cstdint>
#include <string>

// Dialog parameters are int32 values times 10^decimals (0..6).
constexpr int32_t kMaxValueDecimals = 6;

// The text of a fixed-point value: "-" for negatives, the integer part, and
// with decimals a point and the fraction padded to that many digits; then
// the suffix. Decimals above 6 count as 6.
std::string FormatValue(int32_t value, int32_t decimals, const char* suffix = "");

// Reads a typed value. Digits, one "-" anywhere and one decimal point; extra
// fraction digits are cut, not rounded; with 0 decimals a point ends the
// text. An empty text is 0. Returns false for anything else. Values past the
// int32 range saturate, so a long row of digits is refused by the caller's
// range check rather than wrapping into range.
bool ParseValue(const char* text, int32_t decimals, int32_t* value);

// The knob's needle: end point of a 13-pixel line from (cx, cy) for a
// position (degrees clockwise from up, any int32).
struct KnobPoint {
    int32_t x, y;
};
KnobPoint KnobNeedleEnd(int32_t position, int32_t cx, int32_t cy);

// The mouse's angle about the knob centre, 0..359 clockwise from up, from
// its offset (dx right, dy down).
int32_t KnobMouseAngle(int32_t dx, int32_t dy);

// The needle angle 0..359 at which a drag starts, from the position.
int32_t KnobStartAngle(int32_t position);

// One drag step: the shorter way from oldAngle to angle, -180..180.
int32_t KnobTurnDelta(int32_t oldAngle, int32_t angle);

// The angle entry's two fields for a value in units of 10^-decimals degree:
// whole rotations (quotient by 360 degrees) and the rest, both truncated
// toward zero, as the dialog shows them.
struct AngleFields {
    int32_t rotations;
    int32_t degrees;  // in the value's units
};
AngleFields SplitAngle(int32_t value, int32_t decimals);
// value = rotations * (360 * 10^decimals) + degrees, saturating.
int32_t JoinAngle(int32_t rotations, int32_t degrees, int32_t decimals);
