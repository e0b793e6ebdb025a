/*
 * Turns quadratic Bezier pieces and fillets into straight pieces. SplineSubSection halves a Bezier
 * piece recursively. FilletArc passes a vertex's legs through CalcChamfer to get tangent points,
 * centre, radius and angles, then DrawFillet, SegmentArc and RenderArc step along the circle
 * through NextLoc. Every routine emits only LineTo and takes its first point as the current point;
 * Bezier points are marked onSpline, fillet points are not.
 */
#include "Framework/Math/CurvePolygonizer.h"

#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXLine2D.h"

#include <algorithm>
#include <cmath>

namespace QXFC::Math
{
// Outputs that do not override this draw nothing for such arcs.
void ICurveOutput::ThreePointArc(const QXPoint2D&, const QXPoint2D&, const QXPoint2D&)
{
}

void CurvePolygonizer::SplineSubSection(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                                        int16_t level, ICurveOutput& out)
{
    // Level 0 or below gives one straight piece, and the control point is ignored.
    if (level <= 0)
    {
        out.LineTo(p3, true);
        return;
    }
    // de Casteljau at t = 1/2
    const QXPoint2D a = Mid(p1, p2);
    const QXPoint2D b = Mid(p2, p3);
    const QXPoint2D m = Mid(a, b);
    if (level == 1)
    {
        out.LineTo(m, true);
        out.LineTo(p3, true);
        return;
    }
    // Two halvings at once: the quarters of each half.
    const auto rest = static_cast<int16_t>(level - 2);
    auto half = [&out, rest](const QXPoint2D& q1, const QXPoint2D& q2, const QXPoint2D& q3)
    {
        const QXPoint2D a1 = Mid(q1, q2);
        const QXPoint2D b1 = Mid(q2, q3);
        const QXPoint2D m1 = Mid(a1, b1);
        if (rest != 0)
        {
            SplineSubSection(q1, a1, m1, rest, out);
            SplineSubSection(m1, b1, q3, rest, out);
        }
        else
        {
            out.LineTo(m1, true);
            out.LineTo(q3, true);
        }
    };
    half(p1, a, m);
    half(m, b, p3);
}

void CurvePolygonizer::FilletArc(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                                 ICurveOutput& out)
{
    QXPoint2D tangentA;
    QXPoint2D tangentB;
    QXPoint2D centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweepAngle = 0.0;
    if (CalcChamfer(p1, p2, p3, tangentA, tangentB, centre, radius, startAngle, sweepAngle))
        DrawFillet(p1, p3, radius, tangentA, tangentB, centre, startAngle, sweepAngle, out);
}

bool CurvePolygonizer::CalcChamfer(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                                   QXPoint2D& tangentA, QXPoint2D& tangentB, QXPoint2D& centre,
                                   double& radius, double& startAngle, double& sweepAngle)
{
    bool intersects = false;
    bool parallel = false;
    // The vertex as the crossing of its legs.
    QXPoint2D v = p2;
    QXLine2D::IntersectLines(p1, p2, p2, p3, intersects, parallel, v, kIntersectionTolerance);
    if (parallel) return false;

    const double d3 = v.DistanceTo(p3);
    const double d1 = v.DistanceTo(p1);
    // A zero-length leg gets a zero direction instead of a division by zero.
    const QXPoint2D u3 = d3 != 0.0 ? (p3 - v) / d3 : QXPoint2D();
    const QXPoint2D u1 = d1 != 0.0 ? (p1 - v) / d1 : QXPoint2D();
    // The shorter leg is used whole, the longer one cut to its length.
    if (d3 != 0.0 && std::fabs(d1 / d3 - 1.0) < 0.001)
    {
        tangentA = p1;
        tangentB = p3;
    }
    else if (d3 <= d1)
    {
        tangentB = p3;
        // The longer leg is cut: with v at the origin, p1 = (10, 0) and p3 = (0, 4), tangentA
        // becomes (4, 0).
        tangentA = v + u1 * d3;
    }
    else
    {
        tangentA = p1;
        tangentB = v + u3 * d1;
    }

    // The centre: where the normals to the legs at the tangent points meet.
    QXLine2D::IntersectLines(tangentA, tangentA - QXPoint2D(u1.y, -u1.x), tangentB,
                             tangentB - QXPoint2D(u3.y, -u3.x), intersects, parallel, centre,
                             kIntersectionTolerance);
    if (parallel) return false;

    // In the near-equal case the tangent points lie at slightly different distances from v, so the
    // two radii differ; the smaller is kept.
    radius = std::min((centre - tangentB).Magnitude(), (centre - tangentA).Magnitude());
    startAngle = MathUtils::FixedAngle(centre, tangentA);
    double sweep = MathUtils::FixedAngle(centre, tangentB) - startAngle;
    // No arc for a zero sweep or a whole turn; a sweep of 360.4 truncates to 360.
    if (sweep == 0.0 || std::trunc(std::fabs(sweep)) == 360.0) return false;

    // To the drawing convention: 0 degrees along +y, clockwise positive.
    startAngle = 90.0 - startAngle;
    // Takes the shorter way round, with the sign flipped for clockwise: 270 → 90, -270 → -90, 45 →
    // -45.
    if (sweep < -180.0)
        sweep = -360.0 - sweep;
    else if (sweep > 180.0)
        sweep = 360.0 - sweep;
    else
        sweep = -sweep;
    sweepAngle = sweep;
    // Brings the start into [0, 360]: -30 → 330 and 450 → 90, while 0 stays 0 and -360 becomes
    // 360.
    if (startAngle < 0.0) do
            startAngle += 360.0;
        while (!(startAngle > 0.0));
    while (startAngle > 360.0)
        startAngle -= 360.0;
    return true;
}

void CurvePolygonizer::DrawFillet(const QXPoint2D& p1, const QXPoint2D& p3, double radius,
                                  const QXPoint2D& tangentA, const QXPoint2D& tangentB,
                                  const QXPoint2D& centre, double startAngle, double sweepAngle,
                                  ICurveOutput& out)
{
    // The first leg has a straight part only when CalcChamfer cut that leg.
    if (p1 != tangentA) out.LineTo(tangentA, false);
    if (sweepAngle != 0.0) SegmentArc(startAngle, sweepAngle, centre, radius, out);
    if (p3 != tangentB) out.LineTo(tangentB, false);
}

void CurvePolygonizer::SegmentArc(double startAngle, double sweepAngle, const QXPoint2D& centre,
                                  double radius, ICurveOutput& out)
{
    double s = startAngle;
    // A negative sweep starts a turn higher, and when both ends pass 360 they come back down:
    // start 30 with sweep -90 runs 390 to 300; start 100 with sweep -20 gives 460 to 440, then 100
    // to 80.
    if (sweepAngle < 0.0) s += 360.0;
    double e = s + sweepAngle;
    if (e >= 360.0 && s > 360.0)
    {
        s -= 360.0;
        e -= 360.0;
    }
    RenderArc(s, e, kArcLevel, centre, radius, out);
}

void CurvePolygonizer::RenderArc(double fromAngle, double toAngle, int16_t level, const QXPoint2D& centre,
                                 double radius, ICurveOutput& out)
{
    const double mid = (fromAngle + toAngle) * 0.5;
    // A level below 2 emits only the interval's midpoint. Level L emits 2^L - 1 points in order,
    // so kArcLevel gives 255 points, one at each 1/256 of the sweep, with neither end included.
    if (level < 2)
    {
        out.LineTo(NextLoc(mid, centre, radius), false);
        return;
    }
    // Only the emitted angle is brought below 360; the two halves keep the unwrapped mid.
    const double midN = mid >= 360.0 ? mid - 360.0 : mid;
    RenderArc(fromAngle, mid, static_cast<int16_t>(level - 1), centre, radius, out);
    out.LineTo(NextLoc(midN, centre, radius), false);
    RenderArc(mid, toAngle, static_cast<int16_t>(level - 1), centre, radius, out);
}

QXPoint2D CurvePolygonizer::NextLoc(double angle, const QXPoint2D& centre, double radius)
{
    return QXPoint2D(centre.x + radius * MathUtils::SpecialSin(angle),
                     centre.y + radius * MathUtils::SpecialCos(angle));
}
} // namespace QXFC::Math
