/*
 * Implements the tolerant comparisons, the reference-angle sine and cosine, the angle conversions,
 * random values and interpolation declared in MathUtils. Every comparison goes through AbsDiff, so
 * a tolerance is an absolute distance. The inclusive forms (Equalish, GEish, LEish, IsBetween)
 * accept a difference below tol, and the strict forms (Greaterish, Lesserish) demand one of at
 * least tol. SpecialSin and SpecialCos wrap the angle, fold it to a reference angle, then restore
 * the quadrant's sign; no state is shared.
 */
#include "Framework/Math/MathUtils.h"

#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"

#include <cmath>
#include <cstdlib>

namespace QXFC::Math
{
namespace
{
double AbsDiff(double a, double b)
{
    const double d = b - a;
    // A NaN difference fails d < 0 and comes back as NaN, which then fails every < tol test.
    return d < 0.0 ? -d : d;
}

// Brings an angle into [0, 360] for the reference-angle functions. Angles
// already there are kept as they are (360 stays 360), so the signs of the
// results at the quadrant angles do not change; any other finite angle is
// reduced in one step.
double WrapForReference(double degrees)
{
    double a = degrees;
    if (a < 0.0)
    {
        a = std::fmod(a, 360.0);
        // Example: -30 stays -30 after fmod and becomes 330.
        if (a < 0.0) a += 360.0;
    }
    else if (a > 360.0)
    {
        a = std::fmod(a, 360.0);
        // A whole multiple such as 720 reduces to 0 and is set back to 360, matching an unreduced
        // 360; 450 becomes 90.
        if (a == 0.0) a = 360.0;
    }
    return a;
}

// The angle in [0, 90] whose sine and cosine give the magnitudes for a.
double ReferenceAngle(double a)
{
    if (a <= 90.0) return a;
    double v = a;
    int n = 0;
    do
    {
        v -= 90.0;
        ++n;
    } while (v > 90.0); // a <= 360: three steps at most
    // Each 90-degree step switches between measuring from the previous axis and from the next, so
    // an odd count takes the complement. Example: 120 gives v 30, n 1, result 60; 200 gives v 20,
    // n 2, result 20; 300 gives v 30, n 3, result 60.
    return (n % 2 == 1) ? 90.0 - v : v;
}
} // namespace

bool MathUtils::Equalish(double a, double b, double tol)
{
    return AbsDiff(a, b) < tol;
}

bool MathUtils::Equalish(const QXPoint2D& a, const QXPoint2D& b, double tol)
{
    return Equalish(a.x, b.x, tol) && Equalish(a.y, b.y, tol);
}

bool MathUtils::Equalish(const QXPoint3D& a, const QXPoint3D& b, double tol)
{
    return Equalish(a.x, b.x, tol) && Equalish(a.y, b.y, tol) && Equalish(a.z, b.z, tol);
}

bool MathUtils::Equalish(double x1, double y1, double x2, double y2, double tol)
{
    return Equalish(x1, x2, tol) && Equalish(y1, y2, tol);
}

bool MathUtils::GEish(double a, double b, double tol)
{
    // Example with tol 0.01: GEish(0.995, 1) is true because the gap is 0.005, while
    // Greaterish(1.005, 1) is false because 0.005 falls short of tol.
    return a >= b || AbsDiff(a, b) < tol;
}

bool MathUtils::LEish(double a, double b, double tol)
{
    return b >= a || AbsDiff(a, b) < tol;
}

bool MathUtils::Greaterish(double a, double b, double tol)
{
    return a > b && AbsDiff(a, b) >= tol;
}

bool MathUtils::Lesserish(double a, double b, double tol)
{
    return b > a && AbsDiff(a, b) >= tol;
}

bool MathUtils::IsBetween(double x, double a, double b, double tol)
{
    // When a equals b the second branch runs, and a > x and x > b cannot both hold, so only an x
    // within tol of the bound passes.
    if (b > a) return (x > a || AbsDiff(a, x) < tol) && (b > x || AbsDiff(b, x) < tol);
    return (a > x || AbsDiff(a, x) < tol) && (x > b || AbsDiff(b, x) < tol);
}

bool MathUtils::IsBetween(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol)
{
    return IsBetween(p.x, a.x, b.x, tol) && IsBetween(p.y, a.y, b.y, tol);
}

double MathUtils::FixedAngle(const QXPoint2D& from, const QXPoint2D& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Vertical directions return the literal 90 or 270; coincident points fall in the dy >= 0
    // case.
    if (dx == 0.0) return dy < 0.0 ? 270.0 : 90.0;
    double a = std::atan2(dy, dx) * kDegreesPerRadian;
    // atan2 gives (-180, 180]; -45 becomes 315.
    if (a < 0.0) a += 360.0;
    return a;
}

double MathUtils::SpecialSin(double degrees)
{
    const double a = WrapForReference(degrees);
    const double s = std::fabs(std::sin(ReferenceAngle(a) * kRadiansPerDegree));
    // The sign comes from the wrapped angle alone, and 0, 180 and 360 have reference angle 0, so
    // the sine there is exactly 0.
    return (a >= 0.0 && a <= 180.0) ? s : -s;
}

double MathUtils::SpecialCos(double degrees)
{
    const double a = WrapForReference(degrees);
    const double c = std::fabs(std::cos(ReferenceAngle(a) * kRadiansPerDegree));
    // At 270 the reference angle is 90, so the near-zero cosine there takes the negative sign.
    return ((a >= 0.0 && a <= 90.0) || (a > 270.0 && a <= 360.0)) ? c : -c;
}

double MathUtils::Rad2Deg(double radians)
{
    return radians * kDegreesPerRadian;
}

double MathUtils::Deg2Rad(double degrees)
{
    return degrees * kRadiansPerDegree;
}

double MathUtils::RealRandom(double a, double b)
{
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const double span = AbsDiff(lo, hi);
    // lo and hi make the bounds order-free; a zero span returns lo without calling rand().
    if (span == 0.0) return lo;
    return lo + span * (static_cast<double>(std::rand()) / 2147483647.0);
}

double MathUtils::Sign(double x)
{
    // Zero, negatives down to -sEpsilon and NaN all return +1.
    return x < -QXPoint2D::sEpsilon ? -1.0 : 1.0;
}

double MathUtils::CalculateInterpolatedValue(double startValue, double endValue, double span, double position)
{
    // Checked before the span, so a zero span at position 0 still gives startValue.
    if (std::fabs(position) < 1e-6) return startValue;
    if (span == 0.0) return endValue; // a span of no length is over at once
    // Both branches compute the same line from opposite ends. Example: start 10, end 20, span 4,
    // position 1 gives 12.5; start 20, end 10 takes the other branch: 10 + (3/4) * 10 = 17.5.
    if (endValue > startValue) return startValue + (position / span) * (endValue - startValue);
    return endValue + ((span - position) / span) * (startValue - endValue);
}
} // namespace QXFC::Math
