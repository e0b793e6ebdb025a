// The geometry operations whose cost grows with their input, at 10, 1,000 and
// 100,000 vertices (the self-intersection test also at 10,000, beside GEOS
// where it is installed): each should grow linearly, the self-intersection
// test as n log n.
#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Math/QXArc2D.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXPolygon3D.h"

#include <benchmark/benchmark.h>

#include <cmath>

#if defined(QX_HAVE_GEOS)
#include <geos_c.h>
#endif

using QXFC::Math::QXArc2D;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;
using QXFC::Math::QXPolygon2D;
using QXFC::Math::QXPolygon3D;

namespace
{
// Returns point i of n spaced evenly on a circle of radius 100 about the origin, at angle 2π·i/n;
// for example, i = 1 and n = 4 give (0, 100).
QXPoint2D OnCircle(int64_t i, int64_t n)
{
    const double a = 2.0 * PI * static_cast<double>(i) / static_cast<double>(n);
    return QXPoint2D(100.0 * std::cos(a), 100.0 * std::sin(a));
}

// Places n points of that circle in order. Each vertex whose index is a multiple of seven (0, 7,
// 14, …) is an arc vertex, and the rest are corners; all are passed 5.0 as the third argument.
QXPolygon2D Ring(int64_t n)
{
    QXPolygon2D polygon;
    QXPolygon2D::CLockForEdit lock(polygon);
    for (int64_t i = 0; i < n; ++i)
        polygon.AddVertex(OnCircle(i, n),
                          i % 7 == 0 ? Quadrix::Math::eArcVertex : Quadrix::Math::eCornerVertex, 5.0);
    return polygon;
}

// A host session with the module's registry bound to it, as on a host entry.
struct Session
{
    // Binds the registry and gCBP to this session's host block. Benchmarks that use host
    // definitions make it before anything that queries the host.
    Session()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    StandIn::HostSession host;
};

// Times building n corner vertices under the edit lock and reading the bounds. The count from the
// last iteration must equal n, or the run is marked failed.
void BM_PolygonBuildUnderLock(benchmark::State& state)
{
    const int64_t n = state.range(0);
    int64_t vertices = 0;
    for (auto _ : state)
    {
        QXPolygon2D polygon;
        {
            // The inner block ends the lock before GetPolygonBounds reads the finished polygon.
            QXPolygon2D::CLockForEdit lock(polygon);
            for (int64_t i = 0; i < n; ++i)
                polygon.AddVertex(OnCircle(i, n));
        }
        double minX, maxX, minY, maxY;
        polygon.GetPolygonBounds(minX, maxX, minY, maxY);
        benchmark::DoNotOptimize(maxX);
        vertices = polygon.GetVertexCount();
    }
    if (vertices != n) state.SkipWithError("vertices lost");
    state.SetComplexityN(n);
}
BENCHMARK(BM_PolygonBuildUnderLock)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// The null pointer argument only picks the overload, so the template can make either polygon type
// from the same ring.
QXPolygon2D MakePolygon(int64_t n, const QXPolygon2D*)
{
    return Ring(n);
}

QXPolygon3D MakePolygon(int64_t n, const QXPolygon3D*)
{
    // The same ring as the 2D case, lifted with 2.5 as the second argument.
    return QXPolygon3D(Ring(n), 2.5);
}

// Out to a fresh host definition and back.
template <class Polygon> void BM_PolyDefRoundTrip(benchmark::State& state)
{
    // Made first, so the host block is bound before the definition is queried and stays bound for
    // the whole loop.
    Session session;
    const int64_t n = state.range(0);
    const Polygon polygon = MakePolygon(n, static_cast<const Polygon*>(nullptr));
    typename Polygon::PolyDefPtr def;
    // Queried once outside the timing. Each iteration writes the polygon into this one definition
    // and builds a new polygon from it.
    def.Query(Quadrix::Math::IID_PolyDef);
    int64_t vertices = 0;
    for (auto _ : state)
    {
        polygon.GetPolygon(def);
        const Polygon back(def);
        benchmark::DoNotOptimize(vertices = back.GetVertexCount());
    }
    if (vertices != n) state.SkipWithError("vertices lost");
    state.SetComplexityN(n);
}
BENCHMARK_TEMPLATE(BM_PolyDefRoundTrip, QXPolygon2D)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Complexity(benchmark::oN);
BENCHMARK_TEMPLATE(BM_PolyDefRoundTrip, QXPolygon3D)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Complexity(benchmark::oN);

// Edges that all span the same x range, up to the wall that closes the ring:
// a sweep along x alone compares every pair.
QXPolygon2D Zigzag(int64_t n)
{
    QXPolygon2D polygon;
    QXPolygon2D::CLockForEdit lock(polygon);
    // Needs n ≥ 3. For n = 5, the three teeth are (0,0), (1,1) and (0,2). The wall points (-1,2)
    // and (-1,0) then close the ring, so it has n vertices in all.
    const int64_t teeth = n - 2;
    for (int64_t i = 0; i < teeth; ++i)
        polygon.AddVertex(QXPoint2D(static_cast<double>(i % 2), static_cast<double>(i)));
    polygon.AddVertex(QXPoint2D(-1.0, static_cast<double>(teeth - 1)));
    polygon.AddVertex(QXPoint2D(-1.0, 0.0));
    return polygon;
}

// The maximum angle is chosen so that the arc becomes about n vertices.
void BM_ArcPolygonization(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const QXArc2D arc(QXPoint2D(0, 0), 100.0, 10.0, 300.0);
    // Integer halving: n = 1000 gives 500 pieces and a max angle of 300/499.5 ≈ 0.6006; n = 10
    // gives 5 pieces and 300/4.5 ≈ 66.7. The 300 is the same as the arc's last argument.
    const double pieces = static_cast<double>(n / 2);
    const double maxAngle = 300.0 / (pieces - 0.5);
    int64_t vertices = 0;
    for (auto _ : state)
    {
        QXPolygon2D polygon;
        arc.GetPolygon(polygon, maxAngle);
        benchmark::DoNotOptimize(vertices = polygon.GetVertexCount());
    }
    // Checks only a lower bound on the vertex count, not an exact count.
    if (static_cast<double>(vertices) < pieces) state.SkipWithError("too few vertices");
    state.SetComplexityN(n);
}
BENCHMARK(BM_ArcPolygonization)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// Every other vertex a near duplicate of the one before: half of them go.
QXPolygon2D RingWithDuplicates(int64_t n)
{
    QXPolygon2D polygon;
    QXPolygon2D::CLockForEdit lock(polygon);
    for (int64_t i = 0; i < n; ++i)
    {
        // Vertex i uses circle point i/2 of (n+1)/2. Odd indices are shifted by 1e-9 in x. For n =
        // 10, five points appear twice each; for n = 11, six points appear and the last only once.
        const QXPoint2D p = OnCircle(i / 2, (n + 1) / 2);
        polygon.AddVertex(i % 2 == 0 ? p : p + QXPoint2D(1e-9, 0.0));
    }
    return polygon;
}

void BM_CleanUpPolygon(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const QXPolygon2D source = RingWithDuplicates(n);
    int64_t vertices = 0;
    for (auto _ : state)
    {
        QXPolygon2D polygon = source;
        // The tolerance of 1e-7 is well above the 1e-9 shift, so each pair is within it.
        polygon.CleanUpPolygon(1e-7);
        benchmark::DoNotOptimize(vertices = polygon.GetVertexCount());
    }
    // Passes when 3 to (n+1)/2 vertices remain; for n = 10, that means at most 5.
    if (vertices < 3 || vertices > (n + 1) / 2) state.SkipWithError("the near duplicates stayed");
    state.SetComplexityN(n);
}
BENCHMARK(BM_CleanUpPolygon)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// Rings without crossings: every candidate pair is looked at. GEOS's simplicity
// test of the same ring is the peer.
template <QXPolygon2D (*Make)(int64_t)> void BM_SelfIntersection(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const QXPolygon2D polygon = Make(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(polygon.IsSelfIntersecting(true));
    // Checked again outside the timing. Neither input crosses itself, so a true result marks the
    // run failed.
    if (polygon.IsSelfIntersecting(true)) state.SkipWithError("the ring crosses itself");
    state.SetComplexityN(n);
}
BENCHMARK_TEMPLATE(BM_SelfIntersection, Ring)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN);
// Starts at 1,000 vertices because a zigzag needs at least three.
BENCHMARK_TEMPLATE(BM_SelfIntersection, Zigzag)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN);

#if defined(QX_HAVE_GEOS)
// Swallows GEOS notices and errors, so the benchmark output stays clean.
void IgnoreGeosMessage(const char*, ...)
{
}

template <QXPolygon2D (*Make)(int64_t)> void BM_GeosIsSimple(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const QXPolygon2D polygon = Make(n);
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSContext_setNoticeHandler_r(geos, &IgnoreGeosMessage);
    GEOSContext_setErrorHandler_r(geos, &IgnoreGeosMessage);
    const auto count = static_cast<unsigned int>(polygon.GetVertexCount());
    // One more coordinate than there are vertices: index count wraps to vertex 0 through i %
    // count, closing the sequence as a GEOS linear ring requires. The ring takes ownership of the
    // sequence, so destroying the ring frees both.
    GEOSCoordSequence* points = GEOSCoordSeq_create_r(geos, count + 1, 2);
    for (unsigned int i = 0; i <= count; ++i)
    {
        const QXPoint2D p = polygon.GetVertexAt(i % count);
        GEOSCoordSeq_setXY_r(geos, points, i, p.x, p.y);
    }
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos, points);
    for (auto _ : state)
        benchmark::DoNotOptimize(GEOSisSimple_r(geos, ring));
    // GEOSisSimple_r returns 1 only for a simple ring; 0 means not simple, and 2 means an
    // exception.
    if (GEOSisSimple_r(geos, ring) != 1) state.SkipWithError("GEOS finds the ring not simple");
    GEOSGeom_destroy_r(geos, ring);
    GEOS_finish_r(geos);
    state.SetComplexityN(n);
}
BENCHMARK_TEMPLATE(BM_GeosIsSimple, Ring)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oNLogN);
BENCHMARK_TEMPLATE(BM_GeosIsSimple, Zigzag)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN);
#endif

void BM_PointContainment(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const QXPolygon2D polygon = Ring(n);
    bool inside = false;
    for (auto _ : state)
    {
        bool on = false;
        bool in = false;
        // Both flags are outputs. Inside requires in and excludes a point lying on the boundary
        // within 1e-7.
        polygon.IsPtOnPoly2D(10.0, 20.0, on, in, 1e-7);
        benchmark::DoNotOptimize(in);
        inside = in && !on;
    }
    // The point lies well inside every ring of radius 100.
    if (!inside) state.SkipWithError("the point was not found inside");
    state.SetComplexityN(n);
}
BENCHMARK(BM_PointContainment)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
} // namespace
