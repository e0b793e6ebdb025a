// The Kestrin and Python script exports driven as the user runs them: the file
// chooser, the form question and the plug-in chooser answered by the stand-in
// host, every file read back from disk and checked by the tool of its language.
#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/ExportScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Filing/FileIdentifier.h"
#include "Filing/ScriptFile.h"
#include "ScriptChecks.h"
#include "Support/RezGrammar.h"
#include "Support/TestFiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace DialogBuilder::Library;
using namespace DialogBuilder::Library::KXExporter;
namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs a shell command in `folder`; its standard output, or nullopt when it failed.
std::optional<std::string> RunIn(const fs::path& folder, const std::string& command)
{
    const fs::path out = folder / "command.out";
    const std::string line = "cd '" + folder.string() + "' && " + command + " >'" + out.string() + "' 2>&1";
    const bool ok = std::system(line.c_str()) == 0;
    const std::string text = TestFiles::ReadFile(out);
    if (!ok) ADD_FAILURE() << command << ":\n" << text;
    return ok ? std::optional<std::string>(text) : std::nullopt;
}

// A "kx" module that records each call; the version call answers a Windows host.
constexpr const char* kStubKx = R"(calls = []
def _record(name):
    def call(*args):
        calls.append(name)
        if name == 'GetVersion':
            return (26, 0, 0, 2)
        if name in ('GetPluginString', 'GetResourceString'):
            return 'text'
        return 1
    return call
def __getattr__(name):
    return _record(name)
)";

// Every file and folder under `folder`, a file with its bytes: what a failed
// export must leave as it found it, nothing left beside.
std::map<std::string, std::string> FilesAndFolders(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? TestFiles::ReadFile(entry.path()) : "(folder)";
    return tree;
}

std::tm Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
} // namespace

class ScriptExportTest : public BuilderTest
{
protected:
    ScriptExportTest()
        : root(fs::temp_directory_path() / ("qx-export-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock(0, Local(2026, 12, 8, 7, 5, 9))
    {
        fs::remove_all(root);
        fs::create_directories(root);
        host.Filing().SetRoot(root);
    }
    ~ScriptExportTest() override
    {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    Handle Named(double y, int32_t id, const char* name, const char* label, const char* help = "")
    {
        const Handle h = Control("kStaticText", 0, y, name);
        P(h).SetParamLong("id", id);
        Set(h, "label", label);
        Set(h, "helpText", help);
        P(h).ResetObject();
        return h;
    }
    void Layout(const std::function<void(DialogBuilder::Controls::CLayoutData&)>& change)
    {
        DialogBuilder::Controls::CLayoutData data;
        data.ReadData(layer);
        data.fDialogName = "Dlg";
        data.fStringsStartID = 11000;
        data.fHelpStringsStartID = 11001;
        data.fControlsPrefix = "k";
        data.SetInsertXMLDefInKX(false);
        change(data);
        data.SaveData(layer);
    }
    // Two controls, the second below the first: the relation reaches both, so both are exported.
    void TwoControls()
    {
        const Handle name = Named(0, 4, "Name", "Name:", "The \"name\" of it");
        const Handle path = Named(-20, 5, "Path", "C:\\path", "Where");
        Set(name, "__BottomUUID", Text(path, "__UUID").c_str());
        P(name).ResetObject();
    }
    // Queues the answers of one export: the save chooser, the question, then an optional plug-in chooser.
    void Answer(const std::string& file, int16_t form, const std::string& plugIn = "")
    {
        host.Filing().QueueChooserAnswer(file);
        host.Dialogs().QueueAlertAnswer(form);
        if (!plugIn.empty()) host.Filing().QueueChooserAnswer(plugIn);
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void PlugInFile(const std::vector<StandIn::ScriptFile::StringList>& lists)
    {
        ASSERT_TRUE(StandIn::ScriptFile::Save(root / "lib.kxo", lists));
    }
    std::vector<StandIn::ScriptFile::StringList> PlugInLists()
    {
        std::vector<StandIn::ScriptFile::StringList> lists;
        EXPECT_TRUE(StandIn::ScriptFile::Load(root / "lib.kxo", lists));
        return lists;
    }
    std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : host.Dialogs().Alerts())
            texts.push_back(alert.text);
        return texts;
    }
    // The legacy file through the preprocessor (stub includes) and the grammar check.
    void CheckRez(const fs::path& file)
    {
        const fs::path folder = root / "cpp";
        fs::create_directories(folder / "Carbon");
        for (const char* stub : {"Carbon/Carbon.r", "MacTypes.r", "HXRsrc.r"})
            std::ofstream(folder / stub) << "";
        const auto out = RunIn(folder, "cpp -P -C -nostdinc -I. '" + file.string() + "'");
        ASSERT_TRUE(out.has_value());
        EXPECT_TRUE(RezGrammar(*out)) << *out;
    }
    // The Python file compiles, passes pyflakes and CreateDialog runs against the stub module.
    void CheckPython(const fs::path& file, bool builds = true)
    {
        const fs::path folder = root / "py";
        fs::create_directories(folder);
        fs::copy_file(file, folder / "generated.py", fs::copy_options::overwrite_existing);
        std::ofstream(folder / "kx.py") << kStubKx;
        ASSERT_TRUE(RunIn(folder, "/usr/bin/python3 -m py_compile generated.py").has_value());
        ASSERT_TRUE(RunIn(folder, "/usr/bin/python3 -m pyflakes generated.py").has_value());
        const auto calls =
            RunIn(folder, "/usr/bin/python3 -c 'import generated, kx; generated.CreateDialog(); "
                          "print(\" \".join(kx.calls))'");
        ASSERT_TRUE(calls.has_value());
        if (builds)
            EXPECT_TRUE(calls->find("Layout ") != std::string::npos &&
                        calls->find("SetFirstLayoutItem") != std::string::npos &&
                        calls->find("SetHelpText") != std::string::npos)
                << *calls;
        else
            EXPECT_EQ(*calls, "\n");
    }

    fs::path root;
    CScriptClock::CFixed clock;
};

namespace
{
enum class EDriver
{
    Kestrin,
    Python
};
void RunExport(EDriver driver)
{
    if (driver == EDriver::Kestrin)
        CExportKXScript().Export();
    else
        CExportPYScript().Export();
}
const char* Ext(EDriver driver)
{
    return driver == EDriver::Kestrin ? "kx" : "py";
}
} // namespace

TEST_F(ScriptExportTest, TheAnswerPicksTheFormAndItsFiles)
{
    TwoControls();
    Layout([](auto&) {});
    PlugInFile({});
    // Host answers: 1 the first button, 0 the second, 2 the third, 3 the fourth.
    struct Case
    {
        EDriver driver;
        int16_t answer;
        bool side;
        bool plugIn;
    };
    const Case cases[] = {{EDriver::Kestrin, 1, false, true},  {EDriver::Kestrin, 0, true, false},
                          {EDriver::Kestrin, 2, false, false}, {EDriver::Kestrin, 3, true, false},
                          {EDriver::Python, 1, false, true},   {EDriver::Python, 0, true, false},
                          {EDriver::Python, 2, false, false},  {EDriver::Python, 3, true, false}};
    for (const Case& c : cases)
    {
        const std::string folder = std::string(Ext(c.driver)) + std::to_string(c.answer);
        const std::size_t runs = host.Filing().ChooserRuns().size();
        Answer(folder + "/Dlg", c.answer, c.plugIn ? "lib.kxo" : "");
        RunExport(c.driver);
        SCOPED_TRACE(folder);
        const fs::path script = root / folder / (std::string("Dlg.") + Ext(c.driver));
        ASSERT_TRUE(fs::exists(script));
        EXPECT_EQ(fs::exists(root / folder / "Dlg.r"), c.side);
        EXPECT_EQ(host.Filing().ChooserRuns().size(), runs + (c.plugIn ? 2 : 1));
        if (c.driver == EDriver::Kestrin)
            ScriptChecks::KestrinAccepts(TestFiles::ReadFile(script));
        else
            CheckPython(script);
        if (c.side)
        {
            CheckRez(root / folder / "Dlg.r");
            EXPECT_NE(TestFiles::ReadFile(root / folder / "Dlg.r")
                          .find(std::string("\"Dlg.") + Ext(c.driver) + "\";"),
                      std::string::npos);
        }
    }
    const auto lists = PlugInLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].id, 11000);
    EXPECT_TRUE(AlertTexts().size() == std::size(cases));
}

TEST_F(ScriptExportTest, ChoosersGetTheTitleFileTypesNameAndExtension)
{
    TwoControls();
    Layout([](auto&) {});
    PlugInFile({});
    for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
    {
        Answer("Dlg", 1, "lib.kxo");
        RunExport(driver);
    }
    const auto& runs = host.Filing().ChooserRuns();
    ASSERT_EQ(runs.size(), 4u);
    using V = std::vector<std::string>;
    EXPECT_EQ(runs[0].title, "Export Dialog Script");
    EXPECT_TRUE(runs[0].saving);
    EXPECT_EQ(runs[0].proposedName, "Dlg");
    EXPECT_EQ(runs[0].extensions, (V{"kx", "px"}));
    EXPECT_EQ(runs[0].typeNames, (V{"Kestrin Files"}));
    EXPECT_EQ(runs[0].defaultExtension, "kx");
    EXPECT_EQ(runs[2].extensions, (V{"py"}));
    EXPECT_EQ(runs[2].typeNames, (V{"Python Files"}));
    EXPECT_EQ(runs[2].defaultExtension, "py");
    for (const auto* plugIn : {&runs[1], &runs[3]})
    {
        EXPECT_FALSE(plugIn->saving);
        EXPECT_EQ(plugIn->title, "Export Dialog Script");
        EXPECT_EQ(plugIn->extensions, (V{"kxo", "kxm", "kxt"}));
        EXPECT_EQ(plugIn->typeNames, (V{"Script Files (kxo;kxm;kxt)"}));
        EXPECT_EQ(plugIn->defaultExtension, "kxo");
    }
    EXPECT_TRUE(fs::exists(root / "Dlg.kx"));
    EXPECT_TRUE(fs::exists(root / "Dlg.py"));
}

TEST_F(ScriptExportTest, AReadOnlyTargetStopsTheExportBeforeAnythingIsWritten)
{
    TwoControls();
    Layout([](auto&) {});
    // A folder so deep that the alert cannot hold its path: the folders give way,
    // the file's name stays.
    const std::string deep =
        std::string(70, 'a') + "/" + std::string(70, 'b') + "/" + std::string(70, 'c') + "/";
    fs::create_directories(root / deep);
    for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        for (const std::string& folder : {std::string(), deep})
            for (const std::string& locked : {folder + "Dlg." + Ext(driver), folder + "Dlg.r"})
            {
                SCOPED_TRACE(locked);
                const fs::path path = root / locked;
                std::ofstream(path) << "old\n";
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                const std::size_t alerts = host.Dialogs().Alerts().size();
                host.Filing().QueueChooserAnswer(folder + "Dlg");
                RunExport(driver);
                ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1); // no question asked
                const std::string text = host.Dialogs().Alerts().back().text;
                if (folder.empty())
                {
                    EXPECT_EQ(text, "The file is locked and cannot be written: " + path.string());
                }
                EXPECT_LE(text.size(), 255u);
                EXPECT_EQ(text.rfind("The file is locked and cannot be written: ", 0), 0u) << text;
                EXPECT_EQ(text.substr(text.size() - path.filename().string().size() - 1),
                          "/" + path.filename().string());
                EXPECT_EQ(Files(), std::vector<std::string>{locked});
                EXPECT_EQ(TestFiles::ReadFile(path), "old\n");
                fs::remove(path);
            }
}

TEST_F(ScriptExportTest, ListIDsOutsideTheirRangeAreRefusedBeforeAnythingIsWritten)
{
    TwoControls();
    using D = DialogBuilder::Controls::CLayoutData;
    struct Case
    {
        std::function<void(D&)> change;
        const char* named;
    };
    const Case cases[] = {
        {[](D& d) { d.fStringsStartID = 70000; }, "70000"},
        {[](D& d) { d.fStringsStartID = 0; }, "0"},
        {[](D& d)
         {
             d.fHelpStringsInTable = true;
             d.fHelpStringsStartID = 40000;
         },
         "40000"},
        {[](D& d)
         {
             d.fTablesAddToDlgRes = false;
             d.SetTables({{65536, "Extra", {}}});
         },
         "65536"},
    };
    PlugInFile({});
    for (const Case& c : cases)
    {
        Layout(c.change);
        for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        {
            host.Filing().QueueChooserAnswer("Dlg");
            RunExport(driver);
            host.Filing().NextChooserAnswer();
            EXPECT_EQ(AlertTexts().back(),
                      std::string("This string list ID is outside 1 to 32767 and cannot be stored: ") +
                          c.named);
        }
        // The plug-in step on its own refuses it too.
        CExportKXScript exporter;
        exporter.Options().fLayoutData.ReadData(layer);
        CLayerTraverser traverser(layer);
        host.Filing().QueueChooserAnswer("lib.kxo");
        exporter.ExportResourceEmbeddedKXFile(traverser);
        host.Filing().NextChooserAnswer();
    }
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
    EXPECT_EQ(Files(), std::vector<std::string>{"lib.kxo"});
    EXPECT_TRUE(PlugInLists().empty());
}

TEST_F(ScriptExportTest, LayoutsTheScriptsCannotWriteWhollyAreRefusedBeforeAnythingIsWritten)
{
    TwoControls();
    Handle name = nullptr, path = nullptr;
    for (Handle h : OnLayer("DialogBuilderControl"))
        (Text(h, "constName") == "Name" ? name : path) = h;
    using D = DialogBuilder::Controls::CLayoutData;
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::string alert;
    };
    const Case cases[] = {
        {"help texts on the texts' list",
         [&]
         {
             Layout(
                 [](D& d)
                 {
                     d.fHelpStringsInTable = true;
                     d.fHelpStringsStartID = 11000;
                 });
         },
         "Two string lists would share this ID and overwrite each other: 11000"},
        {"a table on the texts' list",
         [&]
         {
             Layout(
                 [](D& d)
                 {
                     d.fTablesAddToDlgRes = false;
                     d.SetTables({{11000, "Extra", {}}});
                 });
         },
         "Two string lists would share this ID and overwrite each other: 11000"},
        {"two controls with one id", [&] { P(path).SetParamLong("id", 4); },
         "Two controls share one ID, which the generated code cannot tell apart: \"Name\" (4), \"Path\" (4)"},
        // The left control is created as item 12605 in every form.
        {"a control at the left control's item",
         [&]
         {
             P(name).SetParamBool("isLeftCtrl", true);
             P(path).SetParamLong("id", 12605);
         },
         "The left control is always dialog item 12605, which another control holds as its ID: \"Name\" (4), "
         "\"Path\" (12605)"},
        {"an id the resource forms cannot hold", [&] { P(name).SetParamLong("id", 40000); },
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Name\" (40000)"},
        // Below 4 the control is named with the ID it holds, not taken for one of 4.
        {"an id of 0", [&] { P(name).SetParamLong("id", 0); },
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Name\" (0)"},
        {"an id of 3", [&] { P(path).SetParamLong("id", 3); },
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" (3)"},
        {"the least id", [&] { P(path).SetParamLong("id", INT32_MIN); },
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" "
         "(-2147483648)"},
        {"an id one past the last", [&] { P(path).SetParamLong("id", 32768); },
         "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"Path\" (32768)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Layout(
            [](D& d)
            {
                d.fHelpStringsInTable = false;
                d.fTablesAddToDlgRes = true;
                d.SetTables({});
            });
        // Set as the records hold them, without the regeneration that would mend them.
        P(name).SetParamLong("id", 4);
        P(name).SetParamBool("isLeftCtrl", false);
        P(path).SetParamLong("id", 5);
        c.change();
        for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        {
            host.Filing().QueueChooserAnswer("Dlg");
            RunExport(driver);
            host.Filing().NextChooserAnswer();
            EXPECT_EQ(AlertTexts().back(), c.alert);
        }
    }
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
    EXPECT_TRUE(Files().empty());
}

// A control at 16400: the help texts would be numbered past 32767 beside the
// labels in either list form, so they must take the help list.
TEST_F(ScriptExportTest, ListsTheTextsCannotBeNumberedInAreRefusedBeforeAnythingIsWritten)
{
    TwoControls();
    for (Handle h : OnLayer("DialogBuilderControl"))
        if (Text(h, "constName") == "Path") P(h).SetParamLong("id", 16400);
    using D = DialogBuilder::Controls::CLayoutData;
    const auto strings = [](std::size_t count) {
        return std::vector<DialogBuilder::Controls::SResourceValue>(count, {"s", ""});
    };
    const std::string lowerIDs = "Lower the control IDs, or keep fewer custom strings, then export again.";
    const std::string otherHelpID =
        "Give the help texts a first help-string ID no other string list uses (\"Help "
        "strings in a table\" in the layout properties), then export again.";
    struct Case
    {
        const char* what;
        std::function<void(D&)> change;
        std::string plugIn, legacy; // the refusals, then their advice
        std::string plugInAdvice, legacyAdvice;
    };
    const Case cases[] = {
        {"the help list on the labels' list", [](D& d) { d.fHelpStringsStartID = 11000; },
         "The help texts need a string list of their own, but the first help-string ID 11000 is taken by the "
         "labels' list (the first string ID).",
         "", otherHelpID, ""},
        {"the help list on a table's list",
         [&](D& d)
         {
             d.fTablesAddToDlgRes = false;
             d.SetTables({{11001, "Extra", strings(1)}});
         },
         "The help texts need a string list of their own, but the first help-string ID 11001 is taken by a "
         "custom table's list: \"Extra\"",
         "", otherHelpID, ""},
        {"a help list the host cannot store", [](D& d) { d.fHelpStringsStartID = 40000; },
         "This string list ID is outside 1 to 32767 and cannot be stored: 40000", "",
         "Every string table needs an ID from 1 to 32767 that no other table uses.", ""},
        {"custom strings kept with the labels past the last number",
         [&](D& d) {
             d.SetTables({{12000, "Extra", strings(16400)}});
         },
         "The labels of controls up to ID 16400 and 16400 custom strings cannot be numbered from the first "
         "string ID 11000 within the host's 32767: the last would be 43799.",
         "The labels of controls up to ID 16400 and 16400 custom strings kept with them would fill 32800 "
         "entries "
         "of string list 11000; one list holds 32767.",
         lowerIDs,
         "Clear \"Add tables to the dialog resource\" in the layout properties, or lower the control IDs, "
         "then "
         "export again."},
        {"a table of its own past the last entry",
         [&](D& d)
         {
             d.fStringsStartID = 1;
             d.fTablesAddToDlgRes = false;
             d.SetTables({{12000, "Big", strings(32768)}});
         },
         // The plug-in form keeps every table with the labels.
         "The labels of controls up to ID 16400 and 32768 custom strings cannot be numbered from the first "
         "string ID 1 within the host's 32767: the last would be 49168.",
         "A custom table of 32768 strings would fill string list 12000 past the host's 32767 entries: "
         "\"Big\"",
         lowerIDs, lowerIDs},
    };
    PlugInFile({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Layout(
            [&](D& d)
            {
                d.fHelpStringsInTable = false;
                d.fTablesAddToDlgRes = true;
                d.SetTables({});
                c.change(d);
            });
        for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
            for (const bool plugIn : {true, false})
            {
                const std::string& text = plugIn || c.legacy.empty() ? c.plugIn : c.legacy;
                const std::string& advice = plugIn || c.legacy.empty() ? c.plugInAdvice : c.legacyAdvice;
                host.Dialogs().ClearAlerts();
                Answer(std::string("Dlg.") + Ext(driver), plugIn ? 1 : 0, plugIn ? "lib.kxo" : "");
                RunExport(driver);
                ASSERT_FALSE(host.Dialogs().Alerts().empty());
                const auto& alert = host.Dialogs().Alerts().back();
                EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
                EXPECT_EQ(alert.text, text);
                EXPECT_EQ(alert.advice, advice);
                // Refused before the plug-in file was asked for.
                if (plugIn)
                {
                    EXPECT_EQ(host.Filing().NextChooserAnswer(), "lib.kxo");
                }
            }
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"lib.kxo"});
    EXPECT_TRUE(PlugInLists().empty());
}

TEST_F(ScriptExportTest, AScriptFileThatCannotBeWrittenEndsTheExportWithAnAlertNamingTheCause)
{
    TwoControls();
    Layout([](auto&) {});
    PlugInFile({});
    for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        for (const int16_t form : {1, 0})
        {
            const fs::path script = root / (std::string("Dlg.") + Ext(driver));
            fs::create_directories(script); // a folder where the file should go
            Answer("Dlg", form, "lib.kxo");
            RunExport(driver);
            host.Filing().NextChooserAnswer();
            EXPECT_EQ(AlertTexts().back(),
                      "The file could not be written whole; the file there before is kept: " +
                          script.string() + " (it is not a regular file)");
            fs::remove_all(script);
        }
    // The plug-in file was asked for, and kept its lists.
    EXPECT_EQ(host.Filing().ChooserRuns().size(), 6u);
    EXPECT_EQ(Files(), std::vector<std::string>{"lib.kxo"});
    EXPECT_TRUE(PlugInLists().empty());
}

TEST_F(ScriptExportTest, APlugInExportFailingAtEitherFileReplacesNeither)
{
    TwoControls();
    Layout([](auto&) {});
    const std::string notWritten = "The file could not be written whole; the file there before is kept: ";
    const std::string notOpened = "The plug-in file could not be opened; its string lists are unchanged.";
    const fs::path plugIn = root / "lib.kxo";
    fs::path script; // the driver's
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        std::function<std::string()> alert;
        std::string advice;
    };
    const Case cases[] = {
        {"a folder where the script goes",
         [&]
         {
             fs::remove(script);
             fs::create_directories(script / "inside");
         },
         [&] { return notWritten + script.string() + " (it is not a regular file)"; }, ""},
        {"a read-only plug-in file", [&] { fs::permissions(plugIn, fs::perms::owner_read); },
         [&] { return notWritten + plugIn.string() + " (the file is read-only)"; }, ""},
        {"a plug-in file whose lists cannot be read", [&] { std::ofstream(plugIn) << "{\"lists\": 3}\n"; },
         [&] { return notOpened; }, plugIn.string() + " (its string lists cannot be read)"},
        {"a folder where the plug-in file goes",
         [&]
         {
             fs::remove(plugIn);
             fs::create_directories(plugIn / "inside");
         },
         [&] { return notOpened; }, plugIn.string() + " (it is not a regular file)"},
    };
    for (const Case& c : cases)
        for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        {
            SCOPED_TRACE(std::string(c.what) + ", " + Ext(driver));
            fs::remove_all(root);
            fs::create_directories(root);
            script = root / (std::string("Dlg.") + Ext(driver));
            std::ofstream(script) << "old\n";
            PlugInFile({{"Other", 500, {"x"}}});
            c.spoil();
            const auto before = FilesAndFolders(root);
            Answer("Dlg", 1, "lib.kxo");
            RunExport(driver);
            ASSERT_FALSE(host.Dialogs().Alerts().empty());
            EXPECT_EQ(host.Dialogs().Alerts().back().text, c.alert());
            EXPECT_EQ(host.Dialogs().Alerts().back().advice, c.advice);
            EXPECT_EQ(FilesAndFolders(root), before) << "a file was replaced or left beside";
            fs::permissions(plugIn, fs::perms::owner_all, fs::perm_options::add);
        }
}

TEST_F(ScriptExportTest, ThePlugInListIsReplacedOrAddedAndHelpTextsGetTheirOwn)
{
    TwoControls();
    PlugInFile({{"Other", 500, {"x"}}, {"Old", 11000, {"a", "b"}}});
    for (const bool helpTable : {false, true})
    {
        Layout([helpTable](auto& d) { d.fHelpStringsInTable = helpTable; });
        for (int run = 0; run < 2; ++run)
        {
            Answer("Dlg", 1, "lib.kxo");
            CExportKXScript().Export();
        }
        const auto lists = PlugInLists();
        ASSERT_EQ(lists.size(), helpTable ? 3u : 2u);
        EXPECT_EQ(lists[0].name, "Other");
        EXPECT_EQ(lists[0].strings, std::vector<std::string>{"x"});
        EXPECT_EQ(lists[1].name, "Dlg");
        EXPECT_EQ(lists[1].id, 11000);
        using V = std::vector<std::string>;
        const V labels{"OK", "Cancel", lists[1].strings.at(2), "Name:", "C:\\path"};
        const V helps{lists[1].strings.size() > 5 ? lists[1].strings[5] : "", "", "", "The \"name\" of it",
                      "Where"};
        if (!helpTable)
        {
            ASSERT_EQ(lists[1].strings.size(), 10u);
            EXPECT_EQ(V(lists[1].strings.begin(), lists[1].strings.begin() + 5), labels);
            EXPECT_EQ(lists[1].strings[8], "The \"name\" of it");
        }
        else
        {
            EXPECT_EQ(lists[1].strings, labels);
            EXPECT_EQ(lists[2].name, "Dlg_HelpStrings");
            EXPECT_EQ(lists[2].id, 11001);
            ASSERT_EQ(lists[2].strings.size(), 5u);
            EXPECT_EQ(lists[2].strings[3], "The \"name\" of it");
            EXPECT_NE(TestFiles::ReadFile(root / "Dlg.kx").find("kHelpStrTableID"), std::string::npos);
        }
    }
}

// The plug-in file holds other dialogs' lists, one of them where the help texts
// would go. The help texts take a list of their own by the layout's setting or
// when they would be numbered past 32767 beside the labels (a control at 20000);
// a list there that is not the dialog's own help list refuses the export before
// anything is written. Every export runs twice.
TEST_F(ScriptExportTest, ThePlugInStepLeavesOtherDialogsListsAsTheyAre)
{
    using List = StandIn::ScriptFile::StringList;
    using D = DialogBuilder::Controls::CLayoutData;
    const List other{"OtherDialog", 11001, {"a", "b", "c", "d"}};
    const List third{"ThirdDialog", 20000, {"t"}};
    const List ownHelp{"Dlg_HelpStrings", 11001, {"old help"}};
    const List ownLabels{"Dlg", 11000, {"old label"}};
    const auto helpTable = [](uint32_t id)
    {
        return [id](D& d)
        {
            d.fHelpStringsInTable = true;
            d.fHelpStringsStartID = id;
        };
    };
    struct Case
    {
        const char* what;
        int32_t pathID;
        std::function<void(D&)> change;
        std::vector<List> file;
        int32_t helpListID; // where the help texts are written; 0 beside the labels, -1 refused
    };
    const Case cases[] = {
        {"help beside the labels", 5, [](D&) {}, {other, third, ownLabels}, 0},
        {"help moved onto another's list", 20000, [](D&) {}, {other, third}, -1},
        {"help by the setting onto another's list", 5, helpTable(11001), {third, ownLabels, other}, -1},
        {"help by the setting onto a free number", 5, helpTable(11002), {other, third, ownLabels}, 11002},
        {"help moved onto its own list", 20000, [](D&) {}, {ownHelp, third}, 11001},
        {"help by the setting onto its own list", 5, helpTable(11001), {third, ownHelp, ownLabels}, 11001},
    };
    const std::string refusal = "The help texts need string list 11001, but the plug-in file holds another "
                                "list there: \"OtherDialog\" "
                                "in ";
    const std::string advice = "Give the help texts a first help-string ID no other string list uses (\"Help "
                               "strings in a table\" in the layout properties), then export again.";
    for (const Case& c : cases)
        for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        {
            SCOPED_TRACE(std::string(c.what) + ", " + Ext(driver));
            fs::remove_all(root);
            fs::create_directories(root);
            for (Handle h : OnLayer("DialogBuilderControl"))
                drawing.Delete(h);
            TwoControls();
            for (Handle h : OnLayer("DialogBuilderControl"))
                if (Text(h, "constName") == "Path") P(h).SetParamLong("id", c.pathID);
            Layout(
                [&](D& d)
                {
                    d.fHelpStringsInTable = false;
                    c.change(d);
                });
            PlugInFile(c.file);
            const auto before = FilesAndFolders(root);
            for (int run = 0; run < 2; ++run)
            {
                host.Dialogs().ClearAlerts();
                Answer("Dlg", 1, "lib.kxo");
                RunExport(driver);
                if (c.helpListID < 0)
                {
                    ASSERT_FALSE(host.Dialogs().Alerts().empty());
                    const auto& alert = host.Dialogs().Alerts().back();
                    EXPECT_EQ(alert.kind, StandIn::AlertRecord::Kind::Critical);
                    // The refusal alone: not a failure to write besides.
                    EXPECT_EQ(std::count_if(host.Dialogs().Alerts().begin(), host.Dialogs().Alerts().end(),
                                            [](const StandIn::AlertRecord& a)
                                            { return a.kind == StandIn::AlertRecord::Kind::Critical; }),
                              1);
                    EXPECT_EQ(alert.text, refusal + (root / "lib.kxo").string());
                    EXPECT_EQ(alert.advice, advice);
                    EXPECT_EQ(FilesAndFolders(root), before) << "written though refused";
                    continue;
                }
                EXPECT_TRUE(fs::exists(root / (std::string("Dlg.") + Ext(driver))));
                // The other dialogs' lists as they were, in their places; the dialog's own once each.
                std::vector<List> others, own;
                for (const List& list : PlugInLists())
                    (list.name.rfind("Dlg", 0) == 0 ? own : others).push_back(list);
                std::sort(own.begin(), own.end(),
                          [](const List& a, const List& b) { return a.name < b.name; });
                std::vector<List> expected;
                for (const List& list : c.file)
                    if (list.name.rfind("Dlg", 0) != 0) expected.push_back(list);
                ASSERT_EQ(others.size(), expected.size());
                for (std::size_t i = 0; i < others.size(); ++i)
                {
                    EXPECT_EQ(others[i].name, expected[i].name);
                    EXPECT_EQ(others[i].id, expected[i].id);
                    EXPECT_EQ(others[i].strings, expected[i].strings);
                }
                ASSERT_EQ(own.size(), c.helpListID == 0 ? 1u : 2u);
                EXPECT_EQ(own[0].name, "Dlg");
                EXPECT_EQ(own[0].id, 11000);
                EXPECT_NE(own[0].strings, ownLabels.strings);
                if (c.helpListID == 0) continue;
                EXPECT_EQ(own[1].name, "Dlg_HelpStrings");
                EXPECT_EQ(own[1].id, c.helpListID);
                EXPECT_NE(std::find(own[1].strings.begin(), own[1].strings.end(), "Where"),
                          own[1].strings.end());
            }
        }
    // A list name too long for the alert gives way; the number and the file's name stay.
    PlugInFile({{std::string(300, 'x') + " end", 11001, {"a"}}});
    const auto before = FilesAndFolders(root);
    host.Dialogs().ClearAlerts();
    Answer("Dlg", 1, "lib.kxo");
    RunExport(EDriver::Kestrin);
    ASSERT_FALSE(host.Dialogs().Alerts().empty());
    const std::string text = host.Dialogs().Alerts().back().text;
    EXPECT_LE(text.size(), 255u);
    EXPECT_EQ(text.rfind(refusal.substr(0, refusal.find('"')), 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "/lib.kxo") << text;
    EXPECT_EQ(FilesAndFolders(root), before);
}

TEST_F(ScriptExportTest, LegacyResourceFilesNameTheScriptAndPassThePreprocessor)
{
    Named(0, 4, "Name", "Name:", "Help");
    using D = DialogBuilder::Controls::CLayoutData;
    struct Case
    {
        EDriver driver;
        bool includes;
        bool helpTable;
        bool tablesOwn;
        const char* golden;
    };
    const std::string banner = "/**********************************************\n"
                               "\tThis file was automatically generated 2026:12:08T07:05:00\n"
                               "\t\n"
                               "\tDO NOT EDIT THIS FILE -- Use Dialog Builder Tools to edit this file.\n"
                               "***********************************************/\n\n\n";
    const std::string includes =
        "#ifndef REZ_FOR_MACHO\n    #define REZ_FOR_MACHO 0\n#endif\n\n#if REZ_FOR_MACHO\n"
        "    #include <Carbon/Carbon.r>\n#else\n    #include \"MacTypes.r\"\n#endif\n\n"
        "#include \"HXRsrc.r\"\n\n";
    const Case cases[] = {
        {EDriver::Kestrin, true, false, false,
         "read 'TEXT' (11000, \"D\\\"q\")\t\t\t\t\t\"a\\\"b.kx\";\n\n"
         "resource 'STR#' (11000, \"D\\\"q\") {\n\t{\n\t\t/* [1] */\t\"OK\",\n\t\t/* [2] */\t\"Cancel\",\n"
         "\t\t/* [3] */\t\"T\",\n\t\t/* [4] */\t\"Name:\",\n\t\t/* --------- help strings --------- */\n"
         "\t\t/* [5] */\t\"\",\n\t\t/* [6] */\t\"\",\n\t\t/* [7] */\t\"\",\n\t\t/* [8] */\t\"Help\",\n"
         "\t\t/* --------- custom table \"Extra\" strings --------- */\n\t\t/* [9] */\t\"x\",\n\t}\n};\n\n"},
        {EDriver::Python, false, true, true,
         "read 'TEXT' (11000, \"D\\\"q\")\t\t\t\t\t\"a\\\"b.py\";\n\n"
         "resource 'STR#' (11000, \"D\\\"q\") {\n\t{\n\t\t/* [1] */\t\"OK\",\n\t\t/* [2] */\t\"Cancel\",\n"
         "\t\t/* [3] */\t\"T\",\n\t\t/* [4] */\t\"Name:\",\n\t}\n};\n\n"
         "resource 'STR#' (11001, \"D\\\"q_HelpStrings\") {\n\t{\n\t\t/* [1] */\t\"\",\n\t\t/* [2] "
         "*/\t\"\",\n"
         "\t\t/* [3] */\t\"\",\n\t\t/* [4] */\t\"Help\",\n\t}\n};\n\n"
         "resource 'STR#' (12000, \"Extra\") {\n\t{\n\t\t/* [1] */\t\"x\",\n\t}\n};\n\n"},
    };
    for (const Case& c : cases)
    {
        SKXExporterOptions options;
        D& d = options.fLayoutData;
        d.fDialogName = "D\"q";
        d.fTitle = "T";
        d.fOKText = "OK";
        d.fCancelText = "Cancel";
        d.fOKHelp = d.fCancelHelp = "";
        d.fStringsStartID = 11000;
        d.fHelpStringsStartID = 11001;
        d.fHelpStringsInTable = c.helpTable;
        d.fTablesAddToDlgRes = !c.tablesOwn;
        d.SetInsertResIncludesInR(c.includes);
        d.SetTables({{12000, "Extra", {{"x", "kX"}}}});
        auto* side = new StandIn::FileIdentifier(host.Filing());
        side->SetFullPath((root / "a\"b.r").string().c_str());
        CLayerTraverser traverser(layer);
        if (c.driver == EDriver::Kestrin)
        {
            CExportKXScript exporter;
            exporter.Options() = options;
            exporter.ExportLegacyRFile(side, traverser);
        }
        else
        {
            CExportPYScript exporter;
            exporter.Options() = options;
            exporter.ExportLegacyRFile(side, traverser);
        }
        side->Release();
        const std::string text = TestFiles::ReadFile(root / "a\"b.r");
        EXPECT_EQ(text, banner + (c.includes ? includes : "\n\n") + c.golden);
        CheckRez(root / "a\"b.r");
    }
}

TEST_F(ScriptExportTest, TheStringsFileIsUTF16LineByLine)
{
    Named(0, 4, "Name", "Name:", "Help");
    CExportKXScript exporter;
    auto& d = exporter.Options().fLayoutData;
    d.fTitle = "T";
    d.fOKText = "OK";
    d.fCancelText = "Cancel";
    d.fOKHelp = d.fCancelHelp = "";
    auto* file = new StandIn::FileIdentifier(host.Filing());
    file->SetFullPath((root / "Dlg.qxstrings").string().c_str());
    CLayerTraverser traverser(layer);
    exporter.ExportResourceStringsFile(file, traverser);
    file->Release();
    const std::string bytes = TestFiles::ReadFile(root / "Dlg.qxstrings");
    ASSERT_GE(bytes.size(), 2u);
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    {
        const unsigned unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1])
                                                                         << 8;
        ASSERT_LT(unit, 0x80u);
        text += static_cast<char>(unit);
    }
    std::erase(text, '\r');
    const std::vector<std::string> expected{
        "// **********************************************",
        "// \tThis file was automatically generated 2026:12:08T07:05:00",
        "//",
        "//\tThe string values can be modified only for purposes of locatization!",
        "//\tOtherwise: DO NOT CHANGE THIS FILE -- Use Dialog Builder Tools to to so.",
        "// ***********************************************/",
        "",
        "",
        "// Control label strings",
        "\"1\" = \"OK\";",
        "\"2\" = \"Cancel\";",
        "\"3\" = \"T\";",
        "\"4\" = \"Name:\";",
        "",
        "// Control help strings",
        "\"5\" = \"\";",
        "\"6\" = \"\";",
        "\"7\" = \"\";",
        "\"8\" = \"Help\";",
        ""};
    EXPECT_EQ(Lines(text), expected);
}

TEST_F(ScriptExportTest, PythonFormsCompilePassPyflakesAndBuildTheDialog)
{
    using D = DialogBuilder::Controls::CLayoutData;
    Named(0, 4, "Name", "Name:", "Help");
    Named(-20, 5, "Path", "Path:", "Where");
    const Handle edit = Control("kEditText", 0, -40, "Entry");
    P(edit).SetParamLong("id", 6);
    Set(edit, "ctrlWidth", "#labels");
    P(edit).ResetObject();
    struct Case
    {
        const char* what;
        std::function<void(D&)> change;
        bool textsInScript, plugIn;
    };
    const Case cases[] = {
        {"plug-in", [](D&) {}, false, true},
        {"legacy, help table, alt strings",
         [](D& d)
         {
             d.fHelpStringsInTable = true;
             d.fAltStringSupport = true;
         },
         false, false},
        {"self-contained, alt strings, resizable",
         [](D& d)
         {
             d.fAltStringSupport = true;
             d.fResizableWidth = true;
         },
         true, false},
        {"variables with one platform's values missing, pre-code and functions",
         [](D& d)
         {
             d.SetVariables({{"a", "INTEGER", "1", ""}, {"b", "INTEGER", "2", ""}});
             d.fPreCode = "    x = a + b\r\n\r\n    del x";
             d.fFunctions = "    def Helper():\n        return 0";
         },
         false, false},
        {"XML definition",
         [](D& d)
         {
             d.SetInsertXMLDefInKX(true);
             d.fTitle = "No#1 %NUM";
         },
         false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Layout(c.change);
        CExportPYScript exporter;
        exporter.Options().fLayoutData.ReadData(layer);
        CLayerTraverser traverser(layer);
        auto* file = new StandIn::FileIdentifier(host.Filing());
        file->SetFullPath((root / "Dlg.py").string().c_str());
        ASSERT_TRUE(exporter.ExportFile(file, traverser, c.textsInScript, c.plugIn));
        file->Release();
        CheckPython(root / "Dlg.py");
        const std::string text = TestFiles::ReadFile(root / "Dlg.py");
        EXPECT_EQ(text.find("#\tThis file was automatically generated 2026:12:08T07:05:00\n"), 48u) << text;
        EXPECT_NE(text.find("kx.SetFirstLayoutItem( dialog, kName )"), std::string::npos) << text;
    }
    const std::string text = TestFiles::ReadFile(root / "Dlg.py");
    EXPECT_NE(text.find("# <BEGIN_XML>\n#<"), std::string::npos);
    // "%" is escaped before "#", so the title's own "%NUM" survives the importer.
    EXPECT_NE(text.find("No%NUM1 %PCNUM"), std::string::npos) << text;
}

// The self-contained Python form run against a "kx" module that keeps every
// argument: each control is created with its own ID and label, and its help
// text is set on that ID, as the layout holds them.
TEST_F(ScriptExportTest, TheScriptHandsTheHostTheLayoutsIDsAndTexts)
{
    TwoControls();
    const Handle check = Control("kCheckBox", 0, -40, "Agree");
    P(check).SetParamLong("id", 7);
    Set(check, "label", "I'm \"sure\"");
    Set(check, "helpText", "Tick\\it");
    P(check).ResetObject();
    Set(OnLayer("DialogBuilderControl")[1], "__BottomUUID", Text(check, "__UUID").c_str());
    P(OnLayer("DialogBuilderControl")[1]).ResetObject();
    Layout([](auto&) {});
    CExportPYScript exporter;
    exporter.Options().fLayoutData.ReadData(layer);
    CLayerTraverser traverser(layer);
    auto* file = new StandIn::FileIdentifier(host.Filing());
    file->SetFullPath((root / "Dlg.py").string().c_str());
    ASSERT_TRUE(exporter.ExportFile(file, traverser, true, false));
    file->Release();

    const fs::path folder = root / "py";
    fs::create_directories(folder);
    fs::copy_file(root / "Dlg.py", folder / "generated.py", fs::copy_options::overwrite_existing);
    std::ofstream(folder / "kx.py") << R"(import json
calls = []
def _record(name):
    def call(*args):
        calls.append([name] + list(args))
        return 1
    return call
def __getattr__(name):
    return _record(name)
def received():
    created = {str(c[2]): c[3] for c in calls if c[0].startswith('Create') and c[0] != 'CreateLayout'}
    helps = {str(c[2]): c[3] for c in calls if c[0] == 'SetHelpText'}
    return json.dumps({'created': created, 'helps': helps})
)";
    const auto out = RunIn(
        folder, "/usr/bin/python3 -c 'import generated, kx; generated.CreateDialog(); print(kx.received())'");
    ASSERT_TRUE(out.has_value());
    const nlohmann::json got = nlohmann::json::parse(*out);
    struct Expected
    {
        const char* id;
        const char* label;
        const char* help;
    };
    for (const Expected& e : {Expected{"4", "Name:", "The \"name\" of it"},
                              Expected{"5", "C:\\path", "Where"}, Expected{"7", "I'm \"sure\"", "Tick\\it"}})
    {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(got["created"].contains(e.id)) << *out;
        EXPECT_EQ(got["created"][e.id], e.label);
        ASSERT_TRUE(got["helps"].contains(e.id)) << *out;
        EXPECT_EQ(got["helps"][e.id], e.help);
    }
    EXPECT_EQ(got["created"].size(), 3u) << *out;
}

TEST_F(ScriptExportTest, AnEmptyLayerGivesAFunctionThatDoesNothing)
{
    Layout([](auto&) {});
    CExportPYScript exporter;
    exporter.Options().fLayoutData.ReadData(layer);
    CLayerTraverser traverser(layer);
    auto* file = new StandIn::FileIdentifier(host.Filing());
    file->SetFullPath((root / "Dlg.py").string().c_str());
    ASSERT_TRUE(exporter.ExportFile(file, traverser, false, false));
    file->Release();
    CheckPython(root / "Dlg.py", false);
    const std::string text = TestFiles::ReadFile(root / "Dlg.py");
    EXPECT_NE(text.find("edit this file.\n#***********************************************\n\n# control "
                        "IDs\nkOK                   = 1\nkCancel               = 2\n\n"
                        "def CreateDialog():\n    pass\n"),
              std::string::npos)
        << text;
}

// A Python width group is set only where a generated line reads it: a static text
// sized to its text and a check box take no width, an offset reads its group, and
// a group spelled otherwise on a later control is the same group.
TEST_F(ScriptExportTest, PythonWritesOnlyTheWidthGroupsItsLinesRead)
{
    Layout([](auto&) {});
    const Handle sized = Named(0, 4, "Label1", "Name:");
    Set(sized, "ctrlWidth", "#Labels");
    P(sized).ResetObject();
    const Handle tick = Control("kCheckBox", 0, -20, "Tick");
    P(tick).SetParamLong("id", 5);
    Set(tick, "ctrlWidth", "#labels");
    P(tick).ResetObject();
    const Handle fixed = Named(-40, 6, "Label2", "Path:");
    P(fixed).SetParamBool("sizeToText", false);
    Set(fixed, "ctrlWidth", "#Cols");
    P(fixed).ResetObject();
    const Handle box = Control("kCheckBox", 0, -60, "Box");
    P(box).SetParamLong("id", 7);
    Set(box, "ctrlWidth", "#Gap");
    Set(box, "horzOffset", "#Gap");
    P(box).ResetObject();
    const Handle other = Named(-80, 8, "Label3", "Other:");
    P(other).SetParamBool("sizeToText", false);
    Set(other, "ctrlWidth", "#cols"); // the group of Label2, spelled otherwise
    P(other).ResetObject();
    Set(sized, "__BottomUUID", Text(tick, "__UUID").c_str());
    Set(tick, "__BottomUUID", Text(fixed, "__UUID").c_str());
    Set(fixed, "__BottomUUID", Text(box, "__UUID").c_str());
    Set(box, "__BottomUUID", Text(other, "__UUID").c_str());

    CLayerTraverser traverser(layer);
    auto* file = new StandIn::FileIdentifier(host.Filing());
    for (const EDriver driver : {EDriver::Python, EDriver::Kestrin})
    {
        const fs::path path = root / (std::string("Dlg.") + Ext(driver));
        file->SetFullPath(path.string().c_str());
        if (driver == EDriver::Python)
        {
            CExportPYScript exporter;
            exporter.Options().fLayoutData.ReadData(layer);
            ASSERT_TRUE(exporter.ExportFile(file, traverser, true, false));
        }
        else
        {
            CExportKXScript exporter;
            exporter.Options().fLayoutData.ReadData(layer);
            ASSERT_TRUE(exporter.ExportFile(file, traverser, true, false));
        }
    }
    file->Release();

    CheckPython(root / "Dlg.py");
    const std::string python = TestFiles::ReadFile(root / "Dlg.py");
    EXPECT_EQ(python.find("_grpWidth_Labels"), std::string::npos) << python;
    for (const char* line : {"    _grpWidth_Cols = max(len(GetStr(kLabel2)), len(GetStr(kLabel3)))\n"
                             "    _grpWidth_cols = _grpWidth_Cols\n",
                             "    kx.CreateStaticText( dialog, kLabel3, GetStr(kLabel3), _grpWidth_cols )\n",
                             "    kx.CreateStaticText( dialog, kLabel2, GetStr(kLabel2), _grpWidth_Cols )\n",
                             "    _grpWidth_Gap = len(GetStr(kBox))\n",
                             "    kx.SetBelowItem( dialog, kLabel2, kBox, _grpWidth_Gap, 0 )\n"})
        EXPECT_NE(python.find(line), std::string::npos) << line << python;
    // Kestrin declares and sets every group, read or not.
    const std::string kestrin = TestFiles::ReadFile(root / "Dlg.kx");
    EXPECT_TRUE(ScriptChecks::KestrinAccepts(kestrin));
    EXPECT_NE(kestrin.find("    _grpWidth_Labels := Len( GetStr(kLabel1) );\n"
                           "    IF _grpWidth_Labels < Len( GetStr(kTick) ) THEN _grpWidth_Labels := Len( "
                           "GetStr(kTick) );\n"),
              std::string::npos)
        << kestrin;
}

// An offset or alignment may name a group no control's width belongs to: the
// script still declares it and sets it to 0, so both forms run.
TEST_F(ScriptExportTest, GroupsNamedOnlyByOffsetsAndAlignmentsAreSetToZero)
{
    Layout([](auto&) {});
    const Handle top = Named(0, 4, "Top", "Top:");
    const Handle below = Named(-20, 5, "Below", "Below:");
    Set(below, "horzOffset", "#Indent");
    Set(below, "vertOffset", "#indent"); // the same group, spelled otherwise
    Set(below, "alignGroup", "#Spare");
    P(below).ResetObject();
    Set(top, "__BottomUUID", Text(below, "__UUID").c_str());

    CLayerTraverser traverser(layer);
    auto* file = new StandIn::FileIdentifier(host.Filing());
    file->SetFullPath((root / "Dlg.py").string().c_str());
    CExportPYScript python;
    python.Options().fLayoutData.ReadData(layer);
    EXPECT_TRUE(python.ExportFile(file, traverser, true, false));
    file->SetFullPath((root / "Dlg.kx").string().c_str());
    CExportKXScript kestrin;
    kestrin.Options().fLayoutData.ReadData(layer);
    EXPECT_TRUE(kestrin.ExportFile(file, traverser, true, false));
    file->Release();

    CheckPython(root / "Dlg.py");
    const std::string py = TestFiles::ReadFile(root / "Dlg.py");
    for (const char* line :
         {"    _grpWidth_Indent = 0\n    _grpWidth_indent = 0\n    _grpWidth_Spare = 0\n",
          "    kx.SetBelowItem( dialog, kTop, kBelow, _grpWidth_Indent, _grpWidth_indent )\n",
          "    kx.AlignItemEdge( dialog, kBelow, kRight, _grpWidth_Spare, kResize );\n"})
        EXPECT_NE(py.find(line), std::string::npos) << line << py;

    const std::string kx = TestFiles::ReadFile(root / "Dlg.kx");
    const auto checked = StandIn::Kestrin::Check(kx, true);
    EXPECT_TRUE(checked.ok) << kx << "\nline " << checked.line << ": " << checked.message;
    for (const char* line : {"    _grpWidth_Indent    : INTEGER;\n    _grpWidth_Spare    : INTEGER;\n",
                             "    _grpWidth_Indent := 0;\n    _grpWidth_Spare := 0;\n\n"})
        EXPECT_NE(kx.find(line), std::string::npos) << line << kx;
}

TEST_F(ScriptExportTest, TheEmbeddedLayoutGivesBackEveryTextByteForByteInBothForms)
{
    // Host text: Mac Roman "Größe € é", a line break of each kind, a "#" and a "%".
    const std::string label = "Gr\x9a\xa7"
                              "e \xdb \x8e";
    const std::string help = "one\rtwo\nthree #4 %NUM";
    Layout([](auto& d) { d.SetInsertXMLDefInKX(true); });
    Named(0, 4, "Name", label.c_str(), help.c_str());
    for (const bool python : {false, true})
    {
        SCOPED_TRACE(python ? "python" : "kestrin");
        const fs::path path = root / (python ? "Dlg.py" : "Dlg.kx");
        auto* file = new StandIn::FileIdentifier(host.Filing());
        file->SetFullPath(path.string().c_str());
        CLayerTraverser traverser(layer);
        if (python)
        {
            CExportPYScript exporter;
            exporter.Options().fLayoutData.ReadData(layer);
            ASSERT_TRUE(exporter.ExportFile(file, traverser, true, false));
        }
        else
        {
            CExportKXScript exporter;
            exporter.Options().fLayoutData.ReadData(layer);
            ASSERT_TRUE(exporter.ExportFile(file, traverser, true, false));
        }
        file->Release();
        // Twice through the file: what one import reads, the next export writes alike.
        std::string script = TestFiles::ReadFile(path);
        for (int round = 0; round < 2; ++round)
        {
            TXString xml;
            ASSERT_TRUE(Serializator::CXMLSerializator::ExtractEmbeddedXML(script.c_str(), python, xml));
            layer = Layer((std::string(python ? "py" : "kx") + std::to_string(round)).c_str());
            QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
            ASSERT_TRUE(Serializator::CXMLSerializator().ImportCurrentLayer(xml));
            const auto imported = OnLayer("DialogBuilderControl");
            ASSERT_EQ(imported.size(), 1u);
            EXPECT_EQ(Text(imported[0], "label"), label);
            EXPECT_EQ(Text(imported[0], "helpText"), help);
            TXString again;
            ASSERT_TRUE(Serializator::CXMLSerializator().ExportCurrentLayer(again));
            script = std::string(python ? "# <BEGIN_XML>\n" : "{<BEGIN_XML>\n") +
                     Serializator::CXMLSerializator::EscapeEmbeddedXML(again, python).GetCharPtr() +
                     (python ? "\n# <END_XML>\n" : "\n<END_XML>}\n");
        }
    }
}
