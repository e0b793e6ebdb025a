// A design layer of 10, 100 and 1,000 dialog builder controls, linked in one
// column: regenerated, validated, arranged, exported to layout XML and imported
// back; beside export and import, a bare libxml2 write and parse of the same file.
// And layouts of 1,000 to 30,000 controls without constant names imported, beside
// the same controls named.
#include "Session/HostSession.h"
#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Library/ControlArranger.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Entry/PluginMain.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObject.h"
#include "Framework/Objects/QXParametricObj.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
using QXFC::QXObjects::QXParametricObj;

// A drawing with the module registered and one design layer of `count` controls.
class LayoutSession
{
public:
    explicit LayoutSession(int64_t count)
    {
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        host.SetEntry(&plugin_main);
        Enter();
        gSDK = &host.SDK();
        layer = host.Drawing().CreateLayer("Dialog", StandIn::kDesignLayer);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        TXString previous;
        for (int64_t i = 0; i < count; ++i)
        {
            QXParametricObj made("DialogBuilderControl",
                                 QXFC::Math::QXPoint2D(0, -30.0 * static_cast<double>(i)), 0);
            made.SetParamString("type", i % 2 == 0 ? "kStaticText" : "kCheckBox");
            made.SetParamString("label", "A label");
            made.SetParamLong("id", static_cast<int32_t>(i + 4));
            controls.push_back(made);
        }
        // Regenerated in order once all are on the layer, sharing one snapshot
        // of it, as an import does: each alone would walk the whole layer.
        {
            DialogBuilder::Controls::CLayerSnapshot::Scope scope(layer);
            for (TQObjectHandle h : controls)
                QXFC::QXObjects::QXObject::ResetObject(h);
        }
        // Each control's bottom neighbour is the next one.
        for (std::size_t i = 0; i + 1 < controls.size(); ++i)
            QXParametricObj(controls[i])
                .SetParamString("__BottomUUID", QXParametricObj(controls[i + 1]).GetParamString("__UUID"));
    }
    ~LayoutSession()
    {
        gCBP = nullptr;
        gSDK = nullptr;
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
    }
    void Enter()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    TXString Export()
    {
        TXString text;
        DialogBuilder::Library::Serializator::CXMLSerializator().ExportCurrentLayer(text);
        return text;
    }

    StandIn::HostSession host;
    TQObjectHandle layer = nullptr;
    std::vector<TQObjectHandle> controls;
    QXFC::MemoryManagerFrame frame;
};

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

// What a whole export holds: one "Control" element per control (beside those
// of the links between them).
bool ExportedAll(const TXString& xml, std::size_t controls)
{
    const char* const control = "<Control name=\"DialogBuilderControl\"";
    std::size_t found = 0;
    for (int32_t at = xml.Find(0, control); at >= 0; at = xml.Find(static_cast<uint32_t>(at) + 1, control))
        ++found;
    return found == controls;
}

void LayerRegenerate(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    const auto regenerate = [&]
    {
        DialogBuilder::Controls::CLayerSnapshot::Scope scope(s.layer);
        for (TQObjectHandle h : s.controls)
            QXFC::QXObjects::QXObject::ResetObject(h);
    };
    // Once untimed: the links the column's neighbours ask for are drawn.
    regenerate();
    const TXString before = s.Export();
    for (auto _ : state)
        regenerate();
    // Regenerating what was already regenerated changes nothing.
    if (s.Export() != before) state.SkipWithError("the regeneration changed the layout");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LayerRegenerate)->Apply(Rows)->Complexity();

// Every control loaded and checked against the layer, as one batch does it.
void LayerValidate(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    bool valid = true;
    for (auto _ : state)
    {
        DialogBuilder::Controls::CLayerSnapshot::Scope scope(s.layer);
        for (TQObjectHandle h : s.controls)
        {
            DialogBuilder::Controls::CDBControl control(h);
            valid = control.Init() && valid;
        }
    }
    if (!valid) state.SkipWithError("a control was refused");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LayerValidate)->Apply(Rows)->Complexity(benchmark::oNLogN);

void LayerArrange(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    for (auto _ : state)
    {
        DialogBuilder::Library::CControlArranger arranger(s.layer);
        arranger.DoArrange();
    }
    // The column is arranged already: arranging again keeps every control.
    if (!ExportedAll(s.Export(), s.controls.size())) state.SkipWithError("the arrangement lost controls");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LayerArrange)->Apply(Rows)->Complexity();

void LayoutXmlExport(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    TXString xml;
    for (auto _ : state)
        xml = s.Export();
    if (!ExportedAll(xml, s.controls.size())) state.SkipWithError("the export left controls out");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutXmlExport)->Apply(Rows);

// Imported onto a second layer, whose objects are removed outside the timing.
void LayoutXmlImport(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    const TXString xml = s.Export();
    // A layer of its own: imported onto the original, every id would be taken and move the others up.
    const TQObjectHandle copy = s.host.Drawing().CreateLayer("Copy", StandIn::kDesignLayer);
    s.host.Drawing().SetCurrentLayer(copy);
    DialogBuilder::Library::Serializator::CXMLSerializator serializator;
    for (auto _ : state)
    {
        const bool imported = serializator.ImportCurrentLayer(xml);
        state.PauseTiming();
        const std::vector<TQObjectHandle> made = s.host.Drawing().Find(copy)->members;
        if (!imported || made.size() < s.controls.size())
        {
            state.SkipWithError("the import failed or made too few objects");
            break;
        }
        for (TQObjectHandle h : made)
            s.host.Drawing().Delete(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutXmlImport)->Apply(Rows);

// N static texts in one column, each with its id and UUID; named kText0 on, or
// without a constant name, so that each takes the next free counted name.
TXString ColumnLayout(int64_t count, bool named)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DialogBuilder><LayoutData><Name>Bench</Name>"
        "<Title>Bench</Title></LayoutData><Controls>\n";
    char uuid[64];
    for (int64_t i = 0; i < count; ++i)
    {
        const std::string n = std::to_string(i);
        std::snprintf(uuid, sizeof uuid, "{00000000-0000-4000-8000-%012lld}", static_cast<long long>(i));
        text += "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"" + std::to_string(-20 * i) +
                "\"><Parameter Name=\"__UUID\">" + uuid +
                "</Parameter><Parameter Name=\"type\">kStaticText</Parameter><Parameter Name=\"id\">" +
                std::to_string(i + 4) + "</Parameter>";
        if (named) text += "<Parameter Name=\"constName\">kText" + n + "</Parameter>";
        text += "<Parameter Name=\"label\">Text " + n + "</Parameter></Control>\n";
    }
    text += "</Controls></DialogBuilder>\n";
    return TXString(text.c_str());
}

void ImportRows(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
}

// Imported onto an empty layer, whose objects are removed outside the timing:
// unnamed controls beside named ones, which count no names.
void ImportColumn(benchmark::State& state, bool named)
{
    LayoutSession s(0);
    const int64_t count = state.range(0);
    const TXString xml = ColumnLayout(count, named);
    s.host.Drawing().SetCurrentLayer(s.layer);
    // Every name differs; the last counted name is the base counted up past the others.
    const std::string last =
        named ? "kText" + std::to_string(count - 1) : "Unnamed" + std::to_string(count - 1);
    DialogBuilder::Library::Serializator::CXMLSerializator serializator;
    for (auto _ : state)
    {
        const bool imported = serializator.ImportCurrentLayer(xml);
        state.PauseTiming();
        const std::vector<TQObjectHandle> made = s.host.Drawing().Find(s.layer)->members;
        std::unordered_set<std::string> names;
        for (TQObjectHandle h : made)
            names.insert(QXParametricObj(h).GetParamString("constName").GetCharPtr());
        if (!imported || made.size() != static_cast<std::size_t>(count) ||
            names.size() != static_cast<std::size_t>(count) || names.count(last) == 0)
        {
            state.SkipWithError("the import failed, made too few controls or gave two one name");
            break;
        }
        for (TQObjectHandle h : made)
            s.host.Drawing().Delete(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK_CAPTURE(ImportColumn, Unnamed, false)->Apply(ImportRows)->Complexity();
BENCHMARK_CAPTURE(ImportColumn, Named, true)->Apply(ImportRows)->Complexity();

// Import's read-and-check phase alone: the last control's place is no number,
// so the whole file is parsed and checked and then refused before the drawing
// changes. Measured against the bare parse.
void LayoutXmlImportChecked(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    const TXString good = s.Export();
    std::string text(good.GetCharPtr(), good.GetLength());
    const std::size_t last = text.rfind("<Control ");
    const std::size_t y = text.find(" y=\"", last);
    if (last == std::string::npos || y == std::string::npos)
    {
        state.SkipWithError("no control to spoil");
        return;
    }
    text.insert(y + 4, "not a number");
    const TXString xml(text.c_str());
    const std::size_t members = s.host.Drawing().Find(s.layer)->members.size();
    DialogBuilder::Library::Serializator::CXMLSerializator serializator;
    for (auto _ : state)
        benchmark::DoNotOptimize(serializator.ImportCurrentLayer(xml));
    if (s.host.Drawing().Find(s.layer)->members.size() != members)
        state.SkipWithError("the refused import made objects");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutXmlImportChecked)->Apply(Rows);

// The peer of the export: the same document built node by node and written.
void BareXmlWrite(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    const TXString xml = s.Export();
    xmlDocPtr parsed =
        xmlReadMemory(xml.GetCharPtr(), static_cast<int>(xml.GetLength()), nullptr, nullptr, XML_PARSE_NONET);
    if (parsed == nullptr) return state.SkipWithError("the export is not XML");
    int length = 0;
    for (auto _ : state)
    {
        xmlDocPtr doc = xmlCopyDoc(parsed, 1);
        xmlChar* out = nullptr;
        xmlDocDumpFormatMemoryEnc(doc, &out, &length, "UTF-8", 1);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
        xmlFreeDoc(doc);
    }
    if (length <= 0) state.SkipWithError("nothing was written");
    xmlFreeDoc(parsed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareXmlWrite)->Apply(Rows);

void BareXmlParse(benchmark::State& state)
{
    LayoutSession s(state.range(0));
    const TXString xml = s.Export();
    bool parsed = true;
    for (auto _ : state)
    {
        xmlDocPtr doc = xmlReadMemory(xml.GetCharPtr(), static_cast<int>(xml.GetLength()), nullptr, nullptr,
                                      XML_PARSE_NONET);
        parsed = parsed && doc != nullptr;
        xmlFreeDoc(doc);
    }
    if (!parsed) state.SkipWithError("the export is not XML");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareXmlParse)->Apply(Rows);
} // namespace
