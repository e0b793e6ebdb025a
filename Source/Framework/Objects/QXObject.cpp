/*
 * Base wrapper around one host object handle: each operation forwards mHandle to a host call, and
 * static helpers do the same for a bare handle or for the whole document. A copy shares the
 * handle, so two wrappers address the same host object. Beyond plain forwarding, it climbs the
 * parent chain to find an object's layer or outermost container, classifies that container and
 * reports its scale, and walks aux lists to find records by format name. DeleteObject clears the
 * handle, so later calls on the same wrapper pass null.
 */
#include "Framework/Objects/QXObject.h"

#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXLayerObj.h"

namespace QXFC::QXObjects
{
namespace
{
// Object variables that tell a container's kind and scale.
constexpr short kVarLayerType = 154;
// This variable is read from a viewport, not a layer. Its value is used only when the host answers
// with a real.
constexpr short kVarViewportScale = 1003;
constexpr int16_t kSheetLayerType = 2;

TXString NameOf(TQObjectHandle h)
{
    // The host fills a zeroed 256-byte buffer.
    unsigned char name[256] = {};
    HX_GetObjectName(gCBP, h, name);
    return TXString(name);
}

double LayerScale(TQObjectHandle layer)
{
    // Defaults to 1, so a silent host means unscaled.
    double scale = 1.0;
    HX_GetLayerScaleN(gCBP, layer, &scale);
    return scale;
}

// A record whose format carries the name, ignoring case.
bool IsRecordNamed(TQObjectHandle h, const TXString& formatName)
{
    // Non-records are rejected before any definition lookup. A record without a format is also
    // rejected.
    if (ObjectType(h) != kRecordNode) return false;
    const TQObjectHandle format = AsObject(HX_GetDefinition(gCBP, h));
    return format != nullptr && NameOf(format).CompareNoCase(formatName) == 0;
}
} // namespace

QXObject& QXObject::operator=(const QXObject& other)
{
    mHandle = other.mHandle;
    return *this;
}

QXObject::~QXObject() = default;

// ---- Virtual operations ----

TXString QXObject::GetObjectName() const
{
    return NameOf(mHandle);
}

bool QXObject::SetObjectName(const TXString& name)
{
    if (!IsHostName(name)) return false;
    // Names that fail IsHostName never reach the host. A zero answer from the host is reported as
    // true.
    return HX_SetObjectName(gCBP, mHandle, static_cast<const unsigned char*>(name)) == 0;
}

void QXObject::GetObjectBounds(Math::QXRectangle2D& bounds) const
{
    WorldRect box = kEmptyWorldRect;
    HX_GetObjectBounds(gCBP, mHandle, &box);
    // An answer with left past right or bottom above top is treated as no extent and gives a
    // default rectangle.
    if (box.left > box.right || box.bottom > box.top)
        bounds = Math::QXRectangle2D();
    else
        bounds.SetRect(box.left, box.right, box.top, box.bottom);
}

void QXObject::MoveObject(const Math::QXPoint2D& offset)
{
    MoveObject(offset.x, offset.y);
}

void QXObject::MoveObject(double dx, double dy)
{
    HX_MoveObject(gCBP, mHandle, dx, dy);
}

void QXObject::MoveObject3D(const Math::QXPoint3D& offset)
{
    MoveObject3D(offset.x, offset.y, offset.z);
}

void QXObject::MoveObject3D(double dx, double dy, double dz)
{
    HX_MoveObject3D(gCBP, mHandle, dx, dy, dz);
}

void QXObject::RotateObject(const Math::QXPoint2D& center, double degrees)
{
    const WorldPt c = center;
    // The handle goes by address, so this call can rewrite the wrapper's own handle.
    HX_RotateObjectN(gCBP, &mHandle, &c, degrees);
}

void QXObject::ScaleObject(const Math::QXPoint2D& center, const Math::QXPoint2D& factors)
{
    ScaleObject(center, factors.x, factors.y);
}

void QXObject::ScaleObject(const Math::QXPoint2D& center, double fx, double fy)
{
    QXFC::SDK().ScaleObject(mHandle, center, fx, fy);
}

bool QXObject::ScaleObject3D(const Math::QXPoint3D& center, const Math::QXPoint3D& factors)
{
    return QXFC::SDK().ScaleObject3D(mHandle, center, factors) != 0;
}

bool QXObject::ScaleObject3D(const Math::QXPoint3D& center, double fx, double fy, double fz)
{
    return ScaleObject3D(center, Math::QXPoint3D(fx, fy, fz));
}

// ---- Name, class, state ----

int QXObject::GetType() const
{
    return ObjectType(mHandle);
}

QXClass QXObject::GetObjectClass() const
{
    return QXClass(static_cast<int32_t>(HX_GetObjectClass(gCBP, mHandle)));
}

void QXObject::SetObjectClass(const QXClass& objectClass)
{
    HX_SetObjectClass(gCBP, mHandle, static_cast<int32_t>(objectClass));
}

bool QXObject::IsVisible() const
{
    return HX_IsVisible(gCBP, mHandle) != 0;
}

void QXObject::SetVisible(bool visible)
{
    HX_SetVisibility(gCBP, mHandle, visible);
}

bool QXObject::IsLocked() const
{
    return HX_IsLocked(gCBP, mHandle) != 0;
}

void QXObject::SetLock(bool locked)
{
    HX_LockObject(gCBP, mHandle, locked);
}

bool QXObject::IsSelected() const
{
    return IsSelected(mHandle);
}

void QXObject::SetSelected(bool selected)
{
    HX_SelectObject(gCBP, mHandle, selected);
}

void QXObject::ResetObject()
{
    ResetObject(mHandle);
}

void QXObject::DeleteObject(bool flag)
{
    DeleteObject(mHandle, flag);
    // The handle is cleared after deletion so the wrapper no longer names the removed object.
    mHandle = nullptr;
}

QXObjectAttr& QXObject::GetObjectAttribs() const
{
    // Each wrapper holds one attributes object, re-pointed at the current handle on every call. A
    // reference kept from an earlier call therefore follows later handle changes.
    mAttributes.SetHandle(mHandle);
    return mAttributes;
}

// ---- Hierarchy ----

TQObjectHandle QXObject::GetNextObject() const
{
    return AsObject(HX_NextObject(gCBP, mHandle));
}

TQObjectHandle QXObject::GetPrevObject() const
{
    return AsObject(HX_PrevObject(gCBP, mHandle));
}

TQObjectHandle QXObject::GetParentObject() const
{
    return AsObject(HX_ParentObject(gCBP, mHandle));
}

void QXObject::AddObjectToContainer(TQObjectHandle container)
{
    HX_AddObjectToContainer(gCBP, mHandle, container);
}

void QXObject::InsertAfterObject(TQObjectHandle after)
{
    HX_InsertObjectAfter(gCBP, mHandle, after);
}

void QXObject::InsertBeforeObject(TQObjectHandle before)
{
    HX_InsertObjectBefore(gCBP, mHandle, before);
}

TQObjectHandle QXObject::GetParentLayer() const
{
    TQObjectHandle current = mHandle;
    for (;;)
    {
        TQObjectHandle parent = AsObject(HX_ParentObject(gCBP, current));
        // Objects without a parent continue through their aux owner. For example, a record
        // attached to an object climbs to that object and then up its parents. The result is null
        // when the chain ends before reaching a layer.
        if (parent == nullptr && current != nullptr) parent = AsObject(HX_AuxOwner(gCBP, current));
        if (parent == nullptr) return nullptr;
        if (QXLayerObj::IsLayerObject(parent)) return parent;
        current = parent;
    }
}

void QXObject::GetContainerInfo(TQObjectHandle* container, short* type, double* scale) const
{
    TQObjectHandle top = mHandle;
    const short ownType = ObjectType(top);
    // The climb stops before a null parent, the drawing header or a type-0 parent, leaving top at
    // the outermost object below the header. A start that is null, a header or type 0 is not
    // climbed at all.
    if (top != nullptr && ownType != kHeaderNode && ownType != 0)
    {
        for (;;)
        {
            const TQObjectHandle parent = AsObject(HX_ParentObject(gCBP, top));
            const short parentType = ObjectType(parent);
            if (parent == nullptr || parentType == kHeaderNode || parentType == 0) break;
            top = parent;
        }
    }

    // Defaults are the top object itself, its own type and scale 1. They are kept whenever no
    // branch below replaces them.
    double foundScale = 1.0;
    const short topType = ObjectType(top);
    short foundType = topType;
    TQObjectHandle found = top;
    if (topType == kLayerNode)
    {
        foundScale = LayerScale(top);
        TVariableBlock block = LongZeroBlock();
        HX_GetObjectVariable(gCBP, top, kVarLayerType, &block);
        // Sheet layers are reported with the negated layer type, which separates them from design
        // layers. A non-short answer counts as a design layer.
        const bool sheet = block.type == kVariableShort && BlockValue<int16_t>(block) == kSheetLayerType;
        foundType = sheet ? -kLayerNode : kLayerNode;
    }
    else if (topType == kGroupNode)
    {
        // A top-level group stands for its viewport. The viewport parent is reported with type
        // kViewportNode, and its scale is taken when the host answers with a real, else it stays
        // 1.
        found = AsObject(HX_GetViewportGroupParent(gCBP, top));
        TVariableBlock block = LongZeroBlock();
        HX_GetObjectVariable(gCBP, found, kVarViewportScale, &block);
        if (block.type == kVariableReal) foundScale = BlockValue<double>(block);
        foundType = kViewportNode;
    }
    else
    {
        // Any other top scans the header's members for the first selected layer and takes its
        // handle and scale. The reported type stays the top object's own.
        const TQObjectHandle header = AsObject(HX_GetDrawingHeader(gCBP));
        for (TQObjectHandle h = AsObject(HX_FirstMemberObj(gCBP, header)); h != nullptr;
             h = AsObject(HX_NextObject(gCBP, h)))
        {
            if (ObjectType(h) == kLayerNode && IsSelected(h))
            {
                found = h;
                foundScale = LayerScale(h);
                break;
            }
        }
    }
    // Any output pointer may be null, which skips that output.
    if (container != nullptr) *container = found;
    if (type != nullptr) *type = foundType;
    if (scale != nullptr) *scale = foundScale;
}

// ---- Aux objects and records ----

void QXObject::AttachAuxObject(TQObjectHandle aux)
{
    HX_AttachAuxObject(gCBP, aux, mHandle);
}

void QXObject::DeleteAuxObject(TQObjectHandle aux)
{
    HX_DeleteAuxObject(gCBP, aux, mHandle);
}

TQObjectHandle QXObject::FindAuxObject(short type, TQObjectHandle after) const
{
    // Without `after`, the search starts at this object's first aux. With it, the search starts at
    // the object after `after`, so a found aux can be passed back in to get the next one.
    if (after == nullptr) return AsObject(HX_FindAuxObject(gCBP, mHandle, type));
    return AsObject(HX_NextAuxObject(gCBP, AsObject(HX_NextObject(gCBP, after)), type));
}

TQObjectHandle QXObject::GetFirstAuxObject() const
{
    return AsObject(HX_FirstAuxObject(gCBP, mHandle));
}

TQObjectHandle QXObject::GetParentAUX() const
{
    return AsObject(HX_AuxOwner(gCBP, mHandle));
}

QXObjectIterator QXObject::GetFirstAuxObjectIterator() const
{
    return QXObjectIterator(GetFirstAuxObject());
}

TQObjectHandle QXObject::FindRecordObject(const TXString& formatName, TQObjectHandle after) const
{
    TQObjectHandle record = FindAuxObject(kRecordNode, after);
    // Steps from record to record, passing the last one found back to FindAuxObject. It stops at
    // the first whose format name matches ignoring case, or at null.
    while (record != nullptr && !IsRecordNamed(record, formatName))
        record = FindAuxObject(kRecordNode, record);
    return record;
}

// ---- Without a wrapper ----

void QXObject::ResetObjectsVisibility()
{
    HX_ResetAllObjectsVisibility(gCBP);
}

bool QXObject::IsSelected(TQObjectHandle h)
{
    return HX_IsSelected(gCBP, h) != 0;
}

void QXObject::DeselectAll()
{
    HX_DeselectAll(gCBP);
}

void QXObject::DeleteObject(TQObjectHandle h, bool flag)
{
    HX_DeleteObject(gCBP, h, flag);
}

void QXObject::ResetObject(TQObjectHandle h)
{
    HX_ResetObject(gCBP, h);
}

TQObjectHandle QXObject::GetNamedObject(const TXString& name)
{
    // Names that fail IsHostName give null without a lookup.
    if (!IsHostName(name)) return nullptr;
    return AsObject(HX_GetNamedObject(gCBP, static_cast<const unsigned char*>(name)));
}
} // namespace QXFC::QXObjects
