// Exports of a design layer of 10, 100 and 1,000 dialog builder controls,
// linked in one column, through the test-run tool as the user runs them:
// Kestrin and Python scripts (texts in the script) and the C++ dialog class,
// with the layout XML export of the same layer measured beside them.
#include "Session/HostSession.h"
#include "DialogBuilder/Extensions/CExtTools.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Entry/PluginMain.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Objects/QXParametricObj.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using QXFC::QXObjects::QXParametricObj;

// The test-run tool's export choices (mode group 4).
constexpr int32_t kExportGroup = 4;
constexpr int32_t kKestrinChoice = 2;
constexpr int32_t kCppChoice = 3;
constexpr int32_t kPythonChoice = 4;
constexpr int16_t kSelfContainedForm = 2;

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
        std::vector<TQObjectHandle> controls;
        for (int64_t i = 0; i < count; ++i)
        {
            QXParametricObj made("DialogBuilderControl",
                                 QXFC::Math::QXPoint2D(0, -30.0 * static_cast<double>(i)), 0);
            made.SetParamString("type", i % 2 == 0 ? "kStaticText" : "kCheckBox");
            made.SetParamString("label", "A label");
            made.SetParamString("constName", TXString(("kControl" + std::to_string(i)).c_str()));
            made.SetParamLong("id", static_cast<int32_t>(i + 4));
            made.ResetObject();
            controls.push_back(made);
        }
        for (std::size_t i = 0; i + 1 < controls.size(); ++i)
            QXParametricObj(controls[i])
                .SetParamString("__BottomUUID", QXParametricObj(controls[i + 1]).GetParamString("__UUID"));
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
    void Export(int32_t choice, const char* file, bool asksForm)
    {
        host.Filing().QueueChooserAnswer(file);
        if (asksForm) host.Dialogs().QueueAlertAnswer(kSelfContainedForm);
        const std::size_t alerts = host.Dialogs().Alerts().size();
        if (host.Extensions().ToolModeEvent(*tool, kExportGroup, choice) != 1) failed = true;
        for (std::size_t i = alerts; i < host.Dialogs().Alerts().size(); ++i)
            if (host.Dialogs().Alerts()[i].kind == StandIn::AlertRecord::Kind::Critical) failed = true;
    }
    // Every export succeeded and the file names the last control, as a whole export does.
    void Check(benchmark::State& state, const char* file)
    {
        std::ifstream in(root / file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string last = "kControl" + std::to_string(state.range(0) - 1);
        if (failed)
            state.SkipWithError("an export failed");
        else if (text.find(last) == std::string::npos)
            state.SkipWithError("the export left out the last control");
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

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

void ExportKestrin(benchmark::State& state)
{
    ExportSession s(state.range(0));
    for (auto _ : state)
        s.Export(kKestrinChoice, "dialog.kx", true);
    s.Check(state, "dialog.kx");
}
BENCHMARK(ExportKestrin)->Apply(Rows)->Complexity(benchmark::oNLogN);

void ExportPython(benchmark::State& state)
{
    ExportSession s(state.range(0));
    for (auto _ : state)
        s.Export(kPythonChoice, "dialog.py", true);
    s.Check(state, "dialog.py");
}
BENCHMARK(ExportPython)->Apply(Rows)->Complexity(benchmark::oNLogN);

void ExportCpp(benchmark::State& state)
{
    ExportSession s(state.range(0));
    for (auto _ : state)
        s.Export(kCppChoice, "dialog.cpp", false);
    s.Check(state, "dialog.cpp");
}
BENCHMARK(ExportCpp)->Apply(Rows)->Complexity(benchmark::oNLogN);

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
BENCHMARK(ExportLayoutXml)->Apply(Rows)->Complexity(benchmark::oNLogN);
} // namespace
