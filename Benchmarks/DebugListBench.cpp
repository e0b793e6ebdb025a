// The debug list view over drawings of 1,000 to 100,000 objects in nested
// lists (a layer of groups, each holding 99 lines, one in a hundred of them a
// locus): every row of the tree built (each list asked for its children) by a
// browser opened anew and by one already open,
// the filter collecting the loci and pruning the tree to their paths, and a
// find by handle of the last object, each beside a bare walk that makes the
// same host calls over the same drawing. Beside them, every walk over a
// drawing nested as deep as it has objects and over one whose lists lead back
// into themselves.
#include "Session/HostSession.h"

#include "DebugListView/UI/CListViewDlg.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/HostAccess/SDKAccess.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using DebugListView::UI::CListViewDlg;
using DebugListView::UI::SFindObjDlgData;
using Row = CListViewDlg::CDataItem;

struct Drawing
{
    explicit Drawing(int64_t objects)
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
        gSDK = &host.SDK();
        StandIn::Drawing& drawing = host.Drawing();
        const Handle layer = drawing.CreateLayer("Plan", StandIn::kDesignLayer);
        while (made < objects)
        {
            const Handle group = drawing.CreateObject(StandIn::kGroupNode, layer);
            for (int i = 0; i < 99; ++i)
            {
                last = drawing.CreateObject(i == 50 ? StandIn::kLocusNode : StandIn::kLineNode, group);
                if (i == 50) ++loci;
            }
            made += 100;
        }
    }
    // The objects made in the layer: a walk that meets fewer has lost some.
    std::size_t Objects() const { return static_cast<std::size_t>(made); }
    ~Drawing()
    {
        gSDK = nullptr;
        gCBP = nullptr;
    }
    StandIn::HostSession host;
    Handle last = nullptr;
    int64_t loci = 0;
    int64_t made = 0;
};

// Every row below `top` built, as opening every list would; the rows counted.
std::size_t BuildAll(Row& top)
{
    std::size_t rows = 0;
    std::vector<Row*> pending{&top};
    while (!pending.empty())
    {
        Row& row = *pending.back();
        pending.pop_back();
        ++rows;
        for (uint32_t i = 0; i < row.GetChildCount(); ++i)
            pending.push_back(&row.GetChildAt(i));
    }
    return rows;
}

// One fresh browser opened with every row built, and closed; its rows. Out of
// line, as is the bare walk's, so that callgrind counts the instructions of
// each by its calls.
[[gnu::noinline]] std::size_t OpenFresh()
{
    CListViewDlg browser;
    return BuildAll(browser.GetRootRows().front());
}

void BM_BrowserBuildsEveryRow(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state)
        rows = OpenFresh();
    if (rows < drawing.Objects()) state.SkipWithError("objects lost");
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BrowserBuildsEveryRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The open browser's tree made anew from the header, as after a reset or with
// the filter turned off: the rows alone, without the dialog's own set-up (the
// host reads its icons' images from files).
void BM_BrowserRebuildsEveryRow(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    CListViewDlg browser;
    std::vector<Row>& roots = browser.GetRootRows();
    std::size_t rows = 0;
    for (auto _ : state)
    {
        browser.RebuildTree();
        rows = BuildAll(roots.front());
    }
    if (rows < drawing.Objects()) state.SkipWithError("objects lost");
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BrowserRebuildsEveryRow)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The same host calls without rows: for each object whether it has each list,
// then each list's objects. A row's text is read from the host when the row is
// first drawn, which the build does not do.
std::size_t BareWalk(Quadrix::ISDK& sdk, TQObjectHandle h)
{
    std::size_t objects = 1;
    const bool hasAux = sdk.FirstAuxObject(h) != nullptr;
    const bool hasMembers = sdk.FirstMemberObj(h) != nullptr;
    for (const bool auxiliary : {true, false})
    {
        if (!(auxiliary ? hasAux : hasMembers)) continue;
        for (TQObjectHandle o = auxiliary ? sdk.FirstAuxObject(h) : sdk.FirstMemberObj(h); o != nullptr;
             o = sdk.NextObject(o))
            objects += BareWalk(sdk, o);
    }
    return objects;
}

[[gnu::noinline]] std::size_t WalkOnce()
{
    return BareWalk(QXFC::SDK(), QXFC::SDK().GetDrawingHeader());
}

void BM_BareWalkOfTheSameCalls(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    std::size_t objects = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(objects = WalkOnce());
    if (objects < drawing.Objects()) state.SkipWithError("objects lost");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BareWalkOfTheSameCalls)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_FilterCollectsAndPrunes(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    for (auto _ : state)
    {
        SFindObjDlgData criteria;
        criteria.mode = SFindObjDlgData::kByType;
        criteria.type = StandIn::kLocusNode;
        CListViewDlg browser;
        std::vector<TQObjectHandle> path{browser.GetHeaderHandle()};
        CListViewDlg::FindAndSelectItem(browser.GetHeaderHandle(), criteria, path, true);
        browser.BuildFilteredTree(criteria);
        if (static_cast<int64_t>(criteria.matches.size()) != drawing.loci)
            state.SkipWithError("matches lost");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilterCollectsAndPrunes)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

void BM_FindByHandle(benchmark::State& state)
{
    Drawing drawing(state.range(0));
    const TQObjectHandle header = QXFC::SDK().GetDrawingHeader();
    for (auto _ : state)
    {
        SFindObjDlgData criteria;
        criteria.handle = drawing.last;
        std::vector<TQObjectHandle> path{header};
        if (!CListViewDlg::FindAndSelectItem(header, criteria, path, false)) state.SkipWithError("not found");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindByHandle)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
// Drawings no walk on the program's stack survives: groups nested one in the
// other, the innermost holding a named, selected line; or the flat drawing
// with the last group's members leading back to the layer that holds it.
struct Nesting : Drawing
{
    Nesting(int64_t objects, bool leadBack) : Drawing(leadBack ? objects : 0)
    {
        StandIn::Drawing& drawing = host.Drawing();
        const Handle layer = drawing.Layers().front();
        if (leadBack)
        {
            const Handle lastGroup = drawing.LastMember(layer);
            drawing.Find(lastGroup)->members.push_back(layer);
            return;
        }
        // Linked by hand: the drawing's own checks walk up from each new level.
        Handle container = layer;
        for (int64_t i = 0; i < objects; ++i)
        {
            const Handle group = drawing.CreateObject(StandIn::kGroupNode, nullptr);
            drawing.Find(container)->members.push_back(group);
            drawing.Find(group)->parent = container;
            container = group;
        }
        last = drawing.CreateObject(StandIn::kLineNode, nullptr);
        drawing.Find(container)->members.push_back(last);
        drawing.Find(last)->parent = container;
        drawing.SetName(last, "Deepest");
    }
};

// A fresh browser with every row built and opened, then a find by handle of
// the last object and the filter by its type, each walk over the whole drawing.
void EveryWalk(benchmark::State& state, bool leadBack)
{
    Nesting drawing(state.range(0), leadBack);
    const TQObjectHandle header = QXFC::SDK().GetDrawingHeader();
    for (auto _ : state)
    {
        CListViewDlg browser;
        Row& root = browser.GetRootRows().front();
        const std::size_t rows = BuildAll(root);
        root.MakeChildrenVisible(true, true);
        SFindObjDlgData criteria;
        criteria.handle = drawing.last;
        std::vector<TQObjectHandle> path{header};
        if (!CListViewDlg::FindAndSelectItem(header, criteria, path, false)) state.SkipWithError("not found");
        criteria.mode = SFindObjDlgData::kByType;
        criteria.type = QXFC::SDK().GetObjectType(drawing.last);
        path = {header};
        CListViewDlg::FindAndSelectItem(header, criteria, path, true);
        browser.BuildFilteredTree(criteria);
        if (criteria.matches.empty() || rows < static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("objects lost");
    }
    state.SetComplexityN(state.range(0));
}
void BM_DeepNestingEveryWalk(benchmark::State& state)
{
    EveryWalk(state, false);
}
void BM_ListsLeadingBackEveryWalk(benchmark::State& state)
{
    EveryWalk(state, true);
}
BENCHMARK(BM_DeepNestingEveryWalk)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListsLeadingBackEveryWalk)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
} // namespace
