// A text answer from the host. The module's text type cannot cross the host
// interface on this build (its code lives in the module), so where the host
// answers with a text of any length the module hands over one of these and the
// host writes the bytes into it. Texts going to the host pass as NUL-terminated
// bytes in the host's application encoding.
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
