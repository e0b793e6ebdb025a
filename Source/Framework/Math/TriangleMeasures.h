// The triangle measures that the 2-D and 3-D points share, written once over
// the point type: each point class takes them as static members of its own.
#pragma once

#include "Framework/Math/MathUtils.h"

namespace QXFC::Math
{
template <class P> class TriangleMeasures
{
public:
    // The circumcircle from the dot products at the three corners (barycentric
    // weights); false, with the outputs untouched, for a degenerate triangle.
    static bool GetTriCircumCircle(const P& a, const P& b, const P& c, P& centre, double& radiusSquared)
    {
        const double dA = (c - a) % (b - a);
        const double dC = (a - c) % (b - c);
        const double dB = (c - b) % (a - b);
        const double s = (dA * dB + dC * dA) + dB * dC;
        if (MathUtils::Equalish(s, 0.0, P::sEpsilon)) return false;
        const double k = 0.5 / s;
        const double wA = (dA * dB + dC * dA) * k;
        const double wB = (dA * dB + dB * dC) * k;
        const double wC = (dC * dA + dB * dC) * k;
        centre = a * wA + b * wB + c * wC;
        const P r = a - centre;
        radiusSquared = r % r;
        return true;
    }

    // Heron's form: r squared = (s - a)(s - b)(s - c) / s.
    static bool GetTriInscribedCircleRadius(const P& a, const P& b, const P& c, double& radiusSquared)
    {
        const double la = (c - b).Magnitude();
        const double lb = (b - a).Magnitude();
        const double lc = (a - c).Magnitude();
        const double s = (lb + la + lc) * 0.5;
        if (MathUtils::Equalish(s, 0.0, P::sEpsilon)) return false;
        radiusSquared = (s - lc) * ((s - lb) * (s - la)) / s;
        return true;
    }

    // The incentre: the corners weighted by the lengths of the sides opposite
    // them. A triangle without perimeter gives its single point.
    static void GetTriInscribedCircleCenter(const P& a, const P& b, const P& c, P& centre)
    {
        const double wA = (c - b).Magnitude();
        const double wB = (a - c).Magnitude();
        const double wC = (b - a).Magnitude();
        const double perimeter = wA + wB + wC;
        centre = perimeter == 0.0 ? a : (a * wA + b * wB + c * wC) / perimeter;
    }

    // (R / r) squared: 4 for an equilateral triangle.
    static bool TriAspectRatioEval(const P& a, const P& b, const P& c, double& ratio)
    {
        P centre;
        double outer = 0.0;
        double inner = 0.0;
        if (!GetTriCircumCircle(a, b, c, centre, outer) || !GetTriInscribedCircleRadius(a, b, c, inner) ||
            MathUtils::Equalish(inner, 0.0, P::sEpsilon))
            return false;
        ratio = outer / inner;
        return true;
    }
};
} // namespace QXFC::Math
