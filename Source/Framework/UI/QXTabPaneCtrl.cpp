/*
 * Creates a tab pane as a host group box inside the given dialog, then completes the base
 * registration; a null dialog creates nothing and answers false.
 */
#include "QXTabPaneCtrl.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/UI/QXDialog.h"

namespace QXFC::QXUI
{
QXTabPaneCtrl::~QXTabPaneCtrl() = default;

bool QXTabPaneCtrl::CreateControl(QXDialog* dialog, const TXString& title, bool flag)
{
    if (dialog == nullptr) return false;
    HX_CreateGroupBox(gCBP, dialog->GetControlID(), GetControlID(), HostText(title), flag);
    return QXControl::CreateControl(dialog);
}
} // namespace QXFC::QXUI
