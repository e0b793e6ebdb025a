// Edits the presentation of a list browser control: two options, the columns
// and each column's items, kept in the record's value as one info text
// (Controls/ListPresentation.h reads and writes it).
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ListPresentation.h"
#include "Framework/UI/QXDialog.h"

#include <vector>

namespace DialogBuilder::UI
{
using Controls::SListBrowserPres;
using Controls::SListBrowserPresColumn;
using Controls::SListBrowserPresItem;

// Dialog over one control record's list browser presentation; the constructor reads the record,
// and only GetData writes it.
class CListBrowserPresDlg : public QXFC::QXUI::QXDialog
{
public:
    // The layout resource the dialog is built from, and the string list its LoadText calls index
    // into.
    static constexpr short kLayout = 13220;
    static constexpr short kStrings = 13221;
    // Control IDs in the layout; DispatchEvent routes by them and OnUpdateUI enables by them.
    enum : int32_t
    {
        kOption1 = 4,
        kOption2 = 5,
        kColumnsList = 7,
        kAddColumn = 8,
        kEditColumn = 9,
        kRemoveColumn = 10,
        kColumnUp = 11,
        kColumnDown = 12,
        kColumnGroup = 13,
        kWidthEdit = 14,
        kColumnGroup2 = 15,
        kTypePulldown = 16,
        kItemsList = 18,
        kAddItem = 19,
        kEditItem = 20,
        kRemoveItem = 21,
        kItemUp = 22,
        kItemDown = 23,
        kSpareCheck = 24,
        kItemGroup = 25,
        kStylePulldown = 26,
        kItemGroup2 = 27,
        kJustPulldown = 28,
    };

    explicit CListBrowserPresDlg(const Controls::CControlData& data);
    ~CListBrowserPresDlg() override = default;

    void GetData(Controls::CControlData& data) const;
    // The edited columns as they stand now, in list order.
    const std::vector<SListBrowserPresColumn>& Columns() const { return fColumns; }

    void FillColumnList();
    // Does the same work as a column selection event, which DispatchEvent routes to
    // FillColumnList.
    void OnColumnsList() { FillColumnList(); }
    void OnAddColumn();
    void OnEditColumn();
    void OnRemoveColumn();
    void OnMoveColumn(bool up);
    void OnWidth();
    void OnType();
    void OnItemsList();
    void OnAddItem();
    void OnEditItem();
    void OnRemoveItem();
    void OnMoveItem(bool up);
    void OnStyle();
    void OnJustification();

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    // Null when no valid column (or item of the valid column) is selected.
    SListBrowserPresColumn* SelectedColumn();
    // Also null when no column is selected.
    SListBrowserPresItem* SelectedItem();
    void RefillItems(const SListBrowserPresColumn* column);

    // Holds the decoded parts other than the columns; GetData replaces its two options with
    // fOption1 and fOption2.
    SListBrowserPres fPres;
    std::vector<SListBrowserPresColumn> fColumns;
    bool fOption1 = false;
    bool fOption2 = false;
    // Working copies of the selected column's width and type and of the selected item's style and
    // justification, bound to the controls.
    int32_t fWidth = 0;
    short fType = 0;
    bool fSpare = false;
    short fStyle = 0;
    // Justification starts at 1 until an item is selected or added.
    short fJustification = 1;
};
} // namespace DialogBuilder::UI
