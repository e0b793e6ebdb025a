// The function reference's menu command.
#pragma once

#include "Framework/Host/QXExtension.h"

namespace KXFR
{
class CKXFuntionReferenceApp : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CKXFuntionReferenceApp(CallBackBlock* cbp);
    ~CKXFuntionReferenceApp() override;

    static const QXIID& _GetIID();
};
} // namespace KXFR
