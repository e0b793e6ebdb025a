// Writes a C++ dialog class for the framework's dialog base from the layout on
// the current design layer: a header declaring the class and a source with the
// control-ID constants, the event dispatch map, the framework overrides, the
// data-exchange bindings and empty push-button handlers. Also shows the
// control-ID constants alone, for a class written by hand.
#pragma once

#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Library/QXFCExporter/QXFCExporterOptions.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::QXFCExporter
{
class CQXFCExporter
{
public:
    // Reads and validates the current layer's layout data.
    CQXFCExporter();
    virtual ~CQXFCExporter();
    CQXFCExporter(const CQXFCExporter&) = delete;
    CQXFCExporter& operator=(const CQXFCExporter&) = delete;

    // Asks for the target file and writes the header and the source beside it.
    void Export();
    // Writes the header and the source, replacing the old pair only when both
    // were written whole; false, after an alert naming a file, when they were not.
    bool WritePair(Quadrix::Filing::IFileIdentifier* header, Quadrix::Filing::IFileIdentifier* source,
                   CLayerTraverser& traverser);
    // The layout's control-ID constants as #define lines and as an enumeration;
    // false (after an alert) when the layout cannot give them.
    bool CPPCtrlIDTexts(TXString& defines, TXString& enums);

    SQXFCExporterOptions& Options() { return fOptions; }

    // The custom string constants of the layout's resource tables, one line
    // each, padded to `width`; `maxControlID` starts the running index of
    // strings kept with the dialog's own.
    std::vector<TXString> CustomStringLines(uint32_t width, uint32_t maxControlID);

private:
    void WriteHFile(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser);
    // `base` is the header's name without its extension, for the include line.
    void WriteCPPFile(Quadrix::Filing::IStdFile* file, const TXString& base, CLayerTraverser& traverser);
    // How many texts the dialog's own list holds before the tables kept with it.
    uint64_t TextsBeforeTables(uint32_t maxControlID) const;
    // Refuses, with an alert, a strings start ID that names no layout resource.
    bool CheckDialogID() const;
    // Refuses, with an alert, custom strings whose resource number or index
    // would not survive the generated 16-bit references.
    bool CheckCustomStrings(uint32_t maxControlID) const;

    // Texts that could not grow from here on (names, lines) make the pair not whole.
    uint64_t fTextMark;
    SQXFCExporterOptions fOptions;
};
} // namespace DialogBuilder::Library::QXFCExporter
