#include "Framework/Objects/QXPolygon2DObj.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cmath>

using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPolygon2D;
using QXFC::QXObjects::QXPolygon2DObj;
using namespace Quadrix::Math;

namespace
{
class QXPolygon2DObjTest : public ModuleHostTest
{
protected:
    void SetUp() override { Enter(); }

    StandIn::Shape& Shape(TQObjectHandle h)
    {
        StandIn::Shape* shape = host.Drawing().ShapeOf(h);
        if (shape == nullptr) throw std::runtime_error("no polyshape");
        return *shape;
    }

    static QXPolygon2D EveryKind()
    {
        QXPolygon2D p;
        p.AddVertex(0, 0, eCornerVertex);
        p.AddVertex(4, 0, eBezierVertex);
        p.AddVertex(4, 4, eCubicVertex);
        p.AddVertex(2, 6, eArcVertex, 1.5);
        p.AddVertex(0, 4, eSecondArcVertex, 9.0);
        return p;
    }
};

TEST_F(QXPolygon2DObjTest, AHostPolyshapeFromAPolygonAndBack)
{
    QXPolygon2D source = EveryKind();
    source.AddVertex(-1, 2, static_cast<EVertexType>(7)); // no host kind: skipped
    source.SetClosed(true);
    const QXPolygon2DObj object(source);
    const auto h = static_cast<TQObjectHandle>(object);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host.Drawing().Parent(h), host.Drawing().CurrentLayer());
    const StandIn::Shape& shape = Shape(h);
    ASSERT_EQ(shape.vertices.size(), 5u);
    EXPECT_EQ(shape.vertices[3].kind, 3);
    EXPECT_EQ(shape.vertices[3].radius, 1.5);
    EXPECT_EQ(shape.vertices[4].radius, 0.0); // only arc vertices carry their radius
    EXPECT_EQ(shape.vertices[1].point.x, 4.0);
    EXPECT_TRUE(shape.closed);

    QXPolygon2D back;
    back.AddVertex(9, 9);
    QXPolygon2DObj(h).GetPolygon(back);
    ASSERT_EQ(back.GetVertexCount(), 5u);
    EXPECT_EQ(back.GetVertexType(2), eCubicVertex);
    EXPECT_EQ(back.GetArcVertexRadius(3), 1.5);
    EXPECT_EQ(back.GetVertexAt(4).y, 4.0);
    EXPECT_TRUE(back.IsClosed());
    double minX, maxX, minY, maxY;
    back.GetPolygonBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(maxY, 6.0);
}

TEST_F(QXPolygon2DObjTest, OpennessTravelsAsTheClosedFlagOrAsAHiddenLastEdge)
{
    QXPolygon2D open = EveryKind();
    open.SetClosed(false); // the last vertex's edge is hidden too
    const StandIn::Shape& hidden = Shape(QXPolygon2DObj(open));
    EXPECT_FALSE(hidden.closed);
    EXPECT_FALSE(hidden.vertices[4].visible);

    QXPolygon2D allVisible = EveryKind();
    allVisible.SetClosed(false);
    allVisible.SetVertexVisible(4, true);
    const StandIn::Shape& flagged = Shape(QXPolygon2DObj(allVisible));
    EXPECT_FALSE(flagged.closed);
    EXPECT_TRUE(flagged.vertices[4].visible);

    QXPolygon2D oneHidden = EveryKind();
    oneHidden.SetVertexVisible(1, false);
    QXPolygon2DObj object(oneHidden);
    const StandIn::Shape& shape = Shape(object);
    EXPECT_FALSE(shape.vertices[1].visible);
    EXPECT_TRUE(shape.vertices[4].visible);
    EXPECT_FALSE(shape.closed); // not set on this way
    QXPolygon2D back;
    object.GetPolygon(back);
    EXPECT_FALSE(back.GetVertexVisible(1));
    EXPECT_FALSE(back.IsClosed());
}

TEST_F(QXPolygon2DObjTest, DeletingTheObjectClearsTheWrapper)
{
    QXPolygon2DObj object(EveryKind());
    const auto h = static_cast<TQObjectHandle>(object);
    object.DeleteObject(false);
    EXPECT_EQ(static_cast<TQObjectHandle>(object), nullptr);
    EXPECT_FALSE(host.Drawing().Contains(h));
    object.DeleteObject(false); // a second call asks the host to delete nothing
}

TEST_F(QXPolygon2DObjTest, AHostWithoutPolyshapesLeavesAnEmptyWrapper)
{
    host.Routines().Clear();
    QXPolygon2DObj object(EveryKind());
    EXPECT_EQ(static_cast<TQObjectHandle>(object), nullptr);
    QXPolygon2D back;
    back.AddVertex(1, 1);
    object.GetPolygon(back);
    EXPECT_EQ(back.GetVertexCount(), 0u);
}

// The bounds along a direction take the outline as the host polygonizes it,
// and leave nothing behind in the drawing.
TEST_F(QXPolygon2DObjTest, BoundsAlongADirectionThroughTheHost)
{
    QXPolygon2D square;
    square.AddVertex(0, 0);
    square.AddVertex(1, 0);
    square.AddVertex(1, 1, eBezierVertex);
    square.AddVertex(0, 1);
    const std::size_t objects = host.Drawing().Count();
    for (const bool hostConverts : {true, false})
    {
        if (!hostConverts) host.Routines().Remove<HXRow_ConvertToPolygonN>(); // the framework's own stands in
        QXPoint2D c1, c2, c3, c4;
        square.GetPolygonBounds(QXPoint2D(1, 1), c1, c2, c3, c4);
        EXPECT_EQ(host.Drawing().Count(), objects) << hostConverts;
        // The curve's middle is the outline's farthest point along the diagonal:
        // (0.875, 0.875) for the stand-in host's curve between the leg midpoints,
        // (0.75, 0.75) for the framework's, which runs to a corner neighbour itself.
        const QXPoint2D u = QXPoint2D(1, 1) / std::sqrt(2.0);
        const double far = hostConverts ? 0.875 : 0.75;
        EXPECT_NEAR((c2 - QXPoint2D(0, 0)) % u, far * std::sqrt(2.0), 1e-9) << hostConverts;
        EXPECT_NEAR((c1 - QXPoint2D(0, 0)) % u, 0.0, 1e-9) << hostConverts;
    }
}
} // namespace

// The host's vertex calls number vertices in 16 bits: a polygon they cannot
// number makes no object, and an index past them changes nothing, where both
// once wrapped onto other vertices.
TEST_F(QXPolygon2DObjTest, VertexCountsAndIndexesPastTheHostsAreRefusedNeverWrapped)
{
    struct Case
    {
        uint32_t vertices;
        bool made;
    };
    const Case cases[] = {
        {QXPolygon2DObj::kMaxVertices, true}, {32768, false}, {65535, false}, {70000, false}};
    for (const Case& c : cases)
    {
        QXPolygon2D polygon;
        for (uint32_t i = 0; i < c.vertices; ++i)
            polygon.AddVertex(i, i % 7, eCornerVertex);
        const QXPolygon2DObj object(polygon);
        EXPECT_EQ(static_cast<TQObjectHandle>(object) != nullptr, c.made) << c.vertices;
        QXPolygon2D back;
        object.GetPolygon(back);
        EXPECT_EQ(back.GetVertexCount(), c.made ? c.vertices : 0u) << c.vertices;

        QXPolygon2DObj small(EveryKind());
        EXPECT_EQ(small.SetPolygon(polygon), c.made) << c.vertices;
        EXPECT_EQ(small.GetVertexCount(), c.made ? c.vertices : 5u) << c.vertices;
    }

    // A full polyshape takes no more vertices, at the end or inside.
    QXPolygon2D full;
    for (uint32_t i = 0; i < QXPolygon2DObj::kMaxVertices; ++i)
        full.AddVertex(i, 0, eCornerVertex);
    QXPolygon2DObj object(full);
    EXPECT_FALSE(object.AddCornerVertex(QXPoint2D(-1, -1), false));
    EXPECT_FALSE(object.InsertCornerVertex(0, QXPoint2D(-1, -1), false));
    EXPECT_EQ(object.GetVertexCount(), QXPolygon2DObj::kMaxVertices);

    // Index 70,000 once reached vertex 4,464.
    QXPolygon2D five;
    for (uint32_t i = 0; i < 5000; ++i)
        five.AddVertex(i, 0, eCornerVertex);
    QXPolygon2DObj shorter(five);
    EXPECT_FALSE(shorter.SetCornerVertex(70000, QXPoint2D(-5, -5), false));
    EXPECT_FALSE(shorter.InsertCornerVertex(70000, QXPoint2D(-5, -5), false));
    shorter.DeleteVertex(70000);
    EXPECT_EQ(shorter.GetVertexCount(), 5000u);
    EXPECT_EQ(shorter.GetVertexPoint(4464).x, 4464);
    EXPECT_EQ(shorter.GetVertexPoint(70000).x, kMaxLegalWorldCoord);
}
