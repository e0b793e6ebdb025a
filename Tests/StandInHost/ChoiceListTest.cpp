// The choice list against a vector doing the same edits: random inserts,
// removals and reads, across block splits and merges.
#include "Dialogs/ChoiceList.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using StandIn::ChoiceList;

// Runs each case's random edits on a ChoiceList and a std::vector side by side, checking size,
// emptiness and one random read after every edit, then the whole contents at the end. The fixed
// seed per case makes any failure repeat.
TEST(ChoiceList, EditsAsAVectorDoes)
{
    struct Case
    {
        const char* name;
        std::size_t start; // texts appended first
        int operations;    // then random edits
        int insertPercent; // the rest remove
        unsigned seed;
    };
    const Case cases[] = {
        {"from empty, growing", 0, 400, 80, 1},
        {"small, balanced", 10, 300, 50, 2},
        {"across many blocks, growing", 1500, 400, 70, 3},
        {"across many blocks, draining", 1200, 600, 10, 4},
        {"drained to empty and refilled", 40, 300, 30, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937 random(c.seed);
        ChoiceList list;
        std::vector<std::string> model;
        for (std::size_t i = 0; i < c.start; ++i)
        {
            list.push_back("s" + std::to_string(i));
            model.push_back("s" + std::to_string(i));
        }
        for (int op = 0; op < c.operations; ++op)
        {
            // pick(n) draws uniformly from 0 to n inclusive. So pick(99) < insertPercent inserts
            // that many times in a hundred, and pick(model.size()) can choose the end, which
            // appends.
            const auto pick = [&](std::size_t n)
            { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
            // An empty model always inserts, since there is nothing to remove.
            if (model.empty() || static_cast<int>(pick(99)) < c.insertPercent)
            {
                const std::size_t at = pick(model.size());
                const std::string text = "i" + std::to_string(op);
                const auto it = list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), text);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
                ASSERT_EQ(*it, text);
            }
            else if (model.size() > 3 && pick(9) == 0)
            {
                // One removal in ten takes a range of three. first is at most size - 3, so first +
                // 3 never passes the end; with 10 items, first is 0 to 7.
                const std::size_t first = pick(model.size() - 3);
                const auto from = static_cast<std::ptrdiff_t>(first);
                list.erase(list.begin() + from, list.begin() + from + 3);
                model.erase(model.begin() + from, model.begin() + from + 3);
            }
            else
            {
                // size() - 1 keeps the removed index inside the list, which is not empty on this
                // branch.
                const std::size_t at = pick(model.size() - 1);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ASSERT_EQ(list.size(), model.size());
            ASSERT_EQ(list.empty(), model.empty());
            if (!model.empty())
            {
                // Only one random position is read per edit, so a fault in one block may show only
                // in the final whole-list checks.
                const std::size_t read = pick(model.size() - 1);
                ASSERT_EQ(list[read], model[read]) << "at " << read;
            }
        }
        // Comparing with the vector, converting with ToVector and copying the iterator range each
        // check the whole contents a different way.
        EXPECT_EQ(list, model);
        EXPECT_EQ(list.ToVector(), model);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), model);
    }
}

// Fixed checks of element access, bounds-checked at, iterator distance, copying, comparison with
// vectors, and reuse after clear.
TEST(ChoiceList, ReadsWritesAndCompares)
{
    ChoiceList list{"a", "b", "c"};
    list[1] = "B";
    EXPECT_EQ(list.at(1), "B");
    EXPECT_THROW((void)list.at(3), std::out_of_range);
    EXPECT_EQ(list.end() - list.begin(), 3);
    EXPECT_EQ(list.begin()->size(), 1u);
    const ChoiceList copy = list;
    EXPECT_EQ(copy, list);
    EXPECT_EQ(copy, (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_FALSE(copy == (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(ChoiceList(std::vector<std::string>{"x", "y"}), (std::vector<std::string>{"x", "y"}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back("again");
    EXPECT_EQ(list, std::vector<std::string>{"again"});
}
} // namespace
