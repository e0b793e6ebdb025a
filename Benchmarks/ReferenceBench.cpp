// The reference database of 5,000 and 20,000 entries: Load with every entry
// parsed (what the editor's list and every export do) and Save, beside a bare
// libxml2 parse and write of the same file.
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

void BM_ReferenceLoadAll(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    for (auto _ : state)
    {
        KXFR::Data::CItemsProvider provider;
        session.Open(provider, session.path);
        if (!provider.Load(nullptr)) state.SkipWithError("load failed");
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
            benchmark::DoNotOptimize(provider.GetItemData(i).GetParamsCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_LibXml2Parse(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    for (auto _ : state)
    {
        xmlDocPtr document = xmlReadFile(session.path.c_str(), nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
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
    for (auto _ : state)
        if (!provider.Save(nullptr)) state.SkipWithError("save failed");
    state.SetComplexityN(state.range(0));
}

void BM_LibXml2Write(benchmark::State& state)
{
    ReferenceSession session(state.range(0));
    xmlDocPtr document = xmlReadFile(session.path.c_str(), nullptr, XML_PARSE_NONET);
    const fs::path out = session.folder / "bare.xml";
    for (auto _ : state)
        benchmark::DoNotOptimize(xmlSaveFormatFileEnc(out.c_str(), document, "UTF-8", 1));
    xmlFreeDoc(document);
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_ReferenceLoadAll)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LibXml2Parse)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReferenceSave)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LibXml2Write)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
