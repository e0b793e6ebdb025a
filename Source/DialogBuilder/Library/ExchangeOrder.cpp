#include "ExchangeOrder.h"

#include <algorithm>
#include <numeric>

namespace DialogBuilder::Library
{
namespace
{
// Counts over places 0 to size - 1, a place counting 0 or 1.
class CPlaceCounts
{
public:
    explicit CPlaceCounts(std::size_t size) : fTree(size + 1, 0) {}
    void Add(std::size_t place, int32_t step)
    {
        for (std::size_t i = place + 1; i < fTree.size(); i += i & (~i + 1))
            fTree[i] += step;
    }
    // How many of the places below `place` count.
    int32_t Below(std::size_t place) const
    {
        int32_t sum = 0;
        for (std::size_t i = place; i > 0; i -= i & (~i + 1))
            sum += fTree[i];
        return sum;
    }
    // The place of the (n + 1)th that counts.
    std::size_t Nth(int32_t n) const
    {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 < fTree.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (place + step < fTree.size() && fTree[place + step] <= n)
            {
                place += step;
                n -= fTree[place];
            }
        return place;
    }

private:
    std::vector<int32_t> fTree;
};
} // namespace

// How the sort treats the entries of one key v: look only at the entries whose
// keys are at most v (the others never stand between them in what decides their
// order). Each pass takes the first entry below v out of that sequence; when
// entries of v lead it, the first of them moves to the end of that leading run.
// So the entries of v form a queue, walked in the original order: an entry of v
// joins at the back, an entry below v turns the queue by one; the queue as it
// stands at the end is their order.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<int64_t>& keys)
{
    const std::size_t count = keys.size();
    std::vector<std::size_t> byKey(count);
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<std::size_t> order;
    order.reserve(count);
    CPlaceCounts lower(count); // the places of entries below the key at hand
    std::vector<int32_t> inserted;
    for (std::size_t first = 0; first < count;)
    {
        std::size_t end = first + 1;
        while (end < count && keys[byKey[end]] == keys[byKey[first]])
            ++end;
        const std::size_t run = end - first;
        // The queue kept as a line and the place of its front in it: joining at
        // the back is going in just before the front.
        inserted.clear();
        std::size_t front = 0;
        for (std::size_t i = first; i < end; ++i)
        {
            const std::size_t size = i - first;
            if (size > 0)
            {
                const auto turns =
                    static_cast<std::size_t>(lower.Below(byKey[i]) - lower.Below(byKey[i - 1]));
                front = (front + turns) % size;
            }
            inserted.push_back(static_cast<int32_t>(front));
            front = size == 0 ? 0 : front + 1;
        }
        const auto after = static_cast<std::size_t>(lower.Below(count) - lower.Below(byKey[end - 1]));
        front = (front + after) % run;
        // Where each ends in the line: the last to go in takes its place among
        // all, each earlier one its place among those still free.
        CPlaceCounts free(run);
        for (std::size_t i = 0; i < run; ++i)
            free.Add(i, 1);
        std::vector<std::size_t> line(run);
        for (std::size_t i = run; i-- > 0;)
        {
            const std::size_t place = free.Nth(inserted[i]);
            free.Add(place, -1);
            line[place] = byKey[first + i];
        }
        for (std::size_t i = 0; i < run; ++i)
            order.push_back(line[(front + i) % run]);
        for (std::size_t i = first; i < end; ++i)
            lower.Add(byKey[i], 1);
        first = end;
    }
    return order;
}
} // namespace DialogBuilder::Library
