// Any bytes as the reference database, read through the stand-in host's XML
// service: the reader takes them or refuses them with a reason, and a database
// it read is written again.
#include "ReferenceFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ReadReference(FuzzSupport::InputFile("Kestrin Reference.xml", data, size));
    return 0;
}
