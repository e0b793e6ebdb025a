// The stand-in host's selector table: what the callback block's lookup answers.
#pragma once

#include "HostCalls/HostCallRows.h"

#include <cstdint>
#include <unordered_map>

namespace StandIn
{
class RoutineTable
{
public:
    // Registers a routine of exactly the type the host-call row prescribes.
    template <class Row> void Install(typename Row::Routine routine)
    {
        mRoutines[Row::kSelector] = reinterpret_cast<void*>(routine);
    }
    template <class Row> void Remove() { mRoutines.erase(Row::kSelector); }
    void Remove(int32_t selector) { mRoutines.erase(selector); }
    // Leaves the host without any routine: every call meets its default.
    void Clear() { mRoutines.clear(); }

    void* Find(int32_t selector) const
    {
        auto found = mRoutines.find(selector);
        return found != mRoutines.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<int32_t, void*> mRoutines;
};
} // namespace StandIn
