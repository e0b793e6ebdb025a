// Moves, rotations and transforms of the 2-D polygon, and its bounds along a
// line (those along a direction follow the host: Objects/QXPolygon2DBounds.cpp).
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXTransformMatrix.h"

#include <cmath>

namespace QXFC::Math
{
namespace
{
// Takes its argument by value, so the caller's point is never changed.
QXPoint2D Unit(QXPoint2D v)
{
    return v.Normalize();
}
} // namespace

// Shifts every vertex by the same offset and returns this polygon so calls can be chained.
QXPolygon2D& QXPolygon2D::MovePolygon(double dx, double dy)
{
    const QXPoint2D d(dx, dy);
    for (SVertex& v : mVertices)
        v.point += d;
    RecalculateBoundingBox(); // whatever the lock
    return *this;
}

void QXPolygon2D::Transform(const QXTransformMatrix& matrix)
{
    for (SVertex& v : mVertices)
    {
        // Each 2-D point is lifted to z = 0, transformed as a 3-D point, and only its x and y are
        // kept.
        const QXPoint3D p = matrix.PointTransform(QXPoint3D(v.point, 0.0));
        v.point.SetPoint(p.x, p.y);
    }
    RecalculateBoundingBox(); // whatever the lock
}

// Uses the matrix's 2-D point transform and reports the change through VerticesChanged rather than
// recomputing the bounding box directly.
void QXPolygon2D::PointsTransform(const QXTransformMatrix& matrix)
{
    for (SVertex& v : mVertices)
        v.point = matrix.PointTransform(v.point);
    VerticesChanged();
}

void QXPolygon2D::InversePointsTransform(const QXTransformMatrix& matrix)
{
    for (SVertex& v : mVertices)
        v.point = matrix.InversePointTransform(v.point);
    VerticesChanged();
}

void QXPolygon2D::Rotate(double degrees)
{
    // Turns about the centre of the bounding box; for a box from (0,0) to (4,2) the centre is
    // (2,1).
    Rotate(QXPoint2D(mMinX + (mMaxX - mMinX) * 0.5, mMinY + (mMaxY - mMinY) * 0.5), degrees);
}

void QXPolygon2D::Rotate(const QXPoint2D& centre, double degrees)
{
    // Translates the centre to the origin, applies the rotation matrix and translates back; for 90
    // degrees c is 0 and s is 1.
    const double r = MathUtils::Deg2Rad(degrees);
    const double c = std::cos(r);
    const double s = std::sin(r);
    MovePolygon(-centre.x, -centre.y);
    Transform(
        QXTransformMatrix(QXPoint3D(c, s, 0.0), QXPoint3D(-s, c, 0.0), QXPoint3D(0.0, 0.0, 1.0), false));
    MovePolygon(centre.x, centre.y);
}

// For each vertex, f is the foot of its perpendicular on the line, s is how far that foot lies
// from the line's start and h is how far the vertex lies from the line. The vertices with the
// smallest and largest s fix the rectangle's ends, and the smallest and largest h fix its sides.
void QXPolygon2D::GetPolygonBounds(const QXLine2D& line, QXPolygon2D& rectangle) const
{
    QXPoint2D pMin;
    QXPoint2D fMin;
    QXPoint2D pMax;
    QXPoint2D fMax;
    double sMin = 0.0;
    double sMax = 0.0;
    double hMin = 0.0;
    double hMax = 0.0;
    for (std::size_t i = 0; i < mVertices.size(); ++i)
    {
        const QXPoint2D& p = mVertices[i].point;
        const QXPoint2D f = line.PtPerpLine(p);
        const double s = f.DistanceTo(line.GetStart());
        const double h = f.DistanceTo(p);
        if (i == 0 || s < sMin)
        {
            sMin = s;
            pMin = p;
            fMin = f;
        }
        if (i == 0 || s > sMax)
        {
            sMax = s;
            pMax = p;
            fMax = f;
        }
        if (i == 0 || h < hMin) hMin = h;
        if (i == 0 || h > hMax) hMax = h;
    }
    // dA and dB point from the line toward the two end vertices; c1 and c2 lie hMin along dA,
    // while c3 and c4 lie hMax along dB.
    const QXPoint2D dA = Unit(pMin - fMin);
    const QXPoint2D dB = Unit(pMax - fMax);
    const QXPoint2D c1 = fMin + dA * hMin;
    const QXPoint2D c2 = fMax + dA * hMin;
    const QXPoint2D c3 = fMin + dB * hMax;
    const QXPoint2D c4 = fMax + dB * hMax;

    CLockForEdit lock(rectangle);
    rectangle.ClearVertices();
    // The order c1, c2, c4, c3 walks around the rectangle instead of crossing its diagonal.
    for (const QXPoint2D* c : {&c1, &c2, &c4, &c3})
        rectangle.AddVertex(*c, Quadrix::Math::eCornerVertex, 0.0);
}
} // namespace QXFC::Math
