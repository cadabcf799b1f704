/*
 * Checks that TruncToInt32 drops the fraction toward zero and clamps anything past the int32
 * range, including infinities, to the nearest limit, while NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/host/numeric.h"

TEST(Numeric, TruncToInt32SaturatesAndTruncates) {
    struct Case { double in; int32_t out; };
    const Case cases[] = {
        {1.9, 1}, {-1.9, -1}, {0.0, 0}, {-0.5, 0}, {2147483646.9, 2147483646},
        {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {-2147483648.9, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
}
