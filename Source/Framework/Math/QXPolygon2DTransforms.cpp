// Moves, rotations and transforms of the 2-D polygon, and its bounds along a
// line or a direction.
#include "Framework/Host/HostCalls.h"
#include "Framework/Math/MathUtils.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXPolygon2DObj.h"

#include <cmath>

namespace QXFC::Math
{
namespace
{
QXPoint2D Unit(QXPoint2D v)
{
    return v.Normalize();
}

// The outline of the polygon with its curves in straight pieces, as the host
// makes them. Every host object made on the way is deleted again; without a
// host answer the framework's own polygonizer stands in.
QXPolygon2D HostPolygonized(const QXPolygon2D& polygon)
{
    QXPolygon2D outline;
    if (gCBP != nullptr)
    {
        QXObjects::QXPolygon2DObj source(polygon);
        const auto converted = reinterpret_cast<TQObjectHandle>(
            HX_ConvertToPolygonN(gCBP, static_cast<TQObjectHandle>(source), 0, 32));
        if (converted != nullptr)
        {
            QXObjects::QXPolygon2DObj result(converted);
            result.GetPolygon(outline);
            if (converted != static_cast<TQObjectHandle>(source)) result.DeleteObject(false);
        }
        if (static_cast<TQObjectHandle>(source) != nullptr) source.DeleteObject(false);
    }
    if (outline.GetVertexCount() == 0) polygon.GetPolygonized(outline, false, 8, 0.5, 5);
    return outline;
}
} // namespace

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
        const QXPoint3D p = matrix.PointTransform(QXPoint3D(v.point, 0.0));
        v.point.SetPoint(p.x, p.y);
    }
    RecalculateBoundingBox(); // whatever the lock
}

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
    Rotate(QXPoint2D(mMinX + (mMaxX - mMinX) * 0.5, mMinY + (mMaxY - mMinY) * 0.5), degrees);
}

void QXPolygon2D::Rotate(const QXPoint2D& centre, double degrees)
{
    const double r = MathUtils::Deg2Rad(degrees);
    const double c = std::cos(r);
    const double s = std::sin(r);
    MovePolygon(-centre.x, -centre.y);
    Transform(
        QXTransformMatrix(QXPoint3D(c, s, 0.0), QXPoint3D(-s, c, 0.0), QXPoint3D(0.0, 0.0, 1.0), false));
    MovePolygon(centre.x, centre.y);
}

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
    const QXPoint2D dA = Unit(pMin - fMin);
    const QXPoint2D dB = Unit(pMax - fMax);
    const QXPoint2D c1 = fMin + dA * hMin;
    const QXPoint2D c2 = fMax + dA * hMin;
    const QXPoint2D c3 = fMin + dB * hMax;
    const QXPoint2D c4 = fMax + dB * hMax;

    CLockForEdit lock(rectangle);
    rectangle.ClearVertices();
    for (const QXPoint2D* c : {&c1, &c2, &c4, &c3})
        rectangle.AddVertex(*c, Quadrix::Math::eCornerVertex, 0.0);
}

void QXPolygon2D::GetPolygonBounds(const QXPoint2D& direction, QXPoint2D& c1, QXPoint2D& c2, QXPoint2D& c3,
                                   QXPoint2D& c4) const
{
    c1 = c2 = c3 = c4 = QXPoint2D();
    if (mVertices.empty()) return;
    const QXPolygon2D outline = HostPolygonized(*this);
    if (outline.GetVertexCount() == 0) return;

    // A direction of no length leaves the axes as they are.
    const QXPoint2D u = direction.Magnitude() > 0.0 ? Unit(direction) : QXPoint2D(1.0, 0.0);
    const QXPoint2D v = Unit(u.Perp());
    QXPoint2D plusU;
    QXPoint2D minusU;
    QXPoint2D plusV;
    QXPoint2D minusV;
    const QXPoint2D& origin = outline.mVertices[0].point;
    auto widen = [](const QXPoint2D& projection, const QXPoint2D& axis, QXPoint2D& plus, QXPoint2D& minus)
    {
        QXPoint2D& extreme = (Unit(projection) - axis).Magnitude() < QXPoint2D::sEpsilon ? plus : minus;
        if (projection.Magnitude() > extreme.Magnitude()) extreme = projection;
    };
    for (std::size_t i = 1; i < outline.mVertices.size(); ++i)
    {
        const QXPoint2D w = outline.mVertices[i].point - origin;
        widen(u * ((w % u) / (u % u)), u, plusU, minusU);
        widen(v * ((w % v) / (v % v)), v, plusV, minusV);
    }
    c1 = origin + minusU + plusV;
    c2 = origin + plusU + plusV;
    c3 = origin + minusU + minusV;
    c4 = origin + plusU + minusV;
}
} // namespace QXFC::Math
