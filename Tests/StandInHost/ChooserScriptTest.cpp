#include "Support/ModuleHost.h"

#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using StandIn::DialogScript;

// File choosers answered from dialog scripts: before any dialog opens, and
// from inside a running dialog's handler.
class ChooserScriptTest : public ModuleHostTest
{
protected:
    // Chosen paths are resolved under this root, and answers that would leave it come back as
    // cancelled.
    ChooserScriptTest() { host.Filing().SetRoot("/sandbox"); }
    // The relative answer the next chooser run took; empty when cancelled.
    std::string Run()
    {
        StandIn::FileChooser chooser(host.Filing());
        chooser.RunOpenDialog();
        // The last chooser run recorded by the filing service is the one just made.
        return host.Filing().ChooserRuns().back().answer;
    }
};

TEST_F(ChooserScriptTest, ChooserStepsReadAndWriteTheirJsonForm)
{
    const auto json = nlohmann::json::parse(
        R"({ "steps": [ { "chooser": { "file": "in/layout.xml" } }, { "chooser": "cancel" }, "ok" ] })");
    const DialogScript script = DialogScript::FromJson(json);
    ASSERT_EQ(script.Steps().size(), 3u);
    EXPECT_EQ(script.Steps()[0].text, "in/layout.xml");
    EXPECT_EQ(script.Steps()[1].text, "");
    EXPECT_EQ(script.ToJson(), json);
    // Building the same steps with ChooseFile, CancelChooser and OK must give back the same JSON
    // as reading it.
    EXPECT_EQ(DialogScript().ChooseFile("in/layout.xml").CancelChooser().OK().ToJson(), json);
    // Malformed chooser steps: wrong value types, an empty file name, an unknown word, and a
    // chooser combined with another step kind.
    for (const char* bad :
         {R"([ { "chooser": 1 } ])", R"([ { "chooser": {} } ])", R"([ { "chooser": { "file": "" } } ])",
          R"([ { "chooser": "nope" } ])", R"([ { "chooser": { "file": 7 } } ])",
          R"([ { "chooser": "cancel", "press": 4 } ])"})
        EXPECT_THROW(DialogScript::FromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;
}

TEST_F(ChooserScriptTest, LeadingStepsAnswerChoosersBeforeAnyDialogAndStayInTheSandbox)
{
    host.Dialogs().QueueScript(DialogScript()
                                   .ChooseFile("a.xml")
                                   .CancelChooser()
                                   .ChooseFile("../outside.xml")
                                   .ChooseFile("/etc/passwd")
                                   .ChooseFile("sub/b.xml"));
    EXPECT_EQ(host.Dialogs().PendingScripts(), 1u);
    host.Filing().QueueChooserAnswer("queued.xml");
    // A parent-relative path and an absolute path both leave the sandbox, so, like the cancel,
    // they give an empty answer. The five runs use all five steps.
    for (const char* expected : {"a.xml", "", "", "", "sub/b.xml"})
        EXPECT_EQ(Run(), expected);
    EXPECT_EQ(host.Dialogs().PendingScripts(), 0u);
    // Once the script's steps are spent, the filing queue answers.
    EXPECT_EQ(Run(), "queued.xml");
    EXPECT_EQ(Run(), "");
}

// Opens a save chooser whenever item 9 is hit inside a running dialog and records its answer,
// showing which script step that chooser takes.
struct ChoosingHandler
{
    std::vector<std::string> answers;
    static void Handler(int32_t, int32_t& itemHit, void*, void* user)
    {
        if (itemHit != 9) return;
        auto& host = StandIn::HostSession::Current();
        StandIn::FileChooser chooser(host.Filing());
        chooser.RunSaveDialog();
        static_cast<ChoosingHandler*>(user)->answers.push_back(host.Filing().ChooserRuns().back().answer);
    }
};

TEST_F(ChooserScriptTest, AChooserRaisedByADialogTakesTheStepAfterTheOneThatRaisedIt)
{
    const std::string title = "\x04Save", ok = "\x02OK",
                      cancel = "\x06"
                               "Cancel";
    const auto text = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    const auto id = static_cast<int32_t>(HX_CreateLayout(cbp(), text(title), false, text(ok), text(cancel)));
    HX_CreatePushButton(cbp(), id, 9, text(title));
    HX_CreatePushButton(cbp(), id, 10, text(ok));
    // Each Press(9) raises a chooser that takes the step right after it, so the first run answers
    // x.xml and the second is cancelled. OK then closes the dialog, and RunLayoutDialog returns 1.
    host.Dialogs().QueueScript(DialogScript().Press(9).ChooseFile("x.xml").Press(9).CancelChooser().OK());
    ChoosingHandler handler;
    EXPECT_EQ(host.SDK().RunLayoutDialog(id, &ChoosingHandler::Handler, &handler, ""), 1);
    EXPECT_EQ(handler.answers, (std::vector<std::string>{"x.xml", ""}));
    EXPECT_TRUE(host.Dialogs().TakeFailures().empty());

    // A chooser step that no chooser takes is a broken script.
    host.Dialogs().QueueScript(DialogScript().Press(10).ChooseFile("y.xml").OK());
    // Item 10 raises no chooser, so the ChooseFile step is left for the dialog itself. The handler
    // records nothing, and the script is reported as failed.
    host.SDK().RunLayoutDialog(id, &ChoosingHandler::Handler, &handler, "");
    EXPECT_EQ(handler.answers.size(), 2u);
    EXPECT_FALSE(host.Dialogs().TakeFailures().empty());
}
} // namespace

// Five steps are played against five choosers in turn, with the chooser kinds as listed in the
// Expected values below.
TEST_F(ChooserScriptTest, ScriptsGiveAFileAFolderOrCancel)
{
    const auto json = nlohmann::json::parse(R"({ "steps": [ { "chooser": { "folder": "Help" } },
        { "chooser": { "file": "db.xml" } }, { "chooser": { "folder": "Help" } }, { "chooser": "cancel" },
        { "chooser": { "folder": "../up" } } ] })");
    const DialogScript script = DialogScript::FromJson(json);
    EXPECT_EQ(script.ToJson(), json);
    // A folder must be non-empty and have no trailing slash, and one step cannot name both a file
    // and a folder.
    for (const char* bad :
         {R"([ { "chooser": { "folder": "" } } ])", R"([ { "chooser": { "folder": "a/" } } ])",
          R"([ { "chooser": { "file": "a", "folder": "b" } } ])"})
        EXPECT_THROW(DialogScript::FromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;

    host.Dialogs().QueueScript(script);
    struct Expected
    {
        bool folderChooser;
        bool chosen;
    };
    // A folder chooser takes the folder, a file chooser the file; a folder given
    // to a file chooser, a cancel, and a way out of the root cancel.
    for (const Expected e : {Expected{true, true}, Expected{false, true}, Expected{false, false},
                             Expected{true, false}, Expected{true, false}})
    {
        if (e.folderChooser)
        {
            StandIn::FolderChooser chooser(host.Filing());
            chooser.SetTitle("Help folder");
            // RunDialog and GetSelectedFolder return 0 on success, and after a cancel no folder is
            // handed back.
            EXPECT_EQ(chooser.RunDialog() == 0, e.chosen);
            Quadrix::Filing::IFolderIdentifier* folder = nullptr;
            EXPECT_EQ(chooser.GetSelectedFolder(&folder) == 0, e.chosen);
            if (folder != nullptr)
            {
                EXPECT_EQ(StandIn::PathOf(folder), std::filesystem::path("/sandbox/Help"));
                // The chooser hands out the folder with a reference that the test releases once it
                // has checked the path.
                folder->Release();
            }
        }
        else
        {
            StandIn::FileChooser chooser(host.Filing());
            chooser.PrepareDialog();
            EXPECT_EQ(chooser.RunOpenDialog() == 0, e.chosen);
            // prepared records that PrepareDialog ran before this run.
            EXPECT_TRUE(host.Filing().ChooserRuns().back().prepared);
        }
        EXPECT_EQ(host.Filing().ChooserRuns().back().folder, e.folderChooser);
    }
    // The first run was the folder chooser titled above, so its record carries that title.
    EXPECT_EQ(host.Filing().ChooserRuns()[0].title, "Help folder");
}
