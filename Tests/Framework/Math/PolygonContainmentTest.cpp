#include "Framework/Math/PolygonShapes.h"
#include "Framework/Math/QXLine3D.h"
#include "Framework/Math/QXPolygon3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace PolygonShapes;
using namespace Quadrix::Math;

namespace
{
enum EWhere
{
    kIn,
    kOn,
    kOut
};

TEST(PolygonContainmentTest, InOnAndOut)
{
    struct
    {
        const char* name;
        QXPolygon2D polygon;
        QXPoint2D p;
        EWhere where;
    } const cases[] = {
        {"square centre", UnitSquare(), {0.5, 0.5}, kIn},
        {"on the right edge", UnitSquare(), {1, 0.5}, kOn},
        {"right of the square", UnitSquare(), {2, 0.5}, kOut},
        {"within the tolerance of the bottom edge", UnitSquare(), {0.5, 1e-8}, kOn},
        {"beyond the tolerance", UnitSquare(), {0.5, -1e-6}, kOut},
        // Points level with a vertex are counted once.
        {"level with the corner (0, 1)", UnitSquare(), {-1, 1}, kOut},
        {"on the top edge", UnitSquare(), {0.5, 1}, kOn},
        {"level with a vertex, out", UnitSquare(), {-1, 0.5}, kOut},
        {"level with the L's inner corner, in", LShape(), {0.5, 1}, kIn},
        {"level with the L's inner corner, left of it", LShape(), {-1, 1}, kOut},
        {"level with the L's inner corner, right of it", LShape(), {3, 1}, kOut},
        {"in the L's notch", LShape(), {1.5, 1.5}, kOut},
        {"an open polygon is closed for the test", UnitSquare(false), {0.5, 0.5}, kIn},
        {"on the closing edge of an open polygon", UnitSquare(false), {0, 0.5}, kOn},
    };
    for (const auto& c : cases)
    {
        bool on = true;
        bool in = true;
        c.polygon.IsPtOnPoly2D(c.p, on, in, 1e-7);
        EXPECT_EQ(on, c.where == kOn) << c.name;
        EXPECT_EQ(in, c.where == kIn) << c.name;
        EXPECT_EQ(c.polygon.IsPtInPoly2D(c.p, 1e-7), c.where == kIn) << c.name;
        EXPECT_EQ(c.polygon.IsPtOnPoly2D(c.p.x, c.p.y, 1e-7), c.where == kOn) << c.name;
        EXPECT_EQ(c.polygon.IsPtInOrOnPoly2D(c.p, 1e-7), c.where != kOut) << c.name;
        if (c.where != kOn)
        {
            EXPECT_EQ(c.polygon.IsPtInPoly2D_Fast(c.p.x, c.p.y), c.where == kIn) << c.name;
        }
    }
}

TEST(PolygonContainmentTest, FastOnTestFindsTheEdge)
{
    int32_t edge = -1;
    EXPECT_TRUE(UnitSquare().IsPtOnPoly2D_Fast(QXPoint2D(0.5, 1), edge, 1e-7));
    EXPECT_EQ(edge, 2);
    EXPECT_TRUE(UnitSquare().IsPtOnPoly2D_Fast(QXPoint2D(0, 0.5), edge, 1e-7));
    EXPECT_EQ(edge, 3);
    EXPECT_FALSE(UnitSquare(false).IsPtOnPoly2D_Fast(QXPoint2D(0, 0.5), edge, 1e-7)); // no closing edge
    EXPECT_FALSE(UnitSquare().IsPtOnPoly2D_Fast(QXPoint2D(0.5, 0.5), edge, 1e-7));
}

TEST(PolygonContainmentTest, SegmentsCrossingTheOutline)
{
    const QXPolygon2D square = UnitSquare();
    QXPoint2D where;
    EXPECT_TRUE(square.IsIntersecting(QXPoint2D(0.5, -1), QXPoint2D(0.5, 0.5), 1e-7, &where));
    ExpectNear(where, 0.5, 0);
    EXPECT_TRUE(square.IsIntersecting(QXLine2D(-1, 0.5, 0.5, 0.5), 1e-7)); // the closing edge
    EXPECT_FALSE(UnitSquare(false).IsIntersecting(QXLine2D(-1, 0.5, 0.5, 0.5), 1e-7));
    EXPECT_FALSE(square.IsIntersecting(QXLine2D(0.2, 0.2, 0.8, 0.8), 1e-7));
    EXPECT_FALSE(QXPolygon2D().IsIntersecting(QXLine2D(0, 0, 1, 1), 1e-7));

    // Every distinct crossing once: a diagonal meets two edges at each corner.
    std::vector<QXPoint2D> crossings = {QXPoint2D(7, 7)};
    EXPECT_TRUE(square.IsIntersecting(QXPoint2D(-1, -1), QXPoint2D(2, 2), 1e-7, crossings));
    ASSERT_EQ(crossings.size(), 3u); // the list is not emptied first
    ExpectNear(crossings[1], 0, 0);
    ExpectNear(crossings[2], 1, 1);
    std::vector<QXPoint2D> none;
    EXPECT_FALSE(square.IsIntersecting(QXLine2D(5, 5, 6, 6), 1e-7, none));
    EXPECT_TRUE(none.empty());
}

TEST(PolygonContainmentTest, PolygonsCrossingTouchingAndContained)
{
    const QXPolygon2D square = UnitSquare();
    const QXPolygon2D overlapping = Make({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
    const QXPolygon2D cornerToCorner = Make({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    const QXPolygon2D inner = Make({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
    const QXPolygon2D far = Make({{5, 5}, {6, 5}, {6, 6}});

    bool touch = true;
    QXPoint2D where;
    EXPECT_TRUE(square.IsIntersecting(overlapping, touch, where, 1e-7));
    EXPECT_FALSE(touch);
    EXPECT_TRUE(square.IsIntersecting(cornerToCorner, touch, where, 1e-7));
    EXPECT_TRUE(touch);
    ExpectNear(where, 1, 1);
    EXPECT_FALSE(square.IsIntersecting(inner, touch, 1e-7));
    EXPECT_FALSE(touch);

    struct
    {
        const char* name;
        const QXPolygon2D& other;
        bool vicinity, inside, fullyInside, outside, fullyOutside;
    } const cases[] = {
        {"overlapping", overlapping, true, false, false, false, false},
        {"corner to corner", cornerToCorner, true, false, false, false, false},
        {"inner", inner, false, true, true, false, false},
        {"far", far, false, false, false, true, true},
        {"itself", square, true, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(square.IsInVicinity(c.other, 1e-7), c.vicinity) << c.name;
        EXPECT_EQ(square.IsInside(c.other, 1e-7), c.inside) << c.name;
        EXPECT_EQ(square.IsFullyInside(c.other, 1e-7), c.fullyInside) << c.name;
        EXPECT_EQ(square.IsOutside(c.other, 1e-7), c.outside) << c.name;
        EXPECT_EQ(square.IsFullyOutside(c.other, 1e-7), c.fullyOutside) << c.name;
    }
}

TEST(PolygonContainmentTest, PointsInside)
{
    QXPoint2D p;
    ASSERT_TRUE(UnitSquare().GetPtInsidePoly(p, 1e-7));
    EXPECT_TRUE(UnitSquare().IsPtInPoly2D(p, 1e-7));
    ASSERT_TRUE(LShape().GetPtInsidePoly(p, 1e-7));
    EXPECT_TRUE(LShape().IsPtInPoly2D(p, 1e-7));
    // The first corner of this L is reflex: the probe halves its step until it is inside.
    const QXPolygon2D reflex = Make({{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}});
    ASSERT_TRUE(reflex.GetPtInsidePoly(p, 1e-7));
    EXPECT_TRUE(reflex.IsPtInPoly2D(p, 1e-7));
    EXPECT_FALSE(Make({{0, 0}, {1, 0}, {2, 0}}).GetPtInsidePoly(p, 1e-7));
    // Every point of the square lies within 0.5 of its outline: nothing is "in" at that tolerance.
    EXPECT_FALSE(UnitSquare().GetPtInsidePoly(p, 0.6));

    for (const QXPolygon2D& polygon : {UnitSquare(), LShape()})
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(polygon.IsPtInPoly2D(polygon.GetRandomPtInPoly(1e-7), 1e-7));
    // No area: the vertex mean.
    ExpectNear(Make({{0, 0}, {2, 0}, {4, 0}}).GetRandomPtInPoly(1e-7), 2, 0);
    // A sliver that random points within its box all but never hit: the
    // attempts are capped and a point inside found another way.
    const QXPolygon2D sliver = Make({{0, 0}, {1000, 1000}, {1000, 1000.0001}});
    EXPECT_TRUE(sliver.IsPtInOrOnPoly2D(sliver.GetRandomPtInPoly(1e-7), 1e-7));
}

TEST(PolygonContainmentTest, ExtentAlongALineAndPointsNearVertices)
{
    QXPoint2D a(-1, 0);
    QXPoint2D b(5, 0);
    UnitSquare().GetBoundingProjOnLine(a, b, 0.0);
    ExpectNear(a, 0, 0);
    ExpectNear(b, 1, 0);

    ExpectNear(UnitSquare().GetInsidePtNearVertexAt(0), 1e-4 * std::sqrt(0.5), 1e-4 * std::sqrt(0.5));
    // At the L's inner corner the step towards its neighbours' midpoint is outside: it goes the other way.
    const double s = 1e-4 * std::sqrt(0.5);
    ExpectNear(LShape().GetInsidePtNearVertexAt(3), 1 - s, 1 - s);
    // A vertex midway between its neighbours steps off their line.
    const QXPolygon2D straight = Make({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    ExpectNear(straight.GetInsidePtNearVertexAt(1), 1, 1e-4);
    const std::vector<QXPoint2D> near = LShape().GetInsideNearPts();
    ASSERT_EQ(near.size(), 6u);
    for (const QXPoint2D& q : near)
        EXPECT_TRUE(LShape().IsPtInPoly2D(q, 1e-7));
}

TEST(PolygonContainmentTest, TriangleTests)
{
    struct
    {
        QXPoint2D p;
        bool inside, onBorder;
        int32_t edge, vertex;
    } const cases[] = {
        {{0.25, 0.25}, true, false, -1, -1}, {{0.5, 0}, false, true, 0, -1}, {{0.5, 0.5}, false, true, 1, -1},
        {{0, 0.5}, false, true, 2, -1},      {{0, 0}, false, true, -1, 0},   {{1, 0}, false, true, -1, 1},
        {{0, 1}, false, true, -1, 2},        {{2, 2}, false, false, -1, -1},
    };
    for (const auto& c : cases)
    {
        bool inside = !c.inside;
        bool onBorder = !c.onBorder;
        EXPECT_EQ(QXPolygon2D::IsPtInTriangle(c.p.x, c.p.y, 0, 0, 1, 0, 0, 1, inside, onBorder), c.onBorder);
        EXPECT_EQ(inside, c.inside) << c.p.x << " " << c.p.y;
        EXPECT_EQ(onBorder, c.onBorder) << c.p.x << " " << c.p.y;
        int32_t edge = 9;
        int32_t vertex = 9;
        QXPolygon2D::IsPtInTriangle(c.p.x, c.p.y, 0, 0, 1, 0, 0, 1, inside, edge, vertex, 1e-7);
        EXPECT_EQ(edge, c.edge) << c.p.x << " " << c.p.y;
        EXPECT_EQ(vertex, c.vertex) << c.p.x << " " << c.p.y;
    }

    // A triangle of no area: only its border counts.
    struct
    {
        QXPoint2D p;
        int32_t edge, vertex;
    } const flat[] = {{{1, 0}, 0, -1}, {{0, 0}, -1, 0}, {{2, 0}, -1, 1},
                      {{3, 0}, 1, -1}, {{4, 0}, -1, 2}, {{1, 1}, -1, -1}};
    for (const auto& c : flat)
    {
        bool inside = true;
        int32_t edge = 9;
        int32_t vertex = 9;
        const bool border =
            QXPolygon2D::IsPtInTriangle(c.p.x, c.p.y, 0, 0, 2, 0, 4, 0, inside, edge, vertex, 1e-7);
        EXPECT_FALSE(inside);
        EXPECT_EQ(border, c.edge != -1 || c.vertex != -1) << c.p.x;
        EXPECT_EQ(edge, c.edge) << c.p.x;
        EXPECT_EQ(vertex, c.vertex) << c.p.x;
    }
}

TEST(PolygonContainmentTest, FastPolygonIntersectionTakesEdgesRunningAnyWay)
{
    const QXPolygon2D square = UnitSquare();
    bool apart = true;
    // The only edges that meet: the square's top edge, running left, and a segment running down.
    EXPECT_TRUE(
        QXPolygon2D::ArePolygonsIntersecting_Fast(square, Make({{0.5, 1.5}, {0.5, 0.5}}, false), apart));
    EXPECT_FALSE(apart);
    EXPECT_TRUE(QXPolygon2D::ArePolygonsIntersecting_Fast(
        square, Make({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}), apart));

    apart = false;
    EXPECT_FALSE(QXPolygon2D::ArePolygonsIntersecting_Fast(square, Make({{5, 5}, {6, 5}, {6, 6}}), apart));
    EXPECT_TRUE(apart);
    // Contained without a crossing: not intersecting, not apart.
    const QXPolygon2D big = Make({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
    EXPECT_FALSE(QXPolygon2D::ArePolygonsIntersecting_Fast(big, square, apart));
    EXPECT_FALSE(apart);
    EXPECT_FALSE(QXPolygon2D::ArePolygonsIntersecting_Fast(square, Make({{0, 0}}), apart));
    EXPECT_TRUE(apart);
}
// A point a little off a long edge, near its far end, where the angle it
// makes with the edge is far below any tolerance: every caller that asks
// whether a point lies on the outline measures the perpendicular distance.
TEST(PolygonContainmentTest, OnTheOutlineMeansWithinTheToleranceOfAnEdgeForEveryCaller)
{
    using QXFC::Math::QXLine3D;
    using QXFC::Math::QXPoint3D;
    using QXFC::Math::QXPolygon3D;
    const QXPoint2D u(0.6, 0.8);  // along edge 0, 10,000 long
    const QXPoint2D n(-0.8, 0.6); // towards the inside
    const QXPolygon2D triangle = Make({{0, 0}, u * 1e4, n * 1e4});
    struct Case
    {
        double offset; // from the edge, positive inside
        double tol;
        bool on;
    };
    const Case cases[] = {
        {-7e-5, 1e-7, false}, {7e-5, 1e-7, false}, {-7e-5, 1e-4, true},
        {7e-5, 1e-4, true},   {-5e-8, 1e-7, true}, {0.0, 1e-7, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << " at " << c.tol);
        const QXPoint2D p = u * 9000.0 + n * c.offset;
        const bool inside = c.offset > 0.0;

        bool on = false;
        bool in = false;
        triangle.IsPtOnPoly2D(p, on, in, c.tol);
        EXPECT_EQ(on, c.on);
        EXPECT_EQ(in, !c.on && inside);
        int32_t edge = -1;
        EXPECT_EQ(triangle.IsPtOnPoly2D_Fast(p, edge, c.tol), c.on);
        EXPECT_NEAR(triangle.GetLength(p, c.tol), c.on ? 9000.0 : triangle.GetLength(), 1e-6);

        double distance = -1.0;
        edge = -1;
        const QXPoint2D closest = triangle.GetClosestPtOnPoly(p, distance, edge);
        EXPECT_NEAR(distance, std::fabs(c.offset), 1e-9);
        EXPECT_EQ(edge, 0);
        EXPECT_NEAR(closest.DistanceTo(u * 9000.0), 0.0, 1e-9);

        // A small triangle with a vertex at the point, on the point's side.
        const QXPoint2D side = n * (inside ? 100.0 : -100.0);
        const QXPolygon2D near = Make({p, p + side, p + side - u * 100.0});
        EXPECT_EQ(triangle.IsInVicinity(near, c.tol), c.on);
        EXPECT_EQ(near.IsInVicinity(triangle, c.tol), c.on);

        // The same in plan under a polygon and a sloping line in space.
        const QXPolygon3D raised(triangle, 5.0);
        EXPECT_EQ(raised.IsPtInOrOnProjPoly2D(p.x, p.y, c.tol), c.on || inside);
        const QXLine3D slope(QXPoint3D(0, 0, 0), QXPoint3D(u.x * 1e4, u.y * 1e4, 100.0));
        EXPECT_EQ(slope.PtOnLine(QXPoint3D(p.x, p.y, 90.0), c.tol, true), c.on);
    }
}
} // namespace
