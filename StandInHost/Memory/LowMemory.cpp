#include "LowMemory.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace StandIn::LowMemory
{
namespace
{
// Each block carries a 16-byte header with its size class and usable size.
struct Header
{
    std::size_t size;
    int32_t sizeClass; // -1: a mapping of its own
    int32_t pad;
};
static_assert(sizeof(Header) == 16);

constexpr int kClasses = 12; // 32 bytes to 64 KiB
constexpr std::size_t kChunk = 1u << 20;
constexpr std::size_t kLowLimit = std::size_t{1} << 31;

struct FreeBlock
{
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses> gFree{};
char* gChunkNext = nullptr;
char* gChunkEnd = nullptr;

void* MapLow(std::size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

std::size_t ClassBytes(int c)
{
    return std::size_t{32} << c;
}

int ClassFor(std::size_t total)
{
    for (int c = 0; c < kClasses; ++c)
        if (total <= ClassBytes(c)) return c;
    return -1;
}

void* Carve(std::size_t bytes)
{
    if (gChunkNext == nullptr || static_cast<std::size_t>(gChunkEnd - gChunkNext) < bytes)
    {
        auto* chunk = static_cast<char*>(MapLow(kChunk));
        if (chunk == nullptr) return nullptr;
        gChunkNext = chunk;
        gChunkEnd = chunk + kChunk;
    }
    void* p = gChunkNext;
    gChunkNext += bytes;
    return p;
}
} // namespace

void* Allocate(std::size_t size)
{
    // Nothing larger fits below 2 GiB; a negative size from a routine's argument lands here too.
    if (size >= kLowLimit) return nullptr;
    const std::size_t total = size + sizeof(Header);
    const int c = ClassFor(total);
    void* raw = nullptr;
    if (c < 0)
        raw = MapLow(total);
    else if (gFree[c] != nullptr)
    {
        raw = gFree[c];
        gFree[c] = gFree[c]->next;
    }
    else
        raw = Carve(ClassBytes(c));
    if (raw == nullptr) return nullptr;
    auto* header = static_cast<Header*>(raw);
    header->size = size;
    header->sizeClass = c;
    void* block = header + 1;
    std::memset(block, 0, size);
    return block;
}

void Free(void* block)
{
    if (block == nullptr) return;
    auto* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass < 0)
    {
        munmap(header, header->size + sizeof(Header));
        return;
    }
    auto* freed = reinterpret_cast<FreeBlock*>(header);
    freed->next = gFree[header->sizeClass];
    gFree[header->sizeClass] = freed;
}

std::size_t SizeOf(const void* block)
{
    return block == nullptr ? 0 : (static_cast<const Header*>(block) - 1)->size;
}
} // namespace StandIn::LowMemory
