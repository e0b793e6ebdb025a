/*
 * Implements segment geometry for QXLine2D: the normalised line equation, side tests,
 * point-on-segment tests, distances, the angle between two lines, intersections and rotation.
 * Member forms pass mStart and mEnd, and the other line's ends, down to static forms. Every
 * intersection ends in one of two parametric solvers. The ua/ub solver reports parallel,
 * on-segment and end flags. The t/u solver reports only a crossing strictly inside both segments.
 * The solvers compare tolerances both with an unnormalised cross product and with unitless
 * parameters.
 */
#include "Framework/Math/QXLine2D.h"

#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXRectangle2D.h"

#include <cmath>

namespace QXFC::Math
{
void QXLine2D::CalcLineEquation(double& a, double& b, double& c) const
{
    const QXPoint2D d = mEnd - mStart;
    QXPoint2D n(-d.y, d.x);
    n.Normalize();
    a = n.x;
    b = n.y;
    // The normal (-dy, dx) is normalised, so a*x + b*y + c is the signed distance, positive on the
    // line's left. Example: start (0,0), end (1,0) give a 0, b 1, c 0, and the value is y.
    c = -(mStart.x * a + b * mStart.y);
}

bool QXLine2D::AreOnSameSide(double x1, double y1, double x2, double y2) const
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    CalcLineEquation(a, b, c);
    const double s1 = a * x1 + b * y1 + c;
    const double s2 = x2 * a + y2 * b + c;
    // A point exactly on the line counts with the non-negative side, so it matches a point on the
    // left but not one on the right.
    return (s1 >= 0.0) == (s2 >= 0.0);
}

bool QXLine2D::AreOnSameSide(const QXPoint2D& p1, const QXPoint2D& p2) const
{
    return AreOnSameSide(p1.x, p1.y, p2.x, p2.y);
}

bool QXLine2D::PtOnLine(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol)
{
    // The distance from the segment, measured perpendicular to it (cross product
    // over length) where the foot falls inside, so that small angles resolve.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double along = px * dx + py * dy;
    // Example: a (0,0), b (10,0), p (12, 0.1) gives along 120 >= 100, so the distance to b, about
    // 2.002, is tested. A zero-length segment measures from a.
    if (lengthSquared == 0.0 || along <= 0.0) return std::hypot(px, py) < tol;
    if (along >= lengthSquared) return std::hypot(p.x - b.x, p.y - b.y) < tol;
    return std::fabs(px * dy - py * dx) / std::sqrt(lengthSquared) < tol;
}

bool QXLine2D::PtOnLine_Fast(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol)
{
    const QXRectangle2D box(a.x, b.x, a.y, b.y);
    if (MathUtils::Equalish(box.GetWidth(), 0.0, tol) || MathUtils::Equalish(box.GetHeight(), 0.0, tol))
        return PtOnLine(p, a, b, tol); // nearly axis-parallel: the box says little
    if (!box.IsPtInside(p)) return false;
    const double lengthSquared = QXPoint2D::DistanceSqare(a.x, a.y, b.x, b.y);
    // A segment no longer than tol is refused outright, where PtOnLine would measure from a.
    if (lengthSquared <= tol * tol) return false;
    const double k = (a.y - p.y) * (b.x - a.x) - (a.x - p.x) * (b.y - a.y);
    // k is the cross product of a - p with b - a, so k*k / lengthSquared is the squared
    // perpendicular distance to the infinite line; the box test above limits the check to the
    // segment's extent.
    return tol * tol > k * k / lengthSquared;
}

QXPoint2D QXLine2D::GetDirection() const
{
    QXPoint2D d = mEnd - mStart;
    return d.Normalize();
}

QXPoint2D QXLine2D::RelativeCoords(const QXPoint2D& p) const
{
    QXPoint2D r = p;
    r.RelativeCoords(mStart, mEnd);
    return r;
}

QXPoint2D QXLine2D::PtPerpLine(const QXPoint2D& p) const
{
    // RelativeCoords(p).x is used as the signed distance along the line from mStart; the foot can
    // fall outside the segment.
    return mStart + GetDirection() * RelativeCoords(p).x;
}

double QXLine2D::Distance(double x, double y) const
{
    return Distance(x, y, mStart.x, mStart.y, mEnd.x, mEnd.y);
}

double QXLine2D::Distance(double x, double y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double lengthSquared = std::fabs(dx * dx + dy * dy);
    // A segment whose squared length is below 1e-6 reports 0 for every point.
    if (lengthSquared < 1e-6) return 0.0;
    // Cross product over length measures to the infinite line, so points past the ends are
    // measured to its extension.
    return std::fabs(dx * (y1 - y) - (x1 - x) * dy) / std::sqrt(lengthSquared);
}

double QXLine2D::GetAngle90(const QXLine2D& other) const
{
    const double length = other.GetLength();
    // A zero-length other line has no direction and reports 0.
    if (length <= kNearlyEqualEpsilonForDoubles) return 0.0;
    const QXPoint2D f1 = PtPerpLine(other.mStart);
    const QXPoint2D f2 = PtPerpLine(other.mEnd);
    // Projection shortens the other line by the cosine of the angle between the lines. Example:
    // length 10 projecting to 5 gives acos(0.5) = 60. Directions are ignored, so the result lies
    // in [0, 90].
    double k = (f1 - f2).Magnitude() / length; // the cosine of the angle
    // Rounding can push k just above 1, outside acos's domain; anything within 1e-5 of 1 snaps to
    // 1, giving 0 degrees.
    if (1e-5 + k > 1.0) k = 1.0;
    return MathUtils::Rad2Deg(std::acos(k));
}

bool QXLine2D::IntersectLines(const QXLine2D& other, QXPoint2D& where) const
{
    return IntersectLines(other.mStart, other.mEnd, where);
}

bool QXLine2D::IntersectLines(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where) const
{
    bool onBoth = false;
    return IntersectLines(p3, p4, where, onBoth);
}

bool QXLine2D::IntersectLines(const QXLine2D& other, QXPoint2D& where, bool& onBoth) const
{
    return IntersectLines(other.mStart, other.mEnd, where, onBoth);
}

bool QXLine2D::IntersectLines(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where, bool& onBoth) const
{
    bool parallel = false;
    bool onFirst = false;
    bool onSecond = false;
    IntersectLines(mStart, mEnd, p3, p4, where, parallel, onFirst, onSecond);
    onBoth = onFirst && onSecond;
    // True means not parallel, and only then is where written.
    return !parallel;
}

bool QXLine2D::IntersectLineSegments(const QXLine2D& other, QXPoint2D& where) const
{
    return IntersectLineSegments(other.mStart, other.mEnd, where);
}

bool QXLine2D::IntersectLineSegments(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where) const
{
    bool onBoth = false;
    // The && reads onBoth only after the call has set it.
    return IntersectLines(p3, p4, where, onBoth) && onBoth;
}

void QXLine2D::IntersectLines(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                              const QXPoint2D& p4, QXPoint2D& where, bool& parallel, bool& onFirst,
                              bool& onSecond)
{
    IntersectLines(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, where.x, where.y, parallel, onFirst,
                   onSecond, QXPoint2D::sEpsilon);
}

void QXLine2D::IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4, double& x, double& y, bool& parallel, bool& onFirst, bool& onSecond,
                              double tol)
{
    bool atFirstStart = false;
    bool atFirstEnd = false;
    IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, x, y, parallel, atFirstStart, atFirstEnd, onFirst,
                   onSecond, tol);
}

void QXLine2D::IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4, double& x, double& y, bool& parallel, bool& atFirstStart,
                              bool& atFirstEnd, bool& onFirst, bool& onSecond, double tol)
{
    // d is the cross product of the two directions; it grows with the segment lengths, so one tol
    // is relatively tighter for long segments.
    const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    atFirstStart = atFirstEnd = onFirst = onSecond = false;
    parallel = std::fabs(d) <= tol;
    // A parallel result leaves x and y untouched, with every flag false.
    if (parallel) return;
    const double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
    const double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
    x = x1 + ua * (x2 - x1);
    // Example: (0,0)-(2,0) and (1,-1)-(1,1) give d 4, ua 0.5, ub 0.5 and the point (1, 0).
    y = y1 + ua * (y2 - y1);
    // Lines that meet at both start points cross there: they are not parallel.
    onFirst = -tol < ua && ua < 1.0 + tol;
    onSecond = -tol < ub && ub < 1.0 + tol;
    atFirstStart = -tol < ua && ua < tol;
    // ua and ub are fractions of each segment, so tol widens the ends by tol times the segment
    // length, and an end touch counts as on the segment.
    atFirstEnd = 1.0 - tol < ua && ua < 1.0 + tol;
}

void QXLine2D::IntersectLines(const QXPoint2D& a1, const QXPoint2D& a2, const QXPoint2D& b1,
                              const QXPoint2D& b2, bool& intersects, bool& parallel, QXPoint2D& where,
                              double tol)
{
    parallel = false;
    const double d1 = (b2.x - b1.x) * (a1.y - a2.y);
    const double d2 = (a1.x - a2.x) * (b2.y - b1.y);
    // When d1 and d2 agree within tol, intersects is false and where is left untouched.
    if (MathUtils::Equalish(d1, d2, tol))
    {
        intersects = false;
        parallel = true;
        return;
    }
    // d1 - d2 is the shared denominator; t runs along a from a1 and u along b from b1.
    double t = ((b1.y - b2.y) * (a1.x - b1.x) + (b2.x - b1.x) * (a1.y - b1.y)) / (d1 - d2); // along a
    double u = ((a1.y - a2.y) * (a1.x - b1.x) + (a1.y - b1.y) * (a2.x - a1.x)) / (d1 - d2); // along b
    if (a1.x == a2.x)
    {
        // a vertical a: take the crossing from b, and trust the box test over t
        where.SetPoint(a1.x, b1.y + (b2.y - b1.y) * u);
        if (MathUtils::IsBetween(where, a1, a2, tol)) t = 0.5;
    }
    else if (b1.x == b2.x)
    {
        where.SetPoint(b1.x, a1.y + (a2.y - a1.y) * t);
        // This mirrors the vertical-a case: where comes from t, and a box hit sets u to 0.5, so
        // only t decides.
        if (MathUtils::IsBetween(where, b1, b2, tol)) u = 0.5;
    }
    else
        where.SetPoint(a1.x + (a2.x - a1.x) * t, a1.y + (a2.y - a1.y) * t);
    // Strict at every end: a crossing within tol of any end point is not an intersection, unlike
    // onFirst and onSecond. Example with tol 0.01: t 0.005 fails, t 0.5 passes.
    intersects = MathUtils::Greaterish(u, 0.0, tol) && MathUtils::Lesserish(u, 1.0, tol) &&
                 MathUtils::Greaterish(t, 0.0, tol) && MathUtils::Lesserish(t, 1.0, tol);
}

bool QXLine2D::AreLineSegmentsIntersecting(const QXLine2D& other, double tol) const
{
    return AreLineSegmentsIntersecting(mStart, mEnd, other.mStart, other.mEnd, tol);
}

bool QXLine2D::AreLineSegmentsIntersecting(const QXPoint2D& p3, const QXPoint2D& p4, double tol) const
{
    return AreLineSegmentsIntersecting(mStart, mEnd, p3, p4, tol);
}

bool QXLine2D::AreLineSegmentsIntersecting(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                                           const QXPoint2D& p4, double tol)
{
    return AreLineSegmentsIntersecting(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, tol);
}

bool QXLine2D::AreLineSegmentsIntersecting(double x1, double y1, double x2, double y2, double x3, double y3,
                                           double x4, double y4, double tol)
{
    const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    // Parallel segments, collinear overlapping ones included, count as not intersecting.
    if (std::fabs(d) <= tol) return false;
    const double inv = 1.0 / d;
    const double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) * inv;
    const double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) * inv;
    if (std::fabs(ua) <= tol && std::fabs(ub) <= tol)
        return false; // segments that merely share their start point do not cross
    // Ends are otherwise inclusive within tol, so a start meeting the other's end (ua near 0, ub
    // near 1) still counts.
    return (-tol < ua && ua < 1.0 + tol) && (-tol < ub && ub < 1.0 + tol);
}

void QXLine2D::RotateAtDeg(const QXPoint2D& centre, double degrees)
{
    mStart.RotateAtDeg(centre, degrees);
    // Both ends turn about the same centre, so the segment's length is kept.
    mEnd.RotateAtDeg(centre, degrees);
}

void QXLine2D::RotateAtRad(const QXPoint2D& centre, double radians)
{
    mStart.RotateAtRad(centre, radians);
    mEnd.RotateAtRad(centre, radians);
}
} // namespace QXFC::Math
