// The relation and text sections of generated scripts, checked line by line and
// by the Kestrin checker, python3 with pyflakes and the C compiler.
#include "../BuilderFixture.h"
#include "ScriptChecks.h"

#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/ObjectRelationsExporter.h"
#include "DialogBuilder/Library/KXExporter/TextsExporter.h"
#include "DialogBuilder/Library/LayerTraverser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

using namespace DialogBuilder::Library::KXExporter;
using namespace DialogBuilder::Controls;
using namespace ScriptChecks;
using DialogBuilder::Library::CLayerTraverser;

namespace
{
using Role = CObjectRelationsExporter::EPaneRole;

// Builds a record with a constant name, a create condition and horizontal and vertical offsets;
// the offsets default to 0.
CControlData Named(const char* name, const char* condition = "", const char* horz = "0",
                   const char* vert = "0")
{
    CControlData data;
    data.fConstName = name;
    data.fCreateCondition = condition;
    data.fHorzOffset = horz;
    data.fVertOffset = vert;
    return data;
}

// RelationLine takes the relation, the pane role, the parent or null, the element and the related
// control. Relation 1 writes SetRightItem, 2 writes SetBelowItem, 0 writes SetFirstGroupItem and 3
// writes nothing. The related control's condition becomes IF ... THEN, $w becomes w and #grp
// becomes _grpWidth_grp. For a tab control, relation 0 creates a pane. Inside a pane with a
// parent, relation 0 writes the first group item without the condition, and relation 1 creates the
// next pane on the parent.
TEST(KXRelationsTest, LinesPerRelationAndKindInBothSyntaxes)
{
    struct Case
    {
        unsigned relation;
        Role role;
        const char* parent; // empty: top level
        CControlData element, related;
        std::string kestrin, python;
    };
    const std::vector<Case> cases = {
        {1, Role::kNone, "", Named("A"), Named("B"), "    SetRightItem( dialog, kA, kB, 0, 0 );",
         "    kx.SetRightItem( dialog, kA, kB, 0, 0 )"},
        {2, Role::kNone, "", Named("A", "bA"), Named("B", "bShow", "$w", "#grp"),
         "    IF bShow THEN SetBelowItem( dialog, kA, kB, w, _grpWidth_grp );",
         "    if (bShow): kx.SetBelowItem( dialog, kA, kB, w, _grpWidth_grp )"},
        {0, Role::kNone, "", Named("G"), Named("B", "bShow"),
         "    IF bShow THEN SetFirstGroupItem( dialog, kG, kB );",
         "    if (bShow): kx.SetFirstGroupItem( dialog, kG, kB )"},
        {0, Role::kTabControl, "", Named("T"), Named("P1", "bShow"),
         "    IF bShow THEN CreateTabPane( dialog, kT, kP1 );",
         "    if (bShow):kx.CreateTabPane( dialog, kT, kP1 );"},
        {1, Role::kTabControl, "", Named("T"), Named("B", "", "12"),
         "    SetRightItem( dialog, kT, kB, 12, 0 );", "    kx.SetRightItem( dialog, kT, kB, 12, 0 )"},
        {0, Role::kTabPane, "T", Named("P1"), Named("C", "bShow"),
         "    SetFirstGroupItem( dialog, kP1, kC );", "    kx.SetFirstGroupItem( dialog, kP1, kC )"},
        {1, Role::kTabPane, "T", Named("P1"), Named("P2"), "    CreateTabPane( dialog, kT, kP2 );",
         "    kx.CreateTabPane( dialog, kT, kP2 )"},
        {2, Role::kTabPane, "", Named("P1"), Named("P2"), "    CreateTabPane( dialog, kP1, kP2 );",
         "    kx.CreateTabPane( dialog, kP1, kP2 )"},
        {0, Role::kSwapControl, "", Named("S"), Named("Q"), "    CreateSwapPane( dialog, kS, kQ );",
         "    kx.CreateSwapPane( dialog, kS, kQ );"},
        {0, Role::kSwapPane, "S", Named("Q"), Named("C", "bShow"), "    SetFirstGroupItem( dialog, kQ, kC );",
         "    kx.SetFirstGroupItem( dialog, kQ, kC );"},
        {1, Role::kSwapPane, "S", Named("Q"), Named("Q2", "bShow"),
         "    IF bShow THEN CreateSwapPane( dialog, kS, kQ2 );",
         "    if (bShow):kx.CreateSwapPane( dialog, kS, kQ2 );"},
        // Names are filtered; a line break in a user text never ends the line.
        {1, Role::kNone, "", Named("Ok-Btn(2)"), Named("My Name", "bShow\nand bA", "$w\n", "1"),
         "    IF bShow and bA THEN SetRightItem( dialog, kOkBtn, kMy_Name, w, 1 );",
         "    if (bShow and bA): kx.SetRightItem( dialog, kOkBtn, kMy_Name, w, 1 )"},
        // Offsets follow the number rule: an empty one, a word or a quote is no offset.
        {1, Role::kNone, "", Named("A"), Named("B", "", "", "it's"),
         "    SetRightItem( dialog, kA, kB, 0, 0 );", "    kx.SetRightItem( dialog, kA, kB, 0, 0 )"},
        {2, Role::kNone, "", Named("A"), Named("B", "", "my group", "007"),
         "    SetBelowItem( dialog, kA, kB, 0, 7 );", "    kx.SetBelowItem( dialog, kA, kB, 0, 7 )"},
        {3, Role::kNone, "", Named("A"), Named("B"), "", ""},
    };
    std::string kestrin = "PROCEDURE T;\nCONST\n";
    for (const char* name :
         {"kA", "kB", "kG", "kT", "kP1", "kP2", "kS", "kQ", "kQ2", "kC", "kOkBtn", "kMy_Name"})
        kestrin += std::string("    ") + name + " = 4;\n";
    // The CONST block declares every name the cases use, each as 4, and VAR supplies dialog, the
    // offsets and the conditions.
    kestrin += "VAR\n    dialog, w, _grpWidth_grp : INTEGER;\n    bA, bShow : BOOLEAN;\nBEGIN\n";
    // The Python lines become the body of one function whose parameters are all the names they
    // use, so pyflakes finds nothing undefined.
    std::string python =
        "import kx\n\n\ndef T(dialog, w, _grpWidth_grp, bA, bShow, kA, kB, kG, kT, kP1, kP2, kS, kQ, "
        "kQ2, kC, kOkBtn, kMy_Name):\n";
    for (const auto& c : cases)
    {
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        const CControlData parent = Named(c.parent);
        // An empty parent name stands for a control at top level and is passed as null.
        const CControlData* parentData = *c.parent != 0 ? &parent : nullptr;
        for (const bool py : {false, true})
        {
            LineSink sink;
            CObjectRelationsExporter exporter(&sink, options, ScriptChecks::DialectOf(py));
            EXPECT_EQ(exporter.RelationLine(c.relation, c.role, parentData, c.element, c.related),
                      (py ? c.python : c.kestrin).c_str())
                << c.kestrin;
        }
        // A relation that writes no line adds nothing to either script.
        if (!c.kestrin.empty()) kestrin += c.kestrin + "\n";
        if (!c.python.empty()) python += c.python + "\n";
    }
    kestrin += "END;\nRUN(T);\n";
    EXPECT_TRUE(KestrinAccepts(kestrin));
    EXPECT_TRUE(PythonAccepts(python)) << python;
}

// With the map built over IDs 4 to 7, the relation lines and the constant lines name each control
// the same way: ok-btn(2) as kokbtn, OK as kOK_2 and the second Name as kName_2.
TEST(KXRelationsTest, IdentifiersComeFromTheExportsMap)
{
    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    std::vector<CControlData> controls = {Named("ok-btn(2)"), Named("OK"), Named("Name"), Named("Name")};
    for (int32_t i = 0; i < 4; ++i)
        controls[static_cast<std::size_t>(i)].fID = 4 + i;
    options.fIdentifiers.Build("k", ScriptChecks::RecordsOf(controls));
    LineSink relations, constants;
    CObjectRelationsExporter exporter(&relations, options, CScriptDialect::Kestrin());
    CConstantExporter constantExporter(&constants, options, CScriptDialect::Kestrin());
    for (std::size_t i = 0; i + 1 < controls.size(); ++i)
        EXPECT_EQ(exporter.RelationLine(1, Role::kNone, nullptr, controls[i], controls[i + 1]),
                  ("    SetRightItem( dialog, " +
                   std::string(options.fIdentifiers.Get(controls[i]).GetCharPtr()) + ", " +
                   options.fIdentifiers.Get(controls[i + 1]).GetCharPtr() + ", 0, 0 );")
                      .c_str());
    for (const auto& c : controls)
        constantExporter.Write(c);
    EXPECT_EQ(constants.lines, (std::vector<std::string>{"    kokbtn = 4;", "    kOK_2 = 5;",
                                                         "    kName = 6;", "    kName_2 = 7;"}));
    EXPECT_EQ(exporter.RelationLine(2, Role::kNone, nullptr, controls[1], controls[3]),
              "    SetBelowItem( dialog, kOK_2, kName_2, 0, 0 );");
}

// Builds a record with an ID, a label and a help text.
CControlData Text(int32_t id, const char* label, const char* help)
{
    CControlData data;
    data.fID = id;
    data.fLabel = label;
    data.fHelpText = help;
    return data;
}

class KXTextsTest : public ::testing::Test
{
protected:
    // The string list is resource 11000, and a separate help list, where one is made, is 11001.
    // The single table, ID 128 with quotes in its name, holds x and It's.
    KXTextsTest()
    {
        CLayoutData& layout = options.fLayoutData;
        layout.fDialogName = "Dlg";
        layout.fOKText = "OK";
        layout.fCancelText = "Cancel";
        layout.fTitle = "Title";
        layout.fOKHelp = "Accepts.";
        layout.fCancelHelp = "Cancels.";
        layout.fStringsStartID = 11000;
        layout.fHelpStringsStartID = 11001;
        SResourceTable table;
        table.fTableID = 128;
        table.fTableName = "My \"T\"";
        table.fValues = {{"x", "kX"}, {"It's", ""}};
        layout.SetTables({table});
    }
    // IDs 4, 5 (twice) and 7: entry 6 is empty in the lists.
    void Fill(CTextsExporter& texts)
    {
        // The texts are added out of order with ID 5 twice; EndTraversing orders the entries by ID
        // before any writer reads them.
        texts.Add(Text(7, "It's", "say \"hi\" \\"));
        texts.Add(Text(4, "$Caption(Hello)", "two\nlines"));
        texts.Add(Text(5, "#grp", ""));
        texts.Add(Text(5, "Dup", "dup"));
        texts.EndTraversing();
    }
    // A 'STR#' file as C: each list a structure of its type, ID, name and strings.
    static std::string RezAsC(const std::vector<std::string>& lines)
    {
        // The 'STR#' head line becomes a static structure initializer and the other lines pass
        // through unchanged, so the C compiler checks every entry as a string literal. 'STR#' is a
        // multi-character constant, hence -Wno-multichar.
        std::string c = "struct Str { int type; unsigned id; const char* name; const char* s[64]; };\n";
        const std::regex head(R"(^resource 'STR#' \((\d+), (".*")\) \{$)");
        int n = 0;
        for (const auto& line : lines)
        {
            std::smatch m;
            if (std::regex_match(line, m, head))
                c += "static const struct Str r" + std::to_string(n++) + " = { 'STR#', " + m[1].str() + ", " +
                     m[2].str() + ",\n";
            else
                c += line + "\n";
        }
        return c;
    }

    SKXExporterOptions options;
};

TEST_F(KXTextsTest, FunctionFormInBothSyntaxes)
{
    CTextsExporter texts(options);
    Fill(texts);
    LineSink kestrin, python;
    texts.WirteGetPlugInString(&kestrin, 1000, 2000, CScriptDialect::Kestrin());
    texts.WirteGetPlugInString(&python, 1000, 2000, CScriptDialect::Python());
    // The dialog texts 1001 to 1003 come first, then 1000 plus each entry's ID in ID order, with
    // both entries of ID 5 kept. The help part has 2001 and 2002 but no 2003, since the title has
    // no help. $Caption(Hello) is written as Hello. IF lines carry three tabs and ELSE IF lines
    // two.
    const std::vector<std::string> kx = {
        "FUNCTION GetPlugInString(ndx :INTEGER) :STRING;",
        "BEGIN",
        "    {Static Text}",
        "    IF ndx = 1001 THEN\t\t\tGetPlugInString := 'OK'",
        "    ELSE IF ndx = 1002 THEN\t\tGetPlugInString := 'Cancel'",
        "    ELSE IF ndx = 1003 THEN\t\tGetPlugInString := 'Title'",
        "    ELSE IF ndx = 1004 THEN\t\tGetPlugInString := 'Hello'",
        "    ELSE IF ndx = 1005 THEN\t\tGetPlugInString := '#grp'",
        "    ELSE IF ndx = 1005 THEN\t\tGetPlugInString := 'Dup'",
        "    ELSE IF ndx = 1007 THEN\t\tGetPlugInString := 'It''s'",
        "    ; {Help Text}",
        "    IF ndx = 2001 THEN\t\t\tGetPlugInString := 'Accepts.'",
        "    ELSE IF ndx = 2002 THEN\t\tGetPlugInString := 'Cancels.'",
        "    ELSE IF ndx = 2004 THEN\t\tGetPlugInString := 'two' + Chr(10) + 'lines'",
        "    ELSE IF ndx = 2005 THEN\t\tGetPlugInString := ''",
        "    ELSE IF ndx = 2005 THEN\t\tGetPlugInString := 'dup'",
        "    ELSE IF ndx = 2007 THEN\t\tGetPlugInString := 'say \"hi\" \\'",
        ";END;",
    };
    EXPECT_EQ(kestrin.lines, kx);
    // The Python form carries the one chain on into the help part with elif, and ends with return
    // '' and an empty line.
    const std::vector<std::string> py = {
        "    def GetPluginString(ndx):",
        "        # Static Text",
        "        if ndx == 1001:\t\t\treturn 'OK'",
        "        elif ndx == 1002:\t\treturn 'Cancel'",
        "        elif ndx == 1003:\t\treturn 'Title'",
        "        elif ndx == 1004:\t\treturn 'Hello'",
        "        elif ndx == 1005:\t\treturn '#grp'",
        "        elif ndx == 1005:\t\treturn 'Dup'",
        "        elif ndx == 1007:\t\treturn 'It\\'s'",
        "        # Help Text",
        "        elif ndx == 2001:\t\treturn 'Accepts.'",
        "        elif ndx == 2002:\t\treturn 'Cancels.'",
        "        elif ndx == 2004:\t\treturn 'two\\nlines'",
        "        elif ndx == 2005:\t\treturn ''",
        "        elif ndx == 2005:\t\treturn 'dup'",
        "        elif ndx == 2007:\t\treturn 'say \"hi\" \\\\'",
        "        return ''",
        "",
    };
    EXPECT_EQ(python.lines, py);
    EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\n" + Joined(kestrin.lines) + "BEGIN\nEND;\nRUN(T);\n"));
    // The texts come back as they were typed; the first of two equal numbers answers.
    const std::string script =
        "def Dialog():\n" + Joined(python.lines) +
        "    return GetPluginString\n\n\nget = Dialog()\nassert get(1007) == \"It's\"\n"
        "assert get(1005) == '#grp'\n"
        "assert get(2004) == 'two\\nlines'\n"
        "assert get(2007) == 'say \"hi\" \\\\'\n"
        "assert get(1006) == ''\n";
    EXPECT_TRUE(ScriptChecks::PythonAccepts(script)) << script;
    EXPECT_TRUE(ToolAccepts("python3", ".py", script)) << script;
}

// The Python function, run by python3, answers every number with the text of
// its first line and '' for any other, however many texts it holds; no if/elif
// chain grows past what Python compiles and pyflakes reads.
TEST_F(KXTextsTest, PythonFunctionAnswersEveryNumberByItsFirstLine)
{
    const char* const kTexts[] = {
        "It's \"quoted\"", "back\\slash\\", "two\nlines\r\nand\rmore", "Größe ✓", "", "'", "plain"};
    struct Case
    {
        const char* what;
        int32_t controls; // IDs 4 and up, texts in turn
        std::vector<CControlData> more;
    };
    const std::vector<Case> cases = {
        {"one chain", 6, {Text(5, "second 5", "second help 5")}},
        // A repeated ID on both sides of a cut; 1004's label has the number of 4's help text.
        {"many chains",
         600,
         {Text(99, "second 99", "second help 99"), Text(100, "second 100", ""), Text(1004, "label 1004", "x"),
          Text(4, "second 4", "")}},
    };
    for (const Case& c : cases)
    {
        // SCOPED_TRACE tags every failure below with the case name.
        SCOPED_TRACE(c.what);
        CTextsExporter texts(options);
        for (int32_t id = 4; id < 4 + c.controls; ++id)
        {
            const auto n = static_cast<std::size_t>(id);
            // Each ID n takes its label from kTexts at n mod 7 and its help at (n + 3) mod 7.
            texts.Add(Text(id, kTexts[n % std::size(kTexts)], kTexts[(n + 3) % std::size(kTexts)]));
        }
        for (const CControlData& data : c.more)
            texts.Add(data);
        texts.EndTraversing();
        LineSink python;
        texts.WirteGetPlugInString(&python, 1000, 2000, CScriptDialect::Python());

        // What the lines say, in their order: the first line of a number answers.
        nlohmann::json want = nlohmann::json::object();
        unsigned long top = 0;
        auto says = [&](unsigned long number, const TXString& text)
        {
            top = std::max(top, number);
            want.emplace(std::to_string(number), text.GetCharPtr());
        };
        const CLayoutData& layout = options.fLayoutData;
        // The expected texts are fed in the order the function writes them: dialog texts, labels
        // at 1000 plus ID, dialog help, then help at 2000 plus ID.
        for (const auto& [n, text] :
             {std::pair{1001ul, layout.fOKText}, {1002ul, layout.fCancelText}, {1003ul, layout.fTitle}})
            says(n, text);
        for (const auto& entry : texts.Entries())
            says(1000ul + entry.id, entry.label);
        says(2001, layout.fOKHelp);
        says(2002, layout.fCancelHelp);
        for (const auto& entry : texts.Entries())
            says(2000ul + entry.id, entry.helpText);

        // A chain holds at most 100 branches: five for the dialog and two per entry. The first
        // case has 7 entries, so 19 branches fit in one chain. The second has 604 entries, giving
        // 1213 branches and 13 chains.
        const std::size_t branches = 5 + 2 * texts.Entries().size();
        const auto chains =
            std::count_if(python.lines.begin(), python.lines.end(),
                          [](const std::string& line) { return line.rfind("        if ", 0) == 0; });
        EXPECT_EQ(static_cast<std::size_t>(chains), (branches + 99) / 100);

        const std::string function =
            "def Dialog():\n" + Joined(python.lines) + "    return GetPluginString\n";
        EXPECT_TRUE(ScriptChecks::PythonAccepts(function));
        ToolBatch::Batch run("python3");
        // answers.py reads want.json from its own folder, so both files go into one batch entry.
        // The script checks every number from -1 to one past the highest against want, defaulting
        // to '', and checks that a string or None also gets ''.
        run.Add(c.what,
                {{"want.json", want.dump()},
                 {"answers.py", "import json\nimport os\n\n\n" + function +
                                    "\n\nwith open(os.path.join(os.path.dirname(__file__), 'want.json'), "
                                    "encoding='utf-8') as f:\n"
                                    "    want = json.load(f)\n"
                                    "get = Dialog()\n"
                                    "wrong = [n for n in range(-1, " +
                                    std::to_string(top + 2) +
                                    ") if get(n) != want.get(str(n), '')]\n"
                                    "assert not wrong, [(n, get(n), want.get(str(n))) for n in wrong[:5]]\n"
                                    "assert get('1001') == '' and get(None) == ''\n"}},
                "answers.py");
        EXPECT_TRUE(run.Check());
    }
}

TEST_F(KXTextsTest, WithoutControlsOnlyTheDialogTexts)
{
    CTextsExporter texts(options);
    texts.EndTraversing();
    LineSink kestrin;
    texts.WirteGetPlugInString(&kestrin, 1000, 2000, CScriptDialect::Kestrin());
    // The ten lines are the header, BEGIN, the label comment, three dialog texts, the help
    // comment, two dialog help texts and the closing line.
    EXPECT_EQ(kestrin.lines.size(), 10u);
    TXStringArray array;
    texts.Write(array);
    ASSERT_EQ(array.GetSize(), 8u); // 1 to 3, the help entries 1 to 3, the table
    // Entry 5 is the title's help, which is empty.
    EXPECT_EQ(array[5], "");
    EXPECT_EQ(array[6], "x");
}

TEST_F(KXTextsTest, RandomTextsComeFromTheRandomSource)
{
    const std::vector<std::pair<int, const char*>> labels = {
        {0, "ab:"}, {159072863, "abcd:"}, {2147483647, "abcdefghijklmnopqrstuvwxyabc:"}, {-5, "ab:"}};
    // Here a negative number gives the same label as 0.
    for (const auto& [r, label] : labels)
        EXPECT_EQ(CTextsExporter::RandomLabel(r), label) << r;
    const std::vector<std::pair<int, const char*>> helps = {{0, "aaa"},     {1, "aa"},        {22139007, "a"},
                                                            {44278014, ""}, {2147483647, ""}, {-5, "aaa"}};
    for (const auto& [r, help] : helps)
        EXPECT_EQ(CTextsExporter::RandomHelpText(r), help) << r;

    options.fRandomTexts = true;
    CTextsExporter texts(options);
    // Counting the draws shows one label and one help text drawn for the single control, while the
    // dialog texts stay fixed.
    int draws = 0;
    texts.SetRandomSource(
        [&draws]
        {
            ++draws;
            return 0;
        });
    texts.Add(Text(4, "Label", "Help"));
    texts.EndTraversing();
    LineSink sink;
    texts.WirteGetPlugInString(&sink, 1000, 2000, CScriptDialect::Kestrin());
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(sink.lines[3], "    IF ndx = 1001 THEN\t\t\tGetPlugInString := 'OK'"); // dialog texts stay
    // Index 6 holds the control's label and index 10 its help, both replaced by what a draw of 0
    // gives.
    EXPECT_EQ(sink.lines[6], "    ELSE IF ndx = 1004 THEN\t\tGetPlugInString := 'ab:'");
    EXPECT_EQ(sink.lines[10], "    ELSE IF ndx = 2004 THEN\t\tGetPlugInString := 'aaa'");
}

TEST_F(KXTextsTest, ListFormsNumberEveryIdOnceAndEscapeCStyle)
{
    CTextsExporter texts(options);
    Fill(texts);
    TXStringArray array;
    texts.Write(array);
    // The list numbers IDs 1 to 7 with no gap, so the missing ID 6 is an empty string and the
    // repeated ID 5 keeps its first text. Labels appear here as Caption(Hello) and _grpWidth_grp,
    // not as in the function form. Help for IDs 1 to 7 follows, then the table values.
    const std::vector<std::string> values = {
        "OK",         "Cancel", "Title",    "Caption(Hello)", "_grpWidth_grp",
        "",           "It's",   "Accepts.", "Cancels.",       "",
        "two\nlines", "",       "",         "say \"hi\" \\",  "x",
        "It's"};
    ASSERT_EQ(array.GetSize(), values.size());
    for (uint32_t i = 0; i < array.GetSize(); ++i)
        EXPECT_EQ(array[i], values[i].c_str()) << i;

    LineSink rez;
    texts.WriteLegacyRFile(&rez);
    // The R file holds the same 16 strings, with labels as in the function form. Comment lines
    // head the help and table sections, and quotes, backslashes and line breaks get C escapes.
    const std::vector<std::string> expected = {
        "resource 'STR#' (11000, \"Dlg\") {",
        "\t{",
        "\t\t/* [1] */\t\"OK\",",
        "\t\t/* [2] */\t\"Cancel\",",
        "\t\t/* [3] */\t\"Title\",",
        "\t\t/* [4] */\t\"Hello\",",
        "\t\t/* [5] */\t\"#grp\",",
        "\t\t/* [6] */\t\"\",",
        "\t\t/* [7] */\t\"It's\",",
        "\t\t/* --------- help strings --------- */",
        "\t\t/* [8] */\t\"Accepts.\",",
        "\t\t/* [9] */\t\"Cancels.\",",
        "\t\t/* [10] */\t\"\",",
        "\t\t/* [11] */\t\"two\\nlines\",",
        "\t\t/* [12] */\t\"\",",
        "\t\t/* [13] */\t\"\",",
        "\t\t/* [14] */\t\"say \\\"hi\\\" \\\\\",",
        "\t\t/* --------- custom table \"My \\\"T\\\"\" strings --------- */",
        "\t\t/* [15] */\t\"x\",",
        "\t\t/* [16] */\t\"It's\",",
        "\t}",
        "};",
        "",
    };
    EXPECT_EQ(rez.lines, expected);
    EXPECT_TRUE(ToolAccepts("cc -fsyntax-only -Wno-multichar -x c", ".c", RezAsC(rez.lines)))
        << RezAsC(rez.lines);

    LineSink strings;
    // The strings-file form goes to the wide lines, so the narrow lines stay empty.
    texts.Write(&strings);
    EXPECT_TRUE(strings.utf16);
    EXPECT_TRUE(strings.lines.empty());
    const std::vector<std::string> stringLines = {"// Control label strings",
                                                  "\"1\" = \"OK\";",
                                                  "\"2\" = \"Cancel\";",
                                                  "\"3\" = \"Title\";",
                                                  "\"4\" = \"Hello\";",
                                                  "\"5\" = \"#grp\";",
                                                  "\"6\" = \"\";",
                                                  "\"7\" = \"It's\";",
                                                  "",
                                                  "// Control help strings",
                                                  "\"8\" = \"Accepts.\";",
                                                  "\"9\" = \"Cancels.\";",
                                                  "\"10\" = \"\";",
                                                  "\"11\" = \"two\\nlines\";",
                                                  "\"12\" = \"\";",
                                                  "\"13\" = \"\";",
                                                  "\"14\" = \"say \\\"hi\\\" \\\\\";",
                                                  "",
                                                  "// Custom strings \"My \\\"T\\\"\"",
                                                  "\"15\" = \"x\";",
                                                  "\"16\" = \"It's\";",
                                                  ""};
    EXPECT_EQ(strings.wideLines, stringLines);
    // Every value is a C string literal.
    std::string c = "const char* s[] = {\n";
    // Each value is pulled out of its line and compiled as a C string literal.
    const std::regex entry(R"(^"\d+" = (".*");$)");
    for (const auto& line : strings.wideLines)
    {
        std::smatch m;
        if (std::regex_match(line, m, entry)) c += "    " + m[1].str() + ",\n";
    }
    EXPECT_TRUE(ToolAccepts("cc -fsyntax-only -x c", ".c", c + "};\n")) << c;
}

TEST_F(KXTextsTest, HelpAndTablesInListsOfTheirOwn)
{
    struct Case
    {
        bool helpInTable, tablesAdded;
        std::vector<std::string> heads;
        std::size_t lineCount;
    };
    // With help in the table and tables added, the table joins the dialog's list and help gets its
    // own list, named with _HelpStrings. With neither, help stays in the dialog list and the table
    // keeps its own list, 128. With help in the table alone there are three lists. The dialog name
    // is escaped as a C string in every head.
    const std::vector<Case> cases = {
        {true,
         true,
         {"resource 'STR#' (11000, \"A\\\"B*/\") {", "resource 'STR#' (11001, \"A\\\"B*/_HelpStrings\") {"},
         27},
        {false,
         false,
         {"resource 'STR#' (11000, \"A\\\"B*/\") {", "resource 'STR#' (128, \"My \\\"T\\\"\") {"},
         27},
        {true,
         false,
         {"resource 'STR#' (11000, \"A\\\"B*/\") {", "resource 'STR#' (11001, \"A\\\"B*/_HelpStrings\") {",
          "resource 'STR#' (128, \"My \\\"T\\\"\") {"},
         31},
    };
    options.fLayoutData.fDialogName = "A\"B*/";
    ToolBatch::Batch compiler("cc -fsyntax-only -Wno-multichar -x c"); // one compiler run for the table
    for (const auto& c : cases)
    {
        options.fLayoutData.fHelpStringsInTable = c.helpInTable;
        options.fLayoutData.fTablesAddToDlgRes = c.tablesAdded;
        CTextsExporter texts(options);
        Fill(texts);
        LineSink rez;
        texts.WriteLegacyRFile(&rez);
        std::vector<std::string> heads;
        for (const auto& line : rez.lines)
            if (line.rfind("resource", 0) == 0) heads.push_back(line);
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(rez.lines.size(), c.lineCount);
        if (c.helpInTable && c.tablesAdded)
        {
            // The table follows the labels in the dialog's own list, before the help list.
            const auto entry = std::find(rez.lines.begin(), rez.lines.end(), "\t\t/* [8] */\t\"x\",");
            const auto helpList = std::find(rez.lines.begin(), rez.lines.end(), c.heads[1]);
            EXPECT_TRUE(entry < helpList);
        }
        compiler.Add("help in table " + std::to_string(c.helpInTable) + ", tables added " +
                         std::to_string(c.tablesAdded),
                     "rez.c", RezAsC(rez.lines));
    }
    // All three files are checked in one compiler run.
    compiler.Check();
}

TEST_F(KXTextsTest, OutOfRangeIdsStayOutOfTheLists)
{
    CTextsExporter texts(options);
    texts.Add(Text(4, "Four", ""));
    texts.Add(Text(-1, "Negative", ""));
    texts.Add(Text(2000000000, "Huge", ""));
    texts.EndTraversing();
    TXStringArray array;
    texts.Write(array);
    // IDs -1 and 2000000000 are left out, leaving three dialog texts, one label, three dialog help
    // texts, one help text and two table values.
    EXPECT_EQ(array.GetSize(), 3u + 1u + 3u + 1u + 2u);
    EXPECT_EQ(array[3], "Four");
}

class KXRelationsWalkTest : public BuilderTest
{
protected:
    // Places a control at x and y with an ID. A positive width sets the second control point to w
    // and minus h, and ResetObject follows the parameters.
    Handle Placed(const char* kind, double x, double y, int32_t id, const char* name, double w = 0,
                  double h = 0)
    {
        const Handle made = Control(kind, x, y, name);
        P(made).SetParamLong("id", id);
        if (w > 0)
        {
            P(made).SetParamReal("ControlPoint02X", w);
            P(made).SetParamReal("ControlPoint02Y", -h);
        }
        P(made).ResetObject();
        return made;
    }
    void Neighbour(Handle from, const char* which, Handle to)
    {
        // A relation is stored as the target's UUID text in the named parameter of the source.
        Set(from, which, Text(to, "__UUID").c_str());
    }
};

TEST_F(KXRelationsWalkTest, TabControlWithTwoPanesOverTheLayer)
{
    // Pane 1 has Pane-2 to its right, while the tab has Below under it and the left control, Help,
    // to its right. The lines come out as the first pane's creation, the conditional below line
    // with offset w, the check box as first group item without its condition, and the second
    // pane's creation. Pane 1 filters to kPane_1 and Pane-2 to kPane2, and no line names Help.
    const Handle tab = Placed("kTabControl", 0, 0, 4, "Tabs", 200, 100);
    const Handle first = Placed("kTabPane", 10, -10, 5, "Pane 1", 80, 80);
    const Handle second = Placed("kTabPane", 110, -10, 6, "Pane-2", 80, 80);
    const Handle inside = Placed("kCheckBox", 20, -20, 7, "Check", 0, 0);
    const Handle below = Placed("kStaticText", 0, -300, 8, "Below");
    const Handle left = Placed("kPushButton", 300, 0, 9, "Help");
    Set(inside, "createCondition", "bShow");
    Set(below, "createCondition", "bShow");
    Set(below, "horzOffset", "$w");
    P(left).SetParamBool("isLeftCtrl", true);
    Neighbour(first, "__RightUUID", second);
    Neighbour(tab, "__BottomUUID", below);
    Neighbour(tab, "__RightUUID", left);
    CLayerTraverser traverser(layer);
    for (const bool python : {false, true})
    {
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        LineSink sink;
        {
            CObjectRelationsExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
            traverser.RunRelationsByRelation(&exporter);
            // While it lives, the exporter holds a second reference on the sink.
            EXPECT_EQ(sink.refs, 2u);
        }
        EXPECT_EQ(sink.refs, 1u);
        const std::vector<std::string> expected =
            python
                ? std::vector<std::string>{"    kx.CreateTabPane( dialog, kTabs, kPane_1 );",
                                           "    if (bShow): kx.SetBelowItem( dialog, kTabs, kBelow, w, 0 )",
                                           "    kx.SetFirstGroupItem( dialog, kPane_1, kCheck )",
                                           "    kx.CreateTabPane( dialog, kTabs, kPane2 )"}
                : std::vector<std::string>{"    CreateTabPane( dialog, kTabs, kPane_1 );",
                                           "    IF bShow THEN SetBelowItem( dialog, kTabs, kBelow, w, 0 );",
                                           "    SetFirstGroupItem( dialog, kPane_1, kCheck );",
                                           "    CreateTabPane( dialog, kTabs, kPane2 );"};
        EXPECT_EQ(sink.lines, expected);
        if (python)
            EXPECT_TRUE(PythonAccepts(
                "import kx\n\n\ndef T(dialog, bShow, w, kTabs, kPane_1, kPane2, kCheck, kBelow):\n" +
                Joined(sink.lines)));
        else
            EXPECT_TRUE(
                KestrinAccepts("PROCEDURE T;\nCONST\n    kTabs = 4;\n    kPane_1 = 5;\n    kPane2 = 6;\n"
                               "    kCheck = 7;\n    kBelow = 8;\nVAR\n    dialog, w : INTEGER;\n"
                               "    bShow : BOOLEAN;\nBEGIN\n" +
                               Joined(sink.lines) + "END;\nRUN(T);\n"));
    }
}

// The left control is created as item 12605: a relation line that names it
// names it so (the host places it itself, so no line places it below another).
TEST_F(KXRelationsWalkTest, TheLeftControlIsNamedByItsCreatedID)
{
    const Handle list = Placed("kListBox", 0, 0, 4, "List", 100, 100);
    const Handle left = Placed("kEditTextBox", 0, -150, 14, "Edit", 100, 20);
    const Handle below = Placed("kStaticText", 0, -200, 5, "Note");
    P(left).SetParamBool("isLeftCtrl", true);
    // Of the two below links, only the one from the left control writes a line.
    Neighbour(list, "__BottomUUID", left);
    Neighbour(left, "__BottomUUID", below);
    CLayerTraverser traverser(layer);
    for (const bool python : {false, true})
    {
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        LineSink sink;
        {
            CObjectRelationsExporter exporter(&sink, options, ScriptChecks::DialectOf(python));
            traverser.RunRelationsByRelation(&exporter);
        }
        const std::vector<std::string> expected =
            python ? std::vector<std::string>{"    kx.SetBelowItem( dialog, 12605, kNote, 0, 0 )"}
                   : std::vector<std::string>{"    SetBelowItem( dialog, 12605, kNote, 0, 0 );"};
        EXPECT_EQ(sink.lines, expected);
    }
}

TEST_F(KXRelationsWalkTest, OneControlWritesNoRelationAndTextsFollowTheLayer)
{
    Placed("kStaticText", 0, 0, 5, "Only");
    CLayerTraverser traverser(layer);
    SKXExporterOptions options;
    LineSink sink;
    CObjectRelationsExporter exporter(&sink, options, CScriptDialect::Kestrin());
    traverser.RunRelationsByRelation(&exporter);
    // A single control has no relations, so no line is written.
    EXPECT_TRUE(sink.lines.empty());
    CTextsExporter texts(options);
    traverser.RunElementsByArray(&texts);
    ASSERT_EQ(texts.Entries().size(), 1u);
    // The texts exporter collects that control under its ID.
    EXPECT_EQ(texts.Entries()[0].id, 5u);
}
} // namespace

// The entries come out by ID, and entries of equal IDs in the order an exchange
// sort of the traversal's order leaves them, whether or not any ID repeats.
TEST_F(KXTextsTest, EntriesAreOrderedByIDAsAnExchangeSortLeavesThem)
{
    // Each row is added with labels t0, t1 and so on in order, and the expected pairs are sorted
    // by the same exchange sort. For 5, 4, 5, 4, 5 the sort leaves t1, t3, t2, t0, t4, so the
    // equal IDs 5 do not keep their added order.
    const std::vector<std::vector<int32_t>> cases = {
        {},       {4}, {9, 4, 7, 5, 6}, {4, 5, 6, 7}, {7, 6, 5, 4}, {5, 4, 5, 4, 5}, {6, 5, 6, 4, 6, 5, 4},
        {3, 3, 3}};
    for (const std::vector<int32_t>& ids : cases)
    {
        CTextsExporter texts(options);
        std::vector<std::pair<uint32_t, std::string>> expected;
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const std::string label = "t" + std::to_string(i);
            texts.Add(Text(ids[i], label.c_str(), ""));
            expected.emplace_back(static_cast<uint32_t>(ids[i]), label);
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (std::size_t j = i + 1; j < expected.size(); ++j)
                if (expected[j].first < expected[i].first) std::swap(expected[i], expected[j]);
        texts.EndTraversing();
        std::vector<std::pair<uint32_t, std::string>> entries;
        for (const CTextsExporter::STextEntry& entry : texts.Entries())
            entries.emplace_back(entry.id, entry.label.GetCharPtr());
        EXPECT_EQ(entries, expected) << ids.size();
    }
}
