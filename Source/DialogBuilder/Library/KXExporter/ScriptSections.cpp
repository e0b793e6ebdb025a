/*
 * Writes the sections of a generated script. Each section builds one exporter and has the
 * traverser run it over the layer, either by relation or in array order, so the file's lines
 * follow the order in which the traverser calls the exporter. A line refused through
 * WriteScriptLine throws SScriptWriteError, and ComposeScript catches it. The Kestrin helpers
 * compose a layout in a fixed order: variable declarations and values, the CreateLayout call, then
 * controls, relations, alignments, optional bindings and help texts.
 */
#include "ScriptSections.h"

#include "DialogBuilder/Library/KXExporter/BindingsExporter.h"
#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/CreationExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ObjectRelationsExporter.h"
#include "DialogBuilder/Library/KXExporter/TextsExporter.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Tools/OutputSet.h"

#include <string>

namespace DialogBuilder::Library::KXExporter
{
void WriteCreationSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, const CScriptDialect& dialect)
{
    CCreationExporter creation(file, options, dialect);
    // Relation order here, unlike the array order used for bindings and texts; the exporter writes
    // its lines in the order the traverser calls it.
    traverser.RunElementsByRelation(&creation);
}

void WriteRelationsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                           SKXExporterOptions& options, const CScriptDialect& dialect)
{
    CObjectRelationsExporter relations(file, options, dialect);
    traverser.RunRelationsByRelation(&relations);
}

void WriteBindingsSection(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                          SKXExporterOptions& options, const CScriptDialect& dialect)
{
    CKXBindingsExporter bindings(file, options, dialect);
    traverser.RunElementsByArray(&bindings);
}

void WriteTextsFunction(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                        SKXExporterOptions& options, const CScriptDialect& dialect)
{
    CTextsExporter texts(options);
    traverser.RunElementsByArray(&texts);
    // The texts are gathered over the elements first and only then written, numbered from the
    // traverser's highest ID.
    texts.WirteGetPlugInString(file, STextNumbers::For(traverser.GetMaxID()), dialect);
}

void WriteScriptLine(Quadrix::Filing::IStdFile* file, const char* line)
{
    // A null file counts as a refused line with -1 as its result, so callers deal with one kind of
    // failure.
    if (file == nullptr) throw SScriptWriteError{-1};
    const int32_t result = file->WriteLine(line);
    // Any non-zero result from WriteLine stops the whole script by throwing, so nothing after the
    // refused line is written.
    if (result != 0) throw SScriptWriteError{result};
}

void WriteEmbeddedLayout(Quadrix::Filing::IStdFile* file, bool python)
{
    using Serializator::CXMLSerializator;
    CXMLSerializator serializator;
    bool written = false;
    // A file composed in memory takes back the lines of a layout that has to be
    // written another way midway, so the text is never held whole beside the file.
    if (auto* output = dynamic_cast<QXFC::Tools::COutputStdFile*>(file))
    {
        // The mark records where the text stood before the layout began; the rewind callback
        // returns the file to it.
        const QXFC::Tools::COutputFile::SMark mark = output->Text().Mark();
        written = serializator.EmbedLayout(
            python,
            [output](std::string_view line)
            {
                if (const int32_t result = output->WriteLineView(line); result != 0)
                    throw SScriptWriteError{result};
            },
            [output, &mark] { output->Text().Rewind(mark); });
    }
    else
    {
        // Any other file gets the layout as one XML string first, which is then split into
        // embedded lines; a refused line throws out of the callback.
        std::string xml;
        written = serializator.ExportLayoutText(xml);
        if (written)
            CXMLSerializator::EmbeddedLines(xml, python,
                                            [file](const char* text) { WriteScriptLine(file, text); });
    }
    // Both paths end here: a layout the serializator could not produce throws with -1, like a null
    // file does.
    if (!written) throw SScriptWriteError{-1};
}

void WriteScriptLines(Quadrix::Filing::IStdFile* file, const std::vector<TXString>& lines)
{
    for (const TXString& line : lines)
        WriteScriptLine(file, line);
}

const char* KestrinBoolean(bool value)
{
    return value ? "TRUE" : "FALSE";
}

void WriteKestrinVariableDefs(Quadrix::Filing::IStdFile* file,
                              const std::vector<Controls::SVariable>& variables)
{
    // No variables means no declarations at all, not even the version integers;
    // WriteKestrinVariableValues returns early on the same test, so GetVersion is never written
    // without them.
    if (variables.empty()) return;
    const CScriptLines line(file);
    line("    major, minor, maintenance, platform:INTEGER;");
    for (const auto& variable : variables)
        line.Format("    %s    :%s;", variable.fName.GetCharPtr(), variable.fType.GetCharPtr());
}

void WriteKestrinVariableValues(Quadrix::Filing::IStdFile* file,
                                const std::vector<Controls::SVariable>& variables)
{
    if (variables.empty()) return;
    const CScriptLines line(file);
    line("    GetVersion(major, minor, maintenance, platform);");
    line("    IF (platform = 1) THEN BEGIN  {IsMac}");
    for (const auto& variable : variables)
        if (!variable.fMacValue.IsEmpty())
            line.Format("      %s    := %s;", variable.fName.GetCharPtr(), variable.fMacValue.GetCharPtr());
    line("    END ELSE BEGIN");
    for (const auto& variable : variables)
        if (!variable.fWinValue.IsEmpty())
            line.Format("      %s    := %s;", variable.fName.GetCharPtr(), variable.fWinValue.GetCharPtr());
    line("    END;");
    line("");
}

void WriteKestrinCreateLayout(Quadrix::Filing::IStdFile* file, const Controls::CLayoutData& layout)
{
    const CScriptLines line(file);
    // Either resize flag picks the resizable call; for example, width true and height false gives
    // CreateResizableLayout(..., TRUE, FALSE ).
    if (!(layout.fResizableWidth || layout.fResizableHeight))
        line.Format("    dialog := CreateLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel));",
                    KestrinBoolean(layout.fHasHelpBox));
    else
        line.Format(
            "    dialog := CreateResizableLayout(GetStr(3), %s, GetStr(kOK), GetStr(kCancel), %s, %s );",
            KestrinBoolean(layout.fHasHelpBox), KestrinBoolean(layout.fResizableWidth),
            KestrinBoolean(layout.fResizableHeight));
    line("");
}

void WriteKestrinLayoutBody(Quadrix::Filing::IStdFile* file, CLayerTraverser& traverser,
                            SKXExporterOptions& options, CAlignmentsExporter& alignments,
                            const CConstantExporter& constants, CDBControl& first, uint32_t maxID)
{
    const CScriptLines line(file);
    const Controls::CLayoutData& layout = options.fLayoutData;
    line("    {create controls}");
    WriteCreationSection(file, traverser, options, CScriptDialect::Kestrin());
    line("");
    line("    {set relations}");
    // The first control's common data is dereferenced unchecked, so first must carry it.
    line.Format("    SetFirstLayoutItem( dialog, %s );",
                CreatedControlID(options, *first.GetCommonData()).GetCharPtr());
    WriteRelationsSection(file, traverser, options, CScriptDialect::Kestrin());
    line("");
    line("    {set alignments}");
    traverser.RunElementsByArray(&alignments);
    alignments.WirteAlignments(file);
    line("");
    // Bindings are written only for a resizable layout, on the same test that picks the call in
    // WriteKestrinCreateLayout.
    if (layout.fResizableWidth || layout.fResizableHeight)
    {
        line("    {set bindings}");
        WriteBindingsSection(file, traverser, options, CScriptDialect::Kestrin());
        line("");
    }
    line("    {set help strings}");
    // maxID is formatted with %u, so the loop's bound in the script is the traverser's highest ID
    // as an unsigned number.
    line.Format("    FOR cnt := 1 TO %u DO SetHelpText(dialog, cnt, GetHelpStr(cnt));", maxID);
    line(TXString("    ") << constants.GetLeftControlHelpCode());
    line("");
}
} // namespace DialogBuilder::Library::KXExporter
