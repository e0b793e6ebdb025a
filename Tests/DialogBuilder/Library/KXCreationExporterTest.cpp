// The bindings, creation and Python width-group sections of generated scripts,
// checked line by line and by the Kestrin checker, python3 and pyflakes.
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Library/KXExporter/BindingsExporter.h"
#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/CreationExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"
#include "ScriptChecks.h"

#include <functional>
#include <regex>

using namespace DialogBuilder::Library::KXExporter;
using namespace DialogBuilder::Controls;
using ScriptChecks::Joined;
using ScriptChecks::KestrinAccepts;
using ScriptChecks::LineSink;
using ScriptChecks::PythonAccepts;

namespace
{
// With size-to-text off, creation lines take the width argument, and the label matters only when
// it names a variable. Record(5, "Sep1") becomes the constant kSep1 under the options' prefix.
CControlData Record(int32_t id, const char* name)
{
    CControlData data;
    data.fID = id;
    data.fConstName = name;
    data.fLabel = "Text";
    data.fSizeToText = false;
    return data;
}

// The "k" prefix is what turns the name Sep1 into kSep1 in every expected line.
SKXExporterOptions Options()
{
    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    return options;
}

// The line one kind's operation writes for a record.
std::vector<std::string> Created(const char* kind, const CControlData& data, bool python,
                                 SKXExporterOptions options = Options())
{
    // Finds the kind's row by name and calls its visit member through the member pointer. Each
    // matching row gets a fresh copy, so one visit's edits to the record never reach another. A
    // kind with no row yields no lines.
    LineSink sink;
    CCreationExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
    for (const SKindRow& row : KindsInVisitOrder())
        if (std::string(row.name) == kind)
        {
            CControlData copy = data;
            (exporter.*row.visit)(copy);
        }
    return sink.lines;
}

TEST(KXCreationExporterTest, NumberArgumentsPassOnlyNumbersAndNames)
{
    // Numbers are trimmed and lose a plus sign and leading zeros, and a bare point gains a zero
    // before it. $-names become identifiers: the bracketed part is dropped and spaces become
    // underscores. #-names become width-group variables. Everything else falls back to the
    // default, here "16": empty text, a trailing point, an exponent, a leading digit, the name
    // begin, or text that would close the call.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"20", "20"},         {" 20 ", "20"},    {"-3", "-3"},     {"+4", "4"},
        {"007", "7"},         {"0.50", "0.50"},  {".5", "0.5"},    {"", "16"},
        {"abc", "16"},        {"20); x(", "16"}, {"1.", "16"},     {"$w", "w"},
        {"$my w(x)", "my_w"}, {"$2x", "16"},     {"$begin", "16"}, {"#col1", "_grpWidth_col1"},
        {"#", "16"},          {"$", "16"},       {"20\n);", "16"}, {"1e5", "16"},
    };
    for (const auto& [text, argument] : cases)
        EXPECT_EQ(NumericArgument(text, "16"), argument) << text;
}

TEST(KXCreationExporterTest, GoldenLinesInBothSyntaxes)
{
    // Each case edits the base record Record(5, "Sep1") and gives the single line expected in each
    // syntax. The two differ only in the kx. prefix, the final semicolon, boolean and nil
    // spellings, string escapes and how a left control's constant is noted.
    struct Case
    {
        const char* kind;
        std::function<void(CControlData&)> set;
        std::string kestrin, python;
    };
    const std::vector<Case> cases = {
        {"kSeparator", [](CControlData& d) { d.fCtrlWidth = "20"; },
         "    CreateSeparator( dialog, kSep1, 20 );", "    kx.CreateSeparator( dialog, kSep1, 20 )"},
        {"kPushButton", [](CControlData& d) { d.fConstName = "Accept"; },
         "    CreatePushButton( dialog, kAccept, GetStr(kAccept) );",
         "    kx.CreatePushButton( dialog, kAccept, GetStr(kAccept) )"},
        {"kPushButton",
         [](CControlData& d)
         {
             // A left control is written as a literal number. Its constant stays only as a Kestrin
             // brace comment or a Python # comment.
             d.fConstName = "Accept";
             d.fIsLeftCtrl = true;
         },
         "    CreatePushButton( dialog, 12605\t{kAccept} , GetStr(kAccept) );",
         "    kx.CreatePushButton( dialog, 12605, GetStr(kAccept) )  # kAccept"},
        {"kStaticText",
         [](CControlData& d)
         {
             // Size-to-text makes the static text take -1 here, although the width is 80.
             d.fSizeToText = true;
             d.fCtrlWidth = "80";
         },
         "    CreateStaticText( dialog, kSep1, GetStr(kSep1), -1 );",
         "    kx.CreateStaticText( dialog, kSep1, GetStr(kSep1), -1 )"},
        {"kCenteredStaticText", [](CControlData& d) { d.fCtrlWidth = "-3"; },
         "    CreateCenteredStaticText( dialog, kSep1, GetStr(kSep1), 5 );",
         "    kx.CreateCenteredStaticText( dialog, kSep1, GetStr(kSep1), 5 )"},
        {"kCenteredStaticText", [](CControlData& d) { d.fCtrlWidth = "$w"; },
         "    CreateCenteredStaticText( dialog, kSep1, GetStr(kSep1), w );",
         "    kx.CreateCenteredStaticText( dialog, kSep1, GetStr(kSep1), w )"},
        {"kTextPopup", [](CControlData& d) { d.fCtrlWidth = "#col1"; },
         "    CreatePullDownMenu( dialog, kSep1, _grpWidth_col1 );",
         "    kx.CreatePullDownMenu( dialog, kSep1, _grpWidth_col1 )"},
        {"kCheckBox", [](CControlData& d) { d.fLabel = "$Caption(Accept)"; },
         "    CreateCheckBox( dialog, kSep1, Caption );", "    kx.CreateCheckBox( dialog, kSep1, Caption )"},
        {"kCheckBox", [](CControlData& d) { d.fLabel = "$(Accept)"; }, // names no variable
         "    CreateCheckBox( dialog, kSep1, GetStr(kSep1) );",
         "    kx.CreateCheckBox( dialog, kSep1, GetStr(kSep1) )"},
        {"kEditIntegerBox", [](CControlData& d) { d.fValue = ""; },
         "    CreateEditInteger( dialog, kSep1, 0, 16 );",
         "    kx.CreateEditInteger( dialog, kSep1, 0, 16 )"},
        {"kEditRealBox",
         [](CControlData& d)
         {
             d.fRealEditType = ERealEditType::kEditRealType_CoordY;
             d.fValue = "2.5";
         },
         "    CreateEditReal( dialog, kSep1, 5, 2.5, 16 );",
         "    kx.CreateEditReal( dialog, kSep1, 5, 2.5, 16 )"},
        {"kEditTextBox", [](CControlData& d) { d.fCtrlLinesCnt = "1"; },
         "    CreateEditText( dialog, kSep1, GetStr(kSep1), 16 );",
         "    kx.CreateEditText( dialog, kSep1, GetStr(kSep1), 16 )"},
        {"kEditTextBox", [](CControlData& d) { d.fCtrlLinesCnt = ""; },
         "    CreateEditText( dialog, kSep1, GetStr(kSep1), 16 );",
         "    kx.CreateEditText( dialog, kSep1, GetStr(kSep1), 16 )"},
        {"kEditTextBox", [](CControlData& d) { d.fCtrlLinesCnt = "2"; },
         "    CreateEditTextBox( dialog, kSep1, GetStr(kSep1), 16, 2 );",
         "    kx.CreateEditTextBox( dialog, kSep1, GetStr(kSep1), 16, 2 )"},
        {"kSeparator", [](CControlData& d) { d.fConstName = "ok-btn(2)"; },
         "    CreateSeparator( dialog, kokbtn, 16 );", "    kx.CreateSeparator( dialog, kokbtn, 16 )"},
        {"kSymbolDisplayControl",
         [](CControlData& d)
         {
             d.fRenderMode = ERenderMode::kOpenGL;
             d.fViewMode = EViewMode::kBotLeftRIsom;
             d.fMargin = "";
         },
         "    CreateSymbolDisplayControl( dialog, kSep1, '', 16, 16, 1, 11, 16 );",
         "    kx.CreateSymbolDisplayControl( dialog, kSep1, '', 16, 16, 1, 11, 16 )"},
        {"kTextEnhancedPopup", [](CControlData&) {},
         "    CreateEnhancedPullDownMenu( dialog, kSep1, 16, TRUE );",
         "    kx.CreateEnhancedPullDownMenu( dialog, kSep1, 16, True )"},
        {"kImagePanel",
         [](CControlData& d)
         {
             d.fCtrlHeight = "40";
             d.fCtrlWidth = "";
         },
         "    CreateImageControl( dialog, kSep1, 40, 16, NIL );",
         "    kx.CreateImageControl( dialog, kSep1, 40, 16, None )"},
        {"kImagePanel",
         [](CControlData& d)
         {
             // Kestrin doubles the quote and splits the newline out as Chr(10). Python escapes the
             // backslash, the quote and the newline with backslashes.
             d.fSizeToText = true;
             d.fValue = "C:\\it's\nx";
         },
         "    CreateImageControl2( dialog, kSep1, 0, 0, 'C:\\it''s' + Chr(10) + 'x');",
         "    kx.CreateImageControl2( dialog, kSep1, 0, 0, 'C:\\\\it\\'s\\nx')"},
        {"kPushButtonIcon", [](CControlData& d) { d.fValue = "a'b"; },
         "    CreateImagePushButton( dialog, kSep1, 16, 'a''b');",
         "    kx.CreateImagePushButton( dialog, kSep1, 16, 'a\\'b')"},
        {"kStaticTextGroup", [](CControlData& d) { d.fHasFrame = false; },
         "    CreateGroupBox( dialog, kSep1, GetStr(kSep1), FALSE );",
         "    kx.CreateGroupBox( dialog, kSep1, GetStr(kSep1), False )"},
        {"kSlider", [](CControlData& d) { d.fValue = "30); Evil("; },
         "    CreateControl( dialog, kSep1, 3, '', 0);", "    kx.CreateControl( dialog, kSep1, 3, '', 0)"},
        {"kListBox", [](CControlData& d) { d.fCtrlWidth = "120\n"; },
         "    CreateListBox( dialog, kSep1, 16, 1 );", "    kx.CreateListBox( dialog, kSep1, 16, 1 )"},
    };
    // Each case starts from a fresh record, and each syntax must write exactly its one line.
    for (const auto& c : cases)
    {
        CControlData data = Record(5, "Sep1");
        c.set(data);
        EXPECT_EQ(Created(c.kind, data, false), std::vector<std::string>{c.kestrin}) << c.kind;
        EXPECT_EQ(Created(c.kind, data, true), std::vector<std::string>{c.python}) << c.kind;
    }
}

// Both panes come out as framed group boxes. The second pane's label, $MoreTitle(More), is read as
// the variable MoreTitle instead of a GetStr call.
TEST(KXCreationExporterTest, ATabControlWithTwoPanes)
{
    for (const bool python : {false, true})
    {
        LineSink sink;
        SKXExporterOptions options = Options();
        CCreationExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
        CControlData tabs = Record(4, "Tabs"), first = Record(5, "General"), second = Record(6, "More");
        second.fLabel = "$MoreTitle(More)";
        exporter.Visit_TabControl(tabs);
        exporter.Visit_TabPane(first);
        exporter.Visit_TabPane(second);
        const std::string kx = python ? "    kx." : "    ";
        const std::string end = python ? "" : ";";
        const std::string yes = python ? "True" : "TRUE";
        EXPECT_EQ(sink.lines,
                  (std::vector<std::string>{
                      kx + "CreateTabControl( dialog, kTabs )" + end,
                      kx + "CreateGroupBox( dialog, kGeneral, GetStr(kGeneral), " + yes + " )" + end,
                      kx + "CreateGroupBox( dialog, kMore, MoreTitle, " + yes + " )" + end,
                  }));
    }
}

// Every kind's line, in each of its forms, is a statement the checkers accept,
// and never more than one line of the file.
TEST(KXCreationExporterTest, EveryKindsLinePassesTheCheckers)
{
    // The two records differ in almost every field, so each kind is visited in two forms. plain
    // also has render and view modes outside their enumerations, and a value with quotes, a
    // backslash and a newline that must stay inside one line.
    CControlData plain = Record(4, "Plain");
    plain.fHasFrame = true;
    plain.fCtrlLinesCnt = "3";
    plain.fCtrlWidth = "120";
    plain.fCtrlHeight = "#grp";
    plain.fValue = "C:\\it's\n'path'";
    plain.fRenderMode = static_cast<ERenderMode>(99);
    plain.fViewMode = static_cast<EViewMode>(-1);
    CControlData other = Record(5, "Other(2)");
    other.fLabel = "$Caption(Hi)";
    other.fSizeToText = true;
    other.fIsLeftCtrl = true;
    other.fCtrlWidth = "$w";
    other.fCtrlLinesCnt = "";
    other.fCtrlHeight = "";
    other.fMargin = "";
    other.fValue = "12";
    other.fRealEditType = ERealEditType::kEditRealType_CoordY;
    other.fRenderMode = ERenderMode::kSketch;
    for (const bool python : {false, true})
    {
        LineSink sink;
        SKXExporterOptions options = Options();
        CCreationExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
        // Counts plain's visits, one per table row, so 42 is the number of rows KindsInVisitOrder
        // yields.
        std::size_t kinds = 0;
        for (const SKindRow& row : KindsInVisitOrder())
            for (CControlData data : {plain, other})
            {
                const std::size_t before = sink.lines.size();
                (exporter.*row.visit)(data);
                // Each visit must add exactly one line with no line break in it. Every row but
                // kImageControlPath starts with the syntax's Create call.
                ASSERT_EQ(sink.lines.size(), before + 1) << row.name;
                EXPECT_EQ(sink.lines.back().find_first_of("\r\n"), std::string::npos) << row.name;
                EXPECT_EQ(sink.lines.back().rfind(python ? "    kx.Create" : "    Create", 0) == 0,
                          std::string(row.name) != "kImageControlPath")
                    << sink.lines.back();
                kinds += data.fID == 4 ? 1 : 0;
            }
        EXPECT_EQ(kinds, 42u);
        // The lines become the body of a minimal Python function or Kestrin procedure that
        // declares the names they read: dialog, Caption, w, _grpWidth_grp and the two constants.
        // The checkers then judge the statements themselves.
        if (python)
            EXPECT_TRUE(
                PythonAccepts("import kx\n\ndef GetStr(index):\n    return str(index)\n\n"
                              "kPlain = 4\nkOther = 5\n\n\ndef Create(dialog, Caption, w, _grpWidth_grp):\n" +
                              Joined(sink.lines)));
        else
            EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nCONST\n    kPlain = 4;\n    kOther = 5;\nVAR\n"
                                       "    dialog, Caption, w, _grpWidth_grp : INTEGER;\nBEGIN\n" +
                                       Joined(sink.lines) + "END;\nRUN(T);\n"));
    }
}

TEST(KXCreationExporterTest, OnlyTheHighestLeftControlIsTheLeftControl)
{
    // Twin shares High's ID: the map still tells the two apart.
    std::vector<CControlData> records = {Record(4, "Low"), Record(7, "High"), Record(7, "Twin")};
    // All three are left controls with a fixed left binding. Low, on ID 4, keeps its constant and
    // its binding line. High, listed first on the highest ID 7, is written as the literal number,
    // gets no binding line and is the one marked among the constants.
    for (CControlData& record : records)
    {
        record.fIsLeftCtrl = true;
        record.fBindLeft = EBindType::kFixed;
    }
    SKXExporterOptions options = Options();
    // The identifier map is built from these records before any exporter is made from the options.
    options.fIdentifiers.Build("k", ScriptChecks::RecordsOf(records));
    LineSink sink;
    CCreationExporter creation(&sink, options, CScriptDialect::Kestrin());
    CKXBindingsExporter bindings(&sink, options, CScriptDialect::Kestrin());
    CConstantExporter constants(&sink, options, CScriptDialect::Kestrin());
    for (CControlData& record : records)
        creation.Visit_PushButton(record);
    for (const CControlData& record : records)
        bindings.Write(record);
    for (const CControlData& record : records)
        constants.Write(record);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              "    CreatePushButton( dialog, kLow, GetStr(kLow) );",
                              "    CreatePushButton( dialog, 12605\t{kHigh} , GetStr(kHigh) );",
                              "    CreatePushButton( dialog, kTwin, GetStr(kTwin) );",
                              "    SetEdgeBinding        ( dialog, kLow, TRUE, FALSE, FALSE, FALSE );",
                              "    SetEdgeBinding        ( dialog, kTwin, TRUE, FALSE, FALSE, FALSE );",
                              "    kLow = 4;",
                              "    kHigh = 7;\t{This is left control}",
                              "    kTwin = 7;",
                          }));
    // The left control's help line uses the same literal number and High's help string.
    EXPECT_EQ(constants.GetLeftControlHelpCode(), "SetHelpText(dialog, 12605, GetHelpStr(kHigh));");
}

TEST(KXCreationExporterTest, BindingLinesInBothSyntaxes)
{
    // The Python lines are derived from the Kestrin ones. The edge line is TRUE for any binding
    // but none. A proportional line follows only when some edge is proportional, TRUE just there.
    // No binding, or a value outside the enumeration such as 7, writes nothing.
    struct Case
    {
        EBindType left, right, top, bottom;
        std::vector<std::string> kestrin;
    };
    const auto k = EBindType::kNone, f = EBindType::kFixed, p = EBindType::kProp;
    const std::vector<Case> cases = {
        {k, k, k, k, {}},
        {static_cast<EBindType>(7), k, k, k, {}},
        {f, k, k, k, {"    SetEdgeBinding        ( dialog, kName, TRUE, FALSE, FALSE, FALSE );"}},
        {k,
         k,
         k,
         p,
         {"    SetEdgeBinding        ( dialog, kName, FALSE, FALSE, FALSE, TRUE );",
          "    SetProportionalBinding( dialog, kName, FALSE, FALSE, FALSE, TRUE );"}},
        {f,
         p,
         f,
         p,
         {"    SetEdgeBinding        ( dialog, kName, TRUE, TRUE, TRUE, TRUE );",
          "    SetProportionalBinding( dialog, kName, FALSE, TRUE, FALSE, TRUE );"}},
    };
    for (const bool python : {false, true})
    {
        std::vector<std::string> all;
        for (const auto& c : cases)
        {
            CControlData data = Record(5, "Name");
            data.fBindLeft = c.left;
            data.fBindRight = c.right;
            data.fBindTop = c.top;
            data.fBindBottom = c.bottom;
            LineSink sink;
            SKXExporterOptions options = Options();
            {
                // Inside this scope the exporter holds a reference on the sink, which raises its
                // count from 1 to 2. Leaving the scope drops the count back to 1.
                CKXBindingsExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
                EXPECT_EQ(sink.refs, 2u);
                exporter.Write(data);
                data.fIsLeftCtrl = true; // the left control takes none
                exporter.Write(data);
                // Element(nullptr) must add no line, since the expected lines hold only the first
                // Write's output.
                exporter.Element(nullptr);
            }
            EXPECT_EQ(sink.refs, 1u);
            std::vector<std::string> expected = c.kestrin;
            for (auto& line : expected)
                if (python)
                {
                    // Puts kx. before the call, uses Python booleans and removes the final
                    // semicolon.
                    line = std::regex_replace(line, std::regex("^    "), "    kx.");
                    line = std::regex_replace(line, std::regex("TRUE"), "True");
                    line = std::regex_replace(line, std::regex("FALSE"), "False");
                    line.pop_back(); // no ";"
                }
            EXPECT_EQ(sink.lines, expected);
            all.insert(all.end(), sink.lines.begin(), sink.lines.end());
        }
        // Every case's lines are joined into one body for the real checkers.
        if (python)
            EXPECT_TRUE(PythonAccepts("import kx\n\nkName = 5\n\n\ndef Bind(dialog):\n" + Joined(all)));
        else
            EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nBEGIN\n" + Joined(all) + "END;\n"));
    }
}

TEST(KXCreationExporterTest, PythonWidthGroupsTakeTheLongestText)
{
    auto sized = [](int32_t id, const char* name, const char* width)
    {
        CControlData data = Record(id, name);
        data.fCtrlWidth = width;
        return data;
    };
    // The three #grp spellings differ only in case. Plain's plain width joins no group, and
    // Label's #Alpha forms a group of its own.
    const std::vector<CControlData> controls = {sized(4, "First", "#Grp"), sized(5, "Plain", "120"),
                                                sized(6, "Second", "#grp"), sized(7, "Third", "#GRP"),
                                                sized(8, "Label", "#Alpha")};
    LineSink sink;
    SKXExporterOptions options = Options();
    CControlWidthGroupsExporter exporter(&sink, options, CScriptDialect::Python());
    // The variable-definition pass runs first and writes nothing in Python. The init pass collects
    // the groups, and WriteInitCode emits them.
    exporter.SetExportVariableDefs();
    for (const auto& c : controls)
        exporter.Write(c);
    EXPECT_TRUE(sink.lines.empty()); // Python declares nothing
    exporter.SetExportVarInitCode();
    for (const auto& c : controls)
        exporter.Write(c);
    exporter.WriteInitCode();
    // The first spelling seen, Grp, holds the longest of its three texts. Here Alpha comes before
    // Grp, the aliases follow as GRP then grp, and a blank line ends the block.
    const std::vector<std::string> expected = {
        "    _grpWidth_Alpha = len(GetStr(kLabel))",
        "    _grpWidth_Grp = max(len(GetStr(kFirst)), len(GetStr(kSecond)), len(GetStr(kThird)))",
        // Each other spelling a creation line may read is the same group in Python.
        "    _grpWidth_GRP = _grpWidth_Grp",
        "    _grpWidth_grp = _grpWidth_Grp",
        "",
    };
    EXPECT_EQ(sink.lines, expected);
    // The groups hold the longest text's length when the controls are created.
    EXPECT_TRUE(ScriptChecks::ToolAccepts(
        "python3", ".py",
        "import sys\ntexts = {4: 'ab', 6: 'abcdef', 7: 'abc', 8: 'x'}\n\n\ndef GetStr(index):\n"
        "    return texts[index]\n\n\nkFirst, kSecond, kThird, kLabel = 4, 6, 7, 8\n\n\ndef Create():\n" +
            Joined(expected) +
            "    return _grpWidth_Grp, _grpWidth_grp, _grpWidth_GRP, _grpWidth_Alpha\n\n\n" +
            "sys.exit(0 if Create() == (6, 6, 6, 1) else 1)\n"));
}

// The map's identifiers, not the raw names, in every section: "ok-btn(2)",
// "OK" (the script's own kOK) and two equal names on one ID, which the export
// refuses, yet the map names each control by its record.
TEST(KXCreationExporterTest, EveryWriterTakesTheExportsIdentifiers)
{
    // Expected identifiers by index: the non-identifier characters drop out of ok-btn(2), OK
    // becomes kOK_2 because kOK is taken, and the second Twin on ID 6 becomes kTwin_2.
    std::vector<CControlData> records = {Record(4, "ok-btn(2)"), Record(5, "OK"), Record(6, "Twin"),
                                         Record(6, "Twin")};
    const std::vector<std::string> identifiers = {"kokbtn", "kOK_2", "kTwin", "kTwin_2"};
    // Each record gets a fixed top binding, a width group and one alignment, so every writer has
    // something to write for it.
    for (CControlData& data : records)
    {
        data.fBindTop = EBindType::kFixed;
        data.fCtrlWidth = "#w";
        data.fAlignments = {{"1", EAlignmentEdge::kLeft, EAlignmentMode::kShift}};
    }
    SKXExporterOptions options = Options();
    options.fIdentifiers.Build("k", ScriptChecks::RecordsOf(records));
    using Writer = std::function<void(LineSink&, CControlData&)>;
    const std::vector<std::pair<const char*, Writer>> writers = {
        {"constants", [&](LineSink& s, CControlData& d)
         { CConstantExporter(&s, options, CScriptDialect::Kestrin()).Write(d); }},
        {"bindings", [&](LineSink& s, CControlData& d)
         { CKXBindingsExporter(&s, options, CScriptDialect::Python()).Write(d); }},
        {"creation", [&](LineSink& s, CControlData& d)
         { CCreationExporter(&s, options, CScriptDialect::Python()).Visit_PushButton(d); }},
        {"width groups",
         [&](LineSink& s, CControlData& d)
         {
             CControlWidthGroupsExporter groups(&s, options, CScriptDialect::Python());
             groups.SetExportVarInitCode();
             groups.Write(d);
             groups.WriteInitCode();
         }},
        {"alignments",
         [&](LineSink& s, CControlData& d)
         {
             CAlignmentsExporter alignments(options, CScriptDialect::Kestrin());
             alignments.Collect(d);
             alignments.WirteAlignments(&s);
         }},
    };
    // Each writer runs on each record with a fresh sink. Its first line must hold the expected
    // identifier as a whole word; \b keeps kTwin from matching inside kTwin_2, since the
    // underscore is a word character.
    for (const auto& [writer, write] : writers)
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            LineSink sink;
            write(sink, records[i]);
            ASSERT_FALSE(sink.lines.empty()) << writer;
            const std::regex named("\\b" + identifiers[i] + "\\b");
            EXPECT_TRUE(std::regex_search(sink.lines.front(), named)) << writer << ": " << sink.lines.front();
        }
}
} // namespace
