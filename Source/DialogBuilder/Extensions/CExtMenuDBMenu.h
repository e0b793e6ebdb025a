// The dialog builder's menu command: one command with nine sub-commands.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

namespace DialogBuilder
{
// Runs the sub-command the user chose.
class CMenuDBMenu_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    using QXMenu_EventSink::QXMenu_EventSink;

    void DoInterface() override;
    // The sub-command of the last menu choice (0 before any), as the host's record gave it.
    int16_t GetLastSubCommand() const { return mLastSubCommand; }

    // The sub-commands' work; each takes the current layer and keeps nothing afterwards.
    // Writes the layout's test script and runs it.
    void ExportTestScript();
    void ShowLayoutPropsDlg();
    void RefreshLayout();
    void AutoArrangeLayout();
    void ShowCPPLayoutControls();
    // Replaces the active layer's old-version layout, once the user agrees.
    void ConvertOldDB5Layout();
    void ImportLayout();
    void ExportLayout();
    void ShowAlertDialog();

private:
    int16_t mLastSubCommand = 0;
};

struct SDBMenuSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CMenuDBMenu_EventSink;
    static constexpr const char* kUniversalName = "DBMenu";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&, const QXFC::PluginSupport::SMenuChunkDef*,
                      QXFC::PluginSupport::EMenuChunkType>
    Definitions();
};
using CExtMenuDBMenu = QXFC::PluginSupport::QXExtensionOf<SDBMenuSpec>;
} // namespace DialogBuilder
