/*
 * Wraps the host's list-browser calls in three types: a column handle and a cell handle, each
 * carrying the dialog ID, control ID and its column or row to every host call, and the control
 * itself. The control also keeps a per-row list of markers, fMarkers, that the host knows nothing
 * about. Row insertions, deletions, drops and sorts made through it move the markers with their
 * rows. A column got from the control points back at it, so its sort calls run inside
 * FollowReorder. The host's drop events must be passed to FollowDrop in the order they arrive.
 */
#include "QXListBrowserCtrl.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace QXFC::QXUI
{
namespace
{
// Inclusive bounds a width read back from the saved settings must fall within in InsertColumn. For
// example, a saved "5" or "1200" is ignored and the caller's width stays.
constexpr short kMinSavedWidth = 11;
constexpr short kMaxSavedWidth = 999;

// Keeps only the low 8 bits of a host colour component. For example, 300 becomes 44 and -1 becomes
// 255.
uint8_t Channel(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}
} // namespace

// ---- Column handle ----

short QXListBrowserColumn::GetColumnWidth() const
{
    // Starts at 0, so a width the host does not write comes back as 0; the host call's result is
    // not looked at.
    short width = 0;
    HX_GetListBrowserColumnWidth(gCBP, fDialogID, fControlID, fColumn, &width);
    return width;
}

void QXListBrowserColumn::SetColumnType(EListBrowserControlType type)
{
    // kListBrowserControlNone is never sent to the host; the column keeps whatever type it has.
    if (type == kListBrowserControlNone) return;
    HX_SetListBrowserControlType(gCBP, fDialogID, fControlID, fColumn, static_cast<short>(type));
}

EListBrowserControlType QXListBrowserColumn::GetColumnType() const
{
    return static_cast<EListBrowserControlType>(
        HX_GetListBrowserControlType(gCBP, fDialogID, fControlID, fColumn));
}

void QXListBrowserColumn::SetEditDisplayType(EListBrowserDisplayType type)
{
    HX_SetListBrowserEditDisplayType(gCBP, fDialogID, fControlID, fColumn, static_cast<short>(type));
}

EListBrowserDisplayType QXListBrowserColumn::GetEditDisplayType() const
{
    return static_cast<EListBrowserDisplayType>(
        HX_GetListBrowserEditDisplayType(gCBP, fDialogID, fControlID, fColumn));
}

void QXListBrowserColumn::SetItemDisplayType(EListBrowserDisplayType type)
{
    HX_SetListBrowserItemDisplayType(gCBP, fDialogID, fControlID, fColumn, static_cast<short>(type));
}

EListBrowserDisplayType QXListBrowserColumn::GetItemDisplayType() const
{
    return static_cast<EListBrowserDisplayType>(
        HX_GetListBrowserItemDisplayType(gCBP, fDialogID, fControlID, fColumn));
}

void QXListBrowserColumn::SetAsDragAndDropColumn()
{
    HX_SetListBrowserDragAndDropColumn(gCBP, fDialogID, fControlID, fColumn);
}

void QXListBrowserColumn::SetSortColumn(bool ascending)
{
    // Sorting moves the host's rows with their cells. When the handle points back at its control
    // (set by GetColumn), the sort runs inside FollowReorder so the row markers follow; a handle
    // without one just sorts.
    const auto sort = [&] { HX_SetListBrowserSortColumn(gCBP, fDialogID, fControlID, fColumn, ascending); };
    if (fList != nullptr)
        fList->FollowReorder(sort);
    else
        sort();
}

int32_t QXListBrowserColumn::GetSortColumn() const
{
    // No column is passed: the host answers the sort column of the list as a whole.
    return static_cast<int32_t>(HX_GetListBrowserSortColumn(gCBP, fDialogID, fControlID));
}

EColumnSortState QXListBrowserColumn::GetColumnSortState() const
{
    return static_cast<EColumnSortState>(
        HX_GetListBrowserColumnSortState(gCBP, fDialogID, fControlID, fColumn));
}

bool QXListBrowserColumn::SetColumnSortState(EColumnSortState state)
{
    // No direction to set, so the host is left alone and false is returned. Any other state sorts
    // ascending only if it equals eColumnSortState_Ascending, else descending, and returns true.
    if (state == eColumnSortState_None) return false;
    const auto sort = [&]
    {
        QXFC::SDK().SetListBrowserSortDirection(fDialogID, fControlID, fColumn,
                                                state == eColumnSortState_Ascending);
    };
    if (fList != nullptr)
        fList->FollowReorder(sort);
    else
        sort();
    return true;
}

void QXListBrowserColumn::SetColumnHeaderImage(uint32_t image)
{
    HX_SetListBrowserColumnImage(gCBP, fDialogID, fControlID, fColumn, image);
}

void QXListBrowserColumn::SetColumnHeaderJust(EColumnHeaderJustification just)
{
    HX_SetListBrowserColumnHeaderJust(gCBP, fDialogID, fControlID, fColumn, just);
}

EColumnHeaderJustification QXListBrowserColumn::GetColumnHeaderJust() const
{
    int32_t just = 0;
    // Starts at 0, which is the answer when the host writes nothing.
    HX_GetListBrowserColumnHeaderJust(gCBP, fDialogID, fControlID, fColumn, &just);
    return static_cast<EColumnHeaderJustification>(just);
}

void QXListBrowserColumn::SetColumnHeaderToolTip(const TXString& tip, const TXString& second)
{
    HX_SetListBrowserColumnHeaderToolTip(gCBP, fDialogID, fControlID, fColumn, HostText(tip),
                                         HostText(second));
}

bool QXListBrowserColumn::GetColumnHeaderToolTip(TXString& tip, TXString& second) const
{
    // Both texts come back through 256-byte buffers; on failure both outputs are emptied rather
    // than left as they were.
    unsigned char tipBuffer[256] = {};
    unsigned char secondBuffer[256] = {};
    const bool ok = HX_GetListBrowserColumnHeaderToolTip(gCBP, fDialogID, fControlID, fColumn, tipBuffer,
                                                         secondBuffer) != 0;
    tip = ok ? TXString(tipBuffer) : TXString();
    second = ok ? TXString(secondBuffer) : TXString();
    return ok;
}

void QXListBrowserColumn::EnableColumnTracking(bool enable)
{
    HX_EnableListBrowserColumnTracking(gCBP, fDialogID, fControlID, fColumn, enable);
}

bool QXListBrowserColumn::IsTrackingEnabled() const
{
    return HX_IsListBrowserColumnTrackingEnabled(gCBP, fDialogID, fControlID, fColumn) != 0;
}

void QXListBrowserColumn::EnableRadioColumnLines(bool enable)
{
    HX_EnableListBrowserRadioColumnLines(gCBP, fDialogID, fControlID, fColumn, enable);
}

bool QXListBrowserColumn::AreRadioColumnLinesEnabled() const
{
    return HX_AreListBrowserRadioColumnLinesEnabled(gCBP, fDialogID, fControlID, fColumn) != 0;
}

int32_t QXListBrowserColumn::GetColumnDataItemsCount() const
{
    return HX_GetNumListBrowserColumnDataItems(gCBP, fDialogID, fControlID, fColumn);
}

int32_t QXListBrowserColumn::InsertColumnChoice(const TXString& text, int32_t a, int32_t b, int32_t c)
{
    // The two middle numbers are narrowed to short on the way to the host; the last is passed
    // whole.
    return HX_InsertListBrowserColumnDataItem(gCBP, fDialogID, fControlID, fColumn, HostText(text),
                                              static_cast<short>(a), static_cast<short>(b), c);
}

bool QXListBrowserColumn::RemoveColumnChoice(uint32_t index)
{
    return HX_RemoveListBrowserColumnDataItem(gCBP, fDialogID, fControlID, fColumn,
                                              static_cast<short>(index)) != 0;
}

void QXListBrowserColumn::RemoveAllColumnChoices()
{
    HX_RemoveAllListBrowserColumnDataItems(gCBP, fDialogID, fControlID, fColumn);
}

int32_t QXListBrowserColumn::FindColumnDataItem(const TXString& text) const
{
    // Both finders answer -1 whenever the host reports no match, whatever it wrote into index.
    int32_t index = -1;
    return HX_FindListBrowserColumnDataItem(gCBP, fDialogID, fControlID, fColumn, HostText(text), &index)
               ? index
               : -1;
}

int32_t QXListBrowserColumn::FindColumnItem(const TXString& text) const
{
    int32_t index = -1;
    return HX_FindListBrowserColumnItem(gCBP, fDialogID, fControlID, fColumn, HostText(text), &index) ? index
                                                                                                      : -1;
}

// ---- Cell handle ----

void QXListBrowserItem::SetItemText(const TXString& text)
{
    // All bits set reaches the host as -1 once SetItemInfo narrows it to short.
    SetItemInfo(text, 0xFFFFFFFFu);
}

void QXListBrowserItem::SetItemImage(uint32_t image)
{
    SetItemInfo(TXString(), image);
}

void QXListBrowserItem::SetItemInfo(const TXString& text, uint32_t image)
{
    HX_SetListBrowserItemInfo(gCBP, fDialogID, fControlID, fRow, fColumn, HostText(text),
                              static_cast<short>(image));
}

bool QXListBrowserItem::GetItemInfo(TXString& text, uint32_t& image) const
{
    // text is emptied first, so a failed read leaves it empty and sets image to all bits.
    text.Clear();
    unsigned char buffer[256] = {};
    short index = -1;
    if (!HX_GetListBrowserItemInfo(gCBP, fDialogID, fControlID, fRow, fColumn, buffer, &index))
    {
        image = 0xFFFFFFFFu;
        return false;
    }
    text = TXString(buffer);
    // The host's short index is widened with its sign. For example, -1 becomes 0xFFFFFFFF and 3
    // stays 3.
    image = static_cast<uint32_t>(static_cast<int32_t>(index));
    return true;
}

TXString QXListBrowserItem::GetItemText() const
{
    TXString text;
    uint32_t image = 0;
    // The read's result is not looked at; a failed read gives the empty text GetItemInfo leaves.
    GetItemInfo(text, image);
    return text;
}

int32_t QXListBrowserItem::GetItemImage() const
{
    TXString text;
    uint32_t image = 0;
    // -1 on failure; otherwise the image as signed, so an image of all bits also reads -1.
    return GetItemInfo(text, image) ? static_cast<int32_t>(image) : -1;
}

bool QXListBrowserItem::SetItemData(int32_t data)
{
    return HX_SetListBrowserItemData(gCBP, fDialogID, fControlID, fRow, fColumn, data) != 0;
}

bool QXListBrowserItem::GetItemData(int32_t& data) const
{
    return HX_GetListBrowserItemData(gCBP, fDialogID, fControlID, fRow, fColumn, &data) != 0;
}

void QXListBrowserItem::SetItemToolTip(const TXString& tip)
{
    SetItemToolTip(tip, TXString());
}

void QXListBrowserItem::SetItemToolTip(const TXString& tip, const TXString& second)
{
    // The texts go to the SDK as C strings, with row and column after them.
    QXFC::SDK().SetListBrowserItemToolTip(fDialogID, fControlID, tip.GetCharPtr(), second.GetCharPtr(), fRow,
                                          fColumn);
}

bool QXListBrowserItem::EnsureItemVisible()
{
    return HX_EnsureListBrowserItemIsVisible(gCBP, fDialogID, fControlID, fRow) != 0;
}

void QXListBrowserItem::SetItemTextStyle(EItemTextStyle style)
{
    HX_SetListBrowserItemTextStyle(gCBP, fDialogID, fControlID, fRow, fColumn,
                                   static_cast<unsigned char>(style));
}

int32_t QXListBrowserItem::GetItemTextStyle() const
{
    uint8_t style = 0;
    // -1 when the host reports no style; otherwise 0 to 255.
    return HX_GetListBrowserItemTextStyle(gCBP, fDialogID, fControlID, fRow, fColumn, &style) ? style : -1;
}

void QXListBrowserItem::SetItemTextJustification(EItemTextJustification just)
{
    HX_SetListBrowserItemTextJust(gCBP, fDialogID, fControlID, fRow, fColumn, just);
}

int32_t QXListBrowserItem::GetItemTextJustification() const
{
    int32_t just = 0;
    return HX_GetListBrowserItemTextJust(gCBP, fDialogID, fControlID, fRow, fColumn, &just) ? just : -1;
}

void QXListBrowserItem::SetMultImageIndexes(int32_t a, int32_t b, int32_t c)
{
    HX_SetListBrowserMultImageIndexes(gCBP, fDialogID, fControlID, fRow, fColumn, a, b, c);
}

bool QXListBrowserItem::GetMultImageIndexes(int32_t& a, int32_t& b, int32_t& c) const
{
    if (HX_GetListBrowserMultImageIndexes(gCBP, fDialogID, fControlID, fRow, fColumn, &a, &b, &c))
        return true;
    // On failure all three outputs are set to -1; on success they hold what the host wrote.
    a = b = c = -1;
    return false;
}

void QXListBrowserItem::SetOwnerDrawnType(EListBrowserOwnerDrawnType type)
{
    HX_SetListBrowserColumnOwnerDrawnType(gCBP, fDialogID, fControlID, fRow, fColumn, type);
}

EListBrowserOwnerDrawnType QXListBrowserItem::GetOwnerDrawnType() const
{
    int32_t type = 0;
    // A failed read answers type 0.
    if (!HX_GetListBrowserColumnOwnerDrawnType(gCBP, fDialogID, fControlID, fRow, fColumn, &type)) type = 0;
    return static_cast<EListBrowserOwnerDrawnType>(type);
}

void QXListBrowserItem::SetItemUsingColumnDataItem(uint32_t choice)
{
    HX_SetListBrowserItemUsingColumnDataItem(gCBP, fDialogID, fControlID, fRow, fColumn,
                                             static_cast<short>(choice));
}

bool QXListBrowserItem::GetColumnDataItemInfo() const
{
    unsigned char text[256] = {};
    int32_t a = -1, b = -1, c = -1;
    // The text and the three numbers land in locals and are dropped; only whether the host
    // succeeded is returned.
    return HX_GetListBrowserColumnDataItemInfo(gCBP, fDialogID, fControlID, fColumn, fRow, text, &a, &b,
                                               &c) != 0;
}

// For each colour name, defines a setter from a CRGBColor, a setter from three components and a
// getter into a CRGBColor. The getter leaves color untouched on failure and keeps the low 8 bits
// of each component. Five names are expanded below.
#define QX_CELL_COLOR(Name)                                                                                  \
    void QXListBrowserItem::SetItem##Name(const Tools::CRGBColor& color)                                     \
    {                                                                                                        \
        SetItem##Name(color.GetRed(), color.GetGreen(), color.GetBlue());                                    \
    }                                                                                                        \
    void QXListBrowserItem::SetItem##Name(uint32_t red, uint32_t green, uint32_t blue)                       \
    {                                                                                                        \
        HX_SetListBrowserItem##Name(gCBP, fDialogID, fControlID, fRow, fColumn, red, green, blue);           \
    }                                                                                                        \
    bool QXListBrowserItem::GetItem##Name(Tools::CRGBColor& color) const                                     \
    {                                                                                                        \
        int32_t r = -1, g = -1, b = -1;                                                                      \
        if (!HX_GetListBrowserItem##Name(gCBP, fDialogID, fControlID, fRow, fColumn, &r, &g, &b))            \
            return false;                                                                                    \
        color.SetColor(Channel(r), Channel(g), Channel(b));                                                  \
        return true;                                                                                         \
    }
QX_CELL_COLOR(TextColor)
QX_CELL_COLOR(FillForeColor)
QX_CELL_COLOR(FillBackColor)
QX_CELL_COLOR(PenForeColor)
QX_CELL_COLOR(PenBackColor)
#undef QX_CELL_COLOR

void QXListBrowserItem::SetItemNoFillForeColor()
{
    // Each component is sent as -1.
    HX_SetListBrowserItemFillForeColor(gCBP, fDialogID, fControlID, fRow, fColumn, -1, -1, -1);
}

bool QXListBrowserItem::GetItemFillForeColor(uint32_t& red, uint32_t& green, uint32_t& blue) const
{
    int32_t r = -1, g = -1, b = -1;
    const bool ok =
        HX_GetListBrowserItemFillForeColor(gCBP, fDialogID, fControlID, fRow, fColumn, &r, &g, &b) != 0;
    // The outputs are written even when the host fails; a component the host did not write then
    // reads -1 converted to unsigned, 0xFFFFFFFF.
    red = static_cast<uint32_t>(r);
    green = static_cast<uint32_t>(g);
    blue = static_cast<uint32_t>(b);
    return ok;
}

void QXListBrowserItem::SetItemDashStyle(uint32_t a, uint32_t b)
{
    HX_SetListBrowserItemDashStyle(gCBP, fDialogID, fControlID, fRow, fColumn, a, b);
}

bool QXListBrowserItem::GetItemDashStyle() const
{
    // The two values land in locals; only the host's success is returned.
    int32_t a = 0, b = 0;
    return HX_GetListBrowserItemDashStyle(gCBP, fDialogID, fControlID, fRow, fColumn, &a, &b) != 0;
}

void QXListBrowserItem::SetItemGradientOrImageRefNumber(uint32_t number)
{
    HX_SetListBrowserItemGradientOrImageRefNumber(gCBP, fDialogID, fControlID, fRow, fColumn, number);
}

int32_t QXListBrowserItem::GetItemGradientOrImageRefNumber() const
{
    // -1 whenever the host reports failure.
    int32_t number = -1;
    return HX_GetListBrowserItemGradientOrImageRefNumber(gCBP, fDialogID, fControlID, fRow, fColumn, &number)
               ? number
               : -1;
}

void QXListBrowserItem::SetItemTileRefNumber(uint32_t number)
{
    QXFC::SDK().SetListBrowserItemTileRef(fDialogID, fControlID, fRow, fColumn, static_cast<int32_t>(number));
}

uint32_t QXListBrowserItem::GetItemTileRefNumber() const
{
    int32_t tile = -1;
    // 0xFFFFFFFF when the SDK reports no tile ref.
    return QXFC::SDK().GetListBrowserItemTileRef(fDialogID, fControlID, fRow, fColumn, tile)
               ? static_cast<uint32_t>(tile)
               : 0xFFFFFFFFu;
}

// ---- The control ----

QXListBrowserCtrl::~QXListBrowserCtrl() = default;

// The dialog ID that the control's host calls are made with; 0 when GetDialogLayoutID writes
// nothing.
int32_t QXListBrowserCtrl::LayoutID() const
{
    int32_t dialog = 0;
    GetDialogLayoutID(dialog);
    return dialog;
}

bool QXListBrowserCtrl::CreateControl(QXDialog* dialog, short width, short height)
{
    // The markers are cleared before the null check, so even a refused create forgets them.
    fMarkers.clear();
    if (dialog == nullptr) return false;
    // The host list is created before QXControl::CreateControl, whose result is the answer; the
    // host call's own result is not looked at.
    HX_CreateListBrowser(gCBP, dialog->GetControlID(), GetControlID(), width, height);
    return QXControl::CreateControl(dialog);
}

void QXListBrowserCtrl::EnableControl(bool enable)
{
    HX_EnableListBrowser(gCBP, LayoutID(), GetControlID(), enable);
}

void QXListBrowserCtrl::EnableClickAllDataChange(bool enable)
{
    HX_EnableListBrowserClickAllDataChange(gCBP, LayoutID(), GetControlID(), enable);
}

void QXListBrowserCtrl::EnableDragAndDrop(bool enable)
{
    HX_EnableListBrowserDragAndDrop(gCBP, LayoutID(), GetControlID(), enable);
}

void QXListBrowserCtrl::EnableDropOnIndices(uint32_t first, uint32_t last, bool enable)
{
    HX_EnableListBrowserDropOnIndices(gCBP, LayoutID(), GetControlID(), first, last, enable);
}

void QXListBrowserCtrl::EnableRadioToolTips()
{
    QXFC::SDK().EnableListBrowserRadioToolTips(LayoutID(), GetControlID());
}

void QXListBrowserCtrl::SetFocusOnControl()
{
    HX_SetFocusOnListBrowser(gCBP, LayoutID(), GetControlID());
}

void QXListBrowserCtrl::RefreshControl()
{
    HX_RefreshListBrowser(gCBP, LayoutID(), GetControlID());
}

void QXListBrowserCtrl::EnableSorting(bool enable)
{
    HX_EnableListBrowserSorting(gCBP, LayoutID(), GetControlID(), enable);
}

bool QXListBrowserCtrl::IsSortingEnabled() const
{
    return HX_IsListBrowserSortingEnabled(gCBP, LayoutID(), GetControlID()) != 0;
}

void QXListBrowserCtrl::EnableSingleLineSelection(bool enable)
{
    HX_EnableListBrowserSingleLineSelection(gCBP, LayoutID(), GetControlID(), enable);
}

void QXListBrowserCtrl::EnableUpdates(bool enable)
{
    HX_EnableListBrowserUpdates(gCBP, LayoutID(), GetControlID(), enable);
}

void QXListBrowserCtrl::EnableColumnLines(bool enable)
{
    HX_EnableListBrowserColumnLines(gCBP, LayoutID(), GetControlID(), enable);
}

bool QXListBrowserCtrl::AreColumnLinesEnabled() const
{
    return HX_AreListBrowserColumnLinesEnabled(gCBP, LayoutID(), GetControlID()) != 0;
}

// ---- Columns ----

int32_t QXListBrowserCtrl::GetColumnsCount() const
{
    return HX_GetNumListBrowserColumns(gCBP, LayoutID(), GetControlID());
}

QXListBrowserColumn QXListBrowserCtrl::GetColumn(uint32_t index) const
{
    QXListBrowserColumn column(LayoutID(), GetControlID(), static_cast<short>(index));
    // A sort through the column changes the host's rows, not this object; the markers follow them.
    column.fList = const_cast<QXListBrowserCtrl*>(this);
    return column;
}

QXListBrowserColumn QXListBrowserCtrl::AddColumn(const TXString& title, const TXString& savedKey,
                                                 uint32_t width)
{
    // Appends at the host's present column count.
    return InsertColumn(static_cast<uint32_t>(GetColumnsCount()), title, savedKey, width);
}

QXListBrowserColumn QXListBrowserCtrl::InsertColumn(uint32_t index, const TXString& title,
                                                    const TXString& savedKey, uint32_t width)
{
    // With an owner dialog and a non-empty key, the column is registered so
    // SaveListBrowserColumnSavedSets writes its width back later, under the index passed here. A
    // saved width within kMinSavedWidth to kMaxSavedWidth replaces the caller's; for example, a
    // saved "250" turns a width of 120 into 250.
    if (QXDialog* owner = GetOwnerDialog(); owner != nullptr && savedKey.GetLength() > 0)
    {
        owner->RegisterListBrowserColumn(GetControlID(), index, savedKey);
        TXString saved;
        if (owner->GetSavedValue(savedKey, saved))
        {
            const int32_t savedWidth = saved.atoi();
            if (savedWidth >= kMinSavedWidth && savedWidth <= kMaxSavedWidth)
                width = static_cast<uint32_t>(savedWidth);
        }
    }
    return InsertColumn(index, title, width);
}

QXListBrowserColumn QXListBrowserCtrl::AddColumn(const TXString& title, uint32_t width)
{
    return InsertColumn(static_cast<uint32_t>(GetColumnsCount()), title, width);
}

QXListBrowserColumn QXListBrowserCtrl::InsertColumn(uint32_t index, const TXString& title, uint32_t width)
{
    // The host call's result is not looked at; the handle returned names the index that was asked
    // for.
    HX_InsertListBrowserColumn(gCBP, LayoutID(), GetControlID(), static_cast<short>(index), HostText(title),
                               static_cast<short>(width));
    return GetColumn(index);
}

void QXListBrowserCtrl::DeleteColumn(uint32_t index)
{
    HX_DeleteListBrowserColumn(gCBP, LayoutID(), GetControlID(), static_cast<short>(index));
}

void QXListBrowserCtrl::SetColumnWidth(uint32_t first, uint32_t last, uint32_t width)
{
    HX_SetListBrowserColumnWidth(gCBP, LayoutID(), GetControlID(), static_cast<short>(first),
                                 static_cast<short>(last), static_cast<short>(width));
}

void QXListBrowserCtrl::GetColumnWidth(uint32_t column, short& width) const
{
    HX_GetListBrowserColumnWidth(gCBP, LayoutID(), GetControlID(), static_cast<short>(column), &width);
}

// ---- Rows and their markers ----

void QXListBrowserCtrl::PutMarker(uint32_t row, int32_t marker)
{
    // Keeps fMarkers in row order when a row appears at row. Past the end, the list is padded with
    // 0 up to it: two markers and row 5 give [m0, m1, 0, 0, 0, marker]. Within it, the marker is
    // inserted and later rows shift down: row 1 of [a, b] gives [a, marker, b].
    if (row >= fMarkers.size())
    {
        fMarkers.resize(static_cast<std::size_t>(row) + 1, 0);
        fMarkers[row] = marker;
    }
    else
        fMarkers.insert(fMarkers.begin() + row, marker);
}

int32_t QXListBrowserCtrl::GetRowsCount() const
{
    const int32_t count = HX_GetNumListBrowserItems(gCBP, LayoutID(), GetControlID());
    // A negative count from the host reads as 0.
    return count < 0 ? 0 : count;
}

int32_t QXListBrowserCtrl::AddRow(const TXString& text, int32_t marker)
{
    const int32_t count = HX_GetNumListBrowserItems(gCBP, LayoutID(), GetControlID());
    // A full list adds nothing and answers -1.
    if (count >= static_cast<int32_t>(kMaxRows)) return -1;
    const int32_t at =
        HX_InsertListBrowserItem(gCBP, LayoutID(), GetControlID(), static_cast<short>(count), HostText(text));
    // The marker is placed only when both the count and the host's answer are non-negative; the
    // host's answer is returned either way.
    if (count >= 0 && at >= 0) PutMarker(static_cast<uint32_t>(count), marker);
    return at;
}

int32_t QXListBrowserCtrl::InsertRow(uint32_t row, const TXString& text, int32_t marker)
{
    // Past the end appends; a row past the host's numbers is past every end.
    const auto hostRow = static_cast<short>(std::min(row, kMaxRows));
    const int32_t at = HX_InsertListBrowserItem(gCBP, LayoutID(), GetControlID(), hostRow, HostText(text));
    // The marker goes where the host says it put the row, which may differ from the row asked for.
    if (at >= 0) PutMarker(static_cast<uint32_t>(at), marker);
    return at;
}

void QXListBrowserCtrl::DeleteRow(uint32_t row)
{
    if (row >= kMaxRows) return;
    // The marker is removed before the host row. A row beyond the marker list is deleted in the
    // host only.
    if (row < fMarkers.size()) fMarkers.erase(fMarkers.begin() + row);
    HX_DeleteListBrowserItem(gCBP, LayoutID(), GetControlID(), static_cast<short>(row));
}

void QXListBrowserCtrl::DeleteAllRows()
{
    // A drop being followed is forgotten too, so a pending end event moves nothing.
    fMarkers.clear();
    fDroppedRows.clear();
    HX_DeleteAllListBrowserItems(gCBP, LayoutID(), GetControlID());
}

int32_t QXListBrowserCtrl::GetRowMarker(uint32_t row) const
{
    // Rows without a marker place read 0.
    return row < fMarkers.size() ? fMarkers[row] : 0;
}

void QXListBrowserCtrl::SetRowMarker(uint32_t row, int32_t marker)
{
    // Only existing places are changed; the list never grows here.
    if (row < fMarkers.size()) fMarkers[row] = marker;
}

int32_t QXListBrowserCtrl::GetRowWithMarker(int32_t marker) const
{
    // With duplicate markers the lowest row wins; -1 when none holds it.
    const auto found = std::find(fMarkers.begin(), fMarkers.end(), marker);
    return found != fMarkers.end() ? static_cast<int32_t>(found - fMarkers.begin()) : -1;
}

QXListBrowserItem QXListBrowserCtrl::GetItem(uint32_t row, uint32_t column)
{
    // A cell the host's numbers cannot reach: one of no row, which every call refuses.
    if (row >= kMaxRows || column > static_cast<uint32_t>(INT16_MAX))
        return QXListBrowserItem(LayoutID(), GetControlID(), -1, -1);
    // Missing rows are added up to and including row, each with empty text and marker 0. For
    // example, two rows and row 4 insert rows 2, 3 and 4. A negative count skips the padding.
    int32_t count = HX_GetNumListBrowserItems(gCBP, LayoutID(), GetControlID());
    const TXString empty;
    while (count >= 0 && static_cast<uint32_t>(count) <= row)
    {
        const int32_t at = HX_InsertListBrowserItem(gCBP, LayoutID(), GetControlID(),
                                                    static_cast<short>(count), HostText(empty));
        if (at < 0) break; // a host that adds no row would be asked forever
        PutMarker(static_cast<uint32_t>(count), 0);
        ++count;
    }
    return QXListBrowserItem(LayoutID(), GetControlID(), static_cast<short>(column), static_cast<short>(row));
}

// ---- Selection ----

bool QXListBrowserCtrl::IsRowSelected(uint32_t row) const
{
    // Rows beyond the host's numbers are never selected.
    if (row >= kMaxRows) return false;
    return HX_IsListBrowserItemSelected(gCBP, LayoutID(), GetControlID(), static_cast<short>(row)) != 0;
}

void QXListBrowserCtrl::SelectRow(uint32_t row, bool select)
{
    SelectRow(row, row, select);
}

void QXListBrowserCtrl::SelectRow(uint32_t first, uint32_t last, bool select)
{
    if (first >= kMaxRows) return;
    // A first row beyond kMaxRows selects nothing; a last row beyond is pinned to kMaxRows - 1.
    last = std::min(last, kMaxRows - 1);
    HX_SetListBrowserSelection(gCBP, LayoutID(), GetControlID(), static_cast<short>(first),
                               static_cast<short>(last), select);
}

int32_t QXListBrowserCtrl::GetSelectedItemsCount() const
{
    return static_cast<int32_t>(HX_GetNumSelectedListBrowserItems(gCBP, LayoutID(), GetControlID()));
}

bool QXListBrowserCtrl::GetNextRowSelected(uint32_t& row) const
{
    // The scan starts at row itself. When nothing is found, row is left at the row count, or where
    // it started if already past it.
    const auto count = static_cast<uint32_t>(GetRowsCount());
    for (; row < count; ++row)
        if (IsRowSelected(row)) return true;
    return false;
}

bool QXListBrowserCtrl::GetNextSelected(uint32_t& row) const
{
    // Starts the scan one past the given row.
    ++row;
    return GetNextRowSelected(row);
}

int32_t QXListBrowserCtrl::GetFirstSelected() const
{
    // -1 when no row is selected.
    uint32_t row = 0;
    return GetNextRowSelected(row) ? static_cast<int32_t>(row) : -1;
}

bool QXListBrowserCtrl::GetPrevRowSelected(uint32_t& row) const
{
    for (; row != kNoRow; --row)
        if (IsRowSelected(row)) return true;
    return false;
}

bool QXListBrowserCtrl::GetPrevSelected(uint32_t& row) const
{
    // kNoRow has no row before it.
    if (row == kNoRow) return false;
    --row;
    return GetPrevRowSelected(row);
}

int32_t QXListBrowserCtrl::GetLastSelected() const
{
    // An empty list answers -1; the backward scan starts at the last row.
    const int32_t count = GetRowsCount();
    if (count <= 0) return -1;
    uint32_t row = static_cast<uint32_t>(count - 1);
    return GetPrevRowSelected(row) ? static_cast<int32_t>(row) : -1;
}

void QXListBrowserCtrl::DeselectAll()
{
    // Moves past each row it deselects, so a host that keeps the row selected cannot hold the walk.
    for (uint32_t row = 0; GetNextRowSelected(row); ++row)
        SelectRow(row, row, false);
}

bool QXListBrowserCtrl::GetSelectedItemIndices(std::vector<uint32_t>& rows) const
{
    rows.clear();
    // Rows come out in ascending order; the ++ moves past each row just found.
    for (uint32_t row = 0; GetNextRowSelected(row); ++row)
        rows.push_back(row);
    return !rows.empty();
}

void QXListBrowserCtrl::SetSelectedItemIndices(const std::vector<uint32_t>& rows, bool select)
{
    // Rows are selected one at a time, so the list need not be in order; rows beyond kMaxRows are
    // ignored by SelectRow.
    for (uint32_t row : rows)
        SelectRow(row, row, select);
}

// ---- Images ----

int32_t QXListBrowserCtrl::AddImage(uint32_t a, uint32_t b)
{
    return HX_AddListBrowserImage(gCBP, LayoutID(), GetControlID(), static_cast<short>(1),
                                  static_cast<short>(a), static_cast<short>(b));
}

int32_t QXListBrowserCtrl::AddImage(const TXString& first, const TXString& second)
{
    return QXFC::SDK().AddListBrowserImageByPath(LayoutID(), GetControlID(), first.GetCharPtr(),
                                                 second.GetCharPtr());
}

TXString QXListBrowserCtrl::StandardImagePath(EStandardImageID id)
{
    // The table must list the images in EStandardImageID order from eStandardImage_Blank to
    // eStandardImage_WhiteCheckmark, since an ID is looked up by its offset from Blank.
    static const char* const kPaths[] = {
        "Quadrix/Standard Images/Blank.png",         "Quadrix/Standard Images/Visible.png",
        "Quadrix/Standard Images/Invisible.png",     "Quadrix/Standard Images/Gray.png",
        "Quadrix/Standard Images/DontSave.png",      "Quadrix/Standard Images/Checkmark.png",
        "Quadrix/Standard Images/WhiteCheckmark.png"};
    // An ID outside that range gets an empty TXString instead of a path.
    if (id < eStandardImage_Blank || id > eStandardImage_WhiteCheckmark) return TXString();
    return TXString(kPaths[id - eStandardImage_Blank]);
}

int32_t QXListBrowserCtrl::AddImageStandard(EStandardImageID first, EStandardImageID second)
{
    // Each ID becomes its path, and the pair is added through the path form of AddImage.
    return AddImage(StandardImagePath(first), StandardImagePath(second));
}
// Follows a drag within the list across three host messages in order: the "next is drop info"
// event arms it, the following message carries the drop record, and the drag-and-drop end moves
// the markers.
void QXListBrowserCtrl::FollowDrop(const QXDialogEventArgs& args)
{
    if (args.IsListBrowserNextMessageIsDropInfo())
    {
        fDropInfoNext = true;
        // Arming forgets the rows of any earlier drop that never ended.
        fDroppedRows.clear();
        return;
    }
    // std::exchange disarms on any next message, so only the message right after the "next is drop
    // info" event is read as a drop record.
    if (std::exchange(fDropInfoNext, false))
    {
        // The host's record lasts for this call only: keep what the end needs.
        const auto* info = static_cast<const SListBrowserDropInfo*>(args.GetListBrowserDropInfo());
        // Only a drop from this same control between rows (onRow 0), with at least one row and a
        // non-negative target, is followed. Any other drop leaves fDroppedRows empty, so the end
        // event moves nothing.
        if (info == nullptr || info->sourceControlID != GetControlID() || info->onRow != 0 ||
            info->rowCount <= 0 || info->rows == nullptr || info->targetRow < 0)
            return;
        fDroppedRows.assign(info->rows, info->rows + info->rowCount);
        std::sort(fDroppedRows.begin(), fDroppedRows.end());
        // Sorted with duplicates removed: for example, rows 3, 1, 3 become 1, 3.
        fDroppedRows.erase(std::unique(fDroppedRows.begin(), fDroppedRows.end()), fDroppedRows.end());
        fDropTarget = info->targetRow;
        // After the sort any negative row comes first, and one such row discards the whole drop.
        if (fDroppedRows.front() < 0) fDroppedRows.clear();
        return;
    }
    if (!args.IsListBrowserDrawNDropEnd() || fDroppedRows.empty()) return;

    // Rows without a marker place read 0: give them one so that they move too.
    const auto reach = static_cast<std::size_t>(std::max(fDroppedRows.back() + 1, fDropTarget));
    if (fMarkers.size() < reach) fMarkers.resize(reach, 0);
    std::vector<int32_t> moved;
    // Removing from the back keeps the lower indices valid, and inserting at the front of moved
    // keeps the markers in ascending row order.
    for (auto r = fDroppedRows.rbegin(); r != fDroppedRows.rend(); ++r)
    {
        moved.insert(moved.begin(), fMarkers[static_cast<std::size_t>(*r)]);
        fMarkers.erase(fMarkers.begin() + *r);
    }
    // The target counts rows before the removal, so it moves up by the number of dropped rows
    // above it. For example, markers [A, B, C, D, E], rows 1 and 3 to target 4: removal leaves [A,
    // C, E], two rows were above, and inserting at 2 gives [A, C, B, D, E].
    const auto above =
        std::lower_bound(fDroppedRows.begin(), fDroppedRows.end(), fDropTarget) - fDroppedRows.begin();
    fMarkers.insert(fMarkers.begin() + (fDropTarget - above), moved.begin(), moved.end());
    fDroppedRows.clear();
}

// The host reorders rows with their cells and says nothing of where each went:
// every row is tagged for the while with its place, in its first cell's own
// value, and after the reordering the tags tell where each marker goes; the
// cells' values are then put back.
void QXListBrowserCtrl::FollowReorder(const std::function<void()>& reorder)
{
    const int32_t count = GetRowsCount();
    // With no markers or fewer than two rows there is nothing to follow.
    if (fMarkers.empty() || count < 2)
    {
        reorder();
        return;
    }
    const auto rows = static_cast<std::size_t>(count);
    std::vector<int32_t> kept(rows, 0);
    bool tagged = true;
    for (std::size_t r = 0; r < rows && tagged; ++r)
    {
        const auto row = static_cast<short>(r);
        // Each row's column-0 value is kept before it is overwritten with the row's index; the
        // walk stops at the first set the host refuses.
        HX_GetListBrowserItemData(gCBP, LayoutID(), GetControlID(), row, 0, &kept[r]);
        tagged =
            HX_SetListBrowserItemData(gCBP, LayoutID(), GetControlID(), row, 0, static_cast<int32_t>(r)) != 0;
    }
    reorder();
    // After the reorder, a refused tag or a changed row count leaves fMarkers as it was.
    if (!tagged || GetRowsCount() != count) return; // a host without cell values cannot be followed
    // Rows without a marker place read 0: they get one, so that theirs moves too.
    std::vector<int32_t> markers(fMarkers);
    // The copy is padded so every row has a place to receive its marker.
    if (markers.size() < rows) markers.resize(rows, 0);
    for (std::size_t r = 0; r < rows; ++r)
    {
        const auto row = static_cast<short>(r);
        int32_t from = -1;
        // The tag tells which old row now sits at r. For example, markers [10, 20, 30] reversed by
        // the sort: row 0 reads tag 2 and gets marker 30.
        HX_GetListBrowserItemData(gCBP, LayoutID(), GetControlID(), row, 0, &from);
        // A tag out of range leaves that row's place as copied and its cell value unrestored.
        if (from < 0 || from >= count) continue;
        // GetRowMarker still reads the old order, because fMarkers is replaced only after the
        // loop.
        markers[r] = GetRowMarker(static_cast<uint32_t>(from));
        HX_SetListBrowserItemData(gCBP, LayoutID(), GetControlID(), row, 0,
                                  kept[static_cast<std::size_t>(from)]);
    }
    // The new order takes effect in one step.
    fMarkers = std::move(markers);
}
} // namespace QXFC::QXUI
