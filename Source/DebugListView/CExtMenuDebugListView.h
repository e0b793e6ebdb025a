// The debug list view's menu command, offered in the host's debug menu.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

namespace DebugListView
{
struct SDebugListViewSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    // The drawing-tree browser comes with the debug list view.
    using Sink = QXFC::PluginSupport::QXMenu_EventSink;
    static constexpr const char* kUniversalName = "DebugListViewEx";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CExtMenuDebugListView = QXFC::PluginSupport::QXExtensionOf<SDebugListViewSpec>;
} // namespace DebugListView
