/*
 * Tests parametric object-type extensions: the object definition, the parameter and choice tables,
 * the localized strings loaded in batches, the parameters provider, sinks that are made once plus
 * extra sinks served through DefineSinks, and the unload and delete notice at count zero. The
 * object sink's tests cover how each legacy action maps to an operation and what it answers,
 * initialization on the first event, and which object is current during nested events.
 * RecordingObjectSink logs each operation with one value through Note, and each operation answers
 * a distinct number so a case table shows which one ran. The final test checks the ordering that
 * QXIIDLess gives interface identifiers.
 */
#include "ExtensionTestSupport.h"

#include "Framework/Host/QXExtensionParametric.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace QXFC::PluginSupport;
using namespace Quadrix::Extension;
using StandIn::SDKOp::GetResourceStrings;

class RecordingObjectSink : public QXParametric_EventSink
{
public:
    using QXParametric_EventSink::QXParametric_EventSink;

    void InitializeExt() override { calls.push_back("InitializeExt"); }
    int32_t Recalculate() override
    {
        calls.push_back("Recalculate");
        // The current object is recorded before and after the hook, so a nested event inside it
        // shows whether the outer object is restored.
        objects.push_back(GetCurrentObject());
        if (onRecalculate) onRecalculate();
        objects.push_back(GetCurrentObject());
        return 11;
    }
    int32_t OnInitXProperties(intptr_t data) override { return Note("OnInitXProperties", data, 12); }
    int32_t OnSpecialEditID() override { return Note("OnSpecialEditID", GetSpecialEditData(), 13); }
    int32_t OnObjectUIButtonHit(intptr_t button) override { return Note("OnObjectUIButtonHit", button, 14); }
    bool OnWidgetUpdate(IWidgetsProvider* p) override
    {
        Note("OnWidgetUpdate", p != nullptr, 0);
        return widgetAnswer;
    }
    int32_t OnAddState(ObjectState& state) override { return Note("OnAddState", state.state, 15); }
    int32_t OnCursorEvent(intptr_t action, intptr_t data) override
    {
        return Note("OnCursorEvent " + std::to_string(action), data, 16);
    }
    TXString OnGetToolName() override
    {
        Note("OnGetToolName", 0, 0);
        return toolName;
    }
    void OnContextMenuInit(IContextMenuProvider* p) override { Note("OnContextMenuInit", p != nullptr, 0); }
    void OnContextMenuEvent(const ObjectContextMenuEvent& e) override
    {
        Note("OnContextMenuEvent", e.itemID, 0);
    }
    void OnEyedropperPrepareCopy(TQObjectHandle h) override
    {
        Note("OnEyedropperPrepareCopy", reinterpret_cast<intptr_t>(h), 0);
    }
    void OnEyedropperAfterCopy(TQObjectHandle h) override
    {
        Note("OnEyedropperAfterCopy", reinterpret_cast<intptr_t>(h), 0);
    }
    TQObjectHandle OnGetSpecificGeometry(ObjectGetSpecificGeometryCall::ESpecifier s) override
    {
        Note("OnGetSpecificGeometry", s, 0);
        return reinterpret_cast<TQObjectHandle>(0x5000);
    }
    int32_t OnDefaultEvent(intptr_t action, intptr_t data) override
    {
        return Note("OnDefaultEvent " + std::to_string(action), data, 17);
    }

    // Logs the operation name with the value and returns the given answer, so each override fits
    // on one line.
    int32_t Note(const std::string& call, intptr_t value, int32_t answer)
    {
        calls.push_back(call + " " + std::to_string(value));
        return answer;
    }

    std::vector<std::string> calls;
    std::vector<TQObjectHandle> objects;
    bool widgetAnswer = true;
    TXString toolName;
    std::function<void()> onRecalculate;
};

class TestObjectType : public QXExtensionParametric
{
public:
    using QXExtensionParametric::QXExtensionParametric;
    const char* GetUniversalName() override { return "TestObject"; }
    int32_t GetVersion() override { return 1; }
    ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override
    {
        return new RecordingObjectSink(parent);
    }

    // Serves one further sink identifier.
    void DefineSinks() override
    {
        ++defineCalls;
        // The framework calls DefineSinks for an identifier it has no sink for.
        // GetPendingSinkRequest names the identifier being asked for, and SetPendingSink supplies
        // the answer.
        if (GetPendingSinkRequest() == kExtraSinkID) SetPendingSink(new RecordingObjectSink(nullptr));
    }

    static constexpr QXIID kExtraSinkID = {{9, 9, 9}};
    int defineCalls = 0;
};

constexpr short kNames = 30300;
constexpr short kChoiceNames = 30301;
constexpr short kOtherNames = 30302;

// Traced through the tests: the names list, localized name entry 1, object type 77, the
// reset-on-move pair (true, false) and the four wall-insert flags (false, true, false, true).
constexpr SParametricDef kObjectDef = {kNames, 1, 77, true, false, false, true, false, true};
// Each row gives a universal name, the list and entry of its localized name, imperial and metric
// defaults, a field style and a choices list ID. The all-null row ends the table, so there are
// four parameters.
constexpr SParametricParamDef kParams[] = {
    {"Width", kNames, 2, "12", "30", 7, 0},
    {"Kind", kNames, 3,
     "\x01\x05"
     "30301,2",
     "\x01", 8, 5},
    {"Alias", kNames, 2,
     "\x01\x05"
     "30301",
     "", 4, 6}, // the same name as Width; choices ID without a list
    {"None", kNames, 4, nullptr, "", 4, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
// Each row names its choices list ID, a universal text, and the list and entry of its localized
// text. The zero row ends the table.
constexpr SParametricParamChc kChoices[] = {
    {5, "Round", kChoiceNames, 1},
    {5, "Square", kChoiceNames, 2},
    {7, "Other", kChoiceNames, 3},
    {0, nullptr, 0, 0},
};

class ParametricExtensionTest : public ExtensionTest
{
protected:
    ParametricExtensionTest()
    {
        host.Resources().DefineStringList(kNames, {"Test Object", "Breite", "Art", "Keine"});
        host.Resources().DefineStringList(kChoiceNames, {"Rund", "Eckig", "Andere"});
        host.Resources().DefineStringList(kOtherNames, {"", "Width (other)", "Kind (other)"});
    }

    RecordingObjectSink* SinkOf(TestObjectType& type)
    {
        return static_cast<RecordingObjectSink*>(type.QueryEventSink(IID_LegacyEventSink));
    }
};

TEST_F(ParametricExtensionTest, DescribesTheObjectTypeAndLoadsItsTextsInTwoBatches)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    EXPECT_STREQ(type.GetLocalizedName(), "Test Object");
    EXPECT_EQ(type.GetObjectType(), 77);
    bool r1 = false, r2 = true;
    type.GetResetModeOnMove(r1, r2);
    EXPECT_TRUE(r1);
    EXPECT_FALSE(r2);
    bool w[4] = {};
    type.GetWallInsertMode(w[0], w[1], w[2], w[3]);
    EXPECT_EQ((std::vector<bool>{w[0], w[1], w[2], w[3]}), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(type.GetParamsCount(), 4u);

    // Width and Alias share their name: it is asked for once.
    const auto batches = host.SDK().CallsOf(GetResourceStrings);
    ASSERT_EQ(batches.size(), 2u);
    // Name entries 2, 3 and 4 are each requested once, although Width and Alias both use entry 2,
    // and choice entries 1 to 3 come in a second batch.
    EXPECT_EQ(batches[0].numbers, (std::vector<intptr_t>{3, 1, 1, kNames, 2, kNames, 3, kNames, 4}));
    EXPECT_EQ(batches[1].numbers,
              (std::vector<intptr_t>{3, 1, 1, kChoiceNames, 1, kChoiceNames, 2, kChoiceNames, 3}));
    EXPECT_EQ(type.GetCachedString({kNames, 2}), "Breite");
    EXPECT_EQ(type.GetCachedString({kChoiceNames, 3}), "Andere");

    TestObjectType bare(cbp(), kObjectDef, nullptr, nullptr);
    EXPECT_EQ(bare.GetParamsCount(), 0u);
    // Without tables no further batch is requested.
    EXPECT_EQ(host.SDK().CallsOf(GetResourceStrings).size(), 2u); // nothing to ask for
}

TEST_F(ParametricExtensionTest, ProviderServesTheParametersAndRefusesIndexesPastThem)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    auto* provider =
        static_cast<IParametricParamsProvider*>(type.QueryEventSink(IID_ParametricParamsProvider));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(type.QueryEventSink(IID_ParametricParamsProvider), provider);
    // Like the menu's chunk provider, each query adds a reference to one shared provider, but this
    // provider holds no reference on its extension.
    EXPECT_EQ(static_cast<QXExtensionParametric::CParametersProvider*>(provider)->RefCount(), 2);
    EXPECT_EQ(type.RefCount(), 0); // the provider keeps no reference on its extension

    EXPECT_EQ(provider->GetParamsCount(), 4u);
    StandIn::TextOut name;
    EFieldStyle style = 0;
    // GetParamAt gives the universal name and field style: for parameter 1 these are "Kind" and 8.
    EXPECT_TRUE(provider->GetParamAt(1, name, style));
    EXPECT_EQ(name.text, "Kind");
    EXPECT_EQ(style, 8);
    // GetParamNameAt gives the localized name: Alias uses entry 2, "Breite".
    EXPECT_STREQ(provider->GetParamNameAt(2), "Breite");

    StandIn::TextOut untouched("keep");
    // Out-of-range indexes answer false and leave the output as it was.
    EXPECT_FALSE(provider->GetParamAt(4, untouched, style));
    EXPECT_FALSE(provider->GetParamDefValueMetric(99, untouched));
    StandIn::TextListOut u, l;
    EXPECT_FALSE(provider->GetParamChoices(0xFFFFFFFF, u, l));
    EXPECT_EQ(untouched.text, "keep");
    EXPECT_STREQ(provider->GetParamNameAt(4), "");
    provider->Release();
    provider->Release();
}

TEST_F(ParametricExtensionTest, DefaultValuesAreTextsOrHostStrings)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    auto* provider =
        static_cast<IParametricParamsProvider*>(type.QueryEventSink(IID_ParametricParamsProvider));
    struct Case
    {
        uint32_t index;
        bool metric;
        const char* expected;
    } cases[] = {
        {0, false, "12"},    // a plain text
        {0, true, "30"},     //
        {1, false, "Eckig"}, // byte 1, a further byte, then "list,index"
        {1, true, "prior"},  // byte 1 then byte 0: left as it was
        {2, false, "prior"}, // no comma: left as it was
        {3, false, ""},      // no default at all
    };
    for (const auto& c : cases)
    {
        StandIn::TextOut value("prior");
        EXPECT_TRUE(c.metric ? provider->GetParamDefValueMetric(c.index, value)
                             : provider->GetParamDefValueImperial(c.index, value));
        EXPECT_EQ(value.text, c.expected) << "parameter " << c.index << (c.metric ? " metric" : " imperial");
    }
    provider->Release();
}

TEST_F(ParametricExtensionTest, ChoicesComeInPairsOfUniversalAndLocalizedTexts)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    auto* provider =
        static_cast<IParametricParamsProvider*>(type.QueryEventSink(IID_ParametricParamsProvider));
    StandIn::TextListOut universal, localized;
    universal.texts = {"stale"};
    // The output lists are replaced, not appended to, and the two lists run in parallel in table
    // order.
    EXPECT_TRUE(provider->GetParamChoices(1, universal, localized));
    EXPECT_EQ(universal.texts, (std::vector<std::string>{"Round", "Square"}));
    EXPECT_EQ(localized.texts, (std::vector<std::string>{"Rund", "Eckig"}));

    // A choices ID with no rows in the table, or none at all, still answers true but with empty
    // lists.
    EXPECT_TRUE(provider->GetParamChoices(2, universal, localized)); // list 6 is not in the table
    EXPECT_TRUE(universal.texts.empty());
    EXPECT_TRUE(localized.texts.empty());
    EXPECT_TRUE(provider->GetParamChoices(0, universal, localized)); // no choices
    EXPECT_TRUE(universal.texts.empty());
    provider->Release();
}

TEST_F(ParametricExtensionTest, TextsSwitchToAnotherListWhereItHasThem)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    // The other list replaces a name only where it has a non-empty entry at the same index, so
    // entry 4 keeps "Keine".
    type.SetLocalizedParamDef(kOtherNames);
    EXPECT_EQ(type.GetCachedString({kNames, 2}), "Width (other)");
    EXPECT_EQ(type.GetCachedString({kNames, 3}), "Kind (other)");
    EXPECT_EQ(type.GetCachedString({kNames, 4}), "Keine"); // the other list has no entry 4
    type.SetLocalizedParamChc(kOtherNames);
    // Entry 1 of the other list is empty, so "Rund" stays, while entry 2 replaces "Eckig".
    EXPECT_EQ(type.GetCachedString({kChoiceNames, 1}), "Rund"); // an empty entry changes nothing
    EXPECT_EQ(type.GetCachedString({kChoiceNames, 2}), "Width (other)");
}

TEST_F(ParametricExtensionTest, SinksAreMadeOnceAndFurtherOnesOnRequest)
{
    // Made with new because the test deletes it itself.
    auto* type = new TestObjectType(cbp(), kObjectDef, kParams, kChoices);
    RecordingObjectSink* sink = SinkOf(*type);
    EXPECT_EQ(SinkOf(*type), sink);
    EXPECT_EQ(sink->RefCount(), 1);
    EXPECT_EQ(sink->GetUniversalName(), "TestObject");

    IEventSink* extra = type->QueryEventSink(TestObjectType::kExtraSinkID);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(type->QueryEventSink(TestObjectType::kExtraSinkID), extra);
    // The extra sink is cached after the first request, so DefineSinks runs once for it and runs
    // again only for an unknown identifier, which gets nullptr.
    EXPECT_EQ(type->defineCalls, 1);
    EXPECT_EQ(type->QueryEventSink(QXIID{{1}}), nullptr);
    EXPECT_EQ(type->defineCalls, 2);

    extra->Release();
    auto* provider = type->QueryEventSink(IID_ParametricParamsProvider);
    delete type; // action -5: the host still holds one reference to `extra` and to the provider
    // The references the host still holds can be released to zero after the type is deleted.
    EXPECT_EQ(extra->Release(), 0u);
    EXPECT_EQ(provider->Release(), 0u);
}

TEST_F(ParametricExtensionTest, AtCountZeroTheTypeLetsGoOfItsSinksAndUnloads)
{
    TestObjectType type(cbp(), kObjectDef, kParams, kChoices);
    // The provider is released first, so it holds no reference when the type reaches zero.
    type.QueryEventSink(IID_ParametricParamsProvider)->Release();
    type.AddRef();
    EXPECT_EQ(type.Release(), 0u);
    // Reaching zero unloads this type's resources and sends one delete notice.
    EXPECT_EQ(host.Registry().ResourceUnloads(), (std::vector<IQXUnknown*>{&type}));
    EXPECT_EQ(host.Registry().DeleteNotices().size(), 1u);
}

struct ObjectEventCase
{
    intptr_t action;
    intptr_t data;
    intptr_t answer;
    std::vector<std::string> calls;
};

TEST_F(ParametricExtensionTest, SinkDispatchesEachActionToItsOperation)
{
    // These pointers are only tested against null by the recording sink, which never dereferences
    // them.
    IWidgetsProvider* const widgets = reinterpret_cast<IWidgetsProvider*>(0x700);
    IContextMenuProvider* const menu = reinterpret_cast<IContextMenuProvider*>(0x800);
    ObjectWidgetsUpdateCall widgetCall{{0, 0}, widgets};
    ObjectWidgetsUpdateCall noWidgets{{0, 0}, nullptr};
    ObjectContextMenuInitCall menuCall{0, menu};
    ObjectContextMenuInitCall noMenu{0, nullptr};
    ObjectContextMenuEvent menuEvent{21, 0};
    ObjectState state{31, 0};
    auto word = [](const auto& record) { return reinterpret_cast<intptr_t>(&record); };
    // LegacyMain takes the object as its second argument and the data as its third. Action 4
    // answers -3 without calling anything, and a true widget update answers -8. Records that are
    // null, or that hold a null provider, answer 0 without calling anything. Eyedropper actions
    // pass the data word as the handle (0x600 is 1536), and every unlisted action goes to
    // OnDefaultEvent.
    const ObjectEventCase cases[] = {
        {3, 0, 11, {"Recalculate"}},
        {4, 0, -3, {}},
        {5, 99, 12, {"OnInitXProperties 99"}},
        {7, 98, 13, {"OnSpecialEditID 98"}},
        {35, 2, 14, {"OnObjectUIButtonHit 2"}},
        {36, 1, 16, {"OnCursorEvent 36 1"}},
        {37, 1, 16, {"OnCursorEvent 37 1"}},
        {38, 1, 16, {"OnCursorEvent 38 1"}},
        {39, 1, 16, {"OnCursorEvent 39 1"}},
        {40, 1, 16, {"OnCursorEvent 40 1"}},
        {50, 1, 16, {"OnCursorEvent 50 1"}},
        {41, word(widgetCall), -8, {"OnWidgetUpdate 1"}},
        {41, word(noWidgets), 0, {}},
        {41, 0, 0, {}},
        {44, word(state), 15, {"OnAddState 31"}},
        {44, 0, 0, {}},
        {45, word(menuCall), 0, {"OnContextMenuInit 1"}},
        {45, word(noMenu), 0, {}},
        {46, word(menuEvent), 0, {"OnContextMenuEvent 21"}},
        {46, 0, 0, {}},
        {48, 0x600, 0, {"OnEyedropperPrepareCopy 1536"}},
        {49, 0, 0, {}},
        {51, 0x601, 0, {"OnEyedropperAfterCopy 1537"}},
        {2, 5, 17, {"OnDefaultEvent 2 5"}},
        {6, 5, 17, {"OnDefaultEvent 6 5"}},
        {8, 5, 17, {"OnDefaultEvent 8 5"}},
        {34, 5, 17, {"OnDefaultEvent 34 5"}},
        {42, 5, 17, {"OnDefaultEvent 42 5"}},
        {47, 5, 17, {"OnDefaultEvent 47 5"}},
        {52, 5, 17, {"OnDefaultEvent 52 5"}},
    };
    for (const auto& c : cases)
    {
        TestObjectType type(cbp(), kObjectDef, nullptr, nullptr);
        RecordingObjectSink* sink = SinkOf(type);
        sink->calls.clear();
        // The first event also runs InitializeExt, so it is sent and its log discarded before each
        // case.
        sink->LegacyMain(0, 0, 0); // the first event initializes
        sink->calls.clear();
        EXPECT_EQ(sink->LegacyMain(c.action, 0x100, c.data), c.answer) << "action " << c.action;
        EXPECT_EQ(sink->calls, c.calls) << "action " << c.action;
    }
}

TEST_F(ParametricExtensionTest, ToolNameAndSpecificGeometryAnswerThroughTheirRecords)
{
    TestObjectType type(cbp(), kObjectDef, nullptr, nullptr);
    RecordingObjectSink* sink = SinkOf(type);
    StandIn::TextOut name("old name");
    // Action 43 writes the tool name into the IHostTextOut that the data points to. An empty name
    // empties that text and answers 0, a non-empty one answers -8, and null data answers 0.
    EXPECT_EQ(sink->LegacyMain(43, 0, reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&name))), 0);
    EXPECT_EQ(name.text, ""); // the default name empties the caller's text
    sink->toolName = "Control";
    EXPECT_EQ(sink->LegacyMain(43, 0, reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&name))), -8);
    EXPECT_EQ(name.text, "Control");
    EXPECT_EQ(sink->LegacyMain(43, 0, 0), 0);

    ObjectGetSpecificGeometryCall call{ObjectGetSpecificGeometryCall::kSpecifier_None, 0, nullptr};
    // Action 49 with a record stores the operation's handle in the record's result.
    EXPECT_EQ(sink->LegacyMain(49, 0, reinterpret_cast<intptr_t>(&call)), 0);
    EXPECT_EQ(call.result, reinterpret_cast<TQObjectHandle>(0x5000));
}

TEST_F(ParametricExtensionTest, TheFirstEventOfAnyKindInitializesOnce)
{
    TestObjectType type(cbp(), kObjectDef, nullptr, nullptr);
    RecordingObjectSink* sink = SinkOf(type);
    EXPECT_FALSE(sink->IsInitialized());
    // Even an unknown action runs InitializeExt first, and it does so only on the first event.
    sink->LegacyMain(99, 0, 0);
    sink->LegacyMain(3, 0, 0);
    EXPECT_TRUE(sink->IsInitialized());
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"InitializeExt", "OnDefaultEvent 99 0", "Recalculate"}));
}

TEST_F(ParametricExtensionTest, TheEventsObjectIsCurrentDuringItAndNestedEventsRestoreIt)
{
    TestObjectType type(cbp(), kObjectDef, nullptr, nullptr);
    RecordingObjectSink* sink = SinkOf(type);
    auto handle = [](intptr_t n) { return reinterpret_cast<TQObjectHandle>(n); };
    sink->onRecalculate = [&]
    {
        // The hook clears itself so the nested Recalculate does not nest again.
        sink->onRecalculate = nullptr;
        sink->LegacyMain(3, 0x200, 0);
    };
    sink->LegacyMain(3, 0x100, 0);
    EXPECT_EQ(sink->objects,
              (std::vector<TQObjectHandle>{handle(0x100), handle(0x200), handle(0x200), handle(0x100)}));
    // Outside any event there is no current object.
    EXPECT_EQ(sink->GetCurrentObject(), nullptr);
}

TEST_F(ParametricExtensionTest, WithoutMemoryManagersNothingIsDispatched)
{
    TestObjectType type(cbp(), kObjectDef, nullptr, nullptr);
    RecordingObjectSink* sink = SinkOf(type);
    FailMemoryManagers();
    EXPECT_EQ(sink->LegacyMain(3, 0x100, 0), 0);
    EXPECT_TRUE(sink->calls.empty());
    // With no managers the sink is not even initialized.
    EXPECT_FALSE(sink->IsInitialized());
}

TEST(QXIIDLessTest, OrdersByTheNumbersNotTheBytes)
{
    // Identifiers compare first by bytes 0 to 3 as a 32-bit number, least significant byte first,
    // then by two 16-bit numbers stored the same way, then byte by byte.
    const QXIIDLess less;
    // The 32-bit number is stored least significant byte first: 0x00000100 > 0x000000ff.
    EXPECT_TRUE(less(QXIID{{0xff, 0x00}}, QXIID{{0x00, 0x01}}));
    EXPECT_FALSE(less(QXIID{{0x00, 0x01}}, QXIID{{0xff, 0x00}}));
    // Then the first 16-bit number, then the second, then the bytes in order.
    EXPECT_TRUE(less(QXIID{{0, 0, 0, 0, 0xff, 0x00}}, QXIID{{0, 0, 0, 0, 0x00, 0x01}}));
    EXPECT_TRUE(less(QXIID{{0, 0, 0, 0, 0, 0, 0xff, 0x00}}, QXIID{{0, 0, 0, 0, 0, 0, 0x00, 0x01}}));
    // From byte 8 on the bytes compare in order: 0x01 before 0x02 decides, whatever follows.
    EXPECT_TRUE(
        less(QXIID{{0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0xff}}, QXIID{{0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00}}));
    // Equal identifiers are not less than each other.
    EXPECT_FALSE(less(QXIID{{1, 2, 3}}, QXIID{{1, 2, 3}}));
}
} // namespace
