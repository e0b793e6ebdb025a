// The debug list view's menu command, offered in the host's debug menu.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"

namespace DebugListView
{
class CExtMenuDebugListView : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CExtMenuDebugListView(CallBackBlock* cbp);
    ~CExtMenuDebugListView() override;

    static const QXIID& _GetIID();

    const char* GetUniversalName() override;
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;

private:
    TXString mName;
};
} // namespace DebugListView
