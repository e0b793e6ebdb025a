// qxhost's jobs that send events to the module's extensions: the list of what
// it registers, a menu choice, a tool event, click or mode-bar choice, and a
// recalculation of a parametric object.
#pragma once

#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// `arguments` follow the command's name; errors go to stderr.
int ListExtensions(HostSession& session, const std::vector<std::string>& arguments);
int RunMenuCommand(HostSession& session, const std::vector<std::string>& arguments);
int RunToolEvent(HostSession& session, const std::vector<std::string>& arguments);
// A click of a tool as the host plays it: set-up, one point, completion and set-down.
int RunToolClick(HostSession& session, const std::vector<std::string>& arguments);
// A choice on a tool's mode bar as the host plays it: set-up, the mode event, set-down.
int RunToolMode(HostSession& session, const std::vector<std::string>& arguments);
int RunRecalculate(HostSession& session, const std::vector<std::string>& arguments);
} // namespace StandIn
