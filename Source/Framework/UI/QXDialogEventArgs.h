// What the dialog's hooks learn about one event: the dialog, the control (as
// the absolute item number), the host's event data and whether the host
// reported the item negated (a list browser's double click). Event data, where
// there is any, starts with a 32-bit code word: an SDialogEventRecord, or the
// SListBrowserDropInfo of the message after a "next is drop info" event. Every
// query answers its default when there is none.
#pragma once

#include "DialogRecords.h"

#include <cstdint>

namespace QXFC::QXUI
{
class QXDialogEventArgs
{
public:
    QXDialogEventArgs() = default;
    QXDialogEventArgs(int32_t dialogID, int32_t controlID, void* data, bool itemHitWasNegative)
        : fDialogID(dialogID), fControlID(controlID), fData(data), fItemHitWasNegative(itemHitWasNegative)
    {
    }
    QXDialogEventArgs(const QXDialogEventArgs&) = default;
    QXDialogEventArgs& operator=(const QXDialogEventArgs&) = default;
    virtual ~QXDialogEventArgs();

    int32_t GetDialogID() const { return fDialogID; }
    int32_t GetControlID() const { return fControlID; }
    void* GetData() const { return fData; }
    bool ItemHitWasNegative() const { return fItemHitWasNegative; }

    // The event's code: the first word of its data; 0 without data.
    int32_t GetEventData() const;
    // The list browser's report of the event (its type; row and column written),
    // or 0 with row and column untouched when the host has none.
    int32_t GetListBrowserEvent(uint32_t& row, uint32_t& column) const;
    bool IsListBrowserDoubleClickEvent() const { return fItemHitWasNegative; }
    bool IsListBrowserNextMessageIsDropInfo() const { return HasCode(kListBrowserNextIsDropInfo); }
    bool IsListBrowserDrawNDropEnd() const { return HasCode(kListBrowserDragAndDropEnd); }
    // The data itself: an SListBrowserDropInfo in the message after a "next is drop info" event.
    void* GetListBrowserDropInfo() const { return fData; }
    bool IsPullDownNotification() const { return HasCode(kPullDownNotification); }

    bool IsCustomCtrlMouseDown() const { return HasCode(kCustomCtrlMouseDown); }
    bool IsCustomCtrlClickEvent() const { return HasCode(kCustomCtrlClick); }
    bool IsCustomCtrlDoubleClickEvent() const { return HasCode(kCustomCtrlDoubleClick); }
    bool IsCustomCtrlRightClickEvent() const { return HasCode(kCustomCtrlRightClick); }
    bool IsCustomCtrlRightDoubleClickEvent() const { return HasCode(kCustomCtrlRightDoubleClick); }
    bool IsCustomCtrlMiddleClickEvent() const { return HasCode(kCustomCtrlMiddleClick); }
    bool IsCustomCtrlMiddleDoubleClickEvent() const { return HasCode(kCustomCtrlMiddleDoubleClick); }
    // The click's position within the control; 0 without data.
    int32_t GetCustomCtrlEventPosX() const;
    int32_t GetCustomCtrlEventPosY() const;

private:
    // The data's 32-bit word at `index`, read as a word whatever record the data is.
    int32_t Word(int index) const;
    bool HasCode(int32_t code) const { return fData != nullptr && Word(0) == code; }

    int32_t fDialogID = 0;
    int32_t fControlID = 0;
    void* fData = nullptr;
    bool fItemHitWasNegative = false;
};
} // namespace QXFC::QXUI
