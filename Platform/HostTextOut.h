// A text answer from the host. The module's text type cannot cross the host
// interface on this build (its code lives in the module), so where the host
// answers with a text of any length the module hands over one of these and the
// host writes the bytes into it. Texts going to the host pass as NUL-terminated
// bytes in the host's application encoding. Where the host asks the module for a
// text, the same receivers go the other way.
#pragma once

#include <cstddef>

class IHostTextOut
{
public:
    // Replaces the receiver's text with `length` bytes.
    virtual void Assign(const char* bytes, std::size_t length) = 0;

protected:
    ~IHostTextOut() = default;
};

// A list of texts answered by the host (or, the other way round, by the module
// to the host): emptied first, then one text appended after another.
class IHostTextListOut
{
public:
    virtual void Clear() = 0;
    virtual void Append(const char* bytes, std::size_t length) = 0;

protected:
    ~IHostTextListOut() = default;
};
