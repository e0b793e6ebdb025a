// Any bytes as a Kestrin script given to the stand-in's checker: the first byte
// asks for the names check (odd), the rest is the script. The checker accepts
// or names a place inside the script, whatever the script is.
#include "Scripting/KestrinChecker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto result = StandIn::Kestrin::Check(script, (data[0] & 1) != 0);
    if (!result.ok)
    {
        const auto lines = 1 + std::count(script.begin(), script.end(), '\n');
        if (result.line < 1 || result.line > lines || result.column < 1 || result.message.empty())
            std::abort();
    }
    return 0;
}
