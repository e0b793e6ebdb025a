/*
 * Tests of QXPolygon2D measures: signed area and orientation, perimeter and lengths along the
 * outline, points at a distance along it with their normals, closest points and fast projections,
 * and offset rings built along the corner bisectors. Polygons come from the shared shape helpers,
 * whose boolean argument sets the closed flag. ExpectNear compares the points. Only the arc test
 * needs the module host. Rules checked throughout: an open polygon has no closing edge, curve
 * vertices stop a walk or make its result zero, and unknown vertex types count as plain corners.
 */
#include "Framework/Math/PolygonShapes.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PolygonShapes;
using namespace Quadrix::Math;

namespace
{
// This is the cosine of 45 degrees: the per-axis share of a unit step along a square's corner
// bisector, and the coordinates of the point an eighth of a circle round.
const double kHalfRoot2 = std::sqrt(0.5);

// Far from the origin the area is measured from the first vertex, not lost to cancellation.
TEST(PolygonMeasuresTest, AreaFarFromTheOrigin)
{
    struct Row
    {
        QXPoint2D origin;
        double side;
    };
    const Row rows[] = {{{500000.5, 5000000.25}, 1.0}, {{1e6, 1e6}, 0.01}, {{-3e7, 2e7}, 0.5}, {{0, 0}, 2.0}};
    for (const Row& row : rows)
    {
        const double x = row.origin.x;
        const double y = row.origin.y;
        const double d = row.side;
        const QXPolygon2D square = Make({{x, y}, {x + d, y}, {x + d, y + d}, {x, y + d}});
        // The tolerance scales with the area, so the 0.01 square, with area 1e-4, is held to
        // 1e-10.
        EXPECT_NEAR(square.GetArea(), d * d, d * d * 1e-6) << x << "," << y;
        EXPECT_FALSE(square.IsClockWise()) << x << "," << y;
    }
}

TEST(PolygonMeasuresTest, AreaOrientationAndPerimeter)
{
    struct
    {
        const char* name;
        QXPolygon2D polygon;
        double area;
        bool clockwise;
        double perimeter;
    } const cases[] = {
        {"unit square", UnitSquare(), 1.0, false, 4.0},
        {"open unit square", UnitSquare(false), 1.0, false, 3.0},
        {"reversed square", Make({{0, 1}, {1, 1}, {1, 0}, {0, 0}}), -1.0, true, 4.0},
        {"L-shape", LShape(), 3.0, false, 8.0},
        {"two vertices", Make({{0, 0}, {3, 4}}), 0.0, true, 10.0},
        {"nothing", QXPolygon2D(), 0.0, true, 0.0},
    };
    // Area is signed, so the reversed square gives -1. Zero area reports clockwise, as the
    // two-vertex and empty cases show. The open square keeps area 1 but has perimeter 3, so only
    // the perimeter skips the missing edge. The two vertices (0,0) and (3,4) give 5 out and 5
    // back, 10.
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(c.polygon.GetArea(), c.area) << c.name;
        EXPECT_EQ(c.polygon.IsClockWise(), c.clockwise) << c.name;
        EXPECT_DOUBLE_EQ(c.polygon.GetPerimeter(), c.perimeter) << c.name;
    }
}

TEST(PolygonMeasuresTest, LengthsAlongStraightEdges)
{
    const QXPolygon2D open = Make({{0, 0}, {3, 0}, {3, 4}}, false);
    EXPECT_DOUBLE_EQ(open.GetLength(), 7.0);
    // The point (3, 2) lies on the second edge, so the length is 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(open.GetLength(QXPoint2D(3, 2), 1e-7), 5.0);
    EXPECT_DOUBLE_EQ(open.GetLength(QXPoint2D(1, 1), 1e-7), 7.0); // off the outline: the whole length

    const QXPolygon2D square = UnitSquare();
    // On a closed square, index 4 wraps to vertex 0 through the closing edge, giving length 4;
    // from 2 to 4 covers edges 2 and 3, length 2.
    EXPECT_DOUBLE_EQ(square.GetLength(0, 3), 3.0);
    EXPECT_DOUBLE_EQ(square.GetLength(0, 4), 4.0); // the closing edge too
    EXPECT_DOUBLE_EQ(square.GetLength(2, 4), 2.0);

    // A curve vertex that the walk reaches makes every form 0; a type the
    // walks do not know counts as a corner (and does not stall them).
    for (const EVertexType type :
         {eBezierVertex, eCubicVertex, eSecondArcVertex, static_cast<EVertexType>(7)})
    {
        QXPolygon2D p = open;
        p.SetVertexType(1, type);
        // Type 7 is unknown and counts as a corner, keeping the full 3 + 4; each curve type makes
        // all three forms 0.
        const double expected = type == 7 ? 7.0 : 0.0;
        EXPECT_DOUBLE_EQ(p.GetLength(), expected) << type;
        EXPECT_DOUBLE_EQ(p.GetLength(QXPoint2D(9, 9), 1e-7), expected) << type;
        EXPECT_DOUBLE_EQ(p.GetLength(0, 2), expected) << type;
    }
}

class PolygonArcMeasuresTest : public ModuleHostTest
{
protected:
    void SetUp() override { Enter(); } // three-point arcs find their centres through the host
};

TEST_F(PolygonArcMeasuresTest, AnArcVertexMeasuresTheArcThroughItsNeighbours)
{
    // Half circles of radius 1 through (0, 1), run either way: never a negative length.
    for (const double side : {1.0, -1.0})
    {
        QXPolygon2D p;
        p.AddVertex(-side, 0);
        p.AddVertex(0, 1, eArcVertex, 5.0); // the stored radius plays no part
        p.AddVertex(side, 0);
        p.AddVertex(side, -2);
        p.SetClosed(false);
        // For side 1 the arc runs from (-1, 0) over (0, 1) to (1, 0), a half circle of PI, then
        // drops 2 straight to (1, -2). For side -1 the same path runs the other way round.
        EXPECT_NEAR(p.GetLength(), PI + 2.0, 1e-9) << side;
        EXPECT_NEAR(p.GetLength(0, 3), PI + 2.0, 1e-9) << side;
        // The point (-side·√½, √½) is an eighth of a circle from the start, PI/4; the point (side,
        // -1) is the whole arc plus 1.
        EXPECT_NEAR(p.GetLength(QXPoint2D(-side * kHalfRoot2, kHalfRoot2), 1e-7), PI / 4, 1e-9) << side;
        EXPECT_NEAR(p.GetLength(QXPoint2D(side, -1), 1e-7), PI + 1.0, 1e-9) << side;
    }
}

TEST(PolygonMeasuresTest, PointsAlongThePolygonizedOutline)
{
    const QXPolygon2D square = UnitSquare();
    // The sentinel (9, 9) shows that a failed call leaves the point unchanged.
    QXPoint2D p(9, 9);
    ASSERT_TRUE(square.GetPtOnPoly(0.0, p));
    ExpectNear(p, 0, 0);
    // At 1.5 the walk passes the bottom edge of length 1, then goes 0.5 up the right edge.
    ASSERT_TRUE(square.GetPtOnPoly(1.5, p));
    ExpectNear(p, 1, 0.5);
    ASSERT_TRUE(square.GetPtOnPoly(3.5, p)); // on the closing edge
    ExpectNear(p, 0, 0.5);
    p.SetPoint(9, 9);
    // A distance of 4.5 is past the perimeter of 4 and fails.
    EXPECT_FALSE(square.GetPtOnPoly(4.5, p));
    ExpectNear(p, 9, 9);
    EXPECT_FALSE(UnitSquare(false).GetPtOnPoly(3.5, p));
}

TEST(PolygonMeasuresTest, PointsAlongTheOutlineWithTheirNormals)
{
    struct
    {
        const char* name;
        QXPolygon2D polygon;
        double distance;
        QXPoint2D point;
        QXPoint2D normal;
    } const cases[] = {
        {"inside an edge: its left normal", UnitSquare(), 0.5, {0.5, 0}, {0, 1}},
        {"at a corner: lengthened to keep both offsets parallel", UnitSquare(), 1.0, {1, 0}, {-1, 1}},
        {"at vertex 0 of a closed polygon", UnitSquare(), 0.0, {0, 0}, {1, 1}},
        {"at vertex 0 of an open polygon", UnitSquare(false), 0.0, {0, 0}, {0, 1}},
        {"at the end of an open polygon", Make({{0, 0}, {2, 0}}, false), 2.0, {2, 0}, {0, 1}},
        {"on a straight run", Make({{0, 0}, {1, 0}, {2, 0}}, false), 1.0, {1, 0}, {0, 1}},
        {"at a 45 degree turn", Make({{0, 0}, {1, 0}, {2, 1}}, false), 1.0, {1, 0}, {-std::tan(PI / 8), 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QXPoint2D point;
        QXPoint2D normal;
        // Normals are not unit length at corners. At (1, 0), the left normals (0, 1) and (-1, 0)
        // sum to (-1, 1) of length √2, so an offset along it stays 1 from both edges. At a 45
        // degree turn the same scaling gives an x part of -tan(22.5°).
        ASSERT_TRUE(c.polygon.GetPtOnPoly(c.distance, point, normal));
        ExpectNear(point, c.point.x, c.point.y);
        ExpectNear(normal, c.normal.x, c.normal.y);
    }

    QXPolygon2D curved = UnitSquare();
    curved.SetVertexType(2, eArcVertex);
    QXPoint2D point;
    QXPoint2D normal;
    EXPECT_TRUE(curved.GetPtOnPoly(0.5, point, normal)); // the arc vertex is not reached
    // Reaching 1.5 would mean passing vertex 2, the arc vertex, so the call fails.
    EXPECT_FALSE(curved.GetPtOnPoly(1.5, point, normal));
    QXPolygon2D unknown = UnitSquare();
    unknown.SetVertexType(1, static_cast<EVertexType>(9)); // counts as a corner
    // The unknown type at vertex 1 is walked as a corner, so 2.5 lands at (0.5, 1) on the top
    // edge.
    EXPECT_TRUE(unknown.GetPtOnPoly(2.5, point, normal));
    ExpectNear(point, 0.5, 1);
    EXPECT_FALSE(UnitSquare().GetPtOnPoly(3.5, point, normal)); // no closing edge here
}

TEST(PolygonMeasuresTest, ClosestPointsOnTheOutline)
{
    struct
    {
        QXPoint2D from;
        QXPoint2D closest;
        double distance;
        int32_t edge;
    } const cases[] = {
        {{0.5, -1}, {0.5, 0}, 1.0, 0},
        {{2, 2}, {1, 1}, std::sqrt(2.0), 1}, // a tie keeps the earlier edge
        {{1, 1}, {1, 1}, 0.0, 1},            // on a vertex the search stops
        {{0.2, 0.5}, {0, 0.5}, 0.2, 3},      // the closing edge
    };
    const QXPolygon2D square = UnitSquare();
    for (const auto& c : cases)
    {
        // The -1 and -5 sentinels show that both outputs are written.
        double distance = -1;
        int32_t edge = -5;
        const QXPoint2D closest = square.GetClosestPtOnPoly(c.from, distance, edge);
        ExpectNear(closest, c.closest.x, c.closest.y);
        EXPECT_NEAR(distance, c.distance, 1e-9);
        EXPECT_EQ(edge, c.edge) << c.from.x << " " << c.from.y;
    }

    double distance = -1;
    int32_t edge = -5;
    // Without a closing edge the left side is not measured.
    ExpectNear(UnitSquare(false).GetClosestPtOnPoly(QXPoint2D(-1, 0.6), distance, edge), 0, 1);
    // A Bezier end vertex: the nearer end of the edge.
    QXPolygon2D bezier = UnitSquare();
    bezier.SetVertexType(1, eBezierVertex);
    // From (0.4, -1), the end (0, 0) at about 1.08 beats (1, 0) at about 1.17.
    ExpectNear(bezier.GetClosestPtOnPoly(QXPoint2D(0.4, -1), distance, edge), 0, 0);
    // The second arc kind ends the search.
    QXPolygon2D stop = UnitSquare();
    stop.SetVertexType(2, eSecondArcVertex);
    // Only edge 0 is measured here, so from (1.5, 0.5) the answer is its end (1, 0), not (1, 0.5)
    // on the right edge.
    ExpectNear(stop.GetClosestPtOnPoly(QXPoint2D(1.5, 0.5), distance, edge), 1, 0);
    // An empty polygon returns the origin and sets the edge to -1.
    ExpectNear(QXPolygon2D().GetClosestPtOnPoly(QXPoint2D(3, 4), distance, edge), 0, 0);
    EXPECT_EQ(edge, -1);
}

TEST(PolygonMeasuresTest, FastProjectionsReachEdgesRunningLeftAndDown)
{
    struct
    {
        QXPoint2D from;
        int32_t edge;
        QXPoint2D foot;
    } const cases[] = {
        {{0.5, 1.2}, 2, {0.5, 1}},  // the top edge runs left
        {{-0.3, 0.5}, 3, {0, 0.5}}, // the left edge runs down
        {{0.5, -0.1}, 0, {0.5, 0}},
    };
    const QXPolygon2D square = UnitSquare();
    for (const auto& c : cases)
    {
        double squared = -1;
        int32_t edge = -5;
        QXPoint2D foot;
        ASSERT_TRUE(square.GetClosestProjPtOnPoly_Fast(c.from, squared, edge, foot));
        EXPECT_EQ(edge, c.edge);
        ExpectNear(foot, c.foot.x, c.foot.y);
        // The distance comes back squared.
        EXPECT_NEAR(squared, c.from.DistanceTo(c.foot) * c.from.DistanceTo(c.foot), 1e-12);
    }
    double squared = 0;
    int32_t edge = 0;
    QXPoint2D foot;
    // The point (2, 2) projects past the ends of every edge, and a single vertex has no edge, so
    // both calls fail.
    EXPECT_FALSE(square.GetClosestProjPtOnPoly_Fast(QXPoint2D(2, 2), squared, edge, foot));
    EXPECT_FALSE(Make({{0, 0}}).GetClosestProjPtOnPoly_Fast(QXPoint2D(2, 2), squared, edge, foot));
}

TEST(PolygonMeasuresTest, OffsetRingAlongTheCornerBisectors)
{
    for (const bool clockwise : {false, true})
    {
        QXPolygon2D square = UnitSquare();
        if (clockwise) square.ReversePoints(true);
        // Reversing the square moves corner (1, 1) from index 2 to index 1.
        const uint32_t at = clockwise ? 1 : 2; // the corner (1, 1)
        QXPolygon2D ring;
        square.GetOffsetRingPoly(1.0, true, ring);
        // Each corner moves its offset distance along the bisector, not the distance scaled to
        // reach the offset edges. An offset of 1 adds √½ on each axis, whichever way the square
        // runs, and an inward offset of 0.25 takes 0.25·√½ off each.
        ExpectNear(ring.GetVertexAt(at), 1 + kHalfRoot2, 1 + kHalfRoot2);
        square.GetOffsetRingPoly(0.25, false, ring);
        ExpectNear(ring.GetVertexAt(at), 1 - 0.25 * kHalfRoot2, 1 - 0.25 * kHalfRoot2);
        EXPECT_TRUE(ring.IsClosed());
        EXPECT_EQ(ring.GetVertexCount(), 4u);
    }

    // A spike turns back on itself: its tip moves away from the centre.
    const QXPolygon2D spike = Make({{0, 0}, {2, 0}, {4, 0}, {2, 0}}, false);
    QXPolygon2D ring;
    spike.GetOffsetRingPoly(1.0, true, ring);
    EXPECT_FALSE(ring.IsClosed());
    EXPECT_FALSE(ring.GetVertexVisible(3));
    // The tip (4, 0), where the path doubles back, moves 1 further out to (5, 0); the open input
    // gives an open ring whose last vertex is hidden.
    ExpectNear(ring.GetVertexAt(2), 5, 0);

    // The ring may be the polygon itself.
    QXPolygon2D self = UnitSquare();
    self.GetOffsetRingPoly(1.0, true, self);
    // Vertex 0 moves outward along its bisector to (-√½, -√½), even though the source and the
    // output are the same object.
    ExpectNear(self.GetVertexAt(0), -kHalfRoot2, -kHalfRoot2);
}
} // namespace
