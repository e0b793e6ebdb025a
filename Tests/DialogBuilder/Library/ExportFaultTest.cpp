// Every export of the dialog builder with a failure at every step: each write,
// close and rename of the host's files fails in turn (a full disk, a failing
// device).
// Nothing crashes; a file that could not be written keeps its old bytes and a
// critical alert names it; a failed write, close or scratch rename replaces no
// file of the set, and every other file is its old self or its new one whole,
// never a cut one. A move failing after others took their places leaves the
// set to its journal, which the next export finishes.
#include "ExportFixture.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/Tools/XMLNodeRef.h"
#include "Support/KilledChild.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <set>

namespace
{
using namespace BuilderExports;
using ExportFaultTest = ExportFilesTest;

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
        // Each file of a set is renamed twice: whole beside its target, then into its place.
        ASSERT_GE(steps[2].count, e.files.size());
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
                const auto critical = CriticalAlerts(alerts);
                ASSERT_FALSE(critical.empty()) << "the failure went untold: " << problems[0];
                // A move of a set of several, after others took their places: the
                // failed file waits under the journal, the alert says which, and the
                // next export finishes the set first.
                if (step.step == StandIn::FileStep::Rename && e.files.size() > 1 &&
                    n + e.files.size() > step.count)
                {
                    std::string waiting;
                    for (const std::string& file : e.files)
                        if (now.at(file) == old.at(file))
                            waiting = file;
                        else
                            EXPECT_EQ(now.at(file), fresh.at(file)) << file;
                    ASSERT_FALSE(waiting.empty()) << "no file waits";
                    EXPECT_EQ(now.count(QXFC::Tools::COutputSet::kJournalName), 1u);
                    EXPECT_EQ(now.size(), fresh.size() + 2) << "the journal and one scratch file stay";
                    EXPECT_NE(
                        critical.back().find("Waiting: " + fs::path(waiting).filename().string() + " ("),
                        std::string::npos)
                        << critical.back();
                    alerts = host.Dialogs().Alerts().size();
                    Run(e);
                    EXPECT_TRUE(CriticalAlerts(alerts).empty()) << CriticalAlerts(alerts).front();
                    EXPECT_EQ(Snapshot(root), fresh);
                    continue;
                }
                // The host names the file it was writing (for a set, the scratch file
                // beside a target); the alert names the target.
                std::string failed;
                for (const std::string& file : e.files)
                {
                    if (critical.back().find((root / file).string()) != std::string::npos) failed = file;
                    const std::string& bytes = now.at(file);
                    EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file)) << file << " is cut";
                }
                ASSERT_FALSE(failed.empty()) << critical.back();
                EXPECT_EQ(now.at(failed), old.at(failed));
                // Until the files take their places nothing of the set is replaced;
                // only the move of a set of one can fail after the scratch files are whole.
                for (const std::string& file : e.files)
                    EXPECT_EQ(now.at(file), old.at(file)) << file << " was replaced, " << failed << " not";
                EXPECT_EQ(now.size(), fresh.size()) << "nothing left beside";
                EXPECT_NE(critical.back().find(fs::path(failed).filename().string()), std::string::npos)
                    << critical.back();
            }
    }
}

// An export into a folder holding a set of its own killed as its files were
// to take their places: the export finishes it first and tells so, naming the
// files; when a file of it cannot take its place, the export refuses with a
// critical alert naming the journal and the file, writes nothing, and the
// export after the cause is gone finishes it.
TEST_F(ExportFaultTest, AnExportIntoAFolderHoldingAKilledSetTellsWhatItFinishedOrRefuses)
{
    StandIn::FaultPlan& faults = host.Filing().Faults();
    for (const SExport& e : Exports())
    {
        if (e.files.size() < 2) continue; // a set of one has no journal
        SCOPED_TRACE(e.name);
        PlaceOldFiles(e);
        faults.Clear();
        Run(e);
        const auto fresh = Snapshot(root);
        // The files take their places in the last renames.
        const uint64_t firstMove = faults.Count(StandIn::FileStep::Rename) - e.files.size() + 1;
        const auto kill = [&]
        {
            const auto old = PlaceOldFiles(e);
            faults.Clear();
            faults.FailAt(StandIn::FileStep::Rename, firstMove, StandIn::FaultPlan::kProcessKilled);
            EXPECT_FALSE(KilledChild::Run([&] { Run(e); }, std::nullopt));
            faults.Clear();
            EXPECT_TRUE(fs::exists(root / QXFC::Tools::COutputSet::kJournalName));
            return old;
        };
        // The alerts about the folder's settling, among the export's own notices.
        const auto alertsSince = [&](std::size_t from)
        {
            std::vector<StandIn::AlertRecord> settling;
            const auto& all = host.Dialogs().Alerts();
            for (std::size_t i = from; i < all.size(); ++i)
                if (all[i].text.find("interrupted in this folder") != std::string::npos)
                    settling.push_back(all[i]);
            return settling;
        };

        kill();
        std::size_t from = host.Dialogs().Alerts().size();
        Run(e);
        auto told = alertsSince(from);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, StandIn::AlertRecord::Kind::Inform);
        EXPECT_EQ(
            told[0].text.rfind("Files of a save or export interrupted in this folder, finished first: " +
                                   std::to_string(e.files.size()) + ".",
                               0),
            0u)
            << told[0].text;
        EXPECT_NE(told[0].advice.find("Finished: " + e.files[0]), std::string::npos) << told[0].advice;
        EXPECT_TRUE(CriticalAlerts(from).empty()) << CriticalAlerts(from).front();
        EXPECT_EQ(Snapshot(root), fresh);

        // The file system fails the first move of the finish (the exports refuse a
        // read-only file before they compose anything).
        const auto old = kill();
        const auto before = Snapshot(root);
        faults.FailAt(StandIn::FileStep::Rename, 1, EIO);
        from = host.Dialogs().Alerts().size();
        Run(e);
        faults.Clear();
        host.Filing().TakeProblems();
        told = alertsSince(from);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, StandIn::AlertRecord::Kind::Critical);
        EXPECT_EQ(
            told[0].text.rfind(
                "Files of a save or export interrupted in this folder that could not take their places: 1.",
                0),
            0u)
            << told[0].text;
        EXPECT_NE(told[0].advice.find((root / QXFC::Tools::COutputSet::kJournalName).string()),
                  std::string::npos)
            << told[0].advice;
        EXPECT_NE(told[0].advice.find("Not in place: " + e.files[0] + " ("), std::string::npos)
            << told[0].advice;
        // The killed set's other file took its place; the one kept out waits in its
        // scratch file with the journal, and nothing else was written.
        const auto kept = Snapshot(root);
        const std::string waiting = ".qxwrite-s0." + fs::path(e.files[0]).filename().string();
        EXPECT_EQ(kept.at(e.files[0]), old.at(e.files[0]));
        EXPECT_TRUE(kept.count(waiting) == 1 && kept.at(waiting) == before.at(waiting));
        EXPECT_TRUE(kept.count(QXFC::Tools::COutputSet::kJournalName) == 1);
        EXPECT_EQ(kept.at(e.files[1]), fresh.at(e.files[1]));
        std::set<std::string> names;
        for (const auto& [name, bytes] : kept)
            names.insert(name);
        EXPECT_EQ(names, (std::set<std::string>{e.files[0], e.files[1], waiting,
                                                QXFC::Tools::COutputSet::kJournalName}));

        from = host.Dialogs().Alerts().size();
        Run(e);
        EXPECT_TRUE(CriticalAlerts(from).empty()) << CriticalAlerts(from).front();
        told = alertsSince(from);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, StandIn::AlertRecord::Kind::Inform);
        EXPECT_EQ(Snapshot(root), fresh);
    }
}

// The Kestrin export of a thousand controls in a child process, killed
// (SIGKILL) at several points of its run: the script and the file holding its
// texts (the legacy resource file, the plug-in file) are one set, after the
// next export's first step the old pair or the new one, never a cut file nor
// one of each.
class ExportKillTest : public ExportFaultTest
{
protected:
    ExportKillTest()
    {
        // Imported as one layout, as a user brings a large one in: made one by one,
        // the controls would take most of the test's time.
        using DialogBuilder::Library::Serializator::CXMLSerializator;
        TXString exported;
        EXPECT_TRUE(CXMLSerializator().ExportCurrentLayer(exported));
        std::string text = exported.GetCharPtr();
        text.erase(text.find("<Controls>"));
        text += "<Controls>\n";
        for (int i = 12; i < 1000; ++i)
        {
            const std::string n = std::to_string(i);
            text += "<Control name=\"DialogBuilderControl\" x=\"200mm\" y=\"" + std::to_string(-20 * i) +
                    "mm\"><Parameter Name=\"type\">kEditTextBox</Parameter><Parameter Name=\"id\">" +
                    std::to_string(4 + i) + "</Parameter><Parameter Name=\"constName\">Field" + n +
                    "</Parameter><Parameter Name=\"label\">A label long enough to take some room, number " +
                    n + "</Parameter><Parameter Name=\"helpText\">Help text for field " + n +
                    "</Parameter></Control>\n";
        }
        text += "</Controls>\n</DialogBuilder>\n";
        TXString layout;
        layout.SetEqual(text.data(), static_cast<uint32_t>(text.size()));
        EXPECT_TRUE(CXMLSerializator().ImportCurrentLayer(layout));
        EXPECT_EQ(OnLayer("DialogBuilderControl").size(), 1000u);
    }

    std::unique_ptr<Quadrix::Filing::IFolderIdentifier, QXFC::Tools::QXUnknownReleaser> Folder()
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((root / "Dlg.kx").c_str());
        Quadrix::Filing::IFolderIdentifier* folder = nullptr;
        file->GetFolder(&folder);
        return std::unique_ptr<Quadrix::Filing::IFolderIdentifier, QXFC::Tools::QXUnknownReleaser>(folder);
    }

    // Runs the export in a child, killed after `delay` (none: let it finish); true when it finished.
    bool ExportInChild(int16_t form, std::optional<std::chrono::microseconds> delay)
    {
        return KilledChild::Run(
            [&]
            {
                ScriptAnswers(host, "Dlg.kx", form, form == 1);
                DialogBuilder::Library::KXExporter::CExportKXScript().Export();
            },
            delay);
    }
};

TEST_F(ExportKillTest, AKilledExportLeavesTheOldSetOrTheNewOneNeverACutFileNorAMix)
{
    struct Form
    {
        SExport set;
        int16_t answer;
    };
    const Form forms[] = {{{"Kestrin, legacy form", {"Dlg.kx", "Dlg.r"}, {}}, 0},
                          {{"Kestrin, plug-in form", {"Dlg.kx", "lib.kxo"}, {}}, 1}};
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.set.name);
        const SExport& e = form.set;
        PlaceOldFiles(e);
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(ExportInChild(form.answer, std::nullopt));
        const auto whole =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        const auto fresh = Snapshot(root);
        ASSERT_GT(fresh.at("Dlg.kx").size(), 100000u);
        ASSERT_NE(fresh.at(e.files[1]), PlaceOldFiles(e).at(e.files[1]));
        const auto isSet = [&](const auto& now, const auto& set)
        {
            return std::all_of(e.files.begin(), e.files.end(),
                               [&](const std::string& file) { return now.at(file) == set.at(file); });
        };
        int cut = 0, kept = 0;
        for (int point = 1; point <= 8; ++point)
        {
            const auto old = PlaceOldFiles(e);
            const bool finished = ExportInChild(form.answer, whole * point / 9);
            const auto now = Snapshot(root);
            for (const std::string& file : e.files)
            {
                const std::string& bytes = now.at(file);
                EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file))
                    << file << " is cut at " << bytes.size() << " bytes, killed at " << point << "/9";
                cut += bytes != old.at(file) && bytes != fresh.at(file);
            }
            // What a killed writer had begun stays beside, under a hidden name of its
            // own, as may its lock (held by no one once the writer is gone).
            for (const auto& [name, bytes] : now)
                EXPECT_TRUE(fresh.count(name) != 0 || name.rfind(".qxwrite-", 0) == 0 ||
                            name.rfind(".qxexport.", 0) == 0)
                    << name;
            // A kill while the files took their places is finished by the next export into the folder.
            QXFC::Tools::SweepInterruptedWrites(Folder().get());
            const auto swept = Snapshot(root);
            EXPECT_TRUE(isSet(swept, old) || isSet(swept, fresh))
                << "one of each, killed at " << point << "/9";
            kept += !finished && isSet(swept, old);
        }
        EXPECT_EQ(cut, 0);
        EXPECT_GT(kept, 0) << "no kill came before the files were replaced";
        // A later run writes the set and leaves nothing of the killed ones beside it.
        ASSERT_TRUE(ExportInChild(form.answer, std::nullopt));
        EXPECT_EQ(Snapshot(root), fresh);
    }
}
} // namespace
