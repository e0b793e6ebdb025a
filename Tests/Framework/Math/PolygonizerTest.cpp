#include "Framework/Math/CurvePolygonizer.h"
#include "Framework/Math/PolygonShapes.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PolygonShapes;
using namespace Quadrix::Math;
using QXFC::Math::CurvePolygonizer;

namespace
{
QXPolygon2D Typed(std::initializer_list<std::pair<QXPoint2D, EVertexType>> vertices, bool closed)
{
    QXPolygon2D p;
    for (const auto& [point, type] : vertices)
        p.AddVertex(point, type, type == eArcVertex ? 1.0 : 0.0);
    p.SetClosed(closed);
    return p;
}

QXPolygon2D Polygonized(const QXPolygon2D& p, bool markSpline = false, int16_t level = 8)
{
    QXPolygon2D out;
    EXPECT_TRUE(p.GetPolygonized(out, markSpline, level, 0.5, 5));
    return out;
}

uint32_t CountOfType(const QXPolygon2D& p, EVertexType type)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < p.GetVertexCount(); ++i)
        count += p.GetVertexType(i) == type ? 1 : 0;
    return count;
}

TEST(PolygonizerTest, CornersComeBackAsTheyAre)
{
    ExpectPoints(Polygonized(UnitSquare(false)), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const QXPolygon2D closed = Polygonized(UnitSquare());
    ExpectPoints(closed, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_TRUE(closed.IsClosed());
    EXPECT_FALSE(Polygonized(UnitSquare(false)).IsClosed());

    // A repeated first point closes the outline and loses the first working vertex.
    const QXPolygon2D repeated = Polygonized(Make({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, false));
    ExpectPoints(repeated, {{1, 0}, {1, 1}, {0, 0}, {1, 0}});
    EXPECT_TRUE(repeated.IsClosed());

    QXPolygon2D one = Make({{3, 3}});
    QXPolygon2D out = UnitSquare();
    EXPECT_TRUE(one.GetPolygonized(out, false, 8, 0.5, 5));
    EXPECT_EQ(out.GetVertexCount(), 0u);

    // The result may be the polygon itself.
    QXPolygon2D self = UnitSquare();
    self.GetPolygonized(self, false, 8, 0.5, 5);
    EXPECT_EQ(self.GetVertexCount(), 5u);
}

TEST(PolygonizerTest, OneBezierVertexBecomesTheQuadraticCurve)
{
    const QXPolygon2D p =
        Typed({{{0, 0}, eCornerVertex}, {{4, 4}, eBezierVertex}, {{8, 0}, eCornerVertex}}, false);
    const QXPolygon2D out = Polygonized(p, true);
    ASSERT_EQ(out.GetVertexCount(), 257u);
    EXPECT_EQ(out.GetVertexType(0), eCornerVertex);
    EXPECT_EQ(CountOfType(out, eCubicVertex), 256u); // marked as spline points
    for (uint32_t j = 0; j <= 256; j += 32)
    {
        const double t = j / 256.0;
        // (1 - t)^2 (0, 0) + 2 t (1 - t) (4, 4) + t^2 (8, 0)
        ExpectNear(out.GetVertexAt(j), 8 * t * (1 - t) + 8 * t * t, 8 * t * (1 - t));
    }
    EXPECT_EQ(CountOfType(Polygonized(p, false), eCubicVertex), 0u);

    // Depth from the caller: 2^level pieces, capped.
    EXPECT_EQ(Polygonized(p, false, 2).GetVertexCount(), 5u);
    EXPECT_EQ(Polygonized(p, false, 0).GetVertexCount(), 2u);
    EXPECT_EQ(Polygonized(p, false, 1000).GetVertexCount(), (1u << CurvePolygonizer::kMaxSplineLevel) + 1u);
}

TEST(PolygonizerTest, CubicVerticesLieOnTheirCurve)
{
    const QXPolygon2D p =
        Typed({{{0, 0}, eCornerVertex}, {{1, 1}, eCubicVertex}, {{2, 0}, eCornerVertex}}, false);
    // The control point solves "the middle of the piece is the vertex": (1, 2).
    std::vector<QXPolygon2D::SExtVertex> work(3);
    for (uint32_t i = 0; i < 3; ++i)
    {
        work[i].point = p.GetVertexAt(i);
        work[i].type = p.GetVertexType(i);
    }
    p.CalculatePolyline(work, 30);
    ExpectNear(work[1].controlPt, 1, 2);
    ExpectNear(work[0].controlPt, 0, 0); // corners keep theirs
    p.SwapControlPts(work);
    ExpectNear(work[1].point, 1, 2);
    ExpectNear(work[1].controlPt, 1, 1);

    // Five passes come close; the polygon itself is not changed.
    const QXPolygon2D out = Polygonized(p);
    ExpectNear(out.GetVertexAt(128), 1, 1, 0.005);
    EXPECT_EQ(p.GetVertexType(1), eCubicVertex);
    ExpectNear(p.GetVertexAt(1), 1, 1);
}

TEST(PolygonizerTest, AClosedOutlineOfCurveVertices)
{
    QXPolygon2D p = UnitSquare();
    for (uint32_t i = 0; i < 4; ++i)
        p.SetVertexType(i, eBezierVertex);
    const QXPolygon2D out = Polygonized(p);
    // Four curves between the side midpoints, and the first point again.
    ASSERT_EQ(out.GetVertexCount(), 4u * 256u + 1u);
    EXPECT_TRUE(out.IsClosed());
    ExpectNear(out.GetVertexAt(out.GetVertexCount() - 1), out.GetVertexAt(0).x, out.GetVertexAt(0).y);
    ExpectNear(out.GetVertexAt(255), 0.5, 0); // vertex 0's curve ends midway along the bottom
    for (uint32_t i = 0; i < out.GetVertexCount(); ++i)
        EXPECT_TRUE(p.IsPtInOrOnPoly2D(out.GetVertexAt(i), 1e-7)) << i;
}

TEST(PolygonizerTest, ArcVerticesBecomeTheFilletOfTheShorterLeg)
{
    struct
    {
        const char* name;
        QXPoint2D end;
        uint32_t count;
    } const cases[] = {
        {"equal legs: the tangent points are the leg ends", {10, 10}, 1u + 255u + 1u},
        {"a shorter second leg: the first keeps a straight part", {10, 4}, 1u + 1u + 255u + 1u},
        {"parallel legs: no fillet", {20, 0}, 2u},
    };
    for (const auto& c : cases)
    {
        const QXPolygon2D p =
            Typed({{{0, 0}, eCornerVertex}, {{10, 0}, eArcVertex}, {c.end, eCornerVertex}}, false);
        const QXPolygon2D out = Polygonized(p);
        EXPECT_EQ(out.GetVertexCount(), c.count) << c.name;
    }

    // Equal legs: a quarter circle about (0, 10) from (0, 0) to (10, 10).
    const QXPolygon2D out = Polygonized(
        Typed({{{0, 0}, eCornerVertex}, {{10, 0}, eArcVertex}, {{10, 10}, eCornerVertex}}, false));
    for (uint32_t i = 0; i < out.GetVertexCount(); ++i)
        EXPECT_NEAR(out.GetVertexAt(i).DistanceTo(QXPoint2D(0, 10)), 10.0, 1e-9) << i;
    ExpectNear(out.GetVertexAt(128), 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5));

    // A shorter second leg: the straight part of the first leg ends at (6, 0).
    const QXPolygon2D cut =
        Polygonized(Typed({{{0, 0}, eCornerVertex}, {{10, 0}, eArcVertex}, {{10, 4}, eCornerVertex}}, false));
    ExpectNear(cut.GetVertexAt(1), 6, 0);
    ExpectNear(cut.GetVertexAt(cut.GetVertexCount() - 1), 10, 4);
}

TEST(PolygonizerTest, FilletGeometry)
{
    QXPoint2D tangentA, tangentB, centre;
    double radius = 0, start = 0, sweep = 0;
    ASSERT_TRUE(CurvePolygonizer::CalcChamfer(QXPoint2D(0, 0), QXPoint2D(10, 0), QXPoint2D(10, 10), tangentA,
                                              tangentB, centre, radius, start, sweep));
    ExpectNear(centre, 0, 10);
    EXPECT_NEAR(radius, 10, 1e-9);
    EXPECT_NEAR(start, 180, 1e-9); // 0 degrees along +y, clockwise positive
    EXPECT_NEAR(sweep, -90, 1e-9);
    EXPECT_FALSE(CurvePolygonizer::CalcChamfer(QXPoint2D(0, 0), QXPoint2D(5, 0), QXPoint2D(10, 0), tangentA,
                                               tangentB, centre, radius, start, sweep));
    // A leg of no length gives no centre.
    EXPECT_FALSE(CurvePolygonizer::CalcChamfer(QXPoint2D(0, 0), QXPoint2D(10, 0), QXPoint2D(10, 0), tangentA,
                                               tangentB, centre, radius, start, sweep));
    ExpectNear(CurvePolygonizer::NextLoc(90, QXPoint2D(1, 1), 2), 3, 1);
}

TEST(PolygonizerTest, UnknownVertexTypesAddNothing)
{
    QXPolygon2D p =
        Typed({{{0, 0}, eCornerVertex}, {{5, 5}, eCornerVertex}, {{10, 0}, eCornerVertex}}, false);
    p.SetVertexType(1, static_cast<EVertexType>(7));
    ExpectPoints(Polygonized(p), {{0, 0}, {10, 0}});
}

class PolygonizerHostTest : public ModuleHostTest
{
protected:
    void SetUp() override { Enter(); } // three-point arcs find their centres through the host
};

TEST_F(PolygonizerHostTest, TheSecondArcKindAddsTheArcThroughItsNeighbours)
{
    const QXPolygon2D p =
        Typed({{{-10, 0}, eCornerVertex}, {{0, 10}, eSecondArcVertex}, {{10, 0}, eCornerVertex}}, false);
    QXPolygon2D out;
    ASSERT_TRUE(p.GetPolygonized(out, false, 8, 45.0, 5));
    // Half a circle in pieces of less than 45 degrees: 5 pieces, each a corner and an arc vertex.
    EXPECT_EQ(out.GetVertexCount(), 11u);
    EXPECT_EQ(CountOfType(out, eArcVertex), 5u);
    ExpectNear(out.GetVertexAt(10), 10, 0);
    for (uint32_t i = 0; i < out.GetVertexCount(); i += 2)
        EXPECT_NEAR(out.GetVertexAt(i).Magnitude(), 10.0, 1e-9) << i;

    // A tolerance that is not positive, or one whose arc would pass the piece cap, is refused.
    for (const double tol : {0.0, -1.0, 1e-4})
    {
        out = UnitSquare();
        EXPECT_FALSE(p.GetPolygonized(out, false, 8, tol, 5));
        EXPECT_EQ(out.GetVertexCount(), 0u);
    }
    // Without such a vertex the tolerance plays no part.
    EXPECT_TRUE(UnitSquare().GetPolygonized(out, false, 8, 0.0, 5));
}
// The relaxation of the cubic control points ends however many passes are asked.
TEST(PolygonizerTest, PassesAreBounded)
{
    const QXPolygon2D p = Typed({{{0, 0}, eCornerVertex},
                                 {{1, 1}, eCubicVertex},
                                 {{2, 0}, eCubicVertex},
                                 {{3, 1}, eCubicVertex},
                                 {{4, 0}, eCornerVertex}},
                                false);
    QXPolygon2D few;
    QXPolygon2D many;
    ASSERT_TRUE(p.GetPolygonized(few, false, 8, 0.5, 200));
    ASSERT_TRUE(p.GetPolygonized(many, false, 8, 0.5, 4000000000u));
    ASSERT_EQ(many.GetVertexCount(), few.GetVertexCount());
    for (uint32_t i = 0; i < few.GetVertexCount(); ++i)
    {
        EXPECT_NEAR(many.GetVertexAt(i).x, few.GetVertexAt(i).x, 1e-12) << i;
        EXPECT_NEAR(many.GetVertexAt(i).y, few.GetVertexAt(i).y, 1e-12) << i;
    }
}

TEST(PolygonizerTest, AnEmptyPolygonHasAnEmptyFirstLine)
{
    const QXPolygon2D empty;
    QXLine2D line;
    EXPECT_NO_THROW(line = empty.GetLineAt(0));
    EXPECT_EQ(line.GetLength(), 0.0);
}
} // namespace
