/*
 * Implements the tool extension and the base event sink of every tool. The extension loads its
 * texts from host string lists once, at construction, and reports the numbers and flags of its
 * SToolDef as they stand. When the host asks for the legacy sink identifier, it obtains a sink
 * through KeepEventSink, using the derived CreateLegacyEventSink and then passing on the universal
 * name. Each host event enters the sink through LegacyMain, which saves the outer event's state,
 * makes a mode-bar provider and dispatches the numbered action to a virtual operation. Every
 * operation that is not overridden calls Default; the tool-point and hot-spot helpers forward to
 * the host through the global callback block or the SDK.
 */
#include "QXExtensionTool.h"

#include "Framework/Base/MemoryManager.h"
#include "Framework/Base/CSTRResLoader.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "QXToolDefault_EventSink.h"
#include "TextTransfer.h"

#include <cstring>

namespace QXFC::PluginSupport
{
using namespace Quadrix::Extension;

QXExtensionTool::QXExtensionTool(CallBackBlock* cbp, const SToolDef& def) : mCBP(cbp), mDef(&def)
{
    // The sink's tool-point, hot-spot and snap-geometry helpers use this global, not mCBP, so the
    // most recently constructed tool sets the block they all use.
    gCBP = cbp;
    // The title loads only when both list and index are positive, and the category only when its
    // index is positive (its list ID is not checked). The message always loads and may be empty.
    if (def.titleListID > 0 && def.titleIndex > 0)
        mTitle.Load(def.titleListID, def.titleIndex, kEmptyNotAllowed);
    if (def.categoryIndex > 0) mCategory.Load(def.categoryListID, def.categoryIndex, kEmptyNotAllowed);
    mMessage.Load(def.messageListID, def.messageIndex, kEmptyAllowed);
    // An ID of 0 loads nothing; otherwise the last argument is true only for a positive ID, and
    // that choice picks where the text comes from.
    if (def.helpTextID != 0)
        Tools::CSTRResLoader::Instance().LoadText(def.helpTextID, mHelpText, def.helpTextID > 0);
    // A null pointer leaves the default-constructed text, so the getters hand the host that text
    // instead of null.
    if (def.parametricName != nullptr) mParametricName = def.parametricName;
    if (def.contextualHelpID != nullptr) mContextualHelpID = def.contextualHelpID;
}

QXExtensionTool::~QXExtensionTool()
{
    // The host destroys an extension whatever its count, and the sink holds a
    // reference on it: what remains of the sink goes with it.
    DisposeSink();
}

void QXExtensionTool::DisposeSink()
{
    DisposeOwned(mEventSink, 1); // the extension's own reference
    // Cleared because DisposeSink is reached both from OnRefCountZero and from the destructor, so
    // the second call never sees the same sink again.
    mEventSink = nullptr;
}

void QXExtensionTool::OnRefCountZero()
{
    // The sink goes first, while the extension is still whole, and only then is the host's
    // interface resource for this extension unloaded.
    DisposeSink();
    HX_QXUnloadInterfaceResource(this);
}

// Virtual so that a derived tool can widen the identifiers for which QueryEventSink answers.
bool QXExtensionTool::IsLegacyEventSink(const QXIID& iid)
{
    return iid == IID_LegacyEventSink;
}

IEventSink* QXExtensionTool::QueryEventSink(const QXIID& iid)
{
    // Any other identifier gets null, and no sink is made for it.
    if (!IsLegacyEventSink(iid)) return nullptr;
    return KeepEventSink(
        mEventSink, [&] { return CreateLegacyEventSink(this); },
        [&](ILegacyEventSink* made)
        {
            // The default sink is tested first, so a sink of both kinds gets its name through Init
            // and not through SetUniversalName; a sink of neither kind gets no name.
            if (auto* defaultSink = dynamic_cast<QXToolDefault_EventSink*>(made))
                defaultSink->Init(GetUniversalName());
            else if (auto* sink = dynamic_cast<QXTool_EventSink*>(made))
                sink->SetUniversalName(GetUniversalName());
        });
}

void QXExtensionTool::GetVersionInfo(uint16_t& v1, uint16_t& v2, uint16_t& v3)
{
    v1 = mDef->version1;
    v2 = mDef->version2;
    v3 = mDef->version3;
}

void QXExtensionTool::GetIconSpec(IHostTextOut& spec)
{
    // A null spec in the definition is passed on as the empty text, never as null.
    GiveText(spec, mDef->iconSpec != nullptr ? mDef->iconSpec : "");
}

void QXExtensionTool::GetDefaultCursorImageSpec(IHostTextOut& spec)
{
    GiveText(spec, mDef->defaultCursorImageSpec != nullptr ? mDef->defaultCursorImageSpec : "");
}

// ---- Event sink ----

namespace
{
// The host numbers mode-bar groups and values from 1; 0 in a half means none.
uint32_t FromHostNumber(int32_t n)
{
    // For example, 3 becomes 2 and 1 becomes 0, while 0 and every negative number also become 0,
    // so "none" and the first entry cannot be told apart afterwards.
    return n > 0 ? static_cast<uint32_t>(n - 1) : 0;
}

WorldPt3 HostPoint(const Math::QXPoint3D& p)
{
    return WorldPt3{p.x, p.y, p.z};
}

// Points are prefilled with these before each host call, so a coordinate the host leaves alone
// comes back as kMaxLegalWorldCoord.
constexpr WorldPt kUnfilled2D = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
constexpr WorldPt3 kUnfilled3D = {kMaxLegalWorldCoord, kMaxLegalWorldCoord, kMaxLegalWorldCoord};
} // namespace

// The global factory serves every event until SetProviderFactory replaces it.
QXTool_EventSink::QXTool_EventSink(IQXUnknown* parent)
    : QXCOMImpl(parent), mProviders(&GetToolProviderFactory())
{
}

intptr_t QXTool_EventSink::LegacyMain(intptr_t action, intptr_t message1, intptr_t message2)
{
    // A nested event leaves the outer event's messages, answer and mode bar as it found them.
    const intptr_t outerMessage1 = std::exchange(mMessage1, message1);
    const intptr_t outerMessage2 = std::exchange(mMessage2, message2);
    const int32_t outerResult = mResult;
    // Stays 1 when the memory frame is not ready; then nothing is dispatched and mResult is left
    // untouched.
    int32_t answer = 1;
    {
        MemoryManagerFrame frame;
        if (frame.IsReady())
        {
            // Each event starts with a result of 1, whatever the previous event left, unless
            // Dispatch presets another value.
            mResult = 1;
            // The provider lives until this block ends, but mModeBarProvider holds it only during
            // Dispatch; it is restored to the outer event's provider, which is null at the top
            // level.
            const std::unique_ptr<IToolModeBarProvider> modeBar = mProviders->MakeModeBarProvider();
            IToolModeBarProvider* const outerModeBar = std::exchange(mModeBarProvider, modeBar.get());
            answer = Dispatch(action, message1, message2);
            // Sent after each event for as long as the text is not empty, because nothing here
            // clears it.
            if (!mModeBarHelpText.IsEmpty()) QXFC::SDK().SetModeBarHelpText(mModeBarHelpText);
            mModeBarProvider = outerModeBar;
            frame.Dump(mUniversalName);
        }
    }
    mMessage1 = outerMessage1;
    mMessage2 = outerMessage2;
    mResult = outerResult;
    return answer;
}

int32_t QXTool_EventSink::Dispatch(intptr_t action, intptr_t message1, intptr_t message2)
{
    switch (action)
    {
    case kToolAction_SetUp:
        // message1 == 1 is the restore flag. A refusal answers kToolSetUpRefused instead of
        // mResult, and the init provider lives only for this expression.
        return DoSetUp(message1 == 1, mProviders->MakeModeBarInitProvider().get()) ? mResult
                                                                                   : kToolSetUpRefused;
    case kToolAction_SetDown:
        DoSetDown(message1 == 1, mProviders->MakeModeBarInitProvider().get());
        return mResult;
    case kToolAction_ModeEvent:
    {
        // The group comes 1-based in message1; button and data 1-based in the low and
        // high halves of message2.
        const int32_t group = static_cast<int32_t>(message1);
        // A negative message2 counts as 0, so button and data both become 0. For example,
        // 0x00030002 gives button 1 and data 2 after FromHostNumber.
        const uint32_t halves = static_cast<int32_t>(message2) < 0 ? 0 : static_cast<uint32_t>(message2);
        DoModeEvent(FromHostNumber(group), FromHostNumber(static_cast<int32_t>(halves & 0xFFFF)),
                    FromHostNumber(static_cast<int32_t>(halves >> 16)));
        return mResult;
    }
    case kToolAction_DoubleClick:
        DoDoubleClick();
        return mResult;
    case kToolAction_DrawScreenMods:
        DoDrawScrMod();
        return mResult;
    case kToolAction_UndrawScreenMods:
        DoUndrawScrMod();
        return mResult;
    case kToolAction_PointAdded:
        PointAdded();
        return mResult;
    case kToolAction_MouseMove:
        MouseMove();
        return mResult;
    case kToolAction_DrawingDoubleClick:
        // Preset to 2 so that an override which does not handle the event answers 2; the base
        // DrawingDoubleClick returns true, so unless overridden the answer is
        // kToolDrawingDoubleClickHandled.
        mResult = 2;
        return DrawingDoubleClick() ? kToolDrawingDoubleClickHandled : mResult;
    case kToolAction_Draw:
        Draw(mProviders->MakeDrawProvider().get());
        return mResult;
    case kToolAction_Complete:
        HandleComplete();
        return mResult;
    case kToolAction_GetStatus:
        // The status call's own return value is the answer here, not a separate read of mResult.
        return GetStatus(mProviders->MakeStatusProvider().get());
    case kToolAction_PointRemoved:
        PointRemoved(message1 == 1);
        return mResult;
    case kToolAction_GenericStateChange:
        GenericStateChange();
        // This action and InitByObject answer 1, whatever the operation left in mResult.
        return 1;
    case kToolAction_InitXProperties:
        // Unlike other events, this one starts from 0.
        mResult = 0;
        OnInitXProperties(mProviders->MakePropertiesProvider(static_cast<int32_t>(message1)).get());
        return mResult;
    case kToolAction_SelectionChange:
        OnSelectionChange();
        return mResult;
    case kToolAction_CustomBar:
        DispatchCustomBar(message1);
        return mResult;
    case kToolAction_InitByObject:
        OnToolInitByObject(reinterpret_cast<TQObjectHandle>(message1),
                           mProviders->MakeModeBarInitProvider().get());
        return 1;
    case kToolAction_GetCursor:
    {
        // With no output the host gets 1; once the spec is given, it gets 0.
        auto* out = reinterpret_cast<IHostTextOut*>(message1);
        if (out == nullptr) return 1;
        TXString spec;
        GetCursorSpecifier(spec);
        GiveText(*out, spec);
        return 0;
    }
    default:
        // Unknown actions go to OnDefaultEvent, whose base version answers 0.
        return OnDefaultEvent(action, message1, message2);
    }
}

void QXTool_EventSink::DispatchCustomBar(intptr_t record)
{
    const auto* event = reinterpret_cast<const CustomBarEventData*>(record);
    // A null record is ignored, and the answer stays the 1 that LegacyMain set.
    if (event == nullptr) return;
    switch (event->code)
    {
    case kCustomBar_Setup:
        OnCustomBar_Setup();
        break;
    case kCustomBar_Setdown:
        OnCustomBar_Setdown();
        break;
    case kCustomBar_UpdateValues:
        OnCustomBar_UpdateValues();
        break;
    case kCustomBar_LockValue:
    {
        // For a lock, data points at a byte record; the index is copied out with memcpy because
        // its offset need not be aligned, and the text is read from its own offset.
        const auto* bytes = reinterpret_cast<const unsigned char*>(event->data);
        if (bytes == nullptr) break;
        int16_t fieldIndex;
        std::memcpy(&fieldIndex, bytes + kCustomBarLockIndexOffset, sizeof fieldIndex);
        OnCustomBar_LockValue(static_cast<uint32_t>(fieldIndex), TXString(bytes + kCustomBarLockTextOffset));
        break;
    }
    case kCustomBar_UnlockValue:
        // For an unlock, data is the field index itself, not a pointer.
        OnCustomBar_UnlockValue(static_cast<uint32_t>(event->data));
        break;
    default: // not a custom-bar event this sink knows
        break;
    }
}

// ---- Tool points, hot spots and snap geometry ----

int32_t QXTool_EventSink::GetToolPointsCount() const
{
    return static_cast<int32_t>(HX_GetNumToolPts(gCBP));
}

bool QXTool_EventSink::ClearAllToolPoints() const
{
    return HX_ClearAllToolPts(gCBP) != 0;
}

Math::QXPoint2D QXTool_EventSink::GetToolPt2D(int16_t index) const
{
    WorldPt pt = kUnfilled2D;
    HX_GetToolPt2D(gCBP, index, &pt);
    return Math::QXPoint2D(pt);
}

Math::QXPoint3D QXTool_EventSink::GetToolPt3D(int16_t index) const
{
    WorldPt3 pt = kUnfilled3D;
    HX_GetToolPt3D(gCBP, index, &pt);
    return Math::QXPoint3D(pt);
}

bool QXTool_EventSink::GetToolPtCurren2D(Math::QXPoint2D& point) const
{
    WorldPt pt = kUnfilled2D;
    // The point is overwritten even when the host reports nothing filled, and then it may hold the
    // prefilled coordinates.
    const bool filled = HX_GetToolPtCurrent2D(gCBP, &pt) != 0;
    point = Math::QXPoint2D(pt);
    return filled;
}

bool QXTool_EventSink::GetToolPtCurren3D(Math::QXPoint3D& point) const
{
    WorldPt3 pt = kUnfilled3D;
    const bool filled = HX_GetToolPtCurrent3D(gCBP, &pt) != 0;
    point = Math::QXPoint3D(pt);
    return filled;
}

bool QXTool_EventSink::PopLastToolPt() const
{
    return HX_PopLastToolPt(gCBP) != 0;
}

int32_t QXTool_EventSink::HotSpotAdd(int16_t type, const Math::QXPoint3D& point,
                                     const TXString& cursorSpec) const
{
    // The same as the four-argument form with an empty tip.
    return HotSpotAdd(type, point, cursorSpec, TXString());
}

int32_t QXTool_EventSink::HotSpotAdd(int16_t type, const Math::QXPoint3D& point, const TXString& cursorSpec,
                                     const TXString& tip) const
{
    return QXFC::SDK().AddToolHotSpot(type, HostPoint(point), cursorSpec, tip, 0);
}

int32_t QXTool_EventSink::HotSpotTrack(bool& onHotSpot, Math::QXPoint3D& point) const
{
    // Only this helper checks for the SDK before calling it.
    if (gSDK == nullptr) return 0; // without a host the caller's outs stay as they were
    Boolean flag = 0;
    WorldPt3 pt = kUnfilled3D;
    const int32_t answer = QXFC::SDK().TrackToolHotSpot(flag, pt);
    onHotSpot = flag != 0;
    point = Math::QXPoint3D(pt);
    return answer;
}

void QXTool_EventSink::HotSpotRemove(int32_t hotSpotID) const
{
    HX_RemoveHotSpot(gCBP, hotSpotID);
}

int32_t QXTool_EventSink::SnapGeometryAdd(TQObjectHandle object) const
{
    return static_cast<int32_t>(HX_AddToolSnapGeometry(gCBP, object));
}

void QXTool_EventSink::SnapGeometryRemove(int32_t geometryID) const
{
    HX_RemoveToolSnapGeometry(gCBP, geometryID);
}

// ---- What a derived sink inherits: the default tool behaviour through Default ----

void QXTool_EventSink::OnInitXProperties(IToolPropertiesProvider*)
{
    Default();
}
void QXTool_EventSink::OnSelectionChange()
{
    Default();
}
void QXTool_EventSink::OnCustomBar_Setup()
{
    Default();
}
void QXTool_EventSink::OnCustomBar_Setdown()
{
    Default();
}
void QXTool_EventSink::OnCustomBar_UpdateValues()
{
    Default();
}
void QXTool_EventSink::OnCustomBar_LockValue(uint32_t, const TXString&)
{
    Default();
}
void QXTool_EventSink::OnCustomBar_UnlockValue(uint32_t)
{
    Default();
}
bool QXTool_EventSink::DoSetUp(bool, const IToolModeBarInitProvider*)
{
    Default();
    return true;
}
void QXTool_EventSink::DoSetDown(bool, const IToolModeBarInitProvider*)
{
    Default();
}
void QXTool_EventSink::DoDrawScrMod()
{
    Default();
}
void QXTool_EventSink::DoUndrawScrMod()
{
    Default();
}
void QXTool_EventSink::OnToolInitByObject(TQObjectHandle, const IToolModeBarProvider*)
{
    Default();
}
void QXTool_EventSink::GetCursorSpecifier(TXString& spec)
{
    Default();
    // The spec is set after Default, so this crosshair is the base answer; an override must set
    // its own spec.
    spec = "Quadrix/Cursors/SmallCrosshair.png";
}
int32_t QXTool_EventSink::GetStatus(const IToolStatusProvider* status)
{
    // A null provider gives 0. Default's return value is ignored, and mResult is what the host
    // receives.
    mResult = status != nullptr ? status->GetOnePointToolStatus() : 0;
    Default();
    return mResult;
}
void QXTool_EventSink::PointAdded()
{
    Default();
}
void QXTool_EventSink::PointRemoved(bool)
{
    Default();
}
void QXTool_EventSink::Draw(IToolDrawProvider*)
{
    Default();
}
void QXTool_EventSink::MouseMove()
{
    Default();
}
void QXTool_EventSink::DoModeEvent(uint32_t, uint32_t, uint32_t)
{
    Default();
}
void QXTool_EventSink::DoDoubleClick()
{
    Default();
}
bool QXTool_EventSink::DrawingDoubleClick()
{
    Default();
    return true;
}
void QXTool_EventSink::GenericStateChange()
{
    Default();
}
int32_t QXTool_EventSink::OnDefaultEvent(intptr_t, intptr_t, intptr_t)
{
    // Unknown events answer 0 unless an override changes mResult.
    mResult = 0;
    Default();
    return mResult;
}
int32_t QXTool_EventSink::Default()
{
    // Does nothing and returns 0 here; every base operation calls it and ignores the return value,
    // so the results those operations give come from mResult alone.
    return 0;
}
} // namespace QXFC::PluginSupport
