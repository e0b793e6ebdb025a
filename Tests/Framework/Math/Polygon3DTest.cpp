/*
 * Unit tests for QXPolygon3D: building it from points, a 2D polygon, three points or a transform
 * frame; reading and editing vertices with wrapping indices; bounds, moves and matrix transforms;
 * and round trips through a host polygon definition. The closed flag runs through every test.
 * Assigning points or a definition keeps the flag already set. Building or assigning from a 2D
 * polygon copies that polygon's flag. The host test must call Enter before querying definitions,
 * and afterwards checks that none is left alive.
 */
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXPolygon3D.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Math/PolyDef.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using QXFC::Math::QXPoint3D;
using QXFC::Math::QXPolygon2D;
using QXFC::Math::QXPolygon3D;
using QXFC::Math::QXTransformMatrix;

namespace
{
// The default tolerance of 0 makes each EXPECT_NEAR an exact comparison; callers pass a tolerance
// only where rounding is expected, as after a transform and its inverse.
void ExpectPoint(const QXPoint3D& p, double x, double y, double z, double tol = 0)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The z values 0 to 3 differ per vertex so that z bounds and transforms have something to show;
// the polygon is left open.
QXPolygon3D FourPoints()
{
    return QXPolygon3D(std::vector<QXPoint3D>{{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}});
}

TEST(QXPolygon3DTest, ConstructionAndTheClosedFlag)
{
    QXPolygon3D p;
    EXPECT_EQ(p.GetVertexCount(), 0u);
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_FALSE(p.IsClosed());
    // A single vertex still counts as empty; the polygon stops being empty at two.
    p.AddVertex(1, 2, 3);
    EXPECT_TRUE(p.IsEmpty());
    p.AddVertex(QXPoint3D(4, 5, 6));
    EXPECT_FALSE(p.IsEmpty());

    const std::vector<QXPoint3D> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    EXPECT_FALSE(QXPolygon3D(points).IsClosed());
    QXPolygon3D closed;
    closed.SetClosed(true);
    // Assigning a point list replaces the vertices but keeps the closed flag set just before.
    closed = points;
    EXPECT_TRUE(closed.IsClosed());
    EXPECT_EQ(closed.GetVertexCount(), 3u);
    closed.ClearVertices();
    EXPECT_TRUE(closed.IsClosed());

    QXPolygon2D flat;
    flat.AddVertex(1, 2);
    flat.AddVertex(3, 4, Quadrix::Math::eArcVertex, 9);
    // Every vertex takes z = 5 from the second argument, and the 2D polygon's closed flag comes
    // across.
    const QXPolygon3D raised(flat, 5);
    EXPECT_TRUE(raised.IsClosed());
    ExpectPoint(raised.GetVertexAt(1), 3, 4, 5);
    flat.SetClosed(false);
    // Unlike assigning points, assigning a 2D polygon takes its flag (now false) and gives each
    // vertex z = 0.
    closed = flat;
    EXPECT_FALSE(closed.IsClosed());
    ExpectPoint(closed.GetVertexAt(0), 1, 2, 0);

    const QXPolygon3D triangle(QXPoint3D(1, 0, 0), QXPoint3D(0, 1, 0), QXPoint3D(0, 0, 1));
    EXPECT_TRUE(triangle.IsClosed());

    QXTransformMatrix frame;
    frame.SetOffset(1, 2, 3);
    // A frame gives its origin, then the origin plus one along X and along Y: offset (1, 2, 3)
    // gives (1, 2, 3), (2, 2, 3), (1, 3, 3).
    const QXPolygon3D fromFrame(frame);
    ASSERT_EQ(fromFrame.GetVertexCount(), 3u);
    ExpectPoint(fromFrame.GetVertexAt(0), 1, 2, 3);
    ExpectPoint(fromFrame.GetVertexAt(1), 2, 2, 3);
    ExpectPoint(fromFrame.GetVertexAt(2), 1, 3, 3);
    EXPECT_TRUE(fromFrame.IsClosed());
}

TEST(QXPolygon3DTest, AccessAndEditing)
{
    QXPolygon3D p = FourPoints();
    // With wrapping on, 5 of 4 vertices becomes index 1, vertex (1, 0, 1); below, 6 becomes index
    // 2.
    ExpectPoint(p.GetVertexAt(5, true), 1, 0, 1);
    const auto last = p.GetLineAt(3); // open, yet the last edge runs back to the first vertex
    ExpectPoint(last.GetEnd(), 0, 0, 0);
    p.SetVertexAt(6, QXPoint3D(7, 7, 7), true);
    ExpectPoint(p.GetVertexAt(2), 7, 7, 7);

    QXPolygon3D two;
    two.AddVertex(0, 0, 0);
    two.AddVertex(9, 9, 9);
    QXPolygon3D q;
    q.AddVertex(QXPoint3D(-1, 0, 0)); // A
    q.AddVertex(QXPoint3D(-2, 0, 0)); // B
    // All of q's vertices go in at index 1, in order, ahead of the old vertex 1.
    two.InsertVertex(1, q);
    ASSERT_EQ(two.GetVertexCount(), 4u);
    EXPECT_EQ(two.GetVertexAt(1).x, -1.0);
    EXPECT_EQ(two.GetVertexAt(2).x, -2.0);
    EXPECT_EQ(two.GetVertexAt(3).x, 9.0);
    two.ClearVertex(0);
    EXPECT_EQ(two.GetVertexAt(0).x, -1.0);
    // Appending the polygon to itself doubles its 3 vertices to 6.
    two.AddVertex(two);
    EXPECT_EQ(two.GetVertexCount(), 6u);

    EXPECT_THROW(two.GetVertexAt(6), std::out_of_range);
    EXPECT_THROW(two.InsertVertex(7, QXPoint3D()), std::out_of_range);
    EXPECT_THROW(QXPolygon3D().GetLineAt(0), std::out_of_range);
    EXPECT_THROW(QXPolygon3D().GetVertexAt(3, true), std::out_of_range);
}

TEST(QXPolygon3DTest, BoundsMovesAndTransforms)
{
    // Bounds of an empty polygon leave both outputs untouched, which the sentinels show.
    double lo = -99, hi = 99;
    QXPolygon3D().GetXBounds(lo, hi);
    EXPECT_EQ(lo, -99.0);
    EXPECT_EQ(hi, 99.0);

    QXPolygon3D p = FourPoints();
    p.GetZBounds(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 3.0);
    // The y range 0..1 shifts by -1 to -1..0.
    p.MovePoints(1, -1, 10);
    p.GetYBounds(lo, hi);
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 0.0);

    QXTransformMatrix turn;
    turn.RotateXAfter(35);
    turn.RotateZAfter(70);
    turn.TranslateAfter(5, 6, 7);
    QXPolygon3D moved = FourPoints();
    // PointsTransform must match turn * point exactly; after the inverse transform, only rounding
    // within 1e-12 remains.
    moved.PointsTransform(turn);
    ExpectPoint(moved.GetVertexAt(2), (turn * QXPoint3D(1, 1, 2)).x, (turn * QXPoint3D(1, 1, 2)).y,
                (turn * QXPoint3D(1, 1, 2)).z);
    moved.InversePointsTransform(turn);
    ExpectPoint(moved.GetVertexAt(2), 1, 1, 2, 1e-12);
    std::vector<QXPoint3D> out;
    moved.GetPolygon(out);
    EXPECT_EQ(out.size(), 4u);
}

class QXPolygon3DHostTest : public ModuleHostTest
{
};

TEST_F(QXPolygon3DHostTest, RoundTripThroughTheHostDefinition)
{
    // The inner block ends the pointers' lifetimes before the live-definition count is checked.
    Enter();
    {
        QXPolygon3D::PolyDefPtr source, target;
        ASSERT_EQ(source.Query(Quadrix::Math::IID_PolyDef), 0);
        ASSERT_EQ(target.Query(Quadrix::Math::IID_PolyDef), 0);
        ASSERT_NE(source.Get(), target.Get()); // a fresh definition for each query
        source->AddVertex3D({1, 2, 3});
        source->AddVertex3D({4, 5, 6});
        source->AddVertex3D({7, 8, 9});

        QXPolygon3D p(source);
        EXPECT_FALSE(p.IsClosed()); // not read from the definition
        ASSERT_EQ(p.GetVertexCount(), 3u);
        ExpectPoint(p.GetVertexAt(1), 4, 5, 6);
        p.SetClosed(true);
        p.GetPolygon(target);
        // Casts to the host's concrete definition type to read back what GetPolygon wrote.
        const auto& written = static_cast<StandIn::PolyDef*>(target.Get())->Vertices();
        ASSERT_EQ(written.size(), 3u);
        EXPECT_EQ(written[2].point.z, 9.0);

        QXPolygon3D again;
        again.SetClosed(true);
        again = target;
        EXPECT_TRUE(again.IsClosed()); // kept
        EXPECT_EQ(again.GetVertexCount(), 3u);

        const QXPolygon3D::PolyDefPtr none;
        // An empty pointer clears the vertices when assigned; writing into one is also exercised
        // below.
        again = none;
        EXPECT_EQ(again.GetVertexCount(), 0u);
        p.GetPolygon(none);
    }
    EXPECT_EQ(host.Math().LiveDefinitions(), 0u);
}
} // namespace
