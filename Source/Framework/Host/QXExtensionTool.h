// The tool family of the extension framework: the tool extension, described to
// the host from a static definition record, and the base event sink of every
// tool, which turns the host's numbered tool events into virtual operations and
// hands them the providers of the event.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"
#include "Framework/HostAccess/QXCOMImpl.h"
#include "Quadrix/ExtensionEvents.h"
#include "Quadrix/ExtensionInterfaces.h"
#include "ToolProviders.h"

#include <cstdint>

struct CallBackBlock;

namespace QXFC::PluginSupport
{
// A tool as each derived tool describes it. Texts are host string lists (list,
// index) and a host text resource, loaded at construction; the numbers go to the
// host as they stand, the flags as the getters say.
struct SToolDef
{
    int32_t type;
    const char* parametricName; // may be null
    int32_t pickAndUpdate;      // true when 1
    int32_t needScreenPlane;    // true when 1
    int32_t need3DProjection;   // true when 1
    int32_t use2DCursor;        // true when 0
    int32_t constrainCursor;    // true when 0
    int32_t needPerspective;    // true when 1
    int32_t showScreenHints;    // true when 0
    int32_t needsPlanarContext; // true when 0
    int32_t reserved;
    int16_t deprecated15;
    int16_t deprecated16;
    int16_t messageListID, messageIndex;
    int16_t waitMoveDistance;
    int16_t constraintFlags;
    int32_t barDisplay;
    int16_t minimumCompatibleVersion;
    int16_t titleListID, titleIndex;
    int16_t categoryListID, categoryIndex;
    int16_t helpTextID; // above 0: from the module's resources; below 0: from any
    uint16_t version1, version2, version3;
    const char* contextualHelpID; // may be null
    const char* iconSpec;
    const char* defaultCursorImageSpec;
};

class QXExtensionTool : public QXCOMImmediateImpl<Quadrix::Extension::IExtension2Tool>
{
public:
    QXExtensionTool(CallBackBlock* cbp, const SToolDef& def);
    ~QXExtensionTool() override;
    QXExtensionTool(const QXExtensionTool&) = delete;
    QXExtensionTool& operator=(const QXExtensionTool&) = delete;

    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID& iid) override;
    int32_t GetType() override { return mDef->type; }
    const char* GetTitle() override { return mTitle; }
    const char* GetCategory() override { return mCategory; }
    const char* GetHelpText() override { return mHelpText; }
    const char* GetMessage() override { return mMessage; }
    const char* GetContextualHelpID() override { return mContextualHelpID; }
    const char* GetParametricName() override { return mParametricName; }
    bool GetPickAndUpdate() override { return mDef->pickAndUpdate == 1; }
    bool GetNeedScreenPlane() override { return mDef->needScreenPlane == 1; }
    bool GetNeed3DProjection() override { return mDef->need3DProjection == 1; }
    bool GetUse2DCursor() override { return mDef->use2DCursor == 0; }
    bool GetConstrainCursor() override { return mDef->constrainCursor == 0; }
    bool GetNeedPerspective() override { return mDef->needPerspective == 1; }
    bool GetShowScreenHints() override { return mDef->showScreenHints == 0; }
    bool GetNeedsPlanarContext() override { return mDef->needsPlanarContext == 0; }
    int16_t Deprecated15() override { return mDef->deprecated15; }
    int16_t Deprecated16() override { return mDef->deprecated16; }
    int16_t GetWaitMoveDistance() override { return mDef->waitMoveDistance; }
    int16_t GetConstraintFlags() override { return mDef->constraintFlags; }
    int32_t GetBarDisplay() override { return mDef->barDisplay; }
    int16_t GetMinimumCompatibleVersion() override { return mDef->minimumCompatibleVersion; }
    void GetVersionInfo(uint16_t& v1, uint16_t& v2, uint16_t& v3) override;
    void GetIconSpec(IHostTextOut& spec) override;
    void GetDefaultCursorImageSpec(IHostTextOut& spec) override;

    CallBackBlock* GetCallBackBlock() const { return mCBP; }

protected:
    void OnRefCountZero() override;
    // The derived tool's own sink (a QXTool_EventSink or a default sink), made on `parent`.
    virtual Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) = 0;
    virtual bool IsLegacyEventSink(const QXIID& iid);

private:
    void DisposeSink();

    CallBackBlock* mCBP;
    const SToolDef* mDef;
    TXString mTitle;
    TXString mCategory;
    TXString mHelpText;
    TXString mMessage;
    TXString mContextualHelpID;
    TXString mParametricName;
    Quadrix::Extension::ILegacyEventSink* mEventSink = nullptr;
};

// Base of every tool's event sink. Operations the derived tool does not override
// call Default, which a default sink hands on to the host's built-in tool.
class QXTool_EventSink : public QXCOMImpl<Quadrix::Extension::ILegacyEventSink>
{
public:
    explicit QXTool_EventSink(IQXUnknown* parent);

    intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) override;

    void SetUniversalName(const TXString& name) { mUniversalName = name; }
    const TXString& GetUniversalName() const { return mUniversalName; }
    int32_t GetResult() const { return mResult; }
    void SetResult(int32_t result) { mResult = result; }
    intptr_t GetMessage1() const { return mMessage1; }
    intptr_t GetMessage2() const { return mMessage2; }
    // The mode bar of the event in hand; null outside events.
    IToolModeBarProvider* GetModeBarProvider() const { return mModeBarProvider; }
    // Handed to the host after this and every later event while it is not empty.
    void SetModeBarHelpText(const TXString& text) { mModeBarHelpText = text; }
    // Where the event's providers come from.
    void SetProviderFactory(IToolProviderFactory& factory) { mProviders = &factory; }

    // ---- Tool points (a point the host does not fill comes back as kMaxLegalWorldCoord) ----
    int32_t GetToolPointsCount() const;
    bool ClearAllToolPoints() const;
    Math::QXPoint2D GetToolPt2D(int16_t index) const;
    Math::QXPoint3D GetToolPt3D(int16_t index) const;
    bool GetToolPtCurren2D(Math::QXPoint2D& point) const;
    bool GetToolPtCurren3D(Math::QXPoint3D& point) const;
    bool PopLastToolPt() const;

    // ---- Hot spots and snap geometry ----
    int32_t HotSpotAdd(int16_t type, const Math::QXPoint3D& point, const TXString& cursorSpec) const;
    int32_t HotSpotAdd(int16_t type, const Math::QXPoint3D& point, const TXString& cursorSpec,
                       const TXString& tip) const;
    int32_t HotSpotTrack(bool& onHotSpot, Math::QXPoint3D& point) const;
    void HotSpotRemove(int32_t hotSpotID) const;
    int32_t SnapGeometryAdd(TQObjectHandle object) const;
    void SnapGeometryRemove(int32_t geometryID) const;

    // ---- Events ----
    virtual void OnInitXProperties(IToolPropertiesProvider* provider);
    virtual void OnSelectionChange();
    virtual void OnCustomBar_Setup();
    virtual void OnCustomBar_Setdown();
    virtual void OnCustomBar_UpdateValues();
    virtual void OnCustomBar_LockValue(uint32_t fieldIndex, const TXString& value);
    virtual void OnCustomBar_UnlockValue(uint32_t fieldIndex);
    virtual bool DoSetUp(bool restore, const IToolModeBarInitProvider* modeBar);
    virtual void DoSetDown(bool suspend, const IToolModeBarInitProvider* modeBar);
    virtual void DoDrawScrMod();
    virtual void DoUndrawScrMod();
    virtual void OnToolInitByObject(TQObjectHandle object, const IToolModeBarProvider* modeBar);
    virtual void GetCursorSpecifier(TXString& spec);
    virtual int32_t GetStatus(const IToolStatusProvider* status);
    virtual void PointAdded();
    // `allPoints`: every point went, else only the last one.
    virtual void PointRemoved(bool allPoints);
    virtual void Draw(IToolDrawProvider* draw);
    virtual void MouseMove();
    virtual void HandleComplete() = 0;
    virtual void DoModeEvent(uint32_t group, uint32_t button, uint32_t data);
    virtual void DoDoubleClick();
    virtual bool DrawingDoubleClick();
    virtual void GenericStateChange();
    virtual int32_t OnDefaultEvent(intptr_t action, intptr_t message1, intptr_t message2);
    virtual int32_t Default();

protected:
    int32_t mResult = 0;

private:
    int32_t Dispatch(intptr_t action, intptr_t message1, intptr_t message2);
    void DispatchCustomBar(intptr_t record);

    IToolProviderFactory* mProviders;
    IToolModeBarProvider* mModeBarProvider = nullptr;
    intptr_t mMessage1 = 0;
    intptr_t mMessage2 = 0;
    TXString mUniversalName;
    TXString mModeBarHelpText;
};
} // namespace QXFC::PluginSupport
