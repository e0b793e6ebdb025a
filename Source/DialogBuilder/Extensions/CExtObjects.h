// The dialog builder's object types: the control object and the link between
// two controls.
#pragma once

#include "Framework/Host/QXExtensionParametric.h"

namespace DialogBuilder
{
class CExtObjDBControl : public QXFC::PluginSupport::QXExtensionParametric
{
public:
    explicit CExtObjDBControl(CallBackBlock* cbp);
    ~CExtObjDBControl() override;

    static const QXIID& _GetIID();

    const char* GetUniversalName() override;
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;

private:
    TXString mName;
};

class CExtObjLink : public QXFC::PluginSupport::QXExtensionParametric
{
public:
    explicit CExtObjLink(CallBackBlock* cbp);
    ~CExtObjLink() override;

    static const QXIID& _GetIID();

    const char* GetUniversalName() override;
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;

private:
    TXString mName;
};
} // namespace DialogBuilder
