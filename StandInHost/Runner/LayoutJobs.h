// qxhost's jobs on the dialog builder's layouts: importing a layout file and
// exporting it back through the builder's menu, or as a script or C++ source
// through its test-run tool.
#pragma once

#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// Imports a layout file onto a design layer of the drawing through the dialog
// builder's own import, and exports it back through its export.
int RunLayout(HostSession& session, const std::vector<std::string>& arguments);
// Imports a layout file as `layout` does, then has the test-run tool export it as
// Kestrin, Python or C++ into a folder, with the chooser and the form question
// answered; lists the files written and checks Kestrin files as the host would.
int RunExport(HostSession& session, const std::vector<std::string>& arguments);
} // namespace StandIn
