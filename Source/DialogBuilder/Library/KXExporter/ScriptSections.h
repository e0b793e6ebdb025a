// Sections every script driver writes the same way, each by its part writer
// over the layer's walk. The drivers decide where each section stands.
#pragma once

#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <vector>

namespace DialogBuilder::Library::KXExporter
{
// One creation line per control, along the relation graph.
void WriteCreationSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, const CScriptDialect& dialect);
// One line per relation of the graph.
void WriteRelationsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                           SKXExporterOptions& options, const CScriptDialect& dialect);
// The bindings of every control, in ID order.
void WriteBindingsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, const CScriptDialect& dialect);
// The function that answers the dialog's texts by number (STextNumbers::For the largest ID).
void WriteTextsFunction(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                        SKXExporterOptions& options, const CScriptDialect& dialect);

// Writes one line; a line the file refuses throws, so a half-written script never
// passes for a whole one.
void WriteScriptLine(Quadrix::Filing::IStdFile* file, const char* line);
inline void WriteScriptLine(Quadrix::Filing::IStdFile* file, const TXString& line)
{
    WriteScriptLine(file, line.GetCharPtr());
}
void WriteScriptLines(Quadrix::Filing::IStdFile* file, const std::vector<TXString>& lines);
// The current layer's layout embedded in a Kestrin or Python script, line by line
// as each is made. Throws SScriptWriteError when the layout could not be written:
// the user asked for it, and a script without it is no success.
void WriteEmbeddedLayout(Quadrix::Filing::IStdFile* file, bool python);

// Writes lines of one script, plain or formatted.
class CScriptLines
{
public:
    explicit CScriptLines(Quadrix::Filing::IStdFile* file) : fFile(file) {}
    void operator()(const TXString& line) const { WriteScriptLine(fFile, line); }
    void operator()(const char* line) const { WriteScriptLine(fFile, line); }
    template <class... A> void Format(const char* format, A... args) const
    {
        TXString line;
        line.Format(format, args...);
        WriteScriptLine(fFile, line);
    }

private:
    Quadrix::Filing::IStdFile* fFile;
};

class CAlignmentsExporter;
class CConstantExporter;

// Kestrin pieces the plain and the test script write alike.
const char* KestrinBoolean(bool value);
// The declarations of the version numbers and of the layout's variables.
void WriteKestrinVariableDefs(Quadrix::Filing::IStdFile* file,
                              const std::vector<Controls::SVariable>& variables);
// Sets each variable to its value for the platform the script runs on.
void WriteKestrinVariableValues(Quadrix::Filing::IStdFile* file,
                                const std::vector<Controls::SVariable>& variables);
// The call that makes the dialog, resizable where the layout is.
void WriteKestrinCreateLayout(Quadrix::Filing::IStdFile* file, const Controls::CLayoutData& layout);
// From the controls' creation up to the help strings.
void WriteKestrinLayoutBody(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                            SKXExporterOptions& options, CAlignmentsExporter& alignments,
                            const CConstantExporter& constants, CDBControl& first, uint32_t maxID);

// The file failed while a script was written.
struct SScriptWriteError
{
    int32_t code = 0;
};
} // namespace DialogBuilder::Library::KXExporter
