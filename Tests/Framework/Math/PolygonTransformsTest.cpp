#include "Framework/Math/PolygonShapes.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PolygonShapes;
using namespace Quadrix::Math;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXTransformMatrix;

namespace
{
void ExpectBounds(const QXPolygon2D& p, double minX, double maxX, double minY, double maxY)
{
    double b[4];
    p.GetPolygonBounds(b[0], b[1], b[2], b[3]);
    EXPECT_NEAR(b[0], minX, 1e-12);
    EXPECT_NEAR(b[1], maxX, 1e-12);
    EXPECT_NEAR(b[2], minY, 1e-12);
    EXPECT_NEAR(b[3], maxY, 1e-12);
}

TEST(PolygonTransformsTest, MovesRebuildTheBoundsEvenUnderALock)
{
    QXPolygon2D p = UnitSquare();
    p.SetVertexType(1, eArcVertex);
    p.SetArcVertexRadius(1, 3.0);
    QXPolygon2D::CLockForEdit lock(p);
    EXPECT_EQ(&p.MovePolygon(1, 2), &p);
    ExpectBounds(p, 1, 2, 2, 3);
    EXPECT_EQ(p.GetVertexType(1), eArcVertex); // only the points move
    EXPECT_EQ(p.GetArcVertexRadius(1), 3.0);

    // A transform through 3-D: z is dropped, the bounds rebuilt.
    QXTransformMatrix m(QXPoint3D(0, 1, 5), QXPoint3D(-1, 0, 0), QXPoint3D(0, 0, 1), QXPoint3D(10, 0, 7),
                        false);
    p.Transform(m);
    ExpectNear(p.GetVertexAt(0), 8, 1);
    ExpectBounds(p, 7, 8, 1, 2);
}

TEST(PolygonTransformsTest, PointTransformsLeaveTheBoundsToTheLock)
{
    const QXTransformMatrix shift(QXPoint3D(5, 0, 0));
    QXPolygon2D p = UnitSquare();
    {
        QXPolygon2D::CLockForEdit lock(p);
        p.PointsTransform(shift);
        ExpectBounds(p, 0, 1, 0, 1);
    }
    ExpectBounds(p, 5, 6, 0, 1);
    p.InversePointsTransform(shift);
    ExpectBounds(p, 0, 1, 0, 1);
}

TEST(PolygonTransformsTest, RotationsTurnCounterClockwise)
{
    QXPolygon2D square = Make({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    square.Rotate(90); // about the box centre (1, 1)
    ExpectNear(square.GetVertexAt(1), 2, 2);
    ExpectNear(square.GetVertexAt(0), 2, 0);

    QXPolygon2D point = Make({{1, 0}});
    point.Rotate(QXPoint2D(0, 0), 180);
    ExpectNear(point.GetVertexAt(0), -1, 0);
    point.Rotate(QXPoint2D(0, 0), 90);
    ExpectNear(point.GetVertexAt(0), 0, -1);
}

TEST(PolygonTransformsTest, BoundsAlongALine)
{
    const QXPolygon2D p = Make({{1, 1}, {3, 1}, {3, 2}, {1, 2}});
    QXPolygon2D r;
    p.GetPolygonBounds(QXLine2D(0, 0, 1, 0), r);
    ExpectPoints(r, {{1, 1}, {3, 1}, {3, 2}, {1, 2}});
    EXPECT_TRUE(r.IsClosed());

    // Along the diagonal: the rectangle that holds a triangle above it.
    const QXPolygon2D triangle = Make({{0, 1}, {1, 2}, {1, 3}});
    triangle.GetPolygonBounds(QXLine2D(0, 0, 1, 1), r);
    ASSERT_EQ(r.GetVertexCount(), 4u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(r.IsPtInOrOnPoly2D(triangle.GetVertexAt(i), 1e-7)) << i;
}

// Without a host the polygon's own polygonizer stands in for the host's.
TEST(PolygonTransformsTest, BoundsAlongADirection)
{
    QXPoint2D c1, c2, c3, c4;
    const QXPolygon2D rectangle = Make({{1, 1}, {3, 1}, {3, 2}, {1, 2}});
    rectangle.GetPolygonBounds(QXPoint2D(1, 0), c1, c2, c3, c4);
    ExpectNear(c1, 1, 1); // lower left
    ExpectNear(c2, 3, 1);
    ExpectNear(c3, 1, 2);
    ExpectNear(c4, 3, 2); // upper right

    // Along the diagonal of the unit square: a rectangle through its four corners.
    UnitSquare().GetPolygonBounds(QXPoint2D(2, 2), c1, c2, c3, c4);
    ExpectNear(c1, 0.5, -0.5);
    ExpectNear(c2, 1.5, 0.5);
    ExpectNear(c3, -0.5, 0.5);
    ExpectNear(c4, 0.5, 1.5);

    // A direction of no length keeps the axes; no vertices give empty bounds.
    rectangle.GetPolygonBounds(QXPoint2D(0, 0), c1, c2, c3, c4);
    ExpectNear(c4, 3, 2);
    QXPolygon2D().GetPolygonBounds(QXPoint2D(1, 0), c1, c2, c3, c4);
    for (const QXPoint2D* c : {&c1, &c2, &c3, &c4})
        ExpectNear(*c, 0, 0);
}
} // namespace
