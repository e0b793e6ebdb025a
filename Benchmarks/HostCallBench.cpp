// The cost of one host call through the layer (lookup, gCBP kept, call) against
// a bare indirect call of the same routine.
#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"

#include <benchmark/benchmark.h>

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
    for (auto _ : state)
        benchmark::DoNotOptimize(HX_GetNumToolPts(cbp));
}
BENCHMARK(BM_HostCallThroughLayer);

void BM_BareIndirectCall(benchmark::State& state)
{
    intptr_t (*volatile routine)() = &NumToolPts;
    for (auto _ : state)
        benchmark::DoNotOptimize(routine());
}
BENCHMARK(BM_BareIndirectCall);
} // namespace
