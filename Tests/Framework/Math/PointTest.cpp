/*
 * Checks QXPoint2D and QXPoint3D: conversion to and from the host WorldPt records, tolerant
 * equality, vector products, the conventions for rotation and angles, and triangle measures in two
 * and three dimensions. ThreePtCenter is run inside a ModuleHostTest fixture, so the host routine
 * it depends on can be removed partway through. ExpectPoint compares both coordinates within a
 * tolerance, 1e-12 unless another is given.
 */
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cmath>

using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;

namespace
{
void ExpectPoint(const QXPoint2D& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The WorldPt record is brace-initialised as {y, x}, and building a QXPoint2D from it swaps the
// values back. Converting to const WorldPt& yields a reference into the point itself, at the same
// address each time. The reference taken first reads 7 and 8 only after a later conversion has
// run.
TEST(QXPoint2DTest, HostRecordKeepsYFirstAndShowsTheLatestConversion)
{
    const WorldPt record{2.0, 1.0}; // y, x
    QXPoint2D p(record);
    ExpectPoint(p, 1.0, 2.0);

    const WorldPt& out = p;
    EXPECT_EQ(out.y, 2.0);
    EXPECT_EQ(out.x, 1.0);
    p.SetPoint(7.0, 8.0);
    const WorldPt& again = p;
    EXPECT_EQ(&again, &out); // the point's own buffer, no temporary
    EXPECT_EQ(out.x, 7.0);
    EXPECT_EQ(out.y, 8.0);
}

TEST(QXPoint2DTest, EqualityIsAStrictDistanceTest)
{
    // == accepts points that are less than 1e-7 apart. (5e-8, 5e-8) is about 7.1e-8 away and
    // passes, while (1e-7, 0) is exactly 1e-7 away and fails.
    EXPECT_TRUE(QXPoint2D(0, 0) == QXPoint2D(5e-8, 5e-8));
    EXPECT_FALSE(QXPoint2D(0, 0) == QXPoint2D(1e-7, 0));
    EXPECT_TRUE(QXPoint2D(0, 0) != QXPoint2D(1e-7, 0));
    // A box of half-width tol would accept this; a distance of tol does not.
    EXPECT_FALSE(QXPoint2D(0, 0).Equal(QXPoint2D(0.9, 0.9), 1.0));
    EXPECT_TRUE(QXPoint2D(0, 0).Equal(QXPoint2D(0.6, 0.6), 1.0));
}

TEST(QXPoint2DTest, VectorOperations)
{
    // Normalizing the zero vector returns zero. Perp turns (1, 2) clockwise to (2, -1). % is the
    // dot product: 1·3 + 2·4 = 11.
    ExpectPoint(QXPoint2D(0, 0).Normalize(), 0, 0);
    ExpectPoint(QXPoint2D(3, 4).Normalize(), 0.6, 0.8);
    ExpectPoint(QXPoint2D(1, 2).Perp(), 2, -1);
    EXPECT_EQ(QXPoint2D(1, 2) % QXPoint2D(3, 4), 11.0);
    EXPECT_EQ(QXPoint2D(1, 0).CrossProductMagnitude(QXPoint2D(0, 1)), 1.0);
    // To the right of v (clockwise side) or on its line.
    EXPECT_TRUE(QXPoint2D(1, -1).IsPointOnTheRightOfVector(QXPoint2D(1, 0)));
    // A point on the vector's own line, such as (2, 0), counts as being on the right.
    EXPECT_TRUE(QXPoint2D(2, 0).IsPointOnTheRightOfVector(QXPoint2D(1, 0)));
    EXPECT_FALSE(QXPoint2D(1, 1).IsPointOnTheRightOfVector(QXPoint2D(1, 0)));
    QXPoint2D q;
    // An angle of 90 degrees with 2 as the second argument places the point at (0, 2).
    q.SetPointByAngle(90, 2);
    ExpectPoint(q, 0, 2);
}

// A positive angle turns the point clockwise about the centre, so (1, 0) rotated by 90 goes to (0,
// -1). Turning (2, 1) by PI about (1, 1) gives (0, 1).
TEST(QXPoint2DTest, PositiveRotationTurnsClockwise)
{
    QXPoint2D p(1, 0);
    p.RotateAtDeg(QXPoint2D(0, 0), 90);
    ExpectPoint(p, 0, -1);
    QXPoint2D q(2, 1);
    q.RotateAtRad(QXPoint2D(1, 1), PI);
    ExpectPoint(q, 0, 1);
}

// CalcAng180 gives -135 for (-1, -1) and 180 for the negative x axis. CalcAng360 maps negative
// angles into [0, 360). The zero vector gives -90 and 270 here, unlike FixedAngle's 90.
TEST(QXPoint2DTest, DirectionAngles)
{
    struct
    {
        double x, y, ang180, ang360;
    } const cases[] = {
        {0, 0, -90, 270},  {0, 5, 90, 90},      {-3, 0, 180, 180}, {1, 1, 45, 45},
        {-1, 1, 135, 135}, {-1, -1, -135, 225}, {0, -1, -90, 270}, {1, -1, -45, 315},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(QXPoint2D(c.x, c.y).CalcAng180(), c.ang180, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(QXPoint2D(c.x, c.y).CalcAng360(), c.ang360, 1e-12) << c.x << ", " << c.y;
    }
    QXPoint2D p(2, 3);
    // The frame has its origin at (1, 1), and its +x points towards (1, 5). (2, 3) lies 2 along
    // that axis and 1 to its right, which gives (2, -1).
    p.RelativeCoords(QXPoint2D(1, 1), QXPoint2D(1, 5)); // +x pointing up
    ExpectPoint(p, 2, -1);
}

TEST(QXPoint2DTest, TriangleMeasures)
{
    const QXPoint2D a(0, 0), b(2, 0), c(0, 2);
    QXPoint2D centre;
    double r2 = 0;
    // The right triangle's circumcentre is the midpoint of the hypotenuse, (1, 1), and the squared
    // radius is 2. Three collinear points return false and leave the radius argument at -1.
    ASSERT_TRUE(QXPoint2D::GetTriCircumCircle(a, b, c, centre, r2));
    ExpectPoint(centre, 1, 1);
    EXPECT_NEAR(r2, 2.0, 1e-12);
    double untouched = -1;
    EXPECT_FALSE(QXPoint2D::GetTriCircumCircle(a, b, QXPoint2D(4, 0), centre, untouched));
    EXPECT_EQ(untouched, -1);

    // The area is signed: the counter-clockwise order a, b, c gives +2, and swapping two corners
    // gives -2.
    EXPECT_DOUBLE_EQ(QXPoint2D::TriArea(a, b, c), 2.0);
    EXPECT_DOUBLE_EQ(QXPoint2D::TriArea(a, c, b), -2.0);

    double ratio = 0;
    // An equilateral triangle with sides of 2 yields a ratio of 4.
    ASSERT_TRUE(QXPoint2D::TriAspectRatioEval(a, b, QXPoint2D(1, std::sqrt(3.0)), ratio));
    EXPECT_NEAR(ratio, 4.0, 1e-12);

    // The third point is 0.001 off the line, so it counts as collinear with tol 0.01 but not with
    // tol 0.0001.
    EXPECT_TRUE(QXPoint2D::ArePointsCollinear(a, QXPoint2D(1, 0), QXPoint2D(2, 0.001), 0.01));
    EXPECT_FALSE(QXPoint2D::ArePointsCollinear(a, QXPoint2D(1, 0), QXPoint2D(2, 0.001), 0.0001));
}

TEST(QXPoint2DTest, InscribedCircleCentreIsTheIncentre)
{
    // 3-4-5 right triangle: inradius 1, incentre (1, 1).
    const QXPoint2D a(0, 0), b(4, 0), c(0, 3);
    QXPoint2D centre;
    QXPoint2D::GetTriInscribedCircleCenter(a, b, c, centre);
    ExpectPoint(centre, 1, 1);
    double r2 = 0;
    ASSERT_TRUE(QXPoint2D::GetTriInscribedCircleRadius(a, b, c, r2));
    EXPECT_NEAR(r2, 1.0, 1e-12);
    // Equidistant from all three sides, in any corner order.
    QXPoint2D::GetTriInscribedCircleCenter(c, a, b, centre);
    ExpectPoint(centre, 1, 1);
    // No perimeter: the single point.
    QXPoint2D::GetTriInscribedCircleCenter(b, b, b, centre);
    ExpectPoint(centre, 4, 0);
}

class ThreePointCentreTest : public ModuleHostTest
{
};

TEST_F(ThreePointCentreTest, TheHostIntersectsTheBisectors)
{
    Enter();
    QXPoint2D centre(9, 9);
    // ThreePtCenter overwrites the starting value (9, 9) with the centre of the circle through the
    // three points.
    centre.ThreePtCenter(QXPoint2D(10, 0), QXPoint2D(0, 10), QXPoint2D(-10, 0));
    ExpectPoint(centre, 0, 0);
    centre.ThreePtCenter(QXPoint2D(3, 1), QXPoint2D(1, 3), QXPoint2D(-1, 1));
    ExpectPoint(centre, 1, 1);

    // After the host's line-intersection routine is removed, the result is (0, 0), not the earlier
    // (1, 1) or the starting (9, 9).
    host.Routines().Remove<HXRow_LineLineIntersect>();
    centre.SetPoint(9, 9);
    centre.ThreePtCenter(QXPoint2D(3, 1), QXPoint2D(1, 3), QXPoint2D(-1, 1));
    ExpectPoint(centre, 0, 0); // a host without the call
}

TEST(QXPoint3DTest, ArithmeticAndConversions)
{
    QXPoint3D p(1, 2, 3);
    // Assigning a 2D point sets z to 0, while += with a 2D point leaves z alone.
    p = QXPoint2D(4, 5);
    EXPECT_EQ(p.z, 0.0);
    QXPoint3D q(1, 2, 3);
    q += QXPoint2D(1, 1);
    EXPECT_EQ(q.x, 2.0);
    EXPECT_EQ(q.z, 3.0);
    // * is the cross product. % is the dot product: 4 + 10 + 18 = 32.
    const QXPoint3D cross = QXPoint3D(1, 0, 0) * QXPoint3D(0, 1, 0);
    EXPECT_EQ(cross.z, 1.0);
    EXPECT_EQ(QXPoint3D(1, 2, 3) % QXPoint3D(4, 5, 6), 32.0);
    // Comparing with a 2D point ignores z. Two 3D points, however, differ once their z values are
    // 1e-7 apart.
    EXPECT_TRUE(QXPoint3D(1, 2, 99) == QXPoint2D(1, 2)); // x and y only
    EXPECT_FALSE(QXPoint3D(1, 2, 1e-7) == QXPoint3D(1, 2, 0));

    const WorldPt3& record = q;
    EXPECT_EQ(record.x, 2.0);
    EXPECT_EQ(record.z, 3.0);
    // The 2D conversion drops z and keeps q's y, which is 3.
    const QXPoint2D flat = q;
    EXPECT_EQ(flat.y, 3.0);
}

TEST(QXPoint3DTest, TriangleMeasures)
{
    const QXPoint3D a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
    // Given as nine coordinates, the triangle gives -0.5. The point overload, for the same corners
    // in the same order, gives +0.5.
    EXPECT_DOUBLE_EQ(QXPoint3D::TriArea(0, 0, 0, 0, 1, 0, 1, 0, 0), -0.5);
    EXPECT_DOUBLE_EQ(QXPoint3D::TriArea(a, b, c), 0.5);

    // A 3-4-5 triangle standing in the x-z plane.
    const QXPoint3D p(0, 0, 0), q(4, 0, 0), r(0, 0, 3);
    QXPoint3D centre;
    // For the 3-4-5 triangle in the x-z plane, the incentre is (1, 0, 1). The circumcentre is the
    // midpoint of the hypotenuse, (2, 0, 1.5), and the squared radius is 2.5² = 6.25.
    QXPoint3D::GetTriInscribedCircleCenter(p, q, r, centre);
    EXPECT_NEAR(centre.x, 1, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
    EXPECT_NEAR(centre.z, 1, 1e-12);
    double r2 = 0;
    ASSERT_TRUE(QXPoint3D::GetTriCircumCircle(p, q, r, centre, r2));
    EXPECT_NEAR(centre.x, 2, 1e-12);
    EXPECT_NEAR(centre.z, 1.5, 1e-12);
    EXPECT_NEAR(r2, 6.25, 1e-12);
    EXPECT_TRUE(
        QXPoint3D::ArePointsCollinear(QXPoint3D(0, 0, 0), QXPoint3D(1, 1, 1), QXPoint3D(2, 2, 2), 1e-9));
}
} // namespace
