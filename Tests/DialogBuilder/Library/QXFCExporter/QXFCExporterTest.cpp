// The C++ dialog-class export and the control-ID dialog, driven over a layer of
// control objects in the stand-in host. Every generated pair of files, and both
// texts of the dialog, are compiled against the framework's headers.
#include "../../BuilderFixture.h"
#include "../ScriptChecks.h"
#include "CppCheck.h"
#include "Support/Golden.h"
#include "Support/TestFiles.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCPartExporters.h"
#include "DialogBuilder/Library/KXExporter/ExportScript.h"
#include "DialogBuilder/UI/CCPPCtrlConstantsDlg.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>

using namespace DialogBuilder::Library;
using namespace DialogBuilder::Library::QXFCExporter;
using DialogBuilder::Controls::CLayoutData;
using DialogBuilder::Controls::SResourceTable;

namespace
{
using ScriptChecks::LineSink;

// Pairs a kind's visit name, as text, with a pointer to the matching IControlVisitor member, so
// one loop can call every visit method on any visitor and look up what that kind should write.
struct SKindCall
{
    // The text after Visit_ in the member's name, such as "CheckButton"; WritersTableOfKindsByMode
    // uses it as the key into its table of expected line counts.
    const char* visit;
    void (DialogBuilder::Controls::IControlVisitor::*call)(DialogBuilder::Controls::CControlData&);
};
// Built by expanding ControlKinds.def with DB_KIND defined to give one entry per kind, so a kind
// added to the list is tested with no change here; WritersTableOfKindsByMode expects 42 entries.
const SKindCall kKindCalls[] = {
#define DB_KIND(position, name, cls, visit, desc)                                                            \
    {#visit, &DialogBuilder::Controls::IControlVisitor::Visit_##visit},
#include "DialogBuilder/Controls/ControlKinds.def"
};
} // namespace

// Gives each test its own temporary folder as the filing root, so chooser answers become files
// under `root` that the tests read back, and removes that folder afterwards.
class QXFCExporterTest : public BuilderTest
{
protected:
    QXFCExporterTest()
    {
        // The process ID and the test's name go into the folder's name, so concurrent runs and
        // separate tests never share files.
        root = std::filesystem::temp_directory_path() /
               ("qx-qxfc-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        // Must be set before any export, since every path the tests read back is `root` joined
        // with the chooser's answer.
        host.Filing().SetRoot(root);
        gSDK = &host.SDK();
    }
    ~QXFCExporterTest() override
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Places the control at x 0 and y -40 times its ID, so a higher ID sits lower (ID 4 at -160,
    // ID 5 at -200), then sets its ID and regenerates the object so the record holds it.
    Handle Add(const char* kind, int32_t id, const char* name)
    {
        const Handle h = Control(kind, 0, -40.0 * id, name);
        P(h).SetParamLong("id", id);
        P(h).ResetObject();
        return h;
    }
    // Saves the dialog's layout record on the layer; by default there are no tables, the tables
    // join the dialog's own string list, and strings start at resource 11000. The ASSERT leaves
    // only this helper, not the calling test.
    void SaveLayout(const char* name, std::vector<SResourceTable> tables = {}, bool withDialog = true,
                    uint32_t startID = 11000)
    {
        CLayoutData layout;
        layout.fDialogName = name;
        layout.fStringsStartID = startID;
        layout.fTablesAddToDlgRes = withDialog;
        layout.SetTables(tables);
        ASSERT_TRUE(layout.SaveData(layer));
    }
    // Every table gets the name "Table"; each entry pairs a text with its constant name, and an
    // empty constant is allowed, in which case the export derives one from the text.
    static SResourceTable Table(uint32_t id, std::vector<std::pair<const char*, const char*>> entries)
    {
        SResourceTable table;
        table.fTableID = id;
        table.fTableName = "Table";
        for (const auto& [text, constant] : entries)
            table.fValues.push_back({text, constant});
        return table;
    }
    // The sixteen data-bearing kinds, two push buttons, a push-button icon, a left control.
    void FullLayout()
    {
        // Twenty controls, one of each data-bearing kind plus the buttons, the icon and the left
        // control; they get IDs 4 to 23 in this order.
        const std::vector<std::pair<const char*, const char*>> kinds = {
            {"kCheckBox", "Check"},      {"kRadioButton", "Radio"},  {"kEditIntegerBox", "Count"},
            {"kEditRealBox", "Angle"},   {"kEditTextBox", "Notes"},  {"kTextPopup", "Choice"},
            {"kMarkerPopup", "Marker"},  {"kPatternPopup", "Fill"},  {"kLWPopup", "Weight"},
            {"kLSPopup", "Style"},       {"kLineAttrPopup", "Line"}, {"kColorPopup", "Color"},
            {"kSlider", "Level"},        {"kCheckGroup", "Options"}, {"kRadioGroup", "Modes"},
            {"kClassPopup", "Class"},    {"kPushButton", "Apply"},   {"kPushButton", "Reset"},
            {"kPushButtonIcon", "Icon"}, {"kStaticText", "Help"}};
        // IDs start at 4 because 1 and 2 are kOK and kCancel in the generated defines, and the
        // export refuses any control ID below 4.
        int32_t id = 4;
        for (const auto& [kind, name] : kinds)
        {
            const Handle h = Add(kind, id++, name);
            // These settings are applied after Add, so the control is regenerated again at the end
            // of the loop body for them to reach its record.
            if (std::string(name) == "Angle") Set(h, "realEditType", "kEditRealType_Angle");
            if (std::string(name) == "Notes") Set(h, "ctrlLinesCnt", "3");
            if (std::string(name) == "Help") P(h).SetParamBool("isLeftCtrl", true);
            P(h).ResetObject();
        }
        // The texts are chosen to test comment and string escaping: a parenthesis, a trailing
        // backslash and an embedded newline; the first entry has no constant, so its name is
        // derived from its text.
        SaveLayout("Fixture", {Table(300, {{"Hello (x)", ""}, {"Ends in \\", "Trail"}}),
                               Table(301, {{"Two\nlines", "Multi"}})});
    }
    // Exports through the chooser answering `name`; the two files' texts.
    std::pair<std::string, std::string> Export(const char* name = "Out")
    {
        // The answer has to be queued first because Export asks the chooser for the file name; the
        // pair is then read as name.h and name.cpp under `root`, and a file that was never written
        // reads as empty text.
        host.Filing().QueueChooserAnswer(name);
        CQXFCExporter().Export();
        return {TestFiles::ReadFile(root / (std::string(name) + ".h")),
                TestFiles::ReadFile(root / (std::string(name) + ".cpp"))};
    }
    // Only the .cpp is handed to the compiler; it reaches the header through its include line,
    // since both lie in the same folder. On failure the compiler's messages are printed together
    // with both texts.
    void ExpectCompiles(const std::string& header, const std::string& source, const char* base = "Out")
    {
        std::string messages;
        EXPECT_TRUE(QXFCTest::CompilesCleanly(
            {{std::string(base) + ".h", header}, {std::string(base) + ".cpp", source}},
            std::string(base) + ".cpp", messages))
            << messages << "\n"
            << header << "\n"
            << source;
    }
    // Runs the IDs dialog with `script`; the texts item 6 showed at the end.
    std::string ShowIDs(StandIn::DialogScript script)
    {
        // The script is queued before the dialog runs; ShowForCurrentLayer then plays it on the
        // dialog.
        host.Dialogs().QueueScript(std::move(script));
        // Counting the layouts built from resource 13021 before and after the run checks that each
        // run builds the dialog exactly once.
        const std::size_t builtBefore = host.Dialogs().LayoutsBuiltFrom(13021);
        DialogBuilder::Library::UI::CCPPCtrlConstantsDlg::ShowForCurrentLayer();
        StandIn::DialogLayout* shown = host.Dialogs().FindByTitle("C++ Control IDs");
        // A marker text in place of the item's text, so that a comparison fails readably when no
        // dialog appeared.
        if (shown == nullptr) return "<no dialog>";
        EXPECT_EQ(host.Dialogs().LayoutsBuiltFrom(13021), builtBefore + 1)
            << "the layout is built once per run";
        EXPECT_EQ(shown->contextualHelpID, "QXFCExporterShowCPPCtrlIDs");
        // Item 6 holds the generated constants text, as it stood when the script ended.
        return shown->Find(6)->text;
    }

    std::filesystem::path root;
};

TEST_F(QXFCExporterTest, FullLayoutGivesTheGoldenPairThatCompiles)
{
    // Checks the whole export: both files against their golden copies, a clean compile, and a
    // single chooser run offering the dialog's name.
    FullLayout();
    const auto [header, source] = Export("Fixture");
    Golden::Expect("Tests/DialogBuilder/Library/QXFCExporter/golden/Fixture.h.golden", header);
    Golden::Expect("Tests/DialogBuilder/Library/QXFCExporter/golden/Fixture.cpp.golden", source);
    ExpectCompiles(header, source, "Fixture");
    ASSERT_EQ(host.Filing().ChooserRuns().size(), 1u);
    // The name the chooser proposes comes from the layout's dialog name, saved as "Fixture" by
    // FullLayout.
    EXPECT_EQ(host.Filing().ChooserRuns()[0].proposedName, "Fixture");
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

TEST_F(QXFCExporterTest, EmptyLayerGivesEmptySectionsAndCompiles)
{
    // An empty dialog name and no controls: the class falls back to Cdlg, and every section is
    // written, only empty.
    SaveLayout("");
    const auto [header, source] = Export("Empty");
    EXPECT_NE(header.find("class Cdlg : public QXDialog\n"), std::string::npos);
    EXPECT_NE(header.find("\tDEFINE_EVENT_DISPATCH_MAP;\n\n// DDX\nprotected:\n\n// Inner data"),
              std::string::npos);
    EXPECT_NE(source.find("#include \"Empty.h\"\n"), std::string::npos);
    // The dispatch map begins right after the last fixed define, kCancel 2, with no entries
    // between its begin and end.
    EXPECT_NE(source.find("#define\t\tkCancel               2\n\n\nEVENT_DISPATCH_MAP_BEGIN( Cdlg );\n"
                          "EVENT_DISPATCH_MAP_END;\n"),
              std::string::npos)
        << source;
    ExpectCompiles(header, source, "Empty");
}

TEST_F(QXFCExporterTest, WithoutControlsCustomStringsStartAtOne)
{
    // With no controls the first custom-string index is 1; in LongestNameWidensEveryColumn, where
    // the highest ID is 5, it is 11.
    SaveLayout("Alone", {Table(300, {{"a", "A"}})});
    const auto [header, source] = Export();
    EXPECT_NE(source.find("#define\t\tkStr_A                (short)11000, (short)1\t\t// a\n"),
              std::string::npos)
        << source;
    ExpectCompiles(header, source);
}

TEST_F(QXFCExporterTest, DataExchangeSwitchedOffLeavesMembersAndBindingsOut)
{
    Add("kCheckBox", 4, "Check");
    Add("kPushButton", 5, "Apply");
    SaveLayout("NoDDX");
    // The chooser answer is queued by hand because the options must be changed on the exporter
    // before Export runs, which the Export helper does not allow.
    host.Filing().QueueChooserAnswer("Out");
    CQXFCExporter exporter;
    exporter.Options().fDDX = false;
    exporter.Export();
    const std::string header = TestFiles::ReadFile(root / "Out.h"),
                      source = TestFiles::ReadFile(root / "Out.cpp");
    // Without data exchange the DDX section is left out entirely, but OnDDXInitialize is still
    // defined, with an empty body, so the class still compiles.
    EXPECT_EQ(header.find("// DDX"), std::string::npos);
    EXPECT_NE(header.find("eventArgs);\n\n// Inner data\n"), std::string::npos) << header;
    EXPECT_NE(source.find("void CNoDDX::OnDDXInitialize()\n{\n}\n"), std::string::npos) << source;
    ExpectCompiles(header, source);
}

TEST_F(QXFCExporterTest, DialogNamesBecomeClassNames)
{
    // Spaces and tabs become underscores; a name that is empty or holds no identifier characters,
    // such as "(x)", falls back to "dlg".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"my dlg", "Cmy_dlg"}, {"", "Cdlg"}, {"(x)", "Cdlg"}, {"Tab\tName", "CTab_Name"}};
    for (const auto& [name, cls] : cases)
    {
        SaveLayout(name);
        CQXFCExporter exporter;
        // Builds the names straight from the layer's records, with no file written, then reads the
        // dialog's name after the "C" prefix.
        CLayerTraverser traverser(layer);
        exporter.Options().fNames.Build(exporter.Options().fLayoutData, traverser);
        EXPECT_EQ(std::string("C") + exporter.Options().fNames.DialogName().GetCharPtr(), cls) << name;
    }
}

TEST_F(QXFCExporterTest, ControlNamesAreUniqueIdentifiersOffGeneratedNames)
{
    CLayoutData layout;
    // With an empty prefix, control names clash directly with generated names such as kDialogID.
    layout.fControlsPrefix = "";
    struct Case
    {
        int32_t id;
        const char* constName;
        const char* type;
        const char* name;
    };
    // The second "Name" shares the first one's ID, which the export refuses: by
    // its record, it still has a name of its own.
    const Case cases[] = {{4, "Name", "kStaticText", "Name"},
                          {4, "Name", "kStaticText", "Name_2"},
                          {6, "class", "kStaticText", "class_2"},
                          {7, "kDialogID", "kStaticText", "kDialogID_2"},
                          {8, "2nd", "kStaticText", "_2nd"},
                          {9, "", "kStaticText", "Control9"},
                          {10, "FillIndex", "kStaticText", "FillIndex"},
                          {11, "Fill", "kPatternPopup", "Fill_2"},
                          {12, "UpdateUI", "kPushButton", "UpdateUI_2"}};
    // Records are built by hand, so names can be tested without placing any controls.
    std::vector<DialogBuilder::Controls::CControlData> records(std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        records[i].fID = cases[i].id;
        records[i].fConstName = cases[i].constName;
        records[i].fType = cases[i].type;
    }
    CCppNames names;
    names.Build(layout, ScriptChecks::RecordsOf(records));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_STREQ(names.Control(records[i]).GetCharPtr(), cases[i].name) << i;
    // Custom strings share the name space with controls: Name and Name_2 are already taken, so the
    // next free one is Name_3.
    EXPECT_STREQ(names.CustomString("Name", 1).GetCharPtr(), "Name_3"); // Name_2 is a control's
    // A name derived from text keeps only its leading identifier part, so the text "(x)", with
    // nothing usable, falls back to String with its index, 4.
    EXPECT_STREQ(names.CustomString("kStr_Hello (x)", 2).GetCharPtr(), "kStr_Hello");
    EXPECT_STREQ(names.CustomString("kStr_Hello", 3).GetCharPtr(), "kStr_Hello_2");
    EXPECT_STREQ(names.CustomString("(x)", 4).GetCharPtr(), "String4");
    // Of two controls marked left on one ID, the first is the one left control.
    records[0].fIsLeftCtrl = records[1].fIsLeftCtrl = true;
    names.Build(layout, ScriptChecks::RecordsOf(records));
    EXPECT_TRUE(names.IsLeftControl(records[0]));
    EXPECT_FALSE(names.IsLeftControl(records[1]));
}

// A counted name passed over because a member of this kind was taken stays free for
// a control of another kind; thousands of controls of one name are counted on.
TEST_F(QXFCExporterTest, CountedControlNamesPassOverOnlyWhatIsTaken)
{
    CLayoutData layout;
    layout.fControlsPrefix = "";
    struct Case
    {
        const char* constName;
        const char* type;
        std::string name;
    };
    // The pattern popup named A also needs an Index member; A_2Index is taken, so that popup skips
    // to A_3, while the later text control still gets the free A_2.
    std::vector<Case> cases = {{"A", "kStaticText", "A"},
                               {"A_2Index", "kStaticText", "A_2Index"},
                               {"A", "kPatternPopup", "A_3"}, // fA_2Index is the control above's
                               {"A", "kStaticText", "A_2"},
                               {"A", "kStaticText", "A_4"}};
    // Adds 2995 more controls whose names reduce to A, alternating text controls with
    // line-attribute popups (which, like pattern popups, take two members); counting runs on from
    // A_5 to A_2999 with no gaps.
    for (int n = 5; n < 3000; ++n)
        cases.push_back({"A\xe9", n % 2 == 0 ? "kStaticText" : "kLineAttrPopup", "A_" + std::to_string(n)});
    std::vector<DialogBuilder::Controls::CControlData> records(cases.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        // IDs follow the position in the list, from 4, so no two controls share an ID.
        records[i].fID = static_cast<int32_t>(i + 4);
        records[i].fConstName = cases[i].constName;
        records[i].fType = cases[i].type;
    }
    CCppNames names;
    names.Build(layout, ScriptChecks::RecordsOf(records));
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(names.Control(records[i]).GetCharPtr(), cases[i].name) << i;
}

TEST_F(QXFCExporterTest, LongestNameWidensEveryColumn)
{
    // Being the longest constant name, it sets the column: every value starts one space after
    // "kAVeryLongConstantName1234", including kDialogID's and the custom string's.
    Add("kCheckBox", 4, "AVeryLongConstantName1234"); // 25 characters
    Add("kCheckBox", 5, "Short");
    SaveLayout("Wide", {Table(300, {{"Hi", "Greeting"}})});
    const auto [header, source] = Export();
    for (const char* line :
         {"#define\t\tkDialogID                  11000\n", "#define\t\tkOK                        1\n",
          "#define\t\tkCancel                    2\n", "#define\t\tkAVeryLongConstantName1234 4\n",
          "#define\t\tkShort                     5\n",
          "#define\t\tkStr_Greeting              (short)11000, (short)11\t\t// Hi\n"})
        EXPECT_NE(source.find(line), std::string::npos) << line << source;
    ExpectCompiles(header, source);
}

TEST_F(QXFCExporterTest, CustomStringIndexesRunOnOrRestartPerTable)
{
    // A single control, ID 10, sets the highest control ID passed to CustomStringLines.
    Add("kCheckBox", 10, "Ten");
    const std::vector<SResourceTable> tables = {Table(300, {{"a", "A"}, {"b", "B"}}),
                                                Table(301, {{"c", "C"}, {"d", "D"}, {"e", "E"}})};
    // In the dialog's list, indexes continue across the tables from 21 under resource 11000; in
    // the tables' own lists, each uses its table ID and starts again at 1.
    const std::vector<std::pair<bool, std::vector<std::string>>> cases = {
        {true,
         {"11000, (short)21", "11000, (short)22", "11000, (short)23", "11000, (short)24",
          "11000, (short)25"}},
        {false, {"300, (short)1", "300, (short)2", "301, (short)1", "301, (short)2", "301, (short)3"}}};
    for (const auto& [withDialog, numbers] : cases)
    {
        SaveLayout("Strings", tables, withDialog);
        CQXFCExporter exporter;
        CLayerTraverser traverser(layer);
        exporter.Options().fNames.Build(exporter.Options().fLayoutData, traverser);
        // Returns one line per custom string, five here, each ending in a comment that holds its
        // text.
        const std::vector<TXString> lines = exporter.CustomStringLines(20, traverser.GetMaxID());
        ASSERT_EQ(lines.size(), numbers.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(std::string(lines[i].GetCharPtr()).find("(short)" + numbers[i] + "\t\t// "),
                      std::string::npos)
                << lines[i].GetCharPtr();
    }
}

// Each custom string constant names the list and index the legacy resource file
// holds its text at, with the help texts in the dialog's list or in their own.
TEST_F(QXFCExporterTest, CustomStringConstantsNameWhatTheResourceFileHolds)
{
    // Six below four, so the script export reaches both; five is a gap.
    const Handle four = Add("kCheckBox", 4, "Four");
    // The check below confirms that four's bottom link points at six before either export runs.
    const Handle six = Add("kStaticText", 6, "Six");
    P(four).SetParamReal("ControlPoint01X", 1);
    P(four).SetParamReal("ControlPoint01Y", -81);
    P(four).ResetObject();
    ASSERT_EQ(Text(four, "__BottomUUID"), Text(six, "__UUID"));
    const std::vector<SResourceTable> tables = {Table(300, {{"alpha", "A"}, {"beta", "B"}}),
                                                Table(301, {{"gamma", "C"}})};
    // Covers all four combinations of help strings in their own table or not, with the strings in
    // the dialog's list or in their own.
    for (const bool helpInTable : {false, true})
        for (const bool withDialog : {true, false})
        {
            SCOPED_TRACE(std::string(helpInTable ? "help list, " : "") +
                         (withDialog ? "with dialog" : "own lists"));
            CLayoutData layout;
            layout.fDialogName = "Dlg";
            layout.fStringsStartID = 11000;
            layout.fHelpStringsInTable = helpInTable;
            layout.fHelpStringsStartID = 11001;
            layout.fTablesAddToDlgRes = withDialog;
            layout.SetTables(tables);
            ASSERT_TRUE(layout.SaveData(layer));
            const auto [header, source] = Export("Out");
            // Exports the same layer a second time, through the script export, to get the resource
            // file to compare against.
            host.Filing().QueueChooserAnswer("Dlg.kx");
            // Answer 0 chooses the form that writes both a script and the Dlg.r resource file.
            host.Dialogs().QueueAlertAnswer(0); // the legacy form: script and resource file
            DialogBuilder::Library::KXExporter::CExportKXScript().Export();

            // The resource file's texts by list and index.
            std::map<std::pair<long, long>, std::string> held;
            std::istringstream rez(TestFiles::ReadFile(root / "Dlg.r"));
            long list = -1;
            for (std::string line; std::getline(rez, line);)
            {
                // The prefix is 17 characters long, so the list number starts right after it.
                if (line.rfind("resource 'STR#' (", 0) == 0) list = std::stol(line.substr(17));
                const std::size_t at = line.find("/* [");
                if (at != std::string::npos)
                    held[{list, std::stol(line.substr(at + 4))}] = line.substr(line.find("*/\t\"") + 4);
            }
            int named = 0;
            for (const auto& [constant, text] :
                 {std::pair{"kStr_A", "alpha"}, {"kStr_B", "beta"}, {"kStr_C", "gamma"}})
            {
                const std::size_t at = source.find(std::string("#define\t\t") + constant);
                ASSERT_NE(at, std::string::npos) << constant << "\n" << source;
                long id = 0, index = 0;
                // Reads the two shorts of the constant, the list and the index, so the text the
                // resource file holds under them can be looked up.
                ASSERT_EQ(std::sscanf(source.c_str() + source.find("(short)", at), "(short)%ld, (short)%ld",
                                      &id, &index),
                          2);
                const std::string heldText = held[std::make_pair(id, index)];
                // So with the expected text "alpha", the resource file must hold `alpha",` at that
                // list and index.
                EXPECT_EQ(heldText, std::string(text) + "\",") << constant << " names " << id << "/" << index;
                ++named;
            }
            EXPECT_EQ(named, 3);
        }
}

// The header and the source replace their old pair together: a source that
// cannot be opened, or a name no include line can hold, leaves both old files
// and an alert naming the file.
TEST_F(QXFCExporterTest, APairIsWrittenWholeOrNotAtAll)
{
    SaveLayout("Pair");
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> obstacle;
    };
    // A directory or a symlink on the source path stops the source from being written; a quote, a
    // backslash or a newline cannot stand inside an include line's double quotes.
    const Case cases[] = {
        {"Out", [](const fs::path& source) { fs::create_directory(source); }},
        {"Out", [](const fs::path& source) { fs::create_symlink("/tmp/elsewhere.cpp", source); }},
        {"Say \"hi\"", [](const fs::path&) {}},
        {"back\\slash", [](const fs::path&) {}},
        {"two\nlines", [](const fs::path&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh root holding only the old header and the obstacle.
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path header = root / (std::string(c.name) + ".h");
        const fs::path source = root / (std::string(c.name) + ".cpp");
        std::ofstream(header) << "old header";
        c.obstacle(source);
        const std::size_t before = host.Dialogs().Alerts().size();
        host.Filing().QueueChooserAnswer(c.name);
        CQXFCExporter().Export();
        EXPECT_EQ(TestFiles::ReadFile(header), "old header");
        // symlink_status does not follow the link, so this checks the path itself never became a
        // regular file.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(source)));
        ASSERT_EQ(host.Dialogs().Alerts().size(), before + 1);
        EXPECT_EQ(host.Dialogs().Alerts().back().kind, StandIn::AlertRecord::Kind::Critical);
        // The alert must name the file, so the user can see which pair was refused.
        EXPECT_NE(host.Dialogs().Alerts().back().text.find(c.name), std::string::npos)
            << host.Dialogs().Alerts().back().text;
        host.Filing().TakeProblems();
    }
    // A quote of the other kind is a plain character of a header name.
    const auto [header, source] = Export("it's");
    // A single quote is a plain character inside double quotes, so the include line holds it as it
    // is.
    EXPECT_NE(source.find("#include \"it's.h\"\n"), std::string::npos);
    EXPECT_NE(header.find("class CPair"), std::string::npos);
}

TEST_F(QXFCExporterTest, CommentTextsCannotSpliceTheNextLine)
{
    // Trailing backslashes and spaces are dropped so a // comment cannot continue onto the next
    // line; each CR or LF becomes one space, so "cr\r\nlf" gives two spaces.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"plain", "plain"},          {"ends in \\", "ends in"}, {"a\\\\ ", "a"},
        {"two\nlines", "two lines"}, {"cr\r\nlf", "cr  lf"},    {"", ""}};
    for (const auto& [text, comment] : cases)
        EXPECT_STREQ(CommentText(text).GetCharPtr(), comment) << text;
}

TEST_F(QXFCExporterTest, LockedFileIsRefusedSourceFirst)
{
    SaveLayout("Locked");
    struct Case
    {
        bool sourceLocked, headerLocked;
        const char* named;
    };
    // The source is checked first: with both files locked the alert names Out.cpp, and Out.h is
    // named only when the header alone is locked.
    for (const Case& c :
         {Case{true, true, "Out.cpp"}, Case{false, true, "Out.h"}, Case{true, false, "Out.cpp"}})
    {
        for (const char* name : {"Out.cpp", "Out.h"})
        {
            // The file is removed before it is rewritten, because a file left read-only by the
            // previous case could not be opened for writing.
            std::filesystem::remove(root / name);
            std::ofstream(root / name) << "kept";
        }
        ::chmod((root / "Out.cpp").c_str(), c.sourceLocked ? 0444 : 0644);
        ::chmod((root / "Out.h").c_str(), c.headerLocked ? 0444 : 0644);
        const std::size_t before = host.Dialogs().Alerts().size();
        const auto [header, source] = Export();
        ASSERT_EQ(host.Dialogs().Alerts().size(), before + 1);
        const auto& alert = host.Dialogs().Alerts().back();
        EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
        // Named by its whole path, after the message.
        const std::string path = (root / c.named).string();
        EXPECT_NE(alert.text.find(path), std::string::npos) << alert.text;
        // The text must be longer than the bare path, so some message comes with it.
        EXPECT_GT(alert.text.size(), path.size()) << "the message comes before the name";
        // Neither file changed, even in the cases where only one of them was locked.
        EXPECT_EQ(header, "kept");
        EXPECT_EQ(source, "kept");
    }
}

TEST_F(QXFCExporterTest, DialogIDOutsideResourceNumbersIsRefused)
{
    // 0 and 32768 are just outside the range 1 to 32767, and 4000000000 does not fit in a signed
    // 32-bit int.
    for (const uint32_t id : {0u, 32768u, 4000000000u})
    {
        SaveLayout("Bad", {}, true, id);
        const std::size_t before = host.Dialogs().Alerts().size();
        host.Filing().QueueChooserAnswer("Out");
        CQXFCExporter().Export();
        EXPECT_EQ(host.Dialogs().Alerts().size(), before + 1) << id;
        EXPECT_FALSE(std::filesystem::exists(root / "Out.cpp")) << id;
        EXPECT_FALSE(std::filesystem::exists(root / "Out.h")) << id;
        // The refusal comes before the chooser is shown, so the queued answer is never used and is
        // taken off below.
        EXPECT_TRUE(host.Filing().ChooserRuns().empty()) << id;
        host.Filing().NextChooserAnswer(); // the unused answer
    }
    SaveLayout("Edge", {}, true, 32767);
    const auto [header, source] = Export();
    // 32767 is the top edge and is written as it is.
    EXPECT_NE(source.find("  32767\n"), std::string::npos);
}

// Two controls on one ID would share a constant and a member; an ID past the
// resource's numbers would find no item. The class and the IDs dialog's texts
// are refused, with an alert naming the controls, and nothing is written.
TEST_F(QXFCExporterTest, ControlsTheClassCannotTellApartOrNumberAreRefused)
{
    const Handle name = Add("kCheckBox", 4, "Name");
    const Handle path = Add("kCheckBox", 5, "Path");
    SaveLayout("Dlg");
    struct Case
    {
        int32_t nameID, pathID;
        std::string alert;
        bool nameIsLeft = false;
    };
    // Each case gives the exact alert text: a shared ID, a control holding the left control's
    // fixed 12605 as its ID, and IDs outside 4 to 32767 on both sides, down to INT32_MIN.
    const Case cases[] = {
        {4, 4,
         "Two controls share one ID, which the generated code cannot tell apart: \"Name\" (4), \"Path\" (4)"},
        // The left control's constant is 12605, whatever ID it holds.
        {4, 12605,
         "The left control is always dialog item 12605, which another control holds as its ID: \"Name\" (4), "
         "\"Path\" (12605)",
         true},
        {40000, 5,
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Name\" (40000)"},
        // Below 4 the control is named with the ID it holds, not taken for one of 4.
        {0, 5, "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Name\" (0)"},
        {4, 3, "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" (3)"},
        {4, INT32_MIN,
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" "
         "(-2147483648)"},
        {4, 32768,
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" (32768)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alert);
        // Set as the records hold them, without the regeneration that would mend them.
        P(name).SetParamLong("id", c.nameID);
        P(name).SetParamBool("isLeftCtrl", c.nameIsLeft);
        P(path).SetParamLong("id", c.pathID);
        const std::size_t before = host.Dialogs().Alerts().size();
        const auto [header, source] = Export();
        host.Filing().NextChooserAnswer(); // the unused answer
        TXString defines, enums;
        // The IDs dialog's texts go through the same check, so each case expects two identical
        // alerts: one from Export and one from here.
        EXPECT_FALSE(CQXFCExporter().CPPCtrlIDTexts(defines, enums));
        const auto& alerts = host.Dialogs().Alerts();
        ASSERT_EQ(alerts.size(), before + 2);
        for (std::size_t i = before; i < alerts.size(); ++i)
        {
            EXPECT_EQ(alerts[i].kind, StandIn::AlertRecord::Kind::Critical);
            EXPECT_EQ(alerts[i].text, c.alert);
        }
        // Nothing was written, so both files read as empty.
        EXPECT_EQ(header + source, "");
    }
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
}

TEST_F(QXFCExporterTest, CustomStringsBeyondSixteenBitsAreRefused)
{
    struct Case
    {
        int32_t maxID;
        bool withDialog;
        uint32_t tableID;
        bool written;
    };
    int run = 0;
    // Collects every pair that was written and compiles them in one run at the end, so the
    // compiler starts once.
    ToolBatch::Batch compiler(QXFCTest::CompileCommand()); // one compiler run for the table
    // With the strings in the dialog's list, the first index follows the highest control ID, so
    // 16383 still fits in a short and 16384 does not; in their own lists, table ID 32767 fits and
    // 32768 is refused.
    for (const Case& c : {Case{16383, true, 300, true}, Case{16384, true, 300, false},
                          Case{16384, false, 32767, true}, Case{4, false, 32768, false}})
    {
        SCOPED_TRACE(run);
        const Handle h = Add("kCheckBox", 4, "Check");
        P(h).SetParamLong("id", c.maxID);
        P(h).ResetObject();
        SaveLayout("Big", {Table(c.tableID, {{"a", "A"}})}, c.withDialog);
        // Each run writes under its own name, so the pairs gathered for the batch do not overwrite
        // each other.
        const std::string name = "Out" + std::to_string(run++);
        const std::size_t alerts = host.Dialogs().Alerts().size();
        const auto [header, source] = Export(name.c_str());
        EXPECT_EQ(!source.empty(), c.written);
        EXPECT_EQ(host.Dialogs().Alerts().size(), alerts + (c.written ? 0 : 1));
        if (c.written) compiler.Add(name, {{name + ".h", header}, {name + ".cpp", source}}, name + ".cpp");
        if (!c.written) host.Filing().NextChooserAnswer(); // the unused answer
        // Deleting the control leaves only one control on the layer for the next case.
        host.Drawing().Delete(h);
    }
    compiler.Check();
}

TEST_F(QXFCExporterTest, CancelledChooserWritesNothing)
{
    SaveLayout("Cancelled");
    // An empty answer stands for a cancelled chooser: nothing is written and no alert is shown.
    host.Filing().QueueChooserAnswer("");
    CQXFCExporter().Export();
    EXPECT_TRUE(std::filesystem::is_empty(root));
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

TEST_F(QXFCExporterTest, WritersTableOfKindsByMode)
{
    // Lines per mode: member declaration, binding, handler declaration, dispatch entry, handler body.
    const std::map<std::string, std::array<std::size_t, 5>> writing = {
        {"CheckButton", {1, 1, 0, 0, 0}},      {"RadioButton", {1, 1, 0, 0, 0}},
        {"EditIntegerBox", {1, 1, 0, 0, 0}},   {"EditRealBox", {1, 1, 0, 0, 0}},
        {"EditTextBox", {1, 1, 0, 0, 0}},      {"TextPopup", {1, 1, 0, 0, 0}},
        {"MarkerPopup", {1, 1, 0, 0, 0}},      {"PatternPopup", {2, 1, 0, 0, 0}},
        {"LineWeightPopup", {1, 1, 0, 0, 0}},  {"LineStylePopup", {1, 1, 0, 0, 0}},
        {"LineAttribsPopup", {2, 1, 0, 0, 0}}, {"ColorPopup", {1, 1, 0, 0, 0}},
        {"Slider", {1, 1, 0, 0, 0}},           {"CheckGroup", {1, 1, 0, 0, 0}},
        {"RadioGroup", {1, 1, 0, 0, 0}},       {"ClassPopup", {1, 1, 0, 0, 0}},
        {"PushButton", {0, 0, 1, 1, 4}}};
    SQXFCExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    options.fLayoutData.fDialogName = "D";
    options.fNames.Build(options.fLayoutData, std::vector<const DialogBuilder::Controls::CControlData*>{});
    DialogBuilder::Controls::CControlData data;
    data.fID = 4;
    data.fConstName = "X";
    ASSERT_EQ(std::size(kKindCalls), 42u);
    for (const SKindCall& kind : kKindCalls)
    {
        std::array<LineSink, 5> sinks;
        {
            // The flags pick the mode; their order matches the columns of `writing`: declarations,
            // bindings, handler declarations, dispatch entries, handler bodies.
            CDDXExporter declaration(&sinks[0], options, true), definition(&sinks[1], options, false);
            CEventHandlersExporter handlers(&sinks[2], options, true, false),
                dispatch(&sinks[3], options, false, true), bodies(&sinks[4], options, false, false);
            DialogBuilder::Controls::IControlVisitor* visitors[] = {&declaration, &definition, &handlers,
                                                                    &dispatch, &bodies};
            // Calls the same visit member on all five visitors, so each sink gathers one mode's
            // output for this kind.
            for (auto* visitor : visitors)
                (visitor->*kind.call)(data);
        }
        const auto found = writing.find(kind.visit);
        // A kind missing from the table, such as a static text, is expected to write nothing in
        // any mode.
        const std::array<std::size_t, 5> expected =
            found != writing.end() ? found->second : std::array<std::size_t, 5>{};
        for (std::size_t mode = 0; mode < 5; ++mode)
            EXPECT_EQ(sinks[mode].lines.size(), expected[mode]) << kind.visit << " mode " << mode;
        // The visitors' inner block has already closed, so their lifetimes are over before the
        // sinks are checked.
        for (const LineSink& sink : sinks)
            EXPECT_EQ(sink.refs, 1u) << kind.visit;
    }
}

TEST_F(QXFCExporterTest, BindingArgumentsFollowTheRecord)
{
    SQXFCExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    options.fNames.Build(options.fLayoutData, std::vector<const DialogBuilder::Controls::CControlData*>{});
    DialogBuilder::Controls::CControlData data;
    data.fID = 4;
    data.fConstName = "X";
    // Only a whole number of 2 or more makes the edit box multi-line; "1", an empty text, words
    // and "2x" all give false.
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"1", "false"}, {"", "false"}, {"many", "false"}, {"2x", "false"}, {"2", "true"}, {"12", "true"}};
    for (const auto& [count, flag] : lines)
    {
        LineSink sink;
        data.fCtrlLinesCnt = count;
        CDDXExporter(&sink, options, false).Visit_EditTextBox(data);
        EXPECT_EQ(sink.lines.at(0), std::string("\tthis->AddDDX_EditText( kX, & fX, ") + flag + " );")
            << count;
    }
    using DialogBuilder::Controls::ERealEditType;
    // Types 0 to 4 each select their own control kind; 9, outside these, falls back to Real.
    const std::vector<std::pair<int, const char*>> reals = {
        {0, "Real"}, {1, "Angle"}, {2, "Dimension"}, {3, "CoordinateX"}, {4, "CoordinateY"}, {9, "Real"}};
    for (const auto& [type, name] : reals)
    {
        LineSink sink;
        data.fRealEditType = static_cast<ERealEditType>(type);
        CDDXExporter(&sink, options, false).Visit_EditRealBox(data);
        EXPECT_EQ(sink.lines.at(0),
                  std::string("\tthis->AddDDX_EditReal( kX, & fX, QXEditRealCtrl::kEditControl") + name +
                      " );")
            << type;
    }
}

TEST_F(QXFCExporterTest, LeftControlAndTextMode)
{
    SQXFCExporterOptions options;
    options.fLayoutData.fControlsPrefix = "k";
    options.fNames.Build(options.fLayoutData, std::vector<const DialogBuilder::Controls::CControlData*>{});
    // Writes with CR LF line ends; the text offset sets the width names are padded to, and a name
    // longer than it gets a single space.
    CConstantExporter constants("\r\n", options);
    constants.SetTextOffset(6);
    DialogBuilder::Controls::CControlData left, longName;
    left.fID = 7;
    left.fConstName = "Help";
    left.fIsLeftCtrl = true;
    longName.fID = 5;
    longName.fConstName = "LongerName";
    // A left control is written as 12605 with a note, whatever its ID, but its own ID, 7, still
    // counts toward the highest control ID.
    constants.Write(left);
    constants.Write(longName);
    EXPECT_STREQ(constants.GetDefineTotalString().GetCharPtr(),
                 "#define\t\tkHelp   12605\t// (12605) This is left control\r\n#define\t\tkLongerName 5\r\n");
    EXPECT_STREQ(constants.GetEnumTotalString().GetCharPtr(),
                 "\tkHelp   = 12605,\t// (12605) This is left control\r\n\tkLongerName = 5,\r\n");
    EXPECT_EQ(constants.GetMaxControlID(), 7u);
}

TEST_F(QXFCExporterTest, IDsDialogShowsBothTextsOfAnEmptyLayer)
{
    SaveLayout("Empty");
    const std::string defines = "// dialog control IDs\n"
                                "#define\t\tkDialogID             11000\n"
                                "#define\t\tkOK                   1\n"
                                "#define\t\tkCancel               2\n";
    const std::string enumeration = "// dialog control IDs\nenum EEmpty {\n"
                                    "\tkDialogID             = 11000,\n"
                                    "\tkOK                   = 1,\n"
                                    "\tkCancel               = 2,\n"
                                    "};\n";
    // With the default radio the dialog shows defines; pressing item 5 switches to an enum named E
    // followed by the dialog's name.
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().OK()), defines);
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().Press(5).OK()), enumeration);
    std::string messages;
    // A static_assert checks that the shown text compiles and gives the values it prints.
    EXPECT_TRUE(QXFCTest::CompilesCleanly({{"ids.cpp", defines + "static_assert(kDialogID == 11000);\n"}},
                                          "ids.cpp", messages))
        << messages;
    EXPECT_TRUE(QXFCTest::CompilesCleanly(
        {{"ids.cpp", enumeration + "static_assert(kCancel == 2 && kDialogID == 11000);\n"}}, "ids.cpp",
        messages))
        << messages;
}

TEST_F(QXFCExporterTest, IDsDialogWithTablesKeepsCustomStringsToDefines)
{
    Add("kCheckBox", 4, "Check");
    Add("kPushButton", 5, "Apply");
    SaveLayout("Tables", {Table(300, {{"Hello (x)", ""}, {"Bye", "Farewell"}})});
    const std::string defines = ShowIDs(StandIn::DialogScript().OK());
    const std::string enumeration = ShowIDs(StandIn::DialogScript().Press(5).OK());
    // The custom strings appear only among the defines; their paired short values cannot be an
    // enumerator's value, so the enum ends right after their heading.
    EXPECT_NE(defines.find("#define\t\tkApply                5\n\n// custom strings IDs\n"
                           "#define\t\tkStr_Hello            (short)11000, (short)11\t\t// Hello (x)\n"
                           "#define\t\tkStr_Farewell         (short)11000, (short)12\t\t// Bye\n"),
              std::string::npos)
        << defines;
    EXPECT_NE(enumeration.find("\tkApply                = 5,\n\n// custom strings IDs\n};\n"),
              std::string::npos)
        << enumeration;
    std::string messages;
    EXPECT_TRUE(QXFCTest::CompilesCleanly({{"ids.cpp", defines + "short s[] = {kStr_Hello};\n"}}, "ids.cpp",
                                          messages))
        << messages;
    EXPECT_TRUE(QXFCTest::CompilesCleanly({{"ids.cpp", enumeration + "static_assert(kApply == 5);\n"}},
                                          "ids.cpp", messages))
        << messages;
}

TEST_F(QXFCExporterTest, IDsDialogRevertsEditsAndFollowsTheRadios)
{
    Add("kCheckBox", 4, "Check");
    SaveLayout("Radios");
    const std::string defines = ShowIDs(StandIn::DialogScript().OK());
    const std::string enumeration = ShowIDs(StandIn::DialogScript().Press(5).OK());
    ASSERT_NE(defines, enumeration);
    // Text typed into item 6 does not survive: the item shows what the selected radio generates.
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().SetText(6, "typed").OK()), defines);
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().Press(5).SetText(6, "typed").OK()), enumeration);
    // Pressing item 4 after item 5 returns to the defines, even after an edit.
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().Press(5).Press(4).OK()), defines);
    EXPECT_EQ(ShowIDs(StandIn::DialogScript().Press(5).SetText(6, "typed").Press(4).OK()), defines);
}

TEST_F(QXFCExporterTest, IDsDialogRefusesADialogIDOutsideResourceNumbers)
{
    SaveLayout("Bad", {}, true, 0);
    DialogBuilder::Library::UI::CCPPCtrlConstantsDlg::ShowForCurrentLayer();
    // An ID outside resource numbers stops the dialog before it opens; only a critical alert is
    // shown.
    EXPECT_EQ(host.Dialogs().FindByTitle("C++ Control IDs"), nullptr);
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_EQ(host.Dialogs().Alerts()[0].kind, StandIn::AlertRecord::Kind::Critical);
}

TEST_F(QXFCExporterTest, IDsDialogWithoutItsLayoutShowsNothing)
{
    SaveLayout("NoLayout");
    // With no resources to build the dialog from, nothing runs, and no alert is shown either.
    host.Resources().SetRoot(root / "no-resources");
    DialogBuilder::Library::UI::CCPPCtrlConstantsDlg::ShowForCurrentLayer();
    EXPECT_TRUE(host.Dialogs().Running().empty());
    EXPECT_EQ(host.Dialogs().FindByTitle("C++ Control IDs"), nullptr);
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

TEST_F(QXFCExporterTest, MenuItemFiveShowsTheControlIDs)
{
    SaveLayout("Menu");
    host.Dialogs().QueueScript(StandIn::DialogScript().Press(5).OK());
    StandIn::ExtensionHost::Extension* menu =
        host.Extensions().Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    ASSERT_NE(menu, nullptr);
    // Menu item 5 opens the IDs dialog; the queued script must be used up, and it picked the enum
    // form.
    EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 5), 0);
    EXPECT_EQ(host.Dialogs().PendingScripts(), 0u);
    const StandIn::DialogLayout* shown = host.Dialogs().FindByTitle("C++ Control IDs");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Find(6)->text.rfind("// dialog control IDs\nenum EMenu {\n", 0), 0u);
}
