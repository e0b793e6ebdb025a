#include "LowMemory.h"

#include <sys/mman.h>

#include <cstring>
#include <memory_resource>
#include <set>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace StandIn::LowMemory
{
namespace
{
// Every block starts with a 16-byte header. Blocks of a chunk lie end to end
// (span: header included, a multiple of 16), so a freed block finds both
// neighbours and merges with the free ones; a chunk ends in a used sentinel.
struct Header
{
    std::size_t size;  // usable bytes asked for; kFreeMark while free
    uint32_t span;     // 0: a mapping of its own, sized by `size`
    uint32_t prevSpan; // 0: first block of its chunk
};
static_assert(sizeof(Header) == 16);

constexpr std::size_t kChunk = std::size_t{4} << 20;
constexpr std::size_t kOwnMapping = std::size_t{1} << 20; // larger spans get a mapping of their own
constexpr std::size_t kLowLimit = std::size_t{1} << 31;
constexpr std::size_t kMinSplit = 64; // a smaller remainder stays with the block

// A free block says so in its header (its size field, unused while free).
constexpr std::size_t kFreeMark = ~std::size_t{0};

// Free blocks by span, then address: the smallest that fits is taken. The
// index's nodes are recycled from a pool, so freeing a block allocates nothing
// once the pool has grown to the number of free blocks.
std::pmr::unsynchronized_pool_resource gFreeNodes;
std::pmr::set<std::pair<std::size_t, Header*>> gFree{&gFreeNodes};
std::size_t gMappingBudget = ~std::size_t{0};

void Poison(void* p, std::size_t n)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#else
    std::memset(p, kFreedByte, n);
#endif
}

// Poisons without the fill, for bytes that are stale already.
void PoisonOnly([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

void* MapLow(std::size_t bytes)
{
    if (bytes > gMappingBudget) return nullptr;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (gMappingBudget != ~std::size_t{0}) gMappingBudget -= bytes;
    return p;
}

char* Bytes(Header* h)
{
    return reinterpret_cast<char*>(h);
}
Header* Next(Header* h)
{
    return reinterpret_cast<Header*>(Bytes(h) + h->span);
}
Header* Previous(Header* h)
{
    return h->prevSpan == 0 ? nullptr : reinterpret_cast<Header*>(Bytes(h) - h->prevSpan);
}
bool IsFree(const Header* h)
{
    return h->size == kFreeMark;
}

void AddFree(Header* h)
{
    h->size = kFreeMark;
    gFree.emplace(h->span, h);
}
void RemoveFree(Header* h)
{
    gFree.erase({h->span, h});
    h->size = 0;
}

void SetSpan(Header* h, std::size_t span)
{
    h->span = static_cast<uint32_t>(span);
    Header* next = Next(h);
    Unpoison(next, sizeof(Header));
    next->prevSpan = h->span;
}

bool AddChunk()
{
    auto* chunk = static_cast<char*>(MapLow(kChunk));
    if (chunk == nullptr) return false;
    auto* first = reinterpret_cast<Header*>(chunk);
    auto* sentinel = reinterpret_cast<Header*>(chunk + kChunk - sizeof(Header));
    *sentinel = Header{0, static_cast<uint32_t>(sizeof(Header)), 0};
    *first = Header{0, 0, 0};
    SetSpan(first, kChunk - sizeof(Header));
    PoisonOnly(first + 1, first->span - sizeof(Header));
    AddFree(first);
    return true;
}

// Splits the tail beyond `span` off a block into a free block of its own.
void SplitTail(Header* h, std::size_t span)
{
    const std::size_t rest = h->span - span;
    if (rest < kMinSplit) return;
    auto* tail = reinterpret_cast<Header*>(Bytes(h) + span);
    Unpoison(tail, sizeof(Header));
    *tail = Header{0, 0, 0};
    SetSpan(h, span);
    SetSpan(tail, rest);
    Header* after = Next(tail);
    if (IsFree(after))
    {
        RemoveFree(after);
        SetSpan(tail, tail->span + after->span);
        PoisonOnly(after, sizeof(Header));
    }
    AddFree(tail);
}

std::size_t SpanFor(std::size_t size)
{
    return (size + sizeof(Header) + 15) & ~std::size_t{15};
}
} // namespace

void* Allocate(std::size_t size)
{
    // Nothing larger fits below 2 GiB; a negative size from a routine's argument lands here too.
    if (size >= kLowLimit) return nullptr;
    const std::size_t span = SpanFor(size);
    Header* h = nullptr;
    if (span > kOwnMapping)
    {
        h = static_cast<Header*>(MapLow(span));
        if (h == nullptr) return nullptr;
        *h = Header{size, 0, 0};
        return h + 1; // fresh pages are zero
    }
    auto fit = gFree.lower_bound({span, nullptr});
    if (fit == gFree.end())
    {
        if (!AddChunk()) return nullptr;
        fit = gFree.lower_bound({span, nullptr});
    }
    h = fit->second;
    RemoveFree(h);
    SplitTail(h, span);
    h->size = size;
    Unpoison(h + 1, size);
    std::memset(h + 1, 0, size);
    return h + 1;
}

void Free(void* block)
{
    if (block == nullptr) return;
    Header* h = static_cast<Header*>(block) - 1;
    if (h->span == 0)
    {
        munmap(h, SpanFor(h->size));
        return;
    }
    Poison(block, h->span - sizeof(Header));
    Header* next = Next(h);
    if (IsFree(next))
    {
        RemoveFree(next);
        SetSpan(h, h->span + next->span);
        PoisonOnly(next, sizeof(Header));
    }
    Header* previous = Previous(h);
    if (previous != nullptr && IsFree(previous))
    {
        RemoveFree(previous);
        SetSpan(previous, previous->span + h->span);
        PoisonOnly(h, sizeof(Header));
        h = previous;
    }
    AddFree(h);
}

std::size_t SizeOf(const void* block)
{
    return block == nullptr ? 0 : (static_cast<const Header*>(block) - 1)->size;
}

bool ResizeInPlace(void* block, std::size_t size)
{
    if (block == nullptr || size >= kLowLimit) return false;
    Header* h = static_cast<Header*>(block) - 1;
    const std::size_t span = SpanFor(size);
    auto* bytes = static_cast<char*>(block);
    if (h->span == 0) // a mapping of its own keeps its pages
    {
        auto pages = [](std::size_t n) { return (SpanFor(n) + 4095) / 4096; };
        if (pages(size) != pages(h->size)) return false;
        if (size > h->size) std::memset(bytes + h->size, 0, size - h->size);
        h->size = size;
        return true;
    }
    if (span > h->span)
    {
        Header* next = Next(h);
        if (!IsFree(next) || h->span + next->span < span) return false;
        RemoveFree(next);
        SetSpan(h, h->span + next->span);
    }
    if (size < h->size) Poison(bytes + size, h->size - size); // before a tail header lands there
    SplitTail(h, span);
    if (size > h->size)
    {
        Unpoison(bytes + h->size, size - h->size);
        std::memset(bytes + h->size, 0, size - h->size);
    }
    h->size = size;
    return true;
}

void LimitFurtherMapping(std::size_t bytes)
{
    gMappingBudget = bytes;
}

void ClearMappingLimit()
{
    gMappingBudget = ~std::size_t{0};
}
} // namespace StandIn::LowMemory
