/*
 * Checks QXPolygon3D on small hand-built polygons: its plane equation and normal, signed area and
 * orientation, distances to the plane, local frame and planar projection, point-list clean-up, and
 * intersections with lines and other polygons. MakeSpatial appends the vertices in order and then
 * sets the closed flag. RaisedSquare is the reference polygon that most of the tests share.
 */
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXPolygon3D.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using QXFC::Math::QXLine3D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXPolygon2D;
using QXFC::Math::QXPolygon3D;
using QXFC::Math::QXTransformMatrix;

namespace
{
QXPolygon3D MakeSpatial(std::initializer_list<QXPoint3D> points, bool closed = true)
{
    QXPolygon3D p;
    for (const QXPoint3D& q : points)
        p.AddVertex(q);
    p.SetClosed(closed);
    return p;
}

void ExpectNearSpatial(const QXPoint3D& actual, double x, double y, double z)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_NEAR(actual.z, z, 1e-9);
}

// The square at height 2, counter-clockwise seen from above.
QXPolygon3D RaisedSquare()
{
    // The default closed flag is used, so the edge from (0, 1, 2) back to the start is included.
    return MakeSpatial({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}});
}

// Each row gives the unit normal (a, b, c) and the d of the plane ax + by + cz + d = 0. The raised
// square at z = 2 has normal (0, 0, 1) and d = -2, and reversing its vertices flips both.
// Collinear points give no plane, a zero normal and zero area. Leading duplicate vertices are
// skipped, so the remaining triangle gives area 0.5.
TEST(Polygon3DPlaneTest, PlaneTable)
{
    struct
    {
        const char* name;
        QXPolygon3D polygon;
        bool hasPlane;
        QXPoint3D normal;
        double d;
        double area;
    } const cases[] = {
        {"raised square", RaisedSquare(), true, {0, 0, 1}, -2, 1},
        {"raised square reversed",
         MakeSpatial({{0, 1, 2}, {1, 1, 2}, {1, 0, 2}, {0, 0, 2}}),
         true,
         {0, 0, -1},
         2,
         -1},
        // One rule for every plane: counter-clockwise seen from the positive side of the axis looked along.
        {"in y = 0, clockwise from +y",
         MakeSpatial({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}),
         true,
         {0, -1, 0},
         0,
         -1},
        {"in y = 0, counter-clockwise from +y",
         MakeSpatial({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}),
         true,
         {0, 1, 0},
         0,
         1},
        {"in x = 3, counter-clockwise from +x",
         MakeSpatial({{3, 0, 0}, {3, 2, 0}, {3, 2, 1}, {3, 0, 1}}),
         true,
         {1, 0, 0},
         -3,
         2},
        {"tilted about x by 45 degrees",
         MakeSpatial({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}),
         true,
         {0, -std::sqrt(0.5), std::sqrt(0.5)},
         0,
         std::sqrt(2.0)},
        {"collinear", MakeSpatial({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), false, {0, 0, 0}, 0, 0},
        {"leading duplicates",
         MakeSpatial({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
         true,
         {0, 0, 1},
         0,
         0.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The outputs start at 9, and d is compared only when a plane is found.
        double a = 9, b = 9, cc = 9, d = 9;
        ASSERT_EQ(c.polygon.GetPlaneEquation(a, b, cc, d), c.hasPlane);
        ExpectNearSpatial(c.polygon.Normal(), c.normal.x, c.normal.y, c.normal.z);
        if (c.hasPlane)
        {
            EXPECT_NEAR(d, c.d, 1e-9);
        }
        EXPECT_NEAR(c.polygon.GetArea(), c.area, 1e-9);
        // IsClockWise holds exactly when the signed area is zero or negative.
        EXPECT_EQ(c.polygon.IsClockWise(), c.area <= 0.0);
    }

    uint32_t i1 = 9, i2 = 9, i3 = 9;
    // Index 1 duplicates index 0, so the chosen indexes are 0, 2 and 3.
    EXPECT_TRUE(MakeSpatial({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).GetPlanePtIndices(i1, i2, i3));
    EXPECT_EQ(i1, 0u);
    EXPECT_EQ(i2, 2u);
    EXPECT_EQ(i3, 3u);
    QXPoint3D p1, p2, p3;
    EXPECT_FALSE(MakeSpatial({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}).GetThreePlanePoints(p1, p2, p3));
}

TEST(Polygon3DPlaneTest, DistancesFromThePlane)
{
    const QXPolygon3D square = RaisedSquare();
    // Both distances are negative above the plane. A point at z = 5 gives -3, the square's height
    // of 2 less 5, and a point at z = -1 gives +3.
    EXPECT_NEAR(square.GetDistance(QXPoint3D(0, 0, 5)), -3.0, 1e-12);
    EXPECT_NEAR(square.GetVerticalDistance(QXPoint3D(0.5, 0.5, 5)), -3.0, 1e-12);
    EXPECT_NEAR(square.GetVerticalDistance(QXPoint3D(0.5, 0.5, -1)), 3.0, 1e-12);
    EXPECT_TRUE(square.IsFlatPolygon(0.001));
    // The fourth corner lies 0.5 off the plane, far beyond 0.001.
    EXPECT_FALSE(MakeSpatial({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2.5}}).IsFlatPolygon(0.001));
    // Collinear vertices have no plane, so the distance is 0.
    EXPECT_EQ(MakeSpatial({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}).GetDistance(QXPoint3D(5, 5, 5)), 0.0);

    // A sloped roof: the height above (x, y) grows with y.
    const QXPolygon3D roof = MakeSpatial({{0, 0, 0}, {4, 0, 0}, {4, 4, 2}, {0, 4, 2}});
    // Above (1, 2) the roof stands at height 1, so a point at z = 0 gives 1.
    EXPECT_NEAR(roof.GetVerticalDistance(QXPoint3D(1, 2, 0)), 1.0, 1e-12);

    // A vertical wall has no plane to stand on: the segments under p decide,
    // by the same measure (their height less p's).
    const QXPolygon3D wall = MakeSpatial({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    // (2, 0, 1) gives -1, which is the bottom edge's height of 0 less p's 1. A point off the
    // wall's line, at y = 5, gives 0.
    EXPECT_NEAR(wall.GetVerticalDistance(QXPoint3D(2, 0, 1)), -1.0, 1e-12);
    EXPECT_EQ(wall.GetVerticalDistance(QXPoint3D(2, 5, 1)), 0.0);
    const QXPolygon3D segment = MakeSpatial({{0, 0, 0}, {10, 0, 5}}, false);
    // At x = 4 the segment stands at height 2, and 2 less 1 is 1.
    EXPECT_NEAR(segment.GetVerticalDistance(QXPoint3D(4, 0, 1)), 1.0, 1e-12);
}

TEST(Polygon3DPlaneTest, ValidityCentreAndPerimeter)
{
    // Only two of the three vertices are distinct, so the polygon is invalid. Four vertices with
    // one leading duplicate still leave three distinct, non-collinear corners.
    EXPECT_FALSE(MakeSpatial({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}).IsValidPolygon(0.001));
    EXPECT_TRUE(MakeSpatial({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).IsValidPolygon(0.001));
    ExpectNearSpatial(RaisedSquare().GetCenter(), 0.5, 0.5, 2);
    ExpectNearSpatial(QXPolygon3D().GetCenter(), 0, 0, 0); // no vertices: no division by zero
    // The closed square's perimeter includes its closing edge (4). The open path's does not (2).
    EXPECT_DOUBLE_EQ(RaisedSquare().GetPerim(), 4.0);
    EXPECT_DOUBLE_EQ(MakeSpatial({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false).GetPerim(), 2.0);
}

TEST(Polygon3DPlaneTest, AveragedNormalSumsEveryEdge)
{
    ExpectNearSpatial(RaisedSquare().AveragedNormal(), 0, 0, 1);
    // A non-convex outline whose first corner is reflex still averages to the plane's side.
    const QXPolygon3D l = MakeSpatial({{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    ExpectNearSpatial(l.AveragedNormal(), 0, 0, 1);
    // Two vertices enclose no area, so the averaged normal is zero.
    ExpectNearSpatial(MakeSpatial({{0, 0, 0}, {1, 0, 0}}).AveragedNormal(), 0, 0, 0);
}

TEST(Polygon3DPlaneTest, FrameAndProjection)
{
    // The duplicate points are skipped. The frame starts at (1, 1, 2), with U along the first real
    // edge, V in the plane, and W along the normal.
    const QXPolygon3D square = MakeSpatial({{1, 1, 2}, {1, 1, 2}, {3, 1, 2}, {3, 1, 2}, {3, 4, 2}});
    const QXTransformMatrix m = square.GetTransformMatrix();
    ExpectNearSpatial(m.GetOffset(), 1, 1, 2);
    ExpectNearSpatial(m.GetUVector(), 1, 0, 0);
    ExpectNearSpatial(m.GetVVector(), 0, 1, 0);
    ExpectNearSpatial(m.GetWVector(), 0, 0, 1);
    // The inverse transform maps the world point (3, 4, 2) to (2, 3, 0) in the local frame.
    ExpectNearSpatial(m.InversePointTransform(QXPoint3D(3, 4, 2)), 2, 3, 0);
    // Collinear vertices have no plane, and then the frame is the identity.
    EXPECT_TRUE(MakeSpatial({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}).GetTransformMatrix().IsIdentity());

    QXPolygon2D planar;
    planar.AddVertex(9, 9);
    const QXPolygon3D open = MakeSpatial({{0, 0, 5}, {1, 0, 6}, {1, 1, 7}}, false);
    // GetPlanarPolygon replaces the stray (9, 9) vertex, copies the open flag, and gives the third
    // vertex a local y of 1.
    open.GetPlanarPolygon(planar);
    ASSERT_EQ(planar.GetVertexCount(), 3u);
    EXPECT_EQ(planar.GetVertexAt(2).y, 1.0);
    EXPECT_FALSE(planar.IsClosed());
}

TEST(Polygon3DPlaneTest, PointListOperations)
{
    const QXPolygon3D square = RaisedSquare();
    // The match may start from any vertex but must keep the direction, so the reversed square
    // fails. Two empty polygons do not match.
    EXPECT_TRUE(square.EqualishTo(MakeSpatial({{1, 1, 2}, {0, 1, 2}, {0, 0, 2}, {1, 0, 2}})));
    EXPECT_FALSE(square.EqualishTo(MakeSpatial({{0, 1, 2}, {1, 1, 2}, {1, 0, 2}, {0, 0, 2}})));
    EXPECT_FALSE(QXPolygon3D().EqualishTo(QXPolygon3D()));

    QXPolygon3D reversed = square;
    reversed.ReversePoints();
    // ReversePoints flips the area to -1, which makes the polygon clockwise, and keeps it closed.
    EXPECT_NEAR(reversed.GetArea(), -1.0, 1e-12);
    EXPECT_TRUE(reversed.IsClockWise());
    EXPECT_TRUE(reversed.IsClosed());

    QXPolygon3D messy = MakeSpatial({{0, 0, 0}, {0.5, 0, 0}, {0.9, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 0}});
    // The points at 0.5 and 0.9 are dropped. (2, 0, 1) lies exactly 1.0 from (2, 0, 0) and is
    // kept, and the last (0, 0, 0) stays even though it equals the first vertex.
    messy.CleanUpPolygon(1.0);
    EXPECT_EQ(messy.GetVertexCount(), 4u); // the closing pair is not compared

    QXPolygon3D open = MakeSpatial({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}}, false);
    uint32_t j = 99;
    // Index 4 is the last vertex, and the polygon is open, so there is no next index. From index 0
    // the duplicate at index 1 is skipped, which gives 2.
    EXPECT_FALSE(open.GetNextAppositePtIndex(4, j, 1e-7));
    EXPECT_TRUE(open.GetNextAppositePtIndex(0, j, 1e-7));
    EXPECT_EQ(j, 2u);
    open.SetClosed(true);
    // Once the polygon is closed, the search from index 4 wraps round to index 0.
    EXPECT_TRUE(open.GetNextAppositePtIndex(4, j, 1e-7));
    EXPECT_EQ(j, 0u);
    QXPoint3D q;
    // Index 0 is the same point as index 1, so the search wraps round to index 4 and finds (1, 1,
    // 0).
    EXPECT_TRUE(open.GetPrevAppositePt(1, q, 1e-7));
    ExpectNearSpatial(q, 1, 1, 0);
}

TEST(Polygon3DPlaneTest, Intersections)
{
    const QXPolygon3D square = RaisedSquare();
    QXPoint3D where(7, 7, 7);
    // A vertical line through (0.5, 0.5) meets the square's plane at z = 2.
    EXPECT_TRUE(square.Intersect(QXLine3D(QXPoint3D(0.5, 0.5, 0), QXPoint3D(0.5, 0.5, 10)), where, 1e-7));
    ExpectNearSpatial(where, 0.5, 0.5, 2);
    where.SetPoint(7, 7, 7);
    EXPECT_FALSE(square.Intersect(QXLine3D(QXPoint3D(0, 0, 5), QXPoint3D(1, 1, 5)), where, 1e-7));
    // The second vector's z is 1e-9, below the 1e-7 tolerance, so it counts as parallel: the
    // result is false and where keeps (7, 7, 7).
    EXPECT_FALSE(
        square.Intersect(QXPoint3D(0, 0, 5), QXPoint3D(1, 0, 1e-9), where, 1e-7)); // within the tolerance
    ExpectNearSpatial(where, 7, 7, 7);

    // The square at z = 2 and the wall at x = 0.5 meet along the line x = 0.5, z = 2.
    const QXPolygon3D wall = MakeSpatial({{0.5, 0, 0}, {0.5, 1, 0}, {0.5, 1, 5}, {0.5, 0, 5}});
    QXLine3D line;
    // The two planes meet along x = 0.5, z = 2. The line starts on it, and its direction runs
    // along ±y.
    ASSERT_TRUE(square.Intersect(wall, line, 1e-7));
    EXPECT_NEAR(line.GetStart().x, 0.5, 1e-9);
    EXPECT_NEAR(line.GetStart().z, 2.0, 1e-9);
    const QXPoint3D dir = line.GetDirectionVector();
    EXPECT_NEAR(std::fabs(dir.y), 1.0, 1e-9);
    // The triangle at z = 7 is parallel to the square, so there is no line.
    EXPECT_FALSE(square.Intersect(MakeSpatial({{0, 0, 7}, {1, 0, 7}, {1, 1, 7}}), line, 1e-7)); // parallel
}

TEST(Polygon3DPlaneTest, ProjectionTests)
{
    const QXPolygon3D square = RaisedSquare();
    // In the projection onto x-y, x = 0 counts as inside and x = 1 as outside. The in-or-on test
    // accepts both edges, but rejects x = 2.
    EXPECT_TRUE(square.IsPtInProjPoly2D(0, 0.5, 1e-7)); // the left edge counts as inside
    EXPECT_FALSE(square.IsPtInProjPoly2D(QXPoint2D(1, 0.5), 1e-7));
    EXPECT_TRUE(square.IsPtInOrOnProjPoly2D(0, 0.5, 1e-7));
    EXPECT_TRUE(square.IsPtInOrOnProjPoly2D(1, 0.5, 1e-7));
    EXPECT_TRUE(square.IsPtInProjPoly2D(0.5, 0.5, 1e-7));
    EXPECT_FALSE(square.IsPtInOrOnProjPoly2D(2, 0.5, 1e-7));
}
} // namespace
