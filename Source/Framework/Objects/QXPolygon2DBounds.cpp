// The 2-D polygon's bounds along a direction. They follow the host's own
// polygonizing of curves, so they are made here, beside the host objects,
// rather than in the geometry below them.
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Objects/QXPolygon2DObj.h"

namespace QXFC::Math
{
namespace
{
QXPoint2D Unitized(QXPoint2D v)
{
    return v.Normalize();
}

// The outline of the polygon with its curves in straight pieces, as the host
// makes them. Every host object made on the way is deleted again; without a
// host answer the framework's own polygonizer stands in.
QXPolygon2D HostPolygonized(const QXPolygon2D& polygon)
{
    QXPolygon2D outline;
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
    if (outline.GetVertexCount() == 0) polygon.GetPolygonized(outline, false, 8, 0.5, 5);
    return outline;
}
} // namespace

void QXPolygon2D::GetPolygonBounds(const QXPoint2D& direction, QXPoint2D& c1, QXPoint2D& c2, QXPoint2D& c3,
                                   QXPoint2D& c4) const
{
    c1 = c2 = c3 = c4 = QXPoint2D();
    if (mVertices.empty()) return;
    const QXPolygon2D outline = HostPolygonized(*this);
    if (outline.GetVertexCount() == 0) return;

    // A direction of no length leaves the axes as they are.
    const QXPoint2D u = direction.Magnitude() > 0.0 ? Unitized(direction) : QXPoint2D(1.0, 0.0);
    const QXPoint2D v = Unitized(u.Perp());
    QXPoint2D plusU;
    QXPoint2D minusU;
    QXPoint2D plusV;
    QXPoint2D minusV;
    const QXPoint2D& origin = outline.mVertices[0].point;
    auto widen = [](const QXPoint2D& projection, const QXPoint2D& axis, QXPoint2D& plus, QXPoint2D& minus)
    {
        QXPoint2D& extreme = (Unitized(projection) - axis).Magnitude() < QXPoint2D::sEpsilon ? plus : minus;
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
