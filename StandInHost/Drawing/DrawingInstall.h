// The groups of host routines over the drawing, each installed by Drawing::Install.
#pragma once

#include "Core/HostSession.h"

namespace StandIn
{
class RoutineTable;

// The drawing of the running session, which every drawing routine works on.
inline Drawing& CurrentDrawing()
{
    return HostSession::Current().Drawing();
}

void InstallShapeRoutines(RoutineTable& routines);
void InstallLayerRoutines(RoutineTable& routines);
void InstallClassRoutines(RoutineTable& routines);
void InstallPolygonConversions(RoutineTable& routines);
} // namespace StandIn
