/*
 * Computes XXH64 with seed 0 piece by piece. Add buffers bytes into 32-byte stripes, feeds each
 * full stripe through Stripe into the four lanes, and keeps the rest pending. Value folds the
 * lanes, the byte count and the pending tail without changing any state, so Add may still follow a
 * call to Value.
 */
#include "StampHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace QXFC::Tools
{
namespace
{
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// The words are little-endian whatever the machine, so a stamp means the same bytes everywhere.
uint64_t Word(const unsigned char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

uint64_t HalfWord(const unsigned char* bytes)
{
    uint32_t half;
    std::memcpy(&half, bytes, sizeof half);
    if constexpr (std::endian::native == std::endian::big) half = __builtin_bswap32(half);
    return half;
}

uint64_t Round(uint64_t lane, uint64_t word)
{
    // One lane step: add the word times prime 2, rotate left by 31, multiply by prime 1.
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

uint64_t Merge(uint64_t hash, uint64_t lane)
{
    return (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
}
} // namespace

// The four lanes start at their seed-0 values.
CStampHash::CStampHash() : fLanes{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1}
{
}

void CStampHash::Stripe(const unsigned char* stripe)
{
    for (int lane = 0; lane < 4; ++lane)
        fLanes[lane] = Round(fLanes[lane], Word(stripe + 8 * lane));
}

void CStampHash::Add(const void* bytes, std::size_t count)
{
    const auto* at = static_cast<const unsigned char*>(bytes);
    fSize += count;
    // A partial stripe is topped up first; e.g. 20 pending and 50 added: 12 complete the stripe,
    // one stripe of the remaining 38 is hashed in place, and 6 stay pending.
    if (fPendingCount > 0)
    {
        const std::size_t taken = std::min(count, kStripe - fPendingCount);
        std::memcpy(fPending + fPendingCount, at, taken);
        fPendingCount += taken;
        at += taken;
        count -= taken;
        // A block too small to complete the stripe only adds to it.
        if (fPendingCount < kStripe) return;
        Stripe(fPending);
        fPendingCount = 0;
    }
    for (; count >= kStripe; at += kStripe, count -= kStripe)
        Stripe(at);
    std::memcpy(fPending, at, count);
    fPendingCount = count;
}

uint64_t CStampHash::Value() const
{
    uint64_t hash = kPrime5;
    // Below 32 bytes in all, no stripe was hashed, so the lanes are skipped and the hash starts
    // from prime 5.
    if (fSize >= kStripe)
    {
        hash = std::rotl(fLanes[0], 1) + std::rotl(fLanes[1], 7) + std::rotl(fLanes[2], 12) +
               std::rotl(fLanes[3], 18);
        for (const uint64_t lane : fLanes)
            hash = Merge(hash, lane);
    }
    // fSize counts every byte added, pending ones included.
    hash += fSize;
    const unsigned char* at = fPending;
    std::size_t left = fPendingCount;
    // The tail goes in by 8, then 4, then single bytes; e.g. 13 pending bytes make one word, one
    // half-word and one byte.
    for (; left >= 8; at += 8, left -= 8)
        hash = std::rotl(hash ^ Round(0, Word(at)), 27) * kPrime1 + kPrime4;
    if (left >= 4)
    {
        hash = std::rotl(hash ^ (HalfWord(at) * kPrime1), 23) * kPrime2 + kPrime3;
        at += 4;
        left -= 4;
    }
    for (; left > 0; ++at, --left)
        hash = std::rotl(hash ^ (*at * kPrime5), 11) * kPrime1;
    // Final mixing, so that every input bit reaches every output bit.
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}
} // namespace QXFC::Tools
