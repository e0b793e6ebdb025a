// The framework's 2-D point and vector. Beside its coordinates it keeps a
// buffer in the host's own record layout, so a point can be handed to a host
// call as a const WorldPt& without building a temporary.
#pragma once

#include "Framework/Math/TriangleMeasures.h"
#include "WorldGeometry.h"

namespace QXFC::Math
{
class QXPoint2D : public TriangleMeasures<QXPoint2D>
{
public:
    // Tolerance of == and != (a distance); writable.
    static double sEpsilon;
    // Kept beside it for callers that test collinearity; writable.
    static double sEpsilonCollinear;

    QXPoint2D() : QXPoint2D(0.0, 0.0) {}
    QXPoint2D(double x, double y) : x(x), y(y) {}
    QXPoint2D(const WorldPt& pt) : QXPoint2D(pt.x, pt.y) {}
    // Copies the coordinates only: the host buffer belongs to each point.
    QXPoint2D(const QXPoint2D& p) : QXPoint2D(p.x, p.y) {}
    ~QXPoint2D() = default;

    QXPoint2D& operator=(const QXPoint2D& p);
    QXPoint2D& operator=(const WorldPt& pt);
    void SetPoint(double x, double y);
    void SetPoint(const WorldPt& pt);

    // A unit vector at the angle; radians.
    void SetAngle(double radians);
    void SetPointByAngle(double degrees, double length);

    QXPoint2D operator+(const QXPoint2D& p) const { return {x + p.x, y + p.y}; }
    QXPoint2D operator-(const QXPoint2D& p) const { return {x - p.x, y - p.y}; }
    QXPoint2D operator-() const { return {-x, -y}; }
    QXPoint2D operator*(double k) const { return {x * k, y * k}; }
    QXPoint2D operator/(double k) const { return {x / k, y / k}; }
    QXPoint2D& operator+=(const QXPoint2D& p) { return *this = *this + p; }
    QXPoint2D& operator-=(const QXPoint2D& p) { return *this = *this - p; }
    QXPoint2D& operator*=(double k) { return *this = *this * k; }
    QXPoint2D& operator/=(double k) { return *this = *this / k; }
    // Dot product.
    double operator%(const QXPoint2D& p) const { return x * p.x + y * p.y; }

    // Closer than sEpsilon (strict).
    bool operator==(const QXPoint2D& p) const { return Equal(p, sEpsilon); }
    bool operator!=(const QXPoint2D& p) const { return !(*this == p); }
    bool Equal(const QXPoint2D& p, double tol) const;

    // Writes the host buffer (y first) and hands it out; valid while the point lives.
    operator const WorldPt&() const;

    double Magnitude() const;
    double DistanceTo(const QXPoint2D& p) const;
    double DistanceTo(double px, double py) const;
    static double Distance(double x1, double y1, double x2, double y2);
    static double DistanceSqare(double x1, double y1, double x2, double y2);

    double DotProduct(const QXPoint2D& v) const { return x * v.x + y * v.y; }
    // Signed: positive when v lies counter-clockwise of this vector.
    double CrossProductMagnitude(const QXPoint2D& v) const { return x * v.y - y * v.x; }
    // (y, -x): this vector turned a quarter clockwise.
    QXPoint2D Perp() const { return {y, -x}; }
    void Perp(const QXPoint2D& v);
    // Unit length; the zero vector stays as it is.
    QXPoint2D& Normalize();
    // True for a point on the clockwise side of v or on its line.
    bool IsPointOnTheRightOfVector(const QXPoint2D& v) const;

    // Turns about the centre; a positive angle turns clockwise.
    void RotateAtDeg(const QXPoint2D& centre, double degrees);
    void RotateAtRad(const QXPoint2D& centre, double radians);

    // Direction of this vector: degrees in (-180, 180] and in [0, 360).
    double CalcAng180() const;
    double CalcAng360() const;

    // This point in the frame with its origin at origin and +x toward axisPoint.
    void RelativeCoords(const QXPoint2D& origin, const QXPoint2D& axisPoint);
    // The centre of the circle through three points, found by the host's line intersection.
    void ThreePtCenter(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3);

    // Circumcircle, inscribed circle and aspect ratio: see TriangleMeasures.
    // Signed area, positive for a counter-clockwise triangle.
    static double TriArea(const QXPoint2D& a, const QXPoint2D& b, const QXPoint2D& c);
    static double TriArea(double x1, double y1, double x2, double y2, double x3, double y3);
    // The sine of the angle at the middle point b is within tol of 0.
    static bool ArePointsCollinear(const QXPoint2D& a, const QXPoint2D& b, const QXPoint2D& c, double tol);

    double x;
    double y;

private:
    mutable WorldPt mHost{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
};
} // namespace QXFC::Math
