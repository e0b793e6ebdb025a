// The host's multi-column list: rows of cells under column headers. The
// control keeps one value of its own per row (the row markers, position r for
// the row the host shows at r; reading past their end answers 0) and takes
// saved column widths from its dialog's saved settings. Columns and cells are
// small value handles that forward every request to the host.
#pragma once

#include "Framework/Tools/CRGBColor.h"
#include "Framework/UI/QXControl.h"
#include "ListBrowserTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace QXFC::QXUI
{
enum EColumnHeaderJustification : int32_t
{
};
enum EColumnSortState : int32_t
{
    eColumnSortState_None = 0,
    eColumnSortState_Ascending = 1,
    eColumnSortState_Descending = 2,
};
enum EItemTextStyle : int32_t
{
};
enum EItemTextJustification : int32_t
{
};

// The host's standard images.
enum EStandardImageID : int32_t
{
    eStandardImage_Blank = 1,
    eStandardImage_Visible,
    eStandardImage_Invisible,
    eStandardImage_Gray,
    eStandardImage_DontSave,
    eStandardImage_Checkmark,
    eStandardImage_WhiteCheckmark,
};

class QXListBrowserCtrl;

class QXListBrowserColumn
{
public:
    QXListBrowserColumn(int32_t dialogID, int32_t controlID, short column)
        : fColumn(column), fDialogID(dialogID), fControlID(controlID)
    {
    }

    short GetColumnIndex() const { return fColumn; }
    // 0 when the host writes nothing.
    short GetColumnWidth() const;
    // Type 1 is not sent.
    void SetColumnType(EListBrowserControlType type);
    EListBrowserControlType GetColumnType() const;
    void SetEditDisplayType(EListBrowserDisplayType type);
    EListBrowserDisplayType GetEditDisplayType() const;
    void SetItemDisplayType(EListBrowserDisplayType type);
    EListBrowserDisplayType GetItemDisplayType() const;
    void SetAsDragAndDropColumn();
    void SetSortColumn(bool ascending);
    // The list's current sort column; -1 without one.
    int32_t GetSortColumn() const;
    EColumnSortState GetColumnSortState() const;
    bool SetColumnSortState(EColumnSortState state);
    void SetColumnHeaderImage(uint32_t image);
    void SetColumnHeaderJust(EColumnHeaderJustification just);
    EColumnHeaderJustification GetColumnHeaderJust() const;
    void SetColumnHeaderToolTip(const TXString& tip, const TXString& second);
    bool GetColumnHeaderToolTip(TXString& tip, TXString& second) const;
    void EnableColumnTracking(bool enable);
    bool IsTrackingEnabled() const;
    void EnableRadioColumnLines(bool enable);
    bool AreRadioColumnLinesEnabled() const;
    // The column's choices; -1 for a value not given.
    int32_t GetColumnDataItemsCount() const;
    int32_t InsertColumnChoice(const TXString& text, int32_t a = -1, int32_t b = -1, int32_t c = -1);
    bool RemoveColumnChoice(uint32_t index);
    void RemoveAllColumnChoices();
    // -1 when not found.
    int32_t FindColumnDataItem(const TXString& text) const;
    int32_t FindColumnItem(const TXString& text) const;

private:
    friend class QXListBrowserCtrl; // hands out columns that know their list

    short fColumn;
    // The list whose row markers follow a sort asked through this column; null
    // for a column made from bare numbers. A column of a list lives no longer than it.
    QXListBrowserCtrl* fList = nullptr;
    int32_t fDialogID;
    int32_t fControlID;
};

class QXListBrowserItem
{
public:
    QXListBrowserItem(int32_t dialogID, int32_t controlID, short column, short row)
        : fRow(row), fColumn(column), fControlID(controlID), fDialogID(dialogID)
    {
    }

    short GetRow() const { return fRow; }
    short GetColumn() const { return fColumn; }

    void SetItemText(const TXString& text);
    void SetItemImage(uint32_t image);
    void SetItemInfo(const TXString& text, uint32_t image);
    // Empty when the host has no such cell.
    TXString GetItemText() const;
    // -1 when the host has no such cell.
    int32_t GetItemImage() const;
    bool GetItemInfo(TXString& text, uint32_t& image) const;
    // The host's own per-cell value, independent of the row markers.
    bool SetItemData(int32_t data);
    bool GetItemData(int32_t& data) const;
    void SetItemToolTip(const TXString& tip);
    void SetItemToolTip(const TXString& tip, const TXString& second);
    bool EnsureItemVisible();
    void SetItemTextStyle(EItemTextStyle style);
    int32_t GetItemTextStyle() const;
    void SetItemTextJustification(EItemTextJustification just);
    int32_t GetItemTextJustification() const;
    void SetMultImageIndexes(int32_t a, int32_t b, int32_t c);
    bool GetMultImageIndexes(int32_t& a, int32_t& b, int32_t& c) const;
    void SetOwnerDrawnType(EListBrowserOwnerDrawnType type);
    EListBrowserOwnerDrawnType GetOwnerDrawnType() const;
    void SetItemUsingColumnDataItem(uint32_t choice);
    bool GetColumnDataItemInfo() const;

    void SetItemTextColor(const Tools::CRGBColor& color);
    void SetItemTextColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetItemFillForeColor(const Tools::CRGBColor& color);
    void SetItemFillForeColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetItemFillBackColor(const Tools::CRGBColor& color);
    void SetItemFillBackColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetItemPenForeColor(const Tools::CRGBColor& color);
    void SetItemPenForeColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetItemPenBackColor(const Tools::CRGBColor& color);
    void SetItemPenBackColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetItemNoFillForeColor();
    // False leaves the colour unchanged.
    bool GetItemTextColor(Tools::CRGBColor& color) const;
    bool GetItemFillForeColor(Tools::CRGBColor& color) const;
    bool GetItemFillBackColor(Tools::CRGBColor& color) const;
    bool GetItemPenForeColor(Tools::CRGBColor& color) const;
    bool GetItemPenBackColor(Tools::CRGBColor& color) const;
    // The values as the host gives them; -1 where it writes nothing.
    bool GetItemFillForeColor(uint32_t& red, uint32_t& green, uint32_t& blue) const;
    void SetItemDashStyle(uint32_t a, uint32_t b);
    bool GetItemDashStyle() const;
    void SetItemGradientOrImageRefNumber(uint32_t number);
    int32_t GetItemGradientOrImageRefNumber() const;
    void SetItemTileRefNumber(uint32_t number);
    // All bits set when the host has none.
    uint32_t GetItemTileRefNumber() const;

private:
    short fRow;
    short fColumn;
    int32_t fControlID;
    int32_t fDialogID;
};

class QXDialogEventArgs;

class QXListBrowserCtrl : public QXControl
{
public:
    static constexpr uint32_t kNoRow = 0xFFFFFFFFu;

    explicit QXListBrowserCtrl(int32_t id) : QXControl(id) {}
    ~QXListBrowserCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, short width, short height);

    void EnableControl(bool enable);
    void EnableClickAllDataChange(bool enable);
    void EnableDragAndDrop(bool enable);
    void EnableDropOnIndices(uint32_t first, uint32_t last, bool enable);
    void EnableRadioToolTips();
    void SetFocusOnControl();
    void RefreshControl();
    void EnableSorting(bool enable);
    bool IsSortingEnabled() const;
    void EnableSingleLineSelection(bool enable);
    void EnableUpdates(bool enable);
    void EnableColumnLines(bool enable);
    bool AreColumnLinesEnabled() const;

    // ---- Columns ----
    int32_t GetColumnsCount() const;
    QXListBrowserColumn GetColumn(uint32_t index) const;
    // With a saved key the column's width is saved with the dialog, and a saved
    // width between 11 and 999 replaces the given one.
    QXListBrowserColumn AddColumn(const TXString& title, const TXString& savedKey, uint32_t width);
    QXListBrowserColumn InsertColumn(uint32_t index, const TXString& title, const TXString& savedKey,
                                     uint32_t width);
    QXListBrowserColumn AddColumn(const TXString& title, uint32_t width);
    QXListBrowserColumn InsertColumn(uint32_t index, const TXString& title, uint32_t width);
    void DeleteColumn(uint32_t index);
    void SetColumnWidth(uint32_t first, uint32_t last, uint32_t width);
    void GetColumnWidth(uint32_t column, short& width) const;

    // ---- Rows and their markers ----
    // The host's list calls count and number rows in 16 bits: a list holds at
    // most this many rows. Rows past it are refused (-1, or a cell of no row),
    // never wrapped onto others.
    static constexpr uint32_t kMaxRows = 32767;
    // 0 when the host has no count.
    int32_t GetRowsCount() const;
    int32_t AddRow(const TXString& text, int32_t marker);
    int32_t InsertRow(uint32_t row, const TXString& text, int32_t marker);
    void DeleteRow(uint32_t row);
    void DeleteAllRows();
    int32_t GetRowMarker(uint32_t row) const;
    void SetRowMarker(uint32_t row, int32_t marker);
    // -1 when no row has the marker.
    int32_t GetRowWithMarker(int32_t marker) const;
    // Appends empty rows until the row exists.
    QXListBrowserItem GetItem(uint32_t row, uint32_t column);

    // ---- Selection ----
    bool IsRowSelected(uint32_t row) const;
    void SelectRow(uint32_t row, bool select);
    void SelectRow(uint32_t first, uint32_t last, bool select);
    int32_t GetSelectedItemsCount() const;
    bool GetNextRowSelected(uint32_t& row) const;
    bool GetNextSelected(uint32_t& row) const;
    // -1 when none.
    int32_t GetFirstSelected() const;
    bool GetPrevRowSelected(uint32_t& row) const;
    bool GetPrevSelected(uint32_t& row) const;
    int32_t GetLastSelected() const;
    void DeselectAll();
    bool GetSelectedItemIndices(std::vector<uint32_t>& rows) const;
    void SetSelectedItemIndices(const std::vector<uint32_t>& rows, bool select);

    // ---- Images ----
    int32_t AddImage(uint32_t a, uint32_t b);
    int32_t AddImage(const TXString& first, const TXString& second);
    int32_t AddImageStandard(EStandardImageID first, EStandardImageID second);
    static TXString StandardImagePath(EStandardImageID id);

    // ---- Drag and drop ----
    // The dialog hands every event of this list here before its hooks see it:
    // when the host moves rows dropped between rows of this same list, the row
    // markers move with them, at the drop's end, so the hooks of that event
    // already find each marker beside its row.
    void FollowDrop(const QXDialogEventArgs& args);
    // Runs `reorder`, a request that makes the host reorder the rows (a sort),
    // and moves the row markers with their rows.
    void FollowReorder(const std::function<void()>& reorder);

private:
    int32_t LayoutID() const;
    void PutMarker(uint32_t row, int32_t marker);

    std::vector<int32_t> fMarkers;
    bool fDropInfoNext = false;
    std::vector<int32_t> fDroppedRows; // ascending; empty when no drop is under way
    int32_t fDropTarget = 0;
};
} // namespace QXFC::QXUI
