/*
 * Wraps host 2-D and 3-D loci, each a single point that is created from a coordinate or adopted
 * from an existing handle. The position getters preset the point to the legal-coordinate maximum,
 * so a host that writes nothing returns that sentinel. The 3-D locus also answers the matrix
 * interface: it reports the identity and turns a set matrix into a move of its point.
 */
#include "Framework/Objects/QXLocusObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "HostNodeTypes.h"

namespace QXFC::QXObjects
{
QXLocus2DObj::QXLocus2DObj(const Math::QXPoint2D& point)
{
    const WorldPt p = point;
    mHandle = AsObject(HX_CreateLocus(gCBP, &p));
}

QXLocus2DObj::QXLocus2DObj(TQObjectHandle h) : QXObject(h)
{
    ObjectType(h);
}

QXLocus2DObj::~QXLocus2DObj()
{
    mHandle = nullptr;
}

bool QXLocus2DObj::IsLocus2DObject(TQObjectHandle h)
{
    return ObjectType(h) == kLocusNode;
}

void QXLocus2DObj::SetPoint(const Math::QXPoint2D& point)
{
    const WorldPt p = point;
    HX_SetLocusPosition(gCBP, mHandle, &p);
}

Math::QXPoint2D QXLocus2DObj::GetPoint() const
{
    // This sentinel stays when the host does not answer.
    WorldPt p{kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    HX_GetLocusPosition(gCBP, mHandle, &p);
    return Math::QXPoint2D(p);
}

QXLocus3DObj::QXLocus3DObj(const Math::QXPoint3D& point)
{
    const WorldPt3 p = point;
    mHandle = AsObject(HX_CreateLocus3D(gCBP, &p));
}

QXLocus3DObj::QXLocus3DObj(TQObjectHandle h) : QXObject(h)
{
    ObjectType(h);
}

QXLocus3DObj::~QXLocus3DObj()
{
    mHandle = nullptr;
}

bool QXLocus3DObj::IsLocus3DObject(TQObjectHandle h)
{
    return ObjectType(h) == kLocus3DNode;
}

void QXLocus3DObj::SetPoint(const Math::QXPoint3D& point)
{
    const WorldPt3 p = point;
    HX_SetLocus3DPosition(gCBP, mHandle, &p);
}

Math::QXPoint3D QXLocus3DObj::GetPoint() const
{
    // All three coordinates are preset, so a silent host returns this sentinel point.
    WorldPt3 p{kMaxLegalWorldCoord, kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    HX_GetLocus3DPosition(gCBP, mHandle, &p);
    return Math::QXPoint3D(p);
}

void QXLocus3DObj::GetObjectMatrix(Math::QXTransformMatrix& matrix) const
{
    matrix.SetIdentity();
}

void QXLocus3DObj::SetObjectMatrix(const Math::QXTransformMatrix& matrix)
{
    // The current point is transformed and stored back. For example, a pure translation by (5, 0,
    // 0) takes (1, 2, 3) to (6, 2, 3). Repeated calls compound, because the applied matrix is not
    // recorded.
    SetPoint(matrix.PointTransform(GetPoint()));
}
} // namespace QXFC::QXObjects
