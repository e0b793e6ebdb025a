// Any bytes as a dialog layout resource (Dialogs/<number>.json), read as the
// stand-in's dialog service reads one: a layout, or an error naming the file
// or what is wrong.
#include "Dialogs/LayoutFile.h"
#include "TempFiles.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InputFile("13000.json", data, size);
    try
    {
        if (const auto description = StandIn::ReadLayoutResource(FuzzSupport::Folder(), 13000))
            StandIn::LayoutFromJson(13000, *description);
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
