// Sections every script driver writes the same way, each by its part writer
// over the layer's walk. The drivers decide where each section stands.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <vector>

namespace DialogBuilder::Library::KXExporter
{
// One creation line per control, along the relation graph.
void WriteCreationSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, bool python);
// One line per relation of the graph.
void WriteRelationsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                           SKXExporterOptions& options, bool python);
// The bindings of every control, in ID order.
void WriteBindingsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, bool python);
// The function that answers the dialog's texts by number (texts from 1001, help texts from 2001).
void WriteTextsFunction(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                        SKXExporterOptions& options, bool python);

// Writes one line; a line the file refuses throws, so a half-written script never
// passes for a whole one.
void WriteScriptLine(Quadrix::Filing::IStdFile* file, const TXString& line);
void WriteScriptLines(Quadrix::Filing::IStdFile* file, const std::vector<TXString>& lines);

// The file failed while a script was written.
struct SScriptWriteError
{
    int32_t code = 0;
};
} // namespace DialogBuilder::Library::KXExporter
