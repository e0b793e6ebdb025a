// The layout-commands and test-run tools, driven through the module's entry as
// the host drives them: set-up builds the mode bar, mode events run commands,
// a click selects the object under the tool point.
#include "../BuilderFixture.h"

#include "DialogBuilder/Extensions/CExtTools.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "Framework/Base/CSTRResLoader.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Quadrix/ExtensionEvents.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using StandIn::ExtensionHost;
using StandIn::ModeGroupKind;
using namespace Quadrix::Extension;

// The test-run tool's mode-bar help text is this name followed by a suffix for the current test
// mode; mode 7 in the test below leaves the name alone.
constexpr const char* kTester = "Dialog Builder Tester";

class CommandToolTest : public BuilderTest
{
protected:
    // The root joins the process id and the current test's name, so tests run in turn or in
    // parallel never share a directory, and each starts with none of the files an earlier export
    // wrote.
    CommandToolTest()
        : root(fs::temp_directory_path() / ("qx-cmdtool-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(root);
        // Chooser answers such as "layout.xml" resolve under this root; the export check below
        // looks for root / "layout.xml".
        host.Filing().SetRoot(root);
        // The tools act on the current layer, so the fixture's layer is made current before any
        // tool is created.
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
    }
    ~CommandToolTest() override
    {
        // Every tool made through Make is destroyed here, before its directory is removed.
        for (ExtensionHost::Extension* tool : tools)
            host.Extensions().Destroy(*tool);
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, error);
    }
    ExtensionHost::Extension& Make(const QXIID& iid)
    {
        ExtensionHost::Extension* tool = host.Extensions().Create(iid);
        EXPECT_NE(tool, nullptr);
        tools.push_back(tool);
        return *tool;
    }
    intptr_t Send(ExtensionHost::Extension& tool, intptr_t action, intptr_t m1 = 0, intptr_t m2 = 0)
    {
        // Every tool action in these tests goes through here, so Enter() runs after each one,
        // including each half of a Click.
        const intptr_t answer = host.Extensions().Send(tool, action, m1, m2);
        Enter();
        return answer;
    }
    // A mode event as the host encodes it: the group and the choice 1-based, the choice in the low half.
    intptr_t Mode(ExtensionHost::Extension& tool, int group, int choice = -1)
    {
        // Both numbers are shifted up by one; for example Mode(tool, 4) sends m1 = 5, m2 = 0 (no
        // choice), and Mode(tool, 3, 2) sends m1 = 4, m2 = 3.
        return Send(tool, kToolAction_ModeEvent, group + 1, choice + 1);
    }
    intptr_t Click(ExtensionHost::Extension& tool, double x, double y)
    {
        // The tool point list is replaced by this one point before PointAdded, so a click never
        // sees an earlier click's point; the answer returned is Complete's.
        host.Tools().toolPoints = {WorldPt3{x, y, 0}};
        Send(tool, kToolAction_PointAdded);
        return Send(tool, kToolAction_Complete);
    }
    std::vector<std::string> Images(const StandIn::ModeGroup& group)
    {
        std::vector<std::string> names;
        // Only the part after the last '/' is kept; with no slash, rfind gives npos and npos + 1
        // wraps to 0, so the whole name is kept.
        for (const std::string& image : group.images)
            names.push_back(image.substr(image.rfind('/') + 1));
        return names;
    }
    std::string ResourceText(short id)
    {
        // Expected help texts are loaded through the same resource loader the tools use, so the
        // tests compare resource ids and order rather than literal wording.
        return QXFC::Tools::CSTRResLoader::Instance().LoadText(id, false).GetCharPtr();
    }
    // The number of dialog layouts the host has recorded, used to tell whether a command opened a
    // dialog.
    std::size_t Dialogs() { return host.Dialogs().Layouts().size(); }

    fs::path root;
    std::vector<ExtensionHost::Extension*> tools;
};

// ---- Both tools ----

TEST_F(CommandToolTest, AClickLeavesOnlyTheHitObjectSelectedAndAnswersByTool)
{
    struct Case
    {
        const QXIID& (*iid)();
        intptr_t hitAnswer;
    };
    // The IID getters are stored as function pointers so each case makes its own tool; a hit
    // answers 2 for the layout tool and 1 for the test-run tool.
    const Case cases[] = {{&DialogBuilder::CExtToolDBTools::_GetIID, 2},
                          {&DialogBuilder::CExtToolTestRun::_GetIID, 1}};
    // The newer control lies on top where both cover the point.
    const Handle other = Control("kCheckBox", 0, 0);
    // Made second at the same point as the check box, this control is the one the click hits.
    const Handle hit = Control("kPushButton", 0, 0);
    for (const Case& c : cases)
    {
        ExtensionHost::Extension& tool = Make(c.iid());
        Send(tool, kToolAction_SetUp);
        // The other control is selected first, so the click must also clear a selection it did not
        // make.
        P(other).SetSelected(true);
        EXPECT_EQ(Click(tool, 0, 0), c.hitAnswer);
        EXPECT_TRUE(P(hit).IsSelected());
        EXPECT_FALSE(P(other).IsSelected());
        // A point far from both controls hits nothing: both tools answer 1 and the selection ends
        // empty.
        EXPECT_EQ(Click(tool, -90000, -90000), 1);
        EXPECT_FALSE(P(hit).IsSelected());
        EXPECT_FALSE(P(other).IsSelected());
    }
}

// ---- The layout-commands tool ----

TEST_F(CommandToolTest, LayoutToolsModeBarHasFiveImageButtonsWithTheirHelpTexts)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolDBTools::_GetIID());
    EXPECT_EQ(Send(tool, kToolAction_SetUp), 1);
    const auto& bar = host.Tools().ModeBar();
    ASSERT_EQ(bar.size(), 5u);
    const char* images[] = {"Button8.png", "Button11.png", "Button7.png", "Button1.png", "Button15.png"};
    for (std::size_t i = 0; i < bar.size(); ++i)
    {
        EXPECT_EQ(bar[i].kind, ModeGroupKind::kButton);
        EXPECT_EQ(Images(bar[i]), std::vector<std::string>{images[i]});
        // Besides the file name, each image path carries the plug-in's resource folder.
        EXPECT_EQ(bar[i].images[0], std::string("Kelmira/DialogBuilder/") + images[i]);
    }
    std::vector<std::string> help;
    // The help ids are listed in button order, not numeric order.
    for (short id : {13402, 13411, 13410, 13412, 13413})
        help.push_back(ResourceText(id));
    EXPECT_EQ(host.Tools().buttonsHelpTexts, help);
}

TEST_F(CommandToolTest, LayoutToolsGroupsRunTheirCommandsAndNothingAboveFour)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolDBTools::_GetIID());
    Send(tool, kToolAction_SetUp);
    const Handle a = Control("kPushButton", 0, 0, "kA");
    const Handle b = Control("kCheckBox", 40, 40, "kB");

    // 0: every control regenerated.
    const int resets = drawing.ResetCount(b);
    // Group 0 regenerates every control, seen as a rise in b's reset count.
    EXPECT_EQ(Mode(tool, 0), 1);
    EXPECT_GT(drawing.ResetCount(b), resets);

    // 2: arranged; a bottom neighbour goes below its parent.
    Set(a, "__BottomUUID", Text(b, "__UUID").c_str());
    P(a).ResetObject();
    EXPECT_EQ(Mode(tool, 2), 1);
    EXPECT_LT(Position(b).y, Position(a).y);

    // 1: the layout properties dialog opens.
    const std::size_t before = Dialogs();
    // The queued Cancel closes the properties dialog unchanged; an empty failure list shows the
    // script ran as queued.
    host.Dialogs().QueueScript(StandIn::DialogScript().Cancel());
    Mode(tool, 1);
    EXPECT_EQ(Dialogs(), before + 1);
    EXPECT_TRUE(host.Dialogs().TakeFailures().empty());

    // 4: the export asks for a file to save; 3: the import for one to open, and
    // invalidation is on again after it, also when the chooser is cancelled.
    host.Filing().QueueChooserAnswer("layout.xml");
    Mode(tool, 4);
    ASSERT_EQ(host.Filing().ChooserRuns().size(), 1u);
    EXPECT_TRUE(host.Filing().ChooserRuns()[0].saving);
    EXPECT_TRUE(fs::exists(root / "layout.xml"));
    // The empty answer cancels the chooser; invalidation must be on again in both cases.
    for (const char* answer : {"layout.xml", ""})
    {
        host.Filing().QueueChooserAnswer(answer);
        Mode(tool, 3);
        EXPECT_FALSE(host.Filing().ChooserRuns().back().saving);
        EXPECT_TRUE(host.Parametrics().CallBackInval()) << answer;
    }
    // One export run and two import runs.
    EXPECT_EQ(host.Filing().ChooserRuns().size(), 3u);

    // Above 4: nothing asked of the host.
    const std::size_t choosers = host.Filing().ChooserRuns().size();
    // Groups past 4 still answer 1, but reach no host tool call, chooser or dialog.
    for (int group : {5, 6, 40})
    {
        host.Tools().ClearCalls();
        EXPECT_EQ(Mode(tool, group), 1);
        EXPECT_TRUE(host.Tools().Calls().empty()) << group;
    }
    EXPECT_EQ(host.Filing().ChooserRuns().size(), choosers);
    EXPECT_EQ(Dialogs(), before + 1);
}

// ---- The test-run tool ----

TEST_F(CommandToolTest, TestRunModeBarShowsTheTestModeAtSetUpAndAfterEachChange)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolTestRun::_GetIID());
    EXPECT_EQ(Send(tool, kToolAction_SetUp), 1);
    const auto& bar = host.Tools().ModeBar();
    ASSERT_EQ(bar.size(), 6u);
    const std::vector<std::vector<std::string>> images = {
        {"Button9.png"},
        {"Button8.png"},
        {"Button11.png"},
        {"Button14.png", "Button13.png", "Button12.png"},
        {"Button7.png", "Button1.png", "Button4.png", "Button3.png", "Button21.png"},
        {"Button20.png"}};
    for (std::size_t i = 0; i < bar.size(); ++i)
    {
        EXPECT_EQ(Images(bar[i]), images[i]) << i;
        // Groups 3 and 4 are radio groups holding the test mode and the run commands; the others
        // are single buttons.
        EXPECT_EQ(bar[i].kind, i == 3 || i == 4 ? ModeGroupKind::kRadio : ModeGroupKind::kButton) << i;
    }
    // Radio values are 1-based, so both groups start on their first choice.
    EXPECT_EQ(bar[3].value, 1);
    EXPECT_EQ(bar[4].value, 1);
    std::vector<std::string> help;
    for (short id : {13401, 13402, 13411, 13414, 13415})
        help.push_back(ResourceText(id));
    EXPECT_EQ(host.Tools().buttonsHelpTexts, help);
    EXPECT_EQ(host.Tools().modeBarHelpText, std::string(kTester) + ": Normal Test Export Mode");

    // Each mode change rewrites the help text; mode 7 gives the tester's name with no suffix.
    const std::pair<int, const char*> modes[] = {{1, ": New Random Texts Text Export Mode"},
                                                 {2, ": Old Random Texts Text Export Mode"},
                                                 {7, ""},
                                                 {0, ": Normal Test Export Mode"}};
    for (const auto& [mode, suffix] : modes)
    {
        EXPECT_EQ(Mode(tool, 3, mode), 1);
        EXPECT_EQ(host.Tools().modeBarHelpText, std::string(kTester) + suffix) << mode;
    }
}

TEST_F(CommandToolTest, TheTestModeSurvivesSetDownAndSetUp)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolTestRun::_GetIID());
    Send(tool, kToolAction_SetUp);
    Mode(tool, 3, 2);
    Send(tool, kToolAction_SetDown);
    // The feedback is cleared so the bar read after the second SetUp is wholly rebuilt by it.
    host.Tools() = StandIn::ToolFeedback();
    Send(tool, kToolAction_SetUp, 1);
    ASSERT_EQ(host.Tools().ModeBar().size(), 6u);
    // The mode chosen before set-down (choice 2) comes back as value 3.
    EXPECT_EQ(host.Tools().ModeBar()[3].value, 3);
    EXPECT_EQ(host.Tools().modeBarHelpText, std::string(kTester) + ": Old Random Texts Text Export Mode");
}

TEST_F(CommandToolTest, TheRunButtonRunsTheTestScriptInTheChosenMode)
{
    using DialogBuilder::Library::KXExporter::CExportTestScript;
    Control("kCheckBox", 0, 0, "Check");
    // The kept seed is reset first and again at the end, so no other test's runs change what this
    // one sees.
    CExportTestScript::ResetKeptSeed();
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolTestRun::_GetIID());
    Send(tool, kToolAction_SetUp);
    const auto& runs = host.Scripting().Runs();

    // A fresh tool runs mode 0: no seed kept. Mode 1 keeps a new seed each run;
    // mode 2 runs the kept one again.
    const std::pair<int, bool> steps[] = {{0, false}, {1, true}, {1, true}, {2, false}, {0, false}};
    // Comparing each run's kept seed with the one before shows whether that run kept a new seed.
    uint32_t seed = 0;
    for (const auto& [mode, newSeed] : steps)
    {
        const std::size_t before = runs.size();
        Mode(tool, 3, mode);
        // Group 0 is the run button; each run is recorded by the scripting host and must end
        // without an error.
        EXPECT_EQ(Mode(tool, 0), 1);
        ASSERT_EQ(runs.size(), before + 1) << mode;
        EXPECT_EQ(runs.back().error, "") << mode;
        EXPECT_EQ(CExportTestScript::GetKeptSeed() != seed, newSeed) << mode;
        seed = CExportTestScript::GetKeptSeed();
    }
    EXPECT_NE(seed, 0u);
    CExportTestScript::ResetKeptSeed();
}

TEST_F(CommandToolTest, TestRunCommandsReturnToTheNeutralChoiceSoTheyRunAgain)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolTestRun::_GetIID());
    Send(tool, kToolAction_SetUp);
    const auto& bar = host.Tools().ModeBar();

    // Choice 0 runs nothing and leaves the choice alone.
    host.Tools().ClearCalls();
    // Choice 0 of the command group is the neutral choice: it runs nothing and asks for no file.
    Mode(tool, 4, 0);
    EXPECT_TRUE(host.Tools().Calls().empty());
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());

    // Each command twice in a row, its chooser cancelled: each run reaches its
    // worker's chooser, and the group is back on its neutral choice after it.
    struct Case
    {
        int choice;
        bool saving;
        const char* extension; // the chooser's default
    };
    // Each command is sent twice; the second run can only reach its chooser if the first left the
    // group on its neutral choice.
    const Case cases[] = {{1, false, ""},   {1, false, ""},   {2, true, "kx"}, {2, true, "kx"},
                          {3, true, "cpp"}, {3, true, "cpp"}, {4, true, "py"}, {4, true, "py"}};
    Control("kCheckBox", 0, 0, "Check");
    for (const Case& c : cases)
    {
        const std::size_t before = host.Filing().ChooserRuns().size();
        host.Filing().QueueChooserAnswer("");
        // The group's value is set as a user's click would show it, so the test sees the tool put
        // it back to 1 afterwards.
        host.Tools().Group(5)->value = static_cast<int16_t>(c.choice + 1); // the user's click shows it
        EXPECT_EQ(Mode(tool, 4, c.choice), 1);
        ASSERT_EQ(host.Filing().ChooserRuns().size(), before + 1) << c.choice;
        const auto& run = host.Filing().ChooserRuns().back();
        EXPECT_EQ(run.saving, c.saving) << c.choice;
        EXPECT_EQ(run.defaultExtension, c.extension) << c.choice;
        // Invalidation must be on again after each command even though its chooser was cancelled.
        EXPECT_TRUE(host.Parametrics().CallBackInval()) << c.choice;
        EXPECT_EQ(bar[4].value, 1) << c.choice;
    }
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

TEST_F(CommandToolTest, TestRunsOtherGroupsReachTheirWorkers)
{
    ExtensionHost::Extension& tool = Make(DialogBuilder::CExtToolTestRun::_GetIID());
    Send(tool, kToolAction_SetUp);
    const Handle control = Control("kCheckBox");
    const int resets = drawing.ResetCount(control);
    // Group 1 of the test-run tool regenerates the controls, as group 0 does for the layout tool.
    EXPECT_EQ(Mode(tool, 1), 1);
    EXPECT_GT(drawing.ResetCount(control), resets);

    std::size_t before = Dialogs();
    host.Dialogs().QueueScript(StandIn::DialogScript().Cancel());
    Mode(tool, 2);
    EXPECT_EQ(Dialogs(), before + 1);

    // 5: the C++ control-ID constants.
    Control("kCheckBox", 0, 0, "Check");
    host.Dialogs().QueueScript(StandIn::DialogScript().Cancel());
    Mode(tool, 5);
    // The control-ID command may open more than one dialog, so only the layouts added since the
    // count before it are searched for its help id.
    ASSERT_GT(Dialogs(), before + 1);
    const auto layouts = host.Dialogs().Layouts();
    EXPECT_TRUE(std::any_of(layouts.begin() + static_cast<std::ptrdiff_t>(before + 1), layouts.end(),
                            [](const auto* l)
                            { return l->contextualHelpID == "QXFCExporterShowCPPCtrlIDs"; }));
    // The baseline is taken again, so the checks below count only what groups 6, 7 and 100 open.
    before = Dialogs();

    // Group 6 has no button, but the host may still send it: the alert test dialog.
    host.Dialogs().QueueScript(StandIn::DialogScript().Cancel());
    Mode(tool, 6);
    ASSERT_EQ(Dialogs(), before + 1);
    EXPECT_EQ(host.Dialogs().Layouts().back()->contextualHelpID, "ToolTestRun");
    EXPECT_TRUE(host.Dialogs().TakeFailures().empty());

    host.Tools().ClearCalls();
    // Groups 7 and 100 answer 1 with no host tool call and no dialog.
    for (int group : {7, 100})
        EXPECT_EQ(Mode(tool, group), 1);
    EXPECT_TRUE(host.Tools().Calls().empty());
    EXPECT_EQ(Dialogs(), before + 1);
}
} // namespace
