// The dialog builder's menu command.
#pragma once

#include "Framework/Host/QXExtension.h"

namespace DialogBuilder
{
class CExtMenuDBMenu : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CExtMenuDBMenu(CallBackBlock* cbp);
    ~CExtMenuDBMenu() override;

    static const QXIID& _GetIID();
};
} // namespace DialogBuilder
