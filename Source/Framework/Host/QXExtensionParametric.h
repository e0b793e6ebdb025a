// The parametric family of the extension framework: the parametric object type,
// described to the host from static tables of its definition, parameters and
// choices with every user-visible text taken from host string lists; the
// provider that serves the parameters to the host; and the base event sink of
// every object type.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/HostAccess/QXCOMImpl.h"
#include "Quadrix/ExtensionEvents.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <cstdint>
#include <map>
#include <vector>

struct CallBackBlock;

namespace QXFC::PluginSupport
{
using Quadrix::Extension::EFieldStyle;

struct SParametricDef
{
    int16_t nameListID, nameIndex; // the localized object name
    int32_t objectType;
    bool resetOnMove1, resetOnMove2;
    bool wallInsert1, wallInsert2, wallInsert3, wallInsert4;
};

// One parameter; a table of them ends at the first entry whose name is null.
struct SParametricParamDef
{
    const char* name; // universal
    int16_t textListID, textIndex;
    // A default is the text itself, or byte 1, one further byte and "list,index"
    // naming a host string.
    const char* imperialDefault;
    const char* metricDefault;
    EFieldStyle fieldStyle;
    int16_t choicesID; // 0 or less: no choices
};

// One choice; the entries of one list stand together, and the table ends at the
// first entry whose choices ID is 0.
struct SParametricParamChc
{
    int16_t choicesID;
    const char* text; // universal; null ends the list early
    int16_t textListID, textIndex;
};

// The key of one host string.
struct SSTRResource
{
    int16_t listID;
    int16_t index;
    friend auto operator<=>(const SSTRResource&, const SSTRResource&) = default;
};

// Orders identifiers as their numbers: the 32-bit one, the two 16-bit ones, then
// the last eight bytes.
struct QXIIDLess
{
    bool operator()(const QXIID& a, const QXIID& b) const;
};

class QXExtensionParametric : public QXCOMImmediateImpl<Quadrix::Extension::IExtensionParametric>
{
public:
    class CParametersProvider;

    QXExtensionParametric(CallBackBlock* cbp, const SParametricDef& def, const SParametricParamDef* params,
                          const SParametricParamChc* choices);
    ~QXExtensionParametric() override;
    QXExtensionParametric(const QXExtensionParametric&) = delete;
    QXExtensionParametric& operator=(const QXExtensionParametric&) = delete;

    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID& iid) override;
    const char* GetLocalizedName() override { return mLocalizedName; }
    int32_t GetObjectType() override { return mDef->objectType; }
    void GetResetModeOnMove(bool& reset1, bool& reset2) override;
    void GetWallInsertMode(bool& mode1, bool& mode2, bool& mode3, bool& mode4) override;

    // Switch every parameter name, or every choice text, to the same index of another string list.
    virtual void SetLocalizedParamDef(short listID);
    virtual void SetLocalizedParamChc(short listID);

    CallBackBlock* GetCallBackBlock() const { return mCBP; }
    uint32_t GetParamsCount() const { return mParamCount; }
    // The cached text of a key; the empty text when there is none.
    const TXString& GetCachedString(const SSTRResource& key) const;

protected:
    void OnRefCountZero() override;
    // The object type's own sink (a QXParametric_EventSink), made on `parent`.
    virtual Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) = 0;
    // Asked for a sink of another identifier (GetPendingSinkRequest): a derived type
    // that serves it makes the sink and hands it to SetPendingSink.
    virtual void DefineSinks() {}
    const QXIID& GetPendingSinkRequest() const { return mPendingIID; }
    void SetPendingSink(Quadrix::Extension::IEventSink* sink) { mPendingSink = sink; }

private:
    friend class CParametersProvider;

    void LoadStrings(const std::vector<SSTRResource>& keys);
    void DisposeSinks();

    CallBackBlock* mCBP;
    const SParametricDef* mDef;
    TXString mLocalizedName;
    std::map<SSTRResource, TXString> mStrings;
    uint32_t mParamCount = 0;
    const SParametricParamDef* mParams;
    const SParametricParamChc* mChoices;
    std::map<int16_t, const SParametricParamChc*> mChoiceLists;
    TXString mEmpty;
    CParametersProvider* mParamsProvider = nullptr;
    Quadrix::Extension::ILegacyEventSink* mEventSink = nullptr;
    std::map<QXIID, Quadrix::Extension::IEventSink*, QXIIDLess> mSinks;
    QXIID mPendingIID{};
    Quadrix::Extension::IEventSink* mPendingSink = nullptr;
};

// The parameters as the host reads them. It keeps no reference on its extension.
class QXExtensionParametric::CParametersProvider
    : public QXCOMImpl<Quadrix::Extension::IParametricParamsProvider>
{
public:
    explicit CParametersProvider(QXExtensionParametric* extension);

    uint32_t GetParamsCount() override;
    bool GetParamAt(uint32_t index, IHostTextOut& universalName, EFieldStyle& style) override;
    const char* GetParamNameAt(uint32_t index) override;
    bool GetParamDefValueImperial(uint32_t index, IHostTextOut& value) override;
    bool GetParamDefValueMetric(uint32_t index, IHostTextOut& value) override;
    bool GetParamChoices(uint32_t index, IHostTextListOut& universal, IHostTextListOut& localized) override;

protected:
    void OnOwnerGone() override { mExtension = nullptr; }

private:
    const SParametricParamDef* Param(uint32_t index) const;
    static void GiveDefault(const char* defaultText, IHostTextOut& value);

    QXExtensionParametric* mExtension;
};

// Base of every object type's event sink: turns the host's object events into
// virtual operations, with the event's object as the current object.
class QXParametric_EventSink : public QXCOMImpl<Quadrix::Extension::ILegacyEventSink>
{
public:
    explicit QXParametric_EventSink(IQXUnknown* parent);

    intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) override;

    void SetUniversalName(const TXString& name) { mUniversalName = name; }
    const TXString& GetUniversalName() const { return mUniversalName; }
    // The object of the event in hand.
    TQObjectHandle GetCurrentObject() const { return mCurrentObject; }
    intptr_t GetSpecialEditData() const { return mSpecialEditData; }
    bool IsInitialized() const { return mInitialized; }

    virtual void InitializeExt() {}
    virtual void DeinitializeExt() {}
    virtual int32_t Recalculate() { return 0; }
    virtual int32_t Preference() { return Quadrix::Extension::kParametricAnswer_NoPreference; }
    virtual int32_t OnInitXProperties(intptr_t /*propertyReference*/) { return 0; }
    virtual int32_t OnSpecialEditID() { return 0; }
    virtual int32_t OnObjectUIButtonHit(intptr_t /*button*/) { return 0; }
    virtual bool OnWidgetUpdate(Quadrix::Extension::IWidgetsProvider*) { return false; }
    virtual int32_t OnAddState(Quadrix::Extension::ObjectState&) { return 0; }
    virtual int32_t OnCursorEvent(intptr_t /*action*/, intptr_t /*data*/) { return 0; }
    virtual TXString OnGetToolName() { return TXString(); }
    virtual void OnContextMenuInit(Quadrix::Extension::IContextMenuProvider*) {}
    virtual void OnContextMenuEvent(const Quadrix::Extension::ObjectContextMenuEvent&) {}
    virtual void OnEyedropperPrepareCopy(TQObjectHandle) {}
    virtual void OnEyedropperAfterCopy(TQObjectHandle) {}
    virtual TQObjectHandle
    OnGetSpecificGeometry(Quadrix::Extension::ObjectGetSpecificGeometryCall::ESpecifier)
    {
        return nullptr;
    }
    virtual int32_t OnDefaultEvent(intptr_t /*action*/, intptr_t /*data*/) { return 0; }
    virtual intptr_t GetUserData() { return 0; }
    virtual void SetUserData(intptr_t) {}

private:
    int32_t Dispatch(intptr_t action, intptr_t data);

    TQObjectHandle mCurrentObject = nullptr;
    TXString mUniversalName;
    bool mInitialized = false;
    intptr_t mSpecialEditData = 0;
};
} // namespace QXFC::PluginSupport
