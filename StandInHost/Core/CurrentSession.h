// The services of the running session, as the host routines reach them. Only
// declared here: a service includes the headers of just the services it uses,
// and Session/HostSession.h, which assembles them all, stays above them.
#pragma once

namespace StandIn
{
class DialogService;
class Drawing;
class Escape;
class HandleHeap;
class ParametricService;
class PluginLibrary;
class ProgramVariables;
class Registry;
class Resources;
class RoutineTable;
class SavedSettings;
class ToolFeedback;

// Each throws std::logic_error when no session is running.
DialogService& CurrentDialogs();
Drawing& CurrentDrawing();
Escape& CurrentEscape();
HandleHeap& CurrentMemory();
ParametricService& CurrentParametrics();
PluginLibrary& CurrentPluginLibrary();
ProgramVariables& CurrentVariables(); // the drawing's
Registry& CurrentRegistry();
Resources& CurrentResources();
RoutineTable& CurrentRoutines();
SavedSettings& CurrentSettings();
ToolFeedback& CurrentTools();
} // namespace StandIn
