// What qxhost's jobs know of the dialog builder, named once: its extensions, the
// sub-commands of its menu, the test-run tool's commands on the mode bar and the
// answers of the export's form question.
#pragma once

#include <cstdint>

namespace StandIn::DialogBuilder
{
inline constexpr const char* kMenu = "DBMenu";
inline constexpr const char* kTestRunTool = "DBTestRun";
inline constexpr const char* kControlType = "DialogBuilderControl";
// The design layer qxhost's jobs draw on.
inline constexpr const char* kLayoutLayer = "Layout";

// The menu's sub-commands, counted from 1 as the host offers them.
enum MenuItem : int16_t
{
    kExportTestScript = 1,
    kLayoutProperties = 2,
    kRefreshLayout = 3,
    kAutoArrangeLayout = 4,
    kShowCppControls = 5,
    kConvertOldLayout = 6,
    kImportLayout = 7,
    kExportLayout = 8,
    kShowAlertDialogs = 9,
    kLastMenuItem = kShowAlertDialogs,
};

// The test-run tool's group of commands on its mode bar (counted from 0) and the
// choices of that group that export the layout.
inline constexpr int32_t kCommandsGroup = 4;
enum ExportChoice : int32_t
{
    kExportKestrin = 2,
    kExportCpp = 3,
    kExportPython = 4,
};

// The form question's buttons as the host answers them: the first (plug-in form)
// 1, the second (legacy form, the Cancel slot) 0, the third (self-contained) 2.
enum FormAnswer : int16_t
{
    kLegacyForm = 0,
    kPlugInForm = 1,
    kSelfContainedForm = 2,
};
} // namespace StandIn::DialogBuilder
