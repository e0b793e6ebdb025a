/*
 * Computes the 3-D segment's measures. Distance to its infinite line uses a cross product. The
 * height over a plan position comes from interpolating along plan distance. The on-line test
 * checks the plan position through QXLine2D, then compares z with that height.
 */
#include "Framework/Math/QXLine3D.h"

#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXLine2D.h"

namespace QXFC::Math
{
QXPoint2D QXLine3D::CenterPt() const
{
    const QXPoint3D c = (mStart + mEnd) / 2.0;
    return {c.x, c.y};
}

double QXLine3D::GetDistance(const QXPoint3D& p) const
{
    const QXPoint3D d = mEnd - mStart;
    const double length = d.Magnitude();
    if (length == 0.0) return p.DistanceTo(mStart);
    // |d × (start − p)| is the parallelogram area; dividing it by the base length leaves its
    // height, the perpendicular distance.
    return (d * (mStart - p)).Magnitude() / length;
}

QXPoint3D QXLine3D::GetDirectionVector() const
{
    QXPoint3D d = mEnd - mStart;
    return d.Normalize();
}

double QXLine3D::GetVerticalDistance(const QXPoint3D& p) const
{
    return GetVerticalDistance(mStart.x, mStart.y, mStart.z, mEnd.x, mEnd.y, mEnd.z, p.x, p.y);
}

double QXLine3D::GetVerticalDistance(double x1, double y1, double z1, double x2, double y2, double z2,
                                     double px, double py)
{
    const double d12 = QXPoint2D::Distance(x1, y1, x2, y2);
    const double d1p = QXPoint2D::Distance(x1, y1, px, py);
    // A line with no plan length, vertical or a single point, gives 0 rather than z1.
    if (d12 < QXPoint2D::sEpsilon) return 0.0;
    // Both branches interpolate by t = d1p / d12; start (0,0,0), end (10,0,5) and p at plan (4,0)
    // give 0 + 5 · 0.4 = 2. d1p is unsigned, so a point behind the start reads like one ahead of
    // it.
    if (z2 >= z1) return z1 + (z2 - z1) * (d1p / d12);
    return z2 + ((d12 - d1p) / d12) * (z1 - z2);
}

bool QXLine3D::PtOnLine(const QXPoint3D& p, double tol, bool includeEnds) const
{
    bool on = QXLine2D::PtOnLine(QXPoint2D(p.x, p.y), QXPoint2D(mStart.x, mStart.y),
                                 QXPoint2D(mEnd.x, mEnd.y), tol);
    if (on && !includeEnds && PtOnLinePoints(p, tol)) on = false;
    // The end rejection uses the 3-D Coincide below, and z must match the interpolated height
    // within the same tol.
    return on && MathUtils::Equalish(p.z, GetVerticalDistance(p), tol);
}

bool QXLine3D::Coincide(const QXPoint3D& p, const QXPoint3D& q, double tol)
{
    return MathUtils::Equalish(p, q, tol);
}
} // namespace QXFC::Math
