/*
 * Wraps a host 2-D polyshape, box or polyline and moves vertices between it and the framework's
 * polygon type. The wrapper's indexes are 0-based, and its vertex get, set, insert and delete
 * calls pass index + 1 to the host after checking the index against kMaxVertices. A box has no
 * vertex list of its own: reading it answers the four corners of its bounds, and adding or setting
 * a corner vertex reshapes those bounds instead. Converting to a polyline or polygon replaces the
 * wrapped handle. Holes are polylines attached as aux objects to a polyline.
 */
#include "Framework/Objects/QXPolygon2DObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "HostNodeTypes.h"

#include <algorithm>
#include <cmath>

namespace QXFC::QXObjects
{
using Math::QXPoint2D;
using Math::QXPolygon2D;
using Quadrix::Math::EVertexType;

namespace
{
// The host's vertex kind numbers; PutVertex casts the framework's EVertexType straight into them.
enum : VertexType
{
    kCorner = 0,
    kBezier = 1,
    kCubic = 2,
    kArc = 3,
    kRadius = 4,
};
// An arc radius at or below this counts as zero in GetVertexRadius.
constexpr double kZeroRadius = 1e-13;
constexpr uint32_t kRectangleCorners = 4;

// Inverted bounds are taken as no rectangle by Corner, GrowRectangleTo and MoveRectangleCorner.
bool IsInverted(const WorldRect& box)
{
    return box.left > box.right || box.bottom > box.top;
}

WorldRect BoundsOf(TQObjectHandle h)
{
    // When the host does not write the box, kEmptyWorldRect comes back.
    WorldRect box = kEmptyWorldRect;
    HX_GetObjectBounds(gCBP, h, &box);
    return box;
}

// Corner 0 is top left, then clockwise; (0, 0) for inverted bounds and far away past 3.
QXPoint2D Corner(const WorldRect& box, uint32_t index)
{
    if (index >= kRectangleCorners) return QXPoint2D(kMaxLegalWorldCoord, kMaxLegalWorldCoord);
    if (IsInverted(box)) return QXPoint2D(0, 0);
    // For example, with left 0, right 10, bottom 0 and top 5, index 1 gives (10, 5) and index 3
    // gives (0, 0).
    const bool right = index == 1 || index == 2;
    const bool bottom = index >= 2;
    return QXPoint2D(right ? box.right : box.left, bottom ? box.bottom : box.top);
}

// Kinds a polygon may carry that the host knows.
bool IsHostKind(EVertexType type)
{
    // The check relies on the enum order; PutVertex skips any kind outside this range.
    return type >= Quadrix::Math::eCornerVertex && type <= Quadrix::Math::eSecondArcVertex;
}
} // namespace

QXPolygon2DObj::QXPolygon2DObj()
{
    mHandle = AsObject(HX_CreatePolyshape(gCBP));
}

QXPolygon2DObj::QXPolygon2DObj(const QXPolygon2D& polygon)
{
    // More vertices than the host's calls can number: no object rather than a part of it.
    if (polygon.GetVertexCount() > kMaxVertices) return;
    mHandle = AsObject(HX_CreatePolyshape(gCBP));
    // When the host makes no object, the wrapper stays null and no vertices are added.
    if (mHandle == nullptr) return;
    bool allVisible = true;
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
    {
        // Once one vertex is hidden, allVisible stays false; every vertex is first added with the
        // flag false.
        allVisible = allVisible && polygon.GetVertexVisible(i);
        PutVertex(polygon, i, false);
    }
    if (allVisible)
    {
        SetClosed(polygon.IsClosed());
        return;
    }
    // Openness travels as a hidden last edge.
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
        SetVertexVisible(i, polygon.GetVertexVisible(i));
    // For example, an open polygon of 5 vertices hides vertex 4, and an empty one hides nothing.
    if (!polygon.IsClosed() && GetVertexCount() > 0) SetVertexVisible(GetVertexCount() - 1, false);
}

QXPolygon2DObj::QXPolygon2DObj(const Math::QXRectangle2D& rectangle)
{
    mHandle = AsObject(HX_CreatePolyshape(gCBP));
    if (mHandle == nullptr) return;
    const QXPoint2D tl = rectangle.GetTopLeft(), br = rectangle.GetBottomRight();
    // The rectangle becomes an ordinary closed polyshape with four corner vertices in the order
    // top-left, top-right, bottom-right, bottom-left, not a host box.
    Add(QXPoint2D(tl.x, tl.y), kCorner, 0, true);
    Add(QXPoint2D(br.x, tl.y), kCorner, 0, true);
    Add(QXPoint2D(br.x, br.y), kCorner, 0, true);
    Add(QXPoint2D(tl.x, br.y), kCorner, 0, true);
    SetClosed(true);
}

bool QXPolygon2DObj::IsPoly2DObject(TQObjectHandle h)
{
    const short type = ObjectType(h);
    // A box counts as a polygon, while a polyline counts only as a 2-D poly.
    return type == kBoxNode || type == kPolygonNode || type == kPolylineNode;
}

bool QXPolygon2DObj::IsPolygon2DObject(TQObjectHandle h)
{
    const short type = ObjectType(h);
    return type == kBoxNode || type == kPolygonNode;
}

bool QXPolygon2DObj::IsPolyline2DObject(TQObjectHandle h)
{
    return ObjectType(h) == kPolylineNode;
}

bool QXPolygon2DObj::IsRectangle() const
{
    return ObjectType(mHandle) == kBoxNode;
}

// ---- Building ----

bool QXPolygon2DObj::Add(const QXPoint2D& point, VertexType kind, double radius, bool flag)
{
    const uint32_t before = GetVertexCount();
    // This fails before calling the host once the object is full; the answer is true only when the
    // host's count actually grew.
    if (before >= kMaxVertices) return false;
    const WorldPt pt = point;
    HX_AddVertex(gCBP, mHandle, &pt, kind, radius, flag);
    return GetVertexCount() > before;
}

bool QXPolygon2DObj::Insert(uint32_t index, const QXPoint2D& point, VertexType kind, double radius, bool flag)
{
    const uint32_t before = GetVertexCount();
    if (before >= kMaxVertices || index >= kMaxVertices) return false;
    const WorldPt pt = point;
    // The host numbers vertices from 1, so wrapper index 0 goes to host position 1.
    HX_InsertVertex(gCBP, mHandle, &pt, static_cast<short>(index + 1), kind, radius, flag);
    return GetVertexCount() > before;
}

bool QXPolygon2DObj::Set(uint32_t index, const QXPoint2D& point, VertexType kind, double radius, bool flag)
{
    if (index >= kMaxVertices) return false;
    const WorldPt pt = point;
    HX_SetVertex(gCBP, mHandle, static_cast<short>(index + 1), &pt, kind, radius, flag);
    // The answer is true whenever the index is in range; the host's result is not checked.
    return true;
}

void QXPolygon2DObj::GrowRectangleTo(const QXPoint2D& point)
{
    WorldRect box = BoundsOf(mHandle);
    if (IsInverted(box))
        box = WorldRect{point.y, point.x, point.y, point.x};
    else
    {
        box.left = std::min(box.left, point.x);
        box.right = std::max(box.right, point.x);
        box.bottom = std::min(box.bottom, point.y);
        box.top = std::max(box.top, point.y);
    }
    HX_SetObjectBounds(gCBP, mHandle, &box);
}

// The corner goes to the point and the opposite corner stays; a rectangle
// without proper bounds becomes the point.
void QXPolygon2DObj::MoveRectangleCorner(uint32_t index, const QXPoint2D& point)
{
    WorldRect box = BoundsOf(mHandle);
    // An index past 3, or bounds with no proper shape, make the box grow to the point instead.
    if (index >= kRectangleCorners || IsInverted(box))
    {
        GrowRectangleTo(point);
        return;
    }
    // The opposite corner is two steps round. For example, moving corner 1 of a 0..10 by 0..5 box
    // to (12, 8) keeps corner 3 at (0, 0), giving right 12 and top 8.
    const QXPoint2D opposite = Corner(box, (index + 2) % kRectangleCorners);
    box.left = std::min(opposite.x, point.x);
    box.right = std::max(opposite.x, point.x);
    box.bottom = std::min(opposite.y, point.y);
    box.top = std::max(opposite.y, point.y);
    HX_SetObjectBounds(gCBP, mHandle, &box);
}

bool QXPolygon2DObj::AddCornerVertex(const QXPoint2D& point, bool flag)
{
    // On a box, adding a corner vertex widens the bounds and ignores flag; other kinds go to the
    // host as usual.
    if (IsRectangle())
    {
        GrowRectangleTo(point);
        return true;
    }
    return Add(point, kCorner, 0, flag);
}

bool QXPolygon2DObj::AddBezierVertex(const QXPoint2D& point, bool flag)
{
    return Add(point, kBezier, 0, flag);
}

bool QXPolygon2DObj::AddCubicVertex(const QXPoint2D& point, bool flag)
{
    return Add(point, kCubic, 0, flag);
}

bool QXPolygon2DObj::AddRadiusVertex(const QXPoint2D& point, bool flag)
{
    return Add(point, kRadius, 0, flag);
}

bool QXPolygon2DObj::AddArcVertex(const QXPoint2D& point, double radius, bool flag)
{
    return Add(point, kArc, radius, flag);
}

bool QXPolygon2DObj::InsertCornerVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Insert(index, point, kCorner, 0, flag);
}

bool QXPolygon2DObj::InsertBezierVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Insert(index, point, kBezier, 0, flag);
}

bool QXPolygon2DObj::InsertCubicVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Insert(index, point, kCubic, 0, flag);
}

bool QXPolygon2DObj::InsertRadiusVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Insert(index, point, kRadius, 0, flag);
}

bool QXPolygon2DObj::InsertArcVertex(uint32_t index, const QXPoint2D& point, double radius, bool flag)
{
    return Insert(index, point, kArc, radius, flag);
}

bool QXPolygon2DObj::SetCornerVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    // On a box, setting a corner vertex moves that corner of the bounds; other kinds are still
    // sent to the host.
    if (IsRectangle())
    {
        MoveRectangleCorner(index, point);
        return true;
    }
    return Set(index, point, kCorner, 0, flag);
}

bool QXPolygon2DObj::SetBezierVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Set(index, point, kBezier, 0, flag);
}

bool QXPolygon2DObj::SetCubicVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Set(index, point, kCubic, 0, flag);
}

bool QXPolygon2DObj::SetRadiusVertex(uint32_t index, const QXPoint2D& point, bool flag)
{
    return Set(index, point, kRadius, 0, flag);
}

bool QXPolygon2DObj::SetArcVertex(uint32_t index, const QXPoint2D& point, double radius, bool flag)
{
    return Set(index, point, kArc, radius, flag);
}

void QXPolygon2DObj::DeleteVertex(uint32_t index)
{
    if (index >= kMaxVertices) return;
    HX_DeleteVertex(gCBP, mHandle, static_cast<short>(index + 1));
}

// ---- Reading ----

uint32_t QXPolygon2DObj::GetVertexCount() const
{
    // A box always answers 4, whatever the host counts.
    if (IsRectangle()) return kRectangleCorners;
    const short count = HX_CountVertices(gCBP, mHandle);
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

bool QXPolygon2DObj::ReadVertex(uint32_t index, WorldPt& point, VertexType& kind, double& radius) const
{
    // A kind no vertex has tells that the host left the outputs alone.
    constexpr VertexType kUnanswered = -1;
    // The point starts far away and the radius at 0, so a failed read answers those values.
    point = WorldPt{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    kind = kUnanswered;
    radius = 0.0;
    if (index >= kMaxVertices) return false;
    HX_GetVertex(gCBP, mHandle, static_cast<short>(index + 1), &point, &kind, &radius);
    return kind != kUnanswered;
}

QXPoint2D QXPolygon2DObj::GetVertexPoint(uint32_t index) const
{
    // A box is read from its bounds, using the same corner order as GetPolygon.
    if (IsRectangle()) return Corner(BoundsOf(mHandle), index);
    WorldPt point;
    VertexType kind;
    double radius;
    ReadVertex(index, point, kind, radius);
    return QXPoint2D(point);
}

QXPoint2D QXPolygon2DObj::GetControlVertex(uint32_t index) const
{
    // The point starts far away; the host's result is not checked, so an unanswered call returns
    // that point.
    WorldPt point{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    VertexType kind = 0;
    double radius = 0.0;
    if (index >= kMaxVertices) return QXPoint2D(point);
    HX_GetControlVertex(gCBP, mHandle, static_cast<short>(index + 1), &point, &kind, &radius);
    return QXPoint2D(point);
}

bool QXPolygon2DObj::IsKind(uint32_t index, VertexType kind) const
{
    // On a box, only indexes 0 to 3 exist, and all of them are corners.
    if (IsRectangle()) return kind == kCorner && index < kRectangleCorners;
    WorldPt point;
    VertexType actual;
    double radius;
    return ReadVertex(index, point, actual, radius) && actual == kind;
}

bool QXPolygon2DObj::IsVertexCorner(uint32_t index) const
{
    return IsKind(index, kCorner);
}

bool QXPolygon2DObj::IsVertexBezier(uint32_t index) const
{
    return IsKind(index, kBezier);
}

bool QXPolygon2DObj::IsVertexCubic(uint32_t index) const
{
    return IsKind(index, kCubic);
}

bool QXPolygon2DObj::IsVertexArc(uint32_t index) const
{
    return IsKind(index, kArc);
}

bool QXPolygon2DObj::IsVertexRadius(uint32_t index) const
{
    return IsKind(index, kRadius);
}

double QXPolygon2DObj::GetVertexRadius(uint32_t index) const
{
    WorldPt point;
    VertexType kind;
    double radius;
    if (!ReadVertex(index, point, kind, radius)) return 0.0;
    // An arc whose radius is zero or tiny answers the largest radius the host allows at that
    // vertex; for example, an arc radius of 0 returns GetVertexMaxRadius(index).
    if (kind == kArc && std::fabs(radius) <= kZeroRadius) return GetVertexMaxRadius(index);
    return radius;
}

double QXPolygon2DObj::GetVertexMaxRadius(uint32_t index) const
{
    if (!IsVertexArc(index)) return 0.0; // refuses indexes past the host's too
    return QXFC::SDK().GetVertexMaxRadius(mHandle, static_cast<short>(index + 1));
}

bool QXPolygon2DObj::IsVertexVisible(uint32_t index) const
{
    // Box vertices always count as visible; SetVertexVisible and SetClosed do nothing on a box,
    // and IsClosed answers true for one.
    if (IsRectangle()) return true;
    if (index >= kMaxVertices) return false;
    Boolean visible = 0;
    HX_GetVertexVis(gCBP, mHandle, static_cast<short>(index), &visible);
    return visible != 0;
}

void QXPolygon2DObj::SetVertexVisible(uint32_t index, bool visible)
{
    if (!IsRectangle() && index < kMaxVertices)
        HX_SetVertexVis(gCBP, mHandle, static_cast<short>(index), visible);
}

bool QXPolygon2DObj::IsClosed() const
{
    return IsRectangle() || HX_GetPolyShapeClose(gCBP, mHandle) != 0;
}

void QXPolygon2DObj::SetClosed(bool closed)
{
    if (!IsRectangle()) HX_SetPolyShapeClose(gCBP, mHandle, closed);
}

// ---- Whole polygons ----

void QXPolygon2DObj::GetPolygon(QXPolygon2D& polygon) const
{
    // The lock is held through the whole rebuild, and the clear comes first, so a null handle
    // yields an empty polygon.
    QXPolygon2D::CLockForEdit lock(polygon);
    polygon.ClearVertices();
    if (mHandle == nullptr) return;
    if (IsRectangle())
    {
        const WorldRect box = BoundsOf(mHandle);
        for (uint32_t i = 0; i < kRectangleCorners; ++i)
            polygon.AddVertex(Corner(box, i), Quadrix::Math::eCornerVertex, 0.0);
        return;
    }
    const uint32_t count = GetVertexCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        WorldPt point;
        VertexType kind;
        double radius;
        ReadVertex(i, point, kind, radius);
        Boolean visible = 0;
        HX_GetVertexVis(gCBP, mHandle, static_cast<short>(i), &visible);
        // A vertex the host did not answer (kind -1) enters as a corner at the far-away point.
        polygon.AddVertex(QXPoint2D(point), static_cast<EVertexType>(kind < 0 ? VertexType{kCorner} : kind),
                          radius);
        polygon.SetVertexVisible(i, visible != 0);
    }
    polygon.SetClosed(HX_GetPolyShapeClose(gCBP, mHandle) != 0);
}

// The 3-D form copies points only, at z 0; vertex kinds, radii and visibility are dropped.
void QXPolygon2DObj::GetPolygon(Math::QXPolygon3D& polygon) const
{
    polygon.ClearVertices();
    if (mHandle == nullptr) return;
    if (IsRectangle())
    {
        const WorldRect box = BoundsOf(mHandle);
        for (uint32_t i = 0; i < kRectangleCorners; ++i)
        {
            const QXPoint2D p = Corner(box, i);
            polygon.AddVertex(p.x, p.y, 0.0);
        }
        return;
    }
    const uint32_t count = GetVertexCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const QXPoint2D p = GetVertexPoint(i);
        polygon.AddVertex(p.x, p.y, 0.0);
    }
    polygon.SetClosed(HX_GetPolyShapeClose(gCBP, mHandle) != 0);
}

bool QXPolygon2DObj::PutVertex(const QXPolygon2D& polygon, uint32_t index, bool set)
{
    const EVertexType type = polygon.GetVertexType(index);
    // A kind outside the host's range adds nothing, so vertices after it in the polygon land one
    // index lower on the object.
    if (!IsHostKind(type)) return false;
    const auto kind = static_cast<VertexType>(type);
    const double radius = kind == kArc ? polygon.GetArcVertexRadius(index) : 0.0;
    const QXPoint2D point = polygon.GetVertexAt(index);
    // Setting a corner goes through SetCornerVertex, so on a box it moves a corner of the bounds;
    // other kinds go to Set.
    if (!set)
        Add(point, kind, radius, false);
    else if (kind == kCorner)
        SetCornerVertex(index, point, false);
    else
        Set(index, point, kind, radius, false);
    return true;
}

bool QXPolygon2DObj::SetPolygon(const QXPolygon2D& polygon)
{
    const uint32_t n = GetVertexCount();
    const uint32_t m = polygon.GetVertexCount();
    if (mHandle == nullptr || m > kMaxVertices) return false; // the object stays as it was
    // Surplus vertices are removed from the front first. For example, with n = 6 and m = 4, vertex
    // 0 is deleted twice and the 4 left are overwritten; with n = 2 and m = 4, two are set and two
    // added.
    for (uint32_t i = m; i < n; ++i)
        DeleteVertex(0);
    for (uint32_t i = 0; i < m; ++i)
        PutVertex(polygon, i, i < n);
    SetClosed(polygon.IsClosed());
    return true;
}

void QXPolygon2DObj::ConvertToPolyline()
{
    if (IsPolyline2DObject(mHandle)) return;
    // The handle becomes whatever the host returns, which may be null; the wrapper then stands for
    // the new object.
    mHandle = AsObject(HX_ConvertToPolyline(gCBP, mHandle, false));
}

void QXPolygon2DObj::ConvertToPolygon(short resolution)
{
    if (ObjectType(mHandle) == kPolygonNode) return;
    // A resolution of 0 uses the host's default conversion call.
    mHandle = AsObject(resolution != 0 ? HX_ConvertToPolygonN(gCBP, mHandle, false, resolution)
                                       : HX_ConvertToPolygon(gCBP, mHandle, false));
}

void QXPolygon2DObj::AddHoleObject(const QXPolygon2D& hole)
{
    // This object becomes a polyline first, since hole counting and lookup answer nothing for
    // anything else.
    ConvertToPolyline();
    // The hole is built as a new host object from the polygon and then converted, before being
    // attached as an aux object of this one.
    QXPolygon2DObj object(hole);
    object.ConvertToPolyline();
    if (mHandle != nullptr && object.mHandle != nullptr) HX_AttachAuxObject(gCBP, object.mHandle, mHandle);
}

void QXPolygon2DObj::AddHoleObject(const QXPolygon2DObj& hole)
{
    ConvertToPolyline();
    // Unlike the polygon overload, this converts and attaches the given wrapper's own host object
    // rather than a new one.
    QXPolygon2DObj object(hole.mHandle);
    object.ConvertToPolyline();
    if (mHandle != nullptr && object.mHandle != nullptr) HX_AttachAuxObject(gCBP, object.mHandle, mHandle);
}

uint32_t QXPolygon2DObj::GetHoleObjectsCount() const
{
    if (!IsPolyline2DObject(mHandle)) return 0;
    uint32_t count = 0;
    // Each step asks for the next aux polyline after the current one.
    for (TQObjectHandle h = AsObject(HX_FindAuxObject(gCBP, mHandle, kPolylineNode)); h != nullptr;
         h = QXObject(h).FindAuxObject(kPolylineNode, h))
        ++count;
    return count;
}

TQObjectHandle QXPolygon2DObj::GetHoleObjectAt(uint32_t index) const
{
    if (!IsPolyline2DObject(mHandle)) return nullptr;
    TQObjectHandle h = AsObject(HX_FindAuxObject(gCBP, mHandle, kPolylineNode));
    for (uint32_t i = 0; i < index && h != nullptr; ++i)
    {
        // Each step moves on to the next object and then finds the next aux polyline from there.
        const TQObjectHandle next = AsObject(HX_NextObject(gCBP, h));
        h = next != nullptr ? AsObject(HX_NextAuxObject(gCBP, next, kPolylineNode)) : nullptr;
    }
    return h;
}
} // namespace QXFC::QXObjects
