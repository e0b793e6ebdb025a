// The script file of a dialog layout, in Kestrin or in Python for the host's
// "kx" module: the control IDs and constants, the creation of the dialog with
// its controls, relations, alignments, bindings and help texts, how to run it,
// and on request the layout's XML in a comment. Three forms differ in where the
// script fetches its texts: a plug-in file's string list, a texts function in
// the script itself, or legacy string resources. The language is the dialect
// the export is made with.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::KXExporter
{
class CExportScript
{
public:
    explicit CExportScript(const CScriptDialect& dialect) : fDialect(dialect) {}
    virtual ~CExportScript() = default;
    CExportScript(const CExportScript&) = delete;
    CExportScript& operator=(const CExportScript&) = delete;

    // The driver reads the layer's layout data in here before writing.
    SKXExporterOptions& Options() { return fOptions; }

    // The whole export of the current layer: the file choice, the form, its files.
    void Export();
    // The texts into the string list of a plug-in file the user picks.
    void ExportResourceEmbeddedKXFile(CLayerTraverser& traverser);
    // The legacy resource file beside the script.
    void ExportLegacyRFile(Quadrix::Filing::IFileIdentifier* sideFile, CLayerTraverser& traverser);
    // The texts as a UTF-16 strings file.
    void ExportResourceStringsFile(Quadrix::Filing::IFileIdentifier* file, CLayerTraverser& traverser);

    // Opens the file, writes the script and closes it; false when the file could
    // not be opened or refused a line (what was written then stays).
    bool ExportFile(Quadrix::Filing::IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                    bool plugIn);

private:
    const CScriptDialect& fDialect;
    SKXExporterOptions fOptions;
};

// The two commands of the test-run tool.
class CExportKXScript : public CExportScript
{
public:
    CExportKXScript() : CExportScript(CScriptDialect::Kestrin()) {}
};

class CExportPYScript : public CExportScript
{
public:
    CExportPYScript() : CExportScript(CScriptDialect::Python()) {}
};
} // namespace DialogBuilder::Library::KXExporter
