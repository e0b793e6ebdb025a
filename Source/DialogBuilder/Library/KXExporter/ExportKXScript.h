// The Kestrin script file of a dialog layout: one procedure named after the
// dialog, its constants, variables and text functions, the creation of the
// dialog with its controls, relations, alignments, bindings and help texts, the
// statement that runs it, and on request the layout's XML in a comment. Three
// forms differ in where the script fetches its texts: a plug-in file's string
// list, a texts function in the script itself, or legacy string resources.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::KXExporter
{
class CExportKXScript
{
public:
    CExportKXScript() = default;
    virtual ~CExportKXScript() = default;
    CExportKXScript(const CExportKXScript&) = delete;
    CExportKXScript& operator=(const CExportKXScript&) = delete;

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
    bool ExportKXFile(Quadrix::Filing::IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                      bool plugIn);
    // The script's lines into a file open for writing. Throws SScriptWriteError
    // when the file refuses a line.
    void WriteKXScript(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser, bool textsInScript,
                       bool plugIn);

    // The one statement of GetStr and of GetHelpStr in each form.
    static TXString GetStrBody(bool textsInScript, bool plugIn, bool altStrings);
    static TXString GetHelpStrBody(bool textsInScript, bool plugIn, bool helpInTable, bool altStrings,
                                   uint32_t maxID);

private:
    SKXExporterOptions fOptions;
};
} // namespace DialogBuilder::Library::KXExporter
