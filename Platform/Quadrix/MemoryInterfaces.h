// The host's memory-manager interface and the collectors that record what was
// allocated, for the framework's memory managers. Texts pass as the framework's
// TXString, whose header the two sides share.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

class TXString;

namespace Quadrix::Debug
{
inline constexpr QXIID IID_QXMemoryManager = {
    {0xce, 0x36, 0x0e, 0x19, 0x44, 0xe9, 0x9b, 0x4e, 0xaa, 0x96, 0xd3, 0x55, 0xe9, 0x97, 0x5e, 0x66}};
inline constexpr QXIID IID_MemoryCollector = {
    {0x16, 0x80, 0xba, 0xfa, 0x47, 0x9e, 0x96, 0x47, 0xa6, 0x0e, 0x12, 0x2a, 0xbb, 0xba, 0x76, 0xa4}};

// Where a recorded block came from.
inline constexpr int32_t kBlockOfHostManager = 1;
inline constexpr int32_t kBlockOfSystem = 2;

class IMemoryCollector : public IQXUnknown
{
public:
    virtual int32_t RegisterAllocation(int32_t kind, void* block, uint32_t size, const TXString& file,
                                       int32_t line) = 0;
    virtual int32_t RegisterRelease(int32_t kind, void* block) = 0;
    virtual int32_t VerifyBlock(int32_t kind, void* block, uint32_t size, bool* valid) = 0;
    virtual int32_t Reserved() = 0;
    virtual int32_t SetMark(void* block, const TXString& name) = 0;
    virtual int32_t Dump(const TXString& title) = 0;
};

class IQXMemoryManager : public IQXUnknown
{
public:
    // Hands out (with a reference) the collector of this manager's blocks, if any.
    virtual int32_t GetCollector(IMemoryCollector** out) = 0;
    // Leaves *out null when no block can be had.
    virtual int32_t Allocate(uint32_t size, void** out) = 0;
    virtual int32_t Free(void* block) = 0;
};
} // namespace Quadrix::Debug
