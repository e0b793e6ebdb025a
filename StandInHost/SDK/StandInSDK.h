// The host's SDK interface and debug-menu support as the stand-in offers them.
#pragma once

#include "HostObject.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"
#include "SDK/SDKBlocks.h"

#include <vector>

namespace StandIn
{
// Reaches the services of the current session.
class StandInSDK final : public HostObject<Quadrix::ISDK>
{
public:
    void* AllocateBlock(size_t size) override { return mBlocks.Allocate(size); }
    void ReleaseBlock(void* block) override { mBlocks.Release(block); }
    SDKBlocks& Blocks() { return mBlocks; }
    Boolean GetProgramVariable(short variable, void* value) override;
    void DisposePtr(void* block) override;
    Handle NewHandle(std::size_t size) override;
    void* NewPtr(std::size_t size) override;
    void ForEachObjectN(short traverseWhat, Quadrix::SDKForEachObjectProc proc, void* env) override;
    short GetObjectTypeN(TQObjectHandle h) override;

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
