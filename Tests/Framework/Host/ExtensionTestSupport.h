// What the extension-framework tests share: a host whose SDK is known to the
// module, and a switch that leaves the framework without memory managers.
#pragma once

#include "Core/TextReceivers.h"
#include "Framework/Base/MemoryManager.h"
#include "Support/ModuleHost.h"

#include <cstddef>

class ExtensionTest : public ModuleHostTest
{
protected:
    ExtensionTest()
    {
        Enter();
        gSDK = &host.SDK();
    }
    ~ExtensionTest() override { QXFC::MemoryManager::gManagerStorage = &std::malloc; }

    // Every later event finds no memory managers.
    static void FailMemoryManagers()
    {
        QXFC::MemoryManager::gManagerStorage = [](std::size_t) -> void* { return nullptr; };
    }
};
