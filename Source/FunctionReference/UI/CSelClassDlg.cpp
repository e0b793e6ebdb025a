/*
 * Builds a pull-down of the database's categories and reports the one picked. The constructor
 * gathers every item's category, sorts them ignoring case and keeps one per case-blind group, with
 * a parallel row text. OnInitializeContent puts the rows in the popup and OnDDXInitialize binds
 * its index to fSelected, so row i stands for fCategories[i].
 */
#include "CSelClassDlg.h"

#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/UI/QXListCtrls.h"

#include <algorithm>

namespace KXFR::UI
{
namespace
{
constexpr short kClassLayout = 22004;
constexpr int32_t kClassPopup = 4;
} // namespace

CSelClassDlg::CSelClassDlg(Data::CItemsProvider& provider, const TXString& current, const TXString& noneText)
{
    std::vector<TXString> categories;
    categories.reserve(provider.GetItemsCount());
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        categories.push_back(provider.GetItemData(i).GetCategory());
    // The sort is stable, so among spellings that differ only in case the first item's spelling is
    // kept below; for example "b", "A", "a" sort to "A", "a", "b" and leave "A" and "b".
    std::stable_sort(categories.begin(), categories.end(),
                     [](const TXString& a, const TXString& b) { return a.CompareNoCase(b) < 0; });
    for (const TXString& category : categories)
    {
        if (!fCategories.empty() && fCategories.back().CompareNoCase(category) == 0) continue;
        // Tested after the skip, so the current category selects its group's kept row; no match
        // leaves -1.
        if (category.CompareNoCase(current) == 0) fSelected = static_cast<short>(fCategories.size());
        fCategories.push_back(category);
        fRows.push_back(category.IsEmpty() ? noneText : category);
    }
}

TXString CSelClassDlg::GetSelectedClass() const
{
    if (fSelected < 0 || static_cast<std::size_t>(fSelected) >= fCategories.size()) return TXString();
    return fCategories[static_cast<std::size_t>(fSelected)];
}

bool CSelClassDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kClassLayout);
}

void CSelClassDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    QXFC::QXUI::QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kClassPopup);
    if (popup == nullptr) return;
    popup->Clear();
    for (const TXString& row : fRows)
        popup->AddItem(row, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
}

void CSelClassDlg::OnDDXInitialize()
{
    ClearDDX();
    AddDDX_PulldownMenu(kClassPopup, &fSelected);
}

void CSelClassDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
}

void CSelClassDlg::DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&)
{
}
} // namespace KXFR::UI
