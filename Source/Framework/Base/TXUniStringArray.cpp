/*
 * Keeps a table of pointers to TXUniString objects in which every slot up to the capacity holds a
 * live object, and only the first fSize count as content. ReallocBuffer is the one place that
 * makes and deletes those objects. GrowBuffer rounds requests up to the grow step before calling
 * it, and every Append overload goes through AppendWith, which reuses the next spare object.
 * Removing strings empties them and moves them past the size instead of deleting them, so later
 * appends and SetSize reuse them without allocating.
 */
#include "Framework/Base/TXUniStringArray.h"

#include "Framework/Base/TextEncoding.h"

#include <algorithm>
#include <new>

namespace
{
// A new empty string holding room for its terminator only.
TXUniString* NewEmpty()
{
    // Allocated without exceptions, so a failed allocation shows as null, which ReallocBuffer
    // turns into a shorter capacity.
    auto* s = new (std::nothrow) TXUniString(0u);
    if (s != nullptr) s->Clear(false);
    return s;
}

const TXUniString& Outside()
{
    // One shared empty string that GetAt returns for indexes at or past the size, so callers get a
    // valid reference in every case.
    static TXUniString outside;
    return outside;
}
} // namespace

TXUniStringArray::TXUniStringArray(uint32_t initialCapacity, uint32_t growStep)
    : fItems(nullptr), fCapacity(0), fSize(0), fGrowStep(0)
{
    Init(initialCapacity, growStep);
}

TXUniStringArray::TXUniStringArray(const TXUniStringArray& other) : TXUniStringArray(1, other.fGrowStep)
{
    // Reserving the other array's size first means the append loop never reallocates the table; at
    // least one slot is kept.
    GrowBuffer(std::max(other.fSize, 1u));
    Append(other);
}

TXUniStringArray& TXUniStringArray::operator=(const TXUniStringArray& other)
{
    if (this != &other)
    {
        // Copy and swap: the copy's destructor frees this array's old strings once the members
        // have been exchanged.
        TXUniStringArray copy(other);
        std::swap(fItems, copy.fItems);
        std::swap(fCapacity, copy.fCapacity);
        std::swap(fSize, copy.fSize);
        std::swap(fGrowStep, copy.fGrowStep);
    }
    return *this;
}

TXUniStringArray::~TXUniStringArray()
{
    Destroy();
}

void TXUniStringArray::Destroy()
{
    // Deletes every object up to the capacity, not only up to the size, since spare slots also own
    // their strings.
    for (uint32_t i = 0; i < fCapacity; ++i)
        delete fItems[i];
    delete[] fItems;
    fItems = nullptr;
    fCapacity = 0;
    fSize = 0;
    fGrowStep = 0;
}

bool TXUniStringArray::Init(uint32_t initialCapacity, uint32_t growStep)
{
    Destroy();
    // A zero grow step would divide by zero in GrowBuffer, so it falls back to the default; a zero
    // capacity becomes one.
    fGrowStep = growStep != 0 ? growStep : kDefaultGrowStep;
    return GrowBuffer(initialCapacity != 0 ? initialCapacity : 1);
}

bool TXUniStringArray::GrowBuffer(uint32_t n)
{
    if (fCapacity >= n) return true;
    // Rounds up to a multiple of the grow step: n = 13 with a step of 10 gives 20. The 64-bit sum
    // avoids overflow, and the next check keeps the pointer table's byte size within 32 bits.
    const uint64_t rounded = (uint64_t(n) + fGrowStep - 1) / fGrowStep * fGrowStep;
    return rounded <= UINT32_MAX / sizeof(TXUniString*) && ReallocBuffer(static_cast<uint32_t>(rounded));
}

bool TXUniStringArray::ReallocBuffer(uint32_t n)
{
    const uint32_t capacity = std::max(n, 1u);
    if (capacity == fCapacity) return true;
    // Value-initialised, so any slot not filled below stays null.
    auto** items = new (std::nothrow) TXUniString*[capacity]();
    if (items == nullptr) return false;
    bool ok = true;
    uint32_t made = capacity;
    // Shrinking hands over the first objects, deletes the rest and clamps the size; growing hands
    // over all of them and makes an empty object for each new slot.
    if (capacity < fCapacity)
    {
        std::copy(fItems, fItems + capacity, items);
        for (uint32_t i = capacity; i < fCapacity; ++i)
            delete fItems[i];
        fSize = std::min(fSize, capacity);
    }
    else
    {
        std::copy(fItems, fItems + fCapacity, items);
        for (uint32_t i = fCapacity; i < capacity; ++i)
        {
            items[i] = NewEmpty();
            if (items[i] == nullptr)
            {
                // When an object cannot be made, the capacity ends at the last object made, so
                // every slot counted by fCapacity holds one; the new table is kept either way.
                made = i;
                ok = false;
                break;
            }
        }
    }
    delete[] fItems;
    fItems = items;
    fCapacity = made;
    return ok;
}

bool TXUniStringArray::FreeExtra()
{
    return ReallocBuffer(std::max(fSize, 1u));
}

const TXUniString& TXUniStringArray::GetAt(uint32_t i) const
{
    return i < fSize ? *fItems[i] : Outside();
}

template <class Setter> bool TXUniStringArray::AppendWith(Setter set)
{
    // Refuses when the size cannot grow or no spare object is available past it.
    if (fSize == UINT32_MAX || !GrowBuffer(fSize + 1) || fCapacity <= fSize) return false;
    TXUniString& slot = *fItems[fSize];
    // The spare object is emptied but keeps its buffer for the setter to reuse; a failed setter
    // empties it fully, so the slot stays spare and the size does not change.
    slot.Clear(true);
    if (!set(slot))
    {
        slot.Clear(false);
        return false;
    }
    ++fSize;
    return true;
}

bool TXUniStringArray::Append(const TXUniString& text)
{
    return AppendWith([&](TXUniString& slot) { return slot.SetValue(text); });
}

bool TXUniStringArray::Append(const unsigned short* text)
{
    return AppendWith([&](TXUniString& slot) { return slot.SetValue(text); });
}

bool TXUniStringArray::Append(const unsigned short* text, uint32_t n)
{
    return AppendWith([&](TXUniString& slot) { return slot.Append(text, n); });
}

bool TXUniStringArray::Append(unsigned short c, uint32_t n)
{
    return AppendWith([&](TXUniString& slot) { return slot.Append(c, n); });
}

bool TXUniStringArray::Append(const TXUniStringArray& other)
{
    // The count is read once, so appending an array to itself copies only its original strings.
    // Growth happens once up front, and on a failure the strings appended so far stay.
    const uint32_t count = other.fSize;
    if (!GrowBuffer(fSize + count)) return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!Append(TXUniString(*other.fItems[i]))) return false;
    return true;
}

bool TXUniStringArray::SetItem(uint32_t i, const TXUniString& text)
{
    return i < fSize && fItems[i]->SetValue(text);
}

bool TXUniStringArray::SetItem(uint32_t i, const unsigned short* text)
{
    return i < fSize && fItems[i]->SetValue(text);
}

bool TXUniStringArray::SetItem(uint32_t i, const unsigned short* text, uint32_t n)
{
    return i < fSize && fItems[i]->SetValue(TXUniString(text, n));
}

bool TXUniStringArray::SetItem(uint32_t i, unsigned short c, uint32_t n)
{
    return i < fSize && fItems[i]->SetValue(TXUniString(c, n));
}

bool TXUniStringArray::SetSize(uint32_t n)
{
    if (n < fSize)
        Erase(n, fSize - n);
    else if (n > fSize)
    {
        // Growing exposes spare objects, which ReallocBuffer, Erase, Clear and failed appends
        // leave empty, so the new items are empty strings.
        if (!GrowBuffer(n) || fCapacity < n) return false;
        fSize = n;
    }
    return true;
}

void TXUniStringArray::Erase(uint32_t start, uint32_t count)
{
    if (start >= fSize) return;
    // The count is clamped to the strings in use: start 2, count 10 and size 5 erase 3.
    const uint32_t n = std::min(count, fSize - start);
    if (n == 0) return;
    for (uint32_t i = start; i < start + n; ++i)
        fItems[i]->Clear(false);
    // The emptied objects move to the end of the strings in use.
    std::rotate(fItems + start, fItems + start + n, fItems + fSize);
    fSize -= n;
}

void TXUniStringArray::Clear(bool keepBuffer)
{
    // Unless the buffer is kept, a table larger than one grow step shrinks back to it before the
    // remaining strings are emptied.
    if (!keepBuffer && fCapacity > fGrowStep) ReallocBuffer(fGrowStep);
    for (uint32_t i = 0; i < fSize; ++i)
        fItems[i]->Clear(false);
    fSize = 0;
}

void TXUniStringArray::Find(const TXUniString& what, uint32_t start, bool ignoreCase, bool* found,
                            uint32_t* index) const
{
    Find(what.GetData(), what.GetLength(), start, ignoreCase, found, index);
}

void TXUniStringArray::Find(const unsigned short* what, uint32_t start, bool ignoreCase, bool* found,
                            uint32_t* index) const
{
    Find(what, StringLength(what), start, ignoreCase, found, index);
}

void TXUniStringArray::Find(const unsigned short* what, uint32_t whatLength, uint32_t start, bool ignoreCase,
                            bool* found, uint32_t* index) const
{
    // Scans from start up to the size. The index is the match or the size, so start 7 with size 3
    // gives found false and index 3.
    uint32_t i = start;
    while (i < fSize &&
           !StringEqual(fItems[i]->GetData(), fItems[i]->GetLength(), what, whatLength, ignoreCase))
        ++i;
    if (found != nullptr) *found = i < fSize;
    if (index != nullptr) *index = std::min(i, fSize);
}
