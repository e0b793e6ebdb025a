// The groups of host routines over the drawing, each installed by Drawing::Install.
#pragma once

namespace StandIn
{
class RoutineTable;

void InstallShapeRoutines(RoutineTable& routines);
void InstallPoly3DRoutines(RoutineTable& routines);
void InstallLayerRoutines(RoutineTable& routines);
void InstallClassRoutines(RoutineTable& routines);
void InstallPolygonConversions(RoutineTable& routines);
void InstallWorksheetRoutines(RoutineTable& routines);
} // namespace StandIn
