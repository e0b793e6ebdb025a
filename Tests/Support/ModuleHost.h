// A fresh stand-in host with the module linked in, and the module's process-wide
// state cleared, for each test.
#pragma once

#include "Core/HostSession.h"
#include "Framework/Host/HostCalls.h"
#include "Framework/Host/PluginMain.h"
#include "Framework/Host/QXCOMRegistry.h"

#include <gtest/gtest.h>

class ModuleHostTest : public ::testing::Test
{
protected:
    ModuleHostTest()
    {
        gCBP = nullptr;
        gQXCOMCallback = nullptr;
        gSDK = nullptr;
        host.SetEntry(&plugin_main);
    }
    // The session dies with the test: leave no global pointing into it.
    ~ModuleHostTest() override
    {
        gCBP = nullptr;
        gQXCOMCallback = nullptr;
        gSDK = nullptr;
    }

    // What the module does first on every entry: find the registry and take the block.
    void Enter()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }

    CallBackBlock* cbp() { return host.Block(); }

    StandIn::HostSession host;
};
