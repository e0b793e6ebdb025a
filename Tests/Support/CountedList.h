// Alerts that list controls: each list starts with its count, names whole items
// in order as far as the alert holds, and ends with how many more. A test reads
// such a list off the alert against the items it expects, one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace CountedList
{
// Reads the list at `at` of `text`: `head`, then `items` in order, each whole
// after `separator`, then "and N more" for those left unnamed. Answers how many
// were named; `at` ends after the list.
inline std::size_t Read(const std::string& text, std::size_t& at, const std::string& head,
                        const std::vector<std::string>& items, const std::string& separator)
{
    EXPECT_EQ(text.compare(at, head.size(), head), 0) << "no \"" << head << "\" at " << at << ": " << text;
    at += head.size();
    std::size_t named = 0;
    for (; named < items.size(); ++named)
    {
        const std::string item = (named == 0 ? "" : separator) + items[named];
        if (text.compare(at, item.size(), item) != 0) break;
        at += item.size();
    }
    if (named == items.size()) return named;
    const std::string more =
        (named == 0 ? "" : separator) + "and " + std::to_string(items.size() - named) + " more";
    EXPECT_EQ(text.compare(at, more.size(), more), 0) << "no \"" << more << "\" at " << at << ": " << text;
    at += more.size();
    return named;
}

// "N controls given a new ID or name: " as the builder counts them.
inline std::string ChangedHead(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " control" : " controls") + " given a new ID or name: ";
}
} // namespace CountedList
