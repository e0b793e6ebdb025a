// Identifiers, literals and the constants section of generated scripts; the
// generated lines are checked by the Kestrin checker, python3 and the C compiler.
#include "DialogBuilder/Library/ExchangeOrder.h"
#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"
#include "ScriptChecks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace DialogBuilder::Library::KXExporter;
using namespace DialogBuilder::Controls;

namespace
{
using ScriptChecks::Joined;
using ScriptChecks::KestrinAccepts;
using ScriptChecks::LineSink;
using ScriptChecks::ToolAccepts;

// Compiles only: the fragments under test leave names unused on purpose.
bool PythonAccepts(const std::string& text)
{
    // py_compile only parses and compiles, so the fragments are never run and unused names are not
    // reported.
    return ToolAccepts("python3 -m py_compile", ".py", text);
}

// Builds a record holding just an ID, a constant name and the left flag; every other field keeps
// its default.
CControlData Control(int32_t id, const char* name, bool left = false)
{
    CControlData data;
    data.fID = id;
    data.fConstName = name;
    data.fIsLeftCtrl = left;
    return data;
}

TEST(KXExporterTest, IdentifierFiltersNames)
{
    // Spaces and tabs become underscores and hyphens and apostrophes are dropped. A parenthesised
    // group is removed with its contents, so (x) alone leaves the empty string. Case is kept.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Name", "Name"},       {"List_Box2", "List_Box2"},
        {"Ok-Btn(2)", "OkBtn"}, {"ok-btn(2)", "okbtn"},
        {"My Name", "My_Name"}, {"a\tb", "a_b"},
        {"Name(1)", "Name"},    {"(x)", ""},
        {"It's", "Its"},        {"", ""},
    };
    for (const auto& [name, identifier] : cases)
        EXPECT_EQ(ScriptIdentifier(name), identifier) << name;
}

TEST(KXExporterTest, IdentifierMapIsUniqueAndOffGeneratedNames)
{
    struct Case
    {
        const char* prefix;
        std::vector<std::pair<int32_t, const char*>> controls;
        std::vector<const char*> identifiers;
    };
    // Each case lists names in build order with the identifiers expected. OK, Cancel, Right,
    // shift, dialog and begin take a count from 2. Clashes are found without regard to case, so
    // DIALOG, after dialog and dialog_2 are taken, becomes DIALOG_3. A leading digit gets an
    // underscore and the empty name gives _. The name () also filters to empty, finds _ taken and
    // becomes __2.
    const std::vector<Case> cases = {
        {"k", {{4, "Name"}, {5, "Other"}}, {"kName", "kOther"}},
        {"k",
         {{4, "OK"}, {5, "Cancel"}, {6, "Right"}, {7, "shift"}},
         {"kOK_2", "kCancel_2", "kRight_2", "kshift_2"}},
        {"", {{4, "dialog"}, {5, "begin"}, {6, "DIALOG"}}, {"dialog_2", "begin_2", "DIALOG_3"}},
        {"k", {{4, "A B"}, {5, "A_B"}, {6, "a-b"}}, {"kA_B", "kA_B_2", "kab"}},
        {"k", {{4, "Name"}, {5, "name"}, {6, "NAME(2)"}}, {"kName", "kname_2", "kNAME_3"}},
        {"", {{4, "2nd"}, {5, ""}, {6, "()"}}, {"_2nd", "_", "__2"}},
        {"k", {{4, "Name_2"}, {5, "Name"}, {6, "Name"}}, {"kName_2", "kName", "kName_3"}},
        // A counted name taken by another control's own name is passed over, and one
        // still free below it is given to the next control of that name.
        {"k",
         {{4, "Name"}, {5, "Name"}, {6, "Name_4"}, {7, "Name"}, {8, "Name"}, {9, "Name"}},
         {"kName", "kName_2", "kName_4", "kName_3", "kName_5", "kName_6"}},
        {"k",
         {{4, "Name"}, {5, "Name"}, {6, "name"}, {7, "name"}},
         {"kName", "kName_2", "kname_3", "kname_4"}},
    };
    for (const auto& c : cases)
    {
        std::vector<CControlData> records;
        for (const auto& [id, name] : c.controls)
            records.push_back(Control(id, name));
        CIdentifierMap map;
        map.Build(c.prefix, ScriptChecks::RecordsOf(records));
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(map.Get(records[i]), c.identifiers[i]) << c.controls[i].second;
        // A separate record with the first control's ID and name is not found, so Get does not
        // look records up by those values.
        EXPECT_EQ(map.Get(Control(c.controls[0].first, c.controls[0].second)), "") << "a record outside";
    }
}

// Thousands of controls whose names filter to one identifier (names of letters an
// identifier cannot hold, in one spelling or another, beside names that are counted
// forms themselves) get the names counting up from 2 for each of them gives.
TEST(KXExporterTest, IdentifiersOfManyControlsOfOneNameAreThoseCountingFromTwoGives)
{
    // Models the rule the map must follow. The base is the prefix plus the filtered name, and
    // counts from 2 are appended until the result is neither reserved nor already used, compared
    // in lower case. Each chosen identifier is then marked used.
    const auto counted = [](const std::string& prefix, const std::vector<std::string>& names)
    {
        std::set<std::string> used;
        std::vector<std::string> identifiers;
        const auto lower = [](std::string text)
        {
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        for (const std::string& name : names)
        {
            const std::string base = prefix + ScriptIdentifier(name.c_str()).GetCharPtr();
            std::string identifier = base;
            for (int n = 2; CIdentifierMap::IsReserved(identifier) || used.count(lower(identifier)) != 0; ++n)
                identifier = base + "_" + std::to_string(n);
            used.insert(lower(identifier));
            identifiers.push_back(identifier);
        }
        return identifiers;
    };
    std::vector<std::string> names;
    // Five name patterns repeat: a name of characters an identifier cannot hold, an underscore
    // followed by 3i, Name, name, and Name_ followed by i. For i = 4 the name is Name_4, so
    // counted forms collide with the counts the plain names would take.
    for (int i = 0; i < 3000; ++i)
        names.push_back(i % 5 == 0   ? "\xe9\xfc"
                        : i % 5 == 1 ? "_" + std::to_string(3 * i)
                        : i % 5 == 2 ? "Name"
                        : i % 5 == 3 ? "name"
                                     : "Name_" + std::to_string(i));
    std::vector<CControlData> records;
    for (std::size_t i = 0; i < names.size(); ++i)
        records.push_back(Control(static_cast<int32_t>(i + 4), names[i].c_str()));
    CIdentifierMap map;
    map.Build("k", ScriptChecks::RecordsOf(records));
    const std::vector<std::string> expected = counted("k", names);
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(map.Get(records[i]).GetCharPtr(), expected[i]) << i << ": " << names[i];
}

TEST(KXExporterTest, LiteralsPerTarget)
{
    struct Case
    {
        std::string text, kestrin, python, c;
    };
    // Kestrin doubles a single quote and writes CR and LF as Chr calls joined with +, leaving tab
    // and bell as raw characters inside the quotes. Python and C escape them; Python writes the
    // bell as \x07 and C as \007.
    const std::vector<Case> cases = {
        {"", "''", "''", "\"\""},
        {"OK", "'OK'", "'OK'", "\"OK\""},
        {"It's", "'It''s'", "'It\\'s'", "\"It's\""},
        {"say \"hi\"", "'say \"hi\"'", "'say \"hi\"'", "\"say \\\"hi\\\"\""},
        {"C:\\dir\\", "'C:\\dir\\'", "'C:\\\\dir\\\\'", "\"C:\\\\dir\\\\\""},
        {"a\nb", "'a' + Chr(10) + 'b'", "'a\\nb'", "\"a\\nb\""},
        {"\r\n", "Chr(13) + Chr(10)", "'\\r\\n'", "\"\\r\\n\""},
        {"end\n", "'end' + Chr(10)", "'end\\n'", "\"end\\n\""},
        {"tab\there", "'tab\there'", "'tab\\there'", "\"tab\\there\""},
        {"''", "''''''", "'\\'\\''", "\"''\""},
        {"bell\a", "'bell\a'", "'bell\\x07'", "\"bell\\007\""},
    };
    std::string kestrin = "PROCEDURE T;\nVAR s : STRING;\nBEGIN\n", python, c = "const char* s[] = {\n";
    for (const auto& t : cases)
    {
        EXPECT_EQ(KestrinLiteral(t.text), t.kestrin) << t.text;
        EXPECT_EQ(PythonLiteral(t.text), t.python) << t.text;
        EXPECT_EQ(CLiteral(t.text), t.c) << t.text;
        kestrin += "    s := " + KestrinLiteral(t.text) + ";\n";
        // Each Python assignment is followed by an assert on the text's length, so running the
        // script shows the literal decodes to a text of the original length.
        python +=
            "s = " + PythonLiteral(t.text) + "\nassert len(s) == " + std::to_string(t.text.size()) + "\n";
        c += "    " + CLiteral(t.text) + ",\n";
        // A literal never spans lines of the generated file.
        EXPECT_EQ(KestrinLiteral(t.text).find('\n'), std::string::npos);
        EXPECT_EQ(PythonLiteral(t.text).find('\n'), std::string::npos);
        EXPECT_EQ(CLiteral(t.text).find('\n'), std::string::npos);
    }
    kestrin += "END;\nT;\n";
    c += "};\n";
    EXPECT_TRUE(KestrinAccepts(kestrin));
    EXPECT_TRUE(PythonAccepts(python)) << python;
    EXPECT_TRUE(ToolAccepts("python3", ".py", python)) << python; // the texts round-trip
    EXPECT_TRUE(ToolAccepts("cc -fsyntax-only -x c", ".c", c)) << c;
}

TEST(KXExporterTest, ConstantLinesInBothSyntaxes)
{
    struct Case
    {
        bool python;
        std::vector<std::string> lines;
        std::string help;
    };
    // The padding is counted on the identifier without its prefix: Name plus 16 spaces, and Accept
    // or Ok_Btn plus 14, make 20. A name already longer than the offset gets a single space before
    // the equals sign.
    const std::string pad(16, ' '); // "Name" padded to 20
    const std::vector<Case> cases = {
        {false,
         {"    kName" + pad + " = 5;", "    kAccept" + pad.substr(2) + " = 6;\t{This is left control}",
          "    kAVeryLongConstantNameOfTheControl = 7;", "    kOk_Btn" + pad.substr(2) + " = 8;"},
         "SetHelpText(dialog, 12605, GetHelpStr(kAccept));"},
        {true,
         {"kName" + pad + " = 5", "kAccept" + pad.substr(2) + " = 6\t# This is left control",
          "kAVeryLongConstantNameOfTheControl = 7", "kOk_Btn" + pad.substr(2) + " = 8"},
         "kx.SetHelpText(dialog, 12605, GetHelpStr(kAccept));"},
    };
    for (const auto& c : cases)
    {
        LineSink sink;
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        {
            CConstantExporter exporter(&sink, options, ScriptChecks::DialectOf(c.python));
            // The exporter holds one reference on the sink while it lives; the count drops back to
            // 1 once it is destroyed at the end of the block.
            EXPECT_EQ(sink.refs, 2u);
            exporter.SetTextOffset(20);
            // No left control has been written yet, so the help code is empty. After ID 6, which
            // is marked left, the help code names kAccept and item 12605.
            EXPECT_EQ(exporter.GetLeftControlHelpCode(), "");
            exporter.Write(Control(5, "Name"));
            exporter.Write(Control(6, "Accept", true));
            exporter.Write(Control(7, "AVeryLongConstantNameOfTheControl"));
            exporter.Write(Control(8, "Ok Btn"));
            // The null element adds no line of its own.
            exporter.Element(nullptr);
            EXPECT_EQ(sink.lines, c.lines);
            EXPECT_EQ(exporter.GetLeftControlHelpCode(), c.help.c_str());
            // Python needs kx imported and GetHelpStr and dialog defined before the help line
            // compiles; Kestrin takes the constants in a CONST block and dialog as a variable.
            if (c.python)
                EXPECT_TRUE(PythonAccepts("import kx\ndef GetHelpStr(i): return ''\ndialog = 0\n" +
                                          Joined(sink.lines) + c.help + "\n"));
            else
                EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nCONST\n" + Joined(sink.lines) +
                                           "VAR\n    dialog : "
                                           "INTEGER;\nBEGIN\n    " +
                                           c.help + "\nEND;\nRUN(T);\n"));
        }
        EXPECT_EQ(sink.refs, 1u);
    }
}

TEST(KXExporterTest, ConstantsTakeTheExportsIdentifierMap)
{
    LineSink sink;
    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    // The highest ID marked left is the left control.
    const std::vector<CControlData> records = {Control(4, "OK"), Control(5, "Name", true),
                                               Control(6, "name", true)};
    // The map built over these records gives OK the count kOK_2 and the second spelling of name
    // the case-blind count kname_2. The exporter takes these identifiers from the options rather
    // than filtering each name itself.
    options.fIdentifiers.Build("k", ScriptChecks::RecordsOf(records));
    CConstantExporter exporter(&sink, options, CScriptDialect::Kestrin());
    // With an offset of 4, OK_2 and Name already fill it, so they get no padding.
    exporter.SetTextOffset(4);
    for (const CControlData& record : records)
        exporter.Write(record);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"    kOK_2 = 4;", "    kName = 5;",
                                                    "    kname_2 = 6;\t{This is left control}"}));
    EXPECT_EQ(exporter.GetLeftControlHelpCode(), "SetHelpText(dialog, 12605, GetHelpStr(kname_2));");
    // The script also declares kOK, and the generated kOK_2 must not clash with it.
    EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nCONST\n    kOK = 1;\n" + Joined(sink.lines) + "BEGIN\nEND;\n"));
}

CControlData Sized(int32_t id, const char* name, const char* width)
{
    CControlData data = Control(id, name);
    data.fCtrlWidth = width;
    return data;
}

TEST(KXExporterTest, WidthGroupsDeclaredOnceAndSetToTheLongestText)
{
    // Groups are read from width values starting with #. Grp, grp and GRP form one group, declared
    // in the first spelling; # alone and the plain number 120 form no group; my grp filters to
    // my_grp.
    const std::vector<CControlData> controls = {
        Sized(4, "First", "#Grp"),       Sized(5, "Plain", "120"),  Sized(6, "Second", "#grp"),
        Sized(7, "Alone", "#"),          Sized(8, "Third", "#GRP"), Sized(9, "Label", "#Alpha"),
        Sized(10, "My Name", "#my grp"),
    };
    LineSink sink;
    SKXExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    CControlWidthGroupsExporter exporter(&sink, options);
    // Before either mode is set, Write produces nothing.
    exporter.Write(controls[0]); // neither mode: nothing
    EXPECT_TRUE(sink.lines.empty());
    exporter.SetExportVariableDefs();
    for (const auto& c : controls)
        exporter.Write(c);
    // WriteInitCode adds nothing in declaration mode.
    exporter.WriteInitCode(); // not in initialisation mode
    const std::vector<std::string> declarations = {"    _grpWidth_Grp    : INTEGER;",
                                                   "    _grpWidth_Alpha    : INTEGER;",
                                                   "    _grpWidth_my_grp    : INTEGER;"};
    EXPECT_EQ(sink.lines, declarations);
    sink.lines.clear();
    exporter.SetExportVarInitCode();
    for (const auto& c : controls)
        exporter.Write(c);
    // In initialisation mode the lines come out per group, Alpha before Grp although Grp was met
    // first. A group's first member assigns its text length, and each later member raises the
    // value only when its own text is longer. An empty line closes the section.
    exporter.WriteInitCode();
    const std::vector<std::string> init = {
        "    _grpWidth_Alpha := Len( GetStr(kLabel) );",
        "    _grpWidth_Grp := Len( GetStr(kFirst) );",
        "    IF _grpWidth_Grp < Len( GetStr(kSecond) ) THEN _grpWidth_Grp := Len( GetStr(kSecond) );",
        "    IF _grpWidth_Grp < Len( GetStr(kThird) ) THEN _grpWidth_Grp := Len( GetStr(kThird) );",
        "    _grpWidth_my_grp := Len( GetStr(kMy_Name) );",
        "",
    };
    EXPECT_EQ(sink.lines, init);
    EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nVAR\n" + Joined(declarations) + "BEGIN\n" + Joined(init) +
                               "END;\nRUN(T);\n"));

    LineSink none;
    // With no group met, the init section stays empty and has no trailing blank line.
    CControlWidthGroupsExporter empty(&none, options);
    empty.SetExportVarInitCode();
    empty.Write(Sized(4, "A", "100"));
    empty.WriteInitCode();
    EXPECT_TRUE(none.lines.empty()); // not even the empty line
}

TEST(KXExporterTest, AlignmentsSortedByGroupNumberAndSeparated)
{
    auto aligned = [](int32_t id, const char* name, std::vector<SAlignment> list, bool left = false)
    {
        CControlData data = Control(id, name, left);
        data.fAlignments = std::move(list);
        return data;
    };
    // The lines come out by rising group number. The named groups w and #cols sort with abc ahead
    // of 9 and 10. The left control writes no line, and an edge value outside the named ones is
    // written as kRight.
    const std::vector<CControlData> controls = {
        aligned(4, "A", {{"10", EAlignmentEdge::kRight, EAlignmentMode::kResize}}),
        aligned(5, "B", {{"9", EAlignmentEdge::kBottom, EAlignmentMode::kShift}}),
        aligned(6, "C",
                {{"abc", EAlignmentEdge::kLeft, EAlignmentMode::kResize},
                 {"$w", EAlignmentEdge::kColumn, EAlignmentMode::kShift}}),
        aligned(7, "Left", {{"1", EAlignmentEdge::kRight, EAlignmentMode::kResize}}, true),
        aligned(8, "D", {{"#cols", static_cast<EAlignmentEdge>(7), EAlignmentMode::kResize}}),
    };
    for (const bool python : {false, true})
    {
        SKXExporterOptions options;
        options.fLayoutData.fControlsPrefix = "k";
        CAlignmentsExporter exporter(options, ScriptChecks::DialectOf(python));
        for (const auto& c : controls)
            exporter.Collect(c);
        LineSink sink;
        // Each group's lines are followed by an empty line, except the last group's.
        exporter.WirteAlignments(&sink);
        const std::string call = python ? "    kx.AlignItemEdge( dialog, " : "    AlignItemEdge( dialog, ";
        const std::vector<std::string> expected = {
            // A group no target can read ("abc" names nothing) is group 0.
            call + "kC, kLeft, 0, kResize );",
            "",
            call + "kC, kColumn, w, kShift );",
            "",
            call + "kD, kRight, _grpWidth_cols, kResize );",
            "",
            call + "kB, kBottom, 9, kShift );",
            "",
            call + "kA, kRight, 10, kResize );",
        };
        EXPECT_EQ(sink.lines, expected);
        // A second write gives the same lines, so writing does not use up what was collected.
        LineSink again;
        exporter.WirteAlignments(&again);
        EXPECT_EQ(again.lines, expected);
        // The Python fragment is the body of a function whose parameters supply abc, w and
        // _grpWidth_cols.
        if (python)
            EXPECT_TRUE(
                PythonAccepts("import kx\ndef f(dialog, abc, w, _grpWidth_cols):\n" + Joined(sink.lines)));
        else
            EXPECT_TRUE(KestrinAccepts("PROCEDURE T;\nBEGIN\n" + Joined(sink.lines) + "END;\n"));
    }
}
} // namespace

// Alignment lines keep the order the exchange sort by group number gave equal
// groups; the order found without comparing every pair is that one, for runs
// of equal keys, rising and falling keys and the ends of the number range.
TEST(ExchangeSortOrder, IsTheOrderTheExchangeSortLeaves)
{
    // This reference is an exchange sort over indices that swaps whenever a later key is smaller.
    // It is not stable: for keys 1, 1, 0 the first pass swaps index 0 with index 2, giving the
    // order 2, 1, 0, so the two equal keys end reversed. ExchangeSortOrder must give exactly this
    // order.
    const auto exchanged = [](const std::vector<int64_t>& keys)
    {
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        for (std::size_t i = 0; i < order.size(); ++i)
            for (std::size_t j = i + 1; j < order.size(); ++j)
                if (keys[order[j]] < keys[order[i]]) std::swap(order[i], order[j]);
        return order;
    };
    // A fixed seed makes every drawn row the same on each run.
    std::mt19937 random(74);
    const auto drawn = [&random](std::size_t count, int64_t values)
    {
        std::vector<int64_t> keys;
        std::uniform_int_distribution<int64_t> value(0, values - 1);
        for (std::size_t i = 0; i < count; ++i)
            keys.push_back(value(random));
        return keys;
    };
    // Falling keys, falling keys in pairs and rising keys in threes, 300 of each, give long runs
    // of swaps and of equal keys.
    std::vector<int64_t> falling, fallingInPairs, rising;
    for (int64_t i = 0; i < 300; ++i)
    {
        falling.push_back(300 - i);
        fallingInPairs.push_back((300 - i) / 2);
        rising.push_back(i / 3);
    }
    // The int32 limits are held in 64-bit keys to test the ends of the range.
    const int64_t least = std::numeric_limits<int32_t>::min(), most = std::numeric_limits<int32_t>::max();
    const std::vector<std::vector<int64_t>> rows = {
        {},
        {7},
        {3, 3, 3, 3},
        {2, 1, 2, 1, 2, 1},
        {5, 3, 5, 1, 3, 5, 0, 1},
        {most, 0, least, most, least, 0},
        falling,
        fallingInPairs,
        rising,
        drawn(500, 2),
        drawn(500, 9),
        drawn(500, 60),
        drawn(500, 1000),
    };
    std::vector<std::vector<int64_t>> all = rows;
    // Short sequences of few keys meet every way equal keys can lie among others.
    for (int i = 0; i < 3000; ++i)
        all.push_back(drawn(static_cast<std::size_t>(i % 13), 1 + i % 5));
    for (const std::vector<int64_t>& keys : all)
    {
        std::string shown;
        // Only the first 12 keys are shown in a failure message.
        for (std::size_t i = 0; i < keys.size() && i < 12; ++i)
            shown += std::to_string(keys[i]) + " ";
        EXPECT_EQ(DialogBuilder::Library::ExchangeSortOrder(keys), exchanged(keys))
            << keys.size() << " keys: " << shown;
    }
}
