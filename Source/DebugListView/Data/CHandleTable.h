// A table keyed by object handles for the walks over the drawing: which objects
// a walk has met, and what it noted about each. The walks meet every object of
// the drawing, so the table is one flat array probed in place, with no block
// per entry; the null handle is never a key.
#pragma once

#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <utility>
#include <vector>

namespace DebugListView::Data
{
template <class Value> class CHandleTable
{
public:
    // The slots come from `memory`: a table made anew for every tree may keep
    // its pages in a pool rather than have the system hand out fresh ones.
    explicit CHandleTable(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : fSlots(memory)
    {
    }

    // Adds `h` with `value`; false, and the value kept, when `h` was there.
    bool Insert(TQObjectHandle h, Value value)
    {
        if (2 * (fCount + 1) > fSlots.size()) Grow();
        SSlot& slot = fSlots[IndexOf(h)];
        if (slot.key == h) return false;
        slot = {h, std::move(value)};
        ++fCount;
        return true;
    }
    // The value of `h`; null when `h` is not in the table.
    const Value* Find(TQObjectHandle h) const
    {
        if (fCount == 0 || h == nullptr) return nullptr;
        const SSlot& slot = fSlots[IndexOf(h)];
        return slot.key == h ? &slot.value : nullptr;
    }
    bool Contains(TQObjectHandle h) const { return Find(h) != nullptr; }
    std::size_t Size() const { return fCount; }
    void Clear()
    {
        fSlots.clear();
        fSlots.shrink_to_fit();
        fCount = 0;
    }

private:
    struct SSlot
    {
        TQObjectHandle key = nullptr;
        Value value{};
    };

    // The slot that holds `h`, or the empty one where it would go.
    std::size_t IndexOf(TQObjectHandle h) const
    {
        const std::size_t mask = fSlots.size() - 1;
        // Handles are aligned blocks: their low bits say nothing.
        std::size_t i = static_cast<std::size_t>(
                            (reinterpret_cast<uintptr_t>(h) >> 3) * 0x9E3779B97F4A7C15ull >> (64 - fBits)) &
                        mask;
        while (fSlots[i].key != nullptr && fSlots[i].key != h)
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::pmr::vector<SSlot> old(fSlots.get_allocator());
        old.swap(fSlots);
        fSlots.resize(old.empty() ? 64 : 2 * old.size());
        fBits = 0;
        while ((std::size_t{1} << fBits) < fSlots.size())
            ++fBits;
        for (SSlot& slot : old)
            if (slot.key != nullptr) fSlots[IndexOf(slot.key)] = std::move(slot);
    }

    std::pmr::vector<SSlot> fSlots;
    std::size_t fCount = 0;
    unsigned fBits = 0;
};

// Whether a walk along one list comes back to an object it has passed: the
// object at each power-of-two step is remembered and each later one compared
// with it, which finds any loop within a few rounds of it, with no memory and
// no further host calls.
class CListLoopGuard
{
public:
    bool Repeats(TQObjectHandle h)
    {
        if (h == fMark) return true;
        if (++fSteps == fWindow)
        {
            fMark = h;
            fWindow *= 2;
            fSteps = 0;
        }
        return false;
    }

private:
    TQObjectHandle fMark = nullptr;
    uint64_t fWindow = 1;
    uint64_t fSteps = 0;
};
} // namespace DebugListView::Data
