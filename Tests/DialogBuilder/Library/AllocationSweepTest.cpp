// The dialog builder's exports and the layout import with their nth allocation
// failing (a host handle or block, or a block of the module's own partition,
// where its long texts live), n swept over the allocations a clean run makes: a run
// either gives exactly what the clean run gives, or tells of its failure with a
// critical alert and leaves the old bytes of every file it did not replace (an
// import: the drawing as it was). Never a third kind of result, never a silent
// difference.
#include "ExportFixture.h"
#include "QXMM/QXMMControl.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace BuilderExports;

// Every n when the run is short; else the first and last `ends` (where a
// document is read and where the new controls regenerate) and every kth between,
// so a sweep stays within `runs` runs whatever the count.
std::vector<uint64_t> SweepPoints(uint64_t count, uint64_t runs, uint64_t ends)
{
    std::set<uint64_t> points;
    const uint64_t stride = count <= runs ? 1 : (count + runs - 2 * ends - 1) / (runs - 2 * ends);
    for (uint64_t n = 1; n <= count; n += stride)
        points.insert(n);
    for (uint64_t n = 1; n <= std::min(ends, count); ++n)
    {
        points.insert(n);
        points.insert(count + 1 - n);
    }
    return {points.begin(), points.end()};
}

// The first line where two texts differ, for a short failure message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t line = 0, at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        line += a[at++] == '\n';
    const auto lineOf = [&](const std::string& text)
    {
        const std::size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    return "line " + std::to_string(line + 1) + ": \"" + lineOf(a) + "\" against \"" + lineOf(b) + "\"";
}

class AllocationSweepTest : public ExportFilesTest
{
protected:
    ~AllocationSweepTest() override { StandIn::QXMMControl::Reset(); }

    // Counts the module's own allocations of one run, failing the nth (none for 0).
    static uint64_t ModuleCounted(uint64_t n, const std::function<void()>& run)
    {
        StandIn::QXMMControl::FailAllocation(n);
        run();
        const uint64_t made = StandIn::QXMMControl::Allocations();
        StandIn::QXMMControl::Reset();
        return made;
    }

    // Counts the host allocations of one run; the run itself is made whatever n.
    template <class Run> uint64_t Counted(uint64_t n, Run&& run)
    {
        host.Memory().FailAllocation(n == 0 ? ~uint64_t{0} : n); // all ones: counts, fails none
        run();
        const uint64_t made = host.Memory().Allocations();
        host.Memory().FailAllocation(0);
        return made;
    }

    // What the current layer holds, as its layout export shows it, each control's
    // UUID named by the control (an import may give fresh ones), and the count of
    // each kind of object on it.
    std::string Model()
    {
        TXString xml;
        EXPECT_TRUE(Serializator::CXMLSerializator().ExportCurrentLayer(xml));
        std::string text = xml.GetCharPtr();
        for (Handle h : OnLayer("DialogBuilderControl"))
        {
            const std::string uuid = Text(h, "__UUID");
            if (uuid.empty()) continue;
            for (std::size_t at = text.find(uuid); at != std::string::npos; at = text.find(uuid, at))
                text.replace(at, uuid.size(), "<" + Text(h, "constName") + ">");
        }
        return text + "\n" + std::to_string(OnLayer("DialogBuilderControl").size()) + " controls, " +
               std::to_string(OnLayer("Dialog Builder Link").size()) + " links, " +
               std::to_string(drawing.Find(layer)->members.size()) + " objects";
    }

    // A new current layer holding a control of its own, for an import to go into.
    void FreshTarget(const std::string& name)
    {
        layer = Layer(name.c_str());
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        Set(Control("kPushButton", 0, 90, "kAlreadyThere"), "label", "Already there");
    }

    // Each export run clean, then with its nth allocation failing for n swept over
    // what the clean run made: either the clean run's files, or a critical alert
    // with every file old-whole or new-whole, and nothing left beside.
    using Counter = std::function<uint64_t(uint64_t n, const std::function<void()>& run)>;
    void SweepEachExport(const char* memory, const Counter& counted, uint64_t runs, uint64_t ends)
    {
        const auto started = std::chrono::steady_clock::now();
        for (const SExport& e : Exports())
        {
            SCOPED_TRACE(e.name);
            PlaceOldFiles(e);
            const uint64_t allocations = counted(0, [&] { Run(e); });
            const auto fresh = Snapshot(root);
            for (const std::string& file : e.files)
                ASSERT_NE(fresh.at(file), "old " + file + "\n") << "a clean run replaces " << file;
            for (const uint64_t n : SweepPoints(allocations, runs, ends))
            {
                SCOPED_TRACE(std::string(memory) + " allocation #" + std::to_string(n) + " of " +
                             std::to_string(allocations));
                const auto old = PlaceOldFiles(e);
                host.Filing().TakeProblems();
                const std::size_t alerts = host.Dialogs().Alerts().size();
                counted(n, [&] { Run(e); });
                const auto now = Snapshot(root);
                const bool told = !CriticalAlerts(alerts).empty();
                for (const std::string& file : e.files)
                {
                    const std::string& bytes = now.at(file);
                    if (told)
                        EXPECT_TRUE(bytes == old.at(file) || bytes == fresh.at(file))
                            << file << " differs from both";
                    else
                        EXPECT_TRUE(bytes == fresh.at(file)) << file << " differs and nothing was said, "
                                                             << FirstDifference(bytes, fresh.at(file));
                }
                EXPECT_EQ(now.size(), fresh.size()) << "nothing left beside";
            }
        }
        std::printf("[ sweep    ] every export, %s memory: %lld ms\n", memory,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count()));
    }

    // The import as the user runs it, from each kind of file that carries a layout,
    // into a layer that already holds a control, clean and then with its nth
    // allocation failing: the clean layout, or an alert with the drawing as it was.
    void SweepEachImport(const char* memory, const Counter& counted)
    {
        const auto started = std::chrono::steady_clock::now();
        const Handle dialog = layer;
        for (const char* source : {"layout XML", "Kestrin, self-contained", "Python, self-contained"})
        {
            SCOPED_TRACE(source);
            const SExport& e =
                *std::find_if(Exports().begin(), Exports().end(),
                              [&](const SExport& row) { return std::string(row.name) == source; });
            layer = dialog;
            QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
            PlaceOldFiles(e);
            Run(e);
            const std::string original = Model();
            const std::string file = e.files.front();
            const auto import = [&]
            {
                host.Filing().QueueChooserAnswer(file);
                Serializator::CXMLSerializator().ImportCurrentLayer();
                while (!host.Filing().NextChooserAnswer().empty())
                    continue;
            };

            FreshTarget(std::string(source) + " clean");
            const std::string empty = Model();
            std::size_t alerts = host.Dialogs().Alerts().size();
            const uint64_t allocations = counted(0, import);
            ASSERT_TRUE(CriticalAlerts(alerts).empty()) << CriticalAlerts(alerts).front();
            const std::string clean = Model();
            ASSERT_NE(clean, empty);
            for (const uint64_t n : SweepPoints(allocations, kImportRuns, kEnds))
            {
                SCOPED_TRACE(std::string(memory) + " allocation #" + std::to_string(n) + " of " +
                             std::to_string(allocations));
                FreshTarget(std::string(source) + " " + std::to_string(n));
                const std::string before = Model();
                alerts = host.Dialogs().Alerts().size();
                counted(n, import);
                const bool told = !CriticalAlerts(alerts).empty();
                const std::string now = Model();
                EXPECT_TRUE(now == (told ? before : clean))
                    << (told ? "refused but changed the drawing, " : "imported something else, ")
                    << FirstDifference(now, told ? before : clean);
            }
            // The layer the layout came from is untouched by them all.
            layer = dialog;
            QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
            EXPECT_EQ(Model(), original);
        }
        std::printf("[ sweep    ] every import, %s memory: %lld ms\n", memory,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count()));
    }

    // An import run costs about ten times an export run.
    static constexpr uint64_t kExportRuns = 300;
    static constexpr uint64_t kImportRuns = 100;
    static constexpr uint64_t kEnds = 32;
    // A script export makes about a thousand module allocations (its long texts,
    // the embedded layout line by line), each run some milliseconds: exhaustive
    // takes 16 s, so the module's are sampled harder.
    static constexpr uint64_t kModuleExportRuns = 40;
    static constexpr uint64_t kModuleEnds = 8;
};

TEST_F(AllocationSweepTest, EachExportIsTheCleanOutputOrAnAlertWithTheOldFiles)
{
    SweepEachExport(
        "host", [this](uint64_t n, const std::function<void()>& run) { return Counted(n, run); }, kExportRuns,
        kEnds);
}

// The module's own texts come from its memory partition, not the host's handles.
TEST_F(AllocationSweepTest, EachExportSurvivesTheModulesOwnAllocationFailing)
{
    SweepEachExport("module", ModuleCounted, kModuleExportRuns, kModuleEnds);
}

TEST_F(AllocationSweepTest, EachImportIsTheCleanLayoutOrAnAlertWithTheDrawingAsItWas)
{
    SweepEachImport("host", [this](uint64_t n, const std::function<void()>& run) { return Counted(n, run); });
}

TEST_F(AllocationSweepTest, EachImportSurvivesTheModulesOwnAllocationFailing)
{
    SweepEachImport("module", ModuleCounted);
}
} // namespace
