// The Python script file of a dialog layout, for the host's "kx" module: the
// control IDs, a CreateDialog function that builds the dialog with its
// controls, relations, alignments, bindings and help texts, a sample handler,
// and on request the layout's XML in a comment. The forms are the Kestrin
// export's: texts from a plug-in file's string list, from a function in the
// script itself, or from legacy string resources.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <vector>

namespace DialogBuilder::Library::KXExporter
{
class CExportPYScript
{
public:
    CExportPYScript() = default;
    virtual ~CExportPYScript() = default;
    CExportPYScript(const CExportPYScript&) = delete;
    CExportPYScript& operator=(const CExportPYScript&) = delete;

    SKXExporterOptions& Options() { return fOptions; }

    // The whole export of the current layer: the file choice, the form, its files.
    void Export();
    // Opens the file, writes the script and closes it; false when the file could
    // not be opened or refused a line.
    bool ExportPYFile(Quadrix::Filing::IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                      bool plugIn);
    // The script's lines into a file open for writing. Throws SScriptWriteError
    // when the file refuses a line.
    void WritePYScript(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser, bool textsInScript,
                       bool plugIn);
    void ExportResourceEmbeddedKXFile(CLayerTraverser& traverser);
    void ExportLegacyRFile(Quadrix::Filing::IFileIdentifier* sideFile, CLayerTraverser& traverser);
    void ExportResourceStringsFile(Quadrix::Filing::IFileIdentifier* file, CLayerTraverser& traverser);

    // The body lines of GetStr and of GetHelpStr in each form.
    static std::vector<TXString> GetStrBody(bool textsInScript, bool plugIn, bool altStrings);
    static std::vector<TXString> GetHelpStrBody(bool textsInScript, bool plugIn, bool helpInTable,
                                                bool altStrings, uint32_t maxID);

private:
    SKXExporterOptions fOptions;
};
} // namespace DialogBuilder::Library::KXExporter
