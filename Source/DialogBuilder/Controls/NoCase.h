// Texts compared ignoring letter case as CompareNoCase does (the module runs in
// the "C" locale, where only ASCII letters have another case), with the letters
// folded in line: no call per character, no text made.
#pragma once

#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Base/TXString.h"

#include <cstddef>
#include <unordered_map>

namespace DialogBuilder::Controls
{
// CompareNoCase(a, b) == 0; a null text counts as empty.
inline bool EqualNoCase(const char* a, const char* b)
{
    return stricmp(a, b) == 0;
}

// The order of CompareNoCase (bytes compared signed, a text that ends first
// first): the indexes compare long UUIDs that differ only near their ends.
struct NoCaseLess
{
    bool operator()(const TXString& a, const TXString& b) const
    {
        return stricmp(a.GetCharPtr(), b.GetCharPtr()) < 0;
    }
};

// Hash and equality under the same folding: for indexes that need no order.
struct NoCaseHash
{
    std::size_t operator()(const TXString& text) const
    {
        std::size_t hash = 14695981039346656037ull;
        for (const char* c = text.GetCharPtr() != nullptr ? text.GetCharPtr() : ""; *c != 0; ++c)
            hash = (hash ^ FoldUpperASCII(static_cast<unsigned char>(*c))) * 1099511628211ull;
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
