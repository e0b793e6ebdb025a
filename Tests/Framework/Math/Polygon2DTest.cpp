/*
 * Checks QXPolygon2D. It covers construction from point vectors with any allocator, the closed
 * flag and its link to the visibility of the last vertex, and nested edit locks that hold back the
 * bounds. It also covers indexed access and its out_of_range errors, how vertex records carry over
 * through edits, and EqualishTo's comparison of vertex cycles. The host cases derive from
 * ModuleHostTest. They write to and read from a host polygon definition, reaching the
 * StandIn::PolyDef behind the smart pointer to inspect or alter its vertices directly.
 */
#include "Framework/Math/QXPolygon2D.h"
#include "Math/PolyDef.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPolygon2D;
using namespace Quadrix::Math;

namespace
{
// Another allocator than the standard one, as the framework's own would be.
template <class T> struct CountingAllocator
{
    using value_type = T;
    CountingAllocator() = default;
    // The converting constructor lets the allocator be rebound to other element types. Every
    // instance forwards to std::allocator, so all instances compare equal.
    template <class U> CountingAllocator(const CountingAllocator<U>&) {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
    friend bool operator==(const CountingAllocator&, const CountingAllocator&) { return true; }
};

struct Bounds
{
    double minX, maxX, minY, maxY;
};

Bounds BoundsOf(const QXPolygon2D& p)
{
    Bounds b{};
    // GetPolygonBounds fills its output arguments in the order min x, max x, min y, max y.
    p.GetPolygonBounds(b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

void ExpectBounds(const QXPolygon2D& p, double minX, double maxX, double minY, double maxY)
{
    const Bounds b = BoundsOf(p);
    EXPECT_EQ(b.minX, minX);
    EXPECT_EQ(b.maxX, maxX);
    EXPECT_EQ(b.minY, minY);
    EXPECT_EQ(b.maxY, maxY);
}

// A 4 by 4 square with vertices running counter-clockwise from the origin.
QXPolygon2D Square()
{
    QXPolygon2D p;
    p.AddVertex(0, 0);
    p.AddVertex(4, 0);
    p.AddVertex(4, 4);
    p.AddVertex(0, 4);
    return p;
}

// A new polygon is closed, with all bounds at 0. ClearVertices sets the closed flag back to true,
// even after SetClosed(false), and zeroes the bounds again.
TEST(QXPolygon2DTest, DefaultAndClearedPolygonsAreEmptyAndClosed)
{
    QXPolygon2D p;
    EXPECT_TRUE(p.IsClosed());
    EXPECT_EQ(p.GetVertexCount(), 0u);
    ExpectBounds(p, 0, 0, 0, 0);
    p.AddVertex(5, 6);
    p.SetClosed(false);
    p.ClearVertices();
    EXPECT_TRUE(p.IsClosed());
    ExpectBounds(p, 0, 0, 0, 0);
}

// Constructing from points gives an open polygon. Assigning points or calling SetPolygon gives a
// closed one, whatever the flag was before. The vertices come in as corner vertices.
TEST(QXPolygon2DTest, PointsMakeAnOpenPolygonByConstructionAndAClosedOneByAssignment)
{
    const std::vector<QXPoint2D> points = {{0, 0}, {3, 1}, {1, 5}};
    const QXPolygon2D built(points);
    EXPECT_FALSE(built.IsClosed());
    ExpectBounds(built, 0, 3, 0, 5);
    QXPolygon2D assigned;
    assigned.SetClosed(false);
    assigned = points;
    EXPECT_TRUE(assigned.IsClosed());
    QXPolygon2D set;
    set.SetClosed(false);
    set.SetPolygon(points);
    EXPECT_TRUE(set.IsClosed());
    EXPECT_EQ(set.GetVertexType(2), eCornerVertex);

    const std::vector<QXPoint2D, CountingAllocator<QXPoint2D>> other(points.begin(), points.end());
    const QXPolygon2D fromOther(other);
    EXPECT_EQ(fromOther.GetVertexCount(), 3u);
    // out starts with 7 elements and comes back with exactly the polygon's 3.
    std::vector<QXPoint2D, CountingAllocator<QXPoint2D>> out(7);
    fromOther.GetPolygon(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].x, 3.0);
}

// Opening the polygon hides only the last vertex, the start of the edge back to vertex 0. Closing
// it shows that vertex again.
TEST(QXPolygon2DTest, SetClosedMarksTheClosingEdge)
{
    QXPolygon2D p = Square();
    p.SetClosed(false);
    EXPECT_FALSE(p.GetVertexVisible(3));
    EXPECT_TRUE(p.GetVertexVisible(2));
    p.SetClosed(true);
    EXPECT_TRUE(p.GetVertexVisible(3));
    QXPolygon2D empty;
    empty.SetClosed(false);
    EXPECT_FALSE(empty.IsClosed());
}

// While any lock is held, AddVertex and InsertVertex leave the bounds as they were. The bounds are
// recomputed only when the outer lock ends, or at once by ClearVertex. Removing index 2 drops (10,
// 10) from [(-5, 3), (0, 0), (10, 10)], which gives -5..0 by 0..3. The (7, -1) added after that
// shows up when the lock ends.
TEST(QXPolygon2DTest, TheEditLockHoldsTheBoundsUntilTheOutermostLockEnds)
{
    QXPolygon2D p;
    p.AddVertex(0, 0);
    {
        QXPolygon2D::CLockForEdit outer(p);
        {
            QXPolygon2D::CLockForEdit inner(p);
            p.AddVertex(10, 10);
            ExpectBounds(p, 0, 0, 0, 0);
        }
        EXPECT_TRUE(p.IsLockedForEdit());
        ExpectBounds(p, 0, 0, 0, 0); // the outer lock decides
        p.InsertVertex(0, QXPoint2D(-5, 3));
        ExpectBounds(p, 0, 0, 0, 0);
        p.ClearVertex(2); // always recomputes
        ExpectBounds(p, -5, 0, 0, 3);
        p.AddVertex(7, -1);
    }
    EXPECT_FALSE(p.IsLockedForEdit());
    ExpectBounds(p, -5, 7, -1, 3);
}

TEST(QXPolygon2DTest, CopiesAreUnlockedWithTrueBounds)
{
    QXPolygon2D p = Square();
    QXPolygon2D::CLockForEdit lock(p);
    p.AddVertex(9, 9);
    // The copy and the assigned polygon start unlocked, with bounds that include (9, 9), while p
    // still reports the square's bounds under its lock.
    const QXPolygon2D copy(p);
    EXPECT_FALSE(copy.IsLockedForEdit());
    ExpectBounds(copy, 0, 9, 0, 9);
    QXPolygon2D assigned;
    assigned = p;
    ExpectBounds(assigned, 0, 9, 0, 9);
    ExpectBounds(p, 0, 4, 0, 4); // the original stays under its lock
}

TEST(QXPolygon2DTest, Access)
{
    struct
    {
        int vertices;
        bool empty;
    } const emptiness[] = {{0, true}, {1, true}, {2, false}};
    // A polygon with fewer than two vertices counts as empty.
    for (const auto& c : emptiness)
    {
        QXPolygon2D p;
        for (int i = 0; i < c.vertices; ++i)
            p.AddVertex(i, i);
        EXPECT_EQ(p.IsEmpty(), c.empty) << c.vertices;
    }

    const QXPolygon2D square = Square();
    // With wrapping on, index 5 of 4 vertices becomes index 1, which is (4, 0).
    EXPECT_EQ(square.GetVertexAt(5, true).x, 4.0);
    EXPECT_EQ(square.GetVertexAt(5, true).y, 0.0);
    const auto closing = square.GetLineAt(3);
    EXPECT_EQ(closing.GetStart().y, 4.0);
    EXPECT_EQ(closing.GetEnd().y, 0.0);
    EXPECT_EQ(square.GetCenter().x, 2.0);
    EXPECT_EQ(square.GetPolygonBoundsCenter().y, 2.0);
    const auto bounds = square.GetPolygonBounds();
    // The top of the bounds rectangle is the largest y.
    EXPECT_EQ(bounds.GetTop(), 4.0);
    EXPECT_EQ(bounds.GetBottom(), 0.0);

    QXPolygon2D one;
    one.AddVertex(3, 4);
    ExpectBounds(one, 3, 3, 4, 4);
    const QXPoint2D centre = QXPolygon2D().GetCenter(); // no division by zero
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(centre.y, 0.0);
}

TEST(QXPolygon2DTest, BadIndexesAreRefused)
{
    QXPolygon2D p = Square();
    // Index 4 of 4 vertices throws when wrapping is off. Even with wrapping, an empty polygon
    // throws. None of the failed calls changes the vertex count.
    EXPECT_THROW(p.GetVertexAt(4), std::out_of_range);
    EXPECT_THROW(p.InsertVertex(5, QXPoint2D()), std::out_of_range);
    EXPECT_THROW(p.ClearVertex(4), std::out_of_range);
    EXPECT_THROW(p.SetVertexType(9, eArcVertex), std::out_of_range);
    EXPECT_THROW(QXPolygon2D().GetVertexAt(0, true), std::out_of_range);
    EXPECT_EQ(p.GetVertexCount(), 4u);
}

TEST(QXPolygon2DTest, EditingKeepsVertexRecords)
{
    QXPolygon2D p = Square();
    p.SetVertexVisible(1, false);
    p.SetArcVertexRadius(2, 1.5);
    p.SetVertexType(2, eArcVertex);
    QXPolygon2D q;
    q.AddVertex(-1, -1);
    q.AddVertex(-2, -2);
    // Inserting p at index 1 carries over its vertex records: p's hidden vertex 1 lands at index
    // 2, its arc vertex lands at index 3, and q's (-2, -2) moves to index 5.
    q.InsertVertex(1, p);
    ASSERT_EQ(q.GetVertexCount(), 6u);
    EXPECT_FALSE(q.GetVertexVisible(2));
    EXPECT_EQ(q.GetVertexType(3), eArcVertex);
    EXPECT_EQ(q.GetArcVertexRadius(3), 1.5);
    EXPECT_EQ(q.GetVertexAt(5).x, -2.0);
    // Appending the polygon to itself takes 6 vertices to 12.
    q.AddVertex(q); // appending itself doubles it
    EXPECT_EQ(q.GetVertexCount(), 12u);
    ExpectBounds(q, -2, 4, -2, 4);
    q.SetAllVertexVisible(false);
    EXPECT_FALSE(q.GetVertexVisible(0));

    QXPolygon2D::SExtVertex ext;
    ext.controlPt.SetPoint(5, 5);
    QXPolygon2D::SVertex v(eBezierVertex, QXPoint2D(1, 1), 0, false);
    // Assigning an SVertex replaces the base fields, such as the type, and keeps the control point
    // at (5, 5).
    ext = v;
    EXPECT_EQ(ext.type, eBezierVertex);
    EXPECT_EQ(ext.controlPt.x, 5.0);
    // SExtVertex equality includes the control point. After slicing to SVertex, only the base
    // fields are compared.
    EXPECT_TRUE(ext == QXPolygon2D::SExtVertex(ext));
    QXPolygon2D::SExtVertex moved = ext;
    moved.controlPt.x += 1;
    EXPECT_TRUE(ext != moved);
    EXPECT_TRUE(static_cast<const QXPolygon2D::SVertex&>(ext) == v);
}

// Each vertex becomes an arc vertex with the given radius when the radius is positive, and a
// corner vertex otherwise.
QXPolygon2D Polygon(std::initializer_list<QXPoint2D> points, double arcRadius = 0)
{
    QXPolygon2D p;
    for (const QXPoint2D& pt : points)
        p.AddVertex(pt, arcRadius > 0 ? eArcVertex : eCornerVertex, arcRadius);
    return p;
}

// A match needs the same number of vertices and the same cycle, in the same direction, starting
// from any vertex. A move of 5e-8 still matches, but reversing the order does not.
TEST(QXPolygon2DTest, EqualishToComparesCyclesInOneDirection)
{
    const QXPoint2D a(0, 0), b(4, 0), c(4, 4), d(0, 4);
    const QXPolygon2D square = Polygon({a, b, c, d});
    struct
    {
        const char* what;
        QXPolygon2D other;
        bool expected;
    } const cases[] = {
        {"the same", Polygon({a, b, c, d}), true},
        {"started elsewhere", Polygon({c, d, a, b}), true},
        {"reversed", Polygon({a, d, c, b}), false},
        {"one point moved", Polygon({a, b, c, QXPoint2D(0, 4.001)}), false},
        {"moved within the tolerance", Polygon({QXPoint2D(5e-8, 0), b, c, d}), true},
        {"fewer vertices", Polygon({a, b, c}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(square.EqualishTo(c.other), c.expected) << c.what;

    // Two empty polygons do not match. Arc radii 1e-7 apart do not match either.
    EXPECT_FALSE(QXPolygon2D().EqualishTo(QXPolygon2D()));
    EXPECT_TRUE(Polygon({a, b, c}, 2.0).EqualishTo(Polygon({b, c, a}, 2.0)));
    EXPECT_FALSE(Polygon({a, b, c}, 2.0).EqualishTo(Polygon({b, c, a}, 2.0000001)));

    // A polygon through one point twice: the second match of vertex 0 is the right start.
    const QXPolygon2D twice = Polygon({a, b, a, c});
    // Vertex a appears at indexes 0 and 2. Aligning twice[0] with other[0] fails, and only the
    // alignment with other[2] matches, so later matches of vertex 0 must be tried too.
    EXPECT_TRUE(twice.EqualishTo(Polygon({a, c, a, b})));
    EXPECT_FALSE(twice.EqualishTo(Polygon({a, c, a, d})));
}

class QXPolygon2DHostTest : public ModuleHostTest
{
protected:
    // A Query that returns 0 fills def with a new host definition.
    QXPolygon2D::PolyDefPtr NewDefinition()
    {
        QXPolygon2D::PolyDefPtr def;
        EXPECT_EQ(def.Query(IID_PolyDef), 0);
        return def;
    }
    static StandIn::PolyDef& Host(const QXPolygon2D::PolyDefPtr& def)
    {
        return *static_cast<StandIn::PolyDef*>(def.Get());
    }
};

TEST_F(QXPolygon2DHostTest, RoundTripThroughTheHostDefinitionWithAHiddenEdge)
{
    Enter();
    {
        QXPolygon2D p;
        p.AddVertex(0, 0);
        p.AddVertex(4, 0, eArcVertex, 2.5);
        p.AddVertex(4, 4, eBezierVertex);
        p.AddVertex(0, 4, eCubicVertex, 7.0); // a radius that only arc vertices carry
        p.SetVertexVisible(1, false);
        p.SetClosed(false);

        const auto def = NewDefinition();
        // The stray vertex shows that GetPolygon empties the definition before it writes.
        Host(def).AddVertex3D({9, 9, 9}); // emptied first
        p.GetPolygon(def);
        const auto& written = Host(def).Vertices();
        ASSERT_EQ(written.size(), 4u);
        EXPECT_EQ(written[1].type, eArcVertex);
        EXPECT_EQ(written[1].radius, 2.5);
        EXPECT_EQ(written[3].type, eCubicVertex);
        // Only arc vertices carry their radius into the definition, so the cubic vertex's 7.0 is
        // written as 0. The hidden flag is not written at all.
        EXPECT_EQ(written[3].radius, 0.0);
        EXPECT_FALSE(written[1].hidden); // visibility is not written
        EXPECT_EQ(written[2].point.x, 4.0);
        EXPECT_EQ(written[2].point.y, 4.0);

        // Reading back takes each vertex's visibility from the definition's hidden flag. The
        // polygon is always closed, and its bounds are recomputed.
        Host(def).SetHidden(2, true);
        const QXPolygon2D back(def);
        ASSERT_EQ(back.GetVertexCount(), 4u);
        EXPECT_TRUE(back.IsClosed()); // always closed from a definition
        EXPECT_FALSE(back.GetVertexVisible(2));
        EXPECT_TRUE(back.GetVertexVisible(1));
        EXPECT_EQ(back.GetVertexType(1), eArcVertex);
        EXPECT_EQ(back.GetArcVertexRadius(1), 2.5);
        ExpectBounds(back, 0, 4, 0, 4);
        EXPECT_TRUE(back.EqualishTo(p));
    }
    // Once def and back go out of scope, the host counts no live definitions.
    EXPECT_EQ(host.Math().LiveDefinitions(), 0u); // every reference released
}

TEST_F(QXPolygon2DHostTest, ANullDefinitionGivesAnEmptyClosedPolygonAndIsNeverCalled)
{
    Enter();
    const QXPolygon2D::PolyDefPtr none;
    QXPolygon2D p = Square();
    p.SetClosed(false);
    // Assigning a null definition leaves an empty, closed polygon. Writing to a null definition
    // returns without calling it.
    p = none;
    EXPECT_EQ(p.GetVertexCount(), 0u);
    EXPECT_TRUE(p.IsClosed());
    Square().GetPolygon(none);

    // Assignment replaces, and recomputes the bounds under a lock as well.
    const auto def = NewDefinition();
    Square().GetPolygon(def);
    QXPolygon2D locked;
    locked.AddVertex(50, 50);
    QXPolygon2D::CLockForEdit lock(locked);
    // SetPolygon from a definition replaces (50, 50) and recomputes the bounds, even while the
    // polygon is locked.
    locked.SetPolygon(def);
    ExpectBounds(locked, 0, 4, 0, 4);
}
} // namespace
