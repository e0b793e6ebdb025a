// The scripting interface: its three files written into the source tree,
// compared with golden files and compiled by g++ with the engine sources.
#include "EngineFixture.h"

#include "Support/ToolBatch.h"

#include "Dialogs/DialogService.h"

#include <algorithm>
#include <fstream>

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
// Writes the interface files into the fixture's tree, either from the engine export or from
// `OpenExport` in memory, and keeps the export's messages for the checks.
class InterfaceExportTest : public EngineTest
{
public:
    // Entries of each kind, as for the engine sources.
    void OneOfEach()
    {
        // `Entry` takes a name, a kind, a category, the parameters and an optional result type,
        // and returns the entry so it can be set further.
        Entry("DrawThing", kEntryProcedure, "Drawing", {{"h", handleMode, ""}, {"s", stringMode, ""}})
            .SetID("1");
        Entry("ThingArea", kEntryFunction, "Drawing", {{"h", handleMode, ""}, {"p", ePointVarMode, ""}},
              "REAL")
            .SetID("2");
        // The criteria entry and the special entry are expected to be reported with an error, and
        // the extension's entry is expected to draw no message.
        CItemData& each = Entry("ForEachThing", kEntryProcedure, "Traversal",
                                {{"c", criteriaMode, ""}, {"actionProc", userProcMode, ""}});
        each.SetID("3");
        each.SetImplementationDetails(kImplementationCriteria);
        CItemData& special =
            Entry("ShowMessage", kEntryProcedure, "Dialogs - Messages", {{"v", anyMode, ""}});
        special.SetID("4");
        special.SetImplementationDetails(kImplementationSpecial);
        special.SetSpecialOverride("SPECIALCASE(procShowMessage);");
        Entry("kThingCount", kEntryConstant, "Constants", {}, "LONGINT").SetID("5");
        CItemData& extension =
            Entry("ExtendedThing", kEntryFunction, "Drawing", {{"h", handleMode, ""}}, "BOOLEAN");
        extension.SetID("7");
        extension.SetProvidedByExtension(true);
    }
    // Every kind of parameter the interface converts, with names C++ refuses.
    void Conversions()
    {
        // The name `EOF` is expected to reach the interface as `KX_EOF` and be called as `MP_EOF`,
        // as the cases below show.
        Entry("EOF", kEntryFunction, "Files", {{"new", intMode, ""}}, "BOOLEAN");
        // These names hold a blank, a leading digit, `Default`, and an empty name.
        Entry("Strings", kEntryProcedure, "Text",
              {{"a b", strVarMode, ""},
               {"2nd", stringInOutMode, ""},
               {"Default", stringMode, ""},
               {"", charMode, ""}});
        // Two parameters here are named `p`. Another takes the name of a generator local
        // (`returnVar`), and another is a C++ keyword.
        Entry("Points", kEntryProcedure, "Drawing",
              {{"p", ePointMode, ""},
               {"q", globPtInOutMode, ""},
               {"p", d3PtVarMode, ""},
               {"returnVar", d3PtMode, ""},
               {"t", tdPtMode, ""},
               {"class", vecVarMode, ""}});
        Entry("Texts", kEntryFunction, "Text",
              {{"in", eCharDynarrayMode, ""},
               {"out", eCharDynarrayVarMode, ""},
               {"both", eCharDynarrayInOutMode, ""}},
              "DYNARRAY[] of CHAR");
        Entry("Values", kEntryFunction, "Math",
              {{"b", boolInOutMode, ""},
               {"c", colorMode, ""},
               {"d", distanceVarMode, ""},
               {"l", lngVarMode, ""},
               {"r", realInOutMode, ""},
               {"s", styleMode, ""},
               {"h", handleVarMode, ""},
               {"a", angleMode, ""}},
              "POINT3D");
    }
    // The engine files the interface's source includes, then the interface.
    void ExportBoth()
    {
        // The engine code is exported first, and then its two engine files from `OpenExport` are
        // written into the tree. The interface source includes them, so they must match the same
        // database before the compile batch runs.
        CKXExport engine;
        engine.ExportCode(provider, progress);
        OpenExport open;
        const auto files = open.Engine(provider);
        for (std::size_t k = 0; k < 2; ++k)
        {
            std::string text;
            // Each line is written with its own newline, so the file ends with one.
            for (const std::string& line : files[k])
                text += line + "\n";
            WriteBytes(kEngineFiles[k], text);
        }
        CKXExport exporter;
        // `ExportIKX` is expected to succeed in every case here, even when some entries are
        // refused with messages.
        EXPECT_TRUE(exporter.ExportIKX(provider, progress));
        messages = exporter.GetMessages();
    }
    // Holds the messages of the last `ExportIKX`, replaced by every `ExportBoth`.
    std::vector<TXString> messages;
};

TEST_F(InterfaceExportTest, GoldenFilesThatCompile)
{
    struct Case
    {
        const char* name;
        // A null `fill` leaves the database empty.
        void (InterfaceExportTest::*fill)();
        std::vector<TXString> messages;
    };
    const Case cases[] = {
        {"one of each",
         &InterfaceExportTest::OneOfEach,
         {"ERROR (ForEachThing) -- Criteria Function", "ERROR (ShowMessage) -- Special Function"}},
        {"conversions", &InterfaceExportTest::Conversions, {}},
        {"nothing supported", nullptr, {}},
    };
    // Each case's files are queued, and `Check` compiles all of them at once after the loop.
    ToolBatch::Batch cpp(Compiler());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        if (c.fill != nullptr) (this->*c.fill)();
        ExportBoth();
        EXPECT_EQ(messages, c.messages);
        for (const char* name : kInterfaceFiles)
            ExpectGolden(std::string("Interface/") + c.name + "/" + BaseName(name), Bytes(name));
        cpp.Add(c.name, InterfaceCase(), "KestrinImpl.cpp");
    }
    EXPECT_TRUE(cpp.Check());
}

// Names that meet once the generator derives its own from them: a parameter
// beside another's working or coordinate name, a local's, a type's of the same
// signature. Every method still declares each name once and compiles.
TEST_F(InterfaceExportTest, DerivedNamesThatMeetStillCompile)
{
    struct Case
    {
        const char* name;
        std::vector<SItemParam> params;
        const char* returnType; // empty: a procedure
        std::string line;       // the definition's head as written
    };
    // For example, `class` is renamed `classparam`, which then meets the second parameter, so that
    // parameter becomes `classparam2`. A point `p` needs `p_x` and `p_y`, so a later parameter
    // `p_x` becomes `p_x2`. Spaces before the closing parenthesis are expected exactly as the
    // generator writes them.
    const Case cases[] = {
        {"class beside classparam",
         {{"class", intMode, ""}, {"classparam", intMode, ""}},
         "",
         "void CKestrin::Use(Sint16 classparam, Sint16 classparam2)"},
        {"coordinate beside a parameter",
         {{"p", ePointMode, ""}, {"p_x", realMode, ""}},
         "",
         "void CKestrin::Use(double p_x, double p_y , double p_x2)"},
        {"parameter before the coordinates it would take",
         {{"p_y", realMode, ""}, {"p", ePointVarMode, ""}},
         "",
         "void CKestrin::Use(double p_y, double& p2_x, double& p2_y )"},
        {"local of a string beside a parameter",
         {{"ps_s", stringMode, ""}, {"s", strVarMode, ""}},
         "",
         "void CKestrin::Use(const TXString& ps_s, TXString& s2)"},
        {"locals of a dynamic array beside parameters",
         {{"tDAD", intMode, ""}, {"tKXParam", intMode, ""}, {"t", eCharDynarrayVarMode, ""}},
         "",
         "void CKestrin::Use(Sint16 tDAD, Sint16 tKXParam, TXString t2)"},
        {"point local beside a parameter",
         {{"q_pt3", intMode, ""}, {"q", d3PtVarMode, ""}},
         "",
         "void CKestrin::Use(Sint16 q_pt3, double& q2_x, double& q2_y, double& q2_z )"},
        {"the generator's locals",
         {{"returnVar", stringMode, ""}, {"hReturn", intMode, ""}, {"ppString", intMode, ""}},
         "DYNARRAY[] of CHAR",
         "TXString CKestrin::Use(const TXString& returnVarparam, Sint16 hReturnparam, Sint16 ppStringparam)"},
        {"a type of the signature",
         {{"Sint16", intMode, ""}, {"b", intMode, ""}, {"WorldPt", ePointMode, ""}},
         "",
         "void CKestrin::Use(Sint16 Sint162, Sint16 b, double WorldPt_x, double WorldPt_y )"},
        {"a type of the body",
         {{"WorldPt3", intMode, ""}, {"v", d3PtMode, ""}, {"Str255", strVarMode, ""}},
         "",
         "void CKestrin::Use(Sint16 WorldPt32, double v_x, double v_y, double v_z, TXString& Str2552)"},
    };
    ToolBatch::Batch cpp(Compiler());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        // An empty result type makes the entry a procedure.
        Entry("Use", *c.returnType != 0 ? kEntryFunction : kEntryProcedure, "Files", c.params, c.returnType);
        ExportBoth();
        EXPECT_EQ(messages, std::vector<TXString>{});
        // The third interface file holds the method definitions.
        const std::string source = Bytes(kInterfaceFiles[2]);
        // The head is searched together with its newline, so a longer head that begins the same
        // way does not match.
        EXPECT_NE(source.find(c.line + "\n"), std::string::npos) << source;
        cpp.Add(c.name, InterfaceCase(), "KestrinImpl.cpp");
    }
    EXPECT_TRUE(cpp.Check());
}

// `OpenExport::Interface` returns the files as lines without writing anything. Each case looks for
// one whole line in one of those files and checks the exact messages.
TEST_F(InterfaceExportTest, MethodsOfTheParts)
{
    struct Case
    {
        const char* name;
        std::function<void(InterfaceExportTest&)> setUp;
        std::size_t file;
        std::string line; // a line of that file holding it
        std::string message;
    };
    // A refused entry still leaves the class's closing line in the declarations file. Its message
    // names the entry and the reason, for example `ERROR (Fill) -- Unsupported Parameter type` for
    // an array parameter.
    const Case cases[] = {
        {"EOF declared",
         [](InterfaceExportTest& t) { t.Entry("EOF", kEntryFunction, "Files", {}, "BOOLEAN"); }, 0,
         "\t\tvirtual bool QXCOM_CALLTYPE KX_EOF() = 0;", ""},
        {"EOF called by its internal name",
         [](InterfaceExportTest& t) { t.Entry("EOF", kEntryFunction, "Files", {}, "BOOLEAN"); }, 2,
         "\treturnVar = ::MP_EOF();", ""},
        {"Default",
         [](InterfaceExportTest& t) {
             t.Entry("Use", kEntryProcedure, "Files", {{"Default", intMode, ""}});
         },
         1, "\t\tvirtual void QXCOM_CALLTYPE Use(Sint16 Defaultparam);", ""},
        {"call with parameters",
         [](InterfaceExportTest& t) {
             t.Entry("Use", kEntryProcedure, "Files", {{"a", intMode, ""}});
         },
         2, "\t::MP_Use(a );", ""},
        {"3-D point",
         [](InterfaceExportTest& t) {
             t.Entry("Use", kEntryProcedure, "Files", {{"P", d3PtMode, ""}});
         },
         2, "void CKestrin::Use(double P_x, double P_y, double P_z)", ""},
        {"3-D point passed",
         [](InterfaceExportTest& t) {
             t.Entry("Use", kEntryProcedure, "Files", {{"P", d3PtMode, ""}});
         },
         2, "\t::MP_Use( WorldPt3( P_x, P_y, P_z )  );", ""},
        {"dialog category",
         [](InterfaceExportTest& t) { t.Entry("Ask", kEntryProcedure, "dialogs - modern"); }, 0, "\t};",
         "ERROR (Ask) -- Dialog function"},
        {"array parameter",
         [](InterfaceExportTest& t) {
             t.Entry("Fill", kEntryProcedure, "Math", {{"a", arrayMode, ""}});
         },
         0, "\t};", "ERROR (Fill) -- Unsupported Parameter type"},
        {"flagged for removal", [](InterfaceExportTest& t) { t.Entry("GetPt", kEntryProcedure); }, 0, "\t};",
         "ERROR (GetPt) -- Flagged for Removal"},
        {"not implemented",
         [](InterfaceExportTest& t) { t.Entry("Later", kEntryProcedure).SetImplemented(false); }, 0, "\t};",
         "ERROR (Later) -- Funciton not implemented"},
        {"parameter of no interface type",
         [](InterfaceExportTest& t) {
             t.Entry("Any", kEntryProcedure, "Math", {{"v", anyMode, ""}});
         },
         0, "\t};", "ERROR (Any) -- Illegal modeType Parameter = 0"},
        {"internal name not an identifier",
         [](InterfaceExportTest& t) { t.Entry("Odd", kEntryProcedure).SetInternalFunctionName("MP Odd"); }, 0,
         "\t};", "ERROR (Odd) -- Internal function name is not an identifier"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        c.setUp(*this);
        OpenExport exporter;
        const auto files = exporter.Interface(provider);
        // `std::find` compares whole lines, so indentation and spacing must match exactly.
        EXPECT_NE(std::find(files[c.file].begin(), files[c.file].end(), c.line), files[c.file].end())
            << testing::PrintToString(files[c.file]);
        // An empty expected message means the export must report nothing at all.
        if (c.message.empty())
            EXPECT_EQ(exporter.GetMessages(), std::vector<TXString>{});
        else
            EXPECT_EQ(exporter.GetMessages(), std::vector<TXString>{c.message.c_str()});
    }
}

TEST_F(InterfaceExportTest, AMissingFolderOrAReadOnlyFileAlertsAndWritesNothing)
{
    // With one entry there is something to write, so the failure must come from the fault.
    Entry("Use", kEntryProcedure);
    const std::string tree = (folder / "Tree").string();
    struct Case
    {
        const char* name;
        std::function<void()> fault;
        std::string named;
    };
    const Case cases[] = {
        {"read-only",
         [&]
         {
             // The header is made to exist and is then made unwritable. The alert must name that
             // header's full path.
             WriteBytes(kInterfaceFiles[1], "old\n");
             fs::permissions(folder / kInterfaceFiles[1], fs::perms::owner_write, fs::perm_options::remove);
         },
         tree + "/Source/Core/Source/Interfaces/Quadrix/KestrinImpl.h"},
        {"no include folder", [&] { fs::remove_all(folder / "Tree/Source/Include"); },
         tree + "/Source/Include/Interfaces/Quadrix"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.fault();
        // The count is taken first, so only an alert raised by this export is checked.
        const std::size_t alerts = host.Dialogs().Alerts().size();
        EXPECT_FALSE(CKXExport().ExportIKX(provider, progress));
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        EXPECT_NE(host.Dialogs().Alerts().back().text.find(c.named), std::string::npos)
            << host.Dialogs().Alerts().back().text;
        // Neither of the other two files may appear, so the refusal happens before any file is
        // written.
        EXPECT_FALSE(fs::exists(folder / kInterfaceFiles[0]));
        EXPECT_FALSE(fs::exists(folder / kInterfaceFiles[2]));
    }
}
// A target the host will not replace: refused before anything is written,
// with the file and the cause named, and every file (and what a link points
// to) as it was.
TEST_F(InterfaceExportTest, ALinkOrAFolderAtATargetIsRefusedNamingIt)
{
    Entry("Use", kEntryProcedure);
    // The victim sits beside the test folder, not inside it, so the link leads out of the tree.
    const fs::path victim = folder.parent_path() / (folder.filename().string() + "-victim");
    WriteBytes("victim", "victim\n");
    fs::copy_file(folder / "victim", victim, fs::copy_options::overwrite_existing);
    struct Case
    {
        const char* name;
        std::size_t file; // the target the fault is planted at
        std::function<void(const fs::path&)> fault;
        const char* cause;
    };
    const Case cases[] = {
        {"link leading out", 1, [&](const fs::path& at) { fs::create_symlink(victim, at); },
         "a symbolic link"},
        {"folder in the way", 2, [](const fs::path& at) { fs::create_directory(at); },
         "it is not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const char* name : kInterfaceFiles)
        {
            // `remove_all` also clears a folder left at a target by an earlier case, before each
            // target gets `old\n` again.
            fs::remove_all(folder / name);
            WriteBytes(name, "old\n");
        }
        fs::remove(folder / kInterfaceFiles[c.file]);
        c.fault(folder / kInterfaceFiles[c.file]);
        const std::size_t alerts = host.Dialogs().Alerts().size();
        CKXExport exporter;
        EXPECT_FALSE(exporter.ExportIKX(provider, progress));
        std::string told;
        // The refusal may come as an alert or as exporter messages, so both are joined and
        // searched for the path followed by ` (` and the cause.
        if (host.Dialogs().Alerts().size() > alerts) told = host.Dialogs().Alerts().back().text;
        for (const TXString& message : exporter.GetMessages())
            told += std::string("\n") + message.GetCharPtr();
        const std::string path = (folder / kInterfaceFiles[c.file]).string();
        EXPECT_NE(told.find(path + " (" + c.cause), std::string::npos) << told;
        // Every file except the faulted one must still hold `old\n`.
        for (std::size_t k = 0; k < std::size(kInterfaceFiles); ++k)
            EXPECT_TRUE(k == c.file || Bytes(kInterfaceFiles[k]) == "old\n") << kInterfaceFiles[k];
    }
    std::ifstream in(victim);
    // The file the link pointed to must be unchanged, so the export wrote nothing through the
    // link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim\n");
    fs::remove(victim);
}
} // namespace
