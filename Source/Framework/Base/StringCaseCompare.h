// Comparison of NUL-terminated texts ignoring ASCII letter case.
#pragma once

#include <cstdint>

// ASCII letters to upper case, every other byte as it is. Not std::toupper: its
// answer follows the process's locale, and it is a library call per character.
inline unsigned char FoldUpperASCII(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Over at most `n` characters: -1, 0 or 1 as `a` sorts before, equal to or after `b`.
// Characters compare by their upper-case values as signed bytes; reaching `n` gives 0;
// a text that ends first sorts first. A null text counts as empty.
inline int strnicmp(const char* a, const char* b, uint32_t n)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    for (; n > 0; ++a, ++b, --n)
    {
        // Equal bytes need no folding: the commonest case is a text compared with itself.
        const auto x = static_cast<unsigned char>(*a);
        const auto y = static_cast<unsigned char>(*b);
        if (x == y)
        {
            if (x == 0) return 0;
            continue;
        }
        if (x == 0 || y == 0) return x != 0 ? 1 : -1; // the one that ends first sorts first
        const auto fx = static_cast<signed char>(FoldUpperASCII(x));
        const auto fy = static_cast<signed char>(FoldUpperASCII(y));
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    return 0;
}

inline int stricmp(const char* a, const char* b)
{
    return strnicmp(a, b, UINT32_MAX);
}
