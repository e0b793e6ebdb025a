/*
 * Tests a tool extension: a TestTool built from an SToolDef, and the RecordingToolSink it makes,
 * whose LegacyMain turns host actions into calls on overridable operations. SinkOf gives each sink
 * the fixture's RecordingProviders, which logs the providers every event asks for and forwards
 * them to the shared factory, but makes its own status provider. The sink adds each operation it
 * reaches to calls, so a test compares that log with the sequence it expects. Host routines,
 * resources and the gSDK pointer come from the fixture's fake host, and a test may replace, remove
 * or clear them.
 */
#include "ExtensionTestSupport.h"

#include "Framework/Host/QXExtensionTool.h"
#include "Framework/Math/QXPoint2D.h"
#include "Framework/Math/QXPoint3D.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace QXFC::PluginSupport;
using namespace Quadrix::Extension;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXPoint3D;

// Providers that say which of them the sink made; the status provider answers 17.
class RecordingProviders final : public IToolProviderFactory
{
public:
    // Fixed answers let the GetStatus case tell this provider's 17 apart from any other source of
    // a status.
    class Status final : public IToolStatusProvider
    {
    public:
        int32_t GetOnePointToolStatus() const override { return 17; }
        int32_t GetTwoPointToolStatus() const override { return 0; }
        int32_t GetThreePointToolStatus() const override { return 0; }
        int32_t GetPolyToolStatus() const override { return 0; }
        int32_t GetClickDragToolStatus() const override { return 0; }
    };

    // Each Make method adds its kind to made before it builds the provider, so a test sees both
    // which providers one event asked for and in what order.
    std::unique_ptr<IToolModeBarProvider> MakeModeBarProvider() override
    {
        made.push_back("modeBar");
        return GetToolProviderFactory().MakeModeBarProvider();
    }
    std::unique_ptr<IToolModeBar2InitProvider> MakeModeBarInitProvider() override
    {
        made.push_back("modeBarInit");
        return GetToolProviderFactory().MakeModeBarInitProvider();
    }
    std::unique_ptr<IToolDrawProvider> MakeDrawProvider() override
    {
        made.push_back("draw");
        return GetToolProviderFactory().MakeDrawProvider();
    }
    std::unique_ptr<IToolStatusProvider> MakeStatusProvider() override
    {
        made.push_back("status");
        return std::make_unique<Status>();
    }
    // The reference is logged with the kind, so the test can check that action 108 passes its
    // first message through: message1 33 gives "properties 33".
    std::unique_ptr<IToolPropertiesProvider> MakePropertiesProvider(int32_t reference) override
    {
        made.push_back("properties " + std::to_string(reference));
        return GetToolProviderFactory().MakePropertiesProvider(reference);
    }

    // Nothing here clears it; the dispatch test clears it after each case.
    std::vector<std::string> made;
};

// Records each operation the dispatch reaches, then does what the base does.
class RecordingToolSink : public QXTool_EventSink
{
public:
    // deaths is optional and not owned; when it is given, the destructor counts its runs so a test
    // can show that the tool destroys its sink exactly once.
    explicit RecordingToolSink(IQXUnknown* parent, int* deaths = nullptr)
        : QXTool_EventSink(parent), mDeaths(deaths)
    {
    }
    ~RecordingToolSink() override
    {
        if (mDeaths != nullptr) ++*mDeaths;
    }

    // The base still runs after the note, so any work the framework does with the properties
    // provider happens too.
    void OnInitXProperties(IToolPropertiesProvider* p) override
    {
        Note("OnInitXProperties", p != nullptr);
        QXTool_EventSink::OnInitXProperties(p);
    }
    void OnSelectionChange() override { Note("OnSelectionChange"); }
    void OnCustomBar_Setup() override { Note("OnCustomBar_Setup"); }
    void OnCustomBar_Setdown() override { Note("OnCustomBar_Setdown"); }
    void OnCustomBar_UpdateValues() override { Note("OnCustomBar_UpdateValues"); }
    void OnCustomBar_LockValue(uint32_t index, const TXString& value) override
    {
        calls.push_back("OnCustomBar_LockValue " + std::to_string(index) + " " + value.GetCharPtr());
    }
    void OnCustomBar_UnlockValue(uint32_t index) override
    {
        calls.push_back("OnCustomBar_UnlockValue " + std::to_string(index));
    }
    // With setUpAnswer false the base is never called and the event answers -1, as
    // SetUpAndDrawingDoubleClickAnswersFollowTheirOperations expects.
    bool DoSetUp(bool restore, const IToolModeBarInitProvider* p) override
    {
        Note(restore ? "DoSetUp restore" : "DoSetUp", p != nullptr);
        return setUpAnswer && QXTool_EventSink::DoSetUp(restore, p);
    }
    void DoSetDown(bool suspend, const IToolModeBarInitProvider* p) override
    {
        Note(suspend ? "DoSetDown suspend" : "DoSetDown", p != nullptr);
    }
    void DoDrawScrMod() override { Note("DoDrawScrMod"); }
    void DoUndrawScrMod() override { Note("DoUndrawScrMod"); }
    void OnToolInitByObject(TQObjectHandle object, const IToolModeBarProvider* p) override
    {
        // The handle is logged as an integer, so a message1 of 0x40 shows as "OnToolInitByObject
        // 64".
        Note("OnToolInitByObject " + std::to_string(reinterpret_cast<intptr_t>(object)), p != nullptr);
    }
    int32_t GetStatus(const IToolStatusProvider* p) override
    {
        Note("GetStatus", p != nullptr);
        // The base asks the status provider, so the answer is whatever that provider gives: 17
        // with RecordingProviders::Status.
        return QXTool_EventSink::GetStatus(p);
    }
    void PointAdded() override { Note("PointAdded"); }
    void PointRemoved(bool popped) override { Note(popped ? "PointRemoved popped" : "PointRemoved"); }
    void Draw(IToolDrawProvider* p) override { Note("Draw", p != nullptr); }
    void MouseMove() override
    {
        Note("MouseMove");
        // The hook lets a test call LegacyMain again from inside an event, to check how nested
        // events behave.
        if (onMouseMove) onMouseMove();
    }
    void HandleComplete() override { Note("HandleComplete"); }
    void DoModeEvent(uint32_t a, uint32_t b, uint32_t c) override
    {
        calls.push_back("DoModeEvent " + std::to_string(a) + " " + std::to_string(b) + " " +
                        std::to_string(c));
    }
    void DoDoubleClick() override { Note("DoDoubleClick"); }
    // The tests expect LegacyMain to answer 8 when this returns true and 2 when it returns false.
    bool DrawingDoubleClick() override
    {
        Note("DrawingDoubleClick");
        return drawingDoubleClickAnswer;
    }
    void GenericStateChange() override
    {
        Note("GenericStateChange");
        SetResult(99); // the event answers 1 all the same
    }
    int32_t OnDefaultEvent(intptr_t action, intptr_t m1, intptr_t m2) override
    {
        calls.push_back("OnDefaultEvent " + std::to_string(action) + " " + std::to_string(m1) + " " +
                        std::to_string(m2));
        // Every unhandled action in the dispatch table expects 0, the answer the base gives here.
        return QXTool_EventSink::OnDefaultEvent(action, m1, m2);
    }

    // With withProvider false the text gains " without provider", so an expected line without that
    // suffix also shows that the provider was not null.
    void Note(const std::string& call, bool withProvider = true)
    {
        calls.push_back(withProvider ? call : call + " without provider");
    }

    std::vector<std::string> calls;
    bool setUpAnswer = true;
    bool drawingDoubleClickAnswer = true;
    std::function<void()> onMouseMove;

private:
    int* mDeaths;
};

class TestTool : public QXExtensionTool
{
public:
    TestTool(CallBackBlock* cbp, const SToolDef& def) : QXExtensionTool(cbp, def) {}
    const char* GetUniversalName() override { return "TestTool"; }
    int32_t GetVersion() override { return 1; }
    // makeSink lets a test put in a sink of its own; otherwise a RecordingToolSink is made that
    // shares this tool's sinkDeaths counter.
    ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override
    {
        return makeSink ? makeSink(parent) : new RecordingToolSink(parent, sinkDeaths);
    }

    std::function<ILegacyEventSink*(IQXUnknown*)> makeSink;
    int* sinkDeaths = nullptr;
};

// One resource id serves the title and category list, the message list and the help text; the
// fixture defines both the list and the text under it.
constexpr short kToolList = 30200;

// The values are picked so each flag's conversion can be seen: the test expects pickAndUpdate 1,
// need3DProjection 1, use2DCursor 0 and showScreenHints 0 to read true, and needScreenPlane 2,
// constrainCursor 1, needPerspective 0 and needsPlanarContext 5 to read false.
SToolDef MakeDef()
{
    SToolDef def{};
    def.type = 3;
    def.parametricName = "SomeObject";
    def.pickAndUpdate = 1;
    def.needScreenPlane = 2; // only 1 means true
    def.need3DProjection = 1;
    def.use2DCursor = 0; // 0 means true
    def.constrainCursor = 1;
    def.needPerspective = 0;
    def.showScreenHints = 0;
    def.needsPlanarContext = 5;
    def.deprecated15 = 15;
    def.deprecated16 = 16;
    def.messageListID = kToolList;
    // Index 3 picks the list's third entry, which is empty; titleIndex 1 and categoryIndex 2 pick
    // "Title" and "Category", so indexes count from 1.
    def.messageIndex = 3;
    def.waitMoveDistance = 4;
    def.constraintFlags = 6;
    def.barDisplay = 7;
    def.minimumCompatibleVersion = 900;
    def.titleListID = kToolList;
    def.titleIndex = 1;
    def.categoryListID = kToolList;
    def.categoryIndex = 2;
    def.helpTextID = kToolList;
    def.version1 = 16;
    def.version2 = 1;
    def.version3 = 2;
    def.contextualHelpID = "ToolHelp";
    def.iconSpec = "Icons/Tool.png";
    // The test expects a null cursor spec to write an empty text, overwriting whatever the
    // caller's output held.
    def.defaultCursorImageSpec = nullptr;
    return def;
}

class ToolExtensionTest : public ExtensionTest
{
protected:
    ToolExtensionTest()
    {
        // The third, empty entry lets the message getter be checked on an empty string.
        host.Resources().DefineStringList(kToolList, {"Title", "Category", ""});
        host.Resources().DefineText(kToolList, "Tool help");
    }

    // QueryEventSink makes the sink on first use. The static_cast needs the tool's sink to be a
    // RecordingToolSink, so SinkOf fits only tools that keep the default makeSink. It then
    // installs the fixture's providers, so each later event logs what it made.
    RecordingToolSink* SinkOf(QXExtensionTool& tool)
    {
        auto* sink = static_cast<RecordingToolSink*>(tool.QueryEventSink(IID_LegacyEventSink));
        sink->SetProviderFactory(providers);
        return sink;
    }

    const SToolDef def = MakeDef();
    // As a fixture member it lives as long as every tool a test makes, and the sinks of those
    // tools keep pointing at it.
    RecordingProviders providers;
};

TEST_F(ToolExtensionTest, DescribesTheToolFromItsDefinition)
{
    // Each getter is checked against its MakeDef value; the text getters read through the
    // resources the fixture defined.
    TestTool tool(cbp(), def);
    EXPECT_EQ(tool.GetType(), 3);
    EXPECT_STREQ(tool.GetTitle(), "Title");
    EXPECT_STREQ(tool.GetCategory(), "Category");
    EXPECT_STREQ(tool.GetMessage(), ""); // an empty entry stays empty for the message
    EXPECT_STREQ(tool.GetHelpText(), "Tool help");
    EXPECT_STREQ(tool.GetContextualHelpID(), "ToolHelp");
    EXPECT_STREQ(tool.GetParametricName(), "SomeObject");
    EXPECT_TRUE(tool.GetPickAndUpdate());
    EXPECT_FALSE(tool.GetNeedScreenPlane());
    EXPECT_TRUE(tool.GetNeed3DProjection());
    EXPECT_TRUE(tool.GetUse2DCursor());
    EXPECT_FALSE(tool.GetConstrainCursor());
    EXPECT_FALSE(tool.GetNeedPerspective());
    EXPECT_TRUE(tool.GetShowScreenHints());
    EXPECT_FALSE(tool.GetNeedsPlanarContext());
    EXPECT_EQ(tool.Deprecated15(), 15);
    EXPECT_EQ(tool.Deprecated16(), 16);
    EXPECT_EQ(tool.GetWaitMoveDistance(), 4);
    EXPECT_EQ(tool.GetConstraintFlags(), 6);
    EXPECT_EQ(tool.GetBarDisplay(), 7);
    EXPECT_EQ(tool.GetMinimumCompatibleVersion(), 900);
    // The three version fields come back through references, in the order version1, version2,
    // version3.
    uint16_t v1 = 0, v2 = 0, v3 = 0;
    tool.GetVersionInfo(v1, v2, v3);
    EXPECT_EQ((std::vector<uint16_t>{v1, v2, v3}), (std::vector<uint16_t>{16, 1, 2}));
    // The cursor output starts as "untouched", so an empty result shows that the getter wrote to
    // it.
    StandIn::TextOut icon, cursor("untouched");
    tool.GetIconSpec(icon);
    tool.GetDefaultCursorImageSpec(cursor);
    EXPECT_EQ(icon.text, "Icons/Tool.png");
    EXPECT_EQ(cursor.text, "");
}

// The resource call of the host, watched: which ids it was asked for and with which flag.
std::vector<std::pair<int, int>> gResourceAsks;

TEST_F(ToolExtensionTest, TextsAreLoadedOnlyWhereTheDefinitionNamesThem)
{
    // A lambda with no captures, so it can serve as a plain host routine. It records each request
    // in the global and answers 0, which is no resource.
    host.Routines().Install<HXRow_GetResource>(
        [](intptr_t, int32_t id, int32_t flag) -> intptr_t
        {
            gResourceAsks.emplace_back(id, flag);
            return 0;
        });
    // The global outlives each test, so it is cleared before this tool is built and only this
    // tool's requests are compared.
    gResourceAsks.clear();
    SToolDef partial = def;
    partial.titleIndex = 0;    // no title
    partial.categoryIndex = 0; // no category
    // The only resource request expected is for this negative id, with flag 0; titles, categories
    // and strings that are absent produce no request.
    partial.helpTextID = -kToolList;
    partial.parametricName = nullptr;
    partial.contextualHelpID = nullptr;
    TestTool tool(cbp(), partial);
    EXPECT_STREQ(tool.GetTitle(), "");
    EXPECT_STREQ(tool.GetCategory(), "");
    EXPECT_STREQ(tool.GetParametricName(), "");
    EXPECT_STREQ(tool.GetContextualHelpID(), "");
    // A negative help text id is looked up beyond the module's own resources.
    EXPECT_EQ(gResourceAsks, (std::vector<std::pair<int, int>>{{-kToolList, 0}}));

    gResourceAsks.clear();
    // A help text id of 0 means there is no help text, so building the tool asks for nothing at
    // all.
    partial.helpTextID = 0;
    TestTool noHelp(cbp(), partial);
    EXPECT_TRUE(gResourceAsks.empty());
}

TEST_F(ToolExtensionTest, TheSinkIsMadeOnceNamedAndReleasedWithTheTool)
{
    int deaths = 0;
    // The tool is on the heap so the test can delete it and then count how many times its sink was
    // destroyed.
    auto* tool = new TestTool(cbp(), def);
    tool->sinkDeaths = &deaths;
    auto* sink = SinkOf(*tool);
    // A second query hands back the same sink; the counts below show that the two queries still
    // leave the sink at one reference.
    EXPECT_EQ(tool->QueryEventSink(IID_LegacyEventSink), sink);
    EXPECT_EQ(sink->RefCount(), 1);
    EXPECT_EQ(tool->RefCount(), 1);
    EXPECT_EQ(sink->GetUniversalName(), "TestTool");
    // The tool answers an interface id it does not serve with null.
    EXPECT_EQ(tool->QueryEventSink(IID_MenuChunk2Provider), nullptr);
    delete tool; // action -5
    EXPECT_EQ(deaths, 1);
}

TEST_F(ToolExtensionTest, AtCountZeroTheToolUnloadsItsResourceAndTheHostIsToldOnce)
{
    // A tool on the stack: the test balances one AddRef against one Release and expects the count
    // to reach 0, the resource to be unloaded and the host to get exactly one delete notice.
    TestTool tool(cbp(), def);
    tool.AddRef();
    EXPECT_EQ(tool.Release(), 0u);
    EXPECT_EQ(host.Registry().ResourceUnloads(), (std::vector<IQXUnknown*>{&tool}));
    EXPECT_EQ(host.Registry().DeleteNotices(), (std::vector<IQXUnknown*>{&tool}));
}

// One row of the dispatch table: the action and the two messages given to LegacyMain, the answer
// it must return, the operations it must log and the providers that must be made after the mode
// bar.
struct ToolEventCase
{
    intptr_t action, message1, message2;
    intptr_t answer;
    std::vector<std::string> calls;
    std::vector<std::string> providers; // besides the event's mode bar
};

TEST_F(ToolExtensionTest, SinkDispatchesEachActionToItsOperation)
{
    // Handled actions answer 1 unless their operation gives the answer; unhandled ones go to
    // OnDefaultEvent and answer 0. For action 7 the rows expect message1 less one, then the low
    // and high halves of message2 each less one, with anything below zero giving 0: message2
    // 0x00030002 gives "1 2" and message1 4 gives 3.
    const ToolEventCase cases[] = {
        {3, 1, 0, 1, {"DoSetUp restore"}, {"modeBarInit"}},
        {3, 0, 0, 1, {"DoSetUp"}, {"modeBarInit"}},
        {4, 1, 0, 1, {"DoSetDown suspend"}, {"modeBarInit"}},
        {7, 0, 0x00030002, 1, {"DoModeEvent 0 1 2"}, {}},
        {7, -5, -1, 1, {"DoModeEvent 0 0 0"}, {}},
        {7, 4, 0x00010000, 1, {"DoModeEvent 3 0 0"}, {}},
        {8, 0, 0, 1, {"DoDoubleClick"}, {}},
        {9, 0, 0, 1, {"DoDrawScrMod"}, {}},
        {10, 0, 0, 1, {"DoUndrawScrMod"}, {}},
        {100, 0, 0, 1, {"PointAdded"}, {}},
        {101, 0, 0, 1, {"MouseMove"}, {}},
        {102, 0, 0, 8, {"DrawingDoubleClick"}, {}},
        {103, 0, 0, 1, {"Draw"}, {"draw"}},
        {104, 0, 0, 1, {"HandleComplete"}, {}},
        {105, 0, 0, 17, {"GetStatus"}, {"status"}},
        {106, 1, 0, 1, {"PointRemoved popped"}, {}},
        {106, 0, 0, 1, {"PointRemoved"}, {}},
        {107, 0, 0, 1, {"GenericStateChange"}, {}},
        {108, 33, 0, 0, {"OnInitXProperties"}, {"properties 33"}},
        {109, 0, 0, 1, {"OnSelectionChange"}, {}},
        {116, 0x40, 0, 1, {"OnToolInitByObject 64"}, {"modeBarInit"}},
        {5, 1, 2, 0, {"OnDefaultEvent 5 1 2"}, {}},
        {6, 0, 0, 0, {"OnDefaultEvent 6 0 0"}, {}},
        {11, 0, 0, 0, {"OnDefaultEvent 11 0 0"}, {}},
        {99, 0, 0, 0, {"OnDefaultEvent 99 0 0"}, {}},
        {110, 0, 0, 0, {"OnDefaultEvent 110 0 0"}, {}},
        {112, 0, 0, 0, {"OnDefaultEvent 112 0 0"}, {}},
        {114, 0, 0, 0, {"OnDefaultEvent 114 0 0"}, {}},
        {115, 0, 0, 0, {"OnDefaultEvent 115 0 0"}, {}},
        {117, 0, 0, 0, {"OnDefaultEvent 117 0 0"}, {}},
        {120, 0, 0, 0, {"OnDefaultEvent 120 0 0"}, {}},
        {122, 0, 0, 0, {"OnDefaultEvent 122 0 0"}, {}},
        {-1, 0, 0, 0, {"OnDefaultEvent -1 0 0"}, {}},
    };
    // A fresh tool for each case, so each sink's log starts empty; providers is shared, so its log
    // is cleared at the end of each pass.
    for (const auto& c : cases)
    {
        TestTool tool(cbp(), def);
        RecordingToolSink* sink = SinkOf(tool);
        EXPECT_EQ(sink->LegacyMain(c.action, c.message1, c.message2), c.answer) << "action " << c.action;
        EXPECT_EQ(sink->calls, c.calls) << "action " << c.action;
        // Every event builds a mode bar provider first, and it is gone again once LegacyMain
        // returns, as the null check below shows.
        std::vector<std::string> made{"modeBar"};
        made.insert(made.end(), c.providers.begin(), c.providers.end());
        EXPECT_EQ(providers.made, made) << "action " << c.action;
        EXPECT_EQ(sink->GetModeBarProvider(), nullptr);
        providers.made.clear();
    }
}

TEST_F(ToolExtensionTest, SetUpAndDrawingDoubleClickAnswersFollowTheirOperations)
{
    TestTool tool(cbp(), def);
    RecordingToolSink* sink = SinkOf(tool);
    sink->setUpAnswer = false;
    // A failed set-up makes the event answer -1.
    EXPECT_EQ(sink->LegacyMain(3, 0, 0), -1);
    sink->drawingDoubleClickAnswer = false;
    // A false DrawingDoubleClick makes the event answer 2, where true gives 8.
    EXPECT_EQ(sink->LegacyMain(102, 0, 0), 2);
}

// Builds the record the lock event decodes: a 16-bit index at kCustomBarLockIndexOffset, then at
// kCustomBarLockTextOffset one length byte followed by the characters. For (7, "12.5") the length
// byte is 4, followed by the four characters.
std::vector<unsigned char> LockValueBytes(int16_t index, const char* text)
{
    std::vector<unsigned char> bytes(kCustomBarLockTextOffset + 1 + std::strlen(text));
    std::memcpy(bytes.data() + kCustomBarLockIndexOffset, &index, sizeof index);
    bytes[kCustomBarLockTextOffset] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(bytes.data() + kCustomBarLockTextOffset + 1, text, std::strlen(text));
    return bytes;
}

TEST_F(ToolExtensionTest, CustomBarEventsAreDecodedAndBadRecordsIgnored)
{
    auto lock = LockValueBytes(7, "12.5");
    // Record kinds 1 to 5 reach setup, setdown, update values, lock and unlock, and unlock takes
    // its index from the second field (12). A lock with no data, kind 9, kind 0 and, below, a null
    // record pointer log nothing, but each event still answers 1.
    const CustomBarEventData records[] = {
        {1, 0}, {2, 0}, {3, 0}, {4, reinterpret_cast<intptr_t>(lock.data())}, {4, 0}, {5, 12}, {9, 0}, {0, 0},
    };
    TestTool tool(cbp(), def);
    RecordingToolSink* sink = SinkOf(tool);
    for (const auto& record : records)
        EXPECT_EQ(sink->LegacyMain(113, reinterpret_cast<intptr_t>(&record), 0), 1);
    EXPECT_EQ(sink->LegacyMain(113, 0, 0), 1);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{
                               "OnCustomBar_Setup", "OnCustomBar_Setdown", "OnCustomBar_UpdateValues",
                               "OnCustomBar_LockValue 7 12.5", "OnCustomBar_UnlockValue 12"}));
}

TEST_F(ToolExtensionTest, CursorEventFillsTheHostsTextOrAnswersOneWithoutIt)
{
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    StandIn::TextOut cursor("old");
    // The pointer is cast to IHostTextOut first, so message1 carries the address of that interface
    // inside TextOut.
    EXPECT_EQ(sink->LegacyMain(121, reinterpret_cast<intptr_t>(static_cast<IHostTextOut*>(&cursor)), 0), 0);
    EXPECT_EQ(cursor.text, "Quadrix/Cursors/SmallCrosshair.png");
    // The same action with no output to fill answers 1 instead of 0.
    EXPECT_EQ(sink->LegacyMain(121, 0, 0), 1);
}

TEST_F(ToolExtensionTest, ModeBarHelpTextGoesToTheHostAfterEveryEventUntilCleared)
{
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    // No help text has been set yet, so the event hands nothing to the SDK.
    sink->LegacyMain(101, 0, 0);
    EXPECT_TRUE(host.SDK().CallsOf(StandIn::SDKOp::SetModeBarHelpText).empty());
    sink->SetModeBarHelpText("Pick a point");
    sink->LegacyMain(101, 0, 0);
    sink->LegacyMain(100, 0, 0);
    auto calls = host.SDK().CallsOf(StandIn::SDKOp::SetModeBarHelpText);
    // The text stays set, so both events after SetModeBarHelpText hand it over again.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].texts, (std::vector<std::string>{"Pick a point"}));
    // An empty text stops the handing over; the next event adds no call.
    sink->SetModeBarHelpText("");
    sink->LegacyMain(101, 0, 0);
    EXPECT_EQ(host.SDK().CallsOf(StandIn::SDKOp::SetModeBarHelpText).size(), 2u);

    sink->SetModeBarHelpText("again");
    gSDK = nullptr; // a host without the SDK: nothing is handed over, nothing breaks
    // The event still answers 1, and the SDK's call count stays at 2.
    EXPECT_EQ(sink->LegacyMain(101, 0, 0), 1);
    EXPECT_EQ(host.SDK().CallsOf(StandIn::SDKOp::SetModeBarHelpText).size(), 2u);
}

TEST_F(ToolExtensionTest, NestedEventsLeaveTheOuterModeBarAndMessagesInPlace)
{
    // The inner LegacyMain, run from inside the outer MouseMove, must leave the outer mode bar
    // provider and message1 in place when it returns; the provider is released only when the outer
    // event ends.
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    IToolModeBarProvider *outer = nullptr, *afterInner = nullptr;
    intptr_t message1AfterInner = 0;
    sink->onMouseMove = [&]
    {
        if (outer != nullptr) return; // the inner event
        outer = sink->GetModeBarProvider();
        sink->LegacyMain(101, 5, 6);
        afterInner = sink->GetModeBarProvider();
        message1AfterInner = sink->GetMessage1();
    };
    sink->LegacyMain(101, 1, 2);
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(afterInner, outer);
    EXPECT_EQ(message1AfterInner, 1);
    EXPECT_EQ(sink->GetModeBarProvider(), nullptr);
}

TEST_F(ToolExtensionTest, ANestedEventKeepsTheOuterAnswer)
{
    // The outer event sets 9 before the nested one runs; the inner event's own answer must not
    // replace it.
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    bool nested = false;
    sink->onMouseMove = [&]
    {
        if (nested) return; // the inner event
        nested = true;
        sink->SetResult(9);
        sink->LegacyMain(101, 5, 6);
    };
    EXPECT_EQ(sink->LegacyMain(101, 1, 2), 9);
    EXPECT_TRUE(nested);
}

TEST_F(ToolExtensionTest, WithoutMemoryManagersTheEventAnswersOne)
{
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    // With memory managers failing, events reach no operation and answer 1, even the status and
    // cursor actions that would otherwise answer differently.
    FailMemoryManagers();
    EXPECT_EQ(sink->LegacyMain(105, 0, 0), 1);
    EXPECT_EQ(sink->LegacyMain(121, 0, 0), 1);
    EXPECT_TRUE(sink->calls.empty());
}

TEST_F(ToolExtensionTest, ToolPointsTheHostDoesNotFillComeBackFarAway)
{
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    // No routines at all: every point stays at the far preset.
    host.Routines().Remove<HXRow_GetNumToolPts>();
    host.Routines().Remove<HXRow_GetToolPt3D>();
    const QXPoint2D p2 = sink->GetToolPt2D(0);
    EXPECT_EQ(p2.x, kMaxLegalWorldCoord);
    EXPECT_EQ(p2.y, kMaxLegalWorldCoord);
    EXPECT_EQ(sink->GetToolPt3D(0).z, kMaxLegalWorldCoord);
    QXPoint2D current;
    EXPECT_FALSE(sink->GetToolPtCurren2D(current));
    EXPECT_EQ(current.x, kMaxLegalWorldCoord);
    EXPECT_EQ(sink->GetToolPointsCount(), -1);

    // Fills only index 1; for other indexes it answers 0 without writing, so the preset remains.
    host.Routines().Install<HXRow_GetToolPt2D>(
        [](intptr_t index, WorldPt* out) -> Boolean
        {
            if (index != 1) return 0; // answers without writing
            *out = WorldPt{20, 10};
            return 1;
        });
    host.Routines().Install<HXRow_GetToolPtCurrent3D>(
        [](WorldPt3* out, int32_t) -> Boolean
        {
            *out = WorldPt3{1, 2, 3};
            return 1;
        });
    const QXPoint2D filled = sink->GetToolPt2D(1);
    // WorldPt{20, 10} reads back as x 10, y 20, so the first WorldPt member here is the y value.
    EXPECT_EQ(filled.x, 10);
    EXPECT_EQ(filled.y, 20);
    EXPECT_EQ(sink->GetToolPt2D(0).x, kMaxLegalWorldCoord);
    QXPoint3D current3;
    EXPECT_TRUE(sink->GetToolPtCurren3D(current3));
    EXPECT_EQ(current3.z, 3);
}

TEST_F(ToolExtensionTest, HotSpotsGoThroughTheSDK)
{
    TestTool tool(cbp(), def);
    auto* sink = SinkOf(tool);
    // The fake SDK hands out hot spot ids 1, 2 and so on; HotSpotAdd answers the id, and with no
    // tip it passes an empty second text.
    EXPECT_EQ(sink->HotSpotAdd(2, QXPoint3D(1, 2, 3), "Cursor"), 1);
    EXPECT_EQ(sink->HotSpotAdd(3, QXPoint3D(0, 0, 0), "C", "Tip"), 2);
    const auto adds = host.SDK().CallsOf(StandIn::SDKOp::AddToolHotSpot);
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0].texts, (std::vector<std::string>{"Cursor", ""}));
    EXPECT_EQ(adds[0].numbers[0], 2);
    double z = 0;
    // The SDK fake keeps numbers as integer slots; slot 3 holds the z coordinate's double bits,
    // copied out here byte for byte.
    std::memcpy(&z, &adds[0].numbers[3], sizeof z);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(adds[0].numbers[4], 0);
    EXPECT_EQ(adds[1].texts, (std::vector<std::string>{"C", "Tip"}));

    // Sets what the fake SDK answers when asked to track: on, at (4, 5, 6), with answer 9.
    host.SDK().SetHotSpotTrack(true, WorldPt3{4, 5, 6}, 9);
    bool on = false;
    QXPoint3D where;
    EXPECT_EQ(sink->HotSpotTrack(on, where), 9);
    EXPECT_TRUE(on);
    EXPECT_EQ(where.y, 5);
    EXPECT_EQ(host.SDK().CallsOf(StandIn::SDKOp::TrackToolHotSpot)[0].numbers[0], 0); // the flag starts at 0

    gSDK = nullptr;
    // Without the SDK no hot spot is added and HotSpotAdd answers 0.
    EXPECT_EQ(sink->HotSpotAdd(2, QXPoint3D(1, 2, 3), "Cursor"), 0);
}
} // namespace
