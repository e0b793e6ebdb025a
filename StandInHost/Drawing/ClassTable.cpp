/*
 * Keeps the document's classes keyed by index; None and Dimension exist from construction and can
 * never be removed. Names compare ignoring ASCII case, so adding an existing name answers its
 * index, and new classes take mNext. Lookups by an unknown index answer null. Removing the default
 * class resets the default to None.
 */
#include "Drawing/ClassTable.h"

#include <algorithm>

namespace StandIn
{
namespace
{
bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y)
                      {
                          // Only A-Z fold, so "WALLS" matches "walls", but letters outside ASCII
                          // must match exactly.
                          auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                          return lower(x) == lower(y);
                      });
}
} // namespace

ClassTable::ClassTable()
{
    mClasses[kNoneClass].name = "None";
    mClasses[kDimensionClass].name = "Dimension";
}

int32_t ClassTable::Add(std::string_view name)
{
    if (name.empty()) return -1;
    const int32_t found = Find(name);
    if (found >= 0) return found;
    mClasses[mNext].name = std::string(name);
    // Answers the new index, then advances mNext for the next class.
    return mNext++;
}

int32_t ClassTable::Find(std::string_view name) const
{
    // A linear scan; the first match in index order wins.
    for (const auto& [index, entry] : mClasses)
        if (SameName(entry.name, name)) return index;
    return -1;
}

ClassEntry* ClassTable::At(int32_t index)
{
    auto found = mClasses.find(index);
    return found != mClasses.end() ? &found->second : nullptr;
}

const ClassEntry* ClassTable::At(int32_t index) const
{
    auto found = mClasses.find(index);
    return found != mClasses.end() ? &found->second : nullptr;
}

bool ClassTable::Remove(int32_t index)
{
    // None and Dimension are refused, as is an index that is not present.
    if (index == kNoneClass || index == kDimensionClass || mClasses.erase(index) == 0) return false;
    if (mDefault == index) mDefault = kNoneClass;
    return true;
}

int32_t ClassTable::MaxIndex() const
{
    // The table is never empty, because the constructor sets None and Dimension and Remove refuses
    // them, so rbegin is valid.
    return mClasses.rbegin()->first;
}

void ClassTable::SetDefaultClass(int32_t index)
{
    // An unknown index is ignored, and the current default stays.
    if (Valid(index)) mDefault = index;
}
} // namespace StandIn
