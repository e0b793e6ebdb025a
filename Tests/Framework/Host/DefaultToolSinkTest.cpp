#include "ExtensionTestSupport.h"

#include "Framework/Host/QXToolDefault_EventSink.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace QXFC::PluginSupport;
using namespace Quadrix::Extension;
using StandIn::SDKOp::DefaultToolEvent;

// A tool extension whose sink comes from makeSink, so makeSink must be set before the sink is
// first asked for.
class TestTool : public QXExtensionTool
{
public:
    TestTool(CallBackBlock* cbp, const SToolDef& def) : QXExtensionTool(cbp, def) {}
    const char* GetUniversalName() override { return "LineTool"; }
    int32_t GetVersion() override { return 1; }
    ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override { return makeSink(parent); }

    std::function<ILegacyEventSink*(IQXUnknown*)> makeSink;
};

// A line tool that handles mouse moves itself and nests an event inside them.
class LineSink : public QXToolDefaultLine_EventSink
{
public:
    using QXToolDefaultLine_EventSink::QXToolDefaultLine_EventSink;
    // Overriding MouseMove makes the event count as handled by the tool: the sink then answers 1
    // and makes no default-tool call.
    void MouseMove() override
    {
        if (onMouseMove) onMouseMove();
    }
    std::function<void()> onMouseMove;
};

const SToolDef kDef{};

class DefaultToolSinkTest : public ExtensionTest
{
protected:
    // Returns a fresh copy on each call, so DefaultCalls().back() sees every call made up to that
    // point.
    std::vector<StandIn::SDKCall> DefaultCalls() { return host.SDK().CallsOf(DefaultToolEvent); }
};

TEST_F(DefaultToolSinkTest, ToolInfoGoesToTheHostOneBasedAndSaturated)
{
    // A freshly made line sink reports -1 for every info value until SetToolInfo is called.
    QXToolDefaultLine_EventSink sink(nullptr, "Line");
    for (int16_t v : sink.GetToolInfo().values)
        EXPECT_EQ(v, -1);
    sink.SetToolInfo(SDefaultLineToolInfo{{0, -1, 5}});
    EXPECT_EQ(
        std::vector<int16_t>(std::begin(sink.GetToolInfo().values), std::end(sink.GetToolInfo().values)),
        (std::vector<int16_t>{0, -1, 5}));
    // The host's copy adds one to each value and leaves -1 as it is: {0, -1, 5} becomes {1, -1,
    // 6}.
    EXPECT_EQ(std::vector<int16_t>(std::begin(sink.GetHostToolInfo().values),
                                   std::end(sink.GetHostToolInfo().values)),
              (std::vector<int16_t>{1, -1, 6}));

    // Adding one saturates rather than wraps: INT16_MAX stays INT16_MAX, INT16_MAX - 1 rises to
    // INT16_MAX, and -32768 passes through unchanged.
    sink.SetToolInfo(SDefaultLineToolInfo{{INT16_MAX, -32768, INT16_MAX - 1}});
    EXPECT_EQ(std::vector<int16_t>(std::begin(sink.GetHostToolInfo().values),
                                   std::end(sink.GetHostToolInfo().values)),
              (std::vector<int16_t>{INT16_MAX, -32768, INT16_MAX}));
}

TEST_F(DefaultToolSinkTest, TheToolExtensionAnnouncesTheSinkToItsBuiltInTool)
{
    std::string announcedName;
    std::vector<int16_t> announcedInfo;
    // At Init, message1 holds a length-prefixed name (a count byte, then that many characters),
    // and message2, when non-zero, points to the rect info.
    host.SDK().SetDefaultToolHandler(
        [&](const StandIn::StandInSDK::DefaultToolCall& call)
        {
            if (call.action == kDefaultToolAction_Init)
            {
                const auto* name = reinterpret_cast<const unsigned char*>(call.message1);
                announcedName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
                if (call.message2 != 0)
                {
                    const auto* info = reinterpret_cast<const SDefaultRectToolInfo*>(call.message2);
                    announcedInfo.assign(std::begin(info->values), std::end(info->values));
                }
            }
            return 0;
        });

    TestTool tool(cbp(), kDef);
    tool.makeSink = [](IQXUnknown* parent)
    { return new QXToolDefaultRect_EventSink(parent, "Rectangle tool"); };
    // Creating the sink through QueryEventSink already announces it to the host: exactly one
    // default-tool call exists before any explicit Init.
    auto* sink = dynamic_cast<QXToolDefaultRect_EventSink*>(tool.QueryEventSink(IID_LegacyEventSink));
    ASSERT_NE(sink, nullptr);
    // The universal name comes from the extension, not from the name string the sink was given.
    EXPECT_EQ(sink->GetUniversalName(), "LineTool");
    EXPECT_EQ(announcedName, "Rectangle tool");
    auto calls = DefaultCalls();
    ASSERT_EQ(calls.size(), 1u);
    // numbers[0] holds the tool kind, numbers[1] is 1 while no info has been given, and numbers[4]
    // carries no info pointer.
    EXPECT_EQ(calls[0].numbers[0], kDefaultTool_Rect);
    EXPECT_EQ(calls[0].numbers[1], 1); // no info yet
    EXPECT_EQ(calls[0].numbers[4], 0); // and none handed over

    // Once info is set, a second Init hands over the host copy {3, 1, -1}, and numbers[1] drops to
    // 0.
    sink->SetToolInfo(SDefaultRectToolInfo{{2, 0, -1}});
    sink->Init("Again");
    EXPECT_EQ(announcedInfo, (std::vector<int16_t>{3, 1, -1}));
    EXPECT_EQ(DefaultCalls().back().numbers[1], 0);
}

TEST_F(DefaultToolSinkTest, SetUpCarriesTheHostsInfoOnceTheToolHasGivenIt)
{
    QXToolDefaultLine_EventSink sink(nullptr, "Line");
    // Before any info is set, set-up passes its own message through unchanged in numbers[4].
    sink.LegacyMain(kToolAction_SetUp, 0, 0x1234);
    EXPECT_EQ(DefaultCalls().back().numbers[2], kToolAction_SetUp);
    EXPECT_EQ(DefaultCalls().back().numbers[4], 0x1234);

    sink.SetToolInfo(SDefaultLineToolInfo{{0, -1, 5}});
    sink.LegacyMain(kToolAction_SetUp, 0, 0x1234);
    // Once info exists, set-up sends the address of the sink's host copy in place of the message.
    EXPECT_EQ(DefaultCalls().back().numbers[4], reinterpret_cast<intptr_t>(&sink.GetHostToolInfo()));
    sink.LegacyMain(kToolAction_MouseMove, 0, 0x1234); // only set-up gets the info
    EXPECT_EQ(DefaultCalls().back().numbers[4], 0x1234);
}

TEST_F(DefaultToolSinkTest, EventsTheToolDoesNotHandleAreAnsweredByTheBuiltInTool)
{
    // Every default-tool call answers 55, so a 55 from LegacyMain shows that the built-in tool
    // answered.
    host.SDK().SetDefaultToolAnswer(55);
    LineSink sink(nullptr, "Line");
    for (intptr_t action : {100, 103, 104, 105, 110}) // point added, draw, complete, status, any other
    {
        host.SDK().ClearCalls();
        EXPECT_EQ(sink.LegacyMain(action, 7, 8), 55) << "action " << action;
        const auto calls = DefaultCalls();
        ASSERT_FALSE(calls.empty()) << "action " << action;
        EXPECT_EQ(calls.back().numbers[2], action);
        EXPECT_EQ(calls.back().numbers[3], 7);
        // numbers[5] is the sink's tool-data word, and it stays the same from one forwarded event
        // to the next.
        EXPECT_EQ(calls.back().numbers[5], calls.front().numbers[5]); // the same tool-data word each time
    }

    // An event the tool handles itself does not reach the built-in tool.
    host.SDK().ClearCalls();
    EXPECT_EQ(sink.LegacyMain(kToolAction_MouseMove, 0, 0), 1);
    EXPECT_TRUE(DefaultCalls().empty());
    // Nor does Default outside any event.
    EXPECT_EQ(sink.Default(), 0);
    EXPECT_TRUE(DefaultCalls().empty());
}

TEST_F(DefaultToolSinkTest, DefaultAnswersForTheInnermostEvent)
{
    LineSink sink(nullptr, "Line");
    sink.onMouseMove = [&]
    {
        sink.LegacyMain(kToolAction_PointAdded, 1, 0); // nested: handled by the built-in tool
        sink.Default();                                // back in the outer event
    };
    // Two calls result: first the nested point-added event, then the outer mouse move with its
    // message 2. Default therefore answers for the event now in progress, and the outer one is
    // restored after the nested event ends.
    sink.LegacyMain(kToolAction_MouseMove, 2, 0);
    const auto calls = DefaultCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].numbers[2], kToolAction_PointAdded);
    EXPECT_EQ(calls[1].numbers[2], kToolAction_MouseMove);
    EXPECT_EQ(calls[1].numbers[3], 2);
}

TEST_F(DefaultToolSinkTest, TheBuiltInToolIsToldWhenTheSinkGoesAndAsksForCreation)
{
    intptr_t toolData = 0;
    bool freshWord = false;
    // Every call answers 3. At handle-create the test checks that toolData points to a word that
    // is still null.
    host.SDK().SetDefaultToolHandler(
        [&](const StandIn::StandInSDK::DefaultToolCall& call)
        {
            if (call.action == kDefaultToolAction_HandleCreate)
                freshWord = call.toolData != nullptr && *call.toolData == nullptr;
            return 3;
        });
    {
        QXToolDefault2DPoly_EventSink sink(nullptr, "Poly");
        EXPECT_EQ(sink.DefaultHandleCreate(), 3);
        auto create = DefaultCalls().back();
        EXPECT_EQ(create.numbers[0], kDefaultTool_2DPoly);
        EXPECT_EQ(create.numbers[2], kDefaultToolAction_HandleCreate);
        EXPECT_TRUE(freshWord);
        sink.LegacyMain(kToolAction_Draw, 0, 0);
        // After handle-create, Draw passes a tool-data word that differs from the one given at
        // creation.
        EXPECT_NE(DefaultCalls().back().numbers[5], create.numbers[5]); // not the sink's own word
        toolData = DefaultCalls().back().numbers[5];
    }
    // Destroying the sink sends Dispose with the tool-data word that Draw was given.
    const auto last = DefaultCalls().back();
    EXPECT_EQ(last.numbers[2], kDefaultToolAction_Dispose);
    EXPECT_EQ(last.numbers[5], toolData);

    host.SDK().ClearCalls();
    {
        // The plain sink sends nothing at Init, but its destruction still sends one call, of the
        // point kind.
        QXToolDefault_EventSink plain(nullptr, "Plain");
        plain.Init("Plain"); // the plain sink announces nothing
        EXPECT_TRUE(DefaultCalls().empty());
    }
    EXPECT_EQ(DefaultCalls().size(), 1u);
    EXPECT_EQ(DefaultCalls()[0].numbers[0], kDefaultTool_Point);
}

TEST_F(DefaultToolSinkTest, EmptySinkAnswersZeroToEverything)
{
    // The empty sink answers 0 to any action and makes no SDK call of any kind.
    QXToolEmpty_EventSink sink(nullptr);
    for (intptr_t action : {3, 103, 121})
        EXPECT_EQ(sink.LegacyMain(action, 0, 0), 0);
    EXPECT_TRUE(host.SDK().Calls().empty());
}
} // namespace
