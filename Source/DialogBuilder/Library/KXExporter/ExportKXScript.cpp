#include "ExportKXScript.h"

#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/ExportIdentifiers.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptExportDriver.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/KXExporter/ScriptSections.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Base/QXCOMPtr.h"

#include <string>

namespace DialogBuilder::Library::KXExporter
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;

bool OpenGeneratedFile(IStdFile* file, IFileIdentifier* identifier)
{
    if (file == nullptr || identifier == nullptr) return false;
    file->SetOption(1);
    identifier->PrepareForNewWrite();
    return file->OpenNewWrite(identifier) == 0;
}

TXString CExportKXScript::GetStrBody(bool textsInScript, bool plugIn, bool altStrings)
{
    if (textsInScript) return "    GetStr := GetPluginString( ndx + 1000 )";
    if (plugIn)
        return altStrings ? "    GetStr := GetPluginString( strTable + ndx - 1 )"
                          : "    GetStr := GetPluginString( kTextStrTableID + ndx - 1 )";
    return altStrings ? "    GetResourceString(GetStr, strTable, ndx);"
                      : "    GetResourceString(GetStr, kTextStrTableID, ndx);";
}

TXString CExportKXScript::GetHelpStrBody(bool textsInScript, bool plugIn, bool helpInTable, bool altStrings,
                                         uint32_t maxID)
{
    if (textsInScript) return "    GetHelpStr := GetPluginString( ndx + 2000 )";
    TXString body;
    if (helpInTable)
        // The help list is read like the legacy form's: the routine fills its first argument.
        body.Format("    GetResourceString(GetHelpStr, %s, ndx);",
                    altStrings ? "strHelpTable" : "kHelpStrTableID");
    else if (plugIn)
        body.Format("    GetHelpStr := GetPluginString( %s + ndx + %u - 1 )",
                    altStrings ? "strTable" : "kTextStrTableID", maxID);
    else
        body.Format("    GetResourceString(GetHelpStr, %s, ndx + %u);",
                    altStrings ? "strTable" : "kTextStrTableID", maxID);
    return body;
}

void CExportKXScript::Export()
{
    RunScriptExport(fOptions, kKestrinTarget,
                    [this](IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript, bool plugIn) {
                        return ExportKXFile(file, traverser, textsInScript, plugIn);
                    });
}

void CExportKXScript::ExportResourceEmbeddedKXFile(CLayerTraverser& traverser)
{
    ExportPlugInStrings(fOptions, traverser);
}

void CExportKXScript::ExportLegacyRFile(IFileIdentifier* sideFile, CLayerTraverser& traverser)
{
    ExportLegacyResources(fOptions, kKestrinTarget, sideFile, traverser);
}

void CExportKXScript::ExportResourceStringsFile(IFileIdentifier* file, CLayerTraverser& traverser)
{
    ExportStringsFile(fOptions, file, traverser);
}

bool CExportKXScript::ExportKXFile(IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                                   bool plugIn)
{
    QXCOMPtr<IStdFile> out;
    if (out.Query(Quadrix::Filing::IID_StdFile) != 0 || !OpenGeneratedFile(out.Get(), file)) return false;
    bool written = true;
    try
    {
        WriteKXScript(out.Get(), traverser, textsInScript, plugIn);
    }
    catch (const SScriptWriteError&)
    {
        written = false;
    }
    return out->Close() == 0 && written;
}

void CExportKXScript::WriteKXScript(IStdFile* file, CLayerTraverser& traverser, bool textsInScript,
                                    bool plugIn)
{
    using DialogBuilder::Controls::CLayoutData;
    const CScriptLines line(file);
    CLayoutData& layout = fOptions.fLayoutData;
    BuildExportIdentifiers(fOptions, traverser);
    const TXString dialog = DialogIdentifier(fOptions);

    CConstantExporter constants(file, fOptions, false);
    CAlignmentsExporter alignments(fOptions, false);
    CNameMaxLenListener names(20);
    CControlWidthGroupsExporter groups(file, fOptions);
    traverser.RunElementsByArray(&names);
    constants.SetTextOffset(names.GetMaxNameLength());

    std::vector<Controls::SVariable> variables;
    layout.GetVariables(variables);
    const std::vector<TXString> functions = CutIntoLines(layout.fFunctions);
    const std::vector<TXString> precode = CutIntoLines(layout.fPreCode);
    const uint32_t maxID = traverser.GetMaxID();
    CDBControl* first = traverser.GetFirstItem();
    const bool alt = layout.fAltStringSupport;
    // The string-list constants exist only in the forms that read string lists.
    const bool listForms = !textsInScript;
    const bool helpTable = listForms && layout.fHelpStringsInTable;
    const auto padded = [&names](const char* name) { return names.GetTabbedName(TXString(name)); };

    line("{**********************************************");
    line(TXString("\tThis file was automatically generated ") << GetTimeStamp());
    line("\t");
    line("\tDO NOT EDIT THIS FILE -- Use Dialog Builder Tools to edit this file.");
    line("***********************************************}");
    line("");
    line("");

    if (first == nullptr || first->GetCommonData() == nullptr)
    {
        line.Format("PROCEDURE %s;", dialog.GetCharPtr());
        line("BEGIN");
        line("END;");
        line.Format("RUN( %s );", dialog.GetCharPtr());
    }
    else
    {
        line.Format("PROCEDURE %s;", dialog.GetCharPtr());
        line("CONST");
        line("    {Alignment constants}");
        static constexpr std::pair<const char*, int> kAlignmentConstants[] = {
            {"kRight", 1}, {"kBottom", 2}, {"kLeft", 3}, {"kColumn", 4}, {"kResize", 0}, {"kShift", 1}};
        for (const auto& [name, value] : kAlignmentConstants)
            line.Format("    %s  = %d;", padded(name).GetCharPtr(), value);
        if (listForms)
        {
            line("");
            line("    { dialog resource ID }");
            line.Format("    %s  = %u;", padded("kTextStrTableID").GetCharPtr(), layout.fStringsStartID);
            if (helpTable)
                line.Format("    %s  = %u;", padded("kHelpStrTableID").GetCharPtr(),
                            layout.fHelpStringsStartID);
        }
        line("");
        line("    { default and cancel button IDs}");
        line.Format("    %s  = 1;", padded("kOK").GetCharPtr());
        line.Format("    %s  = 2;", padded("kCancel").GetCharPtr());
        line("");
        line("    { control IDs}");
        traverser.RunElementsByArray(&constants);
        line("");

        line("VAR");
        line("    dialog            :INTEGER;");
        line("    cnt               :INTEGER;");
        if (alt)
        {
            line("    strTable               :INTEGER;");
            line("    strHelpTable           :INTEGER;");
        }
        WriteKestrinVariableDefs(file, variables);
        groups.SetExportVariableDefs();
        traverser.RunElementsByArray(&groups);
        line("");

        if (textsInScript) WriteTextsFunction(file, traverser, fOptions, false);
        line("FUNCTION GetStr(ndx :INTEGER) :STRING;");
        line("BEGIN");
        line(GetStrBody(textsInScript, plugIn, alt));
        line("END;");
        line("");
        line("FUNCTION GetHelpStr(ndx :INTEGER) :STRING;");
        line("BEGIN");
        line(GetHelpStrBody(textsInScript, plugIn, helpTable, alt, maxID));
        line("END;");
        line("");
        WriteScriptLines(file, functions);
        if (!functions.empty()) line("");

        line("BEGIN");
        WriteKestrinVariableValues(file, variables);
        WriteScriptLines(file, precode);
        if (!precode.empty()) line("");
        groups.SetExportVarInitCode();
        traverser.RunElementsByArray(&groups);
        groups.WriteInitCode();
        if (alt && listForms)
        {
            // Each table variable is read only where the form declares its constant;
            // in the self-contained form the bodies do not use them.
            line.Format("    strTable := Rpstr_GetValueInt( '%s::strTable', kTextStrTableID );",
                        dialog.GetCharPtr());
            if (helpTable)
                line.Format("    strHelpTable := Rpstr_GetValueInt( '%s::strHelpTable', kHelpStrTableID );",
                            dialog.GetCharPtr());
            line("");
        }
        WriteKestrinCreateLayout(file, layout);
        WriteKestrinLayoutBody(file, traverser, fOptions, alignments, constants, *first, maxID);
        line("    { uncomment to test the script");
        line("    IF RunLayoutDialog( dialog, NIL ) = 1 then BEGIN");
        line("    END;}");
        line("");
        line("END;");
        line.Format("RUN( %s );", dialog.GetCharPtr());
    }

    if (layout.GetInsertXMLDefInKX())
    {
        line("");
        line("{XML defintion of the layout}");
        TXString xml;
        Serializator::CXMLSerializator serializator;
        if (serializator.ExportCurrentLayer(xml))
        {
            line("{<BEGIN_XML>");
            // Line by line: a text file's line holds no break of its own.
            WriteScriptLines(file,
                             CutIntoLines(Serializator::CXMLSerializator::EscapeEmbeddedXML(xml, false)));
            line("<END_XML>}");
            line("");
        }
    }
}
} // namespace DialogBuilder::Library::KXExporter
