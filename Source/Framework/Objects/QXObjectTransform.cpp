// The matrix side of QXObject: an object's entity matrix, and transforming an
// object of any kind by a matrix, through groups and polygon holes.
#include "Framework/Objects/QXObjectTransform.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/MathUtils.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXArcObj.h"
#include "Framework/Objects/QXLine2DObj.h"
#include "Framework/Objects/QXLocusObj.h"
#include "Framework/Objects/QXObject.h"
#include "Framework/Objects/QXPolygon2DObj.h"
#include "HostNodeTypes.h"

#include <cstring>
#include <tuple>

namespace QXFC::QXObjects
{
using Math::QXPoint2D;
using Math::QXPoint3D;
using Math::QXTransformMatrix;

namespace
{
// A mesh's block: a 16-bit vertex count at 136, then 28-byte vertices from 140
// whose first 24 bytes are the point.
constexpr std::size_t kMeshCountOffset = 136;
constexpr std::size_t kMeshVerticesOffset = 140;
constexpr std::size_t kMeshVertexSize = 28;

// These types are positioned by an entity matrix. TransformObjectReq sends them to
// ApplyObjectMatrix only after its switch has handled the coordinate-based kinds.
bool CarriesMatrix(short type)
{
    switch (type)
    {
    case kSymbolNode:
    case kExtrudeNode:
    case kSweepNode:
    case kMultiExtrudeNode:
    case kMeshNode:
    case kCSGTreeNode:
    case kParametricNode:
        return true;
    default:
        return false;
    }
}

// These types are gated by transform2D in TransformObjectReq, and every other non-group type by
// transform3D. So a 2-D locus and a 3-D locus answer to different flags.
bool Is2D(short type)
{
    switch (type)
    {
    case kLineNode:
    case kBoxNode:
    case kOvalNode:
    case kPolygonNode:
    case kArcNode:
    case kTextNode:
    case kLocusNode:
    case rBoxNode:
    case kPolylineNode:
        return true;
    default:
        return false;
    }
}

// The direction of the matrix's u row in the plane, in degrees.
double MatrixAngle(const QXTransformMatrix& m)
{
    const QXPoint3D u = m.GetUVector();
    return QXPoint2D(u.x, u.y).CalcAng180();
}

bool NearZero(double angle)
{
    // An angle within sEpsilon of zero counts as none, so a matrix that only translates makes no
    // rotate call.
    return Math::MathUtils::Equalish(angle, 0.0, QXPoint2D::sEpsilon);
}

QXPoint2D CenterOf(const WorldRect& box, bool inverted)
{
    // Example: left 0, right 10, top 4, bottom 0 gives (5, 2). An inverted box gets the origin
    // instead.
    return inverted ? QXPoint2D(0, 0) : QXPoint2D((box.left + box.right) * 0.5, (box.top + box.bottom) * 0.5);
}

// The box is moved so its centre lands where the matrix sends that centre, then rotated about the
// new centre. Example: box 0..10 by 0..4 under a translation of (3, 1) has its centre (5, 2) go to
// (8, 3), so the box becomes 3..13 by 1..5.
TQObjectHandle TransformBox(TQObjectHandle h, const QXTransformMatrix& m)
{
    WorldRect box = kEmptyWorldRect;
    QXFC::SDK().GetObjectBox(h, box);
    // An inverted box (left past right, or bottom past top) is written back unmoved, and any
    // rotation of it pivots on the origin.
    const bool inverted = box.left > box.right || box.bottom > box.top;
    const QXPoint2D center = CenterOf(box, inverted);
    if (!inverted)
    {
        const QXPoint2D offset = m.PointTransform(center) - center;
        box.top += offset.y;
        box.bottom += offset.y;
        box.left += offset.x;
        box.right += offset.x;
    }
    QXFC::SDK().SetObjectBox(h, box);
    const double angle = MatrixAngle(m);
    if (!NearZero(angle))
    {
        const WorldPt pivot = CenterOf(box, inverted);
        QXFC::SDK().RotateObject(h, pivot, angle); // the host may hand back a new object
    }
    return h;
}

// Each vertex is rewritten through the setter of its own kind, so that kind is kept. An arc vertex
// also keeps its radius.
void TransformPolygon(TQObjectHandle h, const QXTransformMatrix& m, bool transform3D)
{
    QXPolygon2DObj polygon(h);
    for (uint32_t i = 0; i < polygon.GetVertexCount(); ++i)
    {
        const QXPoint2D p = m.PointTransform(polygon.GetVertexPoint(i));
        if (polygon.IsVertexCorner(i))
            polygon.SetCornerVertex(i, p, false);
        else if (polygon.IsVertexBezier(i))
            polygon.SetBezierVertex(i, p, false);
        else if (polygon.IsVertexCubic(i))
            polygon.SetCubicVertex(i, p, false);
        else if (polygon.IsVertexArc(i))
            polygon.SetArcVertex(i, p, polygon.GetVertexRadius(i), false);
        else if (polygon.IsVertexRadius(i))
            polygon.SetRadiusVertex(i, p, false);
    }
    // Holes go with their polygon whatever the 2-D gate said at the top.
    for (uint32_t j = 0; j < polygon.GetHoleObjectsCount(); ++j)
        QXObject::TransformObjectReq(polygon.GetHoleObjectAt(j), m, transform3D, true);
}

// The arc is translated by the offset of its centre. Its start angle then turns by the matrix's
// angle with the sweep kept. If the host gives no angles, only the move happens.
void TransformArc(TQObjectHandle h, const QXTransformMatrix& m)
{
    QXArcObj arc(h);
    const QXPoint2D center = arc.GetCenter();
    const QXPoint2D offset = m.PointTransform(center) - center;
    QXFC::SDK().MoveObject(h, offset.x, offset.y);
    const double angle = MatrixAngle(m);
    double start = 0, sweep = 0;
    if (!NearZero(angle) && arc.GetAngles(start, sweep)) arc.SetAngles(start + angle, sweep);
}

// The text origin is carried through the matrix. The text is then turned by the matrix's angle
// unless that angle is near zero.
void TransformText(TQObjectHandle h, const QXTransformMatrix& m)
{
    WorldPt origin{0, 0};
    QXFC::SDK().GetTextOrigin(h, origin);
    QXFC::SDK().SetTextOrigin(h, m.PointTransform(QXPoint2D(origin)));
    const double angle = MatrixAngle(m);
    if (!NearZero(angle)) QXFC::SDK().RotateText(h, angle, 0);
}

void Transform3DPolygon(TQObjectHandle h, const QXTransformMatrix& m)
{
    // Host vertex indexes here run from 1 to the count. Each vertex is read, transformed in 3-D
    // and written back.
    const short count = HX_CountVertices(gCBP, h);
    for (short i = 1; i <= count; ++i)
    {
        WorldPt3 p{0, 0, 0};
        HX_Get3DVertex(gCBP, h, i, &p);
        const WorldPt3 moved = m.PointTransform(QXPoint3D(p));
        HX_Set3DVertex(gCBP, h, i, &moved, false);
    }
}

template <class T> T At(const char* block, std::size_t offset)
{
    T value;
    // memcpy reads a value at any byte offset without depending on the block's alignment.
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}
} // namespace

bool NeedsEntityMatrixSubstitute(const HostVersion& host)
{
    // The triple is compared lexicographically: 12.3.9 and 12.5.1 fall inside the range, while
    // 12.5.2 and 11.9.9 do not.
    const auto v = std::tie(host.version, host.revision, host.subRevision);
    return v >= std::make_tuple(uint8_t{12}, uint8_t{0}, uint8_t{0}) &&
           v <= std::make_tuple(uint8_t{12}, uint8_t{5}, uint8_t{1});
}

// SetObjectMatrix calls this in place of the host's entity-matrix call. For a mesh, every vertex
// in its block is run through the matrix in place. A CSG solid is first turned into a mesh that
// replaces it. The answer is the handle that now stands for the object, or h when nothing was
// done.
TQObjectHandle Fake_HX_SetEntityMatrix(TQObjectHandle h, const TransformMatrix& matrix)
{
    const short type = ObjectType(h);
    if (type == kCSGTreeNode)
    {
        // A null answer from the conversion leaves the solid untouched.
        const TQObjectHandle group = AsObject(HX_ConvertTo3DPolygons(gCBP, h, false));
        if (group == nullptr) return h;
        if (HX_GroupToMesh(gCBP, group) != 0)
        {
            HX_DeleteObject(gCBP, group, true); // leave the drawing as it was
            return h;
        }
        // The group became the mesh; the solid it replaces goes.
        const TQObjectHandle mesh = Fake_HX_SetEntityMatrix(group, matrix);
        HX_DeleteObject(gCBP, h, true);
        return mesh;
    }
    // Any type other than a mesh, a null handle, or an empty block comes back unchanged.
    if (type != kMeshNode || h == nullptr || *h == nullptr) return h;
    int32_t size = 0;
    HX_GetHandleSize(gCBP, h, &size);
    // A block too small to hold the header stops here, before the count is read.
    if (size < static_cast<int32_t>(kMeshVerticesOffset)) return h;
    const int16_t count = At<int16_t>(*h, kMeshCountOffset);
    // Only vertices the block really holds are moved.
    if (count < 0 || kMeshVerticesOffset + kMeshVertexSize * static_cast<std::size_t>(count) >
                         static_cast<std::size_t>(size))
        return h;
    for (int16_t i = 0; i < count; ++i)
    {
        char* vertex = *h + kMeshVerticesOffset + kMeshVertexSize * static_cast<std::size_t>(i);
        // Only the 24-byte point is overwritten; the rest of each 28-byte vertex is kept.
        WorldPt3 out{kMaxLegalWorldCoord, kMaxLegalWorldCoord, kMaxLegalWorldCoord};
        PointTransformN(At<WorldPt3>(vertex, 0), matrix, out);
        std::memcpy(vertex, &out, sizeof out);
    }
    return h;
}

TQObjectHandle QXObject::TransformObjectReq(TQObjectHandle h, const QXTransformMatrix& m, bool transform3D,
                                            bool transform2D)
{
    const short type = ObjectType(h);
    // Type 0, which includes a null handle, is returned unchanged.
    if (type == 0) return h;
    // Groups are walked at every depth whatever the two flags say. The flags gate only the objects
    // inside.
    if (type == kGroupNode)
    {
        for (TQObjectHandle member = QXFC::SDK().FirstMemberObj(h); member != nullptr;)
        {
            // Step on from the member as it stands afterwards: it may have been replaced.
            member = TransformObjectReq(member, m, transform3D, transform2D);
            member = member != nullptr ? QXFC::SDK().NextObject(member) : nullptr;
        }
        return h;
    }
    // Example: with transform3D false and transform2D true, a line moves, but an extrusion or a
    // 3-D locus is returned untouched.
    if (Is2D(type) ? !transform2D : !transform3D) return h;
    switch (type)
    {
    case kLineNode:
    {
        QXLine2DObj line(h);
        QXPoint2D a, b;
        line.GetLine(a, b);
        line.SetLine(m.PointTransform(a), m.PointTransform(b));
        return h;
    }
    case kBoxNode:
    case kOvalNode:
    case rBoxNode:
        return TransformBox(h, m);
    case kPolygonNode:
    case kPolylineNode:
        TransformPolygon(h, m, transform3D);
        return h;
    case kArcNode:
        TransformArc(h, m);
        return h;
    case kLocus3DNode:
    {
        QXLocus3DObj locus(h);
        locus.SetPoint(m.PointTransform(locus.GetPoint()));
        return h;
    }
    case kTextNode:
        TransformText(h, m);
        return h;
    case kLocusNode:
    {
        QXLocus2DObj locus(h);
        locus.SetPoint(m.PointTransform(locus.GetPoint()));
        return h;
    }
    case qPolyNode:
        Transform3DPolygon(h, m);
        return h;
    case kPieceWiseNurbsCurveNode:
    case kNurbsSurfaceNode:
        QXFC::SDK().TransformNurbsObject(h, static_cast<const TransformMatrix&>(m));
        return h;
    default:
        break;
    }
    // A type neither handled above nor matrix-carrying is returned unchanged.
    if (!CarriesMatrix(type)) return h;
    QXObject object(h);
    object.ApplyObjectMatrix(m);
    // GetThisObject is returned rather than h, because SetObjectMatrix may have swapped a CSG
    // solid for its mesh.
    return object.GetThisObject();
}

void QXObject::GetObjectMatrix(QXTransformMatrix& matrix) const
{
    // The buffer is seeded with the caller's matrix, so anything the host leaves unwritten comes
    // back as it was passed in.
    TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_GetEntityMatrix(gCBP, mHandle, &host);
    matrix = QXTransformMatrix(host);
}

void QXObject::SetObjectMatrix(const QXTransformMatrix& matrix)
{
    const TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    const short type = ObjectType(mHandle);
    // Only meshes and CSG solids ask for the host's version. Inside the range, the substitute's
    // answer replaces mHandle, so the wrapper follows a solid that became a mesh.
    if (type == kMeshNode || type == kCSGTreeNode)
    {
        int16_t application = 0;
        HostVersion version{0, 0, 0};
        unsigned char name[256] = {}, build[256] = {};
        HX_GetHostInfo(gCBP, &application, &version.version, &version.revision, &version.subRevision, name,
                       build);
        if (NeedsEntityMatrixSubstitute(version))
        {
            mHandle = Fake_HX_SetEntityMatrix(mHandle, host);
            return;
        }
    }
    HX_SetEntityMatrix(gCBP, mHandle, &host);
}

void QXObject::ApplyObjectMatrix(const QXTransformMatrix& matrix)
{
    QXTransformMatrix current;
    GetObjectMatrix(current);
    // The write goes through SetObjectMatrix, so meshes and solids still get the version check and
    // the wrapper may end up on a new handle.
    SetObjectMatrix(current * matrix);
}

void QXObject::TransformObject(const QXTransformMatrix& matrix, bool transform3D, bool transform2D)
{
    // Storing the answer keeps the wrapper on the object even when the transform replaced it. A
    // group always keeps its own handle.
    mHandle = TransformObjectReq(mHandle, matrix, transform3D, transform2D);
}
} // namespace QXFC::QXObjects
