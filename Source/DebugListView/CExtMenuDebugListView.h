// The debug list view's menu command, offered in the host's debug menu.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

namespace DebugListView
{
// Runs the drawing-tree browser.
class CMenuDebugListView_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    explicit CMenuDebugListView_EventSink(IQXUnknown* parent) : QXMenu_EventSink(parent) {}
    ~CMenuDebugListView_EventSink() override = default;

    void DoInterface() override;
};

struct SDebugListViewSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CMenuDebugListView_EventSink;
    static constexpr const char* kUniversalName = "DebugListViewEx";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CExtMenuDebugListView = QXFC::PluginSupport::QXExtensionOf<SDebugListViewSpec>;
} // namespace DebugListView
