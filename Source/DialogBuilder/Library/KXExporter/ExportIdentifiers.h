// Fills an export's identifier map from the controls of a layer, once, before
// any writer runs, so every section names each control the same way and only
// one control is the left control.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"

namespace DialogBuilder::Library::KXExporter
{
void BuildExportIdentifiers(SKXExporterOptions& options, CLayerTraverser& traverser);
} // namespace DialogBuilder::Library::KXExporter
