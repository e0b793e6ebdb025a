// qxhost's commands that send events to the module's extensions: a menu
// choice, a tool event, a recalculation of a parametric object.
#pragma once

#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// Exit codes of the runner.
inline constexpr int kExitOK = 0;
inline constexpr int kExitModuleFailed = 1;
inline constexpr int kExitUsage = 2;

// `arguments` follow the command's name; errors go to stderr.
int RunMenuCommand(HostSession& session, const std::vector<std::string>& arguments);
int RunToolEvent(HostSession& session, const std::vector<std::string>& arguments);
int RunRecalculate(HostSession& session, const std::vector<std::string>& arguments);
// Imports a layout file onto a design layer of the drawing through the dialog
// builder's own import, and exports it back through its export.
int RunLayout(HostSession& session, const std::vector<std::string>& arguments);
// Imports a layout file as `layout` does, then has the test-run tool export it as
// Kestrin, Python or C++ into a folder, with the chooser and the form question
// answered; lists the files written and checks Kestrin files as the host would.
int RunExport(HostSession& session, const std::vector<std::string>& arguments);
} // namespace StandIn
