// The extension lister's command. The shipped module does not register it; the
// module build with every command does (Entry/).
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

#include <tuple>

namespace ShowModules
{
extern const QXFC::PluginSupport::SMenuDef gMenuDef;

class CMenuShowModules_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    explicit CMenuShowModules_EventSink(IQXUnknown* parent) : QXMenu_EventSink(parent) {}
    ~CMenuShowModules_EventSink() override = default;

    void DoInterface() override;
};

struct SShowModulesSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CMenuShowModules_EventSink;
    static constexpr const char* kUniversalName = "ShowModulesMenu";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CExtMenuShowModules = QXFC::PluginSupport::QXExtensionOf<SShowModulesSpec>;
} // namespace ShowModules
