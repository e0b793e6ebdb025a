// Exports of a design layer of 1,000 to 20,000 dialog builder controls, linked in
// one column, through the test-run tool as the user runs them: every language in
// every form (Kestrin and Python as plug-in, legacy and self-contained scripts,
// the C++ dialog class), one row of the table each, with the layout XML export of
// the same layer measured beside them. Each row fits its times to a line.
#include "Runner/DialogBuilderNames.h"
#include "Session/HostSession.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Entry/PluginMain.h"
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
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

namespace Names = StandIn::DialogBuilder;

// One export as the user picks it: the tool's choice, the form question's answer
// (none for C++), the file chosen for it, and for the plug-in form the plug-in
// file that takes the texts; `texts` holds the controls' labels once written (the
// C++ class reads them from the resources, which it does not write).
struct SExportRow
{
    const char* name;
    Names::ExportChoice choice;
    bool asksForm;
    Names::FormAnswer form;
    const char* file;
    const char* texts;
};
constexpr SExportRow kExportRows[] = {
    {"Kestrin/PlugIn", Names::kExportKestrin, true, Names::kPlugInForm, "dialog.kx", "dialog.kxo"},
    {"Kestrin/Legacy", Names::kExportKestrin, true, Names::kLegacyForm, "dialog.kx", "dialog.r"},
    {"Kestrin/SelfContained", Names::kExportKestrin, true, Names::kSelfContainedForm, "dialog.kx",
     "dialog.kx"},
    {"Python/PlugIn", Names::kExportPython, true, Names::kPlugInForm, "dialog.py", "dialog.kxo"},
    {"Python/Legacy", Names::kExportPython, true, Names::kLegacyForm, "dialog.py", "dialog.r"},
    {"Python/SelfContained", Names::kExportPython, true, Names::kSelfContainedForm, "dialog.py", "dialog.py"},
    {"Cpp", Names::kExportCpp, false, Names::kLegacyForm, "dialog.cpp", nullptr},
};

// A plug-in file that holds no string list yet, as the export meets it first.
constexpr const char* kEmptyPlugIn = "{\"lists\": []}\n";

// N controls in one column, static texts and check boxes in turn, each linked to
// the one below it: kControl0 with "Label 0" on. Each is aligned with its
// neighbour, the groups numbered falling, the order that moves alignment lines
// the most.
TXString Column(int64_t count)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DialogBuilder><LayoutData><Name>Bench</Name>"
        "<Title>Bench</Title></LayoutData><Controls>\n";
    const auto uuid = [](int64_t i)
    {
        char text[64];
        std::snprintf(text, sizeof text, "{00000000-0000-4000-8000-%012lld}", static_cast<long long>(i));
        return std::string(text);
    };
    for (int64_t i = 0; i < count; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"" + std::to_string(-30 * i) +
                "\"><Parameter Name=\"__UUID\">" + uuid(i) + "</Parameter>";
        if (i + 1 < count) text += "<Parameter Name=\"__BottomUUID\">" + uuid(i + 1) + "</Parameter>";
        text += std::string("<Parameter Name=\"type\">") + (i % 2 == 0 ? "kStaticText" : "kCheckBox") +
                "</Parameter><Parameter Name=\"id\">" + std::to_string(i + 4) +
                "</Parameter><Parameter Name=\"constName\">kControl" + n +
                "</Parameter><Parameter Name=\"label\">Label " + n +
                "</Parameter><Parameter Name=\"alignGroup\">" + std::to_string((count - i) / 2 + 1) +
                "</Parameter></Control>\n";
    }
    text += "</Controls></DialogBuilder>\n";
    return TXString(text.c_str());
}

class ExportSession
{
public:
    explicit ExportSession(int64_t count)
        : root(fs::temp_directory_path() / ("qx-export-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(root);
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        host.SetEntry(&plugin_main);
        Enter();
        gSDK = &host.SDK();
        host.Filing().SetRoot(root);
        layer = host.Drawing().CreateLayer("Dialog", StandIn::kDesignLayer);
        host.Drawing().SetCurrentLayer(layer);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        // Imported as the user brings a layout in: placing the controls one at a
        // time would look over the layer at each.
        if (!DialogBuilder::Library::Serializator::CXMLSerializator().ImportCurrentLayer(Column(count)))
            throw std::runtime_error("the layout was not imported");
        tool = host.Extensions().Create(DialogBuilder::CExtToolTestRun::_GetIID());
        if (tool == nullptr) throw std::runtime_error("the test-run tool was not created");
        host.Extensions().SetUpTool(*tool);
    }
    ~ExportSession()
    {
        host.Extensions().SetDownTool(*tool);
        host.Extensions().Destroy(*tool);
        gCBP = nullptr;
        gSDK = nullptr;
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Enter()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    // One export as the user chooses it on the tool's mode bar; a failed one
    // (an answer other than 1, or a critical alert) is remembered.
    void Export(const SExportRow& row)
    {
        host.Filing().QueueChooserAnswer(row.file);
        if (row.asksForm && row.form == Names::kPlugInForm) host.Filing().QueueChooserAnswer(row.texts);
        if (row.asksForm) host.Dialogs().QueueAlertAnswer(row.form);
        const std::size_t alerts = host.Dialogs().Alerts().size();
        if (host.Extensions().ToolModeEvent(*tool, Names::kCommandsGroup, row.choice) != 1) failed = true;
        for (std::size_t i = alerts; i < host.Dialogs().Alerts().size(); ++i)
            if (host.Dialogs().Alerts()[i].kind == StandIn::AlertRecord::Kind::Critical) failed = true;
    }
    std::string Read(const char* file) const
    {
        std::ifstream in(root / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every export succeeded, the file names the last control and the texts hold
    // its label, as a whole export does.
    void Check(benchmark::State& state, const SExportRow& row)
    {
        const std::string last = std::to_string(state.range(0) - 1);
        if (failed)
            state.SkipWithError("an export failed");
        else if (Read(row.file).find("kControl" + last) == std::string::npos)
            state.SkipWithError("the export left out the last control");
        else if (row.texts != nullptr && Read(row.texts).find("Label " + last) == std::string::npos)
            state.SkipWithError("the export left out the last control's label");
        state.SetItemsProcessed(state.iterations() * state.range(0));
        state.SetComplexityN(state.range(0));
    }

    fs::path root;
    StandIn::HostSession host;
    TQObjectHandle layer = nullptr;
    StandIn::ExtensionHost::Extension* tool = nullptr;
    bool failed = false;
    QXFC::MemoryManagerFrame frame;
};

// Six sizes evenly apart, from 1,000 to 20,000 controls, for the fit.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->DenseRange(1000, 20000, 3800)->Unit(benchmark::kMillisecond);
}

void Export(benchmark::State& state, const SExportRow& row)
{
    ExportSession s(state.range(0));
    for (auto _ : state)
    {
        // Each export meets the plug-in file as the first one does.
        if (row.asksForm && row.form == Names::kPlugInForm)
        {
            state.PauseTiming();
            std::ofstream(s.root / row.texts, std::ios::binary | std::ios::trunc) << kEmptyPlugIn;
            state.ResumeTiming();
        }
        s.Export(row);
    }
    s.Check(state, row);
}

const bool kRegistered = []
{
    for (const SExportRow& row : kExportRows)
        benchmark::RegisterBenchmark((std::string("Export/") + row.name).c_str(),
                                     [&row](benchmark::State& state) { Export(state, row); })
            ->Apply(Sizes)
            ->Complexity(benchmark::oN);
    return true;
}();

// The peer: the same layer written as layout XML.
void ExportLayoutXml(benchmark::State& state)
{
    ExportSession s(state.range(0));
    TXString text;
    for (auto _ : state)
        if (!DialogBuilder::Library::Serializator::CXMLSerializator().ExportCurrentLayer(text))
            s.failed = true;
    const std::string last = "kControl" + std::to_string(state.range(0) - 1);
    if (s.failed || text.Find(0, last.c_str()) < 0)
        state.SkipWithError("the export failed or left controls out");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ExportLayoutXml)->Apply(Sizes)->Complexity(benchmark::oN);
} // namespace
