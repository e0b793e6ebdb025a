// Layouts of the dialog builder's previous version: one parametric object of
// an old "DB5" kind per control and one for the dialog itself, their
// parameters addressed by position. The conversion turns them into current
// controls and the layer's layout data.
#pragma once

#include "DialogBuilder/Library/ControlNotes.h"
#include "QXTypes.h"

#include <cstddef>
#include <vector>

namespace DialogBuilder
{
// True when the layer holds an old object the conversion would replace.
bool HoldsOldDB5Objects(TQObjectHandle layer);
// The old controls on the layer, each of which the conversion makes anew.
std::size_t CountOldDB5Controls(TQObjectHandle layer);
// Converts every old object on the layer: the dialog into the layout data, each
// control into a new control object; then deletes the old objects and has the
// new ones regenerated. Asks nothing; other objects stay as they are. Answers
// the controls the regenerations gave another ID or name (two may not share
// one), the layer's own first, then the converted ones, each in layer order.
std::vector<Library::SControlChange> ConvertOldDB5Objects(TQObjectHandle layer);
} // namespace DialogBuilder
