// Edits the presentation of a list browser control: two options, the columns
// and each column's items, kept in the record's value as one info text:
//   option1;option2;FALSE;name.width.type.[text,flag,style,just]...;...
// with names and texts escaped as item lists escape them.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/UI/QXDialog.h"

#include <vector>

namespace DialogBuilder::UI
{
struct SListBrowserPres
{
    bool option1 = false;
    bool option2 = false;
};

// What an item token lacks keeps these, the values an added item gets.
struct SListBrowserPresItem
{
    bool flag = true;
    int32_t style = 0;
    int32_t justification = 1;
    TXString text;
};

struct SListBrowserPresColumn
{
    static constexpr int32_t kDefaultWidth = 60;
    TXString name = "column";
    int32_t width = kDefaultWidth;
    int32_t type = 0;
    std::vector<SListBrowserPresItem> items;
};

class CListBrowserPresDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayout = 13220;
    static constexpr short kStrings = 13221;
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

    // Sets the options the text has tokens for and appends its columns.
    static void DecodeInfo(const TXString& text, SListBrowserPres& pres,
                           std::vector<SListBrowserPresColumn>& columns);
    static TXString EncodeInfo(const SListBrowserPres& pres,
                               const std::vector<SListBrowserPresColumn>& columns);

    void GetData(Controls::CControlData& data) const;
    const std::vector<SListBrowserPresColumn>& Columns() const { return fColumns; }

    void FillColumnList();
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
    SListBrowserPresItem* SelectedItem();
    void RefillItems(const SListBrowserPresColumn* column);

    SListBrowserPres fPres;
    std::vector<SListBrowserPresColumn> fColumns;
    bool fOption1 = false;
    bool fOption2 = false;
    int32_t fWidth = 0;
    short fType = 0;
    bool fSpare = false;
    short fStyle = 0;
    short fJustification = 1;
};
} // namespace DialogBuilder::UI
