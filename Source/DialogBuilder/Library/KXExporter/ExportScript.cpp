/*
 * Forwards each export step to the shared driver functions with this object's options and the
 * dialect it was built with, so the Kestrin and Python commands differ only in that dialect.
 */
#include "ExportScript.h"

#include "DialogBuilder/Library/KXExporter/ScriptExportDriver.h"
#include "DialogBuilder/Library/KXExporter/ScriptWriter.h"

namespace DialogBuilder::Library::KXExporter
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;

void CExportScript::Export()
{
    // The driver gets its script written through this lambda: given a file open for writing and
    // the form's two flags, it writes in this object's dialect.
    RunScriptExport(fOptions, fDialect.Target(),
                    [this](IStdFile* file, CLayerTraverser& traverser, bool textsInScript, bool plugIn) {
                        WriteScript(file, traverser, fOptions, fDialect, {textsInScript, plugIn});
                    });
}

void CExportScript::ExportResourceEmbeddedKXFile(CLayerTraverser& traverser)
{
    ExportPlugInStrings(fOptions, traverser);
}

void CExportScript::ExportLegacyRFile(IFileIdentifier* sideFile, CLayerTraverser& traverser)
{
    ExportLegacyResources(fOptions, fDialect.Target(), sideFile, traverser);
}

void CExportScript::ExportResourceStringsFile(IFileIdentifier* file, CLayerTraverser& traverser)
{
    ExportStringsFile(fOptions, file, traverser);
}

bool CExportScript::ExportFile(IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                               bool plugIn)
{
    // The text mark makes a text that failed to grow since the options were made count against the
    // file.
    return WriteScriptFile(
        file,
        [&](IStdFile* out) {
            WriteScript(out, traverser, fOptions, fDialect, {textsInScript, plugIn});
        },
        fOptions.fTextMark);
}
} // namespace DialogBuilder::Library::KXExporter
