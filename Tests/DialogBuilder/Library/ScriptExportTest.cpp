// The Kestrin and Python script exports driven as the user runs them: the file
// chooser, the form question and the plug-in chooser answered by the stand-in
// host, every file read back from disk and checked by the tool of its language.
#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/ExportKXScript.h"
#include "DialogBuilder/Library/KXExporter/ExportPYScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "Filing/FileIdentifier.h"
#include "Filing/ScriptFile.h"
#include "ScriptChecks.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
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
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    const std::string text = ReadFile(out);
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

// The statements a legacy resource file may hold after the preprocessor: the
// 'TEXT' line and 'STR#' lists whose entries are C literals numbered 1..n.
::testing::AssertionResult RezGrammar(const std::string& text)
{
    static const std::string lit = R"("(?:[^"\\\n]|\\.)*")";
    static const std::regex readText("read 'TEXT' \\(\\d+, " + lit + "\\)\\s+" + lit + ";");
    static const std::regex open("resource 'STR#' \\((\\d+), " + lit + "\\) \\{");
    static const std::regex entry(R"(\s*/\* \[(\d+)\] \*/\s*)" + lit + ",");
    static const std::regex comment(R"(\s*/\*.*\*/\s*)");
    int expected = 0;
    bool inList = false;
    static const std::regex brace(R"(\s*\{\s*)"), closeBrace(R"(\s*\}\s*)"), end(R"(\s*\};\s*)");
    int lists = 0, reads = 0;
    bool inComment = false;
    for (const std::string& line : Lines(text))
    {
        std::smatch m;
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (inComment || (line.rfind("/*", 0) == 0 && line.find("*/") == std::string::npos))
        {
            // A comment of several lines (the banner).
            inComment = line.find("*/") == std::string::npos;
            continue;
        }
        if (std::regex_match(line, readText))
            ++reads;
        else if (!inList && std::regex_match(line, m, open))
        {
            inList = true;
            expected = 1;
            ++lists;
        }
        else if (inList && std::regex_match(line, brace))
            continue;
        else if (inList && std::regex_match(line, m, entry))
        {
            if (std::stoi(m[1]) != expected) return ::testing::AssertionFailure() << "entry out of order: " << line;
            ++expected;
        }
        else if (inList && std::regex_match(line, closeBrace))
            continue;
        else if (inList && std::regex_match(line, end))
            inList = false;
        else if (!std::regex_match(line, comment))
            return ::testing::AssertionFailure() << "unexpected line: " << line;
    }
    if (inList || reads != 1 || lists == 0) return ::testing::AssertionFailure() << "unclosed or missing statements";
    return ::testing::AssertionSuccess();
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
        : root(fs::temp_directory_path() /
               ("qx-export-" + std::to_string(::getpid()) + "-" +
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
    void TwoControls()
    {
        Named(0, 4, "Name", "Name:", "The \"name\" of it");
        Named(-20, 5, "Path", "C:\\path", "Where");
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
        const auto calls = RunIn(folder, "/usr/bin/python3 -c 'import generated, kx; generated.CreateDialog(); "
                                         "print(\" \".join(kx.calls))'");
        ASSERT_TRUE(calls.has_value());
        if (builds)
            EXPECT_NE(calls->find("CreateLayout"), std::string::npos) << *calls;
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
            ScriptChecks::KestrinAccepts(ReadFile(script));
        else
            CheckPython(script);
        if (c.side)
        {
            CheckRez(root / folder / "Dlg.r");
            EXPECT_NE(ReadFile(root / folder / "Dlg.r").find(std::string("\"Dlg.") + Ext(c.driver) + "\";"),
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
    for (const EDriver driver : {EDriver::Kestrin, EDriver::Python})
        for (const std::string& locked : {std::string("Dlg.") + Ext(driver), std::string("Dlg.r")})
        {
            SCOPED_TRACE(locked);
            const fs::path path = root / locked;
            std::ofstream(path) << "old\n";
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            const std::size_t alerts = host.Dialogs().Alerts().size();
            host.Filing().QueueChooserAnswer("Dlg");
            RunExport(driver);
            ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1); // no question asked
            EXPECT_EQ(host.Dialogs().Alerts().back().text,
                      "The file is locked and cannot be written: " + path.string());
            EXPECT_EQ(Files(), std::vector<std::string>{locked});
            EXPECT_EQ(ReadFile(path), "old\n");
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
        {[](D& d) {
             d.fHelpStringsInTable = true;
             d.fHelpStringsStartID = 40000;
         },
         "40000"},
        {[](D& d) {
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
                      std::string("This string list ID is outside 1 to 32767 and cannot be stored: ") + c.named);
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

TEST_F(ScriptExportTest, AScriptFileThatCannotBeOpenedEndsTheExportWithAnAlert)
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
            EXPECT_EQ(AlertTexts().back(), "The script file could not be written: " + script.string());
            fs::remove_all(script);
        }
    EXPECT_EQ(host.Filing().ChooserRuns().size(), 4u); // the plug-in chooser never ran
    EXPECT_EQ(Files(), std::vector<std::string>{"lib.kxo"});
    EXPECT_TRUE(PlugInLists().empty());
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
        const V helps{lists[1].strings.size() > 5 ? lists[1].strings[5] : "", "", "", "The \"name\" of it", "Where"};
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
            EXPECT_NE(ReadFile(root / "Dlg.kx").find("kHelpStrTableID"), std::string::npos);
        }
    }
}
