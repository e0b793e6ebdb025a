#include "Framework/Tools/CDataSerializerString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace QXFC::Tools
{
CDataSerializerString::CDataSerializerString() : fSource(fData)
{
}

CDataSerializerString::CDataSerializerString(const TXString& source) : fSource(source)
{
}

CDataSerializerString::~CDataSerializerString() = default;

int32_t CDataSerializerString::GetDataSize(uint32_t& size)
{
    size = fSource.GetLength();
    return 0;
}

int32_t CDataSerializerString::CopyDataInto(void* buffer, uint32_t size)
{
    const uint32_t n = std::min(size, fSource.GetLength());
    if (buffer != nullptr && n > 0) std::memcpy(buffer, fSource.GetCharPtr(), n);
    return 0;
}

int32_t CDataSerializerString::SetData(const void* data, uint32_t size)
{
    if (data == nullptr || size == 0) return 0;
    const uint32_t before = fData.GetLength();
    if (size > UINT32_MAX - 64 - before) return Quadrix::Filing::kFilingFailed;
    // The length-prefixed buffer: the characters start after the length byte.
    unsigned char* buffer = fData.GetUnsafeUnsignedCharPtr(before + size);
    if (buffer == nullptr) return Quadrix::Filing::kFilingFailed;
    std::memcpy(buffer + 1 + before, data, size);
    fData.UpdateLength(before + size);
    return 0;
}
} // namespace QXFC::Tools
