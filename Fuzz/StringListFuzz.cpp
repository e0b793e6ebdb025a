// Any bytes as a resource string-list file: parsed or refused with an error
// naming the line, and every entry handed out as the host hands it (in the
// application encoding, at most 255 bytes).
#include "Resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    try
    {
        for (const auto& entry : StandIn::Resources::ParseStringList(file, "fuzz.txt"))
            if (StandIn::Resources::ApplicationText(entry).size() > 255) std::abort();
    }
    catch (const std::runtime_error& e)
    {
        if (std::string_view(e.what()).find("fuzz.txt:") != 0) std::abort();
    }
    return 0;
}
