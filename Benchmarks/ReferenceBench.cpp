// The reference database of 2,000, 5,000 and 20,000 entries: Load with every
// entry parsed (what the editor's list and every export do) and Save, beside a
// bare libxml2 parse and write of the same file.
//
// Each of our rows also times its peer in the same iterations, alternating
// which goes first, so that a change in the machine's load between rows cannot
// decide the ratio: "libxml2" is the peer's time per iteration in ms, "x_libxml2"
// ours over the peer's. The plain peer rows give the peer's own fit.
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

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const bool kWarmHeap = []
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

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

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `ours` and `peer` in every iteration, the iteration's time being ours.
template <class Ours, class Peer> void SideBySide(benchmark::State& state, Ours ours, Peer peer)
{
    if (!ours() || !peer())
    {
        state.SkipWithError("the untimed first run failed");
        return;
    }
    double oursTotal = 0, peerTotal = 0;
    bool peerFirst = false;
    for (auto _ : state)
    {
        double peerTime = 0;
        if (peerFirst)
        {
            const auto start = Clock::now();
            peer();
            peerTime = Since(start);
        }
        const auto start = Clock::now();
        if (!ours()) state.SkipWithError("our run failed");
        const double oursTime = Since(start);
        if (!peerFirst)
        {
            const auto peerStart = Clock::now();
            peer();
            peerTime = Since(peerStart);
        }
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
        BareParse(session.path);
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
        benchmark::DoNotOptimize(xmlSaveFormatFileEnc(out.c_str(), document, "UTF-8", 1));
    xmlFreeDoc(document);
    state.SetComplexityN(state.range(0));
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
