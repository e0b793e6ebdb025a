/*
 * Implements the 2-D point: setting, tolerance equality, distances, reading and turning
 * directions, and triangle helpers. Its conversion to const WorldPt& fills the point's own mutable
 * host buffer, which ThreePtCenter uses to pass four points to the host.
 */
#include "Framework/Math/QXPoint2D.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Math/MathUtils.h"

#include <cmath>

namespace QXFC::Math
{
double QXPoint2D::sEpsilon = 1e-7;
double QXPoint2D::sEpsilonCollinear = 0.01;

// Copies coordinates only; mHost stays this point's own and is refreshed at the next conversion.
QXPoint2D& QXPoint2D::operator=(const QXPoint2D& p)
{
    x = p.x;
    y = p.y;
    return *this;
}

QXPoint2D& QXPoint2D::operator=(const WorldPt& pt)
{
    SetPoint(pt);
    return *this;
}

void QXPoint2D::SetPoint(double px, double py)
{
    x = px;
    y = py;
}

void QXPoint2D::SetPoint(const WorldPt& pt)
{
    x = pt.x;
    y = pt.y;
}

void QXPoint2D::SetAngle(double radians)
{
    x = std::cos(radians);
    y = std::sin(radians);
}

void QXPoint2D::SetPointByAngle(double degrees, double length)
{
    const double a = degrees * kRadiansPerDegree;
    x = std::cos(a) * length;
    y = length * std::sin(a);
}

bool QXPoint2D::Equal(const QXPoint2D& p, double tol) const
{
    const double dx = p.x - x;
    const double dy = p.y - y;
    // Strict and squared, so no square root is taken; a tol of 0 makes no two points equal.
    return dx * dx + dy * dy < tol * tol;
}

QXPoint2D::operator const WorldPt&() const
{
    // Each conversion overwrites the one buffer, so a reference taken earlier shows the newest
    // coordinates.
    mHost.y = y;
    mHost.x = x;
    return mHost;
}

double QXPoint2D::Magnitude() const
{
    return std::sqrt(x * x + y * y);
}

double QXPoint2D::DistanceTo(const QXPoint2D& p) const
{
    return Distance(x, y, p.x, p.y);
}

double QXPoint2D::DistanceTo(double px, double py) const
{
    return Distance(x, y, px, py);
}

double QXPoint2D::Distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt(DistanceSqare(x1, y1, x2, y2));
}

double QXPoint2D::DistanceSqare(double x1, double y1, double x2, double y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

void QXPoint2D::Perp(const QXPoint2D& v)
{
    // v turned a quarter clockwise: (1, 0) gives (0, −1).
    SetPoint(v.y, -v.x);
}

QXPoint2D& QXPoint2D::Normalize()
{
    const double m = Magnitude();
    if (m > 0.0)
    {
        x /= m;
        y /= m;
    }
    return *this;
}

bool QXPoint2D::IsPointOnTheRightOfVector(const QXPoint2D& v) const
{
    // The cross product this × v is positive when this lies clockwise of v; this (0, −1) and v (1,
    // 0) give 1, so true.
    return MathUtils::Sign(x * v.y - y * v.x) >= 0.0;
}

void QXPoint2D::RotateAtDeg(const QXPoint2D& centre, double degrees)
{
    RotateAtRad(centre, degrees * kRadiansPerDegree);
}

void QXPoint2D::RotateAtRad(const QXPoint2D& centre, double radians)
{
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    // Positive angles turn clockwise: (1, 0) turned 90° about the origin becomes (0, −1).
    x = centre.x + c * dx + s * dy;
    y = centre.y + c * dy - s * dx;
}

double QXPoint2D::CalcAng180() const
{
    const double m = std::sqrt(x * x + y * y);
    // A zero vector has no direction; it reads as 90 or −90 by the sign of y.
    if (m <= kNearlyEqualEpsilonForDoubles) return y > 0.0 ? 90.0 : -90.0;
    const double c = (x + y * 0.0 + 0.0) / m; // cosine against +x
    if (c == 0.0) return y > 0.0 ? 90.0 : -90.0;
    // The arctangent of sine over cosine, non-negative for x > 0 and non-positive for x < 0; the
    // quadrant is set below.
    double a = std::atan(std::sqrt(std::fabs(1.0 - c * c)) / c) * kDegreesPerRadian;
    if (x < 0.0)
    {
        // (−1, 1): the arctangent is −45, plus 180 gives 135. (−1, −1): −(−45 + 180) gives −135.
        if (y > 0.0)
            a += 180.0;
        else if (y < 0.0)
            a = -(a + 180.0);
        // For y = 0 and x < 0 the arctangent is −0.0, which compares equal to 0 and becomes 180.
        if (a == 0.0) return 180.0;
    }
    else if (y < 0.0)
        a = -a;
    return a;
}

double QXPoint2D::CalcAng360() const
{
    const double a = CalcAng180();
    return a < 0.0 ? a + 360.0 : a;
}

void QXPoint2D::RelativeCoords(const QXPoint2D& origin, const QXPoint2D& axisPoint)
{
    const QXPoint2D v = *this - origin;
    const double alpha = v.CalcAng180();
    const double beta = (axisPoint - origin).CalcAng180();
    // Turning by the difference of the two directions puts the axis on +x. Origin (1,1), axisPoint
    // (1,3) and point (2,1) give delta −90° and (0, −1).
    const double delta = (alpha - beta) * kRadiansPerDegree;
    const double r = v.Magnitude();
    SetPoint(r * std::cos(delta), r * std::sin(delta));
}

void QXPoint2D::ThreePtCenter(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3)
{
    // The two perpendicular bisectors, as segments the host can intersect.
    const QXPoint2D m1 = (p1 + p2) * 0.5;
    const QXPoint2D e1 = m1 + QXPoint2D(p1.y - p2.y, p2.x - p1.x);
    const QXPoint2D m2 = (p2 + p3) * 0.5;
    const QXPoint2D e2 = m2 + QXPoint2D(p2.y - p3.y, p3.x - p2.x);
    // Each reference binds to a different point's own buffer, so the four stay distinct during the
    // host call.
    const WorldPt& a1 = m1;
    const WorldPt& a2 = e1;
    const WorldPt& b1 = m2;
    const WorldPt& b2 = e2;
    Boolean parallel = 0;
    Boolean onLines = 0;
    WorldPt result{0.0, 0.0};
    // parallel and onLines are not read; the point is set from result either way.
    HX_LineLineIntersect(gCBP, &a1, &a2, &b1, &b2, &parallel, &onLines, &result);
    SetPoint(result);
}

double QXPoint2D::TriArea(const QXPoint2D& a, const QXPoint2D& b, const QXPoint2D& c)
{
    return TriArea(a.x, a.y, b.x, b.y, c.x, c.y);
}

double QXPoint2D::TriArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Shoelace formula: (0,0), (1,0), (0,1) give (1 − 0) · 0.5 = 0.5, positive for this
    // counter-clockwise order.
    return ((x3 * y1 + (x1 * y2 + x2 * y3)) - y1 * x2 - y2 * x3 - y3 * x1) * 0.5;
}

bool QXPoint2D::ArePointsCollinear(const QXPoint2D& a, const QXPoint2D& b, const QXPoint2D& c, double tol)
{
    QXPoint2D u = a - b;
    QXPoint2D w = c - b;
    u.Normalize();
    w.Normalize();
    // The cross product of the unit vectors is the sine at b, so angles near 0 and near 180 both
    // pass. A point equal to b leaves a zero vector and counts as collinear.
    return MathUtils::Equalish(u.x * w.y - u.y * w.x, 0.0, tol);
}
} // namespace QXFC::Math
