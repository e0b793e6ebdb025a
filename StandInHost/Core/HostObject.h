// A host-owned interface object: counted, never deleted through Release.
#pragma once

#include <cstdint>

namespace StandIn
{
template <class I> class HostObject : public I
{
public:
    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override { return mRefs > 0 ? --mRefs : 0; }
    uint32_t References() const { return mRefs; }

private:
    uint32_t mRefs = 0;
};
} // namespace StandIn
