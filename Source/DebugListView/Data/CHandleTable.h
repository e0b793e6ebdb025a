// Tables keyed by object handles for the walks over the drawing: which objects
// a walk has met (a set, keys only), and what it noted about each. The walks
// meet every object of the drawing, so a table is one flat array probed in
// place, with no block per entry; the null handle is never a key.
#pragma once

#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <type_traits>
#include <utility>
#include <vector>

namespace DebugListView::Data
{
template <class Value> struct SHandleSlot
{
    TQObjectHandle key = nullptr;
    Value value{};
};
// A set's slot is its key alone: half the memory a flag beside it would take.
template <> struct SHandleSlot<void>
{
    TQObjectHandle key = nullptr;
};

// `Value` void makes a set of handles.
template <class Value = void> class CHandleTable
{
    using SSlot = SHandleSlot<Value>;

public:
    // The slots come from `memory`: a table made anew for every tree may keep
    // its pages in a pool rather than have the system hand out fresh ones.
    explicit CHandleTable(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : fSlots(memory)
    {
    }

    // Adds `h`; false when it was there.
    bool Insert(TQObjectHandle h) requires std::is_void_v<Value> { return Place(h) != nullptr; }
    // Adds `h` with `value`; false, and the value kept, when `h` was there.
    template <class V = Value>
    requires(!std::is_void_v<V>) bool Insert(TQObjectHandle h, V value)
    {
        SSlot* slot = Place(h);
        if (slot == nullptr) return false;
        slot->value = std::move(value);
        return true;
    }
    // The value of `h`; null when `h` is not in the table.
    template <class V = Value>
    requires(!std::is_void_v<V>) const V* Find(TQObjectHandle h) const
    {
        if (fCount == 0 || h == nullptr) return nullptr;
        const SSlot& slot = fSlots[IndexOf(h)];
        return slot.key == h ? &slot.value : nullptr;
    }
    bool Contains(TQObjectHandle h) const
    {
        return fCount != 0 && h != nullptr && fSlots[IndexOf(h)].key == h;
    }
    std::size_t Size() const { return fCount; }
    void Clear()
    {
        fSlots.clear();
        fSlots.shrink_to_fit();
        fCount = 0;
    }

private:
    // The new slot of `h`, key set; null when `h` was there.
    SSlot* Place(TQObjectHandle h)
    {
        if (2 * (fCount + 1) > fSlots.size()) Grow();
        SSlot& slot = fSlots[IndexOf(h)];
        if (slot.key == h) return nullptr;
        slot.key = h;
        ++fCount;
        return &slot;
    }

    // The slot that holds `h`, or the empty one where it would go. A walk meets
    // objects mostly in the order the host made them, and the host's handles
    // then lie close together: the handles of one run of 512 bytes keep their
    // order in one block of 64 slots, and only the runs are scattered over the
    // table, so a walk fills it a few cache lines at a time. Handles are
    // aligned blocks: their lowest bits say nothing.
    std::size_t IndexOf(TQObjectHandle h) const
    {
        const std::size_t mask = fSlots.size() - 1;
        const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
        const auto run = static_cast<std::size_t>((address >> 9) * 0x9E3779B97F4A7C15ull >> (64 - fBits));
        std::size_t i = (run ^ static_cast<std::size_t>(address >> 3 & 63)) & mask;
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
