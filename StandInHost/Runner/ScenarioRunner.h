// qxhost run: plays a scenario file (tool clicks, handle drags, palette buttons,
// mode-bar choices and menu items, each with the dialog scripts it needs) on a
// design layer of a new drawing. The format is described in Runner/SCENARIOS.md.
#pragma once

#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// `arguments`: SCENARIO [--out DIR]; the file choosers answer from DIR.
int RunScenario(HostSession& session, const std::vector<std::string>& arguments);
} // namespace StandIn
