// Number texts of the dialogs, the knob's arithmetic and the angle entry.
#include <gtest/gtest.h>

#include <climits>

#include "framework/dialog/value_format.h"

namespace {

// One FormatValue case: the value in units of 10^-decimals, the suffix written after the number,
// and the expected text.
struct FormatCase {
    int32_t value, decimals;
    const char* suffix;
    const char* text;
};

TEST(DialogValueFormat, FormatsFixedPoint) {
    const FormatCase cases[] = {
        {150, 2, "", "1.50"},       {-5, 2, "", "-0.05"},     {7, 0, "", "7"},
        {1234, 1, "", "123.4"},     {0, 2, "", "0.00"},       {-1234, 0, "", "-1234"},
        {100, 2, " %", "1.00 %"},   {5, 9, "", "0.000005"},   // decimals above 6 count as 6
        {INT32_MIN, 0, "", "-2147483648"}, {INT32_MAX, 3, "", "2147483.647"},
    };
    // 150 at 2 decimals prints as 1.50, and both int32 extremes print all their digits.
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.decimals, c.suffix), c.text) << c.value << "/" << c.decimals;
}

// One ParseValue case: the text, the decimals to scale to, whether parsing succeeds and the value
// it should yield.
struct ParseCase {
    const char* text;
    int32_t decimals;
    bool ok;
    int32_t value;
};

TEST(DialogValueFormat, ParsesTypedValues) {
    const ParseCase cases[] = {
        {"1.5", 2, true, 150},    {"1.239", 2, true, 123},  {"5-", 2, true, -500},
        {"", 2, true, 0},         {"1,5", 2, false, 0},     {"-0", 2, true, 0},
        {"0", 0, true, 0},        {"-", 0, true, 0},        {"12.9", 0, true, 12},
        {"12.9.9", 0, true, 12},  // with 0 decimals the point ends the text
        {"1.2.3", 2, false, 0},   {"--1", 2, false, 0},     {" 1", 2, false, 0},
        {"1 ", 0, false, 0},      {"-1.5", 1, true, -15},   {"1.23x", 2, true, 123},
        {".5", 2, true, 50},      {"300", 2, true, 30000},  {"2147483648", 0, true, INT32_MAX},
        {"-2147483648", 0, true, INT32_MIN}, {"99999999999", 2, true, INT32_MAX},
    };
    for (const ParseCase& c : cases) {
        int32_t v = 777;
        // Parsing scales to the decimals and drops extra digits, so "1.239" gives 123. A trailing
        // minus negates and empty text is 0. A comma, a second point before the decimals are
        // filled, a doubled minus or a space fails. Out-of-range numbers saturate at the int32
        // limits.
        bool ok = ParseValue(c.text, c.decimals, &v);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << "\" " << c.decimals;
        // The value is compared only when both sides report success, so a wrong ok is not reported
        // twice.
        if (c.ok && ok) {
            EXPECT_EQ(v, c.value) << '"' << c.text << "\" " << c.decimals;
        }
    }
}

TEST(DialogValueFormat, FormatThenParseGivesTheValueBack) {
    for (int32_t d = 0; d <= 6; ++d)
        for (int32_t v : {0, 1, -1, 9, 10, 99, 150, -505, 123456, -9999999}) {
            int32_t back = 0;
            // Each value printed at 0 to 6 decimals parses back to itself.
            ASSERT_TRUE(ParseValue(FormatValue(v, d).c_str(), d, &back));
            EXPECT_EQ(back, v) << v << "/" << d;
        }
}

struct NeedleCase {
    int32_t position, dx, dy;
};

TEST(DialogKnob, NeedlePointsClockwiseFromUp) {
    const NeedleCase cases[] = {
        {0, 0, -13}, {90, 13, 0}, {180, 0, 13}, {270, -13, 0}, {450, 13, 0}, {-90, -13, 0},
        {3600, 0, -13},  // a whole number of the paint's 3600 period
    };
    for (const NeedleCase& c : cases) {
        // The needle is about 13 pixels long from the centre (15, 15), with up as negative y; 450
        // points like 90, and -90 like 270.
        KnobPoint p = KnobNeedleEnd(c.position, 15, 15);
        EXPECT_NEAR(p.x - 15, c.dx, 1) << c.position;
        EXPECT_NEAR(p.y - 15, c.dy, 1) << c.position;
    }
    // 45 degrees: up and right equally.
    KnobPoint diag = KnobNeedleEnd(45, 0, 0);
    EXPECT_EQ(diag.x, -diag.y);
    // 13 * sin 45 = 9.19 rounds to 9 on both axes.
    EXPECT_EQ(diag.x, 9);
}

TEST(DialogKnob, MouseAngleIsClockwiseFromUp) {
    // Screen y grows downward, so (0, -5) is up, angle 0, and the zero offset also gives 0.
    EXPECT_EQ(KnobMouseAngle(0, -5), 0);
    EXPECT_EQ(KnobMouseAngle(0, 0), 0);
    EXPECT_EQ(KnobMouseAngle(0, 5), 180);
    EXPECT_EQ(KnobMouseAngle(5, 0), 90);
    EXPECT_EQ(KnobMouseAngle(-5, 0), 270);
    EXPECT_EQ(KnobMouseAngle(5, -5), 45);
    EXPECT_EQ(KnobMouseAngle(-5, -5), 315);
}

// A drag applies the short-way delta at each step, as the knob's procedure does.
int32_t Drag(int32_t position, std::initializer_list<int32_t> angles) {
    // The drag starts from the position folded into one turn, so -350 starts at 10.
    int32_t old = KnobStartAngle(position);
    for (int32_t a : angles) {
        // An unchanged angle adds nothing.
        if (a == old) continue;
        position += KnobTurnDelta(old, a);
        old = a;
    }
    return position;
}

TEST(DialogKnob, DragsTakeTheShortWay) {
    // 350 to 10 is +20 the short way, not -340.
    EXPECT_EQ(KnobTurnDelta(350, 10), 20);
    EXPECT_EQ(Drag(350, {10}), 370);
    EXPECT_EQ(KnobStartAngle(-350), 10);
    // From start angle 10 to 300 the short way is -70, so -350 becomes -420.
    EXPECT_EQ(Drag(-350, {300}), -420);
    // Exactly half a turn goes clockwise, +180, and one degree more turns back, -179.
    EXPECT_EQ(KnobTurnDelta(10, 190), 180);
    EXPECT_EQ(KnobTurnDelta(10, 191), -179);
    // Whole turns accumulate.
    EXPECT_EQ(Drag(0, {90, 180, 270, 0, 90}), 450);
    // A click without movement (mouse at the start angle) changes nothing.
    EXPECT_EQ(Drag(123, {123}), 123);
}

TEST(DialogAngleEntry, SplitsAndJoinsTenthsOfADegree) {
    // 4500 tenths is 450.0 degrees: one rotation plus 90.0.
    AngleFields f = SplitAngle(4500, 1);
    EXPECT_EQ(f.rotations, 1);
    EXPECT_EQ(FormatValue(f.degrees, 1), "90.0");
    // Negative angles keep the sign in both fields: -1 rotation and -90.0.
    AngleFields n = SplitAngle(-4500, 1);
    EXPECT_EQ(FormatValue(n.rotations, 0), "-1");
    EXPECT_EQ(FormatValue(n.degrees, 1), "-90.0");
    int32_t degrees = 0;
    ASSERT_TRUE(ParseValue("400.0", 1, &degrees));
    // Degrees past 360 are kept as typed: 0 rotations and 400.0 give 4000 tenths.
    EXPECT_EQ(JoinAngle(0, degrees, 1), 4000);
    // 2 * 3600 - 50 = 7150.
    EXPECT_EQ(JoinAngle(2, -50, 1), 7150);
    // Rotations too large for int32 tenths saturate at INT32_MAX.
    EXPECT_EQ(JoinAngle(INT32_MAX, 0, 1), INT32_MAX);
}

}  // namespace
