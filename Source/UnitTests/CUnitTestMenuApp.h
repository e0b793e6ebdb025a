// The unit-test runner's command: lists and runs the host's registered unit
// tests. The shipped module does not register it; the module build with every
// command does (Entry/).
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

#include <tuple>

namespace UnitTestManager
{
class CUnitTestMenu_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    explicit CUnitTestMenu_EventSink(IQXUnknown* parent) : QXMenu_EventSink(parent) {}
    ~CUnitTestMenu_EventSink() override = default;

    void DoInterface() override;
};

struct SUnitTestMenuSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CUnitTestMenu_EventSink;
    static constexpr const char* kUniversalName = "UnitTestManager";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CUnitTestMenuApp = QXFC::PluginSupport::QXExtensionOf<SUnitTestMenuSpec>;
} // namespace UnitTestManager
