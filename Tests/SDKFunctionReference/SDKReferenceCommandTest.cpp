// The SDK function reference command through the entry of the module build with
// every command: the chooser, the analysis, the class dialog with its enable
// rules, and the MediaWiki and .NET exports (the wiki file checked by xmllint).
#include "SDKFixture.h"
#include "Support/TestPaths.h"
#include "Support/ToolBatch.h"

#include "Support/AllCommandsEntry.h"
#include "SDKFunctionReference/CSDKFuntionReferenceApp.h"
#include "SDKFunctionReference/UI/SDKClassDlg.h"

#include "Framework/Tools/ScriptClock.h"
#include "Framework/UI/QXListBrowserCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
using StandIn::DialogScript;

// What a closing dialog showed.
struct SShown
{
    // Cell texts row by row: functions from list item 6, types from list item 8.
    std::vector<std::vector<std::string>> functions, types;
    // Keyed by item id. Items the layout lacks get no entry, and reading them later through
    // operator[] gives false.
    std::map<int32_t, bool> enabled;
};

class SDKReferenceCommandTest : public SDKFixture
{
protected:
    SDKReferenceCommandTest()
    {
        // The module is registered through the all-commands entry before the reference command's
        // extension is created from its IID.
        host.SetEntry(&AllCommandsEntry);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        command = host.Extensions().Create(SDKFR::CSDKFuntionReferenceApp::_GetIID());
        host.Dialogs().SetShowObserver(
            [this](const StandIn::DialogLayout& layout, bool opening)
            {
                // Only closing layouts are recorded, so each dialog run adds exactly one SShown
                // holding the final state of its lists and controls.
                if (opening) return;
                SShown state;
                const auto rows = [&](int32_t id)
                {
                    std::vector<std::vector<std::string>> cells;
                    // An item missing from the layout leaves its list empty instead of failing.
                    if (const auto* item = layout.Find(id))
                        for (const auto& row : item->rows)
                            cells.push_back(row.cells);
                    return cells;
                };
                state.functions = rows(6);
                state.types = rows(8);
                for (int32_t id : {10, 11, 12})
                    if (const auto* item = layout.Find(id)) state.enabled[id] = item->enabled;
                shown.push_back(state);
            });
    }
    ~SDKReferenceCommandTest() override
    {
        // Destroys the command only when its creation succeeded.
        if (command != nullptr) host.Extensions().Destroy(*command);
    }
    void Run(const DialogScript& script)
    {
        // The script is queued before the menu item is chosen, so the command's chooser and dialog
        // steps consume it in order.
        host.Dialogs().QueueScript(script);
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
    }

    StandIn::ExtensionHost::Extension* command = nullptr;
    std::vector<SShown> shown;
};

// Two classes in Quadrix::Sample. IFoo has three functions, one with a default whose characters
// need XML escaping. IBar comes second and is never the class shown, because the dialog shows the
// first class.
const char* const kHeader =
    "#pragma once\n"
    "namespace Quadrix\n{\nnamespace Sample\n{\n"
    "class DYNAMIC_ATTRIBUTE IFoo : public IQXUnknown\n{\npublic:\n"
    "virtual QXCOMError QXCOM_CALLTYPE GetName(TXString& name) = 0;\n"
    "virtual void QXCOM_CALLTYPE SetLimit(unsigned long limit, const char* tag = \"<&>\") = 0;\n"
    "virtual bool QXCOM_CALLTYPE IsEmpty() const = 0;\n"
    "};\n"
    "class IBar\n{\nvirtual void QXCOM_CALLTYPE Hidden() = 0;\n};\n"
    "}\n}\n";

TEST_F(SDKReferenceCommandTest, TheChooserCancelledEndsSilently)
{
    ASSERT_NE(command, nullptr);
    Run(DialogScript().CancelChooser());
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
    ASSERT_EQ(host.Filing().ChooserRuns().size(), 1u);
    // The chooser proposes "ISDK.h" as the file name.
    EXPECT_EQ(host.Filing().ChooserRuns()[0].proposedName, "ISDK.h");
    EXPECT_TRUE(shown.empty());
}

TEST_F(SDKReferenceCommandTest, HeadersWithoutClassesOrMalformedAreTold)
{
    struct Case
    {
        const char* header;
        StandIn::AlertRecord::Kind kind;
        const char* text;
    };
    // A header with only a forward declaration gives an inform alert. A class left open gives a
    // critical alert whose line, 3, is just past the two written lines.
    const Case cases[] = {
        {"class IFoo;\n", StandIn::AlertRecord::Kind::Inform,
         "There are no classes defined in the header file."},
        {"class IFoo\n{\n", StandIn::AlertRecord::Kind::Critical,
         "CSDKFileAnalyser::Analyse failed! Line: 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        Write("ISDK.h", c.header);
        // Alerts accumulate across cases, so each case compares against the count taken before its
        // run.
        const std::size_t before = host.Dialogs().Alerts().size();
        Run(DialogScript().ChooseFile("ISDK.h"));
        ASSERT_EQ(host.Dialogs().Alerts().size(), before + 1);
        EXPECT_EQ(host.Dialogs().Alerts().back().kind, c.kind);
        EXPECT_EQ(host.Dialogs().Alerts().back().text, c.text);
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(SDKReferenceCommandTest, TheDialogShowsTheFirstClassAndItsTypes)
{
    // Thirty parameters, each "unsigned long parameterN" of 24 or more characters, far beyond 200.
    // The signature cell is expected to be cut to exactly 200 characters.
    std::string longList = "class IFoo\n{\nvirtual void QXCOM_CALLTYPE Long(";
    for (int i = 0; i < 30; ++i)
        longList += std::string(i > 0 ? ", " : "") + "unsigned long parameter" + std::to_string(i);
    longList += ") = 0;\n};\n";
    Write("a.h", kHeader);
    Write("b.h", longList);
    Run(DialogScript().ChooseFile("a.h").Cancel());
    Run(DialogScript().ChooseFile("b.h").Cancel());
    ASSERT_EQ(shown.size(), 2u);
    const std::vector<std::vector<std::string>> functions = {
        {"GetName", "QXCOMError", "TXString& name"},
        {"SetLimit", "void", "unsigned long limit, const char* tag = \"<&>\""},
        {"IsEmpty", "bool", ""}};
    EXPECT_EQ(shown[0].functions, functions);
    // Types are listed in first-seen order, with void leading even before GetName's return type.
    // "unsigned long" splits into base "long" plus qualifier " unsigned", and "const char*" is
    // char by pointer with const.
    const std::vector<std::vector<std::string>> types = {
        {"void", "by value", ""},          {"QXCOMError", "by value", ""},  {"TXString", "by reference", ""},
        {"long", "by value", " unsigned"}, {"char", "by pointer", "const"}, {"bool", "by value", ""}};
    EXPECT_EQ(shown[0].types, types);
    ASSERT_EQ(shown[1].functions.size(), 1u);
    EXPECT_EQ(shown[1].functions[0][2].size(), 200u);
    // Row 1, because void is always row 0.
    EXPECT_EQ(shown[1].types[1], (std::vector<std::string>{"long", "by value", " unsigned"}));
}

// An array parameter shows its size beside its name, and the type list holds
// each element type with a size once, after the header's types.
TEST_F(SDKReferenceCommandTest, ArrayParametersAreShownAsArrays)
{
    Write("a.h",
          "class IShape\n{\n"
          "virtual QXCOMError QXCOM_CALLTYPE Corners(WorldPt3 corners[8], char buffer[64], const char "
          "tag[16] = 0) = 0;\n"
          "virtual void QXCOM_CALLTYPE More(WorldPt3 again[8], WorldPt3 fewer[4], WorldPt3 one) = 0;\n};\n"
          "class IOther\n{\nvirtual void QXCOM_CALLTYPE Flags(unsigned long flags[2]) = 0;\n};\n");
    Run(DialogScript().ChooseFile("a.h").Cancel());
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<std::vector<std::string>> functions = {
        {"Corners", "QXCOMError", "WorldPt3 corners[8], char buffer[64], const char tag[16] = 0"},
        {"More", "void", "WorldPt3 again[8], WorldPt3 fewer[4], WorldPt3 one"}};
    EXPECT_EQ(shown[0].functions, functions);
    // Plain types come first, then one row per distinct array type with its size. WorldPt3[8] is
    // used twice but listed once, and IOther's long and long[2] appear, so the type list covers
    // every class in the header, not only the one shown.
    const std::vector<std::vector<std::string>> types = {{"void", "by value", ""},
                                                         {"QXCOMError", "by value", ""},
                                                         {"WorldPt3", "by value", ""},
                                                         {"char", "by value", ""},
                                                         {"char", "by value", "const"},
                                                         {"long", "by value", " unsigned"},
                                                         {"WorldPt3[8]", "by value", ""},
                                                         {"char[64]", "by value", ""},
                                                         {"char[16]", "by value", "const"},
                                                         {"WorldPt3[4]", "by value", ""},
                                                         {"long[2]", "by value", " unsigned"}};
    EXPECT_EQ(shown[0].types, types);
}

// From the cases: item 10 (interface page) is enabled unless the class name is ISDK in any letter
// case. Item 11 (function pages) is enabled only with a selected function. Item 12 (wiki) is
// enabled when the interface page is on and allowed, or when a function is selected and function
// pages, on by default, are on.
TEST_F(SDKReferenceCommandTest, EnableRules)
{
    using Steps = std::function<void(DialogScript&)>;
    struct Case
    {
        const char* name;
        const char* className;
        Steps steps;
        bool interfaceCheck, functionsCheck, wikiButton;
    };
    const Case cases[] = {
        {"nothing selected, interface page off", "IFoo", [](DialogScript&) {}, true, false, false},
        {"nothing selected, interface page on", "IFoo", [](DialogScript& s) { s.SetValue(10, 1); }, true,
         false, true},
        {"a selection", "IFoo", [](DialogScript& s) { s.Select(6, {0}); }, true, true, true},
        {"a selection, function pages off", "IFoo", [](DialogScript& s) { s.Select(6, {0}).SetValue(11, 0); },
         true, true, false},
        {"a selection, function pages off, interface on", "IFoo",
         [](DialogScript& s) { s.Select(6, {0}).SetValue(11, 0).SetValue(10, 1); }, true, true, true},
        {"ISDK in any case, nothing selected", "isdk", [](DialogScript&) {}, false, false, false},
        {"ISDK, a selection", "ISDK", [](DialogScript& s) { s.Select(6, {0}); }, false, true, true},
        {"ISDK, function pages off", "ISDK", [](DialogScript& s) { s.Select(6, {0}).SetValue(11, 0); }, false,
         true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case rewrites h.h with a one-function class carrying that case's name.
        Write("h.h", std::string("class ") + c.className + "\n{\nvirtual void QXCOM_CALLTYPE F() = 0;\n};\n");
        // Cleared per case, so index 0 is always this case's dialog.
        shown.clear();
        DialogScript script;
        script.ChooseFile("h.h");
        c.steps(script);
        Run(script.Cancel());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].enabled[10], c.interfaceCheck);
        EXPECT_EQ(shown[0].enabled[11], c.functionsCheck);
        EXPECT_EQ(shown[0].enabled[12], c.wikiButton);
    }
}

// Returns the text from the page's title up to its "</page>", or empty when the title is absent.
// If no "</page>" follows, substr clamps to the rest of the file.
std::string WikiPage(const std::string& file, const std::string& title)
{
    const auto start = file.find("<title>" + title + "</title>");
    if (start == std::string::npos) return {};
    return file.substr(start, file.find("</page>", start) - start);
}

TEST_F(SDKReferenceCommandTest, BothExportsWriteCheckedFiles)
{
    // Pins the script clock, so the export's timestamp is a known value.
    const QXFC::Tools::CScriptClock::CFixed clock(1700000000, std::tm{});
    Write("h/IFoo.h", kHeader);
    std::filesystem::create_directories(folder / "out");
    Run(DialogScript()
            .ChooseFile("h/IFoo.h")
            .Select(6, {2, 0})
            .SetValue(10, 1)
            .Press(12)
            .ChooseFile("out/sdk.wiki.xml")
            .Press(14)
            .ChooseFile("out/IFoo.cs")
            .Cancel());
    const std::string wiki = Read("out/sdk.wiki.xml");
    ASSERT_FALSE(wiki.empty());
    EXPECT_EQ(wiki.rfind("<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\"", 0), 0u);
    EXPECT_NE(wiki.find("<timestamp>2023-11-14T22:13:20Z</timestamp>"), std::string::npos);
    // The interface page, then the selected functions in row order.
    const auto interfacePage = wiki.find("<title>QXCOM:Quadrix:Sample:IFoo</title>");
    const auto getName = wiki.find("<title>QXCOM:Quadrix:Sample:IFoo::GetName</title>");
    const auto isEmpty = wiki.find("<title>QXCOM:Quadrix:Sample:IFoo::IsEmpty</title>");
    EXPECT_LT(interfacePage, getName);
    EXPECT_LT(getName, isEmpty);
    // SetLimit was not selected, so it gets no page.
    EXPECT_EQ(wiki.find("IFoo::SetLimit</title>"), std::string::npos);
    const std::string page = WikiPage(wiki, "QXCOM:Quadrix:Sample:IFoo::GetName");
    EXPECT_NE(page.find("namespace &lt;code&gt;Quadrix::Sample&lt;/code&gt;"), std::string::npos);
    EXPECT_NE(page.find("virtual QXCOMError QXCOM_CALLTYPE GetName(TXString&amp; name) = 0;"),
              std::string::npos);
    // Each parameter row runs: its name, its type linked with the ampersand escaped, then "no
    // info.".
    EXPECT_NE(page.find("\nname\n[[SDK:TXString]]&amp;\nno info.\n"), std::string::npos);
    EXPECT_NE(page.find("kQXCOMError_NotInitialized"), std::string::npos);
    EXPECT_NE(page.find("[[Category:QXCOM:Quadrix:Sample:IFoo|GetName]]"), std::string::npos);
    EXPECT_NE(WikiPage(wiki, "QXCOM:Quadrix:Sample:IFoo::IsEmpty").find("IsEmpty() = 0;"), std::string::npos);
    EXPECT_NE(WikiPage(wiki, "QXCOM:Quadrix:Sample:IFoo").find("typedef QXCOMPtr&lt;IFoo&gt;  IFooPtr;"),
              std::string::npos);
    // The last alert is the version reminder from the wiki export, so the C# export adds no alert
    // of its own.
    ASSERT_FALSE(host.Dialogs().Alerts().empty());
    EXPECT_EQ(
        host.Dialogs().Alerts().back().text.rfind("Make sure the export XML contains correct version", 0),
        0u);
    EXPECT_NE(host.Dialogs().Alerts().back().text.find("developer.example.com"), std::string::npos);

    EXPECT_NE(Read("out/IFoo.cs").find("\t\tpublic bool\tIsEmpty()"), std::string::npos);
    // The C# export also writes IFooProxy.h beside the chosen IFoo.cs.
    EXPECT_NE(Read("out/IFooProxy.h").find("// << ---"), std::string::npos);

    // xmllint --noout checks only that the wiki file is well-formed XML.
    ToolBatch::Batch xmllint("xmllint --noout");
    xmllint.Add("wiki", "sdk.wiki.xml", wiki);
    xmllint.Check();
}

TEST_F(SDKReferenceCommandTest, WikiPagesByClassAndDefaults)
{
    struct Case
    {
        const char* name;
        const char* header;
        bool interfacePage;
        std::vector<std::string> present;
        const char* absent;
        bool select; // the first function
    };
    // Names and a type longer than any formatting buffer: each line holds them whole.
    const std::string function(12000, 'F'), name(12000, 'n'), type(12000, 'T');
    const std::string longHeader = "class IFoo\n{\nvirtual " + type + " QXCOM_CALLTYPE " + function + "(" +
                                   type + "& " + name + ") = 0;\n};\n";
    // The cases cover ISDK with no interface page and an "(Unspecified)" category, a class outside
    // any namespace, an interface page with no function selected, escaping of "<", array sizes
    // dropped from the definition line, very long names, and a class name with quotes and angle
    // brackets plus a control character that must not reach the file.
    const Case cases[] = {
        {"ISDK: no interface page, the unspecified category",
         "class ISDK\n{\nvirtual void QXCOM_CALLTYPE F() = 0;\n};\n",
         false,
         {"<title>QXCOM:ISDK::F</title>", "[[Category:QXCOM:ISDK(Unspecified)|F]]",
          "&lt;return&gt;\n&lt;/return&gt;"},
         "<title>QXCOM:ISDK</title>",
         true},
        {"no namespace",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F(long a = (long)-1) = 0;\n};\n",
         false,
         {"<title>QXCOM:IFoo::F</title>", "namespace &lt;code&gt;&lt;/code&gt;", "F(long a = (long)-1) = 0;"},
         "(Unspecified)",
         true},
        {"an interface page alone, outside any namespace",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F() = 0;\n};\n",
         true,
         {"<title>QXCOM:IFoo</title>", "[[QXCOM:IFoo::F|F]]", "[[Category:QXCOM|IFoo]]",
          "</page>\n</mediawiki>"},
         "<title>QXCOM:IFoo::F</title>",
         false},
        {"a less-than sign in a default",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F(long a = 1<2) = 0;\n};\n",
         false,
         {"F(long a = 1&lt;2) = 0;"},
         "1<2",
         true},
        {"array parameters: the definition line without their sizes",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F(WorldPt3 corners[8], char buffer[64]) = 0;\n};\n",
         false,
         {"F(WorldPt3 corners, char buffer) = 0;", "\ncorners\n[[SDK:WorldPt3]]\nno info.\n"},
         "[8]",
         true},
        {"names and a type of 12,000 characters",
         longHeader.c_str(),
         true,
         {"<title>QXCOM:IFoo::" + function + "</title>", "[[QXCOM:IFoo::" + function + "|" + function + "]]",
          "virtual " + type + " QXCOM_CALLTYPE " + function + "(" + type + "&amp; " + name + ") = 0;",
          "\n" + name + "\n" + type + "&amp;\nno info.\n", "[[Category:QXCOM:IFoo|" + function + "]]"},
         "(Unspecified)",
         true},
        {"a hostile class name",
         "class I<\"x\">\n{\nvirtual void QXCOM_CALLTYPE F\x01() = 0;\n};\n",
         true,
         {"<title>QXCOM:I&lt;&quot;x&quot;&gt;</title>", "<title>QXCOM:I&lt;&quot;x&quot;&gt;::F</title>"},
         "\x01",
         true},
    };
    ToolBatch::Batch xmllint("xmllint --noout");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write("h.h", c.header);
        // Deletes the previous case's file, so a failed export cannot be read as this case's
        // output.
        std::filesystem::remove(folder / "sdk.wiki.xml");
        DialogScript script;
        script.ChooseFile("h.h");
        if (c.select) script.Select(6, {0});
        if (c.interfacePage) script.SetValue(10, 1);
        // The wiki button is item 12, and its file chooser takes "sdk.wiki.xml".
        Run(script.Press(12).ChooseFile("sdk.wiki.xml").Cancel());
        const std::string wiki = Read("sdk.wiki.xml");
        for (const std::string& text : c.present)
            EXPECT_NE(wiki.find(text), std::string::npos) << text;
        EXPECT_EQ(wiki.find(c.absent), std::string::npos);
        xmllint.Add(c.name, "sdk.wiki.xml", wiki);
    }
    xmllint.Check();
}

// Each overload gets a page of its own, titled by its parameter types, and the
// interface page links to each; the file passes xmllint.
TEST_F(SDKReferenceCommandTest, OverloadsGetPagesOfTheirOwn)
{
    // Reads the IOverloads.h fixture from the source tree and copies it into the test folder.
    std::ifstream fixture(TestPaths::SourceDir() + "/Tests/SDKFunctionReference/Fixtures/IOverloads.h");
    Write("IOverloads.h", std::string(std::istreambuf_iterator<char>(fixture), {}));
    // Selects all seven rows, so every overload gets a page.
    Run(DialogScript()
            .ChooseFile("IOverloads.h")
            .Select(6, {0, 1, 2, 3, 4, 5, 6})
            .SetValue(10, 1)
            .Press(12)
            .ChooseFile("sdk.wiki.xml")
            .Cancel());
    const std::string wiki = Read("sdk.wiki.xml");
    std::vector<std::string> titles;
    // Collects every title in file order. The +7 skips past "<title>".
    for (auto at = wiki.find("<title>"); at != std::string::npos; at = wiki.find("<title>", at + 1))
        titles.push_back(wiki.substr(at + 7, wiki.find("</title>", at) - at - 7));
    const std::string prefix = "QXCOM:Quadrix:Overloads:IOverloaded";
    // The interface page comes first. Overloaded names carry their parameter types in the title,
    // with the ampersand escaped, so the two Count overloads stay distinct. Clear has no overload
    // and keeps its bare name.
    const std::vector<std::string> expected = {prefix,
                                               prefix + "::Find(const TXString&amp;)",
                                               prefix + "::Find(Sint16, Boolean)",
                                               prefix + "::Find(const WorldPt&amp;, WorldCoord)",
                                               prefix + "::Find()",
                                               prefix + "::Count(Sint32, long&amp;)",
                                               prefix + "::Count(long, long&amp;)",
                                               prefix + "::Clear"};
    EXPECT_EQ(titles, expected);
    const std::string page = WikiPage(wiki, prefix);
    EXPECT_NE(page.find("[[QXCOM:Quadrix:Overloads:IOverloaded::Find(Sint16, Boolean)|Find]]"),
              std::string::npos);
    EXPECT_NE(page.find("[[QXCOM:Quadrix:Overloads:IOverloaded::Clear|Clear]]"), std::string::npos);

    ToolBatch::Batch xmllint("xmllint --noout");
    xmllint.Add("overloads", "sdk.wiki.xml", wiki);
    xmllint.Check();
}

// A group left out for a macro from outside the header is named before the dialog opens.
TEST_F(SDKReferenceCommandTest, WhatWasPassedOverIsTold)
{
    // The #ifdef QX_WINDOWS group holding IWin is passed over, and IFoo after it is still
    // analysed.
    Write("h.h", "#ifdef QX_WINDOWS\nclass IWin\n{\n};\n#endif\nclass IFoo\n{\n};\n");
    Run(DialogScript().ChooseFile("h.h").Cancel());
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_EQ(host.Dialogs().Alerts()[0].kind, StandIn::AlertRecord::Kind::Inform);
    // The advice names the skipped group by its line, 1, and the dialog still opens afterwards.
    EXPECT_EQ(host.Dialogs().Alerts()[0].advice.rfind("Line 1: the group of \"#ifdef QX_WINDOWS\"", 0), 0u)
        << host.Dialogs().Alerts()[0].advice;
    ASSERT_EQ(shown.size(), 1u);
}

// Lists stop at the host's limit of rows, and say so.
TEST_F(SDKReferenceCommandTest, AFullListIsTold)
{
    std::string header = "class IMany\n{\n";
    // The loop runs to kMaxRows inclusive, one function more than a list holds. The expected
    // message, 32767 of 32768, implies kMaxRows is 32767.
    for (uint32_t i = 0; i <= QXFC::QXUI::QXListBrowserCtrl::kMaxRows; ++i)
        header += "virtual void QXCOM_CALLTYPE F" + std::to_string(i) + "() = 0;\n";
    Write("IMany.h", header + "};\n");
    Run(DialogScript().ChooseFile("IMany.h").Cancel());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].functions.size(), QXFC::QXUI::QXListBrowserCtrl::kMaxRows);
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_EQ(host.Dialogs().Alerts()[0].text,
              "The list shows the first 32767 of the 32768 functions; the host's lists hold no more rows.");
}

TEST_F(SDKReferenceCommandTest, AnUnwritableTargetIsToldAndNothingIsWritten)
{
    Write("h.h", kHeader);
    // Folders sitting at both target paths make each write fail.
    std::filesystem::create_directories(folder / "taken.xml");
    std::filesystem::create_directories(folder / "IFoo.cs");
    Run(DialogScript()
            .ChooseFile("h.h")
            .Select(6, {0})
            .Press(12)
            .ChooseFile("taken.xml")
            .Press(14)
            .ChooseFile("IFoo.cs")
            .Cancel());
    std::vector<std::string> advices;
    for (const auto& alert : host.Dialogs().Alerts())
    {
        EXPECT_EQ(alert.text, "The file could not be written.");
        advices.push_back(alert.advice);
    }
    // One alert per failed export, wiki first and C# second, each naming its target in the advice.
    ASSERT_EQ(advices.size(), 2u);
    EXPECT_NE(advices[0].find("taken.xml"), std::string::npos);
    EXPECT_NE(advices[1].find("IFoo.cs"), std::string::npos);
    // When IFoo.cs cannot be written, the proxy header is not written either.
    EXPECT_FALSE(std::filesystem::exists(folder / "IFooProxy.h"));
}
} // namespace
