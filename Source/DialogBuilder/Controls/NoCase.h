// Texts compared ignoring letter case as CompareNoCase does (the module runs in
// the "C" locale, where only ASCII letters have another case), with the letters
// folded in line: no call per character, no text made.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstddef>
#include <unordered_map>

namespace DialogBuilder::Controls
{
constexpr char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// CompareNoCase(a, b) == 0; a null text counts as empty.
inline bool EqualNoCase(const char* a, const char* b)
{
    const char* x = a != nullptr ? a : "";
    const char* y = b != nullptr ? b : "";
    for (; *x != 0 && FoldCase(*x) == FoldCase(*y); ++x, ++y)
    {
    }
    return *x == 0 && *y == 0;
}

// The order of CompareNoCase (bytes compared signed, a text that ends first
// first): the indexes compare long UUIDs that differ only near their ends.
struct NoCaseLess
{
    bool operator()(const TXString& a, const TXString& b) const
    {
        const char* x = a.GetCharPtr() != nullptr ? a.GetCharPtr() : "";
        const char* y = b.GetCharPtr() != nullptr ? b.GetCharPtr() : "";
        for (;; ++x, ++y)
        {
            if (*x == *y)
            {
                if (*x == 0) return false;
                continue;
            }
            if (*x == 0) return true;
            if (*y == 0) return false;
            const auto u = static_cast<signed char>(FoldCase(*x));
            const auto v = static_cast<signed char>(FoldCase(*y));
            if (u != v) return u < v;
        }
    }
};

// Hash and equality under the same folding: for indexes that need no order.
struct NoCaseHash
{
    std::size_t operator()(const TXString& text) const
    {
        std::size_t hash = 14695981039346656037ull;
        for (const char* c = text.GetCharPtr() != nullptr ? text.GetCharPtr() : ""; *c != 0; ++c)
            hash = (hash ^ static_cast<unsigned char>(FoldCase(*c))) * 1099511628211ull;
        return hash;
    }
};
struct NoCaseEqual
{
    bool operator()(const TXString& a, const TXString& b) const
    {
        return EqualNoCase(a.GetCharPtr(), b.GetCharPtr());
    }
};
template <class T> using NoCaseIndex = std::unordered_map<TXString, T, NoCaseHash, NoCaseEqual>;
} // namespace DialogBuilder::Controls
