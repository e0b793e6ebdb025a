// The dialog builder's menu command: one command with nine sub-commands.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"

namespace DialogBuilder
{
class CExtMenuDBMenu : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CExtMenuDBMenu(CallBackBlock* cbp);
    ~CExtMenuDBMenu() override;

    static const QXIID& _GetIID();

    const char* GetUniversalName() override;
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;

private:
    TXString mName;
};

// Runs the sub-command the user chose.
class CMenuDBMenu_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    using QXMenu_EventSink::QXMenu_EventSink;

    void DoInterface() override;
    // The sub-command of the last menu choice (0 before any), as the host's record gave it.
    int16_t GetLastSubCommand() const { return mLastSubCommand; }

private:
    int16_t mLastSubCommand = 0;
};
} // namespace DialogBuilder
