#include "ScriptSections.h"

namespace DialogBuilder::Library::KXExporter
{
void WriteCreationSection(Quadrix::Filing::IStdFile* /*file*/, CLayerTraverser& /*traverser*/,
                          SKXExporterOptions& /*options*/, bool /*python*/)
{
}

void WriteRelationsSection(Quadrix::Filing::IStdFile* /*file*/, CLayerTraverser& /*traverser*/,
                           SKXExporterOptions& /*options*/, bool /*python*/)
{
}

void WriteBindingsSection(Quadrix::Filing::IStdFile* /*file*/, CLayerTraverser& /*traverser*/,
                          SKXExporterOptions& /*options*/, bool /*python*/)
{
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
