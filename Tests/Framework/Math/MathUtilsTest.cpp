/*
 * Checks MathUtils through tables of cases: the tolerant comparisons, range tests, angle helpers,
 * the reduced sine and cosine, the random range and interpolation. Each table row holds its inputs
 * and the expected result. The loop over a table streams the row's label or inputs into the
 * failure message, so a failing row can be told apart from the others. The random test seeds the C
 * library generator twice, which lets it prove whether a call used up a draw.
 */
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXPoint2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using QXFC::Math::MathUtils;
using QXFC::Math::QXPoint2D;

namespace
{
// The quiet NaN is fed to the comparisons and to SpecialCos. The comparisons must answer false,
// and SpecialCos must pass the NaN on rather than return a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each row names the rule it checks, and that text doubles as the failure message. compare can
// point at any static comparison with the (a, b, tol) signature.
struct ComparisonCase
{
    const char* rule;
    bool (*compare)(double, double, double);
    double a, b, tol;
    bool expected;
};

TEST(MathUtilsTest, ComparisonsAreStrictOrInclusiveAsTheirRulesSay)
{
    // The rows pin down the boundaries. Equalish needs the difference to be strictly below tol, so
    // 1.0 against 1.5 with tol 0.5 fails, and tol 0 fails even for equal values. Greaterish and
    // Lesserish accept a gap of exactly tol but not a gap of 0.25. GEish and LEish accept any true
    // order, and also a shortfall within tol, such as 4.9999999 against 5.0 with tol 1e-6.
    const ComparisonCase cases[] = {
        {"zero tolerance never matches", &MathUtils::Equalish, 2.0, 2.0, 0.0, false},
        {"a difference of exactly tol is not equal", &MathUtils::Equalish, 1.0, 1.5, 0.5, false},
        {"a difference below tol is equal", &MathUtils::Equalish, 1.0, 1.25, 0.5, true},
        {"NaN is never equal", &MathUtils::Equalish, kNaN, kNaN, 1.0, false},
        {"greater is GE whatever the tolerance", &MathUtils::GEish, 5.0, 3.0, 0.0, true},
        {"less is LE whatever the tolerance", &MathUtils::LEish, 3.0, 5.0, 0.0, true},
        {"two below by more than tol is not GE", &MathUtils::GEish, 3.0, 5.0, 1.0, false},
        {"just below within tol is GE", &MathUtils::GEish, 4.9999999, 5.0, 1e-6, true},
        {"NaN is not GE", &MathUtils::GEish, kNaN, 5.0, 1.0, false},
        {"greater by exactly tol is Greaterish", &MathUtils::Greaterish, 1.5, 1.0, 0.5, true},
        {"greater by less than tol is not Greaterish", &MathUtils::Greaterish, 1.25, 1.0, 0.5, false},
        {"NaN is not Greaterish", &MathUtils::Greaterish, kNaN, 0.0, 0.0, false},
        {"less by exactly tol is Lesserish", &MathUtils::Lesserish, 1.0, 1.5, 0.5, true},
        {"less by less than tol is not Lesserish", &MathUtils::Lesserish, 1.0, 1.25, 0.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.compare(c.a, c.b, c.tol), c.expected) << c.rule;
}

// The bounds may come in either order, so 0.5 lies in 1.0..0.0. The tolerance widens both ends:
// 1.0005 passes with tol 0.001, but -0.01 does not. A range from 5 to 5 accepts only values within
// tol of 5.
TEST(MathUtilsTest, IsBetweenTakesBoundsInEitherOrderWithTolerantEnds)
{
    struct
    {
        double x, a, b, tol;
        bool expected;
    } const cases[] = {
        {5.0, 5.0, 5.0, 0.001, true},    {5.002, 5.0, 5.0, 0.001, false}, {0.5, 1.0, 0.0, 0.001, true},
        {1.0005, 0.0, 1.0, 0.001, true}, {-0.01, 0.0, 1.0, 0.001, false}, {1.0005, 1.0, 0.0, 0.001, true},
        {kNaN, 0.0, 1.0, 0.001, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::IsBetween(c.x, c.a, c.b, c.tol), c.expected)
            << c.x << " in " << c.a << ".." << c.b;

    // The point form is a box test, not a test against the segment.
    const QXPoint2D a(0.0, 0.0), b(20.0, 20.0);
    // (10, 0) is off the diagonal from (0, 0) to (20, 20) but inside the box the two points span,
    // so it passes. (10, -1) lies below the box's y range.
    EXPECT_TRUE(MathUtils::IsBetween(QXPoint2D(10.0, 10.0), a, b, 1e-7));
    EXPECT_TRUE(MathUtils::IsBetween(QXPoint2D(10.0, 0.0), a, b, 1e-7));
    EXPECT_FALSE(MathUtils::IsBetween(QXPoint2D(10.0, -1.0), a, b, 1e-7));
    // ... and the point overloads of Equalish compare per coordinate.
    EXPECT_TRUE(MathUtils::Equalish(QXPoint2D(0.0, 0.0), QXPoint2D(0.9, 0.9), 1.0));
}

// The expected angles are in degrees in [0, 360), measured counter-clockwise from +x. So (1, -1)
// gives 315, not -45. Coincident points give 90.
TEST(MathUtilsTest, FixedAngleOfVectors)
{
    struct
    {
        double dx, dy, expected;
    } const cases[] = {{0, 0, 90}, {0, -1, 270}, {-1, 0, 180}, {1, -1, 315}, {1, 1, 45}, {1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(MathUtils::FixedAngle(QXPoint2D(3, 4), QXPoint2D(3 + c.dx, 4 + c.dy)), c.expected, 1e-12)
            << c.dx << ", " << c.dy;
}

// At 90 and 270 degrees the expected cosine is the library cosine of 90 degrees, with the sign of
// its quadrant, not an exact zero. The sine there is exactly ±1, within 1e-15.
TEST(MathUtilsTest, SpecialSinAndCosAtTheQuadrantAngles)
{
    struct
    {
        double degrees, sin, cos;
    } const cases[] = {
        {0, 0, 1},
        {90, 1, std::cos(90 * kRadiansPerDegree)},
        {180, 0, -1},
        {270, -1, -std::cos(90 * kRadiansPerDegree)},
        {360, 0, 1},
        {-90, -1, std::cos(90 * kRadiansPerDegree)},
        {45, std::sqrt(0.5), std::sqrt(0.5)},
        {135, std::sqrt(0.5), -std::sqrt(0.5)},
        {225, -std::sqrt(0.5), -std::sqrt(0.5)},
        {315, -std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(MathUtils::SpecialSin(c.degrees), c.sin, 1e-15) << c.degrees;
        EXPECT_NEAR(MathUtils::SpecialCos(c.degrees), c.cos, 1e-15) << c.degrees;
    }
    // Exact at multiples of 180, with the signs of the reference-angle rule.
    EXPECT_EQ(MathUtils::SpecialSin(180), 0.0);
    // The sine at 360 is a negative zero. Comparing it equal to 0.0 could not tell the sign apart,
    // so the sign bit is checked.
    EXPECT_TRUE(std::signbit(MathUtils::SpecialSin(360)));
    EXPECT_EQ(MathUtils::SpecialCos(90), std::cos(90 * kRadiansPerDegree));
}

// Each expected value comes from the base angle alone. For example, 30 + 360·1e6 degrees must give
// sin 30°. The 1e-9 tolerance allows for the precision that the large offset costs.
TEST(MathUtilsTest, SpecialSinAndCosAreRightForAnyFiniteAngle)
{
    // Far outside one turn either way: one reduction, no loop.
    for (const double turns : {2.0, 10.0, 1e6, -1e6, -3.0})
        for (const double degrees : {30.0, 90.0, 200.0, 300.0})
        {
            const double d = degrees + 360.0 * turns;
            EXPECT_NEAR(MathUtils::SpecialSin(d), std::sin(degrees * kRadiansPerDegree), 1e-9) << d;
            EXPECT_NEAR(MathUtils::SpecialCos(d), std::cos(degrees * kRadiansPerDegree), 1e-9) << d;
        }
    // At 1e300 degrees only the range of the sine is checked, not its value.
    EXPECT_LE(std::fabs(MathUtils::SpecialSin(1e300)), 1.0);
    EXPECT_TRUE(std::isnan(MathUtils::SpecialCos(kNaN)));
}

TEST(MathUtilsTest, RealRandomStaysInItsRangeAndDrawsNothingForAnEmptyOne)
{
    // Seeding 7 and calling rand records the first number of that sequence. After seeding 7 again,
    // RealRandom(3, 3) must return 3, and the next rand must still be that recorded number, so the
    // empty range draws nothing.
    std::srand(7);
    const int next = std::rand();
    std::srand(7);
    EXPECT_EQ(MathUtils::RealRandom(3, 3), 3.0);
    EXPECT_EQ(std::rand(), next);
    for (int i = 0; i < 100; ++i)
    {
        // The bounds are given high first, and every result must still fall in [1, 5].
        const double r = MathUtils::RealRandom(5, 1);
        EXPECT_GE(r, 1.0);
        EXPECT_LE(r, 5.0);
    }
}

TEST(MathUtilsTest, SignAndInterpolation)
{
    // Small negative values count as positive: -5e-8 gives 1, while -2e-7 gives -1, so the cutoff
    // lies between them.
    EXPECT_EQ(MathUtils::Sign(0), 1.0);
    EXPECT_EQ(MathUtils::Sign(-5e-8), 1.0);
    EXPECT_EQ(MathUtils::Sign(-2e-7), -1.0);
    // (10, 20, 4, 1) gives 12.5, a quarter of the way from 10 to 20. Swapping the first two
    // arguments gives 17.5. With 5e-7 as the last argument, the result is exactly 10.25, not the
    // proportional value about 1.2e-6 higher.
    EXPECT_DOUBLE_EQ(MathUtils::CalculateInterpolatedValue(10, 20, 4, 1), 12.5);
    EXPECT_DOUBLE_EQ(MathUtils::CalculateInterpolatedValue(20, 10, 4, 1), 17.5);
    EXPECT_EQ(MathUtils::CalculateInterpolatedValue(10.25, 20, 4, 5e-7), 10.25);
    // A span of no length is passed at once: the end value, not a division by zero.
    EXPECT_EQ(MathUtils::CalculateInterpolatedValue(10, 20, 0, 1), 20.0);
    // Deg2Rad and Rad2Deg undo each other, within double rounding.
    EXPECT_DOUBLE_EQ(MathUtils::Rad2Deg(MathUtils::Deg2Rad(33.0)), 33.0);
}
} // namespace
