// The debug list view's menu command, offered in the host's debug menu.
#pragma once

#include "Framework/Host/QXExtension.h"

namespace DebugListView
{
class CExtMenuDebugListView : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CExtMenuDebugListView(CallBackBlock* cbp);
    ~CExtMenuDebugListView() override;

    static const QXIID& _GetIID();
};
} // namespace DebugListView
