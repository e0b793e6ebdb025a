#include "ExchangeOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace DialogBuilder::Library
{
namespace
{
// The least key of each range of places, to find the first place from a given one
// whose key is below a bound in logarithmic time.
class CLeastKeys
{
public:
    explicit CLeastKeys(const std::vector<int64_t>& keys)
    {
        while (fLeaves < keys.size())
            fLeaves *= 2;
        fLeast.assign(2 * fLeaves, std::numeric_limits<int64_t>::max());
        std::copy(keys.begin(), keys.end(), fLeast.begin() + static_cast<std::ptrdiff_t>(fLeaves));
        for (std::size_t i = fLeaves - 1; i > 0; --i)
            fLeast[i] = std::min(fLeast[2 * i], fLeast[2 * i + 1]);
    }
    void Set(std::size_t place, int64_t key)
    {
        std::size_t i = place + fLeaves;
        fLeast[i] = key;
        for (i /= 2; i > 0; i /= 2)
            fLeast[i] = std::min(fLeast[2 * i], fLeast[2 * i + 1]);
    }
    // The first place at or after `from` whose key is below `bound`; `none` when there is none.
    std::size_t FirstBelow(std::size_t from, int64_t bound, std::size_t none) const
    {
        return from >= fLeaves ? none : FirstBelow(1, 0, fLeaves, from, bound, none);
    }

private:
    std::size_t FirstBelow(std::size_t node, std::size_t first, std::size_t last, std::size_t from,
                           int64_t bound, std::size_t none) const
    {
        if (last <= from || fLeast[node] >= bound) return none;
        if (last - first == 1) return first;
        const std::size_t middle = first + (last - first) / 2;
        const std::size_t found = FirstBelow(2 * node, first, middle, from, bound, none);
        return found != none ? found : FirstBelow(2 * node + 1, middle, last, from, bound, none);
    }

    std::size_t fLeaves = 1;
    std::vector<int64_t> fLeast;
};
} // namespace

std::vector<std::size_t> ExchangeSortOrder(const std::vector<int64_t>& keys)
{
    const std::size_t count = keys.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Distinct keys have one order, which any sort finds.
    std::vector<int64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
    {
        std::sort(order.begin(), order.end(),
                  [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        return order;
    }
    // With equal keys, each pass is played as it runs, but from one swap to the
    // next, not through every later place: the entry held at place i moves into
    // the next place whose key is below its own and takes that one's entry on.
    CLeastKeys least(keys);
    for (std::size_t i = 0; i < count; ++i)
    {
        std::size_t held = order[i];
        for (std::size_t at = least.FirstBelow(i + 1, keys[held], count); at != count;
             at = least.FirstBelow(at + 1, keys[held], count))
        {
            std::swap(held, order[at]);
            least.Set(at, keys[order[at]]);
        }
        order[i] = held;
    }
    return order;
}
} // namespace DialogBuilder::Library
