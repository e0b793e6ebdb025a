// The host's SDK interface and debug-menu support as the stand-in offers them.
#pragma once

#include "HostObject.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"
#include "SDK/SDKBlocks.h"

#include <vector>

namespace StandIn
{
class StandInSDK final : public HostObject<Quadrix::ISDK>
{
public:
    void* AllocateBlock(size_t size) override { return mBlocks.Allocate(size); }
    void ReleaseBlock(void* block) override { mBlocks.Release(block); }
    SDKBlocks& Blocks() { return mBlocks; }

private:
    SDKBlocks mBlocks;
};

class DebugMenuSupport final : public HostObject<Quadrix::Debug::IDebugMenuSupport>
{
public:
    int32_t AddDebugMenuExtension(const QXIID& menuExtension) override
    {
        mOffered.push_back(menuExtension);
        return 0;
    }
    const std::vector<QXIID>& Offered() const { return mOffered; }

private:
    std::vector<QXIID> mOffered;
};
} // namespace StandIn
