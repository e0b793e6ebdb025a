// The road the editor's export buttons share: progress, validation, the
// export of the button's row, and the messages window afterwards.
#include "../Export/EngineFixture.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/UI/ExportButtons.h"

#include "Framework/HostAccess/ModuleGlobals.h"

#include <algorithm>
#include <stdexcept>

using KXFR::Data::CItemsProvider;
using KXFR::UI::FindExportButton;
using KXFR::UI::RunExportButton;
using KXFR::UI::SExportButton;
using StandIn::DialogScript;

namespace
{
class ExportButtonsTest : public ExportTest
{
protected:
    ExportButtonsTest() { gSDK = &host.SDK(); }
    // Appends an implemented procedure with the given name and category. The index AddItem returns
    // is reused for every setter. An empty category is the one way Add itself yields an entry that
    // validation refuses.
    void Add(const char* name, const char* category)
    {
        const std::size_t index = provider.AddItem(TXString(name));
        provider.GetItemData(index).SetNameAndType(TXString(name), KXFR::Data::kEntryProcedure);
        provider.GetItemData(index).SetImplemented(true);
        provider.GetItemData(index).SetCategory(TXString(category));
    }
    // Splits the text of item 4 of the "Export messages" window on CRLF. Only pieces ending in
    // "\r\n" are kept, so "A\r\nB\r\n" gives {"A", "B"} and a trailing piece without CRLF is
    // dropped. When the window was never built, the result is empty.
    std::vector<std::string> Shown()
    {
        const StandIn::DialogLayout* window = host.Dialogs().FindByTitle("Export messages");
        if (window == nullptr) return {};
        std::vector<std::string> lines;
        std::string text = window->Find(4)->text;
        for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
            lines.push_back(text.substr(0, end));
        return lines;
    }
    // Expects exactly one progress dialog for the test and returns it. EXPECT_EQ does not stop the
    // test, so back() is still reached.
    const StandIn::ProgressRecord& Progress()
    {
        EXPECT_EQ(host.Progress().Dialogs().size(), 1u);
        return host.Progress().Dialogs().back();
    }

    CItemsProvider provider;
};

// Only ids 96 to 99 have rows; the neighbours 95 and 100 and the small ids 1 and 2 find none.
TEST_F(ExportButtonsTest, OnlyTheFourExportButtonsHaveRows)
{
    for (int32_t id : {1, 2, 95, 100})
        EXPECT_EQ(FindExportButton(id), nullptr) << id;
    for (int32_t id : {96, 97, 98, 99})
        EXPECT_NE(FindExportButton(id), nullptr) << id;
}

TEST_F(ExportButtonsTest, AQuietExportShowsNoMessagesWindow)
{
    Add("Beep", "Sound");
    host.Filing().QueueChooserAnswer("StandardMethodDefs.def");
    const auto outcome = RunExportButton(*FindExportButton(99), provider);
    EXPECT_TRUE(outcome.fRan);
    EXPECT_TRUE(outcome.fSucceeded);
    // The test treats layouts built from resource 22001 as the messages window, so zero means a
    // clean run opened none.
    EXPECT_EQ(host.Dialogs().LayoutsBuiltFrom(22001), 0u);
    EXPECT_EQ(Lines("StandardMethodDefs.def"), (std::vector<std::string>{"#Beep", "@"}));
    const StandIn::ProgressRecord& progress = Progress();
    EXPECT_EQ(progress.title, "Save the method-definition file");
    // The definition export is one step of size 1: the dialog counts it once, stepped it once and
    // closed it.
    EXPECT_EQ(progress.stepSize, 1);
    EXPECT_EQ(progress.stepCount, 1);
    EXPECT_EQ(progress.steps, 1);
    EXPECT_TRUE(progress.closed);
    EXPECT_EQ(progress.textLog.front(), "Preparing the export...");
}

// Beep's empty category fails validation, so nothing runs even though Ring is fine. The messages
// window is dismissed by the queued script, and it names only Beep.
TEST_F(ExportButtonsTest, AFailedValidationSkipsTheExportAndShowsWhy)
{
    Add("Beep", "");
    Add("Ring", "Sound");
    host.Filing().QueueChooserAnswer("StandardMethodDefs.def");
    host.Dialogs().QueueScript(DialogScript("Messages").OK());
    const auto outcome = RunExportButton(*FindExportButton(99), provider);
    EXPECT_FALSE(outcome.fRan);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ERROR -- Empty category: PROCEDURE - Beep"}));
    // Validation comes before the file chooser, so the queued chooser answer is never used and no
    // file appears.
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "StandardMethodDefs.def"));
    EXPECT_TRUE(Progress().closed);
}

// Every text that goes whole into one line of a generated file is checked
// before any export runs; one run names every problem, each an error line
// naming the entry, and nothing is asked or written.
TEST_F(ExportButtonsTest, ValidationNamesEveryOneLineTextThatHoldsALineBreak)
{
    using KXFR::Data::CItemData;
    // One spoiled entry: its name, a function that spoils it after Add, and the error line
    // validation must show for it.
    struct Case
    {
        const char* name;
        void (*spoil)(CItemData&);
        const char* shown;
    };
    const Case cases[] = {
        {"Return", [](CItemData& item) { item.SetReturnType("REAL\n#x"); },
         "ERROR -- Return: the return type holds a line break or another control character"},
        {"Param",
         [](CItemData& item) {
             // A CRLF inside a parameter name. In the IDName case a tab is also refused, so
             // control characters beyond line breaks count.
             item.AddParam({"x\r\ny = 1;", KXFR::Data::realMode, "X."});
         },
         "ERROR -- Param: the name of parameter 1 holds a line break or another control character"},
        {"IDName", [](CItemData& item) { item.SetIDName("proc\tBeep"); },
         "ERROR -- IDName: the ID name holds a line break or another control character"},
        {"Internal", [](CItemData& item) { item.SetInternalFunctionName("MP_Beep\n"); },
         "ERROR -- Internal: the internal function name holds a line break or another control character"},
        {"Category", [](CItemData& item) { item.SetCategory("Sound\nx"); },
         "ERROR -- Category: the category holds a line break or another control character"},
        {"NoCategory", [](CItemData& item) { item.SetCategory(""); },
         "ERROR -- Empty category: PROCEDURE - NoCategory"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        Add(c.name, "Sound");
        // The entry just added is the last one, so GetItemsCount() - 1 spoils the case's own entry
        // and no earlier one.
        c.spoil(provider.GetItemData(provider.GetItemsCount() - 1));
        expected.push_back(c.shown);
    }
    // A sound entry added last must give no line, so every line shown comes from a spoiled entry.
    Add("Clean", "Sound");
    host.Dialogs().QueueScript(DialogScript("Messages").OK());
    const auto outcome = RunExportButton(*FindExportButton(99), provider);
    EXPECT_FALSE(outcome.fRan);
    std::vector<std::string> shown = Shown();
    // Both lists are sorted, so only the set of lines is compared and not the order validation
    // finds them in.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    // Problems go to the messages window only; no alert is raised alongside it.
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

// A parameter name no declaration can hold, an entry no script could call
// (named like a Kestrin word, or nameless), and entries the exports would
// write twice, refuse every export before anything is asked or written; a
// second spelling in another letter case is no fault of the exports.
TEST_F(ExportButtonsTest, ValidationRefusesParameterNamesAndEntriesOfOneName)
{
    using KXFR::Data::CItemData;
    // One validation case: Beep's parameters, an optional second entry with its name and
    // implemented flag, and the lines expected. An empty `shown` means the export must run and
    // write the file.
    struct Case
    {
        const char* label;
        std::vector<const char*> params; // Beep's
        const char* second;              // the name of a second entry, or none
        bool secondImplemented;
        std::vector<std::string> shown; // empty: the export runs
    };
    // In "repeat", {"x1", "y1", "X1", "x1"} gives two lines: parameter 1 clashes with 3 and with 4
    // ignoring case, and each line quotes the later spelling. Python keywords, a twin that is not
    // implemented and a case twin ("BEEP") all pass. "Be-ep" clashes with Beep once cleaned.
    const Case cases[] = {
        {"keyword",
         {"x1", "y1", "end"},
         nullptr,
         true,
         {"ERROR -- Beep: the name of parameter 3, \"end\", is a word of the Kestrin language"}},
        {"empty", {"", "y1"}, nullptr, true, {"ERROR -- Beep: parameter 1 has no name"}},
        {"repeat",
         {"x1", "y1", "X1", "x1"},
         nullptr,
         true,
         {"ERROR -- Beep: parameters 1 and 3 have one name, \"X1\" (Kestrin ignores letter case)",
          "ERROR -- Beep: parameters 1 and 4 have one name, \"x1\" (Kestrin ignores letter case)"}},
        {"stray character",
         {"x-1"},
         nullptr,
         true,
         {"ERROR -- Beep: the name of parameter 1, \"x-1\", is not a name: letters, digits and \"_\", "
          "beginning with a letter or \"_\""}},
        {"Python's words", {"class", "lambda", "None"}, nullptr, true, {}},
        {"exact twins",
         {},
         "Beep",
         true,
         {"ERROR -- Beep (entry 1) and Beep (entry 2) have one name: the exports would write it twice"}},
        {"twins once cleaned",
         {},
         "Be-ep",
         true,
         {"ERROR -- Beep (entry 1) and Be-ep (entry 2) have one name: the exports would write it twice"}},
        {"twin not implemented", {}, "Beep", false, {}},
        {"case twins", {}, "BEEP", true, {}},
        {"Kestrin word",
         {},
         "End",
         true,
         {"ERROR -- End (entry 2): the name is a word of the Kestrin language, which no script can call"}},
        {"Kestrin word in another case",
         {},
         "bEGIN",
         true,
         {"ERROR -- bEGIN (entry 2): the name is a word of the Kestrin language, which no script can call"}},
        {"Kestrin word not implemented", {}, "End", false, {}},
        {"nameless",
         {},
         "",
         true,
         {"ERROR -- Entry 2 has no name: the name it was read with holds no letter"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Every case starts from Beep alone and no earlier output file, so the exists check
        // reflects only this case's run.
        provider.Clear();
        std::filesystem::remove(folder / "StandardMethodDefs.def");
        Add("Beep", "Sound");
        for (const char* name : c.params)
            provider.GetItemData(0).AddParam({name, KXFR::Data::realMode, "A value."});
        if (c.second != nullptr)
        {
            // As read from a database: the name as it stands.
            Add("Second", "Sound");
            // Add gave entry 2 the name "Second"; this call overwrites it, and the implemented
            // flag is set per case.
            provider.GetItemData(1).SetCleanNameAndType(c.second, KXFR::Data::kEntryProcedure);
            provider.GetItemData(1).SetImplemented(c.secondImplemented);
        }
        host.Filing().QueueChooserAnswer("StandardMethodDefs.def");
        // The messages window is scripted only when lines are expected; a case that runs cleanly
        // opens none.
        if (!c.shown.empty()) host.Dialogs().QueueScript(DialogScript("Messages").OK());
        const auto outcome = RunExportButton(*FindExportButton(99), provider);
        // Whether the export ran and whether the file exists both follow only from whether any
        // line is expected.
        EXPECT_EQ(outcome.fRan, c.shown.empty());
        EXPECT_EQ(std::filesystem::exists(folder / "StandardMethodDefs.def"), c.shown.empty());
        if (!c.shown.empty())
        {
            EXPECT_EQ(Shown(), c.shown);
        }
    }
}

TEST_F(ExportButtonsTest, ACancelAtTheStepLeavesTheTargetAsItWas)
{
    Add("Beep", "Sound");
    WriteBytes("StandardMethodDefs.def", "before\n");
    // The definition button has one step, so a cancel at step 1 stops it at its only step.
    host.Progress().CancelAtStep(1);
    host.Filing().QueueChooserAnswer("StandardMethodDefs.def");
    host.Dialogs().QueueScript(DialogScript("Messages").OK());
    const auto outcome = RunExportButton(*FindExportButton(99), provider);
    EXPECT_TRUE(outcome.fRan);
    EXPECT_FALSE(outcome.fSucceeded);
    // The earlier bytes survive the cancel, and the outcome reports a run that did not succeed.
    EXPECT_EQ(Bytes("StandardMethodDefs.def"), "before\n");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ERROR -- The export was cancelled; no file was written."}));
    EXPECT_TRUE(Progress().closed);
}

TEST_F(ExportButtonsTest, AnExceptionInTheExportStillClosesTheProgress)
{
    Add("Beep", "Sound");
    struct Case
    {
        KXFR::UI::ExportOperation operation;
        std::string line;
    };
    const Case cases[] = {
        {[](auto&, auto&, auto*, const auto&) -> bool { throw std::runtime_error("disk gone"); },
         "ERROR -- The export failed (disk gone); no file was written."},
        {[](auto&, auto&, auto*, const auto&) -> bool { throw std::bad_alloc(); },
         "ERROR -- The export ran out of memory; no file was written."},
        {[](auto&, auto&, auto*, const auto&) -> bool { throw 7; },
         "ERROR -- The export failed (an unknown failure); no file was written."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // A hand-built row with the definition button's id, no choices and the case's throwing
        // operation. The remaining numbers are passed as they stand.
        const SExportButton row{99, 25, 1, nullptr, 0, c.operation, 60, "KXFRExportDEFFile"};
        host.Dialogs().QueueScript(DialogScript("Messages").OK());
        const auto outcome = RunExportButton(row, provider);
        EXPECT_FALSE(outcome.fSucceeded);
        EXPECT_EQ(Shown(), (std::vector<std::string>{c.line}));
        // Each pass of the loop adds a progress dialog, so back() is read directly; Progress()
        // would expect only one.
        EXPECT_TRUE(host.Progress().Dialogs().back().closed);
    }
}

TEST_F(ExportButtonsTest, TheChoicesWindowsCancelStartsNoExport)
{
    Add("Beep", "Sound");
    bool called = false;
    // The choice's lambda captures nothing, so it can convert to a function pointer. It reaches
    // the local flag through this static pointer instead of a capture.
    static bool* calledFlag = nullptr;
    calledFlag = &called;
    static const KXFR::UI::SExportChoice choices[] = {
        {0, false, [](auto&, auto&, auto*, const auto&) { return *calledFlag = true; }, 14}};
    // Button 97 with one choice. The choices window is scripted to Cancel, so the choice's
    // operation must never run.
    const SExportButton row{97, 13, 10, choices, 1, nullptr, 14, "X"};
    host.Dialogs().QueueScript(DialogScript("Export the HTML Reference").Cancel());
    const auto outcome = RunExportButton(row, provider);
    EXPECT_FALSE(outcome.fRan);
    EXPECT_FALSE(called);
    // A cancel in the choices window comes before any progress dialog opens.
    EXPECT_TRUE(host.Progress().Dialogs().empty());
}

// The source-tree buttons: each writes its files, and a cancel at any of its
// steps leaves every file as it was, with the progress closed.
class SourceTreeButtonsTest : public EngineTest
{
};

TEST_F(SourceTreeButtonsTest, ACancelAtAnyStepLeavesEveryFileAsItWas)
{
    // A complete procedure entry with ID, ID name and internal function name, so the source-tree
    // exports have something to write for it.
    KXFR::Data::CItemData& draw = Entry("DrawThing", KXFR::Data::kEntryProcedure, "Drawing",
                                        {{"h", KXFR::Data::handleMode, "The thing."}});
    draw.SetID("1");
    draw.SetIDName("procDrawThing");
    draw.SetInternalFunctionName("MP_DrawThing");
    std::vector<std::string> lastMessages;
    // Every window the road shows is recorded by title and OKed. The count tells whether a
    // messages window appeared during a run.
    host.Dialogs().SetScriptWriter(
        [&](const StandIn::DialogLayout& layout)
        {
            lastMessages.push_back(layout.title);
            return std::optional<DialogScript>(DialogScript().OK());
        });
    struct Case
    {
        int32_t button;
        std::vector<const char*> files;
    };
    const Case cases[] = {
        {96,
         {kEngineFiles[0], kEngineFiles[1], kEngineFiles[2], kEngineFiles[3], kEngineFiles[4],
          kEngineFiles[5], kPythonFiles[0], kPythonFiles[1]}},
        {98, {kInterfaceFiles[0], kInterfaceFiles[1], kInterfaceFiles[2]}},
    };
    for (const Case& c : cases)
    {
        int cancels = 0;
        const SExportButton& row = *FindExportButton(c.button);
        // Step numbers run from 0 to fStepCount inclusive. Not every number need end in a cancel,
        // so the branch below follows what the progress recorded.
        for (int32_t step = 0; step <= row.fStepCount; ++step)
        {
            SCOPED_TRACE(testing::Message() << "button " << c.button << ", cancel at step " << step);
            for (const char* file : c.files)
                WriteBytes(file, "old\n");
            host.Progress().CancelAtStep(step);
            lastMessages.clear();
            const auto outcome = RunExportButton(row, provider);
            const StandIn::ProgressRecord& shown = host.Progress().Dialogs().back();
            EXPECT_TRUE(shown.closed);
            EXPECT_EQ(shown.stepCount, row.fStepCount);
            EXPECT_TRUE(outcome.fRan);
            if (shown.cancelled)
            {
                ++cancels;
                EXPECT_FALSE(outcome.fSucceeded);
                EXPECT_EQ(outcome.fMessages,
                          std::vector<TXString>{"ERROR -- The export was cancelled; no file was written."});
                // A cancel shows exactly one window, the messages window, holding the single
                // cancel line.
                EXPECT_EQ(lastMessages.size(), 1u);
                for (const char* file : c.files)
                    EXPECT_EQ(Bytes(file), "old\n") << file;
            }
            else
            {
                EXPECT_TRUE(outcome.fSucceeded)
                    << (outcome.fMessages.empty() ? "" : outcome.fMessages[0].GetCharPtr());
                EXPECT_TRUE(lastMessages.empty());
                for (const char* file : c.files)
                    EXPECT_NE(Bytes(file), "old\n") << file;
            }
        }
        // At least two of the step numbers must have cancelled, so both branches were reached for
        // each button.
        EXPECT_GE(cancels, 2) << c.button;
    }
    // Clears the script writer installed at the start of the test.
    host.Dialogs().SetScriptWriter({});
}
} // namespace
