// PStr<N>: a length-prefixed text of at most N characters, held in place.
#pragma once

#include "Framework/Base/StringFunctions.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

template <uint32_t N> class PStr
{
    static_assert(N >= 1 && N <= 255, "a length byte counts at most 255 characters");

public:
    PStr() { fData[0] = 0; }
    PStr(const char* text) { StringCopy(text, fData, N + 1); }
    PStr(const unsigned char* text) { StringCopy(text, fData, N + 1); }

    uint32_t GetLength() const { return fData[0]; }
    operator const unsigned char*() const { return fData; }
    operator unsigned char*() { return fData; }

    // Prints what fits in N characters; the result is the length of the whole text.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char printed[N + 1];
        va_list args;
        va_start(args, format);
        const int result = format != nullptr ? std::vsnprintf(printed, sizeof printed, format, args) : -1;
        va_end(args);
        const uint32_t n = result < 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(result), N);
        std::memcpy(fData + 1, printed, n);
        fData[0] = static_cast<unsigned char>(n);
        return result;
    }

    // `count` characters from the 1-based `start` (0 counts as 1), cut at the end.
    PStr Mid(unsigned char start, unsigned char count) const
    {
        PStr result;
        start = std::max<unsigned char>(start, 1);
        if (start > fData[0]) return result;
        const uint32_t n = std::min<uint32_t>(count, fData[0] - start + 1u);
        std::memcpy(result.fData + 1, fData + start, n);
        result.fData[0] = static_cast<unsigned char>(n);
        return result;
    }

private:
    unsigned char fData[N + 1];
};
