/*
 * Edits the texts of a list control, held in a vector decoded from the record's value. The list
 * box is kept row for row with that vector. The add, edit, remove and move buttons change the
 * vector and the matching row together. GetData encodes the vector back into the value.
 */
#include "CListPresDlg.h"

#include "DialogTexts.h"
#include "Framework/UI/QXListCtrls.h"

#include <utility>

namespace DialogBuilder::UI
{
using Controls::CControlData;

CListPresDlg::CListPresDlg(const CControlData& data)
{
    Controls::DecodeListInfo(data.fValue, fItems);
}

void CListPresDlg::GetData(CControlData& data) const
{
    data.fValue = Controls::EncodeListInfo(fItems);
}

bool CListPresDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void CListPresDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kItemsList);
    for (const TXString& item : fItems)
        list->AddItem(item, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
}

void CListPresDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    const int32_t sel = GetListBoxCtrlByID(kItemsList)->GetSelectedIndex();
    EnableControl(kEditButton, sel >= 0);
    EnableControl(kRemoveButton, sel >= 0);
    EnableControl(kUpButton, sel > 0);
    // Down is enabled only when a row exists below the selection; with 3 items, only rows 0 and 1
    // qualify.
    EnableControl(kDownButton, sel >= 0 && static_cast<std::size_t>(sel) + 1 < fItems.size());
}

void CListPresDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (id)
    {
    case kAddButton:
        OnAddButton();
        break;
    case kEditButton:
        OnEditButton();
        break;
    case kRemoveButton:
        OnRemoveButton();
        break;
    case kUpButton:
        OnUpButton();
        break;
    case kDownButton:
        OnDownButton();
        break;
    default:
        break;
    }
}

int32_t CListPresDlg::ValidSelection()
{
    const int32_t sel = GetListBoxCtrlByID(kItemsList)->GetSelectedIndex();
    // Also returns -1 for a row past the vector, so callers may index fItems whenever the result
    // is 0 or more.
    return IsIndexOf(sel, fItems.size()) ? sel : -1;
}

void CListPresDlg::OnAddButton()
{
    TXString value;
    if (!AskText(LoadText(kStrings, 1), LoadText(kStrings, 2), LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListPresAddItem", value))
        return;
    // The new item is appended last and is not selected.
    fItems.push_back(value);
    GetListBoxCtrlByID(kItemsList)->AddItem(value, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
}

void CListPresDlg::OnEditButton()
{
    const int32_t sel = ValidSelection();
    if (sel < 0) return;
    TXString value = fItems[static_cast<std::size_t>(sel)];
    // A cancelled prompt keeps the old text.
    if (!AskText(LoadText(kStrings, 1), LoadText(kStrings, 3), LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListPresEdit", value))
        return;
    fItems[static_cast<std::size_t>(sel)] = value;
    GetListBoxCtrlByID(kItemsList)->SetItemText(static_cast<uint32_t>(sel), value);
}

void CListPresDlg::OnRemoveButton()
{
    // Asked first, as the user pressed the button; acted on only with an item selected.
    if (!Confirm(LoadText(kStrings, 6))) return;
    const int32_t sel = ValidSelection();
    if (sel < 0) return;
    // The vector entry and the list row are erased at the same index, so they stay in step.
    fItems.erase(fItems.begin() + sel);
    GetListBoxCtrlByID(kItemsList)->Erase(static_cast<uint32_t>(sel));
}

void CListPresDlg::Exchange(int32_t a, int32_t b)
{
    std::swap(fItems[static_cast<std::size_t>(a)], fItems[static_cast<std::size_t>(b)]);
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kItemsList);
    list->SetItemText(static_cast<uint32_t>(a), fItems[static_cast<std::size_t>(a)]);
    list->SetItemText(static_cast<uint32_t>(b), fItems[static_cast<std::size_t>(b)]);
    // Selects row b, so the moved item stays selected. Example: with A, B, C and C selected, Up
    // swaps rows 2 and 1, giving A, C, B with row 1 selected.
    SelectOnly(*list, static_cast<int32_t>(b));
}

void CListPresDlg::OnUpButton()
{
    const int32_t sel = ValidSelection();
    // Row 0 has nothing above it, so Up ignores it.
    if (sel > 0) Exchange(sel, sel - 1);
}

void CListPresDlg::OnDownButton()
{
    const int32_t sel = ValidSelection();
    if (sel >= 0 && static_cast<std::size_t>(sel) + 1 < fItems.size()) Exchange(sel, sel + 1);
}
} // namespace DialogBuilder::UI
