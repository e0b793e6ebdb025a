/*
 * Tests QXArc2D: start-angle normalisation, three-point construction, lengths and points along the
 * arc, point-on-arc checks, nearest circle points, and conversion to a polygon of corner and arc
 * vertices. Most tests build arcs from centre, radius, start and sweep in degrees, then compare
 * against hand-computed points with ExpectArcPoint. The three-point test alone runs in the host
 * fixture, after Enter().
 */
#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using QXFC::Math::QXArc2D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPolygon2D;
using namespace Quadrix::Math;

namespace
{
// Compares both coordinates with an absolute tolerance, 1e-9 by default.
void ExpectArcPoint(const QXPoint2D& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(QXArc2DTest, SetArcBringsAnyFiniteStartAngleIntoOneTurn)
{
    // Start angles reduce into one turn, [0, 360): -90 gives 270 and 725 gives 5. The ±1e17 cases
    // check that the reduction of huge values still lands in range.
    struct
    {
        double start, expected;
    } const cases[] = {
        {-90, 270}, {725, 5}, {360, 0}, {-360, 0}, {1e17, 280}, {-1e17, 80}, {-1e-20, 0},
    };
    for (const auto& c : cases)
    {
        const QXArc2D arc(QXPoint2D(0, 0), 10, c.start, 90);
        EXPECT_NEAR(arc.GetStartAngle(), c.expected, 1e-9) << c.start;
    }
    // A start of -90 with a sweep of 90 on radius 10 runs from (0, -10) to (10, 0).
    const QXArc2D arc(QXPoint2D(0, 0), 10, -90, 90);
    ExpectArcPoint(arc.GetStartPt(), 0, -10);
    ExpectArcPoint(arc.GetEndPt(), 10, 0);
    // Within the point tolerance below a full turn: just below 0.
    const double nearlyFull = QXArc2D(QXPoint2D(0, 0), 10, 360 - 1e-8, 10).GetStartAngle();
    EXPECT_LT(nearlyFull, 0.0);
    EXPECT_GT(nearlyFull, -1e-7);
    // No loop to hang on.
    EXPECT_TRUE(std::isnan(
        QXArc2D(QXPoint2D(0, 0), 10, std::numeric_limits<double>::quiet_NaN(), 10).GetStartAngle()));
}

class QXArc2DHostTest : public ModuleHostTest
{
};

TEST_F(QXArc2DHostTest, ThreePointArcsOfHalfATurn)
{
    Enter();
    struct
    {
        QXPoint2D middle;
        double sweep;
    } const cases[] = {{QXPoint2D(0, 10), 180}, {QXPoint2D(0, -10), -180}};
    for (const auto& c : cases)
    {
        // Ends (10,0) and (-10,0) give the same circle in both cases; the side of the middle point
        // sets the sweep's sign, 180 or -180.
        const QXArc2D arc(QXPoint2D(10, 0), c.middle, QXPoint2D(-10, 0));
        ExpectArcPoint(arc.GetCenterPt(), 0, 0);
        EXPECT_NEAR(arc.GetRadius(), 10, 1e-12);
        EXPECT_NEAR(arc.GetStartAngle(), 0, 1e-12);
        EXPECT_NEAR(arc.GetSweepAngle(), c.sweep, 1e-9);
        QXPoint2D start, middle, end;
        // GetArc gives back a middle point equal to the one passed in.
        arc.GetArc(start, middle, end);
        ExpectArcPoint(middle, c.middle.x, c.middle.y);
    }
    QXArc2D::SelfTest(); // builds its arcs without complaint
}

TEST(QXArc2DTest, LengthsAndPointsAlongTheArc)
{
    // Length carries the sweep's sign: radius 2 with -90 degrees gives -PI.
    EXPECT_NEAR(QXArc2D(QXPoint2D(0, 0), 2, 0, -90).GetLength(), -PI, 1e-12);
    const QXArc2D quarter(QXPoint2D(0, 0), 10, 0, 90);
    // With no argument, the point lies at half the sweep, 45 degrees.
    ExpectArcPoint(quarter.GetPtOnArc(), 10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
    // A quarter circumference, 10*PI/2, reaches the end point (0, 10).
    ExpectArcPoint(quarter.GetPtOnArc(10 * PI / 2), 0, 10);
    // Angles outside the arc are not clamped: -90 gives (0, -10).
    ExpectArcPoint(quarter.GetPtOnArcAngle(-90), 0, -10);
    // The length to a point depends only on its direction from the centre, so (0, 3), inside the
    // circle, counts as being at 90 degrees.
    EXPECT_NEAR(quarter.GetLength(QXPoint2D(0, 3)), 10 * PI / 2, 1e-12);
    EXPECT_NEAR(quarter.GetLength(QXPoint2D(5, 0)), 0.0, 1e-12); // acos of a cosine rounded past 1
    // The sweep to a point runs counter-clockwise from the start, so (0, -1) gives 270 rather than
    // -90.
    EXPECT_NEAR(quarter.CalcSweepAngle(QXPoint2D(0, -1)), 270, 1e-12);

    // Radius 0: the start point, not a division by zero.
    const QXArc2D dot(QXPoint2D(3, 4), 0, 0, 90);
    ExpectArcPoint(dot.GetPtOnArc(5.0), 3, 4);
}

TEST(QXArc2DTest, PointsOnTheArcInEitherDirectionAcrossZero)
{
    const QXPoint2D centre(0, 0);
    // Gives the point on the radius-10 circle at the given angle in degrees.
    const auto at = [](double degrees)
    {
        QXPoint2D p;
        p.SetPointByAngle(degrees, 10);
        return p;
    };
    struct
    {
        double start, sweep, angle;
        bool on;
        double length;
    } const cases[] = {
        {350, 20, 5, true, 15},  {350, 20, 20, false, 0},   {10, -20, 355, true, 15}, {10, -20, 20, false, 0},
        {90, 90, 135, true, 45}, {180, -90, 135, true, 45}, {0, 90, 0, true, 0},      {0, -90, 0, true, 0},
    };
    // The cases cover arcs crossing 0 degrees in both directions. Lengths are given in degrees of
    // arc and converted, so 15 degrees on radius 10 is 15*pi/180*10.
    for (const auto& c : cases)
    {
        const QXArc2D arc(centre, 10, c.start, c.sweep);
        EXPECT_EQ(arc.IsPtOnArc(at(c.angle), 1e-7), c.on) << c.start << " " << c.sweep << " " << c.angle;
        // The -1 sentinel must stay when the point is off the arc, showing the length is only
        // written on a hit.
        double length = -1;
        EXPECT_EQ(arc.IsPtOnArc(at(c.angle), 1e-7, length), c.on);
        EXPECT_NEAR(length, c.on ? c.length * kRadiansPerDegree * 10 : -1, 1e-9);
    }
    EXPECT_FALSE(QXArc2D(centre, 10, 0, 90).IsPtOnArc(QXPoint2D(5, 5), 1e-7)); // off the circle
}

TEST(QXArc2DTest, NearestCirclePointOnEitherSideOfTheStart)
{
    const QXArc2D arc(QXPoint2D(0, 0), 10, 0, 90);
    // (0, 20) lies past the arc's end direction and projects onto the circle at (0, 10).
    ExpectArcPoint(arc.PtPerpArc(QXPoint2D(0, 20)), 0, 10);
    ExpectArcPoint(arc.PtPerpArc(QXPoint2D(0, -20)), 0, -10); // clockwise of the start as well
    EXPECT_NEAR(arc.Distance(QXPoint2D(0, -20)), 10, 1e-12);
    // At the centre itself, the answer is the start point (10, 0).
    ExpectArcPoint(arc.PtPerpArc(QXPoint2D(0, 0)), 10, 0);
}

TEST(QXArc2DTest, PolygonizationCounts)
{
    struct
    {
        double sweep, maxAngle;
        uint32_t pieces;
    } const cases[] = {{90, 45, 3},
                       {90, 100, 1},
                       {90, 90, 2},
                       {-90, 30, 4},
                       {360, 1, 361},
                       {0, 10, 1},
                       // Pieces of half a turn or more have no tangent crossing: more pieces.
                       {180, 200, 2},
                       {360, 400, 3},
                       {-270, 1000, 2}};
    for (const auto& c : cases)
    {
        // Counts follow floor(|sweep| / maxAngle) + 1, so 90/45 gives 3 and -90/30 gives 4. The
        // count is then raised until each piece is below 180 degrees: 360 with 400 needs 3.
        // Vertices total the pre-added one, the start corner, and 2 per piece.
        const QXArc2D arc(QXPoint2D(1, 2), 10, 30, c.sweep);
        QXPolygon2D polygon;
        polygon.AddVertex(QXPoint2D(50, 50)); // appended to, not cleared
        ASSERT_TRUE(arc.GetPolygon(polygon, c.maxAngle));
        ASSERT_EQ(polygon.GetVertexCount(), 2 + 2 * c.pieces) << c.sweep << " / " << c.maxAngle;
        // Index 0 is the pre-added vertex, so the checks start at 1. Odd indices are corners, and
        // even ones are arc vertices carrying the radius.
        for (uint32_t i = 1; i < polygon.GetVertexCount(); ++i)
        {
            const bool apex = i % 2 == 0;
            EXPECT_EQ(polygon.GetVertexType(i), apex ? eArcVertex : eCornerVertex);
            EXPECT_EQ(polygon.GetArcVertexRadius(i), apex ? 10.0 : 0.0);
            if (!apex) // every corner lies on the arc
            {
                EXPECT_NEAR(polygon.GetVertexAt(i).DistanceTo(QXPoint2D(1, 2)), 10, 1e-9);
            }
            else // the tangents' crossing of a piece of at most 135 degrees
            {
                // For a 135-degree piece the crossing lies 10/cos(67.5°), about 26.1, from the
                // centre.
                EXPECT_LT(polygon.GetVertexAt(i).DistanceTo(QXPoint2D(1, 2)), 27.0);
                EXPECT_GT(polygon.GetVertexAt(i).DistanceTo(QXPoint2D(1, 2)), 10.0 - 1e-9);
            }
        }
        ExpectArcPoint(polygon.GetVertexAt(polygon.GetVertexCount() - 1), arc.GetEndPt().x, arc.GetEndPt().y);
        EXPECT_EQ(polygon.GetPolygonBounds().GetRight(), 50.0); // bounds recomputed at the end
    }

    QXPolygon2D quarter;
    ASSERT_TRUE(QXArc2D(QXPoint2D(0, 0), 10, 0, 90).GetPolygon(quarter, 100));
    ASSERT_EQ(quarter.GetVertexCount(), 3u);
    // A single 90-degree piece: the tangents at (10,0) and (0,10) meet at (10,10).
    ExpectArcPoint(quarter.GetVertexAt(1), 10, 10); // the tangents' crossing
}

TEST(QXArc2DTest, PolygonizationRefusesABadMaximumAngle)
{
    const QXArc2D arc(QXPoint2D(0, 0), 10, 0, 90);
    // Zero, negative and NaN maxima fail, as does 1e-9, which would need more than
    // kMaxPolygonPieces pieces. A failed call leaves the polygon empty.
    for (const double maxAngle : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e-9})
    {
        QXPolygon2D polygon;
        EXPECT_FALSE(arc.GetPolygon(polygon, maxAngle)) << maxAngle;
        EXPECT_EQ(polygon.GetVertexCount(), 0u);
    }
    QXPolygon2D polygon;
    // An infinite sweep fails even with a maximum of 1.
    EXPECT_FALSE(
        QXArc2D(QXPoint2D(0, 0), 10, 0, std::numeric_limits<double>::infinity()).GetPolygon(polygon, 1));
    // The largest count allowed still works.
    EXPECT_TRUE(arc.GetPolygon(polygon, 90.0 / (QXArc2D::kMaxPolygonPieces - 0.5)));
    // 90 / (kMaxPolygonPieces - 0.5) floors to kMaxPolygonPieces - 1 pieces, plus one gives
    // exactly the limit. This polygon starts empty, hence 1 + 2 per piece.
    EXPECT_EQ(polygon.GetVertexCount(), 1 + 2 * QXArc2D::kMaxPolygonPieces);
}
} // namespace
