#include "Framework/Objects/QXPolygon2DObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"

namespace QXFC::QXObjects
{
using Math::QXPoint2D;
using Math::QXPolygon2D;
using Quadrix::Math::EVertexType;

QXPolygon2DObj::QXPolygon2DObj(const QXPolygon2D& polygon)
{
    mHandle = reinterpret_cast<TQObjectHandle>(HX_CreatePolyshape(gCBP));
    bool allVisible = true;
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
    {
        const EVertexType type = polygon.GetVertexType(i);
        allVisible = allVisible && polygon.GetVertexVisible(i);
        if (type < Quadrix::Math::eCornerVertex || type > Quadrix::Math::eSecondArcVertex) continue;
        const double radius = type == Quadrix::Math::eArcVertex ? polygon.GetArcVertexRadius(i) : 0.0;
        AddVertex(polygon.GetVertexAt(i), static_cast<VertexType>(type), radius, false);
    }
    if (allVisible)
    {
        SetClosed(polygon.IsClosed());
        return;
    }
    // Openness travels as a hidden last edge.
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
        SetVertexVisible(i, polygon.GetVertexVisible(i));
    if (!polygon.IsClosed() && GetVertexCount() > 0) SetVertexVisible(GetVertexCount() - 1, false);
}

void QXPolygon2DObj::GetPolygon(QXPolygon2D& polygon) const
{
    QXPolygon2D::CLockForEdit lock(polygon);
    polygon.ClearVertices();
    if (gCBP == nullptr) return;
    if (HX_GetObjectType(gCBP, mHandle) != kBoxNode)
    {
        const uint32_t count = GetVertexCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            WorldPt point{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
            VertexType kind = 0;
            double radius = 0.0;
            HX_GetVertex(gCBP, mHandle, static_cast<short>(i + 1), &point, &kind, &radius);
            Boolean visible = 0;
            HX_GetVertexVis(gCBP, mHandle, static_cast<short>(i), &visible);
            polygon.AddVertex(QXPoint2D(point), static_cast<EVertexType>(kind), radius);
            polygon.SetVertexVisible(i, visible != 0);
        }
    }
    polygon.SetClosed(IsClosed());
}

uint32_t QXPolygon2DObj::GetVertexCount() const
{
    const short count = HX_CountVertices(gCBP, mHandle);
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

void QXPolygon2DObj::SetVertexVisible(uint32_t index, bool visible)
{
    HX_SetVertexVis(gCBP, mHandle, static_cast<short>(index), static_cast<signed char>(visible));
}

bool QXPolygon2DObj::IsClosed() const
{
    return HX_GetPolyShapeClose(gCBP, mHandle) != 0;
}

void QXPolygon2DObj::SetClosed(bool closed)
{
    HX_SetPolyShapeClose(gCBP, mHandle, static_cast<signed char>(closed));
}

void QXPolygon2DObj::AddVertex(const QXPoint2D& point, VertexType kind, double radius, bool flag)
{
    const WorldPt& pt = point;
    HX_AddVertex(gCBP, mHandle, &pt, kind, radius, static_cast<signed char>(flag));
}
} // namespace QXFC::QXObjects
