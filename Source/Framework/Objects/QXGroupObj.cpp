/*
 * Wraps host group containers: creating and filling them, walking and deleting members, searching
 * by type, and deep moves and transforms. The deep operations share ForEachLeaf, which recurses
 * into containers a predicate accepts and applies an action to each other object. The predicate
 * decides whether a parametric object is moved whole or through its members.
 */
#include "Framework/Objects/QXGroupObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"
#include "Framework/Objects/HostObjectAccess.h"

namespace QXFC::QXObjects
{
namespace
{
// Walks the leaves below `h`, descending into the containers `descend` accepts.
template <class Descend, class Leaf> void ForEachLeaf(TQObjectHandle h, Descend descend, Leaf leaf)
{
    const short type = ObjectType(h);
    // Type 0 ends the walk at this node without calling the action.
    if (type == 0) return;
    if (!descend(type))
    {
        leaf(h);
        return;
    }
    for (QXObjectIterator member(AsObject(HX_FirstMemberObj(gCBP, h))); *member != nullptr; ++member)
        ForEachLeaf(*member, descend, leaf);
}

bool IsGroupType(short type)
{
    return type == kGroupNode;
}
} // namespace

QXGroupObj::QXGroupObj() : QXObject(AsObject(HX_CreateGroup(gCBP)))
{
}

QXGroupObj::QXGroupObj(TQObjectHandle h) : QXObject(h)
{
}

// Creates no host group; the base is default-constructed.
QXGroupObj::QXGroupObj(int)
{
}

QXGroupObj::~QXGroupObj() = default;

TQObjectHandle QXGroupObj::GroupSelection()
{
    return AsObject(HX_GroupSelection(gCBP));
}

bool QXGroupObj::IsGroupObject(TQObjectHandle h)
{
    return ObjectType(h) == kGroupNode;
}

bool QXGroupObj::IsGroupLikeObject(TQObjectHandle h)
{
    switch (ObjectType(h))
    {
    case kGroupNode:
    case kSymbolNode:
    case kSymDefNode:
    case kExtrudeNode:
    case kLayerNode:
    case kSweepNode:
    case kCSGTreeNode:
    case kParametricNode:
        return true;
    default:
        return false;
    }
}

void QXGroupObj::AddObject(TQObjectHandle h)
{
    HX_AddObjectToContainer(gCBP, h, mHandle);
}

void QXGroupObj::DeleteAllInnerObjects()
{
    QXObjectIterator member = GetFirstMemberIterator();
    while (*member != nullptr)
    {
        // The iterator advances before the delete, so it never steps from a deleted object.
        const TQObjectHandle doomed = *member;
        ++member;
        HX_DeleteObject(gCBP, doomed, true);
    }
}

TQObjectHandle QXGroupObj::GetFirstMemberObject() const
{
    return AsObject(HX_FirstMemberObj(gCBP, mHandle));
}

TQObjectHandle QXGroupObj::GetLastMemberObject() const
{
    return AsObject(HX_LastMemberObj(gCBP, mHandle));
}

QXObjectIterator QXGroupObj::GetFirstMemberIterator() const
{
    return QXObjectIterator(GetFirstMemberObject());
}

QXObjectIterator QXGroupObj::GetLastMemberIterator() const
{
    return QXObjectIterator(GetLastMemberObject());
}

bool QXGroupObj::FindHandleDeep(TQObjectHandle h) const
{
    TQObjectHandle scratch = nullptr;
    // Only whether the handle was found matters; the handle the call writes is dropped.
    return HX_FindHandleDeep(gCBP, h, mHandle, &scratch) != 0;
}

TQObjectHandle QXGroupObj::FindObject(short type, TQObjectHandle after) const
{
    // A null `after` starts at the first member. Passing the previous result continues the search,
    // so repeated calls visit each member of `type` in turn.
    TQObjectHandle candidate =
        after == nullptr ? QXFC::SDK().FirstMemberObj(mHandle) : QXFC::SDK().NextObject(after);
    while (candidate != nullptr)
    {
        const short candidateType = ObjectType(candidate);
        // A member whose type reads 0 ends the search with null.
        if (candidateType == 0) return nullptr;
        if (candidateType == type) return candidate;
        candidate = QXFC::SDK().NextObject(candidate);
    }
    return nullptr;
}

void QXGroupObj::MoveObjectDeep(const Math::QXPoint2D& offset)
{
    // Moves descend into groups and parametric objects, moving their members. The 3D move and the
    // transform descend only into groups, so a parametric object is handled whole.
    ForEachLeaf(
        mHandle, [](short type) { return type == kGroupNode || type == kParametricNode; },
        [&](TQObjectHandle h) { QXObject(h).MoveObject(offset); });
}

void QXGroupObj::Move3DObjectDeep(const Math::QXPoint3D& offset)
{
    ForEachLeaf(mHandle, IsGroupType, [&](TQObjectHandle h) { QXObject(h).MoveObject3D(offset); });
}

void QXGroupObj::ApplyTransformDeep(const Math::QXTransformMatrix& matrix)
{
    ForEachLeaf(mHandle, IsGroupType,
                [&](TQObjectHandle h)
                {
                    QXObject leaf(h);
                    Math::QXTransformMatrix current;
                    leaf.GetObjectMatrix(current);
                    // The new matrix multiplies the leaf's current one, so it composes with the
                    // existing transform instead of replacing it.
                    leaf.SetObjectMatrix(current * matrix);
                });
}
} // namespace QXFC::QXObjects
