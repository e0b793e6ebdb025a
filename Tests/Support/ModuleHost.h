// A fresh stand-in host with the module linked in, and the module's process-wide
// state cleared, for each test.
#pragma once

#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Entry/PluginMain.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Host/RecordVersion.h"

#include <gtest/gtest.h>

class ModuleHostTest : public ::testing::Test
{
protected:
    ModuleHostTest()
    {
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
        host.SetEntry(&plugin_main);
    }
    // The session dies with the test: leave no global pointing into it. A dialog
    // script that could not be played (a dialog left open, a missing item, a
    // dialog run without a script) fails the test that ran it.
    ~ModuleHostTest() override
    {
        for (const auto& failure : host.Dialogs().Failures())
            ADD_FAILURE() << "dialog service: " << failure;
        for (const auto& failure : host.Resources().Failures())
            ADD_FAILURE() << "resources: " << failure;
        QXFC::ResetModuleGlobals();
        SetDownRecordHandler();
    }

    // What the module does first on every entry: find the registry and take the block.
    void Enter()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }

    CallBackBlock* cbp() { return host.Block(); }

private:
    // The session's end calls into the module once more (its extensions are
    // destroyed through plugin_main, which takes the block again): the globals are
    // cleared after that, so no later test starts with this session's block.
    struct ClearAfterTheSession
    {
        ~ClearAfterTheSession()
        {
            QXFC::ResetModuleGlobals();
            SetDownRecordHandler();
        }
    } clearAfterTheSession;

protected:
    StandIn::HostSession host;
};
