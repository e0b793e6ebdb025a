// The matrix side of QXObject: an object's entity matrix, and transforming
// objects that carry one, through groups at any depth.
#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXObject.h"

namespace QXFC::QXObjects
{
namespace
{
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

void TransformObjectReq(TQObjectHandle h, const Math::QXTransformMatrix& matrix, bool transform3D,
                        bool transform2D)
{
    const short type = ObjectType(h);
    if (type == kGroupNode)
    {
        for (TQObjectHandle member = AsObject(HX_FirstMemberObj(gCBP, h)); member != nullptr;
             member = AsObject(HX_NextObject(gCBP, member)))
            TransformObjectReq(member, matrix, transform3D, transform2D);
    }
    else if (CarriesMatrix(type) && transform3D)
    {
        QXObject(h).ApplyObjectMatrix(matrix);
    }
    // Objects kept as plain coordinates are transformed point by point by their own wrappers.
}
} // namespace

void QXObject::GetObjectMatrix(Math::QXTransformMatrix& matrix) const
{
    TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_GetEntityMatrix(gCBP, mHandle, &host);
    matrix = Math::QXTransformMatrix(host);
}

void QXObject::SetObjectMatrix(const Math::QXTransformMatrix& matrix)
{
    const TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_SetEntityMatrix(gCBP, mHandle, &host);
}

void QXObject::ApplyObjectMatrix(const Math::QXTransformMatrix& matrix)
{
    Math::QXTransformMatrix current;
    GetObjectMatrix(current);
    SetObjectMatrix(current * matrix);
}

void QXObject::TransformObject(const Math::QXTransformMatrix& matrix, bool transform3D, bool transform2D)
{
    TransformObjectReq(mHandle, matrix, transform3D, transform2D);
}
} // namespace QXFC::QXObjects
