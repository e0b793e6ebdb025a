// Walks over an ordered list of points that the 2-D and 3-D polygons share.
// The lists are reached through small functions, so that either polygon's
// vertex records fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QXFC::Math::PointListSearch
{
// The nearest index after (before) `index` for which differs(j) holds; past
// the end an open list gives up and a closed one wraps around.
template <class Differs>
bool NextApposite(uint32_t count, bool closed, uint32_t index, uint32_t& found, Differs differs)
{
    if (count < 3) return false;
    for (uint32_t s = 1; s < count; ++s)
    {
        if (index + s >= count && !closed) return false;
        const uint32_t j = (index + s) % count;
        if (differs(j))
        {
            found = j;
            return true;
        }
    }
    return false;
}

template <class Differs>
bool PrevApposite(uint32_t count, bool closed, uint32_t index, uint32_t& found, Differs differs)
{
    if (count < 3) return false;
    for (uint32_t s = 1; s < count; ++s)
    {
        if (s > index && !closed) return false;
        const uint32_t j = s > index ? index + count - s : index - s;
        if (differs(j))
        {
            found = j;
            return true;
        }
    }
    return false;
}

// Index 0, the first index apart from it (apart(j)) and the first after that
// off the line of the two (offLine(b, k)).
template <class Apart, class OffLine>
bool ThreeApposite(uint32_t count, uint32_t& a, uint32_t& b, uint32_t& c, Apart apart, OffLine offLine)
{
    a = b = c = 0;
    if (count < 3) return false;
    uint32_t j = 1;
    while (j < count && !apart(j))
        ++j;
    if (j == count) return false;
    for (uint32_t k = j + 1; k < count; ++k)
        if (offLine(j, k))
        {
            b = j;
            c = k;
            return true;
        }
    return false;
}

// At least two consecutive steps (the closing one not counted) longer than tol.
template <class Step> bool HasTwoLongSteps(std::size_t count, double tol, Step step)
{
    if (count < 3) return false;
    int steps = 1;
    for (std::size_t i = 1; i < count; ++i)
        if (step(i) > tol && ++steps > 2) return true;
    return false;
}

// Drops every element closer than tol to the last one kept, the first always
// kept: one pass, the same outcome as restarting after every removal.
template <class T, class Distance> void KeepApart(std::vector<T>& list, double tol, Distance distance)
{
    if (list.empty()) return;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < list.size(); ++i)
    {
        if (distance(list[i], list[kept - 1]) < tol) continue;
        if (kept != i) list[kept] = list[i];
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}
} // namespace QXFC::Math::PointListSearch
