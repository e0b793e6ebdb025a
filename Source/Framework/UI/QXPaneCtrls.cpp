/*
 * Creates the host's tab, swap-pane and swap controls and forwards pane registration and pane
 * switching to host calls. Each CreateControl first builds the host control and then returns the
 * result of QXControl::CreateControl. The other methods need the dialog's layout id: without one
 * they do nothing, and the getters answer -1.
 */
#include "QXPaneCtrls.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/UI/QXDialog.h"

namespace QXFC::QXUI
{
QXTabCtrl::~QXTabCtrl() = default;
QXSwapPaneCtrl::~QXSwapPaneCtrl() = default;
QXSwapCtrl::~QXSwapCtrl() = default;

bool QXTabCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    // The host call's result is not checked; success is decided by the base class alone.
    HX_CreateTabControl(gCBP, dialog->GetDialogID(), static_cast<short>(GetControlID()));
    return QXControl::CreateControl(dialog);
}

void QXTabCtrl::AddPane(QXTabPaneCtrl* pane)
{
    int32_t layoutID = 0;
    if (pane == nullptr || !GetDialogLayoutID(layoutID)) return;
    // The pane is registered under this tab control by the pane's own control id, so every pane
    // needs a distinct id.
    HX_CreateTabPane(gCBP, layoutID, static_cast<short>(GetControlID()),
                     static_cast<short>(pane->GetControlID()));
}

int32_t QXTabCtrl::GetActivePaneControlID() const
{
    int32_t layoutID = 0;
    if (!GetDialogLayoutID(layoutID)) return -1;
    // Past the layout check, the host's answer is returned unchanged.
    return static_cast<int32_t>(HX_GetActivePane(gCBP, layoutID, GetControlID()));
}

void QXTabCtrl::SetActivePaneControlID(int32_t paneID)
{
    int32_t layoutID = 0;
    if (GetDialogLayoutID(layoutID)) HX_DisplayTabPane(gCBP, layoutID, GetControlID(), paneID);
}

bool QXSwapPaneCtrl::CreateControl(QXDialog* dialog, bool flag)
{
    if (dialog == nullptr) return false;
    const TXString empty;
    // The group box is created with an empty title; `flag` goes to the host unchanged.
    HX_CreateGroupBox(gCBP, dialog->GetDialogID(), GetControlID(), HostText(empty), flag);
    return QXControl::CreateControl(dialog);
}

bool QXSwapCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreateSwapControl(gCBP, dialog->GetDialogID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

void QXSwapCtrl::AddPane(QXSwapPaneCtrl* pane)
{
    int32_t layoutID = 0;
    if (pane == nullptr || !GetDialogLayoutID(layoutID)) return;
    HX_CreateSwapPane(gCBP, layoutID, GetControlID(), pane->GetControlID());
}

int32_t QXSwapCtrl::GetActivePaneIndex() const
{
    int32_t layoutID = 0;
    if (!GetDialogLayoutID(layoutID)) return -1;
    return static_cast<int32_t>(HX_GetActivePane(gCBP, layoutID, GetControlID()));
}

void QXSwapCtrl::SetActivePaneIndex(unsigned long index)
{
    int32_t layoutID = 0;
    // The index goes to the host as is, counted as the host counts.
    if (GetDialogLayoutID(layoutID)) HX_DisplaySwapPane(gCBP, layoutID, GetControlID(), index);
}
} // namespace QXFC::QXUI
