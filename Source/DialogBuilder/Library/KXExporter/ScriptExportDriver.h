// The steps every script export takes, whatever language it writes: the file
// choice, the read-only checks, the question that picks the form, the plug-in
// file's string lists, the legacy resource file and the strings file. What a
// language changes (file type, extensions, the script writer) is data.
#pragma once

#include "DialogBuilder/Library/GeneratedFile.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <functional>
#include <cstdint>

namespace DialogBuilder::Library::KXExporter
{
// Writes the script's lines into a file open for writing; throws
// SScriptWriteError when the file refuses one.
using ScriptWriter = std::function<void(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                                        bool textsInScript, bool plugIn)>;

// String-list IDs live in 1..32767; a layout asking for another one is refused
// with an alert naming it. Checks the lists the layout's settings create.
bool CheckStringListIDs(const DialogBuilder::Controls::CLayoutData& layout);

// A list form's texts within the host's numbering of string lists: false,
// after a critical alert, when the labels (with the custom strings kept with
// them) cannot be numbered, a table's own list would hold too many, or the help
// texts must take their own list and its ID is not one to take.
bool CheckTextLists(const DialogBuilder::Controls::CLayoutData& layout, uint32_t maxID, bool plugIn);

// The whole export of the current layer.
void RunScriptExport(SKXExporterOptions& options, const SScriptTarget& target,
                     const ScriptWriter& writeScript);

// Opens the file new, has write fill it and closes it; false when the file cannot
// be opened, refuses a line, fails to close, or a text could not grow since `textMark`.
bool WriteScriptFile(Quadrix::Filing::IFileIdentifier* file,
                     const std::function<void(Quadrix::Filing::IStdFile*)>& write, uint64_t textMark);
// Has write fill `out`, a file open for writing; a line it refuses marks the
// file failed, so it is never put in place.
void ComposeScript(CGeneratedFile& out, const std::function<void(Quadrix::Filing::IStdFile*)>& write);

// The texts into the string lists of a plug-in file the user picks.
void ExportPlugInStrings(SKXExporterOptions& options, CLayerTraverser& traverser);
// The 'STR#' resources and the 'TEXT' resource naming the script beside it,
// composed into `out` (opened here for `sideFile`) and not yet put in place;
// false, after an alert, when it was not begun.
bool ComposeLegacyResources(SKXExporterOptions& options, const SScriptTarget& target,
                            Quadrix::Filing::IFileIdentifier* sideFile, CLayerTraverser& traverser,
                            CGeneratedFile& out);
// The same, put in place alone.
void ExportLegacyResources(SKXExporterOptions& options, const SScriptTarget& target,
                           Quadrix::Filing::IFileIdentifier* sideFile, CLayerTraverser& traverser);
// The texts as a UTF-16 strings file.
void ExportStringsFile(SKXExporterOptions& options, Quadrix::Filing::IFileIdentifier* file,
                       CLayerTraverser& traverser);
} // namespace DialogBuilder::Library::KXExporter
