#include "ExportPYScript.h"

#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/ExportIdentifiers.h"
#include "DialogBuilder/Library/KXExporter/ExportKXScript.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/KXExporter/ScriptExportDriver.h"
#include "DialogBuilder/Library/KXExporter/ScriptSections.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/Base/QXCOMPtr.h"

#include <utility>

namespace DialogBuilder::Library::KXExporter
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;

namespace
{
const char* PyBoolean(bool value)
{
    return value ? "True" : "False";
}

TXString Formatted(const char* format, const char* table, uint32_t maxID)
{
    TXString line;
    line.Format(format, table, maxID);
    return line;
}
} // namespace

void CExportPYScript::Export()
{
    RunScriptExport(fOptions, CScriptDialect::Python().Target(),
                    [this](IStdFile* file, CLayerTraverser& traverser, bool textsInScript, bool plugIn)
                    { WritePYScript(file, traverser, textsInScript, plugIn); });
}

void CExportPYScript::ExportResourceEmbeddedKXFile(CLayerTraverser& traverser)
{
    ExportPlugInStrings(fOptions, traverser);
}

void CExportPYScript::ExportLegacyRFile(IFileIdentifier* sideFile, CLayerTraverser& traverser)
{
    ExportLegacyResources(fOptions, CScriptDialect::Python().Target(), sideFile, traverser);
}

void CExportPYScript::ExportResourceStringsFile(IFileIdentifier* file, CLayerTraverser& traverser)
{
    ExportStringsFile(fOptions, file, traverser);
}

std::vector<TXString> CExportPYScript::GetStrBody(bool textsInScript, bool plugIn, bool altStrings)
{
    if (textsInScript) return {"        result = GetPluginString( ndx + 1000 )"};
    if (plugIn)
        return {altStrings ? "        result = kx.GetPluginString( strTable + ndx - 1 )"
                           : "        result = kx.GetPluginString( kTextStrTableID + ndx - 1 )"};
    return {"        result = ''",
            altStrings ? "        result = kx.GetResourceString(result, strTable, ndx)"
                       : "        result = kx.GetResourceString(result, kTextStrTableID, ndx)"};
}

std::vector<TXString> CExportPYScript::GetHelpStrBody(bool textsInScript, bool plugIn, bool helpInTable,
                                                      bool altStrings, uint32_t maxID)
{
    if (textsInScript) return {"        result = GetPluginString( ndx + 2000 )"};
    const char* table = altStrings ? "strTable" : "kTextStrTableID";
    if (helpInTable)
        return {"        result = ''",
                altStrings ? "        result = kx.GetResourceString(result, strHelpTable, ndx);"
                           : "        result = kx.GetResourceString(result, kHelpStrTableID, ndx);"};
    if (plugIn) return {Formatted("        result = kx.GetPluginString( %s + ndx + %u - 1 )", table, maxID)};
    return {"        result = ''",
            Formatted("        result = kx.GetResourceString(result, %s, ndx + %u)", table, maxID)};
}

bool CExportPYScript::ExportPYFile(IFileIdentifier* file, CLayerTraverser& traverser, bool textsInScript,
                                   bool plugIn)
{
    return WriteScriptFile(
        file, [&](IStdFile* out) { WritePYScript(out, traverser, textsInScript, plugIn); },
        fOptions.fTextMark);
}

void CExportPYScript::WritePYScript(IStdFile* file, CLayerTraverser& traverser, bool textsInScript,
                                    bool plugIn)
{
    using DialogBuilder::Controls::CLayoutData;
    const CScriptLines line(file);
    CLayoutData& layout = fOptions.fLayoutData;
    BuildExportIdentifiers(fOptions, traverser);
    const TXString dialog = DialogIdentifier(fOptions);

    CConstantExporter constants(file, fOptions, CScriptDialect::Python());
    CAlignmentsExporter alignments(fOptions, CScriptDialect::Python());
    CControlWidthGroupsExporter groups(file, fOptions, CScriptDialect::Python());
    CNameMaxLenListener names(20);
    traverser.RunElementsByArray(&names);
    constants.SetTextOffset(names.GetMaxNameLength());

    std::vector<Controls::SVariable> variables;
    layout.GetVariables(variables);
    const std::vector<TXString> functions = CutIntoLines(layout.fFunctions);
    const std::vector<TXString> precode = CutIntoLines(layout.fPreCode);
    const uint32_t maxID = traverser.GetMaxID();
    CDBControl* first = traverser.GetFirstItem();
    const bool alt = layout.fAltStringSupport;
    const bool resizable = layout.fResizableWidth || layout.fResizableHeight;
    const bool listForms = !textsInScript;
    const bool helpTable = listForms && layout.fHelpStringsInTable;
    const auto padded = [&names](const char* name) { return names.GetTabbedName(TXString(name)); };
    const bool empty = first == nullptr || first->GetCommonData() == nullptr;

    line("#**********************************************");
    line(TXString("#\tThis file was automatically generated ") << GetTimeStamp());
    line("#\t");
    line("#\tDO NOT EDIT THIS FILE -- Use Dialog Builder Tools to edit this file.");
    line("#***********************************************");
    line("");
    // An empty layer's file calls nothing of the module.
    if (!empty)
    {
        line("import kx");
        line("");
    }

    line("# control IDs");
    line.Format("%s  = 1", padded("kOK").GetCharPtr());
    line.Format("%s  = 2", padded("kCancel").GetCharPtr());
    traverser.RunElementsByArray(&constants);
    line("");

    if (empty)
    {
        // Nothing to build: the function exists and does nothing, so callers still find it.
        line("def CreateDialog():");
        line("    pass");
        line("");
    }
    else
    {
        // At module level: a layout without alignments leaves them unused, which
        // a function's locals may not be.
        line("# Alignment constants");
        static constexpr std::pair<const char*, int> kAlignmentConstants[] = {
            {"kRight", 1}, {"kBottom", 2}, {"kLeft", 3}, {"kColumn", 4}, {"kResize", 0}, {"kShift", 1}};
        for (const auto& [name, value] : kAlignmentConstants)
            line.Format("%s  = %d", padded(name).GetCharPtr(), value);
        line("");
        line("def CreateDialog():");
        if (listForms)
        {
            line("");
            line("    # dialog resource ID");
            line.Format("    %s  = %u", padded("kTextStrTableID").GetCharPtr(), layout.fStringsStartID);
            if (helpTable)
                line.Format("    %s  = %u", padded("kHelpStrTableID").GetCharPtr(),
                            layout.fHelpStringsStartID);
        }
        line("");

        if (textsInScript) WriteTextsFunction(file, traverser, fOptions, CScriptDialect::Python());
        line("    def GetStr(ndx):");
        WriteScriptLines(file, GetStrBody(textsInScript, plugIn, alt));
        line("        return result");
        line("");
        line("    def GetHelpStr(ndx):");
        WriteScriptLines(file, GetHelpStrBody(textsInScript, plugIn, helpTable, alt, maxID));
        line("        return result");
        line("");
        WriteScriptLines(file, functions);
        if (!functions.empty()) line("");

        if (!variables.empty())
        {
            line("    major = 0");
            line("    minor = 0");
            line("    maintenance = 0");
            line("    platform = 0");
            line("    major, minor, maintenance, platform = kx.GetVersion( major, minor, maintenance, "
                 "platform )");
            // A branch without values still needs a statement.
            const auto branch = [&line, &variables](TXString Controls::SVariable::*value)
            {
                bool any = false;
                for (const auto& variable : variables)
                    if (!(variable.*value).IsEmpty())
                    {
                        line.Format("      %s    = %s", variable.fName.GetCharPtr(),
                                    (variable.*value).GetCharPtr());
                        any = true;
                    }
                if (!any) line("      pass");
            };
            line("    if (platform == 1): # IsMac");
            branch(&Controls::SVariable::fMacValue);
            line("    else:");
            branch(&Controls::SVariable::fWinValue);
            line("");
        }
        WriteScriptLines(file, precode);
        if (!precode.empty()) line("");
        groups.SetExportVarInitCode();
        traverser.RunElementsByArray(&groups);
        groups.WriteInitCode();
        if (alt)
        {
            // Each table variable is read only where the form declares its constant.
            if (listForms)
                line.Format("    strTable = kx.Rpstr_GetValueInt( '%s::strTable', kTextStrTableID )",
                            dialog.GetCharPtr());
            if (helpTable)
                line.Format("    strHelpTable = kx.Rpstr_GetValueInt( '%s::strHelpTable', kHelpStrTableID )",
                            dialog.GetCharPtr());
            line("");
        }
        if (!resizable)
            line.Format("    dialog = kx.CreateLayout( GetStr(3), %s, GetStr(kOK), GetStr(kCancel) )",
                        PyBoolean(layout.fHasHelpBox));
        else
            line.Format("    dialog = kx.CreateResizableLayout( GetStr(3), %s, GetStr(kOK), GetStr(kCancel), "
                        "%s, %s )",
                        PyBoolean(layout.fHasHelpBox), PyBoolean(layout.fResizableWidth),
                        PyBoolean(layout.fResizableHeight));
        line("");

        line("    # create controls");
        WriteCreationSection(file, traverser, fOptions, CScriptDialect::Python());
        line("");
        line("    # set relations");
        line.Format("    kx.SetFirstLayoutItem( dialog, %s )",
                    CreatedControlID(fOptions, *first->GetCommonData()).GetCharPtr());
        WriteRelationsSection(file, traverser, fOptions, CScriptDialect::Python());
        line("");
        line("    # set alignments");
        traverser.RunElementsByArray(&alignments);
        alignments.WirteAlignments(file);
        line("");
        if (resizable)
        {
            line("    # set bindings");
            WriteBindingsSection(file, traverser, fOptions, CScriptDialect::Python());
            line("");
        }
        line("    # set help strings");
        line("    cnt = 1");
        line.Format("    while ( cnt <= %u ):", maxID);
        line("        kx.SetHelpText( dialog, cnt, GetHelpStr(cnt) )");
        line("        cnt += 1");
        line("");
        if (!constants.GetLeftControlHelpCode().IsEmpty())
        {
            line(TXString("    ") << constants.GetLeftControlHelpCode());
            line("");
        }
        line("    return dialog");
        line("");
        line("# Sample dialog handler");
        line("# Uncomment this code if you want to display the dialog");
        line("'''");
        line("def DialogHandler(item, data):");
        line("\tpass");
        line("");
        line.Format("%s = CreateDialog()", dialog.GetCharPtr());
        line.Format("kx.RunLayoutDialog( %s, DialogHandler )", dialog.GetCharPtr());
        line("'''");
    }

    if (layout.GetInsertXMLDefInKX())
    {
        line("");
        line("# XML defintion of the layout");
        line("#");
        line("# <BEGIN_XML>");
        WriteEmbeddedLayout(file, true);
        line("# <END_XML>");
        line("");
    }
}
} // namespace DialogBuilder::Library::KXExporter
