/*
 * Implements the 3-D point: setting from 2-D points and host records, tolerance equality,
 * distances, cross products and triangle area. As in the 2-D point, assignment copies coordinates
 * only, and the WorldPt3 conversion fills the point's own mutable buffer.
 */
#include "Framework/Math/QXPoint3D.h"

#include "Framework/Math/MathUtils.h"

#include <cmath>

namespace QXFC::Math
{
double QXPoint3D::sEpsilon = 1e-7;
double QXPoint3D::sEpsilonCollinear = 0.01;

void QXPoint3D::SetPoint(double px, double py, double pz)
{
    x = px;
    y = py;
    z = pz;
}

void QXPoint3D::SetPoint(const QXPoint2D& p, double pz)
{
    SetPoint(p.x, p.y, pz);
}

void QXPoint3D::SetPoint(const WorldPt3& pt)
{
    SetPoint(pt.x, pt.y, pt.z);
}

QXPoint3D& QXPoint3D::operator=(const QXPoint3D& p)
{
    SetPoint(p.x, p.y, p.z);
    return *this;
}

QXPoint3D& QXPoint3D::operator=(const WorldPt3& pt)
{
    SetPoint(pt);
    return *this;
}

QXPoint3D& QXPoint3D::operator=(const QXPoint2D& p)
{
    // The plan point gets height 0, whereas += and −= with a 2-D point below leave z as it was.
    SetPoint(p.x, p.y, 0.0);
    return *this;
}

QXPoint3D& QXPoint3D::operator+=(const QXPoint2D& p)
{
    x += p.x;
    y += p.y;
    return *this;
}

QXPoint3D& QXPoint3D::operator-=(const QXPoint2D& p)
{
    x -= p.x;
    y -= p.y;
    return *this;
}

QXPoint3D QXPoint3D::Cross(const QXPoint3D& v) const
{
    // (1,0,0) × (0,1,0) = (0,0,1).
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

bool QXPoint3D::Equal(const QXPoint3D& p, double tol) const
{
    return DistanceSquaredTo(p) < tol * tol;
}

bool QXPoint3D::Equal(const QXPoint2D& p, double tol) const
{
    // Compares plan positions only; z is ignored.
    return QXPoint2D(x, y).Equal(p, tol);
}

QXPoint3D::operator const WorldPt3&() const
{
    mHost.x = x;
    mHost.y = y;
    mHost.z = z;
    return mHost;
}

double QXPoint3D::Magnitude() const
{
    return std::sqrt(MagnitudeSquared());
}

double QXPoint3D::DistanceTo(double px, double py, double pz) const
{
    return std::sqrt(DistanceSquaredTo(px, py, pz));
}

double QXPoint3D::DistanceSquaredTo(double px, double py, double pz) const
{
    return (px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z);
}

QXPoint3D& QXPoint3D::Normalize()
{
    const double m = Magnitude();
    if (m > 0.0) *this /= m;
    return *this;
}

double QXPoint3D::TriArea(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c)
{
    // Half the magnitude of the cross product, so never negative.
    return ((b - a) * (c - a)).Magnitude() * 0.5;
}

double QXPoint3D::TriArea(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                          double y3, double z3)
{
    const QXPoint3D a(x1, y1, z1);
    const QXPoint3D n = (QXPoint3D(x2, y2, z2) - a) * (QXPoint3D(x3, y3, z3) - a);
    // (0,0,0), (1,0,0), (0,1,0) give n = (0,0,1) and 0.5; swapping the last two gives −0.5, the
    // sign QXPoint2D::TriArea gives in plan. A vertical triangle (n.z = 0) counts as positive.
    return n.Magnitude() * 0.5 * (n.z < 0.0 ? -1.0 : 1.0);
}

bool QXPoint3D::ArePointsCollinear(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, double tol)
{
    QXPoint3D u = a - b;
    QXPoint3D w = c - b;
    u.Normalize();
    w.Normalize();
    // |u × w| is the sine at b; a point equal to b leaves a zero vector and counts as collinear.
    return MathUtils::Equalish((u * w).Magnitude(), 0.0, tol);
}
} // namespace QXFC::Math
