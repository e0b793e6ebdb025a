// Host interfaces through which the host reaches the module's extensions: the
// extensions themselves (menu commands, tools, parametric object types), and
// the event sinks and providers they hand out. Texts go to the host as
// NUL-terminated characters that stay valid while the object lives and until
// the same operation is asked again; where the host receives a text into its
// own object it passes a receiver (HostTextOut.h).
#pragma once

#include "IQXUnknown.h"
#include "HostTextOut.h"
#include "QXTypes.h"

#include <cstdint>

namespace Quadrix::Extension
{
inline constexpr QXIID GROUPID_ExtensionMenu = {
    {0x0f, 0x3f, 0x25, 0x74, 0x9a, 0xac, 0x11, 0x44, 0x9b, 0xc1, 0xd3, 0x88, 0xd4, 0xad, 0x97, 0xd0}};
inline constexpr QXIID GROUPID_ExtensionParametric = {
    {0x1b, 0xa2, 0x22, 0xe5, 0x51, 0x43, 0x67, 0x4e, 0x88, 0x58, 0x36, 0x89, 0xf4, 0x43, 0xa9, 0x2f}};
inline constexpr QXIID GROUPID_ExtensionTool = {
    {0xbc, 0xec, 0x0d, 0xa9, 0x93, 0x48, 0xee, 0x48, 0xa1, 0xb2, 0xce, 0x20, 0xe3, 0x71, 0x97, 0x2c}};
inline constexpr QXIID GROUPID_ExtensionKXFunctions = {
    {0x7a, 0x4e, 0x0b, 0xd2, 0x35, 0x9c, 0x48, 0x61, 0xa0, 0x2f, 0xe6, 0x14, 0x8b, 0x53, 0xc9, 0x07}};
inline constexpr QXIID GROUPID_ObjUpdateSupport = {
    {0xc4, 0xa3, 0x40, 0x63, 0xa7, 0xf7, 0x42, 0x4a, 0x90, 0x50, 0xe4, 0x96, 0x4f, 0x41, 0xe6, 0xf9}};

// The sinks an extension hands out through QueryEventSink.
inline constexpr QXIID IID_LegacyEventSink = {
    {0x42, 0x0c, 0xd8, 0x23, 0x4d, 0xdc, 0x1d, 0x4d, 0xbf, 0xf2, 0xca, 0xe1, 0x78, 0xa5, 0x40, 0x59}};
inline constexpr QXIID IID_MenuChunk2Provider = {
    {0x60, 0x6b, 0x42, 0x7d, 0x19, 0xad, 0x3d, 0x44, 0x92, 0xd4, 0x4c, 0x80, 0x74, 0x05, 0x33, 0xd6}};
// The older menu-chunk provider, without item help.
inline constexpr QXIID IID_MenuChunkProvider = {
    {0x1f, 0x8b, 0x5e, 0x02, 0x93, 0x6c, 0x4a, 0x47, 0xa5, 0x0d, 0x77, 0x3e, 0xc1, 0x28, 0x9a, 0x64}};
inline constexpr QXIID IID_ParametricParamsProvider = {
    {0x3d, 0x67, 0x2f, 0xf1, 0xcd, 0x4b, 0x9c, 0x41, 0x92, 0x3f, 0x1b, 0xd6, 0xee, 0x4e, 0x5d, 0x46}};

// Passed through to the host unread: how the host shows a menu command's items.
using EMenuChunkType = int32_t;
// The host's field style of a parametric parameter.
using EFieldStyle = int32_t;

// ---- Event sinks and providers ----

class IEventSink : public IQXUnknown
{
};

// Receives the host's numbered events. The action and both message words are
// pointer-wide: a message may carry a host record, an object handle or a number.
class ILegacyEventSink : public IEventSink
{
public:
    virtual intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) = 0;
};

// The sub-commands of a menu command. Item indexes count from 0.
class IMenuChunkProvider : public IEventSink
{
public:
    virtual uint32_t GetItemsCount() = 0;
    virtual const char* GetItemTitle(uint32_t index) = 0;
    virtual const char* GetContextualHelpID(uint32_t index) = 0;
    virtual EMenuChunkType GetType() = 0;
};

class IMenuChunk2Provider : public IMenuChunkProvider
{
public:
    virtual const char* GetItemHelp(uint32_t index) = 0;
    virtual bool IsChunkDirty() = 0;
    virtual void ClearChunkDirty() = 0;
};

// The parameters of a parametric object type. Indexes count from 0; an index
// outside the list answers false and leaves the receivers alone.
class IParametricParamsProvider : public IEventSink
{
public:
    virtual uint32_t GetParamsCount() = 0;
    virtual bool GetParamAt(uint32_t index, IHostTextOut& universalName, EFieldStyle& style) = 0;
    virtual const char* GetParamNameAt(uint32_t index) = 0;
    virtual bool GetParamDefValueImperial(uint32_t index, IHostTextOut& value) = 0;
    virtual bool GetParamDefValueMetric(uint32_t index, IHostTextOut& value) = 0;
    virtual bool GetParamChoices(uint32_t index, IHostTextListOut& universal,
                                 IHostTextListOut& localized) = 0;
};

// ---- Extensions ----

// Every extension names itself and hands the host its sinks on request.
class IExtension : public IQXUnknown
{
public:
    virtual const char* GetUniversalName() = 0;
    virtual int32_t GetVersion() = 0;
    virtual IEventSink* QueryEventSink(const QXIID& iid) = 0;
};

class IExtensionMenu : public IExtension
{
public:
    virtual const char* GetTitle() = 0;
    virtual const char* GetCategory() = 0;
    virtual const char* GetHelpText() = 0;
    // The command's own help identifier for kNoMenuItem or an index past its items.
    virtual const char* GetContextualHelpID(uint32_t itemIndex) = 0;
    virtual void GetNeedsFlags(uint16_t& flags1, uint16_t& flags2) = 0;
    virtual void GetVersionInfo(int16_t& v1, int16_t& v2, int16_t& v3) = 0;
};

inline constexpr uint32_t kNoMenuItem = 0xFFFFFFFF;

class IExtensionTool : public IExtension
{
public:
    virtual int32_t GetType() = 0;
    virtual const char* GetTitle() = 0;
    virtual const char* GetCategory() = 0;
    virtual const char* GetHelpText() = 0;
    virtual const char* GetMessage() = 0;
    virtual const char* GetContextualHelpID() = 0;
    virtual const char* GetParametricName() = 0;
    virtual bool GetPickAndUpdate() = 0;
    virtual bool GetNeedScreenPlane() = 0;
    virtual bool GetNeed3DProjection() = 0;
    virtual bool GetUse2DCursor() = 0;
    virtual bool GetConstrainCursor() = 0;
    virtual bool GetNeedPerspective() = 0;
    virtual bool GetShowScreenHints() = 0;
    virtual bool GetNeedsPlanarContext() = 0;
    virtual int16_t Deprecated15() = 0;
    virtual int16_t Deprecated16() = 0;
    virtual int16_t GetWaitMoveDistance() = 0;
    virtual int16_t GetConstraintFlags() = 0;
    virtual int32_t GetBarDisplay() = 0;
    virtual int16_t GetMinimumCompatibleVersion() = 0;
    virtual void GetVersionInfo(uint16_t& v1, uint16_t& v2, uint16_t& v3) = 0;
};

class IExtension2Tool : public IExtensionTool
{
public:
    virtual void GetIconSpec(IHostTextOut& spec) = 0;
    virtual void GetDefaultCursorImageSpec(IHostTextOut& spec) = 0;
};

class IExtensionParametric : public IExtension
{
public:
    virtual const char* GetLocalizedName() = 0;
    virtual int32_t GetObjectType() = 0;
    virtual void GetResetModeOnMove(bool& reset1, bool& reset2) = 0;
    virtual void GetWallInsertMode(bool& mode1, bool& mode2, bool& mode3, bool& mode4) = 0;
};

// Script functions an extension adds to the Kestrin language, read by the
// function reference. Function f and argument a count from 0. A function that
// returns a value describes its result in its last argument.
class IExtensionKXFunctions : public IQXUnknown
{
public:
    virtual uint32_t GetFunctionCount() = 0;                                        // 4
    virtual void GetFunctionName(uint32_t f, IHostTextOut& name) = 0;               // 5
    virtual void GetFunctionCategory(uint32_t f, IHostTextOut& category) = 0;       // 6
    virtual void GetFunctionDescription(uint32_t f, IHostTextOut& description) = 0; // 7
    // The host version that brought the function, such as 1600.
    virtual int32_t GetFunctionVersion(uint32_t f) = 0; // 8
    // Where the function may be called; the reference does not read it.
    virtual int32_t GetFunctionScope(uint32_t f) = 0;                             // 9
    virtual bool GetFunctionReturnsValue(uint32_t f) = 0;                         // 10
    virtual uint32_t GetArgumentCount(uint32_t f) = 0;                            // 11
    virtual void GetArgumentName(uint32_t f, uint32_t a, IHostTextOut& name) = 0; // 12
    // The host's argument type code (see the function reference's type table).
    virtual int16_t GetArgumentType(uint32_t f, uint32_t a) = 0; // 13
};

// What the host offers an object-update interface: subscriptions to its
// notifications and the notification in hand.
class IObjUpdateSupportContext
{
public:
    virtual ~IObjUpdateSupportContext() = default;
    // Asks for notifications of that code; true when the host will deliver them.
    virtual bool AcceptNotification(uint32_t code) = 0;
    // The notification being delivered: its code and data word.
    virtual void GetNotification(uint32_t& code, uint32_t& data) = 0;
};

// The selection change, 'SELC' with its first character in the top byte.
inline constexpr uint32_t kObjUpdateNotifySelectionChange = 0x53454C43;

// Told of object changes and the host's notifications. The defaults do nothing
// and answer 0 or null.
class IObjUpdateSupport : public IQXUnknown
{
public:
    virtual bool Init(IObjUpdateSupportContext*) { return false; }
    virtual void OnState(IObjUpdateSupportContext*) {}
    virtual void OnStateInternal(IObjUpdateSupportContext*) {}
    virtual TQObjectHandle PredrawGetOutputContainer(IObjUpdateSupportContext*) { return nullptr; }
    virtual void OnPredraw(IObjUpdateSupportContext*) {}
    virtual void OnPredrawLights(IObjUpdateSupportContext*) {}
    virtual void OnNotification(IObjUpdateSupportContext*) {}
    virtual void OnWeilerOperation(IObjUpdateSupportContext*) {}
    virtual void OnRightClick(IObjUpdateSupportContext*) {}
    virtual void OnResourceBrowserDoubleClickOnSymbol(IObjUpdateSupportContext*) {}
};
} // namespace Quadrix::Extension
