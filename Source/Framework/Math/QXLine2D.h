// A 2-D line segment. Some operations read it as the infinite line through
// its two points (equation, perpendicular foot, distance), others as the
// segment (on-line tests, segment intersection); each says which.
#pragma once

#include "Framework/Math/QXLineSegment.h"
#include "Framework/Math/QXPoint2D.h"

namespace QXFC::Math
{
class QXLine2D : public QXLineSegment<QXPoint2D, QXLine2D>
{
public:
    using QXLineSegment::QXLineSegment;
    using QXLineSegment::SetLine;
    QXLine2D() = default;
    QXLine2D(double x1, double y1, double x2, double y2) : QXLineSegment({x1, y1}, {x2, y2}) {}
    void SetLine(double x1, double y1, double x2, double y2) { SetLine({x1, y1}, {x2, y2}); }

    QXPoint2D CenterPt() const { return (mStart + mEnd) / 2.0; }
    // a x + b y + c = 0 with (a, b) the unit normal on the left of start -> end.
    void CalcLineEquation(double& a, double& b, double& c) const;
    // Both points on the same side of the infinite line; on the line counts as the left side.
    bool AreOnSameSide(double x1, double y1, double x2, double y2) const;
    bool AreOnSameSide(const QXPoint2D& p1, const QXPoint2D& p2) const;

    // p lies on the segment within tol.
    bool PtOnLine(const QXPoint2D& p, double tol) const { return PtOnLine(p, mStart, mEnd, tol); }
    static bool PtOnLine(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol);
    // The same with a bounding-box test first; no tolerance beyond the box.
    static bool PtOnLine_Fast(const QXPoint2D& p, const QXPoint2D& a, const QXPoint2D& b, double tol);

    // Unit direction start -> end; (0, 0) for a line of no length.
    QXPoint2D GetDirection() const;
    // p in the frame with its origin at the start and +x toward the end.
    QXPoint2D RelativeCoords(const QXPoint2D& p) const;
    // Foot of the perpendicular from p on the infinite line.
    QXPoint2D PtPerpLine(const QXPoint2D& p) const;
    QXPoint2D PtPerpLine(double x, double y) const { return PtPerpLine(QXPoint2D(x, y)); }
    // Distance from a point to the infinite line; 0 for a line shorter than 1e-3.
    double Distance(const QXPoint2D& p) const { return Distance(p.x, p.y); }
    double Distance(double x, double y) const;
    static double Distance(double x, double y, double x1, double y1, double x2, double y2);
    // The angle between the two lines in degrees, 0 to 90.
    double GetAngle90(const QXLine2D& other) const;

    // Crossing of the infinite lines; false when they are parallel.
    bool IntersectLines(const QXLine2D& other, QXPoint2D& where) const;
    bool IntersectLines(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where) const;
    // The same, with onBoth telling whether the crossing lies on both segments.
    bool IntersectLines(const QXLine2D& other, QXPoint2D& where, bool& onBoth) const;
    bool IntersectLines(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where, bool& onBoth) const;
    // True when the segments cross (within 1e-7 of their ends included).
    bool IntersectLineSegments(const QXLine2D& other, QXPoint2D& where) const;
    bool IntersectLineSegments(const QXPoint2D& p3, const QXPoint2D& p4, QXPoint2D& where) const;

    // The basic computation: the crossing of the infinite lines 1-2 and 3-4,
    // written unless they are parallel (|denominator| <= tol), and whether it
    // lies on each segment.
    static void IntersectLines(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                               const QXPoint2D& p4, QXPoint2D& where, bool& parallel, bool& onFirst,
                               bool& onSecond);
    static void IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& x, double& y, bool& parallel, bool& onFirst, bool& onSecond,
                               double tol);
    static void IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double& x, double& y, bool& parallel, bool& atFirstStart,
                               bool& atFirstEnd, bool& onFirst, bool& onSecond, double tol);
    // Segment crossing that does not count a crossing within tol of an end of
    // either segment; where is not written for parallel segments.
    static void IntersectLines(const QXPoint2D& a1, const QXPoint2D& a2, const QXPoint2D& b1,
                               const QXPoint2D& b2, bool& intersects, bool& parallel, QXPoint2D& where,
                               double tol);

    // The segments cross or touch; segments that only share their start points do not.
    bool AreLineSegmentsIntersecting(const QXLine2D& other, double tol) const;
    bool AreLineSegmentsIntersecting(const QXPoint2D& p3, const QXPoint2D& p4, double tol) const;
    static bool AreLineSegmentsIntersecting(const QXPoint2D& p1, const QXPoint2D& p2, const QXPoint2D& p3,
                                            const QXPoint2D& p4, double tol);
    static bool AreLineSegmentsIntersecting(double x1, double y1, double x2, double y2, double x3, double y3,
                                            double x4, double y4, double tol);

    // Both ends turned about the centre; positive angles turn clockwise.
    void RotateAtDeg(const QXPoint2D& centre, double degrees);
    void RotateAtRad(const QXPoint2D& centre, double radians);

private:
    friend class QXLineSegment<QXPoint2D, QXLine2D>;
    static bool Coincide(const QXPoint2D& p, const QXPoint2D& q, double tol) { return p.Equal(q, tol); }
};
} // namespace QXFC::Math
