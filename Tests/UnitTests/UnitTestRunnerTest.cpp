// The unit-test runner through the entry of the module build with every
// command: the tests it lists, the Run button's enabling, a run with its log,
// and a run cancelled in the progress dialog.
#include "Support/AllCommandsEntry.h"
#include "Support/ModuleHost.h"

#include "Extensions/UnitTestExtension.h"
#include "UnitTests/CUnitTestMenuApp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Quadrix::Debug::GROUPID_UnitTest;
using StandIn::DialogScript;
using StandIn::UnitTestExtension;

// Each offered test gets its own ID: all share their first fifteen bytes and differ only in the
// last, so Id(1) to Id(4) never clash.
constexpr QXIID Id(uint8_t last)
{
    return {{0x7a, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, last}};
}

// What the closing dialog showed.
struct SShown
{
    std::vector<std::vector<std::string>> rows;
    // A row without an image is recorded as -1, so it can never equal a real image and fails the
    // test that compares images.
    std::vector<int16_t> images; // column 0 of each row
    bool runEnabled = false;
    std::string log;
};

class UnitTestRunnerTest : public ModuleHostTest
{
protected:
    // The entry is switched to the build with every command before registering, so the runner's
    // command is registered; Enter then takes the block before gSDK is set.
    UnitTestRunnerTest()
    {
        host.SetEntry(&AllCommandsEntry);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        gSDK = &host.SDK();
        first.name = "First";
        // The empty name between the two is dropped from the listing, which shows "TestA; TestB".
        first.functions = {"TestA", "", "TestB"};
        // One failure and one message, each with its file and line, which the log tests expect in
        // this order.
        first.run = [](Quadrix::Debug::IUnitTestEnvironment& environment)
        {
            environment.Fail("x", "f", 12);
            environment.Message("done", "First.cpp", 40);
        };
        second.name = "Second";
        second.run = [](Quadrix::Debug::IUnitTestEnvironment& environment)
        { environment.Message("m", "g", 7); };
        nameless.name = "Hidden";
        nameless.functions = {"TestHidden"};
        // The name query fails, so this test's row shows an empty name and no functions.
        nameless.nameFails = true;
        // The host's own samples come first; these follow in the order offered.
        host.Registry().OfferInGroup(GROUPID_UnitTest, Id(1), &first);
        host.Registry().OfferInGroup(GROUPID_UnitTest, Id(2), &second);
        // The null object under Id(3) is left out: the list holds the two host samples, First,
        // Second and the nameless test, five rows in all.
        host.Registry().OfferInGroup(GROUPID_UnitTest, Id(3), nullptr); // cannot be queried
        host.Registry().OfferInGroup(GROUPID_UnitTest, Id(4), &nameless);
        command = host.Extensions().Create(UnitTestManager::CUnitTestMenuApp::_GetIID());
        // Only the closing is recorded, since opening returns early, so each Run collects one
        // SShown: the list (item 5), the Run button (6) and the log (10) as they were at the end.
        host.Dialogs().SetShowObserver(
            [this](const StandIn::DialogLayout& layout, bool opening)
            {
                if (opening) return;
                SShown state;
                if (const auto* list = layout.Find(5))
                    for (const auto& row : list->rows)
                    {
                        state.rows.push_back(row.cells);
                        state.images.push_back(row.images.empty() ? -1 : row.images[0]);
                    }
                if (const auto* run = layout.Find(6)) state.runEnabled = run->enabled;
                if (const auto* log = layout.Find(10)) state.log = log->text;
                shown.push_back(state);
            });
    }
    ~UnitTestRunnerTest() override
    {
        // The command is destroyed only when Create gave one; the first test asserts it did.
        if (command != nullptr) host.Extensions().Destroy(*command);
    }
    // The queued script drives the dialog that menu item 0 opens; the block is taken again after
    // the module's call, as the constructor does.
    SShown Run(const DialogScript& script)
    {
        shown.clear();
        host.Dialogs().QueueScript(script);
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
        // Exactly one dialog closes per run; when none did, an empty SShown is returned, so the
        // expectations fail instead of reading past the end.
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? SShown{} : shown.back();
    }

    UnitTestExtension first, second, nameless;
    StandIn::ExtensionHost::Extension* command = nullptr;
    std::vector<SShown> shown;
};

TEST_F(UnitTestRunnerTest, ListsTheTestsItCanQuery)
{
    ASSERT_NE(command, nullptr);
    const SShown state = Run(DialogScript().Cancel());
    ASSERT_EQ(state.rows.size(), 5u);
    EXPECT_EQ(state.rows[0][1], "HostSamplePassing");
    EXPECT_EQ(state.rows[1][1], "HostSampleFailing");
    EXPECT_EQ(state.rows[2][1], "First");
    EXPECT_EQ(state.rows[2][2], "TestA; TestB");
    // Every test starts selected: the same "yes" image in each row.
    for (int16_t image : state.images)
        EXPECT_EQ(image, state.images[0]);
    EXPECT_EQ(state.rows[3][1], "Second");
    // A test whose name cannot be had is listed with an empty name and no functions.
    EXPECT_EQ(state.rows[4][1], "");
    EXPECT_EQ(state.rows[4][2], "");
    EXPECT_TRUE(state.runEnabled);
}

TEST_F(UnitTestRunnerTest, RunIsEnabledOnlyWithASelectedTest)
{
    struct Case
    {
        const char* name;
        DialogScript script;
        bool enabled;
    };
    // Press(8) deselects all and Press(7) selects them again; a ListBrowserEvent in column 0
    // toggles that row, while one in column 1 leaves the selection as it was.
    const std::vector<Case> cases = {
        {"all deselected", DialogScript().Press(8).Cancel(), false},
        {"deselected, then selected again", DialogScript().Press(8).Press(7).Cancel(), true},
        {"all deselected, one clicked on", DialogScript().Press(8).ListBrowserEvent(5, -2, 3, 0).Cancel(),
         true},
        {"every row clicked off",
         DialogScript()
             .ListBrowserEvent(5, -2, 0, 0)
             .ListBrowserEvent(5, -2, 1, 0)
             .ListBrowserEvent(5, -2, 2, 0)
             .ListBrowserEvent(5, -2, 3, 0)
             .ListBrowserEvent(5, -2, 4, 0)
             .Cancel(),
         false},
        {"a click in another column changes nothing",
         DialogScript().Press(8).ListBrowserEvent(5, -2, 1, 1).Cancel(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.script).runEnabled, c.enabled);
    }
}

TEST_F(UnitTestRunnerTest, ARunLogsEachTestAndItsReports)
{
    // Only the First test is run: the others are clicked off.
    const SShown state = Run(DialogScript().Press(8).ListBrowserEvent(5, -2, 2, 0).Press(6).Cancel());
    EXPECT_EQ(state.log, "UnitTest Started: First\n"
                         "   Failure: x\n"
                         "        f(12)\n"
                         "   Message: done\n"
                         "        First.cpp(40)\n"
                         "UnitTest Finished: First\n");
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 0);
    ASSERT_EQ(host.Progress().Dialogs().size(), 1u);
    const auto& progress = host.Progress().Dialogs()[0];
    EXPECT_EQ(progress.title, "Running UnitTests...");
    EXPECT_EQ(progress.stepSize, 1);
    // Five steps, one per listed row, though only First is selected.
    EXPECT_EQ(progress.stepCount, 5);
    EXPECT_TRUE(progress.closed);
}

TEST_F(UnitTestRunnerTest, ACancelAtTheSecondTestRunsNoMore)
{
    // The cancel comes at step 2: the log shows Second started, yet second.runs stays 0, so the
    // cancel is seen after the start line and before Second's run.
    host.Progress().CancelAtStep(2);
    // First and Second only.
    const SShown state = Run(DialogScript()
                                 .Press(8)
                                 .ListBrowserEvent(5, -2, 2, 0)
                                 .ListBrowserEvent(5, -2, 3, 0)
                                 .Press(6)
                                 .Cancel());
    EXPECT_EQ(state.log, "UnitTest Started: First\n"
                         "   Failure: x\n"
                         "        f(12)\n"
                         "   Message: done\n"
                         "        First.cpp(40)\n"
                         "UnitTest Finished: First\n"
                         "UnitTest Started: Second\n");
    EXPECT_EQ(second.runs, 0);
    ASSERT_EQ(host.Progress().Dialogs().size(), 1u);
    EXPECT_TRUE(host.Progress().Dialogs()[0].closed);
}
} // namespace
