// The reference database of 2,000, 5,000 and 20,000 entries: Load with every
// entry parsed (what the editor's list and every export do) and Save, beside a
// bare libxml2 parse and write of the same file; and the whole road of
// `qxhost reference wiki` for one name, beside the same parse.
//
// Each of our rows also times its peer in the same iterations, alternating
// which goes first, so that a change in the machine's load between rows cannot
// decide the ratio: "libxml2" is the peer's time per iteration in ms, "x_libxml2"
// ours over the peer's. The plain peer rows give the peer's own fit. The
// `reference wiki` road's row times both in the thread's CPU time.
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
#include "FunctionReference/Data/CItemsProvider.h"
#include "Runner/ReferenceJobs.h"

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

// A database of `count` entries of every field and three parameters.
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
        for (const char* type : {"realMode", "handleMode", "rVarMode"})
            xml += std::string("      <Param>\n        <Name>p</Name>\n        <Type>") + type +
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

// The whole `reference wiki` road for one name, as qxhost plays it: the
// command, the database chosen and loaded, its folder searched for
// translations, the editor with its list and category popup, the export button
// and its choices, every entry parsed, the entries sorted, one page written,
// then Cancel. Each run has a host session of its own, as each qxhost run has,
// made (and the last one ended) off the clock; what the road prints goes to
// /dev/null.
class WikiRoad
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
    bool Run(const fs::path& database, const fs::path& out)
    {
        std::fflush(stdout);
        const int console = ::dup(1);
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, 1);
        ::close(nothing);
        const int status =
            StandIn::RunReference(*fHost, {"wiki", database.string(), out.string(), "--names", "Entry7"});
        std::fflush(stdout);
        ::dup2(console, 1);
        ::close(console);
        return status == 0;
    }
    ~WikiRoad()
    {
        fHost.reset();
        QXFC::ResetModuleGlobals();
    }

private:
    std::unique_ptr<StandIn::HostSession> fHost;
};

void BM_ReferenceWikiRoad(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    // Beside the database's folder, which the road admits read only.
    const fs::path out = session.folder.string() + "-out";
    fs::create_directories(out);
    {
        WikiRoad road;
        SideBySide(
            state, [&] { return road.Run(session.path, out); }, [&] { return BareParse(session.path); },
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
BENCHMARK(BM_ReferenceWikiRoad)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->UseManualTime();
