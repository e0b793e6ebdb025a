// The framework's 3-D point and vector, with a buffer in the host's WorldPt3
// layout so it can be handed to a host call by record reference.
#pragma once

#include "Framework/Math/QXPoint2D.h"

namespace QXFC::Math
{
class QXPoint3D : public TriangleMeasures<QXPoint3D>
{
public:
    // Tolerance of == and != (a distance); writable.
    static double sEpsilon;
    static double sEpsilonCollinear;

    QXPoint3D() : QXPoint3D(0.0, 0.0, 0.0) {}
    QXPoint3D(double x, double y, double z) : x(x), y(y), z(z) {}
    QXPoint3D(const WorldPt3& pt) : QXPoint3D(pt.x, pt.y, pt.z) {}
    QXPoint3D(const QXPoint2D& p, double z) : QXPoint3D(p.x, p.y, z) {}
    // Copies the coordinates only: the host buffer belongs to each point.
    QXPoint3D(const QXPoint3D& p) : QXPoint3D(p.x, p.y, p.z) {}
    ~QXPoint3D() = default;

    void SetPoint(double x, double y, double z);
    void SetPoint(const QXPoint2D& p, double z);
    void SetPoint(const WorldPt3& pt);
    QXPoint3D& operator=(const QXPoint3D& p);
    QXPoint3D& operator=(const WorldPt3& pt);
    QXPoint3D& operator=(const QXPoint2D& p); // z := 0

    QXPoint3D operator+(const QXPoint3D& p) const { return {x + p.x, y + p.y, z + p.z}; }
    QXPoint3D operator-(const QXPoint3D& p) const { return {x - p.x, y - p.y, z - p.z}; }
    QXPoint3D operator-() const { return {-x, -y, -z}; }
    QXPoint3D operator*(double k) const { return {x * k, y * k, z * k}; }
    QXPoint3D operator/(double k) const { return {x / k, y / k, z / k}; }
    QXPoint3D& operator+=(const QXPoint3D& p) { return *this = *this + p; }
    QXPoint3D& operator-=(const QXPoint3D& p) { return *this = *this - p; }
    // x and y only; z stays.
    QXPoint3D& operator+=(const QXPoint2D& p);
    QXPoint3D& operator-=(const QXPoint2D& p);
    QXPoint3D& operator*=(double k) { return *this = *this * k; }
    QXPoint3D& operator/=(double k) { return *this = *this / k; }
    // Cross product this x v.
    QXPoint3D operator*(const QXPoint3D& v) const { return Cross(v); }
    QXPoint3D& operator*=(const QXPoint3D& v) { return *this = Cross(v); }
    QXPoint3D Cross(const QXPoint3D& v) const;
    double operator%(const QXPoint3D& v) const { return DotProduct(v); }
    double DotProduct(const QXPoint3D& v) const { return x * v.x + y * v.y + z * v.z; }

    // Closer than sEpsilon (strict); against a 2-D point only x and y count.
    bool operator==(const QXPoint3D& p) const { return Equal(p, sEpsilon); }
    bool operator!=(const QXPoint3D& p) const { return !(*this == p); }
    bool operator==(const QXPoint2D& p) const { return Equal(p, sEpsilon); }
    bool operator!=(const QXPoint2D& p) const { return !(*this == p); }
    bool Equal(const QXPoint3D& p, double tol) const;
    bool Equal(const QXPoint2D& p, double tol) const;

    // Writes the host buffer and hands it out; valid while the point lives.
    operator const WorldPt3&() const;
    operator QXPoint2D() const { return {x, y}; }

    double Magnitude() const;
    double MagnitudeSquared() const { return x * x + y * y + z * z; }
    double DistanceTo(double px, double py, double pz) const;
    double DistanceTo(const QXPoint3D& p) const { return DistanceTo(p.x, p.y, p.z); }
    double DistanceSquaredTo(double px, double py, double pz) const;
    double DistanceSquaredTo(const QXPoint3D& p) const { return DistanceSquaredTo(p.x, p.y, p.z); }
    // Unit length; the zero vector stays as it is.
    QXPoint3D& Normalize();

    // Circumcircle, inscribed circle and aspect ratio: see TriangleMeasures.
    // Unsigned area of the triangle.
    static double TriArea(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c);
    // The area signed by the z of the triangle's normal (negative below 0).
    static double TriArea(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                          double y3, double z3);
    // The sine of the angle at the middle point b is within tol of 0.
    static bool ArePointsCollinear(const QXPoint3D& a, const QXPoint3D& b, const QXPoint3D& c, double tol);

    double x;
    double y;
    double z;

private:
    mutable WorldPt3 mHost{kMaxLegalWorldCoord, kMaxLegalWorldCoord, kMaxLegalWorldCoord};
};
} // namespace QXFC::Math
