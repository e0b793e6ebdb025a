#include "Framework/Base/QXAllocator.h"

#include "Framework/Base/TXGenericArray.h"

#include <cstdint>

namespace QXFC
{
namespace
{
// The origin flag takes the first byte of a header that keeps the storage aligned.
constexpr std::size_t kHeader = kContainerBlockAlignment;
} // namespace

void* AllocateContainerBlock(std::size_t count, std::size_t size)
{
    if (size != 0 && count > (UINT32_MAX - kHeader) / size) throw std::bad_array_new_length();
    char fromHost = kBlockFromSystem;
    auto* block =
        static_cast<char*>(TXGenericArray_Allocate(fromHost, static_cast<uint32_t>(count * size + kHeader)));
    if (block == nullptr) throw std::bad_alloc();
    block[0] = fromHost;
    return block + kHeader;
}

void DisposeContainerBlock(void* storage) noexcept
{
    if (storage == nullptr) return;
    char* block = static_cast<char*>(storage) - kHeader;
    TXGenericArray_Dispose(block[0], block);
}
} // namespace QXFC
