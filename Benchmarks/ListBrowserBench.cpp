// Filling a list browser with rows of five columns through the framework and
// sorting it in the host, against std::sort of the same rows; and sorted
// insertion into a pull-down menu, and into the host's choice list alone, against
// sorted insertion into a vector of the same texts: all should grow as n log n.
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/QXListCtrls.h"
#include "Dialogs/ChoiceList.h"
#include "Session/HostSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <string>
#include <vector>

namespace
{
class BenchDialog : public QXFC::QXUI::QXDialog
{
protected:
    bool CreateDialogLayout() override { return true; }
    void OnDDXInitialize() override {}
};

std::string CellText(int64_t row, int column)
{
    // A scrambled order, so the sort has work to do.
    return "Item " + std::to_string((row * 7919 + column * 104729) % 100003);
}

void BM_FillAndSortListBrowser(benchmark::State& state)
{
    StandIn::HostSession host;
    HX_InitializeQXCOM(host.Block());
    gCBP = host.Block();
    gSDK = &host.SDK();
    const int64_t rows = state.range(0);
    int64_t made = 0;
    for (auto _ : state)
    {
        BenchDialog dialog;
        dialog.CreateDialog(TXString("Bench"), TXString("OK"), TXString("Cancel"), false);
        QXFC::QXUI::QXListBrowserCtrl browser(4);
        browser.CreateControl(&dialog, 60, 20);
        for (int column = 0; column < 5; ++column)
            browser.AddColumn(TXString("Column"), 50);
        for (int64_t row = 0; row < rows; ++row)
        {
            const auto r = static_cast<uint32_t>(
                browser.AddRow(TXString(CellText(row, 0).c_str()), static_cast<int32_t>(row)));
            for (uint32_t column = 1; column < 5; ++column)
                browser.GetItem(r, column).SetItemText(
                    TXString(CellText(row, static_cast<int>(column)).c_str()));
        }
        browser.GetColumn(0).SetColumnSortState(QXFC::QXUI::eColumnSortState_Ascending);
        benchmark::DoNotOptimize(made = browser.GetRowsCount());
    }
    if (made != rows) state.SkipWithError("rows lost");
    state.SetComplexityN(rows);
    QXFC::ResetModuleGlobals();
}
BENCHMARK(BM_FillAndSortListBrowser)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oNLogN);

// The peer: the same rows built and sorted by std::sort.
void BM_StdSortOfTheSameRows(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    bool sorted = false;
    for (auto _ : state)
    {
        std::vector<std::array<std::string, 5>> table(static_cast<std::size_t>(rows));
        for (int64_t row = 0; row < rows; ++row)
            for (int column = 0; column < 5; ++column)
                table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    CellText(row, column);
        const auto byFirst = [](const auto& a, const auto& b) { return a[0] < b[0]; };
        std::sort(table.begin(), table.end(), byFirst);
        benchmark::DoNotOptimize(table.data());
        sorted = std::is_sorted(table.begin(), table.end(), byFirst);
    }
    if (!sorted) state.SkipWithError("not sorted");
    state.SetComplexityN(rows);
}
BENCHMARK(BM_StdSortOfTheSameRows)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oNLogN);

// Texts in a scrambled order, each inserted where it sorts.
void BM_AddItemSorted(benchmark::State& state)
{
    StandIn::HostSession host;
    HX_InitializeQXCOM(host.Block());
    gCBP = host.Block();
    gSDK = &host.SDK();
    const int64_t items = state.range(0);
    int64_t made = 0;
    for (auto _ : state)
    {
        BenchDialog dialog;
        dialog.CreateDialog(TXString("Bench"), TXString("OK"), TXString("Cancel"), false);
        QXFC::QXUI::QXPullDownMenuCtrl menu(4);
        menu.CreateControl(&dialog, 20, false, false);
        for (int64_t i = 0; i < items; ++i)
            menu.AddItemSorted(TXString(CellText(i, 0).c_str()), static_cast<int32_t>(i));
        benchmark::DoNotOptimize(made = menu.GetItemsCount());
    }
    if (made != items) state.SkipWithError("items lost");
    state.SetComplexityN(items);
    QXFC::ResetModuleGlobals();
}
// The sorted-insert rows: 100 to 100,000 texts, fitted to n log n.
void SortedInsertRows(benchmark::internal::Benchmark* rows)
{
    for (int64_t items : {100, 1000, 10000, 100000})
        rows->Arg(items);
    rows->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AddItemSorted)->Apply(SortedInsertRows);

bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

// The same texts inserted into a sorted sequence, found by halves, ignoring case: the host's
// choice list and, as the peer, a plain vector.
template <class Texts> void InsertSorted(benchmark::State& state)
{
    const int64_t items = state.range(0);
    bool sorted = false;
    for (auto _ : state)
    {
        Texts texts;
        for (int64_t i = 0; i < items; ++i)
        {
            std::string text = CellText(i, 0);
            // Found first: an insert taking its text by value may move it out before the search reads it.
            const auto at = std::upper_bound(texts.begin(), texts.end(), text, LessNoCase);
            texts.insert(at, std::move(text));
        }
        benchmark::DoNotOptimize(texts.size());
        sorted = static_cast<int64_t>(texts.size()) == items &&
                 std::is_sorted(texts.begin(), texts.end(), LessNoCase);
    }
    if (!sorted) state.SkipWithError("texts lost or out of order");
    state.SetComplexityN(items);
}

void BM_ChoiceListSortedInsert(benchmark::State& state)
{
    InsertSorted<StandIn::ChoiceList>(state);
}
BENCHMARK(BM_ChoiceListSortedInsert)->Apply(SortedInsertRows);

// The peer: a plain vector.
void BM_StdSortedInsertOfTheSameTexts(benchmark::State& state)
{
    InsertSorted<std::vector<std::string>>(state);
}
BENCHMARK(BM_StdSortedInsertOfTheSameTexts)->Apply(SortedInsertRows);
} // namespace
