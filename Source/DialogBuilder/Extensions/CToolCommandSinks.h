// The sinks of the two command tools: the layout-commands tool puts the
// layout's commands on its mode bar, the test-run tool runs the layout as a
// test dialog and offers the code exports. A click with either only selects
// the object under the tool point.
#pragma once

#include "Framework/Host/QXExtensionTool.h"

namespace DialogBuilder
{
// What a click of a command tool does: deselects everything and selects the
// object under the tool point; true when there was one.
bool SelectObjectUnderToolPoint();

// Both command tools are one-point tools that draw nothing.
class CCommandTool_EventSink : public QXFC::PluginSupport::QXTool_EventSink
{
public:
    using QXTool_EventSink::QXTool_EventSink;

    int32_t GetStatus(const QXFC::PluginSupport::IToolStatusProvider* status) override;
    void Draw(QXFC::PluginSupport::IToolDrawProvider*) override {}
    // Never asked for by the framework.
    virtual int32_t GetCursor() { return 140; }
};

class CToolDBTools_EventSink : public CCommandTool_EventSink
{
public:
    using CCommandTool_EventSink::CCommandTool_EventSink;

    bool DoSetUp(bool restore, const QXFC::PluginSupport::IToolModeBarInitProvider* modeBar) override;
    void HandleComplete() override;
    void DoModeEvent(uint32_t group, uint32_t button, uint32_t data) override;
};

class CToolTestRun_EventSink : public CCommandTool_EventSink
{
public:
    using CCommandTool_EventSink::CCommandTool_EventSink;

    // The mode groups, counted from 0 in the order set-up adds them.
    enum EGroup : uint32_t
    {
        kRunGroup = 0,
        kResetGroup = 1,
        kPropertiesGroup = 2,
        kTestModeGroup = 3,
        kCommandsGroup = 4,
        kControlIDsGroup = 5,
        kAlertsGroup = 6, // offered by no button of the mode bar
    };
    // The choices of the commands group; 0 is neutral and runs nothing.
    enum ECommand : uint32_t
    {
        kNoCommand = 0,
        kImportXML = 1,
        kExportKestrin = 2,
        kExportCPP = 3,
        kExportPython = 4,
    };

    bool DoSetUp(bool restore, const QXFC::PluginSupport::IToolModeBarInitProvider* modeBar) override;
    void HandleComplete() override;
    void DoModeEvent(uint32_t group, uint32_t button, uint32_t data) override;

    // Shows "Dialog Builder Tester" and the current test mode as the mode bar's help text.
    void SetHelpTextMessage();
    int32_t GetTestMode() const { return mTestMode; }

private:
    void RunCommand(uint32_t choice);

    // Kept as long as the sink lives, so it survives set-down and set-up.
    int32_t mTestMode = 0;
};
} // namespace DialogBuilder
