// The one writer of a generated script, whatever its language: it walks the
// rows of the dialect's skeleton over the layer's layout, writing a row's line
// or filling its part from the layout.
#pragma once

#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
// The form of a script: where it fetches its texts.
struct SScriptForm
{
    bool textsInScript = false; // a texts function in the script itself
    bool plugIn = false;        // else a plug-in file's string lists, or legacy resources
};

// The script's lines into a file open for writing. Throws SScriptWriteError
// when the file refuses a line.
void WriteScript(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser, SKXExporterOptions& options,
                 const CScriptDialect& dialect, SScriptForm form);

// The statements that look a text up by its number `ndx` (with `help`, a help
// text) in the form given; `helpList`: the help texts have a list of their own,
// `altStrings`: the lists are looked up at run time, `maxID`: the highest control ID.
std::vector<TXString> TextLookUpBody(const CScriptDialect& dialect, bool help, SScriptForm form,
                                     bool helpList, bool altStrings, uint32_t maxID);
} // namespace DialogBuilder::Library::KXExporter
