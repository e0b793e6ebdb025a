/*
 * Tests the 2D and 3D line classes: point-on-segment checks in slow and fast forms, the implicit
 * equation and sides, distances and feet of perpendiculars, angles between lines, intersections
 * with their flags, and moving and rotating. Table-driven cases pair inputs with the expected
 * flags or coordinates and print the inputs on failure. Several cases cover degenerate input such
 * as zero-length lines and cosines rounded near 1.
 */
#include "Framework/Math/QXLine2D.h"
#include "Framework/Math/QXLine3D.h"

#include <gtest/gtest.h>

#include <cmath>

using QXFC::Math::QXLine2D;
using QXFC::Math::QXLine3D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;

namespace
{
// Shared tolerance for the intersection and 3D point tests.
constexpr double kTol = 1e-7;

// On the outline means within the tolerance of the segment, however long it is.
TEST(QXLine2DTest, PointOnLineMeasuresThePerpendicularDistance)
{
    struct Row
    {
        QXPoint2D p, a, b;
        double tol;
        bool on;
    };
    // An offset of 7e-5 at 5e3 is off the line and 5e-8 is on, so tol is a plain distance, not
    // scaled by length. Ends extend by tol: 1e4+5e-8 is on, 1e4+2e-7 is off. A zero-length segment
    // accepts only its own point.
    const Row rows[] = {
        {{5e3, 7e-5}, {0, 0}, {1e4, 0}, 1e-7, false},
        {{5e3, 5e-8}, {0, 0}, {1e4, 0}, 1e-7, true},
        {{5e5, 3.7e-3}, {0, 0}, {1e6, 0}, 1e-7, false},
        {{5e5, -5e-8}, {0, 0}, {1e6, 0}, 1e-7, true},
        {{5e3, 5e3 + 1e-5}, {0, 0}, {1e4, 1e4}, 1e-7, false},
        {{5e3, 5e3}, {0, 0}, {1e4, 1e4}, 1e-7, true},
        {{1e4 + 5e-8, 0}, {0, 0}, {1e4, 0}, 1e-7, true},
        {{1e4 + 2e-7, 0}, {0, 0}, {1e4, 0}, 1e-7, false},
        {{-2e-7, 0}, {0, 0}, {1e4, 0}, 1e-7, false},
        {{0.5, 0.4}, {0, 0}, {1, 0}, 0.5, true},
        {{3, 3}, {3, 3}, {3, 3}, 1e-7, true},
        {{3, 3.1}, {3, 3}, {3, 3}, 1e-7, false},
    };
    for (const Row& row : rows)
    {
        // The slow and fast forms must agree on every row.
        EXPECT_EQ(QXLine2D::PtOnLine(row.p, row.a, row.b, row.tol), row.on)
            << row.p.x << "," << row.p.y << " on " << row.b.x << "," << row.b.y;
        EXPECT_EQ(QXLine2D::PtOnLine_Fast(row.p, row.a, row.b, row.tol), row.on)
            << row.p.x << "," << row.p.y << " on " << row.b.x << "," << row.b.y;
    }
}

TEST(QXLine2DTest, EquationAndSides)
{
    // Pre-set to 9, to show all three are written.
    double a = 9, b = 9, c = 9;
    const QXLine2D line(0, 0, 1, 0);
    // For (0,0)->(1,0) the equation is 0x + 1y + 0 = 0, so (a, b) is the normal pointing left of
    // the direction.
    line.CalcLineEquation(a, b, c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(c, 0.0);
    EXPECT_GT(a * 5 + b * 2 + c, 0.0); // left of the direction
    // (3,0) lies on the line; it is expected on the same side as (1,1) but not as (1,-1).
    EXPECT_TRUE(line.AreOnSameSide(QXPoint2D(3, 0), QXPoint2D(1, 1)));
    EXPECT_FALSE(line.AreOnSameSide(QXPoint2D(3, 0), QXPoint2D(1, -1)));
}

TEST(QXLine2DTest, DistancesAndFeet)
{
    EXPECT_EQ(QXLine2D::Distance(3, 3, 0, 0, 0.0005, 0), 0.0); // squared length below 1e-6
    const QXLine2D line(0, 0, 4, 4);
    // The distance from (4,0) to the diagonal y = x is 4/sqrt(2) = sqrt(8), with its foot at
    // (2,2).
    EXPECT_NEAR(line.Distance(4, 0), std::sqrt(8.0), 1e-12);
    const QXPoint2D foot = line.PtPerpLine(4, 0);
    EXPECT_NEAR(foot.x, 2, 1e-12);
    EXPECT_NEAR(foot.y, 2, 1e-12);
    // A zero-length line has a zero direction.
    const QXPoint2D direction = QXLine2D(1, 1, 1, 1).GetDirection();
    EXPECT_EQ(direction.x, 0.0);
    EXPECT_EQ(direction.y, 0.0);
}

TEST(QXLine2DTest, AngleBetweenLines)
{
    const QXLine2D line(0, 0, 10, 0);
    const double tenth = 0.1 * kRadiansPerDegree;
    struct
    {
        QXLine2D other;
        double expected;
    } const cases[] = {
        {QXLine2D(0, 1, 5, 1), 0},
        {QXLine2D(0, 0, 0, 5), 90},
        {QXLine2D(5, 1, 0, 1), 0},                                       // reversed
        {QXLine2D(0, 0, 10 * std::cos(tenth), 10 * std::sin(tenth)), 0}, // cosine clamped to 1
        {QXLine2D(0, 0, 1, 1), 45},
        {QXLine2D(2, 2, 2, 2), 0}, // no length
    };
    // Angles fold into 0 to 90, so a reversed parallel line gives 0, and a zero-length line also
    // gives 0.
    for (const auto& c : cases)
        EXPECT_NEAR(line.GetAngle90(c.other), c.expected, 1e-9);
}

TEST(QXLine2DTest, LinesMeetingAtBothStartPointsCross)
{
    // Sentinels are set opposite to the expected results, so each flag and coordinate must be
    // written.
    double x = 7, y = 7;
    bool parallel = true, atStart = false, atEnd = true, onFirst = false, onSecond = false;
    // Both segments start at the origin: the crossing is reported at their start and on both
    // segments, not at an end.
    QXLine2D::IntersectLines(0, 0, 1, 0, 0, 0, 0, 1, x, y, parallel, atStart, atEnd, onFirst, onSecond, kTol);
    EXPECT_FALSE(parallel);
    EXPECT_TRUE(atStart);
    EXPECT_FALSE(atEnd);
    EXPECT_TRUE(onFirst);
    EXPECT_TRUE(onSecond);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    QXPoint2D where(7, 7);
    EXPECT_TRUE(QXLine2D(0, 0, 1, 0).IntersectLines(QXLine2D(0, 0, 0, 1), where));
    EXPECT_EQ(where.x, 0.0);
    EXPECT_TRUE(QXLine2D(0, 0, 1, 0).IntersectLineSegments(QXLine2D(0, 0, 0, 1), where));
}

TEST(QXLine2DTest, IntersectionFlags)
{
    struct
    {
        QXLine2D a, b;
        bool parallel, onFirst, onSecond;
        double x, y;
    } const cases[] = {
        {QXLine2D(0, 0, 1, 0), QXLine2D(0.5, -1, 0.5, 1), false, true, true, 0.5, 0},
        {QXLine2D(0, 0, 1, 0), QXLine2D(2, -1, 2, 1), false, false, true, 2, 0},
        {QXLine2D(0, 0, 1, 0), QXLine2D(0.5, 1, 0.5, 2), false, true, false, 0.5, 0},
        {QXLine2D(0, 0, 1, 0), QXLine2D(1, 1, 1, 2), false, true, false, 1, 0},   // at the first's end
        {QXLine2D(0, 0, 1, 0), QXLine2D(0, 1, 1, 1), true, false, false, 99, 99}, // not written
    };
    for (const auto& c : cases)
    {
        QXPoint2D where(99, 99);
        bool parallel = false, onFirst = false, onSecond = false;
        // This overload reports separately whether the crossing lies within each segment: the
        // vertical at x=2 misses the first segment but meets the second.
        QXLine2D::IntersectLines(c.a.GetStart(), c.a.GetEnd(), c.b.GetStart(), c.b.GetEnd(), where, parallel,
                                 onFirst, onSecond);
        EXPECT_EQ(parallel, c.parallel);
        EXPECT_EQ(onFirst, c.onFirst);
        EXPECT_EQ(onSecond, c.onSecond);
        EXPECT_NEAR(where.x, c.x, 1e-12);
        EXPECT_NEAR(where.y, c.y, 1e-12);

        bool onBoth = true;
        // The member form returns false only for parallel lines and sets onBoth when the crossing
        // lies within both. IntersectLineSegments returns that same onBoth.
        EXPECT_EQ(c.a.IntersectLines(c.b, where, onBoth), !c.parallel);
        EXPECT_EQ(onBoth, c.onFirst && c.onSecond);
        EXPECT_EQ(c.a.IntersectLineSegments(c.b, where), c.onFirst && c.onSecond);
    }
}

TEST(QXLine2DTest, SegmentsIntersecting)
{
    struct
    {
        QXLine2D a, b;
        bool expected;
    } const cases[] = {
        {QXLine2D(0, 0, 1, 0), QXLine2D(0, 0, 0, 1), false},  // only a common start point
        {QXLine2D(-1, 0, 1, 0), QXLine2D(0, -1, 0, 1), true}, // crossing at the middles
        {QXLine2D(0, 0, 1, 0), QXLine2D(1, -1, 1, 1), true},  // touching at the first's end
        {QXLine2D(0, 0, 1, 0), QXLine2D(0, 1, 1, 1), false},  // parallel
        {QXLine2D(0, 0, 1, 0), QXLine2D(2, -1, 2, 1), false}, // apart
    };
    // Unlike IntersectLineSegments, a shared start point alone does not count here, while touching
    // at the first segment's end does.
    for (const auto& c : cases)
        EXPECT_EQ(c.a.AreLineSegmentsIntersecting(c.b, kTol), c.expected);
}

TEST(QXLine2DTest, TolerantSegmentCrossingIgnoresEnds)
{
    struct
    {
        QXPoint2D a1, a2, b1, b2;
        bool intersects, parallel;
        double x, y;
    } const cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, false, 1, 0},
        {{0, 0}, {2, 0}, {2, -1}, {2, 1}, false, false, 2, 0}, // at the end of a
        {{0, 0}, {0, 2}, {-1, 1}, {1, 1}, true, false, 0, 1},  // a vertical
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, true, 9, 9},   // parallel: where untouched
    };
    for (const auto& c : cases)
    {
        QXPoint2D where(9, 9);
        // Flags start opposite to the expected values, so each must be written.
        bool intersects = !c.intersects, parallel = !c.parallel;
        // A crossing at the end of a, (2,0), reports no intersection yet still writes where.
        QXLine2D::IntersectLines(c.a1, c.a2, c.b1, c.b2, intersects, parallel, where, kTol);
        EXPECT_EQ(intersects, c.intersects);
        EXPECT_EQ(parallel, c.parallel);
        EXPECT_NEAR(where.x, c.x, 1e-12);
        EXPECT_NEAR(where.y, c.y, 1e-12);
    }
}

TEST(QXLine2DTest, PointOnSegment)
{
    const double tol = 0.01;
    const QXPoint2D a(0, 0), b(10, 10);
    // Moving (-side, +side) off the diagonal puts (5-side, 5+side) exactly 0.5*tol from the line.
    const double side = 0.5 * tol / std::sqrt(2.0);
    struct
    {
        QXPoint2D p;
        bool slow, fast;
    } const cases[] = {
        {a, true, true},
        {b, true, true},
        {QXPoint2D(5 - side, 5 + side), true, true},   // half a tolerance beside the middle
        {QXPoint2D(10 + tol, 10 + tol), false, false}, // on the extension, beyond the end
        {QXPoint2D(-0.002, 0.002), true, false},       // near, but outside the box
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(QXLine2D::PtOnLine(c.p, a, b, tol), c.slow) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(QXLine2D::PtOnLine_Fast(c.p, a, b, tol), c.fast) << c.p.x << ", " << c.p.y;
    }
}

TEST(QXLine2DTest, SettingMovingAndTurning)
{
    QXLine2D line(1, 2, 3, 4);
    // ReverseSides swaps the ends, so the start becomes (3,4).
    line.ReverseSides();
    EXPECT_EQ(line.GetStart().x, 3.0);
    // += shifts both ends by (1,1): the end (1,2) becomes (2,3).
    line += QXPoint2D(1, 1);
    EXPECT_EQ(line.GetEnd().y, 3.0);
    // * scales both ends: the start (4,5) becomes (8,10).
    const QXLine2D doubled = line * 2.0;
    EXPECT_EQ(doubled.GetStart().x, 8.0);
    EXPECT_NEAR(QXLine2D(0, 0, 3, 4).GetLength(), 5.0, 1e-15);
    line.SetLine(1, 0, 2, 0);
    // Rotating by 90 about the origin is expected to take (2,0) to (0,-2), a clockwise turn.
    line.RotateAtDeg(QXPoint2D(0, 0), 90);
    EXPECT_NEAR(line.GetEnd().y, -2.0, 1e-12);
    // PtOnLinePoints matches the end point within 1e-9.
    EXPECT_TRUE(line.PtOnLinePoints(QXPoint2D(0, -2), 1e-9));
}

TEST(QXLine3DTest, EndPointTestsCompareCoordinatesNotDistances)
{
    // A point 0.9 tol off in every coordinate is within the box, not within the distance.
    const double tol = 1.0;
    EXPECT_TRUE(
        QXLine3D(QXPoint3D(0, 0, 0), QXPoint3D(5, 5, 5)).PtOnLineStart(QXPoint3D(0.9, 0.9, 0.9), tol));
    // The 2D start test rejects the same offset, since (0.9, 0.9) lies about 1.27 from the start.
    EXPECT_FALSE(QXLine2D(0, 0, 5, 5).PtOnLineStart(QXPoint2D(0.9, 0.9), tol));
}

TEST(QXLine3DTest, DistancesAndHeights)
{
    const QXLine3D line(QXPoint3D(0, 0, 0), QXPoint3D(10, 0, 0));
    // (5,3,4) is sqrt(3² + 4²) = 5 from the x axis.
    EXPECT_NEAR(line.GetDistance(QXPoint3D(5, 3, 4)), 5.0, 1e-12);
    // No length: the distance to its single point, not a division by zero.
    const QXLine3D dot(QXPoint3D(1, 1, 1), QXPoint3D(1, 1, 1));
    // From (1,1,1) to (4,5,1) is sqrt(9 + 16) = 5.
    EXPECT_DOUBLE_EQ(dot.GetDistance(QXPoint3D(4, 5, 1)), 5.0);

    // Heights interpolate along the plan length. From 0 to 5 over 10, x = 4 gives 2, and from 5 to
    // 0 gives 3. A line with no plan length gives 0.
    EXPECT_DOUBLE_EQ(QXLine3D::GetVerticalDistance(0, 0, 0, 10, 0, 5, 4, 0), 2.0);
    EXPECT_DOUBLE_EQ(QXLine3D::GetVerticalDistance(0, 0, 5, 10, 0, 0, 4, 0), 3.0);
    EXPECT_EQ(QXLine3D::GetVerticalDistance(1, 1, 0, 1, 1, 9, 4, 0), 0.0);
    // CenterPt returns the plan midpoint (1,2), dropping z.
    const QXPoint2D centre = QXLine3D(QXPoint3D(0, 0, 0), QXPoint3D(2, 4, 6)).CenterPt();
    EXPECT_EQ(centre.y, 2.0);
}

TEST(QXLine3DTest, PointOnLineInPlanAndHeight)
{
    const QXLine3D line(QXPoint3D(0, 0, 0), QXPoint3D(10, 0, 5));
    // With slope 0.5, (4,0,2) is on the line and (4,0,2.5) is off it in height.
    EXPECT_TRUE(line.PtOnLine(QXPoint3D(4, 0, 2), kTol, false));
    EXPECT_FALSE(line.PtOnLine(QXPoint3D(4, 0, 2.5), kTol, true));
    // The last argument decides whether endpoints count: start and end are rejected with false and
    // accepted with true.
    EXPECT_FALSE(line.PtOnLine(QXPoint3D(0, 0, 0), kTol, false));
    EXPECT_TRUE(line.PtOnLine(QXPoint3D(0, 0, 0), kTol, true));
    EXPECT_FALSE(line.PtOnLine(QXPoint3D(10, 0, 5), kTol, false));
    EXPECT_TRUE(line.PtOnLine(QXPoint3D(10, 0, 5), kTol, true));
}
} // namespace
