// List boxes and pull-down menus. Beside the host's texts each keeps one value
// of its own per item, the markers, so that callers can tie an item to a
// record, a type code or an object and find it again by that value. Position
// i of the markers holds the value of the item the host shows at index i; the
// markers may be shorter than the host's list (items a layout brought along
// have none), and reading past their end answers 0.
#pragma once

#include "Framework/UI/QXControl.h"

#include <cstdint>
#include <vector>

namespace QXFC::QXUI
{
// What list boxes and pull-down menus share: the host's choices and their markers.
class QXChoiceListCtrl : public QXControl
{
public:
    // Stands for the end of the list in AddItem.
    static constexpr uint32_t kAtEnd = 0xFFFFFFFFu;

    explicit QXChoiceListCtrl(int32_t id) : QXControl(id) {}

    void Clear();
    // Texts longer than 255 characters are cut to 255.
    void AddItem(const TXString& text, uint32_t index, int32_t marker);
    virtual int32_t GetItemsCount() const = 0;
    void Erase(uint32_t index);
    // -1 when no item has the text.
    int32_t GetItemIndex(const TXString& text) const;
    void GetItemText(uint32_t index, TXString& out) const;
    // -1 when nothing is selected.
    int32_t GetSelectedIndex() const;
    void SelectIndex(uint32_t index);
    int32_t GetItemMarker(uint32_t index) const;
    void SetItemMarker(uint32_t index, int32_t marker);
    int32_t GetSelectedItemMarker() const;

protected:
    // The host's count, or `none` when the host writes nothing.
    int32_t HostCount(short none) const;
    // Puts a marker at an index: past the end the markers grow to reach it, inside they move up.
    void PutMarker(uint32_t index, int32_t marker);
    void EraseMarkers(uint32_t first, uint32_t last);
    void ClearMarkers()
    {
        fMarkers.clear();
        fSortedCount = -1;
    }
    const std::vector<int32_t>& Markers() const { return fMarkers; }
    // How many items the host holds in order of their texts, ignoring case, as
    // this control last saw them; -1 when it does not know. Every change of the
    // items through this control forgets it.
    int32_t SortedCount() const { return fSortedCount; }
    void SetSortedCount(int32_t count) { fSortedCount = count; }

private:
    std::vector<int32_t> fMarkers;
    int32_t fSortedCount = -1;
};

class QXListBoxCtrl : public QXChoiceListCtrl
{
public:
    explicit QXListBoxCtrl(int32_t id) : QXChoiceListCtrl(id) {}
    ~QXListBoxCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, short width, short height);

    // 0 when the host writes nothing.
    int32_t GetItemsCount() const override;
    // Replaces the text in place; the item keeps its marker and its selection.
    void SetItemText(uint32_t index, const TXString& text);
    // Selects every item with the marker; true when one was selected.
    bool SelectItemWithMarker(int32_t marker);
    void AddTabStop(uint32_t position);
    void RemoveLastTabStop();
    void DeselectAll();
};

class QXPullDownMenuCtrl : public QXChoiceListCtrl
{
public:
    explicit QXPullDownMenuCtrl(int32_t id) : QXChoiceListCtrl(id) {}
    ~QXPullDownMenuCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, short width, bool enhanced, bool showGroupIcon);
    virtual void SetItemEnabled(uint32_t index, bool enable);

    // -1 when the host writes nothing.
    int32_t GetItemsCount() const override;
    // Before the first item that sorts after the text, ignoring case; equal texts keep their order.
    void AddItemSorted(const TXString& text, int32_t marker);
    // Empty when nothing is selected.
    TXString GetSelectedItem() const;
    void SelectItem(const TXString& text);
    // Selects the first item with the marker; false when there is none.
    bool SelectItemWithMarker(int32_t marker);
    // The host then reports the click that opens the menu as an event.
    void EnableNotifyPullDown();

    void AddItemEnhanced(const TXString& text, const TXString& second, int32_t marker);
    // Removes every item, with its marker.
    void RemoveItemEnhanceds();
    // Removes the items from `first` up to `last` (not included; kAtEnd: first + 1), with their markers.
    bool RemoveItemEnhanced(uint32_t first, uint32_t last);
    bool ShowEnhancedGroupIcon(bool show);
};
} // namespace QXFC::QXUI
