/*
 * Keeps the selection on a layer that holds layout data limited to dialog builder controls,
 * reacting to the host's selection-change notification. Init subscribes to that one notification.
 * OnNotification checks the code and the current layer, then sends a selection of several objects
 * to FilterSelectedObjects, which deselects every object that is not of the control record. It
 * sends a single selected object to EnsureSelectedObject, which replaces a selected link by the
 * control whose __UUID matches the link's parameter 0. Both paths end by redrawing the page
 * rectangle and then asking for the selection bounds.
 */
#include "CDBUpdateSupport.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/QXDocument.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/QXParametricObj.h"

#include <vector>

namespace DialogBuilder
{
namespace
{
using QXFC::QXObjects::QXObjectIterator;
using QXFC::QXObjects::QXParametricObj;

// The two record names the selection is judged by. A link's parameter 0 is compared, ignoring
// case, with the __UUID parameter of controls of the first record.
constexpr const char* kUpdateControlRecord = "DialogBuilderControl";
constexpr const char* kUpdateLinkRecord = "Dialog Builder Link";

// Invalidates the whole page rectangle so the changed selection is shown, then requests the
// selection bounds, in the same order FilterSelectedObjects keeps.
void RedrawPage()
{
    WorldRect page{};
    HX_GetPageBounds(gCBP, &page);
    HX_RedrawRect(gCBP, &page);
    WorldRect selection{};
    HX_GetSelectionBounds(gCBP, &selection, 1);
}

// The layer's first control whose UUID is the name, ignoring case; null when none.
TQObjectHandle FindControl(TQObjectHandle layer, const TXString& uuid)
{
    // The loop stops when the iterator yields null, so a layer with no members returns null at
    // once.
    for (QXObjectIterator it(QXFC::QXObjects::QXLayerObj(layer).GetFirstMemberObject()); *it != nullptr; ++it)
        if (QXParametricObj::IsParametricObject(*it, kUpdateControlRecord) &&
            QXParametricObj(*it).GetParamString(TXString("__UUID")).CompareNoCase(uuid) == 0)
            return *it;
    return nullptr;
}
} // namespace

CDBUpdateSupport::CDBUpdateSupport(CallBackBlock* cbp) : mCBP(cbp)
{
}

CDBUpdateSupport::~CDBUpdateSupport() = default;

bool CDBUpdateSupport::Init(Quadrix::Extension::IObjUpdateSupportContext* context)
{
    // Registration succeeds only when the context accepts the selection-change subscription. A
    // null context gives false without being called.
    return context != nullptr &&
           context->AcceptNotification(Quadrix::Extension::kObjUpdateNotifySelectionChange);
}

void CDBUpdateSupport::OnNotification(Quadrix::Extension::IObjUpdateSupportContext* context)
{
    if (context == nullptr) return;
    uint32_t code = 0;
    uint32_t data = 0;
    context->GetNotification(code, data);
    // Any other notification code is ignored, whatever its data.
    if (code != Quadrix::Extension::kObjUpdateNotifySelectionChange) return;
    // Layers without layout data are left alone, so ordinary drawings keep whatever selection the
    // user made.
    if (!Controls::CLayoutData::IsContainingLayoutData(QXFC::QXObjects::QXLayerObj::GetCurrentLayer()))
        return;
    const TQObjectHandle first = QXFC::QXObjects::QXDocument::GetFirstSelectedObject();
    if (first == nullptr) return;
    // Looking for a second selected object is enough to tell several from one, without walking the
    // whole selection.
    if (QXObjectIterator::NextSelectedObject(first) != nullptr)
        FilterSelectedObjects(first);
    else
        EnsureSelectedObject(first);
}

void CDBUpdateSupport::FilterSelectedObjects(TQObjectHandle first)
{
    // Non-controls are gathered in a first pass, so the walk along the selection finishes before
    // any object leaves it.
    std::vector<TQObjectHandle> others;
    for (TQObjectHandle h = first; h != nullptr; h = QXObjectIterator::NextSelectedObject(h))
        if (!QXParametricObj::IsParametricObject(h, kUpdateControlRecord)) others.push_back(h);
    WorldRect page{};
    HX_GetPageBounds(gCBP, &page);
    for (TQObjectHandle h : others)
        QXFC::QXObjects::QXObject(h).SetSelected(false);
    HX_RedrawRect(gCBP, &page);
    WorldRect selection{};
    HX_GetSelectionBounds(gCBP, &selection, 1);
}

void CDBUpdateSupport::EnsureSelectedObject(TQObjectHandle selected)
{
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    if (!QXParametricObj::IsParametricObject(selected, kUpdateLinkRecord) ||
        !QXFC::QXObjects::QXLayerObj::IsLayerObject(layer))
        return;
    // The parent first: a link whose parent is gone keeps its selection.
    const TQObjectHandle parent = FindControl(layer, QXParametricObj(selected).GetParamString(0));
    if (parent == nullptr) return;
    // Clearing everything first leaves the parent control as the only selected object.
    QXFC::QXObjects::QXDocument::DeselectAll();
    QXFC::QXObjects::QXObject(parent).SetSelected(true);
    RedrawPage();
}
} // namespace DialogBuilder
