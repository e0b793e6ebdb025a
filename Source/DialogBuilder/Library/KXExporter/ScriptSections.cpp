#include "ScriptSections.h"

#include "DialogBuilder/Library/KXExporter/BindingsExporter.h"
#include "DialogBuilder/Library/KXExporter/CreationExporter.h"

namespace DialogBuilder::Library::KXExporter
{
void WriteCreationSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, bool python)
{
    CCreationExporter creation(file, options, python);
    traverser.RunElementsByRelation(&creation);
}

void WriteRelationsSection(Quadrix::Filing::IStdFile* /*file*/, CLayerTraverser& /*traverser*/,
                           SKXExporterOptions& /*options*/, bool /*python*/)
{
}

void WriteBindingsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, bool python)
{
    CKXBindingsExporter bindings(file, options, python);
    traverser.RunElementsByArray(&bindings);
}

void WriteTextsFunction(Quadrix::Filing::IStdFile* /*file*/, CLayerTraverser& /*traverser*/,
                        SKXExporterOptions& /*options*/, bool /*python*/)
{
}

void WriteScriptLine(Quadrix::Filing::IStdFile* file, const TXString& line)
{
    if (file == nullptr) throw SScriptWriteError{-1};
    const int32_t result = file->WriteLine(line.GetCharPtr());
    if (result != 0) throw SScriptWriteError{result};
}

void WriteScriptLines(Quadrix::Filing::IStdFile* file, const std::vector<TXString>& lines)
{
    for (const TXString& line : lines)
        WriteScriptLine(file, line);
}
} // namespace DialogBuilder::Library::KXExporter
