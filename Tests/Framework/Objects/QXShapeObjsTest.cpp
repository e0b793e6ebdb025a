#include "Framework/Objects/QXArcObj.h"
#include "Framework/Objects/QXLine2DObj.h"
#include "Framework/Objects/QXLocusObj.h"
#include "Framework/Objects/QXObjectTransform.h"
#include "Framework/Objects/QXPolygon2DObj.h"
#include "ObjectsFixture.h"

using namespace QXFC::QXObjects;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXPolygon2D;
using QXFC::Math::QXTransformMatrix;

namespace
{
class ShapeObjsTest : public ObjectsTest
{
protected:
    ShapeObjsTest() { Layer("L"); }

    Handle Box(double left, double top, double right, double bottom)
    {
        // WorldRect takes its sides in the order top, left, bottom, right, so the arguments are
        // reordered here.
        return drawing.CreateShape(StandIn::kBoxNode,
                                   StandIn::Shape::Box(WorldRect{top, left, bottom, right}));
    }
    static QXPolygon2D Square(double side, uint32_t extra = 0)
    {
        QXPolygon2D p;
        p.AddVertex(0, 0);
        p.AddVertex(side, 0);
        p.AddVertex(side, side);
        p.AddVertex(0, side);
        for (uint32_t i = 0; i < extra; ++i)
            p.AddVertex(-1.0 - i, side / 2);
        p.SetClosed(true);
        return p;
    }
    static QXTransformMatrix Rotation(double degrees, const QXPoint3D& offset = QXPoint3D(0, 0, 0))
    {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        TransformMatrix m{};
        // The rotation is laid out for row vectors: (x, y) turns to (x cos - y sin, x sin + y
        // cos), so 90 degrees takes (1, 0) to (0, 1) before the offset is added.
        m.mat[0][0] = std::cos(a);
        m.mat[0][1] = std::sin(a);
        m.mat[1][0] = -std::sin(a);
        m.mat[1][1] = std::cos(a);
        m.mat[2][2] = 1;
        m.SetRow(TransformMatrix::kRowOffset, offset);
        return QXTransformMatrix(m);
    }
};

TEST_F(ShapeObjsTest, ArcsLinesAndLociFromGeometry)
{
    // A negative radius gives the same full circle as a positive one, reported with radius 5.
    for (const double radius : {5.0, -5.0})
    {
        QXArcObj arc(QXPoint2D(0, 0), radius);
        EXPECT_TRUE(QXArcObj::IsArcObject(arc));
        const WorldRect box = Bounds(arc);
        EXPECT_EQ(box.top, 5);
        EXPECT_EQ(box.left, -5);
        double start = -1, sweep = -1;
        EXPECT_TRUE(arc.GetAngles(start, sweep));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(sweep, 360);
        EXPECT_EQ(arc.GetRadius(), 5);
    }
    EXPECT_EQ(QXLine2DObj(1, 1, 1 + 5e-8, 1).GetThisObject(), nullptr);
    QXLine2DObj line(1, 1, 1 + 2e-7, 1);
    ASSERT_NE(line.GetThisObject(), nullptr);
    line.SetLine(QXPoint2D(0, 0), QXPoint2D(4, 4));
    line.SetStartPoint(QXPoint2D(1, 2));
    EXPECT_EQ(line.GetStartPoint(), QXPoint2D(1, 2));
    EXPECT_EQ(line.GetEndPoint(), QXPoint2D(4, 4));
    EXPECT_EQ(QXLine2DObj(nullptr).GetStartPoint().x, kMaxLegalWorldCoord);

    QXLocus2DObj locus(QXPoint2D(3, 4));
    EXPECT_TRUE(QXLocus2DObj::IsLocus2DObject(locus));
    EXPECT_EQ(locus.GetPoint(), QXPoint2D(3, 4));

    QXLocus3DObj locus3(QXPoint3D(1, 1, 1));
    // The locus takes the matrix into its point: (1,1,1) plus offset (1,2,3) gives (2,3,4), and
    // applying (1,0,0) afterwards gives (3,3,4).
    locus3.SetObjectMatrix(QXTransformMatrix(QXPoint3D(1, 2, 3)));
    EXPECT_EQ(locus3.GetPoint(), QXPoint3D(2, 3, 4));
    locus3.ApplyObjectMatrix(QXTransformMatrix(QXPoint3D(1, 0, 0)));
    EXPECT_EQ(locus3.GetPoint(), QXPoint3D(3, 3, 4));
    QXTransformMatrix m(QXPoint3D(7, 7, 7));
    locus3.GetObjectMatrix(m);
    // The offset read back is zero, overwriting the (7,7,7) the matrix started with, because the
    // move went into the point rather than into a stored matrix.
    EXPECT_EQ(m.GetOffset(), QXPoint3D(0, 0, 0));
}

TEST_F(ShapeObjsTest, ARectangleShowsFourCornersAndMovesThem)
{
    // Arguments are left 0, top 10, right 20, bottom 0, so vertex 1 is the top-right corner (20,
    // 10).
    QXPolygon2DObj rect(Box(0, 10, 20, 0));
    EXPECT_EQ(rect.GetVertexCount(), 4u);
    EXPECT_EQ(rect.GetVertexPoint(1), QXPoint2D(20, 10));
    EXPECT_EQ(rect.GetVertexPoint(4).x, kMaxLegalWorldCoord);
    EXPECT_TRUE(rect.IsVertexCorner(2));
    EXPECT_FALSE(rect.IsVertexArc(2));
    EXPECT_TRUE(rect.IsClosed());

    // A box keeps four corners, so an added corner stretches the box to take in (30, -5) instead
    // of adding a fifth vertex.
    rect.AddCornerVertex(30, -5, false);
    WorldRect box = Bounds(rect);
    EXPECT_EQ((std::vector<double>{box.left, box.top, box.right, box.bottom}),
              (std::vector<double>{0, 10, 30, -5}));
    // Setting a corner moves that corner; the opposite one stays.
    rect.SetCornerVertex(0, QXPoint2D(5, 8), false);
    box = Bounds(rect);
    EXPECT_EQ((std::vector<double>{box.left, box.top, box.right, box.bottom}),
              (std::vector<double>{5, 8, 30, -5}));

    QXPolygon2D read;
    rect.GetPolygon(read);
    ASSERT_EQ(read.GetVertexCount(), 4u);
    // Vertex 2 is the bottom-right corner, now at (30, -5) after the stretch.
    EXPECT_EQ(read.GetVertexAt(2), QXPoint2D(30, -5));
}

TEST_F(ShapeObjsTest, SetPolygonGrowsAndShrinksTheVertexList)
{
    struct Case
    {
        uint32_t objectVertices, polygonVertices;
    };
    // The cases shrink five vertices to three, grow four to six, and replace four with four.
    for (const Case c : {Case{5, 3}, Case{4, 6}, Case{4, 4}})
    {
        QXPolygon2D start = Square(1, c.objectVertices - 4);
        QXPolygon2DObj object(start);
        QXPolygon2D target;
        for (uint32_t i = 0; i < c.polygonVertices; ++i)
            target.AddVertex(10.0 + i, 2.0 * i,
                             i == 1 ? Quadrix::Math::eArcVertex : Quadrix::Math::eCornerVertex,
                             i == 1 ? 0.5 : 0.0);
        target.SetClosed(false);
        object.SetPolygon(target);
        QXPolygon2D back;
        object.GetPolygon(back);
        ASSERT_EQ(back.GetVertexCount(), c.polygonVertices) << c.objectVertices;
        for (uint32_t i = 0; i < c.polygonVertices; ++i)
            EXPECT_EQ(back.GetVertexAt(i), target.GetVertexAt(i)) << i;
        // The arc vertex at index 1 keeps the 0.5 radius it was given.
        EXPECT_EQ(object.GetVertexRadius(1), 0.5);
        EXPECT_FALSE(object.IsClosed());
    }
}

TEST_F(ShapeObjsTest, VertexRadiiConversionsAndHoles)
{
    QXPolygon2DObj object;
    object.AddCornerVertex(0, 0, false);
    object.AddArcVertex(QXPoint2D(4, 0), 0.0, false);
    object.AddArcVertex(QXPoint2D(4, 6), 2.5, false);
    EXPECT_EQ(object.GetVertexRadius(1), 2.0); // the host's greatest radius for it
    EXPECT_EQ(object.GetVertexRadius(2), 2.5);
    EXPECT_EQ(object.GetVertexMaxRadius(0), 0.0);
    EXPECT_EQ(object.GetVertexRadius(9), 0.0);

    QXPolygon2DObj polygon(Square(4));
    polygon.ConvertToPolygon(0);
    EXPECT_TRUE(QXPolygon2DObj::IsPolygon2DObject(polygon));
    // An auxiliary object attached to a plain polygon is not counted as a hole.
    polygon.AttachAuxObject(QXPolygon2DObj(Square(1)));
    EXPECT_EQ(polygon.GetHoleObjectsCount(), 0u); // holes belong to polylines
    polygon.AddHoleObject(Square(1));
    polygon.AddHoleObject(Square(2));
    // Adding holes turns the polygon into a polyline.
    EXPECT_TRUE(QXPolygon2DObj::IsPolyline2DObject(polygon));
    EXPECT_EQ(polygon.GetHoleObjectsCount(), 2u);
    EXPECT_NE(polygon.GetHoleObjectAt(1), nullptr);
    EXPECT_EQ(polygon.GetHoleObjectAt(2), nullptr);
}

TEST_F(ShapeObjsTest, TransformationFollowsEachKindThroughNestedGroupsAndHoles)
{
    const Handle outer = Group(drawing.CurrentLayer());
    const Handle inner = In(outer, Group(nullptr));
    const Handle line = In(inner, Line(0, 0, 1, 0));
    const Handle box = In(outer, Box(0, 2, 2, 0));
    QXPolygon2DObj holed(Square(4));
    holed.AddHoleObject(Square(1));
    In(inner, holed);
    const Handle symbol = In(inner, drawing.CreateObject(StandIn::kSymbolNode, nullptr));

    const QXTransformMatrix move(QXPoint3D(10, 0, 0));
    QXObject(outer).TransformObject(move, false, true);
    EXPECT_EQ(QXLine2DObj(line).GetStartPoint(), QXPoint2D(10, 0));
    EXPECT_EQ(Bounds(box).left, 10);
    // The holed shape's vertex 1 moves from (4, 0) to (14, 0), and its hole's vertex 1 moves from
    // (1, 0) to (11, 0), so holes move with their outline.
    EXPECT_EQ(holed.GetVertexPoint(1), QXPoint2D(14, 0));
    EXPECT_EQ(QXPolygon2DObj(holed.GetHoleObjectAt(0)).GetVertexPoint(1), QXPoint2D(11, 0));
    QXTransformMatrix m;
    QXObject(symbol).GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(0, 0, 0)); // 3-D gate closed
    // Now only the 3-D gate is open: the symbol takes the offset and the 2-D line stays where the
    // first call left it.
    QXObject(outer).TransformObject(move, true, false);
    QXObject(symbol).GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(10, 0, 0));
    EXPECT_EQ(QXLine2DObj(line).GetStartPoint(), QXPoint2D(10, 0)); // 2-D gate closed
}

// A box turned by other than a right angle becomes a polygon: the wrapper and
// the group walk both go on with the new object.
TEST_F(ShapeObjsTest, ARotatedBoxThatIsReplacedHandsBackItsSuccessor)
{
    const Handle group = Group(drawing.CurrentLayer());
    const Handle box = In(group, Box(0, 2, 2, 0));
    const Handle after = In(group, Line(0, 0, 1, 0));
    QXObject(group).TransformObject(Rotation(45), false, true);
    EXPECT_FALSE(drawing.Contains(box));
    const Handle replaced = drawing.FirstMember(group);
    EXPECT_EQ(drawing.TypeOf(replaced), StandIn::kPolygonNode);
    // The line after the box turns 45 degrees, so its end (1, 0) becomes (cos 45, sin 45), which
    // can only happen if the walk went on past the replaced box.
    EXPECT_NEAR(QXLine2DObj(after).GetEndPoint().y, std::sqrt(0.5), 1e-12); // the walk went on

    QXObject single(Box(0, 2, 2, 0));
    single.TransformObject(Rotation(30), false, true);
    // The wrapper now holds the replacement object, so its type reads as polygon.
    EXPECT_EQ(single.GetType(), StandIn::kPolygonNode);
}

// A 3-D polygon made and read through the host's routines moves vertex by vertex
// with its group, through the 3-D gate only; the line beside it, through the 2-D one.
TEST_F(ShapeObjsTest, AThreeDPolygonInAGroupMovesByTheMatrix)
{
    // Vertices of the 3-D polygon are numbered from 1, so vertex(1) reads the first point added.
    const Handle poly = reinterpret_cast<Handle>(HX_Create3DPoly(gCBP));
    ASSERT_EQ(drawing.TypeOf(poly), StandIn::qPolyNode);
    for (const WorldPt3& p : {WorldPt3{1, 0, 2}, WorldPt3{0, 3, -1}, WorldPt3{-2, -2, 0}})
        HX_Add3DVertex(gCBP, poly, &p, true);
    ASSERT_EQ(HX_CountVertices(gCBP, poly), 3);
    const Handle group = Group(drawing.CurrentLayer());
    In(group, poly);
    const Handle line = In(group, Line(0, 0, 1, 0));
    auto vertex = [&](short i)
    {
        WorldPt3 p{-99, -99, -99};
        HX_Get3DVertex(gCBP, poly, i, &p);
        return QXPoint3D(p);
    };

    const QXTransformMatrix turnAndLift = Rotation(90, QXPoint3D(10, 0, 5));
    QXObject(group).TransformObject(turnAndLift, false, true);
    EXPECT_EQ(vertex(1), QXPoint3D(1, 0, 2)); // 3-D gate closed
    const QXPoint2D lineEnd = QXLine2DObj(line).GetEndPoint();
    EXPECT_NEAR(lineEnd.x, 10, 1e-9);
    EXPECT_NEAR(lineEnd.y, 1, 1e-9);
    QXObject(group).TransformObject(turnAndLift, true, false);
    // Each point is turned 90 degrees about z and then lifted by (10, 0, 5): (1,0,2) becomes
    // (0,1,2) and then (10,1,7).
    const QXPoint3D expected[] = {{10, 1, 7}, {7, 0, 4}, {12, -2, 5}};
    for (short i = 1; i <= 3; ++i)
    {
        const QXPoint3D p = vertex(i);
        EXPECT_NEAR(p.x, expected[i - 1].x, 1e-9) << i;
        EXPECT_NEAR(p.y, expected[i - 1].y, 1e-9) << i;
        EXPECT_NEAR(p.z, expected[i - 1].z, 1e-9) << i;
    }
    EXPECT_EQ(QXLine2DObj(line).GetEndPoint(), lineEnd); // 2-D gate closed
    EXPECT_EQ(vertex(4), QXPoint3D(-99, -99, -99));      // past the last: untouched
}

TEST_F(ShapeObjsTest, TheEntityMatrixSubstituteCoversOnlyTheOldHostVersions)
{
    struct Case
    {
        HostVersion version;
        bool substitute;
    };
    // The substitute applies from 12.0.0 up to 12.5.1 only; 12.5.2 and later, 11.x and 13 onward
    // go without it.
    for (const Case c :
         {Case{{12, 0, 0}, true}, Case{{12, 4, 3}, true}, Case{{12, 5, 1}, true}, Case{{12, 5, 2}, false},
          Case{{12, 6, 0}, false}, Case{{11, 9, 9}, false}, Case{{13, 0, 0}, false}, Case{{17, 0, 0}, false}})
        EXPECT_EQ(NeedsEntityMatrixSubstitute(c.version), c.substitute)
            << int(c.version.version) << "." << int(c.version.revision) << "." << int(c.version.subRevision);

    // The stand-in is a newer host: a mesh takes its matrix through the host call.
    QXObject mesh(drawing.CreateObject(StandIn::kMeshNode, drawing.CurrentLayer()));
    mesh.SetObjectMatrix(QXTransformMatrix(QXPoint3D(1, 2, 3)));
    QXTransformMatrix m;
    mesh.GetObjectMatrix(m);
    EXPECT_EQ(m.GetOffset(), QXPoint3D(1, 2, 3));
}
} // namespace
