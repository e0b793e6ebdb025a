/*
 * Implements the parametric object-type extension. It loads the localized texts of its static
 * parameter and choice tables into a cache in two batched host calls, offers a parameters provider
 * that reads those tables, and hands out event sinks, including ones a derived type defines by
 * identifier. The event sink routes each host action to a virtual operation and keeps the object
 * in hand for the length of the event. QXIIDLess gives identifiers a fixed order for keyed
 * containers.
 */
#include "QXExtensionParametric.h"

#include "Framework/Base/MemoryManager.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "TextTransfer.h"

#include <algorithm>
#include <cstring>

namespace QXFC::PluginSupport
{
using namespace Quadrix::Extension;

// Identifiers are ordered by their first 4 bytes read as one number, then by two 2-byte numbers,
// then by their last 8 bytes compared in turn.
bool QXIIDLess::operator()(const QXIID& a, const QXIID& b) const
{
    // The numbers are stored least significant byte first.
    auto number = [](const QXIID& iid, int first, int size)
    {
        uint32_t n = 0;
        // Reading starts at the highest byte, so bytes 01 00 00 00 give 1 and 00 01 00 00 give
        // 256, and the first compares less.
        for (int i = size - 1; i >= 0; --i)
            n = n << 8 | iid.bytes[first + i];
        return n;
    };
    for (auto [first, size] : {std::pair{0, 4}, std::pair{4, 2}, std::pair{6, 2}})
        if (number(a, first, size) != number(b, first, size))
            return number(a, first, size) < number(b, first, size);
    return std::memcmp(a.bytes + 8, b.bytes + 8, 8) < 0;
}

QXExtensionParametric::QXExtensionParametric(CallBackBlock* cbp, const SParametricDef& def,
                                             const SParametricParamDef* params,
                                             const SParametricParamChc* choices)
    : mCBP(cbp), mDef(&def), mParams(params), mChoices(choices)
{
    gCBP = cbp;
    mLocalizedName.Load(def.nameListID, def.nameIndex, kEmptyNotAllowed);

    std::vector<SSTRResource> keys;
    // Each key is asked for once: it is skipped when already cached or already waiting in this
    // batch.
    auto collect = [&](const SSTRResource& key)
    {
        if (mStrings.count(key) == 0 && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    };
    // Parameters end at the first entry with a null name, and that count bounds every provider
    // index.
    for (const SParametricParamDef* p = mParams; p != nullptr && p->name != nullptr; ++p)
    {
        ++mParamCount;
        collect({p->textListID, p->textIndex});
    }
    // Each table costs one host call rather than one call per text.
    LoadStrings(keys);

    // Cleared so that the second batch asks only for choice texts the first did not cache.
    keys.clear();
    for (const SParametricParamChc* c = mChoices; c != nullptr && c->choicesID != 0; ++c)
    {
        collect({c->textListID, c->textIndex});
        // emplace keeps an existing key, so each choices identifier maps to its first entry in the
        // table.
        mChoiceLists.emplace(c->choicesID, c); // the first entry of each list
    }
    LoadStrings(keys);
}

QXExtensionParametric::~QXExtensionParametric()
{
    // The host destroys an extension whatever its count, and the sink holds a
    // reference on it: what remains of the sinks goes with it.
    DisposeSinks();
}

void QXExtensionParametric::LoadStrings(const std::vector<SSTRResource>& keys)
{
    if (keys.empty()) return;
    std::vector<int16_t> listIDs, indexes;
    for (const SSTRResource& key : keys)
    {
        listIDs.push_back(key.listID);
        indexes.push_back(key.index);
    }
    std::vector<TXString> texts;
    TXStringListOut out(texts);
    QXFC::SDK().GetResourceStrings(listIDs.data(), indexes.data(), static_cast<uint32_t>(keys.size()), out,
                                   true, true);
    // A key already cached keeps its first string; a host that answers fewer leaves the rest empty.
    for (size_t i = 0; i < keys.size() && i < texts.size(); ++i)
        mStrings.emplace(keys[i], texts[i]);
}

const TXString& QXExtensionParametric::GetCachedString(const SSTRResource& key) const
{
    auto found = mStrings.find(key);
    // A missing key answers the member mEmpty, so the returned reference stays valid after the
    // call.
    return found != mStrings.end() ? found->second : mEmpty;
}

void QXExtensionParametric::SetLocalizedParamDef(short listID)
{
    for (const SParametricParamDef* p = mParams; p != nullptr && p->name != nullptr; ++p)
    {
        TXString text;
        TXStringOut out(text);
        // Each parameter's index is looked up in the given list, but the text is stored under the
        // parameter's own list and index, which is where the provider reads it.
        QXFC::SDK().GetResourceString(out, listID, p->textIndex, true, true);
        // An empty answer keeps whatever text was cached before.
        if (!text.IsEmpty()) mStrings[{p->textListID, p->textIndex}] = text;
    }
}

void QXExtensionParametric::SetLocalizedParamChc(short listID)
{
    for (const SParametricParamChc* c = mChoices; c != nullptr && c->choicesID != 0; ++c)
    {
        TXString text;
        TXStringOut out(text);
        // As for parameters: the choice's index is looked up in listID and stored under its own
        // key, only when the text is not empty.
        QXFC::SDK().GetResourceString(out, listID, c->textIndex, true, true);
        if (!text.IsEmpty()) mStrings[{c->textListID, c->textIndex}] = text;
    }
}

void QXExtensionParametric::GetResetModeOnMove(bool& reset1, bool& reset2)
{
    reset1 = mDef->resetOnMove1;
    reset2 = mDef->resetOnMove2;
}

void QXExtensionParametric::GetWallInsertMode(bool& mode1, bool& mode2, bool& mode3, bool& mode4)
{
    mode1 = mDef->wallInsert1;
    mode2 = mDef->wallInsert2;
    mode3 = mDef->wallInsert3;
    mode4 = mDef->wallInsert4;
}

IEventSink* QXExtensionParametric::QueryEventSink(const QXIID& iid)
{
    if (iid == IID_ParametricParamsProvider)
    {
        // Made once with no parent, so unlike the menu's chunk provider it holds no reference on
        // the extension; each query adds one reference.
        if (mParamsProvider == nullptr) mParamsProvider = new CParametersProvider(this);
        mParamsProvider->AddRef();
        return mParamsProvider;
    }
    if (iid == IID_LegacyEventSink)
        return KeepEventSink(
            mEventSink, [&] { return CreateLegacyEventSink(this); },
            [&](ILegacyEventSink* made)
            {
                if (auto* sink = dynamic_cast<QXParametric_EventSink*>(made))
                    sink->SetUniversalName(GetUniversalName());
            });
    // Sinks that a derived type defines are cached by identifier after the first query, and each
    // query adds one reference.
    if (auto found = mSinks.find(iid); found != mSinks.end())
    {
        found->second->AddRef();
        return found->second;
    }
    // DefineSinks runs with the wanted identifier in mPendingIID, and whatever it leaves in
    // mPendingSink is taken, which leaves mPendingSink null again.
    mPendingIID = iid;
    mPendingSink = nullptr;
    DefineSinks();
    IEventSink* sink = std::exchange(mPendingSink, nullptr);
    // A query that nothing answers is not cached, so DefineSinks runs again on the next query for
    // that identifier.
    if (sink == nullptr) return nullptr;
    mSinks.emplace(iid, sink);
    sink->AddRef();
    return sink;
}

void QXExtensionParametric::DisposeSinks()
{
    DisposeOwned(mEventSink, 1); // the extension's own reference
    mEventSink = nullptr;
    DisposeOwned(mParamsProvider, 0); // every reference is the host's
    mParamsProvider = nullptr;
    for (auto& [iid, sink] : mSinks)
        DisposeOwned(sink, 0);
    mSinks.clear();
}

void QXExtensionParametric::OnRefCountZero()
{
    DisposeSinks();
    // The interface resource is unloaded only after every sink has been disposed.
    HX_QXUnloadInterfaceResource(this);
}

// ---- Parameters provider ----

QXExtensionParametric::CParametersProvider::CParametersProvider(QXExtensionParametric* extension)
    : QXCOMImpl(nullptr), mExtension(extension)
{
}

const SParametricParamDef* QXExtensionParametric::CParametersProvider::Param(uint32_t index) const
{
    // A provider whose extension is gone, or an index at or past the count, gives null, so the
    // getters answer false or an empty text.
    if (mExtension == nullptr || index >= mExtension->mParamCount) return nullptr;
    return &mExtension->mParams[index];
}

uint32_t QXExtensionParametric::CParametersProvider::GetParamsCount()
{
    return mExtension != nullptr ? mExtension->mParamCount : 0;
}

bool QXExtensionParametric::CParametersProvider::GetParamAt(uint32_t index, IHostTextOut& universalName,
                                                            EFieldStyle& style)
{
    const SParametricParamDef* param = Param(index);
    if (param == nullptr) return false;
    // The conversion works on a copy, so the static table stays as it is.
    TXString name(param->name);
    name.AnsiToMac();
    GiveText(universalName, name);
    style = param->fieldStyle;
    return true;
}

const char* QXExtensionParametric::CParametersProvider::GetParamNameAt(uint32_t index)
{
    const SParametricParamDef* param = Param(index);
    if (param == nullptr) return "";
    return mExtension->GetCachedString({param->textListID, param->textIndex});
}

void QXExtensionParametric::CParametersProvider::GiveDefault(const char* defaultText, IHostTextOut& value)
{
    if (defaultText == nullptr) defaultText = "";
    // A default that does not start with byte 1 is given as it stands, and a null default is given
    // as empty text.
    if (defaultText[0] != 1)
    {
        value.Assign(defaultText, std::strlen(defaultText));
        return;
    }
    // Byte 1, one further byte, then "list,index" of a host string.
    if (defaultText[1] == 0) return;
    const TXString reference(defaultText + 2);
    const int32_t comma = reference.Find(',');
    if (comma < 0) return;
    // For "12,3" the text before the comma gives list 12 and the text after it gives index 3.
    const auto listID = static_cast<short>(reference.atoi());
    const auto index =
        static_cast<short>(reference.Mid(static_cast<uint32_t>(comma) + 1, reference.GetLength()).atoi());
    TXString text;
    text.Load(listID, index, kEmptyAllowed);
    GiveText(value, text);
}

bool QXExtensionParametric::CParametersProvider::GetParamDefValueImperial(uint32_t index, IHostTextOut& value)
{
    const SParametricParamDef* param = Param(index);
    if (param == nullptr) return false;
    GiveDefault(param->imperialDefault, value);
    return true;
}

bool QXExtensionParametric::CParametersProvider::GetParamDefValueMetric(uint32_t index, IHostTextOut& value)
{
    const SParametricParamDef* param = Param(index);
    if (param == nullptr) return false;
    GiveDefault(param->metricDefault, value);
    return true;
}

bool QXExtensionParametric::CParametersProvider::GetParamChoices(uint32_t index, IHostTextListOut& universal,
                                                                 IHostTextListOut& localized)
{
    const SParametricParamDef* param = Param(index);
    if (param == nullptr) return false;
    universal.Clear();
    localized.Clear();
    // A parameter without choices still answers true, with both lists cleared.
    if (param->choicesID <= 0) return true;
    auto first = mExtension->mChoiceLists.find(param->choicesID);
    if (first == mExtension->mChoiceLists.end()) return true;
    // The walk goes on from the first entry of that list while entries keep its identifier and
    // have text, so a list's entries must be contiguous; the table's end entry, whose identifier
    // is 0, also stops it.
    for (const SParametricParamChc* c = first->second; c->choicesID == param->choicesID && c->text != nullptr;
         ++c)
    {
        TXString text(c->text);
        text.AnsiToMac();
        universal.Append(text.GetCharPtr(), text.GetLength());
        // The two lists stay in step: each choice appends one universal and one localized text,
        // the latter empty when it is not cached.
        const TXString& name = mExtension->GetCachedString({c->textListID, c->textIndex});
        localized.Append(name.GetCharPtr(), name.GetLength());
    }
    return true;
}

// ---- Event sink ----

QXParametric_EventSink::QXParametric_EventSink(IQXUnknown* parent) : QXCOMImpl(parent)
{
}

intptr_t QXParametric_EventSink::LegacyMain(intptr_t action, intptr_t message1, intptr_t message2)
{
    MemoryManagerFrame frame;
    // Without a ready frame the event answers 0 and touches no state.
    if (!frame.IsReady()) return 0;
    // A nested event leaves the outer event's object as it found it.
    const TQObjectHandle outerObject =
        std::exchange(mCurrentObject, reinterpret_cast<TQObjectHandle>(message1));
    // InitializeExt runs once, on the first event that gets this far, with the current object
    // already set.
    if (!mInitialized)
    {
        InitializeExt();
        mInitialized = true;
    }
    // Every action receives message2 as its data; message1 is only the object.
    const int32_t answer = Dispatch(action, message2);
    frame.Dump(mUniversalName);
    mCurrentObject = outerObject;
    return answer;
}

int32_t QXParametric_EventSink::Dispatch(intptr_t action, intptr_t data)
{
    switch (action)
    {
    case kParametricAction_Recalculate:
        return Recalculate();
    case kParametricAction_Preference:
        return Preference();
    case kParametricAction_InitXProperties:
        return OnInitXProperties(data);
    case kParametricAction_SpecialEditID:
        // Stored before the call so that OnSpecialEditID can read this event's data.
        mSpecialEditData = data;
        return OnSpecialEditID();
    case kParametricAction_ObjectUIButtonHit:
        return OnObjectUIButtonHit(data);
    case kParametricAction_CursorEvent1:
    case kParametricAction_CursorEvent2:
    case kParametricAction_CursorEvent3:
    case kParametricAction_CursorEvent4:
    case kParametricAction_CursorEvent5:
    case kParametricAction_CursorEvent6:
        return OnCursorEvent(action, data);
    case kParametricAction_WidgetUpdate:
    {
        const auto* call = reinterpret_cast<const ObjectWidgetsUpdateCall*>(data);
        // A missing call or provider answers 0 without calling the override.
        if (call == nullptr || call->widgetsProvider == nullptr) return 0;
        return OnWidgetUpdate(call->widgetsProvider) ? kParametricAnswer_Handled : 0;
    }
    case kParametricAction_GetToolName:
    {
        auto* out = reinterpret_cast<IHostTextOut*>(data);
        if (out == nullptr) return 0;
        const TXString name = OnGetToolName();
        GiveText(*out, name);
        // The name is given even when it is empty, but only a non-empty name answers Handled.
        return name.IsEmpty() ? 0 : kParametricAnswer_Handled;
    }
    case kParametricAction_AddState:
    {
        auto* state = reinterpret_cast<ObjectState*>(data);
        return state != nullptr ? OnAddState(*state) : 0;
    }
    case kParametricAction_ContextMenuInit:
    {
        const auto* call = reinterpret_cast<const ObjectContextMenuInitCall*>(data);
        if (call != nullptr && call->contextMenuProvider != nullptr)
            OnContextMenuInit(call->contextMenuProvider);
        return 0;
    }
    case kParametricAction_ContextMenuEvent:
        if (const auto* event = reinterpret_cast<const ObjectContextMenuEvent*>(data))
            OnContextMenuEvent(*event);
        return 0;
    case kParametricAction_EyedropperPrepareCopy:
        OnEyedropperPrepareCopy(reinterpret_cast<TQObjectHandle>(data));
        return 0;
    case kParametricAction_GetSpecificGeometry:
        if (auto* call = reinterpret_cast<ObjectGetSpecificGeometryCall*>(data))
            call->result = OnGetSpecificGeometry(call->specifier);
        return 0;
    case kParametricAction_EyedropperAfterCopy:
        OnEyedropperAfterCopy(reinterpret_cast<TQObjectHandle>(data));
        return 0;
    default:
        return OnDefaultEvent(action, data);
    }
}
} // namespace QXFC::PluginSupport
