#include "DBControlObj.h"

#include "AssociationRequest.h"
#include "BuilderTexts.h"
#include "CommonControl.h"
#include "ControlData.h"
#include "ControlTables.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Math/QXRectangle2D.h"
#include "Framework/Objects/ParamBatch.h"
#include "Framework/Tools/UUID.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"

#include <algorithm>

namespace DialogBuilder::Controls
{
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXRectangle2D;
using QXFC::QXObjects::QXParametricObj;

namespace
{
constexpr int16_t kAssociationEscape = 3463;
constexpr int16_t kLinkAssociationKind = 4;

// A control's mock-up: top-left at its position, the size right and down.
QXRectangle2D MockUp(const QXPoint2D& position, double width, double height)
{
    QXRectangle2D r;
    r.SetRect(position.x, position.x + width, position.y, position.y - height);
    return r;
}
} // namespace

// Right (point 0) or bottom (point 1): what differs between the two handles.
struct CDBControlObj::SHandle
{
    int point;
    QXPoint2D saved;
    TXString& neighbourUUID;
    std::vector<TQObjectHandle>& links;
    QXPoint2D empty;
    int32_t mode;
    // Where the handle meets a neighbour: the middle of its left or top edge.
    QXPoint2D Attachment(const SSnapControl& other) const
    {
        return mode == 0 ? QXPoint2D(other.position.x, other.position.y - 0.5 * other.height)
                         : QXPoint2D(other.position.x + 0.5 * other.width, other.position.y);
    }
};

CDBControlObj::CDBControlObj(TQObjectHandle h) : CDBControl(h)
{
}

CDBControlObj::~CDBControlObj() = default;

std::vector<TQObjectHandle> CDBControlObj::GetOtherControls() const
{
    std::vector<TQObjectHandle> others;
    if (fSnapshot != nullptr)
        for (const SSnapControl& other : fSnapshot->Controls())
            if (other.handle != GetThisObject()) others.push_back(other.handle);
    return others;
}

bool CDBControlObj::Init()
{
    fRightLinks.clear();
    fBottomLinks.clear();
    fIncomingLinks.clear();
    fMadeLinks.clear();
    const TQObjectHandle layer = GetParentLayer();
    fSnapshot = CLayerSnapshot::Active(layer);
    if (fSnapshot == nullptr)
    {
        fOwnSnapshot = std::make_unique<CLayerSnapshot>(layer);
        fSnapshot = fOwnSnapshot.get();
    }
    fSelf = fSnapshot->IndexOf(GetThisObject());
    const bool initialized = CDBControl::Init();
    // The links are those of the UUID the record held before it was checked: the
    // loaded copy has it, read with the rest of the record.
    const CControlData* data = GetCommonData();
    const TXString uuid = data != nullptr ? data->GetLoadedData().fUUID : GetParamString(0);
    if (!uuid.IsEmpty()) fSnapshot->LinksOf(uuid, fRightLinks, fBottomLinks, fIncomingLinks);
    return initialized;
}

bool CDBControlObj::SaveParameters()
{
    const bool saved = CDBControl::SaveParameters();
    if (const CControlData* data = GetCommonData(); data != nullptr && fSnapshot != nullptr)
        fSnapshot->SetPlace(fSelf, data->fPosition, data->fVisControlWidth, data->fVisControlHeight);
    return saved;
}

bool CDBControlObj::DrawObject()
{
    CControlData* data = GetCommonData();
    if (GetDefinition() == nullptr || data == nullptr) return false;
    SetObjectName(data->fUUID);
    GetDefinition()->Update();
    // A link made just now was asked for already, when it was associated.
    const auto made = [this](TQObjectHandle link)
    { return std::find(fMadeLinks.begin(), fMadeLinks.end(), link) != fMadeLinks.end(); };
    for (const auto* list : {&fRightLinks, &fBottomLinks, &fIncomingLinks})
        for (TQObjectHandle link : *list)
            if (!made(link)) QXObject::ResetObject(link);
    return true;
}

void CDBControlObj::ValidateData()
{
    CControlData* data = GetCommonData();
    if (data == nullptr) return;
    const int32_t loadedID = data->fID;
    CDBControl::ValidateData();
    if (fSnapshot == nullptr) return;
    // Mostly nothing to mend: then the indexes are left as they are.
    if (IsControlID(loadedID) && fSnapshot->Unique(fSelf, data->fID, data->fConstName, data->fUUID)) return;

    // The others are indexed; this control is out of the index while it is checked.
    fSnapshot->Withdraw(fSelf);
    data->fConstName = fSnapshot->FreeName(data->fConstName);
    if (fSnapshot->UUIDTaken(data->fUUID)) data->fUUID.Clear();
    if (data->fUUID.IsEmpty()) data->fUUID = QXFC::Tools::UUID().ToString(true);

    // An id outside what the resource forms hold (typed, imported, or from an
    // older layout) is renumbered like a new control's, never wrapped.
    std::vector<TQObjectHandle> moved;
    bool noFreeID = false;
    const auto renumber = [&]
    {
        const int32_t free = fSnapshot->FreeID();
        noFreeID = free == 0;
        // With every id taken the control cannot be given one of its own: it
        // keeps its id (a new one the last), and the user is told.
        data->fID = !noFreeID ? free : IsControlID(loadedID) ? loadedID : kLastControlID;
    };
    if (!IsControlID(loadedID))
        renumber();
    else if (fSnapshot->IDTaken(data->fID))
    {
        if (fSnapshot->ShiftIDsFrom(data->fID, moved))
            for (TQObjectHandle h : moved)
            {
                QXParametricObj other(h);
                other.SetParamLong(ParamName(EParam::kID), other.GetParamLong(ParamName(EParam::kID)) + 1);
            }
        else
            renumber();
    }

    if (fSelf != CLayerSnapshot::npos)
    {
        SSnapControl self = fSnapshot->Controls()[fSelf];
        self.id = data->fID;
        self.constName = data->fConstName;
        self.uuid = data->fUUID;
        fSnapshot->Enter(fSelf, self);
    }
    if (noFreeID)
    {
        TXString text = BuilderText(kNoFreeIDKeptText);
        // A long name gives way at a word's end; the ID stays.
        text << QXFC::QXUI::CAlertText::CutAtWord(data->fConstName.IsEmpty() ? data->fUUID : data->fConstName,
                                                  64)
             << " (ID " << data->fID << ")";
        QXFC::QXUI::QXDialog::AlertCritical(text, BuilderText(kNoFreeIDAdvice));
    }
}

const SSnapControl* CDBControlObj::Snap(TQObjectHandle h) const
{
    if (fSnapshot == nullptr || h == nullptr) return nullptr;
    const std::size_t i = fSnapshot->IndexOf(h);
    return i == CLayerSnapshot::npos ? nullptr : &fSnapshot->Controls()[i];
}

void CDBControlObj::FindRightAndBottomObjects(TQObjectHandle& right, TQObjectHandle& bottom,
                                              TQObjectHandle& rightByUUID, TQObjectHandle& bottomByUUID) const
{
    right = bottom = rightByUUID = bottomByUUID = nullptr;
    const CControlData* data = GetCommonData();
    if (data == nullptr || fSnapshot == nullptr) return;
    // The neighbours the record names, through the snapshot's index.
    const auto byUUID = [&](const TXString& uuid) -> TQObjectHandle
    {
        if (uuid.IsEmpty()) return nullptr;
        const SSnapControl* other = fSnapshot->FindUUID(uuid);
        return other != nullptr && other->handle != GetThisObject() ? other->handle : nullptr;
    };
    rightByUUID = byUUID(data->fRightUUID);
    bottomByUUID = byUUID(data->fBottomUUID);
    // The controls under a handle matter only once it was dragged: only then is the layer searched.
    const bool rightMoved = !(data->fControlPoints[0] == data->fSavedHandleRight);
    const bool bottomMoved = !(data->fControlPoints[1] == data->fSavedHandleBottom);
    if (!rightMoved && !bottomMoved) return;
    const QXPoint2D rightPoint = data->fPosition + data->fControlPoints[0];
    const QXPoint2D bottomPoint = data->fPosition + data->fControlPoints[1];
    const QXRectangle2D own = MockUp(data->fPosition, data->fVisControlWidth, data->fVisControlHeight);
    // A handle dropped where boxes nest links to the innermost (smallest) box
    // holding the point, whatever order the controls were made in.
    double rightArea = 0.0;
    double bottomArea = 0.0;
    for (const SSnapControl& other : fSnapshot->Controls())
    {
        if (other.handle == GetThisObject()) continue;
        const QXRectangle2D box = MockUp(other.position, other.width, other.height);
        const double area = other.width * other.height;
        const bool apart = !box.Intersect(own);
        if (rightMoved && apart && box.IsPtInside(rightPoint) && (right == nullptr || area < rightArea))
        {
            right = other.handle;
            rightArea = area;
        }
        if (bottomMoved && apart && box.IsPtInside(bottomPoint) && (bottom == nullptr || area < bottomArea))
        {
            bottom = other.handle;
            bottomArea = area;
        }
    }
}

void CDBControlObj::UpdateHandlesData()
{
    CControlData* data = GetCommonData();
    // The snapshot is of the parent layer: it is not asked for again.
    if (data == nullptr || (fSnapshot != nullptr ? fSnapshot->Layer() : GetParentLayer()) == nullptr) return;
    TQObjectHandle right, bottom, rightByUUID, bottomByUUID;
    FindRightAndBottomObjects(right, bottom, rightByUUID, bottomByUUID);
    UpdateHandle(
        {0, data->fSavedHandleRight, data->fRightUUID, fRightLinks, data->GetRightHandleEmptyPos(), 0}, right,
        rightByUUID);
    UpdateHandle(
        {1, data->fSavedHandleBottom, data->fBottomUUID, fBottomLinks, data->GetBottomHandleEmptyPos(), 1},
        bottom, bottomByUUID);
    if (!data->fRightUUID.IsEmpty() && EqualNoCase(data->fRightUUID, data->fBottomUUID))
    {
        // One neighbour cannot be both: the bottom handle lets go at once,
        // its link and its drawn place with it.
        data->fBottomUUID.Clear();
        DeleteLinks(fBottomLinks);
        data->fControlPoints[1] = data->GetBottomHandleEmptyPos();
    }
    data->fSavedHandleRight = data->fControlPoints[0];
    data->fSavedHandleBottom = data->fControlPoints[1];
}

void CDBControlObj::UpdateHandle(const SHandle& handle, TQObjectHandle byPosition, TQObjectHandle byUUID)
{
    CControlData& data = *GetCommonData();
    QXPoint2D& point = data.fControlPoints[handle.point];
    const bool moved = !(point == handle.saved);
    const SSnapControl* target = Snap(moved ? byPosition : byUUID);
    if (moved) DeleteLinks(handle.links);
    if (target == nullptr)
    {
        if (!moved) DeleteLinks(handle.links);
        handle.neighbourUUID.Clear();
        point = handle.empty;
        return;
    }
    if (moved) handle.neighbourUUID = target->uuid;
    point = handle.Attachment(*target) - data.fPosition;
    if (handle.links.empty())
        handle.links.push_back(CreateLink(data.fPosition + handle.empty, data.fPosition + point,
                                          handle.neighbourUUID, handle.mode));
}

void CDBControlObj::DeleteLinks(std::vector<TQObjectHandle>& links)
{
    const CControlData* data = GetCommonData();
    const TXString from = data != nullptr ? data->fUUID : TXString();
    for (TQObjectHandle link : links)
    {
        if (fSnapshot != nullptr) fSnapshot->RemoveLink(from, link);
        QXObject::DeleteObject(link, true);
    }
    links.clear();
}

TQObjectHandle CDBControlObj::CreateLink(const QXPoint2D& start, const QXPoint2D& end,
                                         const TXString& related, int32_t mode)
{
    QXParametricObj link(CLayerSnapshot::kLinkFormat, QXPoint2D(0.0, 0.0), 0.0);
    if (link.GetThisObject() == nullptr) return nullptr;
    link.SetLinearObjectPos(start, end);
    const TXString& parent = GetCommonData()->fUUID;
    {
        // Written as one: the record is checked and its texts laid out once.
        QXFC::QXObjects::ParamBatch batch(link);
        batch.SetString(0, parent);
        batch.SetString(1, related);
        batch.SetLong(2, mode);
        batch.Commit();
    }
    link.AddObjectToContainer(fSnapshot != nullptr ? fSnapshot->Layer() : GetParentLayer());
    RemoveAssociation(link, false);
    AddAssociation(link, false);
    link.SetSelected(false);
    if (fSnapshot != nullptr) fSnapshot->AddLink({link.GetThisObject(), parent, related, mode});
    fMadeLinks.push_back(link.GetThisObject());
    return link.GetThisObject();
}

void CDBControlObj::AddAssociation(TQObjectHandle link, bool flag)
{
    Associate(kAssociationAdd, link, flag);
}

void CDBControlObj::RemoveAssociation(TQObjectHandle link, bool flag)
{
    Associate(kAssociationRemove, link, flag);
}

void CDBControlObj::Associate(int16_t code, TQObjectHandle link, bool flag)
{
    HXAssociationRequest request{};
    request.requestCode = code;
    request.dataArea = &request.reserved;
    request.holder = GetThisObject();
    request.kind = static_cast<int16_t>(kLinkAssociationKind + (flag ? 1 : 0));
    request.associated = link;
    HX_Kludge(gCBP, kAssociationEscape, &request, nullptr);
    QXObject::ResetObject(link);
}
} // namespace DialogBuilder::Controls
