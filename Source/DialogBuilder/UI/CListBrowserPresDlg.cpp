/*
 * Edits a list browser's presentation on copies decoded from the control record's value: two
 * option flags, a vector of columns and, inside each column, a vector of items. The column list
 * box and the item list box mirror those vectors row for row, so a list row is used directly as a
 * vector index. Width, type, style and justification are working fields bound to the controls.
 * Selecting a column or item loads them, and each change event writes them back to the selected
 * entry. GetData encodes everything back into the record's value.
 */
#include "CListBrowserPresDlg.h"

#include "DialogTexts.h"
#include "Framework/UI/QXListCtrls.h"

#include <utility>

namespace DialogBuilder::UI
{
using Controls::CControlData;
using QXFC::QXUI::QXChoiceListCtrl;

namespace
{
// Entry counts of the three pull-downs; they match the string ranges that OnSetUpEvent loads into
// each one.
constexpr int32_t kTypeCount = 3;
constexpr int32_t kStyleCount = 6;
constexpr int32_t kJustificationCount = 3;
const char* const kNamePrompt = "Name:";

// A stored code shown in a pull-down of `count` entries; an unknown one shows the first.
short PulldownIndex(int32_t code, int32_t count)
{
    // Example: with 3 types, code 2 shows as entry 2, while 5 or -1 show as entry 0; the stored
    // code is not changed here.
    return static_cast<short>(code >= 0 && code < count ? code : 0);
}
} // namespace

// The width shows 0 until a column is selected; the options are copied out of fPres so the check
// boxes can edit them.
CListBrowserPresDlg::CListBrowserPresDlg(const CControlData& data)
{
    fWidth = 0;
    Controls::DecodeListBrowserInfo(data.fValue, fPres, fColumns);
    fOption1 = fPres.option1;
    fOption2 = fPres.option2;
}

void CListBrowserPresDlg::GetData(CControlData& data) const
{
    // Works on a copy, so the dialog's own fPres keeps the decoded options and only the encoded
    // result carries the edited ones.
    SListBrowserPres pres = fPres;
    pres.option1 = fOption1;
    pres.option2 = fOption2;
    data.fValue = Controls::EncodeListBrowserInfo(pres, fColumns);
}

bool CListBrowserPresDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void CListBrowserPresDlg::OnDDXInitialize()
{
    // Of these fields, only the two options are read by GetData; the others mirror whichever
    // column or item is selected.
    ClearDDX();
    const TXString noKey;
    AddDDX_CheckButton(kOption1, &fOption1, noKey);
    AddDDX_CheckButton(kOption2, &fOption2, noKey);
    AddDDX_EditInteger(kWidthEdit, &fWidth, noKey);
    AddDDX_PulldownMenu(kTypePulldown, &fType, noKey);
    AddDDX_CheckButton(kSpareCheck, &fSpare, noKey);
    AddDDX_PulldownMenu(kStylePulldown, &fStyle, noKey);
    AddDDX_PulldownMenu(kJustPulldown, &fJustification, noKey);
}

void CListBrowserPresDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    // Adds strings first..last of this dialog's list, so pull-down entry i shows string first+i.
    const auto fill = [this](int32_t id, short first, short last)
    {
        QXFC::QXUI::QXPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(id);
        for (short index = first; index <= last; ++index)
            menu->AddItem(LoadText(kStrings, index), QXChoiceListCtrl::kAtEnd, 0);
    };
    // Example: type strings 18, 19 and 20 become entries 0, 1 and 2, which is the range
    // PulldownIndex allows for kTypeCount.
    fill(kTypePulldown, 18, 20);
    fill(kStylePulldown, 9, 14);
    fill(kJustPulldown, 15, 17);
    // The rows follow fColumns in order, so row i is fColumns[i]; the item list stays empty until
    // a column is selected.
    QXFC::QXUI::QXListBoxCtrl* columns = GetListBoxCtrlByID(kColumnsList);
    for (const SListBrowserPresColumn& column : fColumns)
        columns->AddItem(column.name, QXChoiceListCtrl::kAtEnd, 0);
    // The pull-downs had no entries when the fields were first shown.
    UpdateData(true);
}

void CListBrowserPresDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    QXFC::QXUI::QXListBoxCtrl* columnList = GetListBoxCtrlByID(kColumnsList);
    QXFC::QXUI::QXListBoxCtrl* itemList = GetListBoxCtrlByID(kItemsList);
    // A negative index means nothing is selected, which hasColumn and hasItem test.
    const int32_t column = columnList->GetSelectedIndex();
    const int32_t item = itemList->GetSelectedIndex();
    const bool hasColumn = column >= 0;
    // An item counts only under a selected column, because the item list shows that column's
    // items.
    const bool hasItem = hasColumn && item >= 0;
    for (int32_t id : {kEditColumn, kRemoveColumn, kColumnGroup, kWidthEdit, kColumnGroup2, kTypePulldown,
                       kItemsList, kAddItem})
        EnableControl(id, hasColumn);
    EnableControl(kColumnUp, column > 0);
    // Example: with 3 columns and row 2 selected, 2 + 1 < 3 fails, so Down is disabled.
    EnableControl(kColumnDown, hasColumn && column + 1 < columnList->GetItemsCount());
    for (int32_t id :
         {kEditItem, kRemoveItem, kSpareCheck, kItemGroup, kStylePulldown, kItemGroup2, kJustPulldown})
        EnableControl(id, hasItem);
    EnableControl(kItemUp, hasItem && item > 0);
    EnableControl(kItemDown, hasItem && item + 1 < itemList->GetItemsCount());
    EnableControl(kAddColumn, true);
}

// The option and spare check boxes have no case here; DDX alone updates their fields.
void CListBrowserPresDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (id)
    {
    // A new column selection reloads the width, type and item list from that column.
    case kColumnsList:
        FillColumnList();
        break;
    case kAddColumn:
        OnAddColumn();
        break;
    case kEditColumn:
        OnEditColumn();
        break;
    case kRemoveColumn:
        OnRemoveColumn();
        break;
    case kColumnUp:
        OnMoveColumn(true);
        break;
    case kColumnDown:
        OnMoveColumn(false);
        break;
    case kWidthEdit:
        OnWidth();
        break;
    case kTypePulldown:
        OnType();
        break;
    case kItemsList:
        OnItemsList();
        break;
    case kAddItem:
        OnAddItem();
        break;
    case kEditItem:
        OnEditItem();
        break;
    case kRemoveItem:
        OnRemoveItem();
        break;
    case kItemUp:
        OnMoveItem(true);
        break;
    case kItemDown:
        OnMoveItem(false);
        break;
    case kStylePulldown:
        OnStyle();
        break;
    case kJustPulldown:
        OnJustification();
        break;
    default:
        break;
    }
}

SListBrowserPresColumn* CListBrowserPresDlg::SelectedColumn()
{
    // IsIndexOf also rejects a row past the end of fColumns, so a list and vector out of step give
    // null rather than a bad index.
    const int32_t sel = GetListBoxCtrlByID(kColumnsList)->GetSelectedIndex();
    return IsIndexOf(sel, fColumns.size()) ? &fColumns[static_cast<std::size_t>(sel)] : nullptr;
}

SListBrowserPresItem* CListBrowserPresDlg::SelectedItem()
{
    SListBrowserPresColumn* column = SelectedColumn();
    if (column == nullptr) return nullptr;
    const int32_t sel = GetListBoxCtrlByID(kItemsList)->GetSelectedIndex();
    return IsIndexOf(sel, column->items.size()) ? &column->items[static_cast<std::size_t>(sel)] : nullptr;
}

void CListBrowserPresDlg::RefillItems(const SListBrowserPresColumn* column)
{
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kItemsList);
    list->Clear();
    // A null column leaves the item list empty, as happens after the last column is removed.
    if (column == nullptr) return;
    for (const SListBrowserPresItem& item : column->items)
        list->AddItem(item.text, QXChoiceListCtrl::kAtEnd, 0);
}

void CListBrowserPresDlg::FillColumnList()
{
    // With no selection, the width and type keep their last values, but the controls are still
    // refreshed.
    if (const SListBrowserPresColumn* column = SelectedColumn())
    {
        fWidth = column->width;
        fType = PulldownIndex(column->type, kTypeCount);
        RefillItems(column);
    }
    UpdateData(true);
}

void CListBrowserPresDlg::OnAddColumn()
{
    TXString name;
    // A cancelled prompt returns before anything is added.
    if (!AskText(LoadText(kStrings, 1), kNamePrompt, LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListBrowserPresAddCol", name))
        return;
    SListBrowserPresColumn column;
    column.name = name;
    fColumns.push_back(column);
    // The type is reset to 0 and the width to the new column's default, so the controls show the
    // new column.
    fWidth = column.width;
    fType = 0;
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kColumnsList);
    list->AddItem(name, QXChoiceListCtrl::kAtEnd, 0);
    // Selects only the new last row, whose index matches the column just pushed.
    SelectOnly(*list, static_cast<int32_t>(fColumns.size() - 1));
    // The item list shows the new column's items (none), not the previous column's.
    RefillItems(&fColumns.back());
    UpdateData(true);
}

void CListBrowserPresDlg::OnEditColumn()
{
    SListBrowserPresColumn* column = SelectedColumn();
    if (column == nullptr) return;
    TXString name = column->name;
    if (!AskText(LoadText(kStrings, 2), kNamePrompt, LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListBrowserPresEditCol", name))
        return;
    column->name = name;
    // The pointer difference gives the column's index, which equals its list row.
    GetListBoxCtrlByID(kColumnsList)->SetItemText(static_cast<uint32_t>(column - fColumns.data()), name);
}

void CListBrowserPresDlg::OnRemoveColumn()
{
    if (SelectedColumn() == nullptr || !Confirm(LoadText(kStrings, 3))) return;
    // The question may have changed nothing, but the selection is read afresh.
    SListBrowserPresColumn* column = SelectedColumn();
    if (column == nullptr) return;
    // The index is taken before the erase, because the erase invalidates the column pointer.
    const auto index = static_cast<uint32_t>(column - fColumns.data());
    fColumns.erase(fColumns.begin() + index);
    // The same row is erased from the list, which keeps it row for row with fColumns.
    GetListBoxCtrlByID(kColumnsList)->Erase(index);
    // The removed column's items must not stay on show.
    RefillItems(SelectedColumn());
}

void CListBrowserPresDlg::OnMoveColumn(bool up)
{
    SListBrowserPresColumn* column = SelectedColumn();
    if (column == nullptr) return;
    const auto index = static_cast<std::size_t>(column - fColumns.data());
    // Moving the first column up or the last column down does nothing.
    if (up ? index == 0 : index + 1 >= fColumns.size()) return;
    const std::size_t other = up ? index - 1 : index + 1;
    std::swap(fColumns[index], fColumns[other]);
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kColumnsList);
    list->SetItemText(static_cast<uint32_t>(index), fColumns[index].name);
    list->SetItemText(static_cast<uint32_t>(other), fColumns[other].name);
    // The selection follows the moved column to its new row.
    SelectOnly(*list, static_cast<int32_t>(other));
    // Reloads the fields and items from the selection, which is still the same column.
    FillColumnList();
}

void CListBrowserPresDlg::OnWidth()
{
    // Copies the bound width into the selected column; with no column selected, nothing is stored.
    if (SListBrowserPresColumn* column = SelectedColumn()) column->width = fWidth;
}

void CListBrowserPresDlg::OnType()
{
    if (SListBrowserPresColumn* column = SelectedColumn()) column->type = fType;
}

void CListBrowserPresDlg::OnItemsList()
{
    const SListBrowserPresItem* item = SelectedItem();
    if (item == nullptr) return;
    // Unknown stored codes show as the first entry, through PulldownIndex.
    fStyle = PulldownIndex(item->style, kStyleCount);
    fJustification = PulldownIndex(item->justification, kJustificationCount);
    UpdateData(true);
}

void CListBrowserPresDlg::OnAddItem()
{
    SListBrowserPresColumn* column = SelectedColumn();
    if (column == nullptr) return;
    TXString text;
    if (!AskText(LoadText(kStrings, 6), kNamePrompt, LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListBrowserPresAddItem", text))
        return;
    SListBrowserPresItem item;
    item.text = text;
    column->items.push_back(item);
    // A new item's default style and justification are shown with the same clamping used for a
    // selected item.
    fStyle = PulldownIndex(item.style, kStyleCount);
    fJustification = PulldownIndex(item.justification, kJustificationCount);
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kItemsList);
    list->AddItem(text, QXChoiceListCtrl::kAtEnd, 0);
    SelectOnly(*list, static_cast<int32_t>(column->items.size() - 1));
    UpdateData(true);
}

void CListBrowserPresDlg::OnEditItem()
{
    SListBrowserPresItem* item = SelectedItem();
    if (item == nullptr) return;
    // The row is read before the prompt and is used afterwards to rewrite that row's text.
    const auto index = static_cast<uint32_t>(GetListBoxCtrlByID(kItemsList)->GetSelectedIndex());
    TXString text = item->text;
    if (!AskText(LoadText(kStrings, 7), kNamePrompt, LoadText(kStrings, 4), LoadText(kStrings, 5),
                 "ListBrowserPresEditItem", text))
        return;
    item->text = text;
    GetListBoxCtrlByID(kItemsList)->SetItemText(index, text);
    UpdateData(true);
}

void CListBrowserPresDlg::OnRemoveItem()
{
    // The question is asked only while an item is selected; the selection is checked again before
    // anything is erased.
    if (SelectedItem() == nullptr || !Confirm(LoadText(kStrings, 8))) return;
    SListBrowserPresColumn* column = SelectedColumn();
    if (SelectedItem() == nullptr) return;
    const auto index = static_cast<uint32_t>(GetListBoxCtrlByID(kItemsList)->GetSelectedIndex());
    // A selected item implies a selected column, so column is not null here.
    column->items.erase(column->items.begin() + index);
    GetListBoxCtrlByID(kItemsList)->Erase(index);
}

void CListBrowserPresDlg::OnMoveItem(bool up)
{
    SListBrowserPresColumn* column = SelectedColumn();
    if (SelectedItem() == nullptr) return;
    const auto index = static_cast<std::size_t>(GetListBoxCtrlByID(kItemsList)->GetSelectedIndex());
    // The first item cannot move up, and the last item cannot move down.
    if (up ? index == 0 : index + 1 >= column->items.size()) return;
    const std::size_t other = up ? index - 1 : index + 1;
    std::swap(column->items[index], column->items[other]);
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kItemsList);
    list->SetItemText(static_cast<uint32_t>(index), column->items[index].text);
    list->SetItemText(static_cast<uint32_t>(other), column->items[other].text);
    // The fields are not reloaded: the same item stays selected, and its style and justification
    // moved with it.
    SelectOnly(*list, static_cast<int32_t>(other));
}

void CListBrowserPresDlg::OnStyle()
{
    // Copies the bound style into the selected item, if any.
    if (SListBrowserPresItem* item = SelectedItem()) item->style = fStyle;
}

void CListBrowserPresDlg::OnJustification()
{
    if (SListBrowserPresItem* item = SelectedItem()) item->justification = fJustification;
}
} // namespace DialogBuilder::UI
