// The reference database of 2,000, 5,000 and 20,000 entries: Load with every
// entry parsed (what the editor's list and every export do) and Save, beside a
// bare libxml2 parse and write of the same file; the stamp of the database
// that a save compares, beside the same parse; the database opened as
// `qxhost reference` opens it, stamps and all, at 280, 2,800 and 20,000
// entries (ten and a hundred times the sample's 28, and the size the load is
// held to: within twice the parse); and the whole road of
// `qxhost reference wiki` for one name, beside the same parse.
//
// Each of our rows also times its peer in the same iterations, alternating
// which goes first, so that a change in the machine's load between rows cannot
// decide the ratio: "libxml2" is the peer's time per iteration in ms, "x_libxml2"
// ours over the peer's. The plain peer rows give the peer's own fit. The
// `qxhost reference` roads' rows time both in the thread's CPU time.
//
// Freed memory stays in the process, and one untimed run of each precedes the
// clock: under this machine's virtualisation a page fault costs microseconds,
// and whether the allocator hands a freed tree back to the system (to fault it
// in again on the next iteration) depends on what else lies at the top of the
// heap, not on the code measured.
#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "Filing/FileIdentifier.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/FileStamp.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "Runner/ReferenceJobs.h"
#include "Runner/RunnerTools.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{
namespace fs = std::filesystem;

// A database of `count` entries of every field and three parameters, each
// named apart, as the exports require.
std::string Database(int64_t count)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<KestrinReference>\n";
    for (int64_t i = 0; i < count; ++i)
    {
        const std::string n = std::to_string(i);
        xml += "  <Item>\n    <Name>Entry" + n +
               "</Name>\n    <ChangedDate>2011:03:04T05:06:00</ChangedDate>\n"
               "    <Version>1200</Version>\n    <OldVersion Mode=\"AsWarning\">0900</OldVersion>\n"
               "    <Category>Category " +
               std::to_string(i % 40) +
               "</Category>\n    <Type>Function</Type>\n"
               "    <ReturnType>REAL</ReturnType>\n    <Description>The description of entry " +
               n +
               ", caf\xE9 and [[p:1]].</Description>\n    <ShortDesc>Short.</ShortDesc>\n"
               "    <Result>The result.</Result>\n    <ID>" +
               n + "</ID>\n    <IDName>funcEntry" + n + "</IDName>\n    <InternalFunctionName>MP_Entry" + n +
               "</InternalFunctionName>\n"
               "    <Implemented>True</Implemented>\n    <Params>\n";
        for (const auto& [name, type] : {std::pair("first", "realMode"), std::pair("second", "handleMode"),
                                         std::pair("third", "rVarMode")})
            xml += std::string("      <Param>\n        <Name>") + name + "</Name>\n        <Type>" + type +
                   "</Type>\n        <Desc>A parameter.</Desc>\n      </Param>\n";
        xml += "    </Params>\n  </Item>\n";
    }
    return xml + "</KestrinReference>\n";
}

class ReferenceSession
{
public:
    explicit ReferenceSession(int64_t count)
    {
        std::string pattern = (fs::temp_directory_path() / "qx-reference-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        path = folder / "Kestrin Reference.xml";
        std::ofstream(path, std::ios::binary) << Database(count);
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        host.Filing().SetRoot(folder);
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
    }
    ~ReferenceSession()
    {
        QXFC::ResetModuleGlobals();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    void Open(KXFR::Data::CItemsProvider& provider, const fs::path& file)
    {
        auto* identifier = new StandIn::FileIdentifier(host.Filing());
        identifier->SetFullPath(file.c_str());
        provider.SetFileID(identifier);
        identifier->Release();
    }

    fs::path folder;
    fs::path path;
    StandIn::HostSession host;
};

using Clock = std::chrono::steady_clock;

// Seconds on the wall clock, or of this thread's CPU time, which other work
// sharing the core does not advance.
double Seconds(bool cpuTime)
{
    if (!cpuTime) return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times `ours` and `peer` in every iteration, the iteration's time being ours;
// `prepare` runs before each run of ours, off the clock.
template <class Ours, class Peer, class Prepare = void (*)()>
void SideBySide(
    benchmark::State& state, Ours ours, Peer peer, Prepare prepare = [] {}, bool cpuTime = false)
{
    prepare();
    if (!ours() || !peer())
    {
        state.SkipWithError("the untimed first run failed");
        return;
    }
    const auto timed = [cpuTime](auto run)
    {
        const double start = Seconds(cpuTime);
        const bool ok = run();
        return std::pair(Seconds(cpuTime) - start, ok);
    };
    double oursTotal = 0, peerTotal = 0;
    bool peerFirst = false;
    for (auto _ : state)
    {
        std::pair<double, bool> peerRun;
        if (peerFirst) peerRun = timed(peer);
        prepare();
        const auto [oursTime, ok] = timed(ours);
        if (!ok) state.SkipWithError("our run failed");
        if (!peerFirst) peerRun = timed(peer);
        if (!peerRun.second) state.SkipWithError("the peer's run failed");
        const double peerTime = peerRun.first;
        peerFirst = !peerFirst;
        state.SetIterationTime(oursTime);
        oursTotal += oursTime;
        peerTotal += peerTime;
    }
    state.counters["libxml2"] = benchmark::Counter(peerTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["x_libxml2"] = peerTotal > 0 ? oursTotal / peerTotal : 0;
    state.SetComplexityN(state.range(0));
}

bool LoadAll(ReferenceSession& session)
{
    KXFR::Data::CItemsProvider provider;
    session.Open(provider, session.path);
    if (!provider.Load(nullptr)) return false;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        benchmark::DoNotOptimize(provider.GetItemData(i).GetParamsCount());
    return true;
}

bool BareParse(const fs::path& path)
{
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
    return document != nullptr;
}

void BM_ReferenceLoadAll(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    SideBySide(
        state, [&] { return LoadAll(session); }, [&] { return BareParse(session.path); });
}

void BM_LibXml2Parse(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    BareParse(session.path);
    for (auto _ : state)
        if (!BareParse(session.path)) state.SkipWithError("libxml2 refused the file");
    state.SetComplexityN(state.range(0));
}

void BM_ReferenceSave(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    KXFR::Data::CItemsProvider provider;
    session.Open(provider, session.path);
    if (!provider.Load(nullptr)) state.SkipWithError("load failed");
    session.Open(provider, session.folder / "written.xml");
    provider.Sort(7); // every entry parsed before the clock runs
    xmlDocPtr document = xmlReadFile(session.path.c_str(), nullptr, XML_PARSE_NONET);
    const fs::path bare = session.folder / "bare.xml";
    SideBySide(
        state, [&] { return provider.Save(nullptr); },
        [&] { return xmlSaveFormatFileEnc(bare.c_str(), document, "UTF-8", 1) > 0; });
    xmlFreeDoc(document);
}

void BM_LibXml2Write(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    xmlDocPtr document = xmlReadFile(session.path.c_str(), nullptr, XML_PARSE_NONET);
    const fs::path out = session.folder / "bare.xml";
    xmlSaveFormatFileEnc(out.c_str(), document, "UTF-8", 1);
    for (auto _ : state)
        if (xmlSaveFormatFileEnc(out.c_str(), document, "UTF-8", 1) <= 0)
            state.SkipWithError("the write failed");
    xmlFreeDoc(document);
    state.SetComplexityN(state.range(0));
}

// A road of `qxhost reference`, as qxhost plays it. Each run has a host session
// of its own, as each qxhost run has, made (and the last one ended) off the
// clock; what the road prints goes to /dev/null.
class ReferenceRoad
{
public:
    void Prepare()
    {
        fHost.reset();
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        fHost = std::make_unique<StandIn::HostSession>();
        fHost->SetEntry(&plugin_main);
    }
    template <class Road> bool Run(Road road)
    {
        std::fflush(stdout);
        const int console = ::dup(1);
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, 1);
        ::close(nothing);
        const bool ok = road(*fHost);
        std::fflush(stdout);
        ::dup2(console, 1);
        ::close(console);
        return ok;
    }
    ~ReferenceRoad()
    {
        fHost.reset();
        QXFC::ResetModuleGlobals();
    }

private:
    std::unique_ptr<StandIn::HostSession> fHost;
};

// What every `qxhost reference` does before its export: the command, the
// database chosen, its folder's lock taken, the database and its translations
// read and stamped for a save, the editor shown with its list and category
// popup; then Cancel. Whole when the editor showed and nothing was alerted.
bool OpenAndCancel(StandIn::HostSession& host, const fs::path& database)
{
    constexpr int16_t kEditorLayout = 22000;
    host.Filing().SetRoot(database.parent_path());
    host.Filing().QueueChooserAnswer(database.filename().string());
    bool editorShown = false;
    host.Dialogs().SetScriptWriter(
        [&](const StandIn::DialogLayout& layout)
        {
            editorShown = editorShown || layout.resource == kEditorLayout;
            return std::optional<StandIn::DialogScript>(StandIn::DialogScript().Cancel());
        });
    StandIn::ExtensionHost::Extension& command = StandIn::CreateNamed(
        host, "KXFuntionReferenceMenu", Quadrix::Extension::GROUPID_ExtensionMenu, "menu command");
    host.Extensions().ChooseMenuItem(command, 0);
    const int finished = StandIn::Finish(host, command);
    host.Dialogs().SetScriptWriter({});
    return editorShown && finished == StandIn::kExitOK && host.Dialogs().Alerts().empty();
}

void BM_ReferenceOpenRoad(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    ReferenceRoad road;
    SideBySide(
        state,
        [&]
        { return road.Run([&](StandIn::HostSession& host) { return OpenAndCancel(host, session.path); }); },
        [&] { return BareParse(session.path); }, [&] { road.Prepare(); }, true);
}

// The stamp a save compares, of the database alone: its bytes read through the
// host and hashed, beside the parse of the same bytes.
void BM_ReferenceStamp(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
    file.Query(Quadrix::Filing::IID_FileIdentifier);
    file->SetFullPath(session.path.c_str());
    const uintmax_t size = fs::file_size(session.path);
    const auto stamp = [&]
    {
        const QXFC::Tools::SFileStamp taken = QXFC::Tools::StampOf(file.Get());
        benchmark::DoNotOptimize(taken.fHash);
        return taken.fExists && !taken.fUnreadable && taken.fSize == size;
    };
    SideBySide(
        state, stamp, [&] { return BareParse(session.path); }, [] {}, true);
}

// The whole `reference wiki` road for one name: the open above, then the export
// button and its choices, every entry parsed, the entries sorted, one page
// written, then Cancel.
void BM_ReferenceWikiRoad(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    // Beside the database's folder, which the road admits read only.
    const fs::path out = session.folder.string() + "-out";
    fs::create_directories(out);
    {
        ReferenceRoad road;
        const auto wiki = [&](StandIn::HostSession& host)
        {
            return StandIn::RunReference(host, {"wiki", session.path.string(), out.string(), "--names",
                                                "Entry7"}) == StandIn::kExitOK;
        };
        SideBySide(
            state, [&] { return road.Run(wiki); }, [&] { return BareParse(session.path); },
            [&] { road.Prepare(); }, true);
    }
    std::error_code error;
    fs::remove_all(out, error);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
} // namespace

BENCHMARK(BM_ReferenceLoadAll)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_LibXml2Parse)->Apply(Sizes);
BENCHMARK(BM_ReferenceSave)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_LibXml2Write)->Apply(Sizes);
BENCHMARK(BM_ReferenceStamp)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_ReferenceOpenRoad)
    ->Arg(280)
    ->Arg(2800)
    ->Arg(20000)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->UseManualTime();
BENCHMARK(BM_ReferenceWikiRoad)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->UseManualTime();
