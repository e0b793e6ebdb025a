// The SDK function reference command: asks for a component-interface header,
// analyses it and shows its first interface class. The shipped module does not
// register it; the module build with every command does (Entry/).
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

#include <tuple>

namespace SDKFR
{
class CSDKFuntionReference_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    explicit CSDKFuntionReference_EventSink(IQXUnknown* parent) : QXMenu_EventSink(parent) {}
    ~CSDKFuntionReference_EventSink() override = default;

    void DoInterface() override;
};

struct SSDKFunctionReferenceSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CSDKFuntionReference_EventSink;
    static constexpr const char* kUniversalName = "SDKFuntionReferenceMenu";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CSDKFuntionReferenceApp = QXFC::PluginSupport::QXExtensionOf<SSDKFunctionReferenceSpec>;
} // namespace SDKFR
