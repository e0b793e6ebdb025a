/*
 * Exercises QXRectangle2D, whose top holds the larger y and whose bottom holds the smaller y, as
 * the Unite, Box and corner-constructor cases show. A default box is empty until a point or a
 * non-empty box is united into it, and that empty flag is copied and assigned with the box. Points
 * on an edge count as inside, yet boxes that only share an edge do not intersect. Uniting with a
 * polygon takes only its vertex points.
 */
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXRectangle2D.h"

#include <gtest/gtest.h>

using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPolygon2D;
using QXFC::Math::QXRectangle2D;

namespace
{
// Compares exactly, so it suits only values the rectangle should hold unchanged.
void ExpectBox(const QXRectangle2D& r, double left, double top, double right, double bottom)
{
    EXPECT_EQ(r.GetLeft(), left);
    EXPECT_EQ(r.GetTop(), top);
    EXPECT_EQ(r.GetRight(), right);
    EXPECT_EQ(r.GetBottom(), bottom);
}

// [x1, x2] x [y1, y2]
QXRectangle2D Box(double x1, double x2, double y1, double y2)
{
    return QXRectangle2D(x1, x2, y1, y2);
}

TEST(QXRectangle2DTest, Construction)
{
    QXRectangle2D r;
    EXPECT_TRUE(r.IsEmpty());
    r.Unite(3, 4);
    EXPECT_FALSE(r.IsEmpty());
    // The first united point becomes both corners, so left = right = 3 and top = bottom = 4. The
    // second point (1, 6) then lowers left to 1 and raises top to 6.
    ExpectBox(r, 3, 4, 3, 4);
    r.Unite(1, 6);
    ExpectBox(r, 1, 6, 3, 4);

    // The point is the top-left corner, and the bottom is its y plus the height argument: 20 +
    // (-8) = 12. GetHeight returns top minus bottom, 20 - 12 = 8.
    const QXRectangle2D hanging(QXPoint2D(10, 20), 5, -8);
    ExpectBox(hanging, 10, 20, 15, 12);
    EXPECT_EQ(hanging.GetHeight(), 8.0);
    const QXRectangle2D standing(QXPoint2D(10, 20), 5, 8);
    EXPECT_EQ(standing.GetBottom(), 28.0);
    // With a height argument of 8 the bottom is 28, above the top of 20, so GetHeight turns
    // negative.
    EXPECT_EQ(standing.GetHeight(), -8.0);

    // The four-number constructor orders its arguments: x values 5 and 1 give left 1 and right 5,
    // and y values 2 and 9 give top 9 and bottom 2.
    ExpectBox(QXRectangle2D(5, 1, 2, 9), 1, 9, 5, 2);
    const QXPoint2D centre = Box(0, 10, 0, 4).GetCenter();
    EXPECT_EQ(centre.x, 5.0);
    EXPECT_EQ(centre.y, 2.0);
}

TEST(QXRectangle2DTest, PointsOnTheEdgesAreInside)
{
    const QXRectangle2D r = Box(0, 10, 0, 5);
    for (const QXPoint2D& p : {QXPoint2D(0, 0), QXPoint2D(10, 5), QXPoint2D(0, 5), QXPoint2D(10, 0),
                               QXPoint2D(5, 0), QXPoint2D(0, 2.5), QXPoint2D(5, 2.5)})
        EXPECT_TRUE(r.IsPtInside(p)) << p.x << ", " << p.y;
    // A point just past the right edge, or just below the bottom edge, is outside.
    EXPECT_FALSE(r.IsPtInside(10.0001, 1));
    EXPECT_FALSE(r.IsPtInside(1, -0.0001));
}

TEST(QXRectangle2DTest, IntersectIsTheOverlapTest)
{
    const QXRectangle2D r = Box(0, 10, 0, 10);
    // IsInside(other) answers whether other lies within r, so "around" is false. "touching" shares
    // the x = 10 edge and is neither intersecting nor outside.
    struct
    {
        const char* what;
        QXRectangle2D other;
        bool intersect, outside, inside;
    } const cases[] = {
        {"overlapping corners", Box(5, 15, 5, 15), true, false, false},
        {"identical", Box(0, 10, 0, 10), true, false, true},
        {"same x edges", Box(0, 10, 2, 8), true, false, true},
        {"same y edges", Box(2, 8, 0, 10), true, false, true},
        {"touching", Box(10, 20, 0, 10), false, false, false},
        {"within", Box(2, 8, 2, 8), true, false, true},
        {"apart", Box(11, 20, 0, 10), false, true, false},
        {"around", Box(-1, 11, -1, 11), true, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(r.Intersect(c.other), c.intersect) << c.what;
        // Intersect is checked in both directions, since either box may be the receiver.
        EXPECT_EQ(c.other.Intersect(r), c.intersect) << c.what;
        EXPECT_EQ(r.IsOutside(c.other), c.outside) << c.what;
        EXPECT_EQ(r.IsInside(c.other), c.inside) << c.what;
    }
}

TEST(QXRectangle2DTest, EmptyFlagTravelsWithCopiesAndUniteIgnoresEmptyBoxes)
{
    const QXRectangle2D empty;
    QXRectangle2D copy(empty);
    // The empty flag is copied along with the coordinates.
    EXPECT_TRUE(copy.IsEmpty());
    copy.Unite(3, 4);
    ExpectBox(copy, 3, 4, 3, 4); // not pulled out to the origin

    QXRectangle2D box = Box(2, 4, 2, 4);
    box.Unite(empty);
    // Uniting with an empty box leaves (2, 4)-(4, 2) unchanged.
    ExpectBox(box, 2, 4, 4, 2);
    EXPECT_FALSE(box.IsEmpty());

    QXRectangle2D grown;
    grown.Unite(Box(2, 4, 2, 4)); // an empty box takes the other's corners
    ExpectBox(grown, 2, 4, 4, 2);

    // Assignment also carries the empty flag back into a box that held corners.
    box = empty;
    EXPECT_TRUE(box.IsEmpty());
}

TEST(QXRectangle2DTest, UniteWithAPolygonTakesItsVertexPoints)
{
    QXPolygon2D polygon;
    polygon.AddVertex(QXPoint2D(1, 1));
    polygon.AddVertex(QXPoint2D(3, -2), Quadrix::Math::eArcVertex, 50); // the radius does not widen it
    QXRectangle2D r;
    r.Unite(polygon);
    // The box spans only the two vertices: left 1, right 3, top 1, bottom -2.
    ExpectBox(r, 1, 1, 3, -2);
    // An empty polygon adds no points, so the box is unchanged.
    r.Unite(QXPolygon2D());
    ExpectBox(r, 1, 1, 3, -2);
}
} // namespace
