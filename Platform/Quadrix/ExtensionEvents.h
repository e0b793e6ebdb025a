// The host's events to the module's event sinks: the action numbers, the
// answers the host understands, and the records a message word points to
// during one event. The records pass only between host and module within one
// call; where the 32-bit host kept a pointer in a 32-bit word they hold a
// pointer-wide field here.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>

namespace Quadrix::Extension
{
// ---- Menu commands ----

enum EMenuAction : int32_t
{
    kMenuAction_Do = 3, // message1: the host's MenuChunkInfo*
    kMenuAction_DynamicChunkUpdate = 4,
    kMenuAction_DynamicChunkUpdate2 = 5,
    kMenuAction_GetEnabled = 7, // message1: the item in its low 16 bits
    kMenuAction_Reserved8 = 8,
    kMenuAction_Reserved9 = 9,
};

// Answers to kMenuAction_GetEnabled.
inline constexpr int32_t kMenuItemEnabled = 3;
inline constexpr int32_t kMenuItemDisabled = 4;

// The menu item an event concerns. The chosen sub-command is `chunkIndex`.
struct MenuChunkInfo
{
    int16_t hostData[3];
    int16_t chunkIndex;
};
static_assert(sizeof(MenuChunkInfo) == 8 && offsetof(MenuChunkInfo, chunkIndex) == 6);

// ---- Tools ----

enum EToolAction : int32_t
{
    kToolAction_SetUp = 3,   // message1: 1 when the tool is restored
    kToolAction_SetDown = 4, // message1: 1 when the tool is only suspended
    kToolAction_ModeEvent =
        7, // message1: group (1-based); message2: button and data, 1-based, in 16-bit halves
    kToolAction_DoubleClick = 8,
    kToolAction_DrawScreenMods = 9,
    kToolAction_UndrawScreenMods = 10,
    kToolAction_PointAdded = 100,
    kToolAction_MouseMove = 101,
    kToolAction_DrawingDoubleClick = 102,
    kToolAction_Draw = 103,
    kToolAction_Complete = 104,
    kToolAction_GetStatus = 105,
    kToolAction_PointRemoved = 106, // message1: 1 when every point was removed, else the last one
    kToolAction_GenericStateChange = 107,
    kToolAction_InitXProperties = 108, // message1: the tool's property reference
    kToolAction_SelectionChange = 109,
    kToolAction_CustomBar = 113,    // message1: CustomBarEventData*
    kToolAction_InitByObject = 116, // message1: the object handle
    kToolAction_GetCursor = 121,    // message1: IHostTextOut* for the cursor's image spec
};

// Answers of tool events.
inline constexpr int32_t kToolSetUpRefused = -1;
inline constexpr int32_t kToolDrawingDoubleClickHandled = 8;

// kToolAction_CustomBar: what happened on a custom bar.
enum ECustomBarEvent : int32_t
{
    kCustomBar_Setup = 1,
    kCustomBar_Setdown = 2,
    kCustomBar_UpdateValues = 3,
    kCustomBar_LockValue = 4,   // data: CustomBarLockValue bytes
    kCustomBar_UnlockValue = 5, // data: the field's index itself
};

struct CustomBarEventData
{
    int32_t code; // ECustomBarEvent
    intptr_t data;
};
static_assert(offsetof(CustomBarEventData, data) == sizeof(intptr_t));

// The bytes kCustomBar_LockValue's data points to: a 16-bit field index, then a
// length-prefixed text (length byte, characters).
inline constexpr size_t kCustomBarLockIndexOffset = 0;
inline constexpr size_t kCustomBarLockTextOffset = 2;

// The host's built-in tools that a tool may leave its events to, and the
// default-tool operation's own actions besides the tool events.
enum EDefaultToolType : int32_t
{
    kDefaultTool_Point = 0,
    kDefaultTool_Line = 1,
    kDefaultTool_Rect = 2,
    kDefaultTool_2DPoly = 3,
    kDefaultTool_3DPoly = 4,
};

inline constexpr int32_t kDefaultToolAction_Init = -1;           // message1: the name, length-prefixed
inline constexpr int32_t kDefaultToolAction_Dispose = -2;        // the tool's data is given up
inline constexpr int32_t kDefaultToolAction_HandleCreate = -104; // 2D polygon: make the object

// What a tool tells the built-in tool it uses: one 16-bit value per setting,
// -1 for none; the host counts from 1.
struct SDefaultPointToolInfo
{
    int16_t values[10];
};
struct SDefaultLineToolInfo
{
    int16_t values[3];
};
struct SDefaultRectToolInfo
{
    int16_t values[3];
};
struct SDefault2DPolyToolInfo
{
    int16_t values[8];
};
struct SDefault3DPolyToolInfo
{
    int16_t values[4];
};
static_assert(sizeof(SDefaultPointToolInfo) == 20 && sizeof(SDefaultLineToolInfo) == 6 &&
              sizeof(SDefaultRectToolInfo) == 6 && sizeof(SDefault2DPolyToolInfo) == 16 &&
              sizeof(SDefault3DPolyToolInfo) == 8);

// ---- Parametric objects ----

// message1 of every parametric event is the object's handle; message2 the event's data.
enum EParametricAction : int32_t
{
    kParametricAction_Recalculate = 3,
    kParametricAction_Preference = 4,
    kParametricAction_InitXProperties = 5, // data: the host's property reference
    kParametricAction_SpecialEditID = 7,
    kParametricAction_ObjectUIButtonHit = 35, // data: the button
    kParametricAction_CursorEvent1 = 36,      // 36 to 40 and 50: cursor events; data: the event's record
    kParametricAction_CursorEvent2 = 37,
    kParametricAction_CursorEvent3 = 38,
    kParametricAction_CursorEvent4 = 39,
    kParametricAction_CursorEvent5 = 40,
    kParametricAction_WidgetUpdate = 41,          // data: ObjectWidgetsUpdateCall*
    kParametricAction_GetToolName = 43,           // data: IHostTextOut*
    kParametricAction_AddState = 44,              // data: ObjectState*
    kParametricAction_ContextMenuInit = 45,       // data: ObjectContextMenuInitCall*
    kParametricAction_ContextMenuEvent = 46,      // data: ObjectContextMenuEvent*
    kParametricAction_EyedropperPrepareCopy = 48, // data: the source object
    kParametricAction_GetSpecificGeometry = 49,   // data: ObjectGetSpecificGeometryCall*
    kParametricAction_CursorEvent6 = 50,
    kParametricAction_EyedropperAfterCopy = 51, // data: the source object
};

inline constexpr int32_t kParametricAnswer_Handled = -8;
inline constexpr int32_t kParametricAnswer_NoPreference = -3;

// Host services of the object-info palette and the context menu; this module
// only hands them on.
class IWidgetsProvider : public IQXUnknown
{
};
class IContextMenuProvider : public IQXUnknown
{
};

struct ObjectWidgetsUpdateCall
{
    intptr_t hostData[2];
    IWidgetsProvider* widgetsProvider;
};
static_assert(offsetof(ObjectWidgetsUpdateCall, widgetsProvider) == 2 * sizeof(intptr_t));

struct ObjectContextMenuInitCall
{
    intptr_t hostData;
    IContextMenuProvider* contextMenuProvider;
};
static_assert(offsetof(ObjectContextMenuInitCall, contextMenuProvider) == sizeof(intptr_t));

struct ObjectContextMenuEvent
{
    int32_t itemID;
    intptr_t hostData;
};

// The state change the host reports to an object.
struct ObjectState
{
    int32_t state;
    intptr_t hostData;
};

// The host asks an object for a geometry of its own; the object answers in `result`.
struct ObjectGetSpecificGeometryCall
{
    enum ESpecifier : intptr_t
    {
        kSpecifier_None = 0,
    };

    ESpecifier specifier;
    intptr_t hostData;
    TQObjectHandle result;
};
static_assert(offsetof(ObjectGetSpecificGeometryCall, result) == 2 * sizeof(intptr_t));
} // namespace Quadrix::Extension
