// The hash of a file's stamp: XXH64 (seed 0), taken a block at a time as the
// file is read. It reads eight bytes a step in four independent lanes, so a
// 20 MB database costs a few milliseconds where a byte-at-a-time hash, each
// step waiting on the last multiply, cost tens. Every byte and the count of
// bytes go into it; the value is that of XXH64 over all bytes at once,
// whatever the blocks were.
#pragma once

#include <cstddef>
#include <cstdint>

namespace QXFC::Tools
{
class CStampHash
{
public:
    CStampHash();
    void Add(const void* bytes, std::size_t count);
    uint64_t Value() const;

private:
    static constexpr std::size_t kStripe = 32;

    void Stripe(const unsigned char* stripe);

    uint64_t fLanes[4];
    unsigned char fPending[kStripe] = {};
    std::size_t fPendingCount = 0;
    uint64_t fSize = 0;
};
} // namespace QXFC::Tools
