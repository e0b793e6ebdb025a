/*
 * Implements list boxes and pull-down menus on top of the host's choice calls. Each control keeps
 * a vector of integer markers, one per item position, beside the host's items. Every host call
 * first asks for the dialog's layout ID and is skipped without one, so reads then return their
 * defaults. Adding, erasing or clearing items keeps the markers aligned by inserting or erasing at
 * the same index, and every such change drops the sorted count. A pull-down's sorted insertion
 * records a new sorted count when it leaves the items in order, which lets the next sorted
 * insertion search by halves instead of reading every text.
 */
#include "QXListCtrls.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <utility>

namespace QXFC::QXUI
{
// ---- Shared by list boxes and pull-downs ----

int32_t QXChoiceListCtrl::HostCount(short none) const
{
    // Without a layout ID the caller's `none` comes back: the list box passes 0, the pull-down -1.
    short count = none;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetChoiceCount(gCBP, dialog, GetControlID(), &count);
    return count;
}

void QXChoiceListCtrl::PutMarker(uint32_t index, int32_t marker)
{
    // Any marker change may break the order the sorted count vouches for, so it is dropped; a
    // sorted addition sets it again afterward.
    fSortedCount = -1;
    // Past the end, the gap is padded with 0 markers: markers [5,7] and index 4 give
    // [5,7,0,0,marker]. Inside, later markers shift up: index 1 gives [5,marker,7].
    if (index >= fMarkers.size())
    {
        fMarkers.resize(static_cast<std::size_t>(index) + 1, 0);
        fMarkers[index] = marker;
    }
    else
        fMarkers.insert(fMarkers.begin() + index, marker);
}

void QXChoiceListCtrl::EraseMarkers(uint32_t first, uint32_t last)
{
    fSortedCount = -1;
    // The range runs from first up to but not including last, clamped to the markers held.
    const std::size_t end = std::min<std::size_t>(last, fMarkers.size());
    if (first < end)
        fMarkers.erase(fMarkers.begin() + first, fMarkers.begin() + static_cast<std::ptrdiff_t>(end));
}

void QXChoiceListCtrl::Clear()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_DeleteAllItems(gCBP, dialog, GetControlID());
    // The markers and the sorted count are reset even when the host call is skipped.
    fMarkers.clear();
    fSortedCount = -1;
}

void QXChoiceListCtrl::AddItem(const TXString& text, uint32_t index, int32_t marker)
{
    if (index == kAtEnd)
    {
        // Appending uses the host's current count as the index, so the marker lands beside the new
        // last item.
        const int32_t count = GetItemsCount();
        if (count < 0)
        {
            // The new item's position is unknown, so the sorted count is dropped.
            fSortedCount = -1;
            // Without the host's count there is no place to keep the marker at.
            if (int32_t dialog = 0; GetDialogLayoutID(dialog))
                HX_AddChoice(gCBP, dialog, GetControlID(), HostText(text), static_cast<short>(-1));
            return;
        }
        index = static_cast<uint32_t>(count);
    }
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AddChoice(gCBP, dialog, GetControlID(), HostText(text), static_cast<short>(index));
    PutMarker(index, marker);
}

void QXChoiceListCtrl::Erase(uint32_t index)
{
    // Erasing the marker at the same index shifts later markers down along with their items.
    EraseMarkers(index, index + 1);
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_RemoveChoice(gCBP, dialog, GetControlID(), static_cast<short>(index));
}

int32_t QXChoiceListCtrl::GetItemIndex(const TXString& text) const
{
    short index = -1;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetChoiceIndex(gCBP, dialog, GetControlID(), HostText(text), &index);
    return index;
}

void QXChoiceListCtrl::GetItemText(uint32_t index, TXString& out) const
{
    out.Clear();
    // The buffer starts zeroed, so a skipped host call yields empty text.
    unsigned char buffer[256] = {};
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetChoiceText(gCBP, dialog, GetControlID(), static_cast<short>(index), buffer);
    out = TXString(buffer);
}

int32_t QXChoiceListCtrl::GetSelectedIndex() const
{
    short index = -1;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetSelectedChoiceIndex(gCBP, dialog, GetControlID(), &index);
    return index;
}

void QXChoiceListCtrl::SelectIndex(uint32_t index)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SelectChoice(gCBP, dialog, GetControlID(), static_cast<short>(index), true);
}

int32_t QXChoiceListCtrl::GetItemMarker(uint32_t index) const
{
    // Positions without a marker read as 0.
    return index < fMarkers.size() ? fMarkers[index] : 0;
}

void QXChoiceListCtrl::SetItemMarker(uint32_t index, int32_t marker)
{
    // An index past the markers is ignored and never grows them, unlike PutMarker.
    if (index < fMarkers.size()) fMarkers[index] = marker;
}

int32_t QXChoiceListCtrl::GetSelectedItemMarker() const
{
    // With no selection, -1 becomes the largest unsigned value, so the result is 0.
    return GetItemMarker(static_cast<uint32_t>(GetSelectedIndex()));
}

// ---- List box ----

QXListBoxCtrl::~QXListBoxCtrl() = default;

bool QXListBoxCtrl::CreateControl(QXDialog* dialog, short width, short height)
{
    // Markers are cleared before the null check, so every create starts with none, even one that
    // fails.
    ClearMarkers();
    if (dialog == nullptr) return false;
    HX_CreateListBox(gCBP, dialog->GetControlID(), GetControlID(), width, height);
    return QXControl::CreateControl(dialog);
}

int32_t QXListBoxCtrl::GetItemsCount() const
{
    return HostCount(0);
}

void QXListBoxCtrl::SetItemText(uint32_t index, const TXString& text)
{
    // Text is changed by removing the item and adding it again at the same index, so the selection
    // and marker are read first and put back afterward.
    const int32_t selected = GetSelectedIndex();
    const int32_t marker = GetItemMarker(index);
    // Only an existing marker is put back; otherwise PutMarker would pad the markers with zeros up
    // to this index.
    const bool hadMarker = index < Markers().size();
    Erase(index);
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AddChoice(gCBP, dialog, GetControlID(), HostText(text), static_cast<short>(index));
    if (hadMarker) PutMarker(index, marker);
    if (selected >= 0 && static_cast<uint32_t>(selected) == index) SelectIndex(index);
}

bool QXListBoxCtrl::SelectItemWithMarker(int32_t marker)
{
    bool any = false;
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return false;
    // Every item carrying the marker is selected, not only the first one.
    for (std::size_t i = 0; i < Markers().size(); ++i)
        if (Markers()[i] == marker)
        {
            HX_SelectChoice(gCBP, dialog, GetControlID(), static_cast<short>(i), true);
            any = true;
        }
    return any;
}

void QXListBoxCtrl::AddTabStop(uint32_t position)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_AddListBoxTabStop(gCBP, dialog, GetControlID(), position);
}

void QXListBoxCtrl::RemoveLastTabStop()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_RemoveListBoxTabStop(gCBP, dialog, GetControlID());
}

void QXListBoxCtrl::DeselectAll()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SelectChoice(gCBP, dialog, GetControlID(), static_cast<short>(-1), false);
}

// ---- Pull-down menu ----

QXPullDownMenuCtrl::~QXPullDownMenuCtrl() = default;

bool QXPullDownMenuCtrl::CreateControl(QXDialog* dialog, short width, bool enhanced, bool showGroupIcon)
{
    ClearMarkers();
    if (dialog == nullptr) return false;
    if (enhanced)
        QXFC::SDK().CreateEnhancedPullDownMenu(dialog->GetControlID(), GetControlID(), width, showGroupIcon);
    else
        QXFC::SDK().CreatePullDownMenu(dialog->GetControlID(), GetControlID(), width);
    return QXControl::CreateControl(dialog);
}

void QXPullDownMenuCtrl::SetItemEnabled(uint32_t index, bool enable)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().EnablePullDownMenuItem(dialog, GetControlID(), static_cast<int32_t>(index), enable);
}

int32_t QXPullDownMenuCtrl::GetItemsCount() const
{
    return HostCount(-1);
}

// Items in order (as the sorted additions leave them) are searched by halves;
// otherwise every text is read once, which also tells whether they are in order.
void QXPullDownMenuCtrl::AddItemSorted(const TXString& text, int32_t marker)
{
    const int32_t count = GetItemsCount();
    TXString item;
    int32_t at = count;
    bool inOrder = count >= 0;
    // The halving search is used only when the host count equals the sorted count from the last
    // sorted addition, since any other change resets it to -1.
    if (count >= 0 && count == SortedCount())
    {
        int32_t low = 0;
        int32_t high = count;
        while (low < high)
        {
            // This finds the first item that compares greater, ignoring case, so an equal text
            // goes after its equals. For "apple","Cherry" and "banana": middle 1 is greater, so
            // high=1; middle 0 is not, so low=1; "banana" goes in at 1.
            const int32_t middle = low + (high - low) / 2;
            GetItemText(static_cast<uint32_t>(middle), item);
            if (item.CompareNoCase(text) > 0)
                high = middle;
            else
                low = middle + 1;
        }
        at = low;
    }
    else
    {
        TXString previous;
        for (int32_t i = 0; i < count; ++i)
        {
            GetItemText(static_cast<uint32_t>(i), item);
            // The first greater item fixes the place, and the loop keeps going to check that every
            // neighbouring pair is in order.
            if (at == count && item.CompareNoCase(text) > 0) at = i;
            if (i > 0 && previous.CompareNoCase(item) > 0) inOrder = false;
            std::swap(previous, item);
        }
    }
    // A place at the end becomes kAtEnd. With an unknown count (-1) the loop never runs, and the
    // item is appended.
    AddItem(text, at == count ? kAtEnd : static_cast<uint32_t>(at), marker);
    // This must come after AddItem because PutMarker clears the sorted count; the count check
    // confirms that exactly one item was added.
    if (inOrder && GetItemsCount() == count + 1) SetSortedCount(count + 1);
}

TXString QXPullDownMenuCtrl::GetSelectedItem() const
{
    TXString text;
    const int32_t selected = GetSelectedIndex();
    if (selected >= 0) GetItemText(static_cast<uint32_t>(selected), text);
    return text;
}

void QXPullDownMenuCtrl::SelectItem(const TXString& text)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SelectChoice(gCBP, dialog, GetControlID(), static_cast<short>(GetItemIndex(text)), true);
}

bool QXPullDownMenuCtrl::SelectItemWithMarker(int32_t marker)
{
    const auto found = std::find(Markers().begin(), Markers().end(), marker);
    if (found == Markers().end()) return false;
    // Unlike the list box, only the first item with the marker is selected.
    SelectIndex(static_cast<uint32_t>(found - Markers().begin()));
    return true;
}

void QXPullDownMenuCtrl::EnableNotifyPullDown()
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) HX_NotifyPullDownClicked(gCBP, dialog, GetControlID());
}

void QXPullDownMenuCtrl::AddItemEnhanced(const TXString& text, const TXString& second, int32_t marker)
{
    // The count is read before adding, so it is the new item's index; with an unknown count no
    // marker is stored.
    const int32_t index = GetItemsCount();
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().AddEnhancedPullDownMenuItem(dialog, GetControlID(), text.GetCharPtr(),
                                                second.GetCharPtr());
    if (index >= 0) PutMarker(static_cast<uint32_t>(index), marker);
}

void QXPullDownMenuCtrl::RemoveItemEnhanceds()
{
    const int32_t count = GetItemsCount();
    if (count > 0) RemoveItemEnhanced(0, static_cast<uint32_t>(count));
}

bool QXPullDownMenuCtrl::RemoveItemEnhanced(uint32_t first, uint32_t last)
{
    // kAtEnd as last means only the item at first.
    if (last == kAtEnd) last = first + 1;
    int32_t dialog = 0;
    if (!GetDialogLayoutID(dialog)) return false;
    const bool removed =
        QXFC::SDK().RemoveEnhancedPullDownMenuItems(dialog, GetControlID(), static_cast<int32_t>(first),
                                                    static_cast<int32_t>(last)) != 0;
    // Markers are erased only when the host reports a removal, so they stay aligned with the
    // remaining items.
    if (removed) EraseMarkers(first, last);
    return removed;
}

bool QXPullDownMenuCtrl::ShowEnhancedGroupIcon(bool show)
{
    int32_t dialog = 0;
    // Returns false without a layout ID or when the host returns 0.
    return GetDialogLayoutID(dialog) &&
           QXFC::SDK().ShowEnhancedPullDownMenuGroupIcon(dialog, GetControlID(), show) != 0;
}
} // namespace QXFC::QXUI
