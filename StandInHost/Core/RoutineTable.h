// The stand-in host's selector table: what the callback block's lookup answers.
#pragma once

#include "HostCalls/HostCallRows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace StandIn
{
class RoutineTable
{
public:
    // Registers a routine of exactly the type the host-call row prescribes.
    template <class Row> void Install(typename Row::Routine routine)
    {
        static_assert(Row::kSelector >= 0, "selectors index the table");
        const auto at = static_cast<std::size_t>(Row::kSelector);
        if (at >= mRoutines.size()) mRoutines.resize(at + 1, nullptr);
        mRoutines[at] = reinterpret_cast<void*>(routine);
    }
    template <class Row> void Remove() { Remove(Row::kSelector); }
    void Remove(int32_t selector)
    {
        if (selector >= 0 && static_cast<std::size_t>(selector) < mRoutines.size())
            mRoutines[static_cast<std::size_t>(selector)] = nullptr;
    }
    // Leaves the host without any routine: every call meets its default.
    void Clear() { mRoutines.assign(mRoutines.size(), nullptr); }

    // Every host call passes through here: an index, not a hash.
    void* Find(int32_t selector) const
    {
        const auto at = static_cast<std::size_t>(static_cast<uint32_t>(selector));
        return at < mRoutines.size() ? mRoutines[at] : nullptr;
    }

private:
    std::vector<void*> mRoutines; // by selector; null where the host has none
};
} // namespace StandIn
