// What passes between the host and a custom-drawn dialog control: the one
// handler the host calls for every message of the item, the message numbers,
// and the records of paint and key messages (the mouse record is in
// DialogRecords.h). They pass only in memory during one call; the paint
// record carries the host's drawing surface pointer-wide (32 bits on the old
// platform).
#pragma once

#include "ViewGeometry.h"

#include <cstddef>
#include <cstdint>

// The handler that HX_OverrideControl installs for an item; the host calls it
// with the item's messages, and the module's dialog calls it with the window's
// mouse events.
using CustomControlHandlerProc = void (*)(int32_t message, void* data1, void* data2, int32_t dialogID,
                                          int32_t controlID);

// Messages of CustomControlHandlerProc.
inline constexpr int32_t kCustomMsgWheel = 100;
inline constexpr int32_t kCustomMsgMouseEnter = 101;
inline constexpr int32_t kCustomMsgMouseLeave = 102;
inline constexpr int32_t kCustomMsgPaint = 811;
inline constexpr int32_t kCustomMsgMouseDown = 812;
inline constexpr int32_t kCustomMsgMouseMoved = 813;
inline constexpr int32_t kCustomMsgKeyDown = 814;
inline constexpr int32_t kCustomMsgKeyUp = 914;

// Data of a paint message: the area to paint, then the surface the host paints
// on, which the draw pad attaches to.
struct SCustomCtrlPaintRecord
{
    ViewRect area;
    void* surface;
};
static_assert(offsetof(SCustomCtrlPaintRecord, area) == 0);
static_assert(offsetof(SCustomCtrlPaintRecord, surface) == 8);
static_assert(sizeof(SCustomCtrlPaintRecord) == 8 + sizeof(void*));

// Data of a key message: the platform's virtual key code at byte 2.
struct SCustomCtrlKeyRecord
{
    int16_t reserved;
    int16_t keyCode;
    uint16_t modifiers;
    int16_t reserved2;
};
static_assert(offsetof(SCustomCtrlKeyRecord, keyCode) == 2);
static_assert(sizeof(SCustomCtrlKeyRecord) == 8);

// The record of the two ids that the tooltip requests send with the control.
struct SCustomCtrlIDs
{
    int32_t dialogID;
    int32_t controlID;
};
static_assert(sizeof(SCustomCtrlIDs) == 8);
