/*
 * Builds and queries circular arcs kept as centre, radius, start angle and signed sweep, with
 * their end points stored beside them, and turns an arc into polygon vertices. Each SetArc form
 * writes all six fields, and every query reads them directly, so they must stay consistent with
 * one another. Directions are measured with CalcAng360 and compared through MathUtils' tolerant
 * tests. SweepOffset moves a point's direction to the side of the sweep, which lets IsPtOnArc work
 * across 0 degrees and in either direction. GetPolygon walks the arc with GetPtOnArc and emits
 * corner and arc-vertex pairs.
 */
#include "Framework/Math/QXArc2D.h"

#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXPolygon2D.h"

#include <algorithm>
#include <cmath>

namespace QXFC::Math
{
namespace
{
QXPoint2D Unit(QXPoint2D v)
{
    return v.Normalize();
}
} // namespace

QXArc2D::QXArc2D(const QXPoint2D& centre, double radius)
{
    SetArc(centre, radius);
}

QXArc2D::QXArc2D(const QXPoint2D& centre, double radius, double startAngle, double sweepAngle)
{
    SetArc(centre, radius, startAngle, sweepAngle);
}

QXArc2D::QXArc2D(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3)
{
    SetArc(p1, p2, p3);
}

void QXArc2D::SetArc(const QXPoint2D& centre, double radius)
{
    SetArc(centre, radius, 0.0, 360.0);
}

void QXArc2D::SetArc(const QXPoint2D& centre, double radius, double startAngle, double sweepAngle)
{
    mCentre = centre;
    // One reduction for any finite angle; an angle within the point tolerance
    // below 360 becomes a value just below 0.
    double a = std::fmod(startAngle, 360.0);
    if (a < 0.0) a += 360.0;
    // Example: -90 gives 270 and 725 gives 5; an angle within sEpsilon below 360 becomes slightly
    // negative.
    if (MathUtils::GEish(a, 360.0, QXPoint2D::sEpsilon)) a -= 360.0;
    QXPoint2D u1;
    QXPoint2D u2;
    u1.SetAngle(MathUtils::Deg2Rad(a));
    // The end uses the unreduced a + sweepAngle, so a sweep of 360 puts the end point on the start
    // point.
    u2.SetAngle(MathUtils::Deg2Rad(a + sweepAngle));
    mStart = centre + u1 * radius;
    mEnd = centre + u2 * radius;
    mRadius = radius;
    mStartAngle = a;
    mSweep = sweepAngle;
}

void QXArc2D::SetArc(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3)
{
    mStart = p1;
    mEnd = p3;
    mCentre.ThreePtCenter(p1, p2, p3);
    mRadius = mCentre.DistanceTo(mStart);
    mStartAngle = (mStart - mCentre).CalcAng360();
    const double e = (mEnd - mCentre).CalcAng360();
    // Example: p1 at 180 degrees and p3 at 270 give 90; p1 at 270 and p3 at 180 give 180 + 360 -
    // 270 = 270.
    mSweep = (mStartAngle > e ? e + 360.0 : e) - mStartAngle; // counter-clockwise from p1 to p3
    // IsPtOnArc reads mRadius, mStartAngle and this provisional mSweep, so all three must be set
    // before this test.
    if (!IsPtOnArc(p2, QXPoint2D::sEpsilon)) mSweep -= 360.0; // p2 lies the other way round: clockwise
}

void QXArc2D::GetArc(QXPoint2D& centre, double& radius) const
{
    centre = mCentre;
    radius = mRadius;
}

void QXArc2D::GetArc(QXPoint2D& centre, double& radius, double& startAngle, double& sweepAngle) const
{
    GetArc(centre, radius);
    startAngle = mStartAngle;
    sweepAngle = mSweep;
}

void QXArc2D::GetArc(QXPoint2D& start, QXPoint2D& middle, QXPoint2D& end) const
{
    start = mStart;
    // The middle is recomputed from the chord, not the p2 passed to SetArc.
    middle = GetPtOnArc();
    end = mEnd;
}

double QXArc2D::GetLength() const
{
    // Example: radius 10 and sweep -90 give about -15.71.
    return mRadius * MathUtils::Deg2Rad(mSweep);
}

double QXArc2D::GetLength(const QXPoint2D& p) const
{
    // The % of the two unit directions is taken as the cosine between them, so the sweep is
    // ignored and the result never exceeds pi times the radius.
    const double c = Unit(p - mCentre) % Unit(mStart - mCentre);
    return mRadius * std::acos(std::clamp(c, -1.0, 1.0)); // rounding may step past +-1
}

double QXArc2D::CalcSweepAngle(const QXPoint2D& p) const
{
    // A plain difference of two [0, 360) angles: start 350 and p at 10 give -340.
    return (p - mCentre).CalcAng360() - (mStart - mCentre).CalcAng360();
}

QXPoint2D QXArc2D::GetPtOnArc() const
{
    const QXPoint2D chord = mEnd - mStart;
    // (-y, x) turns the chord a quarter turn; the two points at radius along it are the
    // candidates, and if the first is not on the arc the opposite one is returned without a check.
    const QXPoint2D v = Unit(QXPoint2D(-chord.y, chord.x));
    const QXPoint2D q = mCentre + v * mRadius;
    if (IsPtOnArc(q, QXPoint2D::sEpsilon)) return q;
    return mCentre - v * mRadius;
}

QXPoint2D QXArc2D::GetPtOnArc(double length) const
{
    if (mRadius == 0.0) return mStart; // no turn to make on a circle of no size
    // Example: radius 10 and length 5 * pi turn the start 90 degrees counter-clockwise; a negative
    // length turns clockwise. The sweep does not limit the length.
    return TurnedStart(length / mRadius);
}

QXPoint2D QXArc2D::GetPtOnArcAngle(double degrees) const
{
    return TurnedStart(MathUtils::Deg2Rad(degrees));
}

QXPoint2D QXArc2D::TurnedStart(double radians) const
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const QXPoint2D w = mStart - mCentre;
    // A rotation of the start offset w, using the stored start point rather than mStartAngle.
    return mCentre + QXPoint2D(w.x * c - w.y * s, w.x * s + w.y * c);
}

QXPoint2D QXArc2D::PtPerpArc(const QXPoint2D& p) const
{
    const QXPoint2D u = p - mCentre;
    if (u.Magnitude() == 0.0) return mStart; // every point of the circle is as near
    return mCentre + Unit(u) * mRadius;
}

double QXArc2D::Distance(const QXPoint2D& p) const
{
    return p.DistanceTo(PtPerpArc(p));
}

double QXArc2D::SweepOffset(const QXPoint2D& p, double tol) const
{
    double d = (p - mCentre).CalcAng360() - mStartAngle;
    if (MathUtils::Greaterish(mSweep, 0.0, tol))
    {
        // Example: start 350, sweep 30, p at 10 gives d -340, lifted to 20, inside [0, 30]. A
        // sweep within tol of 0 takes the negative branch.
        if (MathUtils::Lesserish(d, 0.0, tol)) d += 360.0;
    }
    else if (MathUtils::Greaterish(d, 0.0, tol))
        d -= 360.0;
    return d;
}

bool QXArc2D::IsPtOnArc(const QXPoint2D& p, double tol) const
{
    // The radius is checked first with the same tol, so a point off the circle is rejected before
    // any angle work.
    if (!MathUtils::Equalish(mCentre.DistanceTo(p), mRadius, tol)) return false;
    const double d = SweepOffset(p, tol);
    if (MathUtils::Greaterish(mSweep, 0.0, tol))
        return MathUtils::GEish(d, 0.0, tol) && MathUtils::LEish(d, mSweep, tol);
    // For a negative sweep d must run from 0 down to the sweep: start 90, sweep -90, p at 45 gives
    // d -45, accepted.
    return MathUtils::LEish(d, 0.0, tol) && MathUtils::GEish(d, mSweep, tol);
}

bool QXArc2D::IsPtOnArc(const QXPoint2D& p, double tol, double& arcLength) const
{
    if (!IsPtOnArc(p, tol)) return false;
    // SweepOffset is recomputed with the same tol, so d is the value that passed; its degrees
    // become radians times the radius.
    arcLength = std::fabs(SweepOffset(p, tol) * kRadiansPerDegree * mRadius);
    return true;
}

bool QXArc2D::GetPolygon(QXPolygon2D& polygon, double maxAngle) const
{
    // The negated comparison refuses a NaN maxAngle too.
    if (!(maxAngle > 0.0)) return false;
    // The tangents at the ends of a piece of half a turn or more do not meet
    // on its bisector: such an arc takes more pieces than maxAngle asks for.
    const double quotient = std::fabs(mSweep) / std::min(maxAngle, 180.0);
    if (!(quotient < kMaxPolygonPieces)) // also an endless sweep
        return false;
    // Truncating and adding one keeps each piece below the limit. Example: sweep 90 and maxAngle
    // 30 give quotient 3 and four pieces of 22.5 degrees; sweep 270 with maxAngle 360 divides by
    // 180, giving two pieces of 135.
    const uint32_t pieces = static_cast<uint32_t>(quotient) + 1;
    const double step = mRadius * MathUtils::Deg2Rad(mSweep) / pieces; // arc length, signed
    const double half = mSweep / pieces * 0.5;
    // The tangents at two points half apart on each side of the bisector meet at radius /
    // cos(half) from the centre; a negative half gives the same distance. Example: radius 10 and
    // 90-degree pieces put the apex at about 14.14.
    const double apexDistance = mRadius / std::cos(MathUtils::Deg2Rad(half));

    // One bounds computation at the end, not one per vertex.
    QXPolygon2D::CLockForEdit lock(polygon);
    // The arc adds 1 + 2 * pieces vertices after any the polygon already holds.
    polygon.AddVertex(mStart, Quadrix::Math::eCornerVertex, 0.0);
    QXPoint2D prev = mStart;
    for (uint32_t i = 0; i < pieces; ++i)
    {
        // The last corner is the stored end point, so rounding in step cannot leave a gap there.
        const QXPoint2D cur = (i + 1 == pieces) ? mEnd : GetPtOnArc((i + 1) * step);
        // The tangents at prev and cur meet on the bisector of the piece.
        const QXPoint2D dir = Unit(Unit(prev - mCentre) + Unit(cur - mCentre));
        polygon.AddVertex(mCentre + dir * apexDistance, Quadrix::Math::eArcVertex, mRadius);
        polygon.AddVertex(cur, Quadrix::Math::eCornerVertex, 0.0);
        prev = cur;
    }
    return true;
}

void QXArc2D::SelfTest()
{
    const QXPoint2D centre(0.0, 0.0);
    // The last two arcs share their ends and differ only in the middle point: the first gets sweep
    // 90, while in the second (7.071, 7.071) lies outside that sweep, so it gets -270.
    const QXArc2D arcs[] = {
        QXArc2D(centre, 10.0, 180.0, 90.0),
        QXArc2D(centre, 10.0, 270.0, -90.0),
        QXArc2D(centre, 10.0, 270.0, 270.0),
        QXArc2D(centre, 10.0, 180.0, -270.0),
        QXArc2D(QXPoint2D(-10.0, 0.0), QXPoint2D(-7.071, -7.071), QXPoint2D(0.0, -10.0)),
        QXArc2D(QXPoint2D(-10.0, 0.0), QXPoint2D(7.071, 7.071), QXPoint2D(0.0, -10.0)),
    };
    (void)arcs;
}
} // namespace QXFC::Math
