// What every export of a layer checks before it writes. Controls the generated
// code cannot tell apart (one ID for two, or an ID of 12605 beside the left
// control, which every export makes dialog item 12605) or cannot number (an ID
// the resource forms cannot hold) stop the export with an alert naming them. A script
// creates its controls along the relations, so the controls no relation reaches
// are never created and no line of a script may name them: a script export
// leaves them out of the walk, with a notice naming them. (A C++ dialog class
// builds its layout from the resource, which holds every control.)
#pragma once

#include "DialogBuilder/Library/LayerTraverser.h"

namespace DialogBuilder::Library
{
// False (after a critical alert) when the export must not write anything.
bool PrepareLayerForExport(CLayerTraverser& traverser, bool script);
// The layout export's check, which writes every control as it is: false (after
// the critical alert naming the first) when a control holds an ID outside 4 to
// 32767, which the builder's own import would refuse.
bool CheckLayerControlIDs(TQObjectHandle layer);
} // namespace DialogBuilder::Library
