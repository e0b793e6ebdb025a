// A 3-D line segment: distances to the infinite line, heights above plan
// positions and the on-line test in plan and height.
#pragma once

#include "Framework/Math/QXLineSegment.h"
#include "Framework/Math/QXPoint3D.h"

namespace QXFC::Math
{
class QXLine3D : public QXLineSegment<QXPoint3D, QXLine3D>
{
public:
    using QXLineSegment::QXLineSegment;
    QXLine3D() = default;

    // The plan position of the middle; z is dropped.
    QXPoint2D CenterPt() const;
    // Distance from p to the infinite line; for a line of no length, to its start.
    double GetDistance(const QXPoint3D& p) const;
    // Unit direction start -> end; zero for a line of no length.
    QXPoint3D GetDirectionVector() const;
    // Height of the line above the plan position of p (the plan distance from the start decides).
    double GetVerticalDistance(const QXPoint3D& p) const;
    static double GetVerticalDistance(double x1, double y1, double z1, double x2, double y2, double z2,
                                      double px, double py);
    // On the segment in plan and at its height, within tol; includeEnds false rejects the end points.
    bool PtOnLine(const QXPoint3D& p, double tol, bool includeEnds) const;

private:
    friend class QXLineSegment<QXPoint3D, QXLine3D>;
    static bool Coincide(const QXPoint3D& p, const QXPoint3D& q, double tol);
};
} // namespace QXFC::Math
