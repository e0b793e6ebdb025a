// The cost of one host call through the layer (lookup, gCBP kept, call) against
// its floor, the same table lookup and indirect call written bare, and against
// a bare indirect call of the same routine.
#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace
{
intptr_t NumToolPts()
{
    return 3;
}

void BM_HostCallThroughLayer(benchmark::State& state)
{
    StandIn::HostSession host;
    host.Routines().Install<HXRow_GetNumToolPts>(&NumToolPts);
    CallBackBlock* cbp = host.Block();
    intptr_t points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = HX_GetNumToolPts(cbp));
    if (points != NumToolPts()) state.SkipWithError("the routine was not reached");
}
BENCHMARK(BM_HostCallThroughLayer);

// What the layer cannot avoid: the stand-in's lookup (an unordered_map) and the call.
void BM_FloorLookupAndCall(benchmark::State& state)
{
    std::unordered_map<int32_t, void*> table;
    for (int32_t selector = 0; selector < 1300; ++selector)
        table[selector] = nullptr;
    table[HXRow_GetNumToolPts::kSelector] = reinterpret_cast<void*>(&NumToolPts);
    volatile int32_t selector = HXRow_GetNumToolPts::kSelector;
    intptr_t points = 0;
    for (auto _ : state)
    {
        auto found = table.find(int32_t{selector});
        auto routine = reinterpret_cast<intptr_t (*)()>(found != table.end() ? found->second : nullptr);
        benchmark::DoNotOptimize(points = routine != nullptr ? routine() : 0);
    }
    if (points != NumToolPts()) state.SkipWithError("the routine was not reached");
}
BENCHMARK(BM_FloorLookupAndCall);

void BM_BareIndirectCall(benchmark::State& state)
{
    intptr_t (*volatile routine)() = &NumToolPts;
    intptr_t points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = routine());
    if (points != NumToolPts()) state.SkipWithError("the routine was not reached");
}
BENCHMARK(BM_BareIndirectCall);
} // namespace
