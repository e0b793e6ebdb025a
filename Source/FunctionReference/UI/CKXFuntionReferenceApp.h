// The function reference's menu command.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

namespace KXFR
{
struct SFunctionReferenceSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    // The reference editor comes with the function reference.
    using Sink = QXFC::PluginSupport::QXMenu_EventSink;
    static constexpr const char* kUniversalName = "KXFuntionReferenceMenu";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CKXFuntionReferenceApp = QXFC::PluginSupport::QXExtensionOf<SFunctionReferenceSpec>;
} // namespace KXFR
