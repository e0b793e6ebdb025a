// Every export of the dialog builder with a failure at every step: each write,
// close and rename of the host's files fails in turn (a full disk, a failing
// device).
// Nothing crashes; a file that could not be written keeps its old bytes and a
// critical alert names it; every other file is its old self or its new one
// whole, never a cut one.
#include "../BuilderFixture.h"
#include "DialogBuilder/Library/KXExporter/ExportKXScript.h"
#include "DialogBuilder/Library/KXExporter/ExportPYScript.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporter.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Filing/ScriptFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace DialogBuilder::Library;
using DialogBuilder::Library::Serializator::CXMLSerializator;
namespace fs = std::filesystem;

namespace
{
std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under a folder with its bytes, by path relative to it.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = FileBytes(entry.path());
    return files;
}

std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 8;
    t.tm_hour = 7;
    return t;
}

// One export as the user runs it: the answers it needs queued, then the command.
struct SExport
{
    const char* name;
    std::vector<std::string> files; // what it writes, under the root
    std::function<void(StandIn::HostSession&)> run;
};

void ScriptAnswers(StandIn::HostSession& host, const char* script, int16_t form, bool plugIn)
{
    host.Filing().QueueChooserAnswer(script);
    host.Dialogs().QueueAlertAnswer(form);
    if (plugIn) host.Filing().QueueChooserAnswer("lib.kxo");
}

const std::vector<SExport>& Exports()
{
    using namespace DialogBuilder::Library::KXExporter;
    static const std::vector<SExport> exports = {
        {"Kestrin, plug-in form",
         {"Dlg.kx", "lib.kxo"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 1, true);
             CExportKXScript().Export();
         }},
        {"Kestrin, legacy form",
         {"Dlg.kx", "Dlg.r"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 0, false);
             CExportKXScript().Export();
         }},
        {"Kestrin, self-contained",
         {"Dlg.kx"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.kx", 2, false);
             CExportKXScript().Export();
         }},
        {"Python, plug-in form",
         {"Dlg.py", "lib.kxo"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.py", 1, true);
             CExportPYScript().Export();
         }},
        {"Python, legacy form",
         {"Dlg.py", "Dlg.r"},
         [](StandIn::HostSession& host)
         {
             ScriptAnswers(host, "Dlg.py", 0, false);
             CExportPYScript().Export();
         }},
        {"C++",
         {"Dlg.h", "Dlg.cpp"},
         [](StandIn::HostSession& host)
         {
             host.Filing().QueueChooserAnswer("Dlg.cpp");
             QXFCExporter::CQXFCExporter().Export();
         }},
        {"layout XML",
         {"layout.xml"},
         [](StandIn::HostSession& host)
         {
             host.Filing().QueueChooserAnswer("layout.xml");
             CXMLSerializator().ExportCurrentLayer();
         }},
        {"test script",
         {"scratch/_DialogBuilder6Test.kx"},
         [](StandIn::HostSession&) { CExportTestScript().Export(false); }},
    };
    return exports;
}

const std::string kOldPlugIn = R"({"lists": [{"name": "Other", "id": 12000, "strings": ["kept"]}]})"
                               "\n";

class ExportFaultTest : public BuilderTest
{
protected:
    ExportFaultTest()
        : root(fs::temp_directory_path() / ("qx-faults-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock(0, FixedTime())
    {
        fs::remove_all(root);
        fs::create_directories(root);
        host.Filing().SetRoot(root);
        for (int i = 0; i < 12; ++i)
        {
            const Handle h = Control(i % 2 == 0 ? "kStaticText" : "kCheckBox", 0, -20.0 * i,
                                     ("Item" + std::to_string(i)).c_str());
            P(h).SetParamLong("id", 4 + i);
            Set(h, "label", ("Label \"" + std::to_string(i) + "\"").c_str());
            P(h).ResetObject();
        }
        DialogBuilder::Controls::CLayoutData data;
        data.ReadData(layer);
        data.fDialogName = "Dlg";
        data.fStringsStartID = 11000;
        data.fHelpStringsStartID = 11001;
        data.SaveData(layer);
    }
    ~ExportFaultTest() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The files an export writes, each with old bytes of its own.
    std::map<std::string, std::string> PlaceOldFiles(const SExport& e)
    {
        fs::remove_all(root);
        fs::create_directories(root / "scratch");
        std::map<std::string, std::string> old;
        for (const std::string& file : e.files)
        {
            old[file] = file == "lib.kxo" ? kOldPlugIn : "old " + file + "\n";
            std::ofstream(root / file, std::ios::binary) << old[file];
        }
        return old;
    }

    // Answers an export stopped early never asked for are not the next one's.
    void Run(const SExport& e)
    {
        e.run(host);
        while (!host.Filing().NextChooserAnswer().empty())
            continue;
    }

    std::vector<std::string> CriticalAlerts(std::size_t from)
    {
        std::vector<std::string> texts;
        const auto& alerts = host.Dialogs().Alerts();
        for (std::size_t i = from; i < alerts.size(); ++i)
            if (alerts[i].kind == StandIn::AlertRecord::Kind::Critical)
                texts.push_back(alerts[i].text + " " + alerts[i].advice);
        return texts;
    }

    fs::path root;
    DialogBuilder::Library::KXExporter::CScriptClock::CFixed clock;
};

TEST_F(ExportFaultTest, AFailingWriteCloseOrRenameKeepsTheOldFileAndAnAlertNamesIt)
{
    for (const SExport& e : Exports())
    {
        SCOPED_TRACE(e.name);
        // A clean run gives the new files and counts the steps.
        PlaceOldFiles(e);
        host.Filing().Faults().Clear();
        std::size_t alerts = host.Dialogs().Alerts().size();
        Run(e);
        ASSERT_TRUE(CriticalAlerts(alerts).empty()) << CriticalAlerts(alerts).front();
        const auto fresh = Snapshot(root);
        for (const std::string& file : e.files)
            ASSERT_NE(fresh.at(file).find(file == "lib.kxo" ? "Dlg" : ""), std::string::npos) << file;
        struct Step
        {
            StandIn::FileStep step;
            int error;
            uint64_t count;
        };
        StandIn::FaultPlan& faults = host.Filing().Faults();
        const Step steps[] = {
            {StandIn::FileStep::Write, ENOSPC, faults.Count(StandIn::FileStep::Write)},
            {StandIn::FileStep::Close, EIO, faults.Count(StandIn::FileStep::Close)},
            {StandIn::FileStep::Rename, ENOSPC, faults.Count(StandIn::FileStep::Rename)},
        };
        ASSERT_EQ(steps[2].count, e.files.size());
        for (const Step& step : steps)
            for (uint64_t n = 1; n <= step.count; ++n)
            {
                SCOPED_TRACE("step " + std::to_string(int(step.step)) + " #" + std::to_string(n));
                const auto old = PlaceOldFiles(e);
                host.Filing().TakeProblems();
                faults.Clear();
                faults.FailAt(step.step, n, step.error);
                alerts = host.Dialogs().Alerts().size();
                Run(e);
                faults.Clear();

                const auto problems = host.Filing().TakeProblems();
                ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(CriticalAlerts(alerts));
                const auto now = Snapshot(root);
                std::string failed;
                for (const std::string& file : e.files)
                {
                    if (problems[0].find((root / file).string()) != std::string::npos) failed = file;
                    const std::string& bytes = now.at(file);
                    EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file)) << file << " is cut";
                }
                ASSERT_FALSE(failed.empty()) << problems[0];
                EXPECT_EQ(now.at(failed), old.at(failed));
                EXPECT_EQ(now.size(), fresh.size()) << "nothing left beside";
                const auto critical = CriticalAlerts(alerts);
                ASSERT_FALSE(critical.empty()) << "the failure of " << failed << " went untold";
                EXPECT_NE(critical.back().find(fs::path(failed).filename().string()), std::string::npos)
                    << critical.back();
            }
    }
}

// Every export with its nth host allocation failing, for every n it makes (the
// script forms' plug-in lists are held in host memory): it
// either gives the files a clean run gives, or tells of the failure with a
// critical alert and leaves the old bytes of what it did not replace. Never a
// file of a third kind, never a silent difference.
TEST_F(ExportFaultTest, AFailedAllocationIsTheSameOutputOrAnAlertWithTheOldFiles)
{
    for (const SExport& e : Exports())
    {
        SCOPED_TRACE(e.name);
        PlaceOldFiles(e);
        host.Memory().FailAllocation(~uint64_t{0}); // counts them, fails none
        Run(e);
        const uint64_t allocations = host.Memory().Allocations();
        host.Memory().FailAllocation(0);
        const auto fresh = Snapshot(root);
        for (uint64_t n = 1; n <= allocations; ++n)
        {
            SCOPED_TRACE("allocation #" + std::to_string(n));
            const auto old = PlaceOldFiles(e);
            host.Filing().TakeProblems();
            const std::size_t alerts = host.Dialogs().Alerts().size();
            host.Memory().FailAllocation(n);
            Run(e);
            host.Memory().FailAllocation(0);
            const auto now = Snapshot(root);
            bool same = true;
            for (const std::string& file : e.files)
            {
                const std::string& bytes = now.at(file);
                EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file)) << file << " differs from both";
                same = same && bytes == fresh.at(file);
            }
            if (!same)
            {
                EXPECT_FALSE(CriticalAlerts(alerts).empty()) << "a different output went untold";
            }
            EXPECT_EQ(now.size(), fresh.size()) << "nothing left beside";
        }
    }
}

// The legacy Kestrin export of many controls in a child process, killed (SIGKILL)
// at several points of its run: the script and its resource file are each their
// old bytes or their new ones, never a cut file.
class ExportKillTest : public ExportFaultTest
{
protected:
    ExportKillTest()
    {
        for (int i = 12; i < 400; ++i)
        {
            const Handle h = Control("kEditText", 200, -20.0 * i, ("Field" + std::to_string(i)).c_str());
            P(h).SetParamLong("id", 4 + i);
            Set(h, "label", ("A label long enough to take some room, number " + std::to_string(i)).c_str());
            Set(h, "helpText", ("Help text for field " + std::to_string(i)).c_str());
        }
    }

    // Runs the export in a child, killed after `delay` (none: let it finish); true when it finished.
    bool ExportInChild(std::optional<std::chrono::microseconds> delay)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            ScriptAnswers(host, "Dlg.kx", 0, false);
            DialogBuilder::Library::KXExporter::CExportKXScript().Export();
            ::_exit(0);
        }
        EXPECT_GT(child, 0);
        if (delay)
        {
            std::this_thread::sleep_for(*delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_F(ExportKillTest, AKilledExportLeavesTheOldFileOrTheNewOneNeverACutOne)
{
    const SExport legacy{"Kestrin, legacy form", {"Dlg.kx", "Dlg.r"}, {}};
    PlaceOldFiles(legacy);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(ExportInChild(std::nullopt));
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const auto fresh = Snapshot(root);
    ASSERT_GT(fresh.at("Dlg.kx").size(), 100000u);
    int cut = 0, kept = 0;
    for (int point = 1; point <= 8; ++point)
    {
        const auto old = PlaceOldFiles(legacy);
        const bool finished = ExportInChild(whole * point / 9);
        const auto now = Snapshot(root);
        for (const std::string& file : legacy.files)
        {
            const std::string& bytes = now.at(file);
            EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file))
                << file << " is cut at " << bytes.size() << " bytes, killed at " << point << "/9";
            cut += bytes != old.at(file) && bytes != fresh.at(file);
            kept += !finished && bytes == old.at(file);
        }
        // What a killed writer had begun stays beside, under a hidden name of its own.
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(fresh.count(name) != 0 || name.rfind(".qxwrite-", 0) == 0) << name;
    }
    EXPECT_EQ(cut, 0);
    EXPECT_GT(kept, 0) << "no kill came before the files were replaced";
}
} // namespace
