// A circular arc: centre, radius, start angle and signed sweep in degrees
// (counter-clockwise from +x, a positive sweep turning counter-clockwise),
// with its start and end points kept beside them.
#pragma once

#include "Framework/Math/QXPoint2D.h"

#include <cstdint>

namespace QXFC::Math
{
class QXPolygon2D;

class QXArc2D
{
public:
    // Most pieces GetPolygon makes of one arc.
    static constexpr uint32_t kMaxPolygonPieces = 100000;

    QXArc2D() = default;
    QXArc2D(const QXPoint2D& centre, double radius);
    QXArc2D(const QXPoint2D& centre, double radius, double startAngle, double sweepAngle);
    QXArc2D(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3);
    QXArc2D(const QXArc2D&) = default;
    QXArc2D& operator=(const QXArc2D&) = default;
    virtual ~QXArc2D() = default;

    // A full circle starting at angle 0.
    void SetArc(const QXPoint2D& centre, double radius);
    // The start angle is brought into [0, 360) for any finite angle.
    void SetArc(const QXPoint2D& centre, double radius, double startAngle, double sweepAngle);
    // From p1 through p2 to p3; the centre comes from the host's line intersection.
    void SetArc(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3);

    void GetArc(QXPoint2D& centre, double& radius) const;
    void GetArc(QXPoint2D& centre, double& radius, double& startAngle, double& sweepAngle) const;
    void GetArc(QXPoint2D& start, QXPoint2D& middle, QXPoint2D& end) const;
    QXPoint2D GetCenterPt() const { return mCentre; }
    QXPoint2D GetStartPt() const { return mStart; }
    QXPoint2D GetEndPt() const { return mEnd; }
    double GetRadius() const { return mRadius; }
    double GetStartAngle() const { return mStartAngle; }
    double GetSweepAngle() const { return mSweep; }

    // Signed like the sweep.
    double GetLength() const;
    // Unsigned length of the shorter way from the start to the direction of p.
    double GetLength(const QXPoint2D& p) const;
    // Angle from the start direction to the direction of p, in (-360, 360).
    double CalcSweepAngle(const QXPoint2D& p) const;

    // A point of the arc on the perpendicular through the middle of its chord.
    QXPoint2D GetPtOnArc() const;
    // The start point turned counter-clockwise by length / radius radians; the
    // start point itself for an arc of radius 0.
    QXPoint2D GetPtOnArc(double length) const;
    QXPoint2D GetPtOnArcAngle(double degrees) const;

    // The point of the circle in the direction of p (the start point when p is the centre).
    QXPoint2D PtPerpArc(const QXPoint2D& p) const;
    double Distance(const QXPoint2D& p) const;

    // On the circle within tol and within the sweep (either direction, across 0 degrees too).
    bool IsPtOnArc(const QXPoint2D& p, double tol) const;
    // The same, writing the unsigned arc length from the start when on the arc.
    bool IsPtOnArc(const QXPoint2D& p, double tol, double& arcLength) const;

    // Appends the arc as a corner, then arc-vertex and corner pairs, each piece
    // spanning less than maxAngle degrees and less than half a turn (whose end
    // tangents would not meet). False, with nothing appended, when
    // maxAngle is not positive or the arc would need more than kMaxPolygonPieces.
    bool GetPolygon(QXPolygon2D& polygon, double maxAngle) const;

    // Builds a fixed set of arcs; checks nothing.
    static void SelfTest();

private:
    // Offset of p's direction from the start angle, brought to the side of the sweep.
    double SweepOffset(const QXPoint2D& p, double tol) const;
    // The start point turned counter-clockwise about the centre.
    QXPoint2D TurnedStart(double radians) const;

    QXPoint2D mCentre;
    QXPoint2D mStart;
    QXPoint2D mEnd;
    double mRadius = 0.0;
    double mStartAngle = 0.0;
    double mSweep = 0.0;
};
} // namespace QXFC::Math
