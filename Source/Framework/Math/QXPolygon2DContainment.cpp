// Containment, intersection and triangle tests of the 2-D polygon.
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>
#include <cmath>

namespace QXFC::Math
{
namespace
{
QXPoint2D Unit(QXPoint2D v)
{
    return v.Normalize();
}

// Absolute near 0, relative elsewhere.
bool SameCoordinate(double u, double v, double tol)
{
    // Absolute near zero, relative elsewhere. With tol 1e-6, 1000 and 1000.0005 differ by 0.0005,
    // which is within 1000 × 1e-6 = 0.001, so they match. With 1e-7 and 5e-7, one value is within
    // tol of zero, so the plain difference 4e-7 is compared with tol.
    const double d = std::fabs(u - v);
    if (std::fabs(u) <= tol || std::fabs(v) <= tol) return d <= tol;
    return d <= std::max(std::fabs(u), std::fabs(v)) * tol;
}

// The edge at height y crosses the horizontal through the point to its
// right. The lower end belongs to the edge and the upper one does not, so a
// vertex at that height counts once and a horizontal edge never.
bool CrossesRightOf(const QXPoint2D& a, const QXPoint2D& b, double x, double y)
{
    if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y))) return false;
    // The half-open test above has already ruled out a horizontal edge, so b.y − a.y is never zero
    // here. For a = (0, 0), b = (2, 2) and y = 1, the edge meets the horizontal at x = 1, so a
    // point with x = 0.5 counts a crossing.
    return (b.x - a.x) * ((y - a.y) / (b.y - a.y)) + a.x > x;
}
} // namespace

// Every edge is walked, including the closing one, whatever the closed flag. The on-outline test
// comes before the crossing count, so a point on an edge returns at once with in false. With no
// vertices the loop does nothing, and both on and in end false.
void QXPolygon2D::IsPtOnPoly2D(double x, double y, bool& on, bool& in, double tol) const
{
    const QXPoint2D p(x, y);
    const std::size_t n = mVertices.size();
    on = false;
    std::size_t crossings = 0;
    for (std::size_t k = 0; k < n; ++k)
    {
        const QXPoint2D& a = mVertices[k].point;
        const QXPoint2D& b = mVertices[(k + 1) % n].point;
        if (QXLine2D::PtOnLine(p, a, b, tol))
        {
            on = true;
            in = false;
            return;
        }
        if (CrossesRightOf(a, b, x, y)) ++crossings;
    }
    in = crossings % 2 == 1;
}

void QXPolygon2D::IsPtOnPoly2D(const QXPoint2D& p, bool& on, bool& in, double tol) const
{
    IsPtOnPoly2D(p.x, p.y, on, in, tol);
}

bool QXPolygon2D::IsPtOnPoly2D(double x, double y, double tol) const
{
    bool on = false;
    bool in = false;
    IsPtOnPoly2D(x, y, on, in, tol);
    return on;
}

bool QXPolygon2D::IsPtOnPoly2D(const QXPoint2D& p, double tol) const
{
    return IsPtOnPoly2D(p.x, p.y, tol);
}

bool QXPolygon2D::IsPtInPoly2D(double x, double y, double tol) const
{
    bool on = false;
    bool in = false;
    IsPtOnPoly2D(x, y, on, in, tol);
    return in;
}

bool QXPolygon2D::IsPtInPoly2D(const QXPoint2D& p, double tol) const
{
    return IsPtInPoly2D(p.x, p.y, tol);
}

bool QXPolygon2D::IsPtInOrOnPoly2D(double x, double y, double tol) const
{
    bool on = false;
    bool in = false;
    IsPtOnPoly2D(x, y, on, in, tol);
    return on || in;
}

bool QXPolygon2D::IsPtInOrOnPoly2D(const QXPoint2D& p, double tol) const
{
    return IsPtInOrOnPoly2D(p.x, p.y, tol);
}

// Uses the crossing parity alone, with no tolerance and no on-edge test. A point exactly on an
// edge is therefore decided only by the half-open rule in CrossesRightOf.
bool QXPolygon2D::IsPtInPoly2D_Fast(double x, double y) const
{
    const std::size_t n = mVertices.size();
    std::size_t crossings = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (CrossesRightOf(mVertices[k].point, mVertices[(k + 1) % n].point, x, y)) ++crossings;
    return crossings % 2 == 1;
}

// EdgeCount leaves out the closing edge of an open polygon. When no edge matches, edgeIndex is
// left unwritten.
bool QXPolygon2D::IsPtOnPoly2D_Fast(const QXPoint2D& p, int32_t& edgeIndex, double tol) const
{
    const std::size_t n = mVertices.size();
    if (n < 2) return false;
    for (uint32_t k = 0; k < EdgeCount(); ++k)
        if (QXLine2D::PtOnLine_Fast(p, mVertices[k].point, mVertices[(k + 1) % n].point, tol))
        {
            edgeIndex = static_cast<int32_t>(k);
            return true;
        }
    return false;
}

// Edges are tested in vertex order and the walk stops at the first hit, so where gets the crossing
// on the lowest-numbered edge.
bool QXPolygon2D::IsIntersecting(const QXLine2D& segment, double tol, QXPoint2D* where) const
{
    (void)tol; // the segment test keeps its own tolerance
    const std::size_t n = mVertices.size();
    for (uint32_t k = 0; k < EdgeCount(); ++k)
    {
        QXPoint2D x;
        if (segment.IntersectLineSegments(mVertices[k].point, mVertices[(k + 1) % n].point, x))
        {
            if (where != nullptr) *where = x;
            return true;
        }
    }
    return false;
}

bool QXPolygon2D::IsIntersecting(const QXPoint2D& a, const QXPoint2D& b, double tol, QXPoint2D* where) const
{
    return IsIntersecting(QXLine2D(a, b), tol, where);
}

// A crossing is appended only when no point already in the list matches it coordinate-wise within
// tol. The result is still true when every crossing found was already listed.
bool QXPolygon2D::IsIntersecting(const QXLine2D& segment, double tol, std::vector<QXPoint2D>& where) const
{
    const std::size_t n = mVertices.size();
    bool any = false;
    for (uint32_t k = 0; k < EdgeCount(); ++k)
    {
        QXPoint2D x;
        if (!segment.IntersectLineSegments(mVertices[k].point, mVertices[(k + 1) % n].point, x)) continue;
        any = true;
        const bool known =
            std::any_of(where.begin(), where.end(),
                        [&x, tol](const QXPoint2D& q)
                        { return SameCoordinate(q.x, x.x, tol) && SameCoordinate(q.y, x.y, tol); });
        if (!known) where.push_back(x);
    }
    return any;
}

bool QXPolygon2D::IsIntersecting(const QXPoint2D& a, const QXPoint2D& b, double tol,
                                 std::vector<QXPoint2D>& where) const
{
    return IsIntersecting(QXLine2D(a, b), tol, where);
}

// Each edge of the other polygon is tested as a segment against this polygon; the other polygon's
// closing edge is included only when it is closed.
bool QXPolygon2D::IsIntersecting(const QXPolygon2D& other, double tol) const
{
    const std::size_t n = other.mVertices.size();
    for (uint32_t k = 0; k < other.EdgeCount(); ++k)
        if (IsIntersecting(other.mVertices[k].point, other.mVertices[(k + 1) % n].point, tol)) return true;
    return false;
}

bool QXPolygon2D::IsIntersecting(const QXPolygon2D& other, bool& touch, double tol) const
{
    QXPoint2D where;
    return IsIntersecting(other, touch, where, tol);
}

// IntersectLines returning false is read as parallel edges. The `!found` condition lets the outer
// loop finish the current edge of the other polygon after the first touch, then stop. A proper
// crossing found in that same pass returns true with touch false; otherwise where and touch
// describe the last touch seen.
bool QXPolygon2D::IsIntersecting(const QXPolygon2D& other, bool& touch, QXPoint2D& where, double tol) const
{
    touch = false;
    bool found = false;
    const std::size_t no = other.mVertices.size();
    const std::size_t n = mVertices.size();
    for (uint32_t k = 0; k < other.EdgeCount() && !found; ++k)
    {
        const QXLine2D edge(other.mVertices[k].point, other.mVertices[(k + 1) % no].point);
        for (uint32_t i = 0; i < EdgeCount(); ++i)
        {
            const QXLine2D mine(mVertices[i].point, mVertices[(i + 1) % n].point);
            QXPoint2D x;
            bool onBoth = false;
            const bool parallel = !edge.IntersectLines(mine, x, onBoth);
            if (!onBoth) continue;
            where = x;
            found = true;
            // Meeting at an end point, or overlapping, is a touch; the walk
            // goes on for a proper crossing.
            touch = parallel || edge.PtOnLinePoints(x, tol) || mine.PtOnLinePoints(x, tol);
            if (!touch) return true;
        }
    }
    return found;
}

// The vertex-on-outline checks in both directions run first, before the pairwise edge test.
bool QXPolygon2D::IsInVicinity(const QXPolygon2D& other, double tol) const
{
    for (const SVertex& v : other.mVertices)
        if (IsPtOnPoly2D(v.point, tol)) return true;
    for (const SVertex& v : mVertices)
        if (other.IsPtOnPoly2D(v.point, tol)) return true;
    return IsIntersecting(other, tol);
}

// An other polygon without vertices counts as inside; IsOutside likewise gives true for it.
bool QXPolygon2D::IsInside(const QXPolygon2D& other, double tol) const
{
    return std::all_of(other.mVertices.begin(), other.mVertices.end(),
                       [this, tol](const SVertex& v) { return IsPtInOrOnPoly2D(v.point, tol); });
}

// Vertices alone cannot see an edge of the other polygon that leaves this one and comes back, so
// crossing edges are ruled out as well.
bool QXPolygon2D::IsFullyInside(const QXPolygon2D& other, double tol) const
{
    return !IsIntersecting(other, tol) && IsInside(other, tol);
}

bool QXPolygon2D::IsOutside(const QXPolygon2D& other, double tol) const
{
    return std::none_of(other.mVertices.begin(), other.mVertices.end(),
                        [this, tol](const SVertex& v) { return IsPtInOrOnPoly2D(v.point, tol); });
}

bool QXPolygon2D::IsFullyOutside(const QXPolygon2D& other, double tol) const
{
    return !IsIntersecting(other, tol) && IsOutside(other, tol);
}

// a, b and c are vertex 0, the first vertex apart from it, and the first vertex off their line.
// The search starts at b along the bisector of the corner there.
bool QXPolygon2D::GetPtInsidePoly(QXPoint2D& point, double tol) const
{
    QXPoint2D a;
    QXPoint2D b;
    QXPoint2D c;
    if (!GetThreeAppositePoints(a, b, c)) return false;
    // Along the bisector of the corner at b, to whichever side is inside.
    QXPoint2D d = Unit((a - b) + (c - b));
    bool on = false;
    bool in = false;
    // Tiny probes on both sides of b, with tolerance 0, find which way the bisector points into
    // the interior. d is flipped so that it always points inward.
    IsPtOnPoly2D(b - d * QXPoint2D::sEpsilon, on, in, 0.0);
    if (in)
        d = -d;
    else
    {
        IsPtOnPoly2D(b + d * QXPoint2D::sEpsilon, on, in, 0.0);
        if (!in) return false;
    }
    // Starts at b's distance to the centroid of a, b and c and halves the step until a probe lands
    // inside. For example, with a start of 3 and tol 0.5, the probes are at 3, 1.5 and 0.75, then
    // the walk stops at 0.375.
    double s = b.DistanceTo((a + b + c) / 3.0);
    do
    {
        point = b + d * s;
        IsPtOnPoly2D(point, on, in, tol);
        if (in) return true;
        s *= 0.5;
    } while (s > tol && s > 0.0); // a tolerance below 0 must not keep the walk going
    return false;
}

QXPoint2D QXPolygon2D::GetRandomPtInPoly(double tol) const
{
    const double area = std::fabs(GetArea());
    // A sliver whose area is not clearly above perimeter × tol counts as having no area. For
    // example, with perimeter 20 and tol 0.01 the threshold is about 0.2.
    if (!MathUtils::Greaterish(area, 0.0, GetPerimeter() * tol)) return GetCenter();
    for (uint32_t attempt = 0; attempt < kMaxRandomAttempts; ++attempt)
    {
        // Samples are drawn from the cached bounding box, so the bounds must be current for the
        // sampling to cover the polygon.
        const double x = MathUtils::RealRandom(mMinX, mMaxX);
        const double y = MathUtils::RealRandom(mMinY, mMaxY);
        if (IsPtInPoly2D(x, y, tol)) return QXPoint2D(x, y);
    }
    QXPoint2D inside;
    if (GetPtInsidePoly(inside, tol)) return inside;
    return GetCenter();
}

// Distances are measured from a's starting value without sign, so feet on either side of a are
// ranked only by how far they are. With no vertices, a and b keep their values.
void QXPolygon2D::GetBoundingProjOnLine(QXPoint2D& a, QXPoint2D& b, double) const
{
    const QXLine2D line(a, b);
    // a is overwritten in the loop, so its starting value is kept here.
    const QXPoint2D origin = a;
    double nearest = 0.0;
    double farthest = 0.0;
    for (std::size_t i = 0; i < mVertices.size(); ++i)
    {
        const QXPoint2D foot = line.PtPerpLine(mVertices[i].point);
        const double d = foot.DistanceTo(origin);
        if (i == 0 || d < nearest)
        {
            nearest = d;
            a = foot;
        }
        if (i == 0 || d > farthest)
        {
            farthest = d;
            b = foot;
        }
    }
}

QXPoint2D QXPolygon2D::GetInsidePtNearVertexAt(uint32_t index) const
{
    const std::size_t n = mVertices.size();
    const QXPoint2D& v = At(index).point;
    const QXPoint2D& prev = mVertices[(index + n - 1) % n].point;
    const QXPoint2D& next = mVertices[(index + 1) % n].point;
    // The step heads towards the midpoint of the two neighbours. When v sits at that midpoint, it
    // turns to the right of the edge to the next vertex instead. For example, v = (0, 0) between
    // (−1, 0) and (1, 0) steps along (0, −1).
    QXPoint2D w = QXLine2D(prev, next).CenterPt() - v;
    if (w.Magnitude() < QXPoint2D::sEpsilon)
    {
        // v lies midway: step off the line to its right.
        const QXPoint2D d = next - v;
        w = QXPoint2D(d.y, -d.x);
    }
    const QXPoint2D step = Unit(w) * (1000.0 * QXPoint2D::sEpsilon);
    const QXPoint2D candidate = v + step;
    bool on = false;
    bool in = false;
    IsPtOnPoly2D(candidate, on, in, QXPoint2D::sEpsilon);
    // Only the first candidate is tested; the opposite step is returned without a test.
    return in ? candidate : v - step;
}

std::vector<QXPoint2D> QXPolygon2D::GetInsideNearPts() const
{
    std::vector<QXPoint2D> points;
    points.reserve(mVertices.size());
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        points.push_back(GetInsidePtNearVertexAt(i));
    return points;
}

bool QXPolygon2D::IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                                 double y3, bool& inside, bool& onBorder, double tol)
{
    int32_t edge = -1;
    int32_t vertex = -1;
    const bool border = IsPtInTriangle(px, py, x1, y1, x2, y2, x3, y3, inside, edge, vertex, tol);
    onBorder = border;
    return border;
}

bool QXPolygon2D::IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                                 double y3, bool& inside, bool& onBorder)
{
    return IsPtInTriangle(px, py, x1, y1, x2, y2, x3, y3, inside, onBorder, QXPoint2D::sEpsilon);
}

bool QXPolygon2D::IsPtInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                                 double y3, bool& inside, int32_t& edge, int32_t& vertex, double tol)
{
    inside = false;
    edge = vertex = -1;
    // d is twice the signed area of the triangle. When it is near zero the triangle is degenerate,
    // so only the border test can answer and inside stays false.
    const double d = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    if (MathUtils::Equalish(d, 0.0, tol))
    {
        IsPtOnTriangleBorder(px, py, x1, y1, x2, y2, x3, y3, edge, vertex, tol);
        return edge != -1 || vertex != -1;
    }
    // For (0, 0), (1, 0), (0, 1) and p = (0.5, 0.5), the weights come out as 0, 0.5 and 0.5.
    // Weight 0 is the zero, which gives edge 1, from (1, 0) to (0, 1).
    const double w[3] = {((x2 - px) * (y3 - py) - (x3 - px) * (y2 - py)) / d,
                         ((y1 - py) * (x3 - px) - (x1 - px) * (y3 - py)) / d,
                         ((y2 - py) * (x1 - px) - (x2 - px) * (y1 - py)) / d};
    bool zero[3];
    bool positive[3];
    int zeros = 0;
    int positives = 0;
    for (int k = 0; k < 3; ++k)
    {
        zero[k] = MathUtils::Equalish(w[k], 0.0, tol);
        positive[k] = MathUtils::Greaterish(w[k], 0.0, tol);
        zeros += zero[k] ? 1 : 0;
        positives += positive[k] ? 1 : 0;
    }
    // Any other mix of weights, such as a negative weight on the line of an edge beyond its ends,
    // leaves both edge and vertex at −1.
    inside = positives == 3;
    // A zero weight lies opposite its corner: weight k zero puts p on the
    // edge that leaves corner k + 1; two zeros put it at the third corner.
    if (zeros == 1 && positives == 2)
        edge = zero[0] ? 1 : (zero[1] ? 2 : 0);
    else if (zeros == 2 && positives == 1)
        vertex = positive[0] ? 0 : (positive[1] ? 1 : 2);
    return edge != -1 || vertex != -1;
}

bool QXPolygon2D::IsPtOnTriangleBorder(double px, double py, double x1, double y1, double x2, double y2,
                                       double x3, double y3, int32_t& edge, int32_t& vertex, double tol)
{
    edge = vertex = -1;
    struct SEdge
    {
        double ax, ay, bx, by;
        int32_t first, second;
    };
    const SEdge edges[3] = {{x1, y1, x2, y2, 0, 1}, {x2, y2, x3, y3, 1, 2}, {x1, y1, x3, y3, 0, 2}};
    for (int32_t k = 0; k < 3; ++k)
    {
        const SEdge& e = edges[k];
        // cross is twice the area of the triangle p, a, b and is compared with tol absolutely. The
        // box checks keep a point on an edge's extension from matching.
        const double cross = (e.ax - px) * (e.by - py) - (e.ay - py) * (e.bx - px);
        if (!MathUtils::IsBetween(px, e.ax, e.bx, tol) || !MathUtils::IsBetween(py, e.ay, e.by, tol) ||
            !MathUtils::Equalish(cross, 0.0, tol))
            continue;
        // Edges are tried in the order 0, 1, 2, and the first match returns. A shared corner is
        // therefore reported through the first edge listed that contains it.
        if (MathUtils::Equalish(px - e.ax, 0.0, tol) && MathUtils::Equalish(py - e.ay, 0.0, tol))
            vertex = e.first;
        else if (!MathUtils::Equalish(px - e.bx, 0.0, tol) || !MathUtils::Equalish(py - e.by, 0.0, tol))
            edge = k;
        else
            vertex = e.second;
        return true;
    }
    return false;
}

bool QXPolygon2D::ArePolygonsIntersecting_Fast(const QXPolygon2D& a, const QXPolygon2D& b, bool& apart)
{
    // apart stays true when either polygon has fewer than 2 vertices or when the cached bounds do
    // not meet.
    apart = true;
    if (a.mVertices.size() < 2 || b.mVertices.size() < 2) return false;
    const QXRectangle2D boundsA = a.GetPolygonBounds();
    const QXRectangle2D boundsB = b.GetPolygonBounds();
    if (boundsA.IsOutside(boundsB)) return false;
    auto settleApart = [&]
    {
        if (apart && boundsA.IsInside(boundsB)) apart = false;
    };
    const std::size_t na = a.mVertices.size();
    const std::size_t nb = b.mVertices.size();
    for (uint32_t i = 0; i < a.EdgeCount(); ++i)
    {
        const QXPoint2D& a1 = a.mVertices[i].point;
        const QXPoint2D& a2 = a.mVertices[(i + 1) % na].point;
        // Boxes of edges in whichever direction they run.
        const QXRectangle2D edgeA(a1.x, a2.x, a1.y, a2.y);
        if (edgeA.IsOutside(boundsB)) continue;
        // Any edge of a whose box reaches b's bounds clears apart, even when no crossing follows.
        apart = false;
        for (uint32_t k = 0; k < b.EdgeCount(); ++k)
        {
            const QXPoint2D& b1 = b.mVertices[k].point;
            const QXPoint2D& b2 = b.mVertices[(k + 1) % nb].point;
            // Edge pairs whose boxes do not meet are skipped before the exact segment test.
            if (QXRectangle2D(b1.x, b2.x, b1.y, b2.y).IsOutside(edgeA)) continue;
            if (QXLine2D::AreLineSegmentsIntersecting(a1, a2, b1, b2, QXPoint2D::sEpsilon))
            {
                settleApart();
                return true;
            }
        }
    }
    // The settle step also clears apart when the box containment test holds, even though no edge
    // of a came near b's box.
    settleApart();
    return false;
}
} // namespace QXFC::Math
