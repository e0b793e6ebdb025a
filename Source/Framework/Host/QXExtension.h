// The framework bases of the module's extensions: menu commands, tools and
// parametric object types. Each keeps the callback block it was made with.
#pragma once

#include "QXCOMImpl.h"
#include "Quadrix/ExtensionInterfaces.h"

struct CallBackBlock;

namespace QXFC::PluginSupport
{
template <class I> class QXExtensionBase : public QXCOMImmediateImpl<I>
{
public:
    explicit QXExtensionBase(CallBackBlock* cbp) : mCBP(cbp) {}
    ~QXExtensionBase() override = default;

    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID&) override { return nullptr; }

    CallBackBlock* GetCallBackBlock() const { return mCBP; }

protected:
    CallBackBlock* mCBP;
};

class QXExtensionMenu : public QXExtensionBase<Quadrix::Extension::IExtensionMenu>
{
public:
    using QXExtensionBase::QXExtensionBase;
};

class QXExtensionTool : public QXExtensionBase<Quadrix::Extension::IExtensionTool>
{
public:
    using QXExtensionBase::QXExtensionBase;
};

class QXExtensionParametric : public QXExtensionBase<Quadrix::Extension::IExtensionParametric>
{
public:
    using QXExtensionBase::QXExtensionBase;
};
} // namespace QXFC::PluginSupport
