/*
 * Provides the base control, which keeps its ID and the dialog that owns it, set by CreateControl.
 * Each host call first gets the owner's ID from GetDialogLayoutID. Before CreateControl, or after
 * a null dialog was given, setters do nothing and queries answer false. The container makes a
 * control the first of its group and registers it with the owner.
 */
#include "QXControl.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXUI
{
// No owner until CreateControl runs.
QXControl::QXControl(int32_t id) : fControlID(id), fOwnerDialog(nullptr)
{
}

QXControl::~QXControl() = default;

bool QXControl::CreateControl(QXDialog* dialog)
{
    // Null is accepted and leaves the control unowned, so later calls do nothing.
    fOwnerDialog = dialog;
    return true;
}

bool QXControl::GetDialogLayoutID(int32_t& dialogID) const
{
    if (fOwnerDialog == nullptr) return false;
    // The dialog's own control ID is the layout ID that every host call receives.
    dialogID = fOwnerDialog->GetControlID();
    return true;
}

void QXControl::Enable(bool enable)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_EnableItem(gCBP, dialog, fControlID, enable);
}

bool QXControl::IsEnabled() const
{
    int32_t dialog = 0;
    // Answers false without an owner; any nonzero host answer counts as enabled.
    return GetDialogLayoutID(dialog) && HX_IsItemEnabled(gCBP, dialog, fControlID) != 0;
}

void QXControl::Show(bool show)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_ShowItem(gCBP, dialog, fControlID, show);
}

bool QXControl::IsVisible() const
{
    int32_t dialog = 0;
    return GetDialogLayoutID(dialog) && HX_IsItemVisible(gCBP, dialog, fControlID) != 0;
}

void QXControl::Editable(bool editable)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_SetTextEditable(gCBP, dialog, fControlID, editable);
}

void QXControl::SetControlText(const TXString& text)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetItemText(gCBP, dialog, fControlID, HostText(text));
}

void QXControl::SetControlText(short listID, short index)
{
    TXString text;
    // The text is loaded from list listID at index, then passed to the overload above, so it is
    // set only when there is an owner.
    text.Load(listID, index, kEmptyNotAllowed);
    SetControlText(text);
}

void QXControl::SetHelpText(const TXString& text)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetHelpText(gCBP, dialog, fControlID, HostText(text));
}

void QXControl::SetHelpText(short listID, short index)
{
    TXString text;
    text.Load(listID, index, kEmptyNotAllowed);
    SetHelpText(text);
}

void QXControl::AlignLeftEdge(short group, EControlAlignMode mode)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AlignLeftEdge(gCBP, dialog, fControlID, group, mode);
}

void QXControl::AlignRightEdge(short group, EControlAlignMode mode)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AlignRightEdge(gCBP, dialog, fControlID, group, mode);
}

void QXControl::AlignBottomEdge(short group, EControlAlignMode mode)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AlignBottomEdge(gCBP, dialog, fControlID, group, mode);
}

void QXControl::AlignColumnEdge(short group, EControlAlignMode mode)
{
    // Column alignment goes through the SDK interface rather than an HX_ call.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().AlignColumnEdge(dialog, fControlID, group, mode);
}

void QXControl::SetEdgeBinding(bool left, bool right, bool top, bool bottom)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetEdgeBinding(gCBP, dialog, fControlID, left, right, top, bottom);
}

void QXControl::SetFocus()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) QXFC::SDK().SetFocusOnItem(dialog, fControlID);
}

void QXControlsContainer::AddFirstGroupControl(QXControl* control)
{
    QXDialog* owner = GetOwnerDialog();
    // Needs this container to have an owner already; a null control is ignored.
    if (owner == nullptr || control == nullptr) return;
    HX_SetFirstGroupItem(gCBP, owner->GetControlID(), GetControlID(), control->GetControlID());
    // The host learns of the group's first item before the owner dialog registers the control.
    owner->AddControl(control, false);
}
} // namespace QXFC::QXUI
