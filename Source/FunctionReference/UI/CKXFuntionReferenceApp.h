// The function reference's menu command.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"

namespace KXFR
{
class CKXFuntionReferenceApp : public QXFC::PluginSupport::QXExtensionMenu
{
public:
    explicit CKXFuntionReferenceApp(CallBackBlock* cbp);
    ~CKXFuntionReferenceApp() override;

    static const QXIID& _GetIID();

    const char* GetUniversalName() override;
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;

private:
    TXString mName;
};
} // namespace KXFR
