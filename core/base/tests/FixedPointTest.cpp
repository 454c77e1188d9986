#include "core/base/FixedPoint.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct RoundingCase {
    double x;
    std::int32_t db100;
    std::int32_t db10;
    std::int32_t int1000;
};

// Half up on the double-precision product, negative values included.
TEST(FixedPoint, RoundsHalfUpOnTheScaledProduct) {
    const RoundingCase cases[] = {
        {94.0, 9400, 940, 94000},
        {12.345, 1235, 123, 12345},
        {-12.345, -1234, -123, -12345},
        {-12.346, -1235, -123, -12346},
        {1.005, 100, 10, 1005},
        {-0.005, 0, 0, -5},
        {0.04, 4, 0, 40},
        {0.05, 5, 1, 50},
        {-0.05, -5, 0, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Db100(c.x).db100, c.db100);
        EXPECT_EQ(Db10(c.x).db10, c.db10);
        EXPECT_EQ(Int1000(c.x).int1000, c.int1000);
        // Int100 and Int10 share the scales of Db100 and Db10.
        EXPECT_EQ(Int100(c.x).int100, c.db100);
        EXPECT_EQ(Int10(c.x).int10, c.db10);
    }
}

TEST(FixedPoint, ReadsBackDividedByItsScale) {
    EXPECT_DOUBLE_EQ(Db100(-12.345).toDouble(), -12.34);
    EXPECT_DOUBLE_EQ(Db10(94.37).toDouble(), 94.4);
    EXPECT_DOUBLE_EQ(Int100(3.14159).toDouble(), 3.14);
    EXPECT_DOUBLE_EQ(Int10(-2.25).toDouble(), -2.2);
    EXPECT_DOUBLE_EQ(Int1000(0.1234).toDouble(), 0.123);

    std::mt19937 gen(7);
    std::uniform_real_distribution<double> level(-200.0, 200.0);
    for (int i = 0; i < 2000; ++i) {
        const double x = level(gen);
        ASSERT_LE(std::fabs(Db100(x).toDouble() - x), 0.005 + 1e-12) << x;
    }
}

TEST(FixedPoint, DefaultIsZeroAndOrderFollowsTheValue) {
    EXPECT_EQ(Db100().db100, 0);
    EXPECT_EQ(Int1000().int1000, 0);
    EXPECT_LT(Db100(-0.01), Db100(0.0));
    EXPECT_EQ(Db10(70.04), Db10(69.96));
    EXPECT_EQ(Db100::fromRaw(9437).toDouble(), 94.37);
}

// Far outside any measured value, conversions saturate instead of overflowing; a finite level never
// turns into the undefined band level, and NaN becomes it.
TEST(FixedPoint, SaturatesOutsideThe32BitRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    EXPECT_EQ(Db100(1e300).db100, INT32_MAX);
    EXPECT_EQ(Db100(inf).db100, INT32_MAX);
    EXPECT_EQ(Db100(-1e300).db100, INT32_MIN + 1);
    EXPECT_EQ(Db100(-inf).db100, INT32_MIN + 1);
    EXPECT_FALSE(Db100(-inf).isUndefined());
    EXPECT_TRUE(Db100(nan).isUndefined());
    EXPECT_EQ(Db100(21474836.47).db100, INT32_MAX);
    EXPECT_EQ(Db100(21474836.48).db100, INT32_MAX);

    EXPECT_EQ(Int1000(-1e12).int1000, INT32_MIN);
    EXPECT_EQ(Int1000(1e12).int1000, INT32_MAX);
    EXPECT_EQ(Db10(nan).db10, 0);
    EXPECT_EQ(Int10(nan).int10, 0);
    EXPECT_EQ(Int100(-inf).int100, INT32_MIN);
}

}  // namespace
