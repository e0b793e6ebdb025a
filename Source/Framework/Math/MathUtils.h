// The geometry layer's tolerant comparisons and angle functions. Every test of
// the framework decides "equal", "greater" and "between" through these rules;
// which comparisons are strict and which inclusive is part of their contract.
#pragma once

namespace QXFC::Math
{
class QXPoint2D;
class QXPoint3D;

class MathUtils
{
public:
    MathUtils() = default;
    virtual ~MathUtils() = default;

    // |b - a| < tol. A zero tolerance never matches; NaN never matches.
    static bool Equalish(double a, double b, double tol);
    // Coordinate by coordinate (a box of half-width tol), never by distance.
    static bool Equalish(const QXPoint2D& a, const QXPoint2D& b, double tol);
    static bool Equalish(const QXPoint3D& a, const QXPoint3D& b, double tol);
    static bool Equalish(double x1, double y1, double x2, double y2, double tol);

    static bool GEish(double a, double b, double tol);      // a >= b, or within tol
    static bool LEish(double a, double b, double tol);      // a <= b, or within tol
    static bool Greaterish(double a, double b, double tol); // a > b by at least tol
    static bool Lesserish(double a, double b, double tol);  // a < b by at least tol

    // x strictly inside [a, b] (bounds in either order) or within tol of an end.
    static bool IsBetween(double x, double a, double b, double tol);
    // The same per coordinate: a box test.
    static bool IsBetween(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol);

    // Direction of to - from in degrees, [0, 360); coincident points give 90.
    static double FixedAngle(const QXPoint2D& from, const QXPoint2D& to);

    // Sine and cosine through a reference angle in [0, 90]: exact at multiples
    // of 180 degrees and sign-correct in every quadrant.
    static double SpecialSin(double degrees);
    static double SpecialCos(double degrees);

    static double Rad2Deg(double radians);
    static double Deg2Rad(double degrees);

    // A pseudo-random value between a and b from the standard generator (never seeded here).
    static double RealRandom(double a, double b);
    // -1 below -QXPoint2D::sEpsilon, else +1.
    static double Sign(double x);
    // The value at position along a span running linearly from startValue to endValue.
    static double CalculateInterpolatedValue(double startValue, double endValue, double span,
                                             double position);
};
} // namespace QXFC::Math
