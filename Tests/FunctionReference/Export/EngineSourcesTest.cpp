// The engine sources: written into a source tree beside the stand-in's
// application folder, compared with golden files, compiled by g++ against the
// engine prelude and read by the preprocessor and our resource grammar.
#include "EngineFixture.h"

#include "Support/RezGrammar.h"
#include "Support/ToolBatch.h"

#include "Dialogs/DialogService.h"

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
// A handle-mode parameter named h, shared by several entries so their prototypes and tables take
// the same handle argument.
const SItemParam kHandle{"h", handleMode, ""};

// Fixture on EngineTest that fills the provider with seven sample entries and runs a full export
// with a fresh exporter.
class EngineSourcesTest : public EngineTest
{
public:
    // One entry of each kind the engine knows.
    void OneOfEach()
    {
        // Entries get IDs 1 to 7 in the order added, so item 0 of the provider is DrawThing, which
        // a later test relies on.
        CItemData& draw = Entry("DrawThing", kEntryProcedure, "Drawing", {kHandle, {"s", stringMode, ""}});
        draw.SetID("1");
        // The description holds a literal double quote and a backslash, so the golden files show
        // how both are escaped.
        draw.SetShortDescription("Draws a thing: \"quoted\", with a \\ backslash.");
        CItemData& area =
            Entry("ThingArea", kEntryFunction, "Drawing", {kHandle, {"p", ePointVarMode, ""}}, "REAL");
        area.SetID("2");
        // Version 1300 and an old name with warning mode exercise the version and obsolete-name
        // columns in one entry.
        area.SetVersion("1300");
        area.SetOldVersion("Area");
        area.SetOldVersionMode(kOldVersionWarning);
        CItemData& each = Entry("ForEachThing", kEntryProcedure, "Traversal",
                                {{"c", criteriaMode, ""}, {"actionProc", userProcMode, ""}});
        each.SetID("3");
        // Criteria implementation marks the routine that takes a criteria and a user procedure, as
        // traversal routines do.
        each.SetImplementationDetails(kImplementationCriteria);
        CItemData& special =
            Entry("ShowMessage", kEntryProcedure, "Dialogs - Messages", {{"v", anyMode, ""}});
        special.SetID("4");
        special.SetImplementationDetails(kImplementationSpecial);
        // A special entry whose override text is supplied verbatim instead of being generated.
        special.SetSpecialOverride("SPECIALCASE(procShowMessage);");
        Entry("kThingCount", kEntryConstant, "Constants", {}, "LONGINT").SetID("5");
        // Second constant, also implemented as special, to compare against the plain LONGINT
        // constant above.
        CItemData& constant = Entry("kThingSpecial", kEntryConstant, "Constants", {}, "REAL");
        constant.SetID("6");
        constant.SetImplementationDetails(kImplementationSpecial);
        CItemData& extension = Entry("ExtendedThing", kEntryFunction, "Drawing", {kHandle}, "BOOLEAN");
        extension.SetID("7");
        // Marked as provided by an extension, so the exporter sees one entry of that kind too.
        extension.SetProvidedByExtension(true);
    }
    // Each call builds a new exporter, so messages from an earlier call never carry over; only the
    // success flag is returned.
    bool Export() { return CKXExport().ExportCode(provider, progress); }
};

TEST_F(EngineSourcesTest, OneOfEachKindGivesTheGoldenFilesThatCompile)
{
    OneOfEach();
    CKXExport exporter;
    // The sample set has no problems, so export must succeed with an empty message list.
    EXPECT_TRUE(exporter.ExportCode(provider, progress));
    EXPECT_EQ(exporter.GetMessages(), std::vector<TXString>{});
    // Every engine file written to disk must match its golden copy byte for byte.
    for (const char* name : kEngineFiles)
        ExpectGolden("Engine/" + BaseName(name), Bytes(name));

    // The generated sources are compiled together as check.cpp by the fixture's compiler command.
    ToolBatch::Batch cpp(Compiler());
    cpp.Add("one of each", EngineCase(), "check.cpp");
    EXPECT_TRUE(cpp.Check());
    // gcc preprocessor only, treating input as C and without line markers, so the two resource
    // files must survive preprocessing.
    ToolBatch::Batch rez("gcc -E -P -x c");
    rez.Add("strings", "PascalStrings.r", Bytes(kEngineFiles[4]));
    rez.Add("index", "PascalIndex.r", Bytes(kEngineFiles[5]));
    EXPECT_TRUE(rez.Check());
    // Both preprocessed resource files must also parse under the resource grammar with the given
    // arguments.
    EXPECT_TRUE(RezGrammar(Bytes(kEngineFiles[4]), 0, 2));
    EXPECT_TRUE(RezGrammar(Bytes(kEngineFiles[5]), 0, 1));
}

TEST_F(EngineSourcesTest, TheSampleDatabaseAsGenerated)
{
    // The reference database from the source tree is copied into the test folder and loaded as the
    // provider's file.
    fs::copy_file(fs::path(TestPaths::SourceDir()) / "Examples/Reference/Kestrin Reference.xml",
                  folder / "sample.xml");
    provider.SetFileID(File("sample.xml"));
    ASSERT_TRUE(provider.Load(nullptr));
    // OpenExport hands back each engine file as a list of lines instead of writing to disk.
    OpenExport exporter;
    const auto files = exporter.Engine(provider);
    for (std::size_t k = 0; k < files.size(); ++k)
    {
        std::string text;
        for (const std::string& line : files[k])
            text += line + "\n";
        ExpectGolden("Sample/" + BaseName(kEngineFiles[k]), text);
    }
    std::string messages;
    for (const TXString& message : exporter.GetMessages())
        messages += std::string(message.GetCharPtr()) + "\n";
    // The messages the sample produces are themselves kept as a golden file, one per line.
    ExpectGolden("Sample/messages.txt", messages);
}

// Hostile texts and the Part's cases, each generated directly.
TEST_F(EngineSourcesTest, EntriesAndTheirMessages)
{
    struct Case
    {
        const char* name;
        std::function<void(EngineSourcesTest&)> setUp;
        // The expected message is matched as a substring of any one message, so a prefix like "ID
        // is not a decimal number" suffices.
        std::string message; // a message holding this; empty: no message
        std::size_t file;    // a line of this file...
        std::string line;    // ...holding this (or, after "!", none holding it)
    };
    const std::string tooLong(300, 'x');
    // Each case is generated from an empty provider and checks one message and one line of one
    // file.
    const Case cases[] = {
        {"long name in the table",
         [](EngineSourcesTest& t) { t.Entry("AddTileGeometryObject", kEntryProcedure).SetID("1"); }, "", 2,
         "AddPredefined(\"AddTileGeometryObject\", eKXModern, 0, 0, pProcDef, procAddTileGeometryObject);"},
        {"long name not in the table",
         [](EngineSourcesTest& t) { t.Entry("ThisNameIsTwentyOneCh", kEntryProcedure).SetID("1"); },
         "ERROR (ThisNameIsTwentyOneCh) -- Function name too long. KX functions should be max 20 character "
         "long",
         2, "AddPredefined(\"ThisNameIsTwentyOneCh\""},
        {"20 characters",
         [](EngineSourcesTest& t) { t.Entry("ThisNameIsTwentyChar", kEntryProcedure).SetID("1"); }, "", 2,
         "AddPredefined(\"ThisNameIsTwentyChar\""},
        {"short description of 300 characters",
         [&](EngineSourcesTest& t)
         {
             // 300 bytes against the 255 limit gives the "too long by 45 bytes" warning, and the
             // expected line holds exactly 255 x's.
             t.Entry("Long", kEntryProcedure).SetShortDescription(tooLong.c_str());
             t.provider.GetItemData(0).SetID("1");
         },
         "WARNING (Long) -- Short description too long by 45 bytes. Needs to be up to 255 bytes in UTF-8.", 4,
         "\t\t\"" + std::string(255, 'x') + "\""},
        {"help with breaks, quotes and a backslash at the cut",
         [](EngineSourcesTest& t)
         {
             // CRLF and a lone LF both come out as an escaped \r, the quote is escaped, and the
             // expected text ends with a doubled backslash and the closing quote without the z.
             t.Entry("Odd", kEntryProcedure)
                 .SetShortDescription(("a\r\nb\"c\n" + std::string(247, 'y') + "\\z").c_str());
             t.provider.GetItemData(0).SetID("1");
         },
         "WARNING (Odd) -- OnLine description contains CR.", 4,
         "\t\t\"a\\rb\\\"c\\r" + std::string(247, 'y') + "\\\\\""},
        {"empty help", [](EngineSourcesTest& t) { t.Entry("Bare", kEntryProcedure).SetShortDescription(""); },
         "WARNING (Bare) -- OnLine description empty. Bare", 4, "\t\t\"No description available.\""},
        {"obsolete version 100",
         [](EngineSourcesTest& t)
         {
             // Version 100 gives major and minor 0, and error mode selects eKXArchaic_AsError.
             CItemData& item = t.Entry("Old", kEntryProcedure);
             item.SetOldVersion("100");
             item.SetOldVersionMode(kOldVersionError);
         },
         "", 2, "AddPredefined(\"Old\", eKXArchaic_AsError, 0, 0, pProcDef, procOld);"},
        {"obsolete version 1300",
         [](EngineSourcesTest& t)
         {
             // Version 1300 gives 13 and 0; plain mode selects eKXArchaic.
             CItemData& item = t.Entry("Old", kEntryProcedure);
             item.SetOldVersion("1300");
             item.SetOldVersionMode(kOldVersionPlain);
         },
         "", 2, "AddPredefined(\"Old\", eKXArchaic, 13, 0, pProcDef, procOld);"},
        {"return type without engine type",
         [](EngineSourcesTest& t) { t.Entry("Widget", kEntryFunction, "Drawing", {}, "WIDGET"); },
         "ERROR (Widget) -- Illegal return value", 3, "\tCHECK0F(funcWidget, MP_Widget);"},
        {"criteria routine without an ID",
         [](EngineSourcesTest& t)
         {
             // A criteria routine with an empty ID is reported and its ID name must be absent from
             // file 3.
             CItemData& item = t.Entry("Each", kEntryProcedure, "Drawing", {{"c", criteriaMode, ""}});
             item.SetImplementationDetails(kImplementationCriteria);
             item.SetID("");
         },
         "ERROR (Each) -- Criteria routine has no ID", 3, "!procEach"},
        {"routine without an ID", [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetID(""); },
         "ERROR (Plain) -- Function or Procedure has no ID", 2, "!procPlain"},
        {"ID not a number", [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetID("1 + 1"); },
         "ERROR (Plain) -- ID is not a decimal number from 0 to 32767: 1 + 1", 1, "!procPlain"},
        {"ID beyond 16 bits", [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetID("32768"); },
         "ID is not a decimal number", 1, "!procPlain"},
        {"ID name a keyword",
         [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetIDName("class"); },
         "ERROR (Plain) -- ID name is not an identifier: class", 3, "!class"},
        {"ID name with a line break",
         [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetIDName("a\nb"); },
         "ERROR (Plain) -- ID name is not an identifier: a", 2, "!AddPredefined"},
        {"ID name twice",
         [](EngineSourcesTest& t)
         {
             // The duplicate is reported under the second entry, and only that entry is left out
             // of file 2.
             t.Entry("One", kEntryProcedure).SetIDName("procSame");
             t.Entry("Two", kEntryProcedure).SetIDName("procSame");
         },
         "ERROR (Two) -- ID name used twice: procSame", 2, "!AddPredefined(\"Two\""},
        {"internal name not an identifier",
         [](EngineSourcesTest& t)
         { t.Entry("Plain", kEntryProcedure).SetInternalFunctionName("MP_Plain()"); },
         "ERROR (Plain) -- Internal function name is not an identifier: MP_Plain()", 3, "!MP_Plain"},
        {"constant implemented as special",
         [](EngineSourcesTest& t)
         {
             // A special constant produces no message, but also no AddPredefined line in file 2.
             t.Entry("kValue", kEntryConstant, "Constants", {}, "REAL")
                 .SetImplementationDetails(kImplementationSpecial);
         },
         "", 2, "!AddPredefined"},
        {"parameter without a C type",
         [](EngineSourcesTest& t) {
             // The any-mode parameter has no C type, so it is reported and the prototype keeps
             // only the handle, as BlankHandle.
             t.Entry("Any", kEntryProcedure, "Drawing", {{"v", anyMode, ""}, kHandle});
         },
         "ERROR (Any) -- Illegal modeType Parameter = 0", 0, "void MP_Any(BlankHandle);"},
        {"version with a line break",
         [](EngineSourcesTest& t) { t.Entry("Plain", kEntryProcedure).SetVersion("12\n00"); }, "", 1,
         "// First implemented in version 12 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases share the fixture, so the provider is cleared before each set-up.
        provider.Clear();
        c.setUp(*this);
        OpenExport exporter;
        const auto files = exporter.Engine(provider);
        bool messaged = false;
        for (const TXString& message : exporter.GetMessages())
            messaged = messaged || (!c.message.empty() &&
                                    std::string(message.GetCharPtr()).find(c.message) != std::string::npos);
        // An empty expected message means no messages at all, not just none matching.
        if (c.message.empty())
            EXPECT_EQ(exporter.GetMessages(), std::vector<TXString>{});
        else
            EXPECT_TRUE(messaged) << testing::PrintToString(exporter.GetMessages());
        // A line beginning with "!" inverts the check: no line of the file may contain the rest.
        const bool none = c.line[0] == '!';
        const std::string wanted = none ? c.line.substr(1) : c.line;
        bool found = false;
        for (const std::string& line : files[c.file])
            found = found || line.find(wanted) != std::string::npos;
        // The file's lines are printed on failure to show what was generated.
        EXPECT_EQ(found, !none) << testing::PrintToString(files[c.file]);
    }
}

TEST_F(EngineSourcesTest, VersionsAsNumbers)
{
    struct Case
    {
        const char* text;
        bool ok;
        int major, minor, maintenance;
    };
    // The last digit is maintenance, the one before minor, the rest major: 852 gives 8, 5, 2, and
    // 25590 gives 255, 9, 0; 25600 fails because 256 exceeds an unsigned char.
    for (const Case& c : std::initializer_list<Case>{{"100", true, 0, 0, 0},
                                                     {"1300", true, 13, 0, 0},
                                                     {"852", true, 8, 5, 2},
                                                     {"", true, 0, 0, 0},
                                                     {"7", true, 0, 0, 7},
                                                     {"25590", true, 255, 9, 0},
                                                     {"25600", false, 0, 0, 0},
                                                     {"12a", false, 0, 0, 0},
                                                     {"-100", false, 0, 0, 0}})
    {
        // Outputs start at 9 so the expectations prove every output is written, zeros included,
        // even when conversion fails or the text is empty.
        unsigned char major = 9, minor = 9, maintenance = 9;
        EXPECT_EQ(CKXExport::VersionToNumber(c.text, major, minor, maintenance), c.ok) << c.text;
        EXPECT_EQ((std::vector<int>{major, minor, maintenance}),
                  (std::vector<int>{c.major, c.minor, c.maintenance}))
            << c.text;
    }
}

TEST_F(EngineSourcesTest, HostileTextsStayValid)
{
    // A non-ASCII name and a category with quotes, a backslash, an en dash and a CRLF.
    CItemData& a = Entry("Straße", kEntryProcedure, "Text \"quoted\" \\ and\r\nbroken – Straße", {kHandle});
    a.SetShortDescription("A \"quote\", a \\, a\rbreak, a [[BR]] and ‘curly’ – é.");
    // A line break before #error would stop the compile check if the version text let #error begin
    // a line.
    a.SetVersion("1200\n#error");
    // Parameter names class and new are C++ keywords, yet the generated sources must still
    // compile.
    Entry("apple", kEntryProcedure, "", {{"class", intMode, ""}});
    Entry("Apricot", kEntryFunction, "", {{"new", rVarMode, ""}}, "DYNARRAY[] of CHAR");
    Entry("avocado", kEntryProcedure, "");
    Entry("_Under", kEntryConstant, "Constants", {}, "STRING");
    CKXExport exporter;
    // The result is ignored: the warnings these texts cause make the export fail and write only
    // the error line.
    exporter.ExportCode(provider, progress);
    // Warnings make the error line; the generated text is checked before it.
    OpenExport open;
    const auto files = open.Engine(provider);
    for (std::size_t k = 0; k < files.size(); ++k)
    {
        std::string text;
        for (const std::string& line : files[k])
            text += line + "\n";
        // The in-memory files are written in place of the error line so they can be compiled and
        // preprocessed.
        WriteBytes(kEngineFiles[k], text);
    }
    ToolBatch::Batch cpp(Compiler());
    cpp.Add("hostile", EngineCase(), "check.cpp");
    EXPECT_TRUE(cpp.Check());
    ToolBatch::Batch rez("gcc -E -P -x c");
    rez.Add("strings", "PascalStrings.r", Bytes(kEngineFiles[4]));
    rez.Add("index", "PascalIndex.r", Bytes(kEngineFiles[5]));
    EXPECT_TRUE(rez.Check());
    EXPECT_TRUE(RezGrammar(Bytes(kEngineFiles[4]), 0, 2)) << Bytes(kEngineFiles[4]);
    EXPECT_TRUE(RezGrammar(Bytes(kEngineFiles[5]), 0, 1)) << Bytes(kEngineFiles[5]);
}

TEST_F(EngineSourcesTest, AnyProblemLeavesTheEngineFilesTheErrorLineAndThePythonFilesAsWritten)
{
    OneOfEach();
    // Emptying DrawThing's description yields exactly one warning, enough to fail the whole
    // export.
    provider.GetItemData(0).SetShortDescription("");
    CKXExport exporter;
    EXPECT_FALSE(exporter.ExportCode(provider, progress));
    EXPECT_EQ(exporter.GetMessages(),
              std::vector<TXString>{"WARNING (DrawThing) -- OnLine description empty. DrawThing"});
    for (const char* name : kEngineFiles)
        EXPECT_EQ(Bytes(name), "<ERROR> Address all errors or warnings and then export the code files!\n")
            << name;
    for (const char* name : kPythonFiles)
        EXPECT_NE(Bytes(name).find("automatically generated"), std::string::npos) << name;
}

// The source tree's faults: one alert naming the full path, nothing written.
TEST_F(EngineSourcesTest, SourceTreeFaultsAlertAndWriteNothing)
{
    OneOfEach();
    struct Case
    {
        const char* name;
        std::function<void()> fault;
        std::string named; // in the alert's text
    };
    // Expected alert paths are built from this root, so each alert must name the full path.
    const std::string tree = (folder / "Tree").string();
    const Case cases[] = {
        {"read-only target",
         [&]
         {
             WriteBytes(kEngineFiles[3], "old\n");
             // An existing file is made read-only; writing over it must fail and leave "old\n" in
             // place.
             fs::permissions(folder / kEngineFiles[3], fs::perms::owner_write, fs::perm_options::remove);
         },
         tree + "/Source/CoreKestrin/Source/Pascal.ProcCallsSwitch.Defs.cpp"},
        {"no Core folder", [&] { fs::remove_all(folder / "Tree/Source/Core"); }, tree + "/Source/Core"},
        {"no engine folder", [&] { fs::remove_all(folder / "Tree/Source/CoreKestrin"); },
         tree + "/Source/CoreKestrin"},
    };
    // Faults are never undone, so later cases keep earlier ones, yet each must raise its own alert
    // naming its own path.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.fault();
        // Counting alerts first lets the check demand exactly one new alert per case.
        const std::size_t alerts = host.Dialogs().Alerts().size();
        EXPECT_FALSE(Export());
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        const StandIn::AlertRecord& alert = host.Dialogs().Alerts().back();
        EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
        EXPECT_NE(alert.text.find(c.named), std::string::npos) << alert.text;
        for (const char* name : kEngineFiles)
        {
            // Only files that exist are checked; none may change from the content written earlier.
            if (fs::exists(folder / name))
            {
                EXPECT_EQ(Bytes(name), "old\n") << name;
            }
        }
        // No Python file may appear when the source tree is faulty.
        for (const char* name : kPythonFiles)
            EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
}

TEST_F(EngineSourcesTest, ACancelAtAnyStepLeavesEveryFileAsItWas)
{
    OneOfEach();
    // Every target starts with known content so any write, partial or complete, is detected.
    for (const char* name : kEngineFiles)
        WriteBytes(name, "old\n");
    for (const char* name : kPythonFiles)
        WriteBytes(name, "old\n");
    // The export steps once preparing, then asks at each of its six generator steps.
    for (int step = 1; step <= 7; ++step)
    {
        SCOPED_TRACE(step);
        // The progress host is told to report a cancel when the export reaches this step.
        host.Progress().CancelAtStep(step);
        ASSERT_EQ(progress.Query(Quadrix::UI::IID_ProgressDialog), 0);
        CKXExport exporter;
        // A cancelled export reports failure and must leave all engine and Python files untouched.
        EXPECT_FALSE(exporter.ExportCode(provider, progress));
        for (const char* name : kEngineFiles)
            EXPECT_EQ(Bytes(name), "old\n") << name;
        for (const char* name : kPythonFiles)
            EXPECT_EQ(Bytes(name), "old\n") << name;
    }
}
} // namespace
