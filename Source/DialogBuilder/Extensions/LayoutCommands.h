// The layout commands the menu and the tools both offer, on the current layer.
#pragma once

namespace DialogBuilder::LayoutCommands
{
// Every control regenerated, from one snapshot of the layer.
void ResetCurrentLayer();
// The controls placed anew by their relations.
void ArrangeCurrentLayer();
// Reads a layout file into the layer; the host redraws once, after it.
void ImportIntoCurrentLayer();
} // namespace DialogBuilder::LayoutCommands
