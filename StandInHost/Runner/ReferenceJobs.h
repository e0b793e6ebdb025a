// qxhost's jobs on the function reference: one export of a reference database
// played as the user would, through the command, its editor and an export button.
#pragma once

#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// reference KIND DB.xml OUT [--locale CODE]
int RunReference(HostSession& session, const std::vector<std::string>& arguments);
} // namespace StandIn
