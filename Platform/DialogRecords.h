// Records and numbers of the host's layout-dialog service that the module and
// the host both use during a dialog's modal loop. They pass only in memory,
// within one call, so their fields are those of this build; the layouts both
// sides rely on are checked here.
#pragma once

#include <cstddef>
#include <cstdint>

// The one callback the host's modal loop calls for every event of a layout
// dialog. `itemHit` is in-out: the dialog closes when the callback leaves 1
// (OK) or 2 (Cancel) in it.
using DialogEventHandlerProc = void (*)(int32_t dialogID, int32_t& itemHit, void* data, void* userData);

// Item hits with a meaning of their own.
inline constexpr int32_t kDialogSetupEvent = -12605;
inline constexpr int32_t kDialogSetdownEvent = -12607;
inline constexpr int32_t kDialogOKItem = 1;
inline constexpr int32_t kDialogCancelItem = 2;

// The data of a control event: a code, then a position where the event has one.
// The host hands one with list-browser and pull-down events; custom-drawn
// controls build one to forward their clicks as control events. Readers take
// the code as the event's first 32-bit word.
struct SDialogEventRecord
{
    int32_t code;
    int32_t x;
    int32_t y;
};
static_assert(sizeof(SDialogEventRecord) == 12);
static_assert(offsetof(SDialogEventRecord, code) == 0);
static_assert(offsetof(SDialogEventRecord, x) == 4);
static_assert(offsetof(SDialogEventRecord, y) == 8);

// Event codes of SDialogEventRecord.
inline constexpr int32_t kPullDownNotification = -1;
inline constexpr int32_t kListBrowserNextIsDropInfo = -50;
inline constexpr int32_t kListBrowserDragAndDropEnd = -51;
inline constexpr int32_t kCustomCtrlMouseDown = -1;
inline constexpr int32_t kCustomCtrlClick = 0;
inline constexpr int32_t kCustomCtrlRightClick = 1;
inline constexpr int32_t kCustomCtrlMiddleClick = 2;
inline constexpr int32_t kCustomCtrlDoubleClick = 10;
inline constexpr int32_t kCustomCtrlRightDoubleClick = 11;
inline constexpr int32_t kCustomCtrlMiddleDoubleClick = 20;

// A list browser reports a drop of rows in three messages to the dialog's
// handler, all for the list that takes the rows: an SDialogEventRecord with
// kListBrowserNextIsDropInfo, then this record as the event data, then, when
// the host has placed the rows, an SDialogEventRecord with
// kListBrowserDragAndDropEnd. The record and what `rows` points at belong to
// the host and last for the one call; the pointer is pointer-wide here.
struct SListBrowserDropInfo
{
    int32_t sourceControlID; // the list browser the rows were dragged from
    int32_t targetRow;       // the rows land before it (the row count: after the last row), or on it
    int32_t targetColumn;
    int32_t onRow;       // non-zero: dropped onto targetRow (drop on indices), not between rows
    int32_t rowCount;    // the number of dragged rows
    const int32_t* rows; // the dragged rows, ascending, as they were before the drop
};
static_assert(offsetof(SListBrowserDropInfo, sourceControlID) == 0);
static_assert(offsetof(SListBrowserDropInfo, targetRow) == 4);
static_assert(offsetof(SListBrowserDropInfo, targetColumn) == 8);
static_assert(offsetof(SListBrowserDropInfo, onRow) == 12);
static_assert(offsetof(SListBrowserDropInfo, rowCount) == 16);
static_assert(offsetof(SListBrowserDropInfo, rows) == 24);
static_assert(sizeof(SListBrowserDropInfo) == 32);

// The record (first data pointer) of the mouse messages a custom-drawn control
// receives: the point in the window and in the control (vertical first), the
// wheel's delta and whether its axis is not the vertical one, and the modifier
// keys. A wheel message also carries the delta pinned to 16 bits in localV and
// the axis flag in localH, where the other messages carry the point.
struct SCustomCtrlMouseRecord
{
    int16_t windowV;
    int16_t windowH;
    int16_t localV;
    int16_t localH;
    int32_t wheelDelta;
    int16_t wheelAxisNotZero;
    int16_t reserved[4];
    uint16_t modifiers;
};
static_assert(sizeof(SCustomCtrlMouseRecord) == 24);
static_assert(offsetof(SCustomCtrlMouseRecord, localV) == 4);
static_assert(offsetof(SCustomCtrlMouseRecord, localH) == 6);
static_assert(offsetof(SCustomCtrlMouseRecord, wheelDelta) == 8);
static_assert(offsetof(SCustomCtrlMouseRecord, modifiers) == 22);

// A marker as the host's marker popups exchange it. The framework passes the
// fields through; their meaning is the host's.
struct SMarkerStyle
{
    int16_t style;
    int16_t angle;
    double size;
    double width;
    uint32_t thicknessBasis;
    double thickness;

    friend bool operator==(const SMarkerStyle&, const SMarkerStyle&) = default;
};
static_assert(offsetof(SMarkerStyle, angle) == 2);
static_assert(offsetof(SMarkerStyle, size) == 8);
static_assert(offsetof(SMarkerStyle, thicknessBasis) == 24);
static_assert(offsetof(SMarkerStyle, thickness) == 32);
