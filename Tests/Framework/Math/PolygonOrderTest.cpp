#include "Framework/Math/MathUtils.h"
#include "Framework/Math/PolygonShapes.h"

#include "Support/CpuTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace PolygonShapes;
using namespace Quadrix::Math;

namespace
{
TEST(PolygonOrderTest, ReversingMovesTheAttributesOnlyWhenAsked)
{
    for (const bool attributes : {false, true})
    {
        QXPolygon2D p;
        p.AddVertex(1, 1, eArcVertex, 2.5);
        p.AddVertex(2, 2);
        p.AddVertex(3, 3);
        p.SetVertexVisible(0, false);
        p.ReversePoints(attributes);
        ExpectPoints(p, {{3, 3}, {2, 2}, {1, 1}});
        const uint32_t arcAt = attributes ? 2 : 0;
        EXPECT_EQ(p.GetVertexType(arcAt), eArcVertex) << attributes;
        EXPECT_EQ(p.GetArcVertexRadius(arcAt), 2.5);
        EXPECT_FALSE(p.GetVertexVisible(arcAt));
        EXPECT_EQ(p.GetVertexType(2 - arcAt), eCornerVertex);
    }
}

TEST(PolygonOrderTest, ValidityCountsConsecutiveStepsLongerThanTheTolerance)
{
    struct
    {
        QXPolygon2D polygon;
        double tol;
        bool valid;
    } const cases[] = {
        {Make({{0, 0}, {1, 0}, {1, 0}}), 0.001, false},        // two of three coincide
        {Make({{0, 0}, {1, 0}, {2, 0}}), 0.001, true},         // collinear but apart
        {Make({{0, 0}, {1, 0}, {2, 0}}), 1.0, false},          // steps of exactly the tolerance do not count
        {Make({{0, 0}, {0, 0}, {1, 0}, {1, 1}}), 0.001, true}, // a leading repeat is skipped
        {Make({{0, 0}, {1, 0}}), 0.001, false},                // fewer than 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.polygon.IsValidPolygon(c.tol), c.valid) << c.polygon.GetVertexCount() << " " << c.tol;
}

TEST(PolygonOrderTest, CleanUpDropsVerticesNearTheLastOneKept)
{
    QXPolygon2D p = Make({{0, 0}, {0.5, 0}, {0.9, 0}, {2, 0}}, false);
    p.CleanUpPolygon(1.0);
    ExpectPoints(p, {{0, 0}, {2, 0}});

    // A vertex at exactly the tolerance stays; the closing pair is not compared.
    QXPolygon2D q = Make({{0, 0}, {1, 0}, {1.5, 0}, {1, 1}, {0, 0}});
    q.CleanUpPolygon(1.0);
    ExpectPoints(q, {{0, 0}, {1, 0}, {1, 1}, {0, 0}});

    double minX, maxX, minY, maxY;
    p.GetPolygonBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(maxX, 2.0);
}

TEST(PolygonOrderTest, FeaturePreservingCleanUpDropsStraightRunsAndSpikes)
{
    struct
    {
        bool preserveLong;
        double minLength;
        uint32_t count;
    } const open[] = {{false, 0.0, 2}, {true, 0.5, 3}, {true, 2.0, 2}};
    for (const auto& c : open)
    {
        QXPolygon2D p = Make({{0, 0}, {1, 0}, {2, 0}}, false);
        p.CleanUp_FeaturePreserving(c.preserveLong, 1e-7, c.minLength);
        EXPECT_EQ(p.GetVertexCount(), c.count) << c.preserveLong << " " << c.minLength;
    }

    // A closed square with a midpoint on each side, one of them at vertex 0,
    // and a spike that turns back.
    QXPolygon2D square = Make({{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 1.5}, {0, 0}});
    square.CleanUp_FeaturePreserving(false, 1e-7, 0.0);
    ExpectPoints(square, {{2, 0}, {2, 2}, {0, 2}, {0, 0}});

    // The ends of an open polyline stay even when they lie on a straight run.
    QXPolygon2D run = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    run.CleanUp_FeaturePreserving(false, 1e-7, 0.0);
    ExpectPoints(run, {{0, 0}, {3, 0}});
}

TEST(PolygonOrderTest, SelfIntersection)
{
    struct
    {
        const char* name;
        QXPolygon2D polygon;
        bool crossing; // touchCounts false
        bool touching; // touchCounts true
    } const cases[] = {
        {"square", UnitSquare(), false, false},
        {"bow-tie", Make({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), true, true},
        {"bow-tie with a repeated closing point", Make({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}), true, true},
        {"L-shape", LShape(), false, false},
        // Vertex (2, 0) lies inside the opposite edge: a touch, not a crossing.
        {"vertex on an edge", Make({{0, 0}, {4, 0}, {4, 4}, {2, 0}}), false, true},
        {"triangle", Make({{0, 0}, {1, 0}, {0, 1}}), false, false},
        // Open polylines: their last segment counts, a closing one does not exist.
        {"open, crossed by its last segment", Make({{0, 0}, {2, 0}, {2, 1}, {1, -1}}, false), true, true},
        {"open spiral", Make({{0, 0}, {1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {2, -1}, {2, 3}, {9, 9}}, false),
         false, false},
        {"open, ends meeting as a bow-tie", Make({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}, false), true,
         true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.polygon.IsSelfIntersecting(false), c.crossing) << c.name;
        EXPECT_EQ(c.polygon.IsSelfIntersecting(true), c.touching) << c.name;
        EXPECT_EQ(c.polygon.IsSelfIntersectingBySweep(false), c.crossing) << c.name;
        EXPECT_EQ(c.polygon.IsSelfIntersectingBySweep(true), c.touching) << c.name;
    }
}

TEST(PolygonOrderTest, SelfIntersectionNearTheSegmentTolerance)
{
    // A vertex 1e-6 short of the opposite edge, and 1e-6 across it.
    for (const double gap : {1e-6, -1e-6})
    {
        const QXPolygon2D p = Make({{0, 0}, {4, 0}, {4, 4}, {2, gap}});
        EXPECT_EQ(p.IsSelfIntersecting(true), gap < 0) << gap;
        EXPECT_EQ(p.IsSelfIntersecting(false), gap < 0) << gap;
        EXPECT_EQ(p.IsSelfIntersectingBySweep(true), gap < 0) << gap;
        EXPECT_EQ(p.IsSelfIntersectingBySweep(false), gap < 0) << gap;
    }
}

TEST(PolygonOrderTest, SelfIntersectionOfALargeRingIsNotQuadratic)
{
    // 200,000 edges on a circle with one crossing chord at the end.
    QXPolygon2D ring;
    {
        QXPolygon2D::CLockForEdit lock(ring);
        const int n = 200000;
        for (int i = 0; i < n; ++i)
        {
            const double a = 2.0 * PI * i / n;
            ring.AddVertex(100.0 * std::cos(a), 100.0 * std::sin(a));
        }
    }
    const auto start = CpuTime::OfThisThread();
    EXPECT_FALSE(ring.IsSelfIntersecting(true));
    ring.AddVertex(-200, 0);
    EXPECT_TRUE(ring.IsSelfIntersecting(false));
    EXPECT_LT(CpuTime::OfThisThread() - start, std::chrono::seconds(20));
}

// 200,000 edges that all span the same x range, closed by a wall on the left;
// then a last tooth reaching across the wall.
TEST(PolygonOrderTest, SelfIntersectionOfAZigzagIsNotQuadratic)
{
    const int teeth = 200000;
    QXPolygon2D zigzag;
    {
        QXPolygon2D::CLockForEdit lock(zigzag);
        for (int i = 0; i < teeth; ++i)
            zigzag.AddVertex(i % 2, i);
        zigzag.AddVertex(-1, teeth - 1);
        zigzag.AddVertex(-1, 0);
    }
    const auto start = CpuTime::OfThisThread();
    EXPECT_FALSE(zigzag.IsSelfIntersecting(true));
    zigzag.InsertVertex(teeth / 2, -2, teeth / 2);
    EXPECT_TRUE(zigzag.IsSelfIntersecting(false));
    // A pass over every pair of edges would take minutes of processor time; the bound
    // leaves room for the sanitizers, and the machine's load does not count.
    EXPECT_LT(CpuTime::OfThisThread() - start, std::chrono::seconds(20));
}

// Every pair of edges that are not neighbours, judged one by one as the
// polygon's own rules say: the reference the sweep must agree with.
bool CrossesByEveryPair(const QXPolygon2D& p, bool touchCounts)
{
    const uint32_t n = p.GetVertexCount();
    if (n < 2) return false;
    uint32_t m = n;
    bool wraps = p.IsClosed();
    if (QXFC::Math::MathUtils::Equalish(p.GetVertexAt(0), p.GetVertexAt(n - 1), QXPoint2D::sEpsilon))
    {
        m = n - 1;
        wraps = true;
    }
    const uint32_t edges = wraps ? m : m - 1;
    auto a = [&](uint32_t i) { return p.GetVertexAt(i); };
    auto b = [&](uint32_t i) { return p.GetVertexAt((i + 1) % m); };
    auto holds = [touchCounts](double length, double d1, double d2)
    { return touchCounts ? length >= d1 && length >= d2 : length > d1 && length > d2; };
    auto crosses = [&](uint32_t i, uint32_t k)
    {
        QXPoint2D x;
        if (!QXLine2D(a(i), b(i)).IntersectLineSegments(a(k), b(k), x)) return false;
        auto sq = [](const QXPoint2D& u, const QXPoint2D& v)
        { return QXPoint2D::DistanceSqare(u.x, u.y, v.x, v.y); };
        return holds(sq(a(i), b(i)), sq(x, a(i)), sq(x, b(i))) &&
               holds(sq(a(k), b(k)), sq(x, a(k)), sq(x, b(k)));
    };
    for (uint32_t i = 0; i < edges; ++i)
        for (uint32_t k = i + 1; k < edges; ++k)
        {
            const bool neighbours = k == i + 1 || (wraps && (k + 1) % m == i);
            if (!neighbours && (crosses(i, k) || crosses(k, i))) return true;
        }
    return false;
}

TEST(PolygonOrderTest, SelfIntersectionAgreesWithEveryPairOnRandomPolygons)
{
    // Free points, and points on a small grid, where shared vertices, vertices
    // on edges, collinear overlaps and vertical edges abound.
    struct Kind
    {
        const char* name;
        bool grid;
        int gridSize;
    };
    std::mt19937 random(20240516);
    int crossing = 0;
    int simple = 0;
    for (const Kind& kind : {Kind{"free", false, 0}, Kind{"grid 4", true, 4}, Kind{"grid 2", true, 2}})
        for (int trial = 0; trial < 4000; ++trial)
        {
            std::uniform_int_distribution<int> count(2, 40);
            std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
            std::uniform_int_distribution<int> cell(0, kind.gridSize);
            const int n = count(random);
            QXPolygon2D p;
            for (int i = 0; i < n; ++i)
                p.AddVertex(kind.grid ? QXPoint2D(cell(random), cell(random))
                                      : QXPoint2D(coordinate(random), coordinate(random)));
            p.SetClosed(trial % 4 != 0);
            for (const bool touchCounts : {false, true})
            {
                const bool expected = CrossesByEveryPair(p, touchCounts);
                (expected ? crossing : simple)++;
                ASSERT_EQ(p.IsSelfIntersectingBySweep(touchCounts), expected)
                    << kind.name << " trial " << trial << " touchCounts " << touchCounts;
                ASSERT_EQ(p.IsSelfIntersecting(touchCounts), expected)
                    << kind.name << " trial " << trial << " touchCounts " << touchCounts;
            }
        }
    // Both answers are well represented.
    EXPECT_GT(crossing, 4000);
    EXPECT_GT(simple, 1500);
}

// Outlines of a few hundred vertices that run a long way in one direction
// before turning, so that the pairs are found between long stretches: each
// changed in one place, near or across another stretch.
TEST(PolygonOrderTest, SelfIntersectionOfLongStretchesAgreesWithEveryPair)
{
    constexpr int kCount = 400;
    const auto onCircle = [](int i, double radius, double turn = 1.0)
    {
        const double a = turn * 2.0 * PI * i / kCount;
        return QXPoint2D(radius * std::cos(a), radius * std::sin(a));
    };
    const auto circle = [&]
    {
        QXPolygon2D p;
        for (int i = 0; i < kCount; ++i)
            p.AddVertex(onCircle(i, 100.0));
        return p;
    };
    // Out along a half circle and back just inside it: two long stretches side by side.
    const auto hairpin = [&](double gap)
    {
        QXPolygon2D p;
        for (int i = 0; i <= kCount / 2; ++i)
            p.AddVertex(onCircle(i, 100.0));
        for (int i = kCount / 2; i >= 0; --i)
            p.AddVertex(onCircle(i, 100.0 - gap));
        return p;
    };
    const auto moved = [](QXPolygon2D p, uint32_t index, const QXPoint2D& to)
    {
        p.GetVertexAt(index) = to;
        return p;
    };
    const auto inserted = [](QXPolygon2D p, uint32_t index, const std::vector<QXPoint2D>& points)
    {
        for (std::size_t k = 0; k < points.size(); ++k)
            p.InsertVertex(index + static_cast<uint32_t>(k), points[k].x, points[k].y);
        return p;
    };
    const QXPoint2D right = onCircle(0, 100.0);
    const QXPoint2D top = onCircle(kCount / 4, 100.0);
    // The edge from vertex 0 to 1 of the circle, and a point a little inside its middle.
    const QXPoint2D firstMiddle = (onCircle(0, 100.0) + onCircle(1, 100.0)) * 0.5;
    const struct
    {
        const char* name;
        QXPolygon2D polygon;
    } cases[] = {
        {"circle", circle()},
        {"a vertex pulled across the centre", moved(circle(), kCount / 2, QXPoint2D(50.0, 0.0))},
        {"a vertex pulled just across the far side",
         moved(circle(), kCount / 2, right + QXPoint2D(1.0, 0.0))},
        {"a vertex pulled onto the far side's vertex", moved(circle(), kCount / 2, right)},
        {"a vertex pulled onto the middle of the first edge", moved(circle(), kCount / 2, firstMiddle)},
        {"a vertex 1e-6 short of the first edge",
         moved(circle(), kCount / 2, firstMiddle - QXPoint2D(1e-6, 0.0))},
        {"a vertex 1e-6 across the first edge",
         moved(circle(), kCount / 2, firstMiddle + QXPoint2D(1e-6, 0.0))},
        {"a spike from the top down across the bottom",
         moved(circle(), kCount / 4, QXPoint2D(top.x, -101.0))},
        {"hairpin", hairpin(1e-3)},
        {"hairpin with an inner vertex pushed out",
         moved(hairpin(1e-3), kCount / 2 + 60, onCircle(60, 100.5))},
        {"hairpin with an inner vertex pushed onto the outer vertex",
         moved(hairpin(1e-3), kCount / 2 + 60, onCircle(kCount / 2 - 59, 100.0))},
        // The edges either side of a repeated vertex touch: they lie in one stretch.
        {"a vertex repeated", inserted(circle(), 10, {onCircle(9, 100.0)})},
        // Steps far shorter than the edges' tolerance, running the stretch's way (left and up).
        {"a stutter of tiny steps",
         inserted(circle(), 10,
                  {onCircle(9, 100.0) + QXPoint2D(-1e-9, 0.0), onCircle(9, 100.0) + QXPoint2D(-1e-9, 1e-9),
                   onCircle(9, 100.0) + QXPoint2D(-2e-9, 1e-9)})},
        // ... and turning back within the stretch.
        {"a stutter turning back", inserted(circle(), 10,
                                            {onCircle(9, 100.0) + QXPoint2D(1e-9, 0.0),
                                             onCircle(9, 100.0) + QXPoint2D(0.0, 1e-9), onCircle(9, 100.0)})},
        {"a spiral of two turns",
         [&]
         {
             QXPolygon2D p;
             for (int i = 0; i < 2 * kCount; ++i)
                 p.AddVertex(onCircle(i, 50.0 + 20.0 * i / kCount));
             return p;
         }()},
    };
    for (const auto& c : cases)
        for (const bool touchCounts : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (touchCounts ? ", touches count" : ""));
            const bool expected = CrossesByEveryPair(c.polygon, touchCounts);
            EXPECT_EQ(c.polygon.IsSelfIntersecting(touchCounts), expected);
            EXPECT_EQ(c.polygon.IsSelfIntersectingBySweep(touchCounts), expected);
        }
}

// Rings of a few long strokes between random corners, each stroke bending
// but running one way along x and along y: long stretches of every direction
// lie across and along one another, on whole numbers so that touches are exact.
TEST(PolygonOrderTest, SelfIntersectionOfLongStrokesAgreesWithEveryPair)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> corner(0, 1000);
    std::uniform_int_distribution<int> strokes(3, 6);
    std::uniform_real_distribution<double> bend(0.4, 2.5);
    constexpr int kSteps = 40;
    int crossing = 0;
    int simple = 0;
    for (int trial = 0; trial < 200; ++trial)
    {
        const int k = strokes(random);
        std::vector<QXPoint2D> corners;
        for (int c = 0; c < k; ++c)
            corners.emplace_back(corner(random), corner(random));
        QXPolygon2D p;
        for (int c = 0; c < k; ++c)
        {
            const QXPoint2D& from = corners[static_cast<std::size_t>(c)];
            const QXPoint2D& to = corners[static_cast<std::size_t>((c + 1) % k)];
            const double power = bend(random);
            for (int i = 0; i < kSteps; ++i)
            {
                const double t = static_cast<double>(i) / kSteps;
                p.AddVertex(std::round(from.x + (to.x - from.x) * t),
                            std::round(from.y + (to.y - from.y) * std::pow(t, power)));
            }
        }
        for (const bool touchCounts : {false, true})
        {
            const bool expected = CrossesByEveryPair(p, touchCounts);
            (expected ? crossing : simple)++;
            ASSERT_EQ(p.IsSelfIntersecting(touchCounts), expected)
                << "trial " << trial << " touchCounts " << touchCounts;
        }
    }
    EXPECT_GT(crossing, 50);
    EXPECT_GT(simple, 50);
}

// Petals that all return to the origin: many edges meet at one vertex.
TEST(PolygonOrderTest, SelfIntersectionWhereManyEdgesMeetAtOneVertex)
{
    struct Case
    {
        int petals;
        double width; // of a petal, in turns of the spacing
        bool crossing;
        bool touching;
    };
    for (const Case& c : {Case{5, 0.5, false, true}, Case{40, 0.5, false, true}, Case{40, 1.5, true, true}})
    {
        QXPolygon2D p;
        for (int i = 0; i < c.petals; ++i)
        {
            const double a = 2.0 * PI * i / c.petals;
            const double b = a + 2.0 * PI * c.width / c.petals;
            p.AddVertex(0, 0);
            // Whole numbers, so that the meeting at the origin is exact.
            p.AddVertex(std::round(1000.0 * std::cos(a)), std::round(1000.0 * std::sin(a)));
            p.AddVertex(std::round(1000.0 * std::cos(b)), std::round(1000.0 * std::sin(b)));
        }
        SCOPED_TRACE(c.petals);
        EXPECT_EQ(CrossesByEveryPair(p, false), c.crossing);
        EXPECT_EQ(CrossesByEveryPair(p, true), c.touching);
        EXPECT_EQ(p.IsSelfIntersectingBySweep(false), c.crossing);
        EXPECT_EQ(p.IsSelfIntersectingBySweep(true), c.touching);
        EXPECT_EQ(p.IsSelfIntersecting(false), c.crossing);
        EXPECT_EQ(p.IsSelfIntersecting(true), c.touching);
    }
}

TEST(PolygonOrderTest, JoiningOpenPolylinesEndToEnd)
{
    struct
    {
        const char* name;
        QXPolygon2D other;
        std::initializer_list<QXPoint2D> joined;
    } const cases[] = {
        {"a: last to first", Make({{1, 0}, {2, 0}}, false), {{0, 0}, {1, 0}, {2, 0}}},
        {"b: last to last", Make({{2, 0}, {1, 0}}, false), {{0, 0}, {1, 0}, {2, 0}}},
        {"c: first to last", Make({{-1, 0}, {0, 0}}, false), {{-1, 0}, {0, 0}, {1, 0}}},
        {"d: first to first", Make({{0, 0}, {-1, 0}}, false), {{1, 0}, {0, 0}, {-1, 0}}},
    };
    for (const auto& c : cases)
    {
        QXPolygon2D p = Make({{0, 0}, {1, 0}}, false);
        EXPECT_TRUE(p.AddAdjoiningPolygon(c.other, 1e-7, false)) << c.name;
        SCOPED_TRACE(c.name);
        ExpectPoints(p, c.joined);
        EXPECT_FALSE(p.IsClosed());
    }

    // With matchTypes the ends must be of one kind; the joint keeps the first polyline's record.
    QXPolygon2D p = Make({{0, 0}, {1, 0}}, false);
    QXPolygon2D arcEnd = Make({{2, 0}, {1, 0}}, false);
    arcEnd.SetVertexType(1, eArcVertex);
    EXPECT_FALSE(p.AddAdjoiningPolygon(arcEnd, 1e-7, true));
    EXPECT_EQ(p.GetVertexCount(), 2u);
    EXPECT_TRUE(p.AddAdjoiningPolygon(arcEnd, 1e-7, false));
    EXPECT_EQ(p.GetVertexType(1), eCornerVertex);

    QXPolygon2D closed = UnitSquare();
    EXPECT_FALSE(closed.AddAdjoiningPolygon(Make({{0, 0}, {5, 5}}, false), 1e-7, false));
    EXPECT_FALSE(p.AddAdjoiningPolygon(Make({{7, 7}, {8, 8}}, false), 1e-7, false));

    QXPolygon2D empty;
    empty.SetClosed(false);
    EXPECT_TRUE(empty.AddAdjoiningPolygon(Make({{3, 3}, {4, 4}}, false), 1e-7, false));
    ExpectPoints(empty, {{3, 3}, {4, 4}});
}

TEST(PolygonOrderTest, AppositePointsWrapOnlyAroundAClosedPolygon)
{
    QXPolygon2D p = Make({{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}}, false);
    uint32_t j = 99;
    EXPECT_FALSE(p.GetNextAppositePtIndex(4, j, 1e-7));
    EXPECT_FALSE(p.GetPrevAppositePtIndex(0, j, 1e-7));
    EXPECT_TRUE(p.GetNextAppositePtIndex(0, j, 1e-7));
    EXPECT_EQ(j, 2u);
    p.SetClosed(true);
    EXPECT_TRUE(p.GetNextAppositePtIndex(4, j, 1e-7));
    EXPECT_EQ(j, 0u);
    EXPECT_TRUE(p.GetPrevAppositePtIndex(1, j, 1e-7));
    EXPECT_EQ(j, 4u);
    QXPoint2D q;
    EXPECT_TRUE(p.GetPrevAppositePt(3, q, 1e-7));
    ExpectNear(q, 1, 0);
    EXPECT_FALSE(Make({{0, 0}, {1, 0}}).GetNextAppositePtIndex(0, j, 1e-7));

    uint32_t a = 9, b = 9, c = 9;
    EXPECT_TRUE(Make({{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}).GetAppositePtIndices(a, b, c));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 4u);
    EXPECT_FALSE(Make({{0, 0}, {1, 0}, {2, 0}}).GetAppositePtIndices(a, b, c));
    EXPECT_EQ(c, 0u);
}
} // namespace
