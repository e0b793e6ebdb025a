// The test run: the procedure written into the scratch folder, read back and
// handed to the stand-in script engine, whose Kestrin checker has the last word.
#include "../BuilderFixture.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Controls/ListPresentation.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "Filing/StdFile.h"
#include "Scripting/KestrinChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace DialogBuilder::Library::KXExporter;
using DialogBuilder::Controls::CLayoutData;

namespace
{
// The tabs of the golden text are real ones.
const char* const kGoldenTestScript = R"(PROCEDURE RUN_DB6TestDialog;
CONST
    kOK                   = 1;
    kCancel               = 2;
    kOptions              = 4;
    kInner                = 5;
    kHidden_box           = 6;
    kColour               = 7;
    kTable                = 8;
    kPages                = 9;
    kExtra                = 10;	{This is left control}
    kRight                = 1;
    kBottom               = 2;
    kLeft                 = 3;
    kColumn               = 4;
    kResize               = 0;
    kShift                = 1;
VAR
    dialog            :INTEGER;
    cnt, tmp          :INTEGER;
    boo               :BOOLEAN;
    major, minor, maintenance, platform:INTEGER;
    gap    :INTEGER;
    _grpWidth_Labels    : INTEGER;

FUNCTION GetPlugInString(ndx :INTEGER) :STRING;
BEGIN
    {Static Text}
    IF ndx = 1001 THEN			GetPlugInString := 'OK'
    ELSE IF ndx = 1002 THEN		GetPlugInString := 'Cancel'
    ELSE IF ndx = 1003 THEN		GetPlugInString := 'Untitled Dialog'
    ELSE IF ndx = 1004 THEN		GetPlugInString := 'None'
    ELSE IF ndx = 1005 THEN		GetPlugInString := 'None'
    ELSE IF ndx = 1006 THEN		GetPlugInString := 'None'
    ELSE IF ndx = 1007 THEN		GetPlugInString := ''
    ELSE IF ndx = 1008 THEN		GetPlugInString := ''
    ELSE IF ndx = 1009 THEN		GetPlugInString := ''
    ELSE IF ndx = 1010 THEN		GetPlugInString := 'None'
    ; {Help Text}
    IF ndx = 2001 THEN			GetPlugInString := 'Accepts the dialog data.'
    ELSE IF ndx = 2002 THEN		GetPlugInString := 'Cancels the dialog data.'
    ELSE IF ndx = 2004 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2005 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2006 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2007 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2008 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2009 THEN		GetPlugInString := 'Help text.'
    ELSE IF ndx = 2010 THEN		GetPlugInString := 'Help text.'
;END;

FUNCTION GetStr(ndx :INTEGER) :STRING;
BEGIN
    GetStr := GetPlugInString(ndx + 1000);
END;

FUNCTION GetHelpStr(ndx :INTEGER) :STRING;
BEGIN
    GetHelpStr := GetPlugInString(ndx + 2000);
END;

PROCEDURE dialog_Handler(VAR item :LONGINT; data :LONGINT);
BEGIN
   CASE item OF
      SetupDialogC: BEGIN
            SetBooleanItem( dialog, kOptions, FALSE );
            SetBooleanItem( dialog, kInner, TRUE );
            EnableItem( dialog, kHidden_box, FALSE );
            ShowItem( dialog, kHidden_box, FALSE );
            SetBooleanItem( dialog, kHidden_box, FALSE );
            AddChoice( dialog, kColour, 'Red', 0 );
            AddChoice( dialog, kColour, 'Green', 1 );
            tmp := InsertLBColumn( dialog, kTable, 0, 'Name', 60 );
            tmp := InsertLBColumn( dialog, kTable, 1, 'It''s', 80 );
            tmp := InsertLBItem( dialog, kTable, 0, 'b' );
            tmp := InsertLBItem( dialog, kTable, 0, 'a' );
            boo := SetLBItemInfo( dialog, kTable, 0, 1, 'c', 0 );
            boo := SetLBItemInfo( dialog, kTable, 1, 1, 'd', 0 );
            DisplayTabPane( dialog, kPages, 2 );
      END;
   END;
END;

BEGIN
    GetVersion(major, minor, maintenance, platform);
    IF (platform = 1) THEN BEGIN  {IsMac}
    END ELSE BEGIN
      gap    := 4;
    END;

    _grpWidth_Labels := Len( GetStr(kHidden_box) );
    IF _grpWidth_Labels < Len( GetStr(kExtra) ) THEN _grpWidth_Labels := Len( GetStr(kExtra) );

    dialog := CreateLayout(GetStr(3), TRUE, GetStr(kOK), GetStr(kCancel));

    {create controls}
    CreateCheckBoxGroupBox( dialog, kOptions, GetStr(kOptions), TRUE );
    CreateCheckBox( dialog, kInner, GetStr(kInner) );
    CreateCheckBox( dialog, kHidden_box, GetStr(kHidden_box) );
    CreatePullDownMenu( dialog, kColour, 16 );
    CreateLB( dialog, kTable, 16, 1 );
    CreateSwapControl( dialog, kPages );
    CreatePushButton( dialog, 12605	{kExtra} , GetStr(kExtra) );

    {set relations}
    SetFirstLayoutItem( dialog, kOptions );
    SetFirstGroupItem( dialog, kOptions, kInner );
    SetBelowItem( dialog, kOptions, kHidden_box, 0, 0 );
    SetBelowItem( dialog, kHidden_box, kColour, 0, 0 );
    SetBelowItem( dialog, kColour, kTable, 0, 0 );
    SetBelowItem( dialog, kTable, kPages, 0, 0 );

    {set alignments}

    {set help strings}
    FOR cnt := 1 TO 10 DO SetHelpText(dialog, cnt, GetHelpStr(cnt));
    SetHelpText(dialog, 12605, GetHelpStr(kExtra));

    {run test dialog}
    IF RunLayoutDialog( dialog, dialog_Handler ) = 1 then BEGIN
    END;
END;
RUN( RUN_DB6TestDialog );)";
} // namespace

namespace
{
// A text file that throws on the first line holding `trigger`, as a writer
// failing halfway would.
class ThrowingFile final : public StandIn::RefCounted<Quadrix::Filing::IStdFile>
{
public:
    // Keeps the text whose presence makes WriteLine throw; every other call goes to the wrapped
    // fFile, except the UTF-16 pair, which answers with fixed codes.
    explicit ThrowingFile(std::string trigger) : fTrigger(std::move(trigger)) {}
    int32_t SetOption(int32_t option) override { return fFile.SetOption(option); }
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* f, bool w) override { return fFile.OpenRead(f, w); }
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* f) override { return fFile.OpenNewWrite(f); }
    int32_t ReadLine(IHostTextOut& line) override { return fFile.ReadLine(line); }
    int32_t WriteLine(const char* line) override
    {
        // The line is checked before it is forwarded, so the line that holds the trigger never
        // reaches fFile; lines before it have already been written there.
        if (std::string(line).find(fTrigger) != std::string::npos) throw std::runtime_error("disk gone");
        return fFile.WriteLine(line);
    }
    // Nothing reaches fFile on the UTF-16 path: preparing reports 0 and each line reports 1,
    // whatever is passed.
    int32_t PrepareUTF16Writing() override { return 0; }
    int32_t WriteUTF16Line(const char16_t*, std::size_t) override { return 1; }
    int32_t Close() override { return fFile.Close(); }
    int32_t GetLastProblem(IHostTextOut& reason) override { return fFile.GetLastProblem(reason); }

private:
    std::string fTrigger;
    StandIn::StdFile fFile;
};
} // namespace

class TestScriptExportTest : public BuilderTest
{
protected:
    TestScriptExportTest()
    {
        // One folder per process and per test, for example pid 4242 running
        // AnEmptyLayerRunsTheThreeLineProcedure gives
        // <temp>/qx-testrun-4242-AnEmptyLayerRunsTheThreeLineProcedure, so runs never share a
        // scratch file.
        root = std::filesystem::temp_directory_path() /
               ("qx-testrun-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The host's filing is rooted here, which is why Scratch() and the tests look for the
        // exported file under root/scratch.
        host.Filing().SetRoot(root);
        // The kept seed is static and outlives one exporter, so it is reset before each test;
        // SeedsAreKeptAddedToAndReused relies on it starting at 0.
        CExportTestScript::ResetKeptSeed();
    }
    ~TestScriptExportTest() override
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Creates a control and gives it a fixed "id"; ResetObject follows the change, as it does
    // after every batch of parameter changes in this fixture.
    Handle WithId(const char* kind, double x, double y, int32_t id, const char* name)
    {
        const Handle h = Control(kind, x, y, name);
        P(h).SetParamLong("id", id);
        P(h).ResetObject();
        return h;
    }
    // Copies `to`'s __UUID into a relation parameter of `from`; with "__BottomUUID" the export
    // writes SetBelowItem( dialog, from, to, 0, 0 ), as the golden text shows for kOptions and
    // kHidden_box.
    void Neighbour(Handle from, const char* which, Handle to)
    {
        Set(from, which, Text(to, "__UUID").c_str());
    }

    // Reads the file whole and in binary mode, so its own line ends are seen ("\n" in the
    // empty-layer test); when the file is missing the stream fails and the result is "".
    std::string Scratch() const
    {
        std::ifstream in(root / "scratch" / CExportTestScript::kScratchFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::vector<StandIn::ScriptingService::Run>& Runs() { return host.Scripting().Runs(); }
    // Text and advice are joined with "|", so one comparison covers both; an alert with no advice
    // ends in "|".
    std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : host.Dialogs().Alerts())
            texts.push_back(alert.text + "|" + alert.advice);
        return texts;
    }
    // On refusal the failure message gives the whole script and the checker's line and column.
    static void ExpectAccepted(const std::string& text)
    {
        const auto check = StandIn::Kestrin::Check(text, true);
        EXPECT_TRUE(check.ok) << text << "\nline " << check.line << ", column " << check.column << ": "
                              << check.message;
    }
    // The layout of the golden run.
    void SmallLayout()
    {
        // Builds the layout that exports as kGoldenTestScript: IDs 4 to 10 become kOptions to
        // kExtra. Inner at (20, -20) has no neighbour link, yet the golden text makes it the
        // group's first item; the group's second control point (200, -100) is set before it.
        const Handle group = WithId("kCheckGroup", 0, 0, 4, "Options");
        P(group).SetParamReal("ControlPoint02X", 200);
        P(group).SetParamReal("ControlPoint02Y", -100);
        P(group).ResetObject();
        const Handle inside = WithId("kCheckBox", 20, -20, 5, "Inner");
        P(inside).SetParamBool("bValue", true);
        P(inside).ResetObject();
        const Handle hidden = WithId("kCheckBox", 0, -200, 6, "Hidden box");
        P(hidden).SetParamBool("enabled", false);
        P(hidden).SetParamBool("visible", false);
        // "#Labels" here and "#labels" on Extra end up in one width group: the golden text sizes
        // _grpWidth_Labels from the longer of GetStr(kHidden_box) and GetStr(kExtra).
        Set(hidden, "ctrlWidth", "#Labels");
        P(hidden).ResetObject();
        const Handle popup = WithId("kTextPopup", 0, -240, 7, "Colour");
        // "Red;Green;" becomes AddChoice 'Red' 0 and 'Green' 1; the trailing separator adds no
        // third choice.
        Set(popup, "value", "Red;Green;");
        P(popup).ResetObject();
        const Handle browser = WithId("kListBrowser", 0, -280, 8, "Table");
        // Rows a and b come out as InsertLBItem 'b' then 'a', both at 0, so a ends first; "It's"
        // is written 'It''s'; column 0 keeps its default width, which the golden text shows as 60.
        std::vector<DialogBuilder::Controls::SListBrowserPresColumn> columns(2);
        columns[0].name = "Name";
        columns[0].items.resize(2);
        columns[0].items[0].text = "a";
        columns[0].items[1].text = "b";
        columns[1].name = "It's";
        columns[1].width = 80;
        columns[1].items.resize(2);
        columns[1].items[0].text = "c";
        columns[1].items[1].text = "d";
        Set(browser, "value", DialogBuilder::Controls::EncodeListBrowserInfo({}, columns).GetCharPtr());
        P(browser).ResetObject();
        const Handle swap = WithId("kSwapControl", 0, -400, 9, "Pages");
        // The value "1" is written as DisplayTabPane( dialog, kPages, 2 ).
        Set(swap, "value", "1");
        P(swap).ResetObject();
        const Handle left = WithId("kPushButton", 0, -500, 10, "Extra");
        // A left control is created as item 12605 with {kExtra} beside it, its constant is marked
        // as the left control, and its help text is set apart from the FOR loop over 1 to 10.
        P(left).SetParamBool("isLeftCtrl", true);
        Set(left, "ctrlWidth", "#labels");
        P(left).ResetObject();
        // The chain gives the golden SetBelowItem lines down to kPages; the last link, to the left
        // control, yields no SetBelowItem line.
        Neighbour(group, "__BottomUUID", hidden);
        Neighbour(hidden, "__BottomUUID", popup);
        Neighbour(popup, "__BottomUUID", browser);
        Neighbour(browser, "__BottomUUID", swap);
        Neighbour(swap, "__BottomUUID", left);

        // The variable gap becomes "gap :INTEGER" in VAR and "gap := 4" in the non-Mac branch;
        // ASSERT_TRUE returns from this function when saving fails.
        CLayoutData layout;
        layout.fDialogName = "Small";
        layout.SetVariables({{"gap", "INTEGER", "4", ""}});
        ASSERT_TRUE(layout.SaveData(layer));
    }

    std::filesystem::path root;
};

TEST_F(TestScriptExportTest, GoldenScriptReachesTheEngineAndPassesTheChecker)
{
    SmallLayout();
    CExportTestScript().Export(kKXExportNormal);
    // Exactly one run: each export hands its script to the engine once.
    ASSERT_EQ(Runs().size(), 1u);
    const std::string& text = Runs()[0].text;
    EXPECT_EQ(Runs()[0].result, 0) << Runs()[0].error;
    ExpectAccepted(text);
    EXPECT_TRUE(AlertTexts().empty());
    const std::string run = "RUN( RUN_DB6TestDialog );";
    ASSERT_GE(text.size(), run.size());
    EXPECT_EQ(text.substr(text.size() - run.size()), run);
    // The engine gets CRLF line ends (see the empty-layer test) while the golden text holds LF, so
    // each "\r\n" is folded before comparing.
    std::string lf = text;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.replace(at, 2, "\n");
    EXPECT_EQ(lf, kGoldenTestScript);
}

TEST_F(TestScriptExportTest, AnEmptyLayerRunsTheThreeLineProcedure)
{
    CExportTestScript().Export(kKXExportNormal);
    // The scratch file keeps "\n" ends, and the engine's copy has "\r\n" ends and the RUN line
    // appended with no break after it.
    EXPECT_EQ(Scratch(), "PROCEDURE RUN_DB6TestDialog;\nBEGIN\nEND;\n");
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].text, "PROCEDURE RUN_DB6TestDialog;\r\nBEGIN\r\nEND;\r\nRUN( RUN_DB6TestDialog );");
    ExpectAccepted(Runs()[0].text);
    EXPECT_TRUE(AlertTexts().empty());
}

TEST_F(TestScriptExportTest, SeedsAreKeptAddedToAndReused)
{
    WithId("kCheckBox", 0, 0, 4, "Box");
    // For its lifetime this pins CScriptClock::Now() to 1000, as ScriptClockTest shows with 12345.
    const CScriptClock::CFixed clock(1000, std::tm{});
    CExportTestScript().Export(kKXExportLastRandom);
    EXPECT_EQ(CExportTestScript::GetKeptSeed(), 0u); // mode 2 before any mode 1 is a plain test
    // Both runs so far are plain tests, so their texts match.
    CExportTestScript().Export(kKXExportNormal);
    ASSERT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Runs()[0].text, Runs()[1].text);
    // Two runs in the same second: the second adds the time to the first seed.
    CExportTestScript().Export(kKXExportNewRandom);
    // A new random export adds the clock's time to the kept seed: 0 + 1000 = 1000, then 1000 +
    // 1000 = 2000; repeating the last random keeps 2000.
    EXPECT_EQ(CExportTestScript::GetKeptSeed(), 1000u);
    CExportTestScript().Export(kKXExportNewRandom);
    EXPECT_EQ(CExportTestScript::GetKeptSeed(), 2000u);
    CExportTestScript().Export(kKXExportLastRandom);
    EXPECT_EQ(CExportTestScript::GetKeptSeed(), 2000u);
    // Five exports, five runs: every mode hands its script to the engine.
    EXPECT_EQ(Runs().size(), 5u);
}

// The C library's generator seeded with 1000 (the fixed clock's time added to the
// kept seed 0) draws 766020790 and 1182770779 for the labels, 1333893513 and
// 173226398 for the help texts: labels of 11 and 16 letters, help texts empty.
TEST_F(TestScriptExportTest, AFixedSeedGivesGoldenRandomWords)
{
    const Handle box = WithId("kCheckBox", 0, 0, 4, "Box");
    const Handle go = WithId("kPushButton", 0, -40, 5, "Go");
    // The real labels, which the random words replace in the first two runs and which the plain
    // run in Runs()[2] shows.
    Set(box, "label", "Tick it");
    Set(go, "label", "Go");
    // Below the box, so the relations reach both and both are exported.
    Neighbour(box, "__BottomUUID", go);
    P(box).ResetObject();
    // Random labels end in ':' and fill 1004 and 1005; the help texts for IDs 4 and 5 become 2004
    // and 2005, both empty.
    const std::string words =
        "    {Static Text}\r\n"
        "    IF ndx = 1001 THEN\t\t\tGetPlugInString := 'OK'\r\n"
        "    ELSE IF ndx = 1002 THEN\t\tGetPlugInString := 'Cancel'\r\n"
        "    ELSE IF ndx = 1003 THEN\t\tGetPlugInString := 'Untitled Dialog'\r\n"
        "    ELSE IF ndx = 1004 THEN\t\tGetPlugInString := 'abcdefghijk:'\r\n"
        "    ELSE IF ndx = 1005 THEN\t\tGetPlugInString := 'abcdefghijklmnop:'\r\n"
        "    ; {Help Text}\r\n"
        "    IF ndx = 2001 THEN\t\t\tGetPlugInString := 'Accepts the dialog data.'\r\n"
        "    ELSE IF ndx = 2002 THEN\t\tGetPlugInString := 'Cancels the dialog data.'\r\n"
        "    ELSE IF ndx = 2004 THEN\t\tGetPlugInString := ''\r\n"
        "    ELSE IF ndx = 2005 THEN\t\tGetPlugInString := ''\r\n"
        ";END;\r\n";
    const CScriptClock::CFixed clock(1000, std::tm{});
    CExportTestScript().Export(kKXExportNewRandom);
    std::srand(1); // another draw in between must not change the repeated words
    CExportTestScript().Export(kKXExportLastRandom);
    CExportTestScript().Export(kKXExportNormal);
    ASSERT_EQ(Runs().size(), 3u);
    EXPECT_NE(Runs()[0].text.find(words), std::string::npos) << Runs()[0].text;
    // The repeat rebuilds its words from the kept seed, not from the C library's current state, so
    // the draw after srand(1) leaves them unchanged.
    EXPECT_EQ(Runs()[1].text, Runs()[0].text);
    EXPECT_NE(Runs()[2].text.find("GetPlugInString := 'Tick it'"), std::string::npos) << Runs()[2].text;
    for (const auto& run : Runs())
        ExpectAccepted(run.text);
}

namespace
{
class FailingEngine final : public StandIn::RefCounted<Quadrix::Scripting::IKestrinScriptEngine>
{
public:
    // Every script fails with 3, a non-zero result, whatever its text.
    int32_t RunScript(const char*) override { return 3; }
};
} // namespace

TEST_F(TestScriptExportTest, EngineAndCheckerFailuresAreReportedAndAMissingEngineIsSilent)
{
    WithId("kCheckBox", 0, 0, 4, "Box");
    const std::vector<std::string> failed = {"Test dialog Kestrin execution failed!|"};

    // The checker rejects what the layout's own functions text breaks.
    CLayoutData layout;
    // The functions text breaks lines with lone "\r", which ScriptLineCutterTest shows counts as a
    // break, so "IF THEN" sits on a line of its own.
    layout.fFunctions = "PROCEDURE Broken;\rBEGIN\rIF THEN\rEND;";
    ASSERT_TRUE(layout.SaveData(layer));
    CExportTestScript().Export(kKXExportNormal);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_NE(Runs()[0].result, 0);
    EXPECT_EQ(AlertTexts(), failed);
    // The one line refused is the functions text's own (the engine logs it), none of ours.
    const std::string& text = Runs()[0].text;
    const auto brokenLine = 1 + std::count(text.begin(), text.begin() + text.find("IF THEN"), '\n');
    EXPECT_EQ(Runs()[0].error,
              "line " + std::to_string(brokenLine) + ", column 4: expression expected, found 'THEN'");

    host.Registry().OfferFactory(Quadrix::Scripting::IID_KestrinScriptEngine,
                                 []() -> IQXUnknown* { return (new FailingEngine)->ForRegistry(); });
    CExportTestScript().Export(kKXExportNormal);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>(2, failed[0]));

    // With no engine offered, the export neither alerts nor runs.
    host.Registry().Withdraw(Quadrix::Scripting::IID_KestrinScriptEngine);
    CExportTestScript().Export(kKXExportNormal);
    EXPECT_EQ(AlertTexts().size(), 2u);
    EXPECT_EQ(Runs().size(), 1u);
}

TEST_F(TestScriptExportTest, TwoControlsOnOneItemAreRefusedAndNothingRuns)
{
    struct Case
    {
        const char* what;
        int32_t pathID;
        bool nameIsLeft;
        std::string alert;
    };
    const Case cases[] = {
        {"one ID", 4, false,
         "Two controls share one ID, which the generated code cannot tell apart: \"Name\" (4), \"Path\" (4)|"
         "Give one of them another ID in its Common Settings, then export again."},
        // The left control is created as item 12605, whatever ID it holds.
        {"the left control's item", 12605, true,
         "The left control is always dialog item 12605, which another control holds as its ID: \"Name\" (4), "
         "\"Path\" (12605)|Give the other control an ID other than 12605 in its Common Settings, then export "
         "again."},
    };
    const Handle name = WithId("kPushButton", 0, 0, 4, "Name");
    const Handle path = WithId("kCheckBox", 0, -40, 5, "Path");
    Neighbour(name, "__BottomUUID", path);
    // Runs() is never cleared here, so the check that it is empty covers both cases together.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Alerts are cleared so that each case's alerts are compared alone.
        host.Dialogs().ClearAlerts();
        P(name).SetParamBool("isLeftCtrl", c.nameIsLeft);
        P(name).ResetObject();
        P(path).SetParamLong("id",
                             c.pathID); // as the record holds it, without the regeneration that would mend it
        CExportTestScript().Export(kKXExportNormal);
        // The conflict is refused before anything is written: two alerts, an empty scratch file
        // and no run.
        EXPECT_EQ(AlertTexts(), (std::vector<std::string>{c.alert, "Test dialog export failed|"}));
        EXPECT_EQ(Scratch(), "");
        EXPECT_TRUE(Runs().empty());
    }
}

TEST_F(TestScriptExportTest, AHostFileThatThrowsWhileTheScriptIsPutInPlaceReplacesNothing)
{
    // The script is composed in memory, so the host's file meets it only when
    // it is put in place: a throw there is a failure naming the file, and the
    // script is not run.
    WithId("kCheckBox", 0, 0, 4, "Box");
    // From here on every standard file the host makes throws when it reaches the "{create
    // controls}" line, which lies midway through the script.
    host.Registry().OfferFactory(Quadrix::Filing::IID_StdFile,
                                 []() -> IQXUnknown*
                                 { return (new ThrowingFile("{create controls}"))->ForRegistry(); });
    CExportTestScript().Export(kKXExportNormal);
    EXPECT_FALSE(std::filesystem::exists(root / "scratch" / CExportTestScript::kScratchFileName));
    const auto alerts = AlertTexts();
    ASSERT_FALSE(alerts.empty());
    // The alert names the scratch file and says the host failed, and the file is not left in
    // place.
    EXPECT_NE(alerts[0].find(CExportTestScript::kScratchFileName), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("the host failed"), std::string::npos) << alerts[0];
    EXPECT_TRUE(Runs().empty());
}

TEST_F(TestScriptExportTest, AScratchFileThatCannotBeWrittenNeverRunsTheLastOne)
{
    WithId("kCheckBox", 0, 0, 4, "Box");
    CExportTestScript().Export(kKXExportNormal);
    ASSERT_EQ(Runs().size(), 1u);
    const auto scratch = root / "scratch" / CExportTestScript::kScratchFileName;
    // The first export wrote the file; making it read-only means the next writes cannot replace
    // it.
    std::filesystem::permissions(scratch, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    CExportTestScript exporter;
    // Export reports the failed write by returning false.
    EXPECT_FALSE(exporter.Export(false));
    exporter.Export(kKXExportNormal);
    EXPECT_EQ(Runs().size(), 1u);
    // Each export names the file it could not write; the test run also says it failed.
    const std::string notWritten =
        "The file could not be written whole; the file there before is kept: " + scratch.string() +
        " (the file is read-only)|";
    // Three alerts in all across the two exports: the unwritten file is named twice, then the
    // failed test run.
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{notWritten, notWritten, "Test dialog export failed|"}));
    // Gives the owner write permission back on the scratch file.
    std::filesystem::permissions(scratch, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST(ScriptLineCutterTest, CRLFAndLFCRAreOneBreak)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    // CR LF and LF CR pairs are taken left to right, so "a\r\n\r\nb" is a, "", b and "\n\r\n" is
    // two empty lines; a lone CR or LF is a break too, and a trailing break adds no empty last
    // line.
    const Case cases[] = {
        {"a\r\nb\n\rc\r", {"a", "b", "c"}},
        {"\r\r", {"", ""}},
        {"a\rb", {"a", "b"}},
        {"", {}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n\r\n", {"", ""}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> lines;
        for (const TXString& line : CutIntoLines(c.text))
            lines.emplace_back(line.GetCharPtr());
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(std::string(c.text));
    }
}

TEST(ScriptClockTest, TimeStampsReadLocalTimeWithZeroSeconds)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        const char* stamp;
    };
    // Stamps are year:month:dayThour:minute with seconds always 00 (23:59:59 gives 23:59:00) and
    // the year padded to four digits (987 gives 0987).
    const Case cases[] = {
        {2026, 12, 8, 7, 5, 9, "2026:12:08T07:05:00"},
        {1999, 1, 31, 23, 59, 59, "1999:01:31T23:59:00"},
        {987, 6, 1, 0, 0, 0, "0987:06:01T00:00:00"},
    };
    for (const Case& c : cases)
    {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(FormatTimeStamp(local), c.stamp);
        // The fixed clock pins both GetTimeStamp() and CScriptClock::Now() for its lifetime.
        const CScriptClock::CFixed clock(12345, local);
        EXPECT_EQ(GetTimeStamp(), c.stamp);
        EXPECT_EQ(CScriptClock::Now(), 12345);
    }
}

TEST_F(TestScriptExportTest, TheMenusFirstItemRunsThePlainTest)
{
    WithId("kCheckBox", 0, 0, 4, "Box");
    StandIn::ExtensionHost& extensions = host.Extensions();
    StandIn::ExtensionHost::Extension* menu = extensions.Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    ASSERT_NE(menu, nullptr);
    // Choosing item 1 returns 0 and runs one plain test; the control named "Box" is exported with
    // the constant kBox.
    EXPECT_EQ(extensions.ChooseMenuItem(*menu, 1), 0);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].result, 0) << Runs()[0].error;
    EXPECT_NE(Runs()[0].text.find("CreateCheckBox( dialog, kBox, GetStr(kBox) );"), std::string::npos);
    EXPECT_EQ(extensions.Destroy(*menu), 0);
}
