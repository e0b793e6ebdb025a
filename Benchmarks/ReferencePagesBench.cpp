// The HTML reference and its MediaWiki file, exported from generated
// databases of 1,000, 5,000 and 20,000 entries in 40 classes, each entry with
// parameters, an example naming other entries and a see-also list. Time per
// entry is the "per_entry" counter; the fit is over the three sizes.
//
// Freed memory stays in the process and one untimed export precedes the clock:
// under this machine's virtualisation a page fault costs microseconds, and a
// first touch of the database's copy would otherwise decide the time per entry.
#include "Session/HostSession.h"
#include "Entry/PluginMain.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Export/CKXExport.h"
#include "FunctionReference/Export/CStdFileWrapper.h"
#include "FunctionReference/Export/ProviderNotes.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
namespace fs = std::filesystem;
using namespace KXFR::Data;

class ReferenceSession
{
public:
    explicit ReferenceSession(int64_t count)
        : root(fs::temp_directory_path() / ("qx-pages-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(root);
        fs::create_directories(root / "Help");
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        host.SetEntry(&plugin_main);
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        host.Filing().SetRoot(root);
        WriteDatabase(count);
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        file.Query(Quadrix::Filing::IID_FileIdentifier);
        file->SetFullPath((root / "Kestrin Reference.xml").c_str());
        // Made once the host is there: the database asks it for its XML document.
        provider = std::make_unique<CItemsProvider>();
        provider->SetFileID(file);
        if (!provider->Load(nullptr))
            throw std::runtime_error(std::string("the generated database was not read: ") +
                                     provider->GetReadError().fReason.GetCharPtr());
    }
    ~ReferenceSession()
    {
        gCBP = nullptr;
        gSDK = nullptr;
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void WriteDatabase(int64_t count)
    {
        std::ofstream out(root / "Kestrin Reference.xml");
        out << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<KestrinReference>\n";
        const auto name = [](int64_t i) { return "Entry" + std::to_string(i); };
        for (int64_t i = 0; i < count; ++i)
        {
            out << "<Item><Name>" << name(i) << "</Name><Version>" << (i % 3 == 0 ? "1900" : "1300")
                << "</Version>" << (i % 7 == 0 ? "<OldVersion>1400</OldVersion>" : "") << "<Category>Class "
                << i % 40 << "</Category><Type>" << (i % 2 == 0 ? "Function" : "Procedure") << "</Type>"
                << "<ReturnType>REAL</ReturnType><ShortDesc>Does a thing.</ShortDesc><Description>Does "
                   "[[p:1]] with &amp; and "
                   "&lt;b&gt;.[[BR]]Line "
                   "two.</Description><Result>A value.</Result><SeeAlso>"
                << name((i + 1) % count) << ", " << name((i * 7 + 3) % count)
                << "</SeeAlso><Example>x := " << name((i + 5) % count) << "(1, y);[[BR]]" << name(i)
                << "(x, 2);</Example><ID>" << i + 1 << "</ID><IDName>" << (i % 2 == 0 ? "func" : "proc")
                << name(i) << "</IDName><InternalFunctionName>MP_" << name(i)
                << "</InternalFunctionName><Implemented>True</Implemented><Params><Param><Name>x</"
                   "Name><Type>realMode</Type>"
                   "<Desc>The x.</Desc></Param><Param><Name>p</Name><Type>globPtMode</Type><Desc>A "
                   "point.</Desc>"
                   "</Param></Params></Item>\n";
        }
        out << "</KestrinReference>\n";
    }

    // A run counts only when the export succeeded, reported no error and wrote
    // every file a successful export writes, none of them empty.
    void Finish(benchmark::State& state, bool succeeded, const CKXExport& exporter,
                std::initializer_list<fs::path> written)
    {
        // The library keeps the message's pointer: the details go to stderr.
        // A successful export reports no problem, not even a warning.
        if (!exporter.GetMessages().empty() || !succeeded)
        {
            for (const TXString& message : exporter.GetMessages())
                std::fprintf(stderr, "%s\n", message.GetCharPtr());
            for (const StandIn::AlertRecord& alert : host.Dialogs().Alerts())
                std::fprintf(stderr, "alert: %s %s\n", alert.text.c_str(), alert.advice.c_str());
            return state.SkipWithError("the export failed or reported problems");
        }
        for (const fs::path& file : written)
        {
            std::error_code error;
            if (fs::file_size(file, error) == 0 || error)
            {
                std::fprintf(stderr, "not written: %s\n", file.c_str());
                return state.SkipWithError("the export did not write every file");
            }
        }
        state.SetComplexityN(state.range(0));
        state.counters["per_entry"] =
            benchmark::Counter(static_cast<double>(state.range(0)),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    fs::path root;
    StandIn::HostSession host;
    QXFC::MemoryManagerFrame frame;
    std::unique_ptr<CItemsProvider> provider;
};

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

void HTMLReference(benchmark::State& state)
{
    ReferenceSession s(state.range(0));
    std::unique_ptr<CKXExport> exporter;
    const auto run = [&]
    {
        s.host.Filing().QueueChooserAnswer("Help/");
        exporter = std::make_unique<CKXExport>();
        exporter->ExportHTML(*s.provider, nullptr);
    };
    run();
    for (auto _ : state)
        run();
    s.Finish(state, true, *exporter,
             {s.root / "Help/Pages/KXByName.html", s.root / "Help/Pages/KXByClass.html"});
}
BENCHMARK(HTMLReference)->Apply(Sizes)->Complexity(benchmark::oNLogN);

void MediaWikiFile(benchmark::State& state)
{
    ReferenceSession s(state.range(0));
    // As the export button runs it: the save chooser, then the entries in
    // order, the editor's list untouched.
    std::unique_ptr<CKXExport> exporter;
    bool succeeded = false;
    const auto run = [&]
    {
        s.host.Filing().QueueChooserAnswer("kx.wiki.xml");
        exporter = std::make_unique<CKXExport>();
        succeeded = exporter->ExportWIKI(*s.provider, {});
    };
    run();
    for (auto _ : state)
        run();
    s.Finish(state, succeeded, *exporter, {s.root / "kx.wiki.xml"});
}
BENCHMARK(MediaWikiFile)->Apply(Sizes)->Complexity(benchmark::oNLogN);

// The method-definition file, written in memory.
void DEFFile(benchmark::State& state)
{
    ReferenceSession s(state.range(0));
    std::unique_ptr<CKXExport> exporter;
    std::size_t lines = 0;
    const auto run = [&]
    {
        std::vector<const CItemData*> entries;
        for (std::size_t i = 0; i < s.provider->GetItemsCount(); ++i)
            entries.push_back(&s.provider->GetItemData(i));
        const CProviderNotes notes(*s.provider);
        CStdFileWrapper file;
        exporter = std::make_unique<CKXExport>();
        exporter->WriteDEFFile(file, entries, &notes);
        lines = file.GetLines().size();
    };
    run();
    for (auto _ : state)
        run();
    // At least a name, a signature and a description line per entry.
    s.Finish(state, lines >= 3 * static_cast<std::size_t>(state.range(0)), *exporter, {});
}
BENCHMARK(DEFFile)->Apply(Sizes)->Complexity(benchmark::oNLogN);

// The engine sources and the Python binding, into a source tree beside the
// application folder.
void EngineCode(benchmark::State& state)
{
    ReferenceSession s(state.range(0));
    for (const char* sub : {"Source/CoreKestrin/Source", "Source/Core/MacResources", "Source/SDKLib/Include"})
        fs::create_directories(s.root / "Tree" / sub);
    if (!s.host.Filing().SetApplicationFolder("Tree/App/Build/Release"))
        state.SkipWithError("no application folder");
    std::unique_ptr<CKXExport> exporter;
    bool succeeded = false;
    const auto run = [&]
    {
        exporter = std::make_unique<CKXExport>();
        succeeded = exporter->ExportCode(*s.provider, nullptr);
    };
    run();
    for (auto _ : state)
        run();
    const fs::path tree = s.root / "Tree/Source";
    s.Finish(state, succeeded, *exporter,
             {tree / "CoreKestrin/Source/Pascal.Execute.Defs.h", tree / "SDKLib/Include/kx.py"});
}
BENCHMARK(EngineCode)->Apply(Sizes)->Complexity(benchmark::oNLogN);
} // namespace
