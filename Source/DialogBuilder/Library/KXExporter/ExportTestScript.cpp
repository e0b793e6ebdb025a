/*
 * Turns the current layer into a Kestrin test procedure and runs it. Export(mode) picks the seed
 * from the module-wide kept one; Export(bool) checks the layer, writes WriteProcedure's lines
 * through a CGeneratedFile into the scratch file and, in Finish, keeps the text it put in place in
 * fWritten. That kept text, not the file, gets a RUN call and goes to the Kestrin engine. When
 * there is no first control with common data, or writing throws, a three-line empty procedure
 * takes the file instead.
 */
#include "ExportTestScript.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Library/ExportChecks.h"
#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/ExportIdentifiers.h"
#include "DialogBuilder/Library/KXExporter/HandlerExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/KXExporter/ScriptSections.h"
#include "DialogBuilder/Library/KXExporter/TextsExporter.h"
#include "DialogBuilder/Library/GeneratedFile.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ScriptInterfaces.h"

#include <cstdlib>
#include <exception>
#include <utility>

namespace DialogBuilder::Library::KXExporter
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using Quadrix::Filing::IStdFile;

namespace
{
// The seed of the last new random texts, kept while the module is loaded.
uint32_t sOldRandomize = 0;

constexpr int32_t kScratchFolderSelector = 2;
constexpr short kAlertStrings = 13100;
constexpr short kWriteFailedText = 47;
constexpr short kWriteFailedAdvice = 48;

// True only when the identifier is created and set to the scratch file name; writing and GetOutput
// both use it, so they name the same file.
bool IdentifyScratchFile(QXCOMPtr<IFileIdentifier>& identifier)
{
    return identifier.Query(Quadrix::Filing::IID_FileIdentifier) == 0 &&
           identifier->Set(kScratchFolderSelector, true, CExportTestScript::kScratchFileName) == 0;
}
} // namespace

CExportTestScript::CExportTestScript()
{
    fFile.Query(Quadrix::Filing::IID_StdFile);
}

CExportTestScript::~CExportTestScript() = default;

uint32_t CExportTestScript::GetKeptSeed()
{
    return sOldRandomize;
}

void CExportTestScript::ResetKeptSeed()
{
    sOldRandomize = 0;
}

// The seed picks the texts, 0 meaning the layout's own. For example, a kept seed of 100 and a
// clock reading of 5000 give 5100, which is seeded and kept; a later last-random run seeds 5100
// again and gets the same words. Last-random before any new-random run finds 0 and writes the
// layout's texts.
void CExportTestScript::Export(EKXExportMode mode)
{
    uint32_t seed = 0;
    if (mode == kKXExportLastRandom)
    {
        seed = sOldRandomize;
        std::srand(seed);
    }
    else if (mode == kKXExportNewRandom)
    {
        // Added to the kept seed, so two runs within one second still differ.
        seed = sOldRandomize + static_cast<uint32_t>(CScriptClock::Now());
        std::srand(seed);
        // The sum wraps in 32 bits; a sum of 0 is kept too, and the run below then writes the
        // layout's own texts.
        sOldRandomize = seed;
    }

    // The text as it went out: the shared scratch file may hold another session's by now.
    TXString text;
    if (Export(seed != 0)) text = fWritten;
    // Export(bool) clears fWritten first and fills it only on success, so an empty text means
    // nothing from this run was put in place.
    if (text.IsEmpty())
    {
        QXFC::SDK().AlertCritical("Test dialog export failed", "");
        return;
    }
    // Appended after the last line's CR LF; both writers declare this procedure, so the script
    // defines it and then calls it.
    text << "RUN( RUN_DB6TestDialog );";
    QXCOMPtr<Quadrix::Scripting::IKestrinScriptEngine> engine;
    if (engine.Query(Quadrix::Scripting::IID_KestrinScriptEngine) != 0 || engine.Get() == nullptr) return;
    if (engine->RunScript(text.GetCharPtr()) != 0)
        QXFC::SDK().AlertCritical("Test dialog Kestrin execution failed!", "");
}

// fWritten is replaced only when the file was put in place; on failure it keeps the empty text
// Export(bool) cleared it to.
bool CExportTestScript::Finish(CGeneratedFile& file)
{
    // Taken before the file is put in place, which lets go of its lines; a text cut
    // short by the module's memory makes the file fail too.
    TXString written;
    for (const TXString& line : file.Text().Lines())
        written << line << "\r\n";
    if (!file.Finish()) return false;
    fWritten = std::move(written);
    return true;
}

bool CExportTestScript::Export(bool randomTexts)
{
    fWritten.Clear();
    if (fFile.Get() == nullptr) return false;
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    CLayerTraverser traverser(layer);
    // Read and checked before the layer checks and the writers, which take the layout and the
    // random-text flag from fOptions.
    fOptions.fLayoutData.ReadData(layer);
    fOptions.fLayoutData.Validate();
    fOptions.fRandomTexts = randomTexts;
    if (!PrepareLayerForExport(traverser, true)) return false;

    QXCOMPtr<IFileIdentifier> identifier;
    if (!IdentifyScratchFile(identifier)) return false;
    IFolderIdentifier* folder = nullptr;
    // The folder is made on disk so the file can be opened in it; the reference GetFolder handed
    // out is released at once.
    if (identifier->GetFolder(&folder) == 0 && folder != nullptr)
    {
        folder->CreateOnDisk();
        folder->Release();
    }
    // The text mark ties the file to the options' text-growth count, so a text cut short since
    // then makes Finish fail.
    CGeneratedFile out(fOptions.fTextMark);
    if (!out.Open(identifier.Get()))
    {
        AlertNotWritten(identifier.Get());
        return false;
    }

    CDBControl* first = traverser.GetFirstItem();
    // WriteProcedure dereferences the first control, so the whole procedure is written only when
    // it exists with its common data; otherwise the empty one is.
    bool whole = first != nullptr && first->GetCommonData() != nullptr;
    if (whole)
    {
        // Any exception, a refused line included, alerts with the two loaded texts and falls back
        // to the empty procedure.
        try
        {
            WriteProcedure(&out, traverser);
        }
        catch (...)
        {
            QXFC::QXUI::QXDialog::AlertCritical(Controls::LoadedText(kAlertStrings, kWriteFailedText),
                                                Controls::LoadedText(kAlertStrings, kWriteFailedAdvice));
            whole = false;
        }
    }
    if (whole) return Finish(out);
    // What was written is dropped unclosed; the empty procedure runs and shows nothing.
    CGeneratedFile empty;
    if (!empty.Open(identifier.Get()))
    {
        AlertNotWritten(identifier.Get());
        return false;
    }
    // Only a refused line is caught here; any other exception leaves this method.
    try
    {
        WriteEmptyProcedure(&empty);
    }
    catch (const SScriptWriteError&)
    {
        AlertNotWritten(identifier.Get());
        return false;
    }
    return Finish(empty);
}

void CExportTestScript::WriteEmptyProcedure(IStdFile* file)
{
    WriteScriptLines(file, {"PROCEDURE RUN_DB6TestDialog;", "BEGIN", "END;"});
}

// Identifiers are built before any exporter names a control, and the names pass runs before the
// first line, so the constants get the longest name length as their text offset.
void CExportTestScript::WriteProcedure(IStdFile* file, CLayerTraverser& traverser)
{
    const CScriptLines line(file);
    const Controls::CLayoutData& layout = fOptions.fLayoutData;
    BuildExportIdentifiers(fOptions, traverser);

    CConstantExporter constants(file, fOptions, CScriptDialect::Kestrin());
    CAlignmentsExporter alignments(fOptions, CScriptDialect::Kestrin());
    CNameMaxLenListener names(20);
    CKXHandlerExporter handler(file, fOptions);
    CControlWidthGroupsExporter groups(file, fOptions);
    traverser.RunElementsByArray(&names);
    constants.SetTextOffset(names.GetMaxNameLength());

    std::vector<Controls::SVariable> variables;
    layout.GetVariables(variables);
    // Not null here, as Export(bool) only calls this when it exists; the layout body dereferences
    // it.
    CDBControl* first = traverser.GetFirstItem();

    WriteScriptLines(file, {"PROCEDURE RUN_DB6TestDialog;", "CONST", "    kOK                   = 1;",
                            "    kCancel               = 2;"});
    traverser.RunElementsByArray(&constants);
    WriteScriptLines(file, {"    kRight                = 1;", "    kBottom               = 2;",
                            "    kLeft                 = 3;", "    kColumn               = 4;",
                            "    kResize               = 0;", "    kShift                = 1;"});
    WriteScriptLines(file, {"VAR", "    dialog            :INTEGER;", "    cnt, tmp          :INTEGER;",
                            "    boo               :BOOLEAN;"});
    WriteKestrinVariableDefs(file, variables);
    // The width groups are walked twice: here for their variable definitions, and in the body for
    // their init code.
    groups.SetExportVariableDefs();
    traverser.RunElementsByArray(&groups);
    groups.WriteReadOnlyDeclarations();
    line("");
    WriteTextsFunction(file, traverser, fOptions, CScriptDialect::Kestrin());
    line("");
    // Both functions fetch a plug-in string at an index STextNumbers derives from the highest item
    // ID, one for texts and one for help.
    const STextNumbers numbers = STextNumbers::For(traverser.GetMaxID());
    line("FUNCTION GetStr(ndx :INTEGER) :STRING;");
    line("BEGIN");
    line.Format("    GetStr := GetPlugInString(%s);", numbers.Asked(false).c_str());
    WriteScriptLines(file, {"END;", "", "FUNCTION GetHelpStr(ndx :INTEGER) :STRING;", "BEGIN"});
    line.Format("    GetHelpStr := GetPlugInString(%s);", numbers.Asked(true).c_str());
    WriteScriptLines(file, {"END;", ""});
    WriteScriptLines(
        file, {"PROCEDURE dialog_Handler(VAR item :LONGINT; data :LONGINT);", "BEGIN", "   CASE item OF"});
    // Three walks inside one CASE; only the set-up pass writes lines.
    for (const auto type : {CKXHandlerExporter::kTraverseSetup, CKXHandlerExporter::kTraverseItemHit,
                            CKXHandlerExporter::kTraverseSetdown})
    {
        handler.SetTraverseType(type);
        traverser.RunElementsByArray(&handler);
    }
    WriteScriptLines(file, {"   END;", "END;", ""});
    const std::vector<TXString> functions = CutIntoLines(layout.fFunctions);
    WriteScriptLines(file, functions);
    if (!functions.empty()) line("");

    line("BEGIN");
    WriteKestrinVariableValues(file, variables);
    const std::vector<TXString> precode = CutIntoLines(layout.fPreCode);
    WriteScriptLines(file, precode);
    if (!precode.empty()) line("");
    groups.SetExportVarInitCode();
    traverser.RunElementsByArray(&groups);
    groups.WriteInitCode();
    WriteKestrinCreateLayout(file, layout);
    WriteKestrinLayoutBody(file, traverser, fOptions, alignments, constants, *first, traverser.GetMaxID());
    WriteScriptLines(file,
                     {"    {run test dialog}",
                      "    IF RunLayoutDialog( dialog, dialog_Handler ) = 1 then BEGIN", "    END;", "END;"});
}

// Reads the shared scratch file as it is now, which may be another session's; empty without a file
// object, an identifier, or a file that exists and opens. Reading stops at the first line ReadLine
// refuses.
TXString CExportTestScript::GetOutput() const
{
    TXString text;
    QXCOMPtr<IFileIdentifier> identifier;
    if (fFile.Get() == nullptr || !IdentifyScratchFile(identifier)) return text;
    bool exists = false;
    if (identifier->ExistsOnDisk(exists) != 0 || !exists) return text;
    if (fFile->OpenRead(identifier.Get(), false) != 0) return text;
    TXString line;
    TXStringOut out(line);
    while (fFile->ReadLine(out) == 0)
        text << line << "\r\n";
    fFile->Close();
    return text;
}
} // namespace DialogBuilder::Library::KXExporter
