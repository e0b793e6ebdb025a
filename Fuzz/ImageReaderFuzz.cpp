// Any bytes given to the serializer's image reader: it reads or refuses them,
// never reading past them, and what it reads writes back to an image it reads again.
#include "Framework/Tools/QXDataSerializer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX) return 0;
    // A copy of exactly `size` bytes, so that the address sanitizer sees any read past them.
    std::vector<uint8_t> bytes(data, data + size);
    QXFC::Tools::QXDataSerializer s;
    if (!s.ReadDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()))) return 0;
    std::vector<uint8_t> image(s.GetDataBytesCount());
    if (s.SaveDataInMemory(image.data()) != image.size()) std::abort();
    QXFC::Tools::QXDataSerializer again;
    if (!again.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size()))) std::abort();
    return 0;
}
