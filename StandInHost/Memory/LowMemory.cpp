#include "LowMemory.h"

#include "NodeAllocator.h"

#include <sys/mman.h>

#include <cstring>
#include <functional>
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

// Free blocks by span, then address: the smallest that fits is taken. Small
// spans (most blocks) have a class of their own, ordered by address, and a bit
// saying whether it holds any; larger ones share one index ordered by span.
// Their nodes are recycled, so freeing a block allocates nothing once as many
// nodes were made as there were free blocks at once.
constexpr std::size_t kClassSpans = 4096;
constexpr std::size_t kClasses = kClassSpans / 16 + 1; // by span / 16
constexpr std::size_t kClassWords = (kClasses + 63) / 64;

using FreeClassSet = std::set<Header*, std::less<Header*>, NodeAllocator<Header*>>;
using LargeKey = std::pair<std::size_t, Header*>;

FreeClassSet gFreeBySpan[kClasses];
uint64_t gNonEmpty[kClassWords] = {};
std::set<LargeKey, std::less<LargeKey>, NodeAllocator<LargeKey>> gFreeLarge;
std::size_t gMappingBudget = ~std::size_t{0};

FreeClassSet& FreeClass(std::size_t span)
{
    return gFreeBySpan[span / 16];
}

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
    if (h->span > kClassSpans)
    {
        gFreeLarge.emplace(h->span, h);
        return;
    }
    FreeClass(h->span).insert(h);
    gNonEmpty[h->span / 16 / 64] |= uint64_t{1} << (h->span / 16 % 64);
}
void RemoveFree(Header* h)
{
    h->size = 0;
    if (h->span > kClassSpans)
    {
        gFreeLarge.erase({h->span, h});
        return;
    }
    FreeClassSet& free = FreeClass(h->span);
    free.erase(h);
    if (free.empty()) gNonEmpty[h->span / 16 / 64] &= ~(uint64_t{1} << (h->span / 16 % 64));
}

// The free block of the smallest span at least `span` (the lowest of them), or null.
Header* BestFit(std::size_t span)
{
    for (std::size_t c = span / 16; c < kClasses;)
    {
        const uint64_t bits = gNonEmpty[c / 64] >> (c % 64);
        if (bits != 0)
        {
            c += static_cast<std::size_t>(__builtin_ctzll(bits));
            return *gFreeBySpan[c].begin();
        }
        c = (c / 64 + 1) * 64;
    }
    const auto fit = gFreeLarge.lower_bound({span, nullptr});
    return fit == gFreeLarge.end() ? nullptr : fit->second;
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
    h = BestFit(span);
    if (h == nullptr)
    {
        if (!AddChunk()) return nullptr;
        h = BestFit(span);
    }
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
