// Plane geometry of the 3-D polygon.
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/PointListSearch.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXPolygon3D.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <algorithm>
#include <cmath>

namespace QXFC::Math
{
namespace
{
// Coefficients as GetPlaneEquation fills them. Value is the signed residual: 0 on the plane and
// positive on the side the normal points to. NormLength keeps a residual divided by it a true
// distance.
struct SPlane
{
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;

    double Value(const QXPoint3D& p) const { return a * p.x + b * p.y + c * p.z + d; }
    double NormLength() const { return std::sqrt(a * a + b * b + c * c); }
};

// The edge at height y crosses the horizontal through the point to its right
// (the lower end belongs to the edge, the upper one does not).
bool CrossesRightOf(const QXPoint3D& a, const QXPoint3D& b, double x, double y)
{
    // The half-open test counts a vertex exactly at height y for only one of its two edges. It
    // also rejects horizontal edges, so the division below never has b.y equal to a.y.
    if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y))) return false;
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) > x;
}
} // namespace

bool QXPolygon3D::GetPlanePtIndices(uint32_t& i1, uint32_t& i2, uint32_t& i3) const
{
    // The first predicate keeps vertices that differ from vertex 0 beyond sEpsilon; the second
    // keeps a pair j, k that is not collinear with vertex 0 within sEpsilonCollinear.
    return PointListSearch::ThreeApposite(
        GetVertexCount(), i1, i2, i3,
        [this](uint32_t j) { return !MathUtils::Equalish(mVertices[j], mVertices[0], QXPoint3D::sEpsilon); },
        [this](uint32_t j, uint32_t k)
        {
            return !QXPoint3D::ArePointsCollinear(mVertices[0], mVertices[j], mVertices[k],
                                                  QXPoint3D::sEpsilonCollinear);
        });
}

bool QXPolygon3D::GetThreePlanePoints(QXPoint3D& p1, QXPoint3D& p2, QXPoint3D& p3) const
{
    uint32_t i1 = 0;
    uint32_t i2 = 0;
    uint32_t i3 = 0;
    if (!GetPlanePtIndices(i1, i2, i3)) return false;
    p1 = mVertices[i1];
    p2 = mVertices[i2];
    p3 = mVertices[i3];
    return true;
}

bool QXPolygon3D::GetPlaneEquation(double& a, double& b, double& c, double& d) const
{
    uint32_t i1 = 0;
    uint32_t i2 = 0;
    uint32_t i3 = 0;
    return GetPlanePtIndices(i1, i2, i3) && GetPlaneEquation(i1, i2, i3, a, b, c, d);
}

bool QXPolygon3D::GetPlaneEquation(uint32_t i1, uint32_t i2, uint32_t i3, double& a, double& b, double& c,
                                   double& d) const
{
    // An index at or above the count throws std::out_of_range from GetVertexAt.
    if (mVertices.size() < 3) return false;
    const QXPoint3D& p1 = GetVertexAt(i1);
    // The cross product of the two edges from p1 is normalized, and d puts p1 on the plane.
    // Example: (0,0,0), (1,0,0) and (0,1,0) give n = (0,0,1) and d = 0, the plane z = 0.
    QXPoint3D n = (GetVertexAt(i2) - p1) * (GetVertexAt(i3) - p1);
    n.Normalize();
    a = n.x;
    b = n.y;
    c = n.z;
    d = -(n % p1);
    return true;
}

QXPoint3D QXPolygon3D::Normal() const
{
    SPlane plane;
    if (!GetPlaneEquation(plane.a, plane.b, plane.c, plane.d)) return QXPoint3D();
    return QXPoint3D(plane.a, plane.b, plane.c);
}

bool QXPolygon3D::IsValidPolygon(double tol) const
{
    return PointListSearch::HasTwoLongSteps(
        mVertices.size(), tol, [this](std::size_t i) { return mVertices[i].DistanceTo(mVertices[i - 1]); });
}

bool QXPolygon3D::IsFlatPolygon(double tol) const
{
    SPlane plane;
    if (!GetPlaneEquation(plane.a, plane.b, plane.c, plane.d)) return false;
    for (const QXPoint3D& p : mVertices)
        if (!MathUtils::Equalish(std::fabs(plane.Value(p)) / plane.NormLength(), 0.0, tol)) return false;
    return true;
}

QXTransformMatrix QXPolygon3D::GetTransformMatrix() const
{
    QXTransformMatrix frame;
    const std::size_t n = mVertices.size();
    // The frame stays the identity below three vertices, when no vertex differs from vertex 0, or
    // when every later point lies on the x line. Distinctness here is exact equality, not
    // sEpsilon.
    if (n < 3) return frame;
    const QXPoint3D& o = mVertices[0];
    std::size_t ix = 1;
    while (ix < n && mVertices[ix] == o)
        ++ix;
    if (ix == n) return frame;
    const QXPoint3D x = mVertices[ix] - o;
    for (std::size_t k = ix + 1; k < n; ++k)
    {
        if (mVertices[k] == mVertices[ix]) continue;
        QXPoint3D z = x * (mVertices[k] - o);
        if (z == QXPoint3D()) continue;
        // z is x crossed with a later edge, so it is normal to the polygon, and y = z x x
        // completes a right-handed frame. Example: (0,0,0), (2,0,0), (2,3,0) give x = (2,0,0), z =
        // (0,0,6), y = (0,12,0): the identity axes at origin 0.
        QXPoint3D y = z * x;
        QXPoint3D ux = x;
        frame.SetMatrix(ux.Normalize(), y.Normalize(), z.Normalize(), o, false);
        return frame;
    }
    return frame;
}

void QXPolygon3D::GetPlanarPolygon(QXPolygon2D& planar) const
{
    // The lock is held until return, so every edit to planar happens under it. Each vertex becomes
    // a corner and its z is dropped.
    QXPolygon2D::CLockForEdit lock(planar);
    planar.ClearVertices();
    for (const QXPoint3D& p : mVertices)
        planar.AddVertex(QXPoint2D(p.x, p.y), Quadrix::Math::eCornerVertex, 0.0);
    planar.SetClosed(mClosed);
}

double QXPolygon3D::GetDistance(const QXPoint3D& p) const
{
    SPlane plane;
    if (!GetPlaneEquation(plane.a, plane.b, plane.c, plane.d)) return 0.0;
    // Negating the residual makes points on the normal's side negative. Example: the plane z = 0
    // with normal (0,0,1) gives -2 for (0,0,2).
    return -plane.Value(p) / plane.NormLength();
}

double QXPolygon3D::GetVerticalDistance(const QXPoint3D& p) const
{
    const uint32_t n = GetVertexCount();
    if (n >= 3)
    {
        // The plane of the edge nearest p in plan and a third vertex, tried
        // from the vertex before that edge onwards.
        QXPolygon2D planar;
        GetPlanarPolygon(planar);
        double distance = 0.0;
        int32_t k = -1;
        planar.GetClosestPtOnPoly(QXPoint2D(p.x, p.y), distance, k);
        // k is the nearest edge in the plan projection; a negative k falls through to the segment
        // search.
        if (k >= 0)
        {
            const auto ek = static_cast<uint32_t>(k);
            const uint32_t j = (ek + 1) % n;
            // The search for a third point starts at the vertex before edge k, or at k + 2 when k
            // is 0, and goes round once, skipping the edge's two ends.
            const uint32_t start = ek > 0 ? ek - 1 : (ek + 2) % n;
            for (uint32_t step = 0; step < n; ++step)
            {
                const uint32_t m = (start + step) % n;
                if (m == ek || m == j) continue;
                SPlane plane;
                GetPlaneEquation(ek, j, m, plane.a, plane.b, plane.c, plane.d);
                // Solving the plane for z at p's plan position gives z = -(a x + b y + d) / c, so
                // the height above p is -Value(p) / c. Example: the plane z = 5 (c = 1, d = -5)
                // with p at height 2 gives 3. A c near 0 marks a vertical plane, and the next
                // vertex is tried.
                if (!MathUtils::Equalish(plane.c, 0.0, QXPoint3D::sEpsilon)) return -plane.Value(p) / plane.c;
            }
        }
    }
    // No plane that is not vertical: the lowest of the segments under p, the
    // closing one not used.
    bool found = false;
    double best = 0.0;
    const QXPoint2D plan(p.x, p.y);
    // Only the open chain is searched; when no segment lies under p, the result stays 0.
    for (uint32_t i = 0; i + 1 < n; ++i)
    {
        const QXPoint3D& a = mVertices[i];
        const QXPoint3D& b = mVertices[i + 1];
        if (!QXLine2D::PtOnLine(plan, QXPoint2D(a.x, a.y), QXPoint2D(b.x, b.y), QXPoint2D::sEpsilon))
            continue;
        // The same measure as the plane's: the height above p's plan position less p's height.
        const double value = QXLine3D(a, b).GetVerticalDistance(p) - p.z;
        if (!found || value < best)
        {
            found = true;
            best = value;
        }
    }
    return best;
}

QXPoint3D QXPolygon3D::GetCenter() const
{
    // Each vertex counts once, so a repeated point pulls the mean towards it.
    if (mVertices.empty()) return QXPoint3D();
    QXPoint3D sum;
    for (const QXPoint3D& p : mVertices)
        sum += p;
    return sum / static_cast<double>(mVertices.size());
}

double QXPolygon3D::GetArea() const
{
    const std::size_t n = mVertices.size();
    if (n < 2) return 0.0;
    const QXPoint3D normal = Normal();
    // With no plane, the normal is (0,0,0) and the area is 0.
    if (MathUtils::Equalish(normal.Magnitude(), 0.0, QXPoint3D::sEpsilon)) return 0.0;
    const double ax = std::fabs(normal.x);
    const double ay = std::fabs(normal.y);
    const double az = std::fabs(normal.z);
    // The axis to look along: the normal's largest component, ties going to the later axis.
    double QXPoint3D::*u = &QXPoint3D::x;
    double QXPoint3D::*v = &QXPoint3D::y;
    double dropped = az;
    if (ax > ay && ax > az)
    {
        u = &QXPoint3D::y;
        v = &QXPoint3D::z;
        dropped = ax;
    }
    else if (ay >= ax && ay > az)
    {
        // (z, x) is the pair that looks down from +y, as (y, z) from +x and (x, y) from +z.
        u = &QXPoint3D::z;
        v = &QXPoint3D::x;
        dropped = ay;
    }
    double sum = 0.0;
    for (std::size_t i = 1; i <= n; ++i)
    {
        const QXPoint3D& cur = mVertices[i % n];
        // The sum of u_i (v_{i+1} - v_{i-1}) over every vertex, the closing pair included whatever
        // the flag, is twice the signed projected area. Example: (0,0,0), (1,0,0), (1,1,0),
        // (0,1,0) keep x and y and sum 1 + 1 + 0 + 0 = 2.
        sum += cur.*u * (mVertices[(i + 1) % n].*v - mVertices[i - 1].*v);
    }
    // Dividing by the dropped component and multiplying by the normal's length undoes the
    // projection's foreshortening. Only absolute values of the normal enter, so the sign comes
    // from the vertex order alone. The square above gives 2 * 1 / (2 * 1) = 1.
    return sum * std::sqrt(ax * ax + ay * ay + az * az) / (2.0 * dropped);
}

bool QXPolygon3D::IsClockWise() const
{
    return GetArea() <= 0.0;
}

double QXPolygon3D::GetPerim() const
{
    const std::size_t n = mVertices.size();
    double perimeter = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        perimeter += mVertices[i - 1].DistanceTo(mVertices[i]);
    // An open polygon sums only its steps from vertex 0 to the last.
    if (mClosed && n >= 2) perimeter += mVertices[n - 1].DistanceTo(mVertices[0]);
    return perimeter;
}

QXPoint3D QXPolygon3D::AveragedNormal() const
{
    const std::size_t n = mVertices.size();
    if (n < 3) return QXPoint3D();
    QXPoint3D sum;
    for (std::size_t i = 0; i < n; ++i)
    {
        const QXPoint3D& p = mVertices[i];
        const QXPoint3D& q = mVertices[(i + 1) % n];
        // The closing edge is always included. The sum is twice the area vector and points the way
        // from which the vertices run counter-clockwise. Example: the unit square above gets only
        // (0,0,2), from edge (1,1)-(0,1), which normalizes to (0,0,1).
        sum += QXPoint3D((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    return sum.Normalize();
}

bool QXPolygon3D::EqualishTo(const QXPolygon3D& other) const
{
    const std::size_t n = mVertices.size();
    // Two empty polygons are not equal, and the closed flags are never compared.
    if (n != other.mVertices.size() || n == 0) return false;
    // Every vertex of other on our vertex 0 is a possible start: a polygon
    // may pass through one point more than once.
    for (uint32_t j = 0; j < n; ++j)
        if (MathUtils::Equalish(other.mVertices[j], mVertices[0], QXPoint3D::sEpsilon) &&
            CycleMatches(other, j))
            return true;
    return false;
}

bool QXPolygon3D::CycleMatches(const QXPolygon3D& other, uint32_t offset) const
{
    const std::size_t n = mVertices.size();
    for (std::size_t k = 0; k < n; ++k)
        if (!MathUtils::Equalish(mVertices[k], other.mVertices[(offset + k) % n], QXPoint3D::sEpsilon))
            return false;
    return true;
}

void QXPolygon3D::ReversePoints()
{
    // The closed flag stays, and GetArea changes sign.
    std::reverse(mVertices.begin(), mVertices.end());
}

void QXPolygon3D::CleanUpPolygon(double tol)
{
    PointListSearch::KeepApart(mVertices, tol,
                               [](const QXPoint3D& a, const QXPoint3D& b) { return a.DistanceTo(b); });
}

bool QXPolygon3D::GetNextAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    // A bad index throws from GetVertexAt. A vertex counts as apposite when it is not Equalish to
    // the start within tol.
    if (mVertices.size() < 3) return false;
    const QXPoint3D& from = GetVertexAt(index);
    return PointListSearch::NextApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j], from, tol); });
}

bool QXPolygon3D::GetPrevAppositePtIndex(uint32_t index, uint32_t& found, double tol) const
{
    if (mVertices.size() < 3) return false;
    const QXPoint3D& from = GetVertexAt(index);
    return PointListSearch::PrevApposite(GetVertexCount(), mClosed, index, found,
                                         [&](uint32_t j)
                                         { return !MathUtils::Equalish(mVertices[j], from, tol); });
}

bool QXPolygon3D::GetNextAppositePt(uint32_t index, QXPoint3D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetNextAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j];
    return true;
}

bool QXPolygon3D::GetPrevAppositePt(uint32_t index, QXPoint3D& found, double tol) const
{
    uint32_t j = 0;
    if (!GetPrevAppositePtIndex(index, j, tol)) return false;
    found = mVertices[j];
    return true;
}

bool QXPolygon3D::Intersect(const QXLine3D& line, QXPoint3D& where, double tol) const
{
    return Intersect(line.GetStart(), line.GetDirectionVector(), where, tol);
}

bool QXPolygon3D::Intersect(const QXPoint3D& start, const QXPoint3D& direction, QXPoint3D& where,
                            double tol) const
{
    SPlane plane;
    if (!GetPlaneEquation(plane.a, plane.b, plane.c, plane.d)) return false;
    // e is the negated dot product of the unit normal and the direction, so it grows with the
    // direction's length, and tol is measured against that product rather than an angle.
    const double e = -(plane.a * direction.x + plane.b * direction.y + plane.c * direction.z);
    if (-tol <= e && e <= tol) return false; // parallel to the plane
    where = start + direction * (plane.Value(start) / e);
    return true;
}

bool QXPolygon3D::Intersect(const QXPolygon3D& other, QXLine3D& line, double tol) const
{
    const QXPoint3D a = -Normal();
    const QXPoint3D b = -other.Normal();
    const double kAA = a % a;
    const double kAB = a % b;
    const double kBB = b % b;
    const double det = kAA * kBB - kAB * kAB;
    // det is |a|^2 |b|^2 - (a.b)^2, the squared sine of the angle between the unit normals. A
    // polygon without a plane has a zero normal and so det 0.
    if (std::fabs(det) < tol) return false; // parallel planes
    SPlane pa;
    SPlane pb;
    if (!GetPlaneEquation(pa.a, pa.b, pa.c, pa.d) || !other.GetPlaneEquation(pb.a, pb.b, pb.c, pb.d))
        return false;
    const QXPoint3D dir = a * b;
    const double cA = (kBB * pa.d - kAB * pb.d) / det;
    const double cB = (kAA * pb.d - kAB * pa.d) / det;
    // With a the negated normal, each plane reads a.x = d, so cA and cB solve a.p = pa.d and b.p =
    // pb.d. p is the line's point in the span of the two normals, nearest the origin.
    const QXPoint3D p = a * cA + b * cB;
    // The direction a x b is not normalized: its length is the sine of the angle between the
    // planes.
    line.SetLine(p, p + dir);
    return true;
}

bool QXPolygon3D::IsPtInProjPoly2D(double x, double y, double) const
{
    const std::size_t n = mVertices.size();
    std::size_t crossings = 0;
    // tol is not used here: this is the even-odd rule over every edge. Example: for the unit
    // square and (0.5, 0.5), only the edge at x = 1 crosses to the right, one crossing, so the
    // point is inside.
    for (std::size_t i = 0; i < n; ++i)
        if (CrossesRightOf(mVertices[i], mVertices[(i + 1) % n], x, y)) ++crossings;
    return crossings % 2 == 1;
}

bool QXPolygon3D::IsPtInProjPoly2D(const QXPoint2D& p, double tol) const
{
    return IsPtInProjPoly2D(p.x, p.y, tol);
}

bool QXPolygon3D::IsPtInOrOnProjPoly2D(double x, double y, double tol) const
{
    const std::size_t n = mVertices.size();
    const QXPoint2D p(x, y);
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const QXPoint3D& a = mVertices[i];
        const QXPoint3D& b = mVertices[(i + 1) % n];
        // A point within tol of any edge in plan returns true at once, before the crossing count
        // can decide.
        if (QXLine2D::PtOnLine(p, QXPoint2D(a.x, a.y), QXPoint2D(b.x, b.y), tol)) return true;
        if (CrossesRightOf(a, b, x, y)) ++crossings;
    }
    return crossings % 2 == 1;
}
} // namespace QXFC::Math
