#include "CAlignmentDlg.h"

#include "DialogTexts.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"
#include "Framework/UI/QXListCtrls.h"

namespace DialogBuilder::UI
{
using Controls::EAlignmentEdge;
using Controls::EAlignmentMode;
using Controls::SAlignment;

CAlignmentDlg::CAlignmentDlg(const SAlignment& alignment)
    : fGroup(alignment.name), fEdge(static_cast<short>(static_cast<int32_t>(alignment.edge))),
      fMode(static_cast<short>(static_cast<int32_t>(alignment.mode)))
{
}

void CAlignmentDlg::GetData(SAlignment& alignment) const
{
    alignment.name = fGroup;
    alignment.edge = static_cast<EAlignmentEdge>(static_cast<int32_t>(fEdge));
    alignment.mode = static_cast<EAlignmentMode>(static_cast<int32_t>(fMode));
}

bool CAlignmentDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

bool CAlignmentDlg::IsValidGroup(const TXString& group)
{
    // What the scripts would write for it; empty when nothing can be written.
    const TXString written = Library::KXExporter::NumericArgument(group, TXString());
    if (written.IsEmpty()) return false;
    if (group[0] == '$' || group[0] == '#') return true;
    // A number stands as typed: "01", "+1" or "1.0" would be another group, or none, in Python.
    for (uint32_t i = 0; i < group.GetLength(); ++i)
        if (group[i] < '0' || group[i] > '9') return false;
    return written == group;
}

void CAlignmentDlg::OnDDXInitialize()
{
    ClearDDX();
    QXFC::QXUI::QXPullDownMenuCtrl* edges = GetPullDownMenuCtrlByID(kEdgePulldown);
    for (short index : {15, 16, 14, 66})
        edges->AddItem(LoadText(kBuilderTexts, index), QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
    QXFC::QXUI::QXPullDownMenuCtrl* modes = GetPullDownMenuCtrlByID(kModePulldown);
    for (short index : {17, 18})
        modes->AddItem(LoadText(kBuilderTexts, index), QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
    const TXString noKey;
    AddDDX_EditText(kGroupEdit, &fGroup, false, noKey);
    AddDDX_PulldownMenu(kEdgePulldown, &fEdge, noKey);
    AddDDX_PulldownMenu(kModePulldown, &fMode, noKey);
}

void CAlignmentDlg::OnDefaultButtonEvent()
{
    // The scripts write the group as a number, a variable or a width group; anything else breaks them.
    if (!IsValidGroup(fGroup))
    {
        AlertInform(LoadText(kBuilderTexts, kBadGroupText), LoadText(kBuilderTexts, kBadGroupAdvice), false);
        return;
    }
    QXDialog::OnDefaultButtonEvent();
}
} // namespace DialogBuilder::UI
