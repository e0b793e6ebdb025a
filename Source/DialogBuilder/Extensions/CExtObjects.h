// The dialog builder's object types: the control object and the link between
// two controls.
#pragma once

#include "Framework/Host/QXExtension.h"

namespace DialogBuilder
{
class CExtObjDBControl : public QXFC::PluginSupport::QXExtensionParametric
{
public:
    explicit CExtObjDBControl(CallBackBlock* cbp);
    ~CExtObjDBControl() override;

    static const QXIID& _GetIID();
};

class CExtObjLink : public QXFC::PluginSupport::QXExtensionParametric
{
public:
    explicit CExtObjLink(CallBackBlock* cbp);
    ~CExtObjLink() override;

    static const QXIID& _GetIID();
};
} // namespace DialogBuilder
