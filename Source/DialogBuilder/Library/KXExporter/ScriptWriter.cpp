/*
 * Writes a whole generated script by walking a language's skeleton rows and writing each row whose
 * required facts all hold. WriteScript builds the export's identifiers first; CScriptRowWriter
 * then gathers the form's and the layout's facts once in its constructor, and Write sends each
 * file row through Holds and Part. Part either formats the row's text itself or hands off to the
 * section writers and element exporters, walking the layer traverser anew for each such section.
 * Text look-ups are assembled as lines by LookUpLines, both inside the file and for callers of
 * TextLookUpBody.
 */
#include "ScriptWriter.h"

#include "DialogBuilder/Library/KXExporter/ConstantExporter.h"
#include "DialogBuilder/Library/KXExporter/LayoutExporters.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/Library/KXExporter/ScriptSections.h"
#include "DialogBuilder/Library/KXExporter/ScriptSkeleton.h"
#include "DialogBuilder/Library/KXExporter/ExportIdentifiers.h"
#include "DialogBuilder/Library/KXExporter/TextsExporter.h"

#include <span>
#include <utility>

namespace DialogBuilder::Library::KXExporter
{
using Quadrix::Filing::IStdFile;

namespace
{
// The facts of the form, which hold for the whole file.
uint32_t FormFacts(SScriptForm form, bool helpList, bool altStrings, bool sumFromIndex = false)
{
    // Most opposed facts get exactly one of their two bits, so a row can ask for either side.
    // Plug-in string lists with a help list and no alt strings give kTextLists | kSumFromList |
    // kPlugInLists | kHelpList.
    uint32_t facts = form.textsInScript ? kTextsInScript : kTextLists;
    facts |= sumFromIndex ? kSumFromIndex : kSumFromList;
    if (!form.textsInScript) facts |= form.plugIn ? kPlugInLists : kResourceLists;
    // Only the string-list forms have a help list.
    facts |= helpList && !form.textsInScript ? kHelpList : kNoHelpList;
    if (altStrings) facts |= kAltStrings;
    return facts;
}

bool RowHolds(const SScriptRow& row, uint32_t facts)
{
    // A row holds when every bit it asks for is set: when = 0 always holds, and kTextLists |
    // kHelpList needs both. No row can ask for one of two facts, hence opposites such as
    // kFixedSize and kResizable are separate bits.
    return (row.when & facts) == row.when;
}

std::vector<TXString> LookUpLines(std::span<const SScriptRow> rows, bool help, uint32_t facts, uint32_t maxID)
{
    // Look-up rows are formatted here rather than in Part. The list lines name the run-time table
    // variables under kAltStrings and the constants otherwise, and the asked-number row takes its
    // expression from STextNumbers for this maxID. Any other part is copied as its plain text.
    const bool alt = (facts & kAltStrings) != 0;
    std::vector<TXString> lines;
    for (const SScriptRow& row : rows)
    {
        if (!RowHolds(row, facts)) continue;
        TXString& line = lines.emplace_back();
        if (row.part == EScriptPart::kTextListLine)
            line.Format(row.text, alt ? "strTable" : "kTextStrTableID", maxID);
        else if (row.part == EScriptPart::kHelpListLine)
            line.Format(row.text, alt ? "strHelpTable" : "kHelpStrTableID");
        else if (row.part == EScriptPart::kAskedNumber)
            line.Format(row.text, STextNumbers::For(maxID).Asked(help).c_str());
        else
            line = row.text;
    }
    return lines;
}

class CScriptRowWriter
{
public:
    CScriptRowWriter(IStdFile* file, CLayerTraverser& traverser, SKXExporterOptions& options,
                     const CScriptDialect& dialect, SScriptForm form)
        : fFile(file), fLine(file), fTraverser(traverser), fOptions(options), fLayout(options.fLayoutData),
          fDialect(dialect), fDialog(DialogIdentifier(options)), fConstants(file, options, dialect),
          fAlignments(options, dialect), fGroups(file, options, dialect), fNames(20)
    {
        // Order matters here. A full walk must measure the longest name before the constant
        // exporter gets its text column, and the facts below need the variables, code lines,
        // highest ID and first item read first.
        fTraverser.RunElementsByArray(&fNames);
        fConstants.SetTextOffset(fNames.GetMaxNameLength());
        fLayout.GetVariables(fVariables);
        fFunctions = CutIntoLines(fLayout.fFunctions);
        fPreCode = CutIntoLines(fLayout.fPreCode);
        fMaxID = fTraverser.GetMaxID();
        fFirst = fTraverser.GetFirstItem();

        // The help texts take their list when the layout asks, or when they would
        // not fit beside the labels.
        const bool listForms = !form.textsInScript;
        const STextLists lists = STextLists::For(fLayout, fMaxID, form.plugIn);
        // The help list and the index-first sum apply only to string-list forms; with texts in the
        // script both are passed false, giving kNoHelpList and kSumFromList.
        fFacts = FormFacts(form, listForms && lists.helpList, fLayout.fAltStringSupport,
                           listForms && lists.SumFromIndex());
        // No first item, or one without common data, counts as no controls.
        fFacts |= fFirst == nullptr || fFirst->GetCommonData() == nullptr ? kNoControls : kControls;
        fFacts |= fLayout.fResizableWidth || fLayout.fResizableHeight ? kResizable : kFixedSize;
        if (!fFunctions.empty()) fFacts |= kHasFunctions;
        if (!fPreCode.empty()) fFacts |= kHasPreCode;
        if (!fVariables.empty()) fFacts |= kHasVariables;
        // With no variables at all, neither platform has a value, so both kNoMacValue and
        // kNoWinValue are set.
        if (!AnyValue(&Controls::SVariable::fMacValue)) fFacts |= kNoMacValue;
        if (!AnyValue(&Controls::SVariable::fWinValue)) fFacts |= kNoWinValue;
        if (fLayout.GetInsertXMLDefInKX()) fFacts |= kEmbedsLayout;
    }

    void Write()
    {
        for (const SScriptRow& row : fDialect.Skeleton().file)
            if (Holds(row)) Part(row);
    }

private:
    bool AnyValue(TXString Controls::SVariable::*value) const
    {
        for (const auto& variable : fVariables)
            if (!(variable.*value).IsEmpty()) return true;
        return false;
    }

    // The left control's help line is known once the control IDs are written.
    bool Holds(const SScriptRow& row) const
    {
        // Checked per row rather than once in the constructor, because the constant exporter's
        // help code is filled only by the kControlIDs walk partway through the file.
        uint32_t facts = fFacts;
        if ((row.when & kHasLeftHelp) != 0 && !fConstants.GetLeftControlHelpCode().IsEmpty())
            facts |= kHasLeftHelp;
        return RowHolds(row, facts);
    }

    // Pads through the name-length listener so the fixed constants line up with the control-ID
    // constants.
    TXString Padded(const char* name) const { return fNames.GetTabbedName(TXString(name)); }

    void Constants(const char* format, std::span<const std::pair<const char*, int>> constants) const
    {
        for (const auto& [name, value] : constants)
            fLine.Format(format, Padded(name).GetCharPtr(), value);
    }

    void Values(const char* format, TXString Controls::SVariable::*value) const
    {
        // Variables without a value for this platform are skipped, matching the kNoMacValue and
        // kNoWinValue facts.
        for (const auto& variable : fVariables)
            if (!(variable.*value).IsEmpty())
                fLine.Format(format, variable.fName.GetCharPtr(), (variable.*value).GetCharPtr());
    }

    void Part(const SScriptRow& row)
    {
        static constexpr std::pair<const char*, int> kAlignmentConstants[] = {
            {"kRight", 1}, {"kBottom", 2}, {"kLeft", 3}, {"kColumn", 4}, {"kResize", 0}, {"kShift", 1}};
        static constexpr std::pair<const char*, int> kButtonConstants[] = {{"kOK", 1}, {"kCancel", 2}};
        const SScriptSkeleton& skeleton = fDialect.Skeleton();
        switch (row.part)
        {
        case EScriptPart::kLine:
            fLine(row.text);
            break;
        case EScriptPart::kDialog:
            fLine.Format(row.text, fDialog.GetCharPtr());
            break;
        case EScriptPart::kStamp:
            fLine(TXString(row.text) << GetTimeStamp());
            break;
        case EScriptPart::kAlignmentConstants:
            Constants(row.text, kAlignmentConstants);
            break;
        case EScriptPart::kButtonConstants:
            Constants(row.text, kButtonConstants);
            break;
        case EScriptPart::kTextListID:
            fLine.Format(row.text, Padded("kTextStrTableID").GetCharPtr(), fLayout.fStringsStartID);
            break;
        case EScriptPart::kHelpListID:
            fLine.Format(row.text, Padded("kHelpStrTableID").GetCharPtr(), fLayout.fHelpStringsStartID);
            break;
        case EScriptPart::kControlIDs:
            fTraverser.RunElementsByArray(&fConstants);
            break;
        case EScriptPart::kVariableTypes:
            for (const auto& variable : fVariables)
                fLine.Format(row.text, variable.fName.GetCharPtr(), variable.fType.GetCharPtr());
            break;
        case EScriptPart::kWidthGroupDeclarations:
            // The width-group exporter switches to declarations before the walk and writes them
            // after it. kWidthGroupValues reuses it in init-code mode, so each section needs its
            // own walk.
            fGroups.SetExportVariableDefs();
            fTraverser.RunElementsByArray(&fGroups);
            fGroups.WriteReadOnlyDeclarations();
            break;
        case EScriptPart::kTextsFunction:
            WriteTextsFunction(fFile, fTraverser, fOptions, fDialect);
            break;
        case EScriptPart::kGetStrBody:
            WriteScriptLines(fFile, LookUpLines(skeleton.getStr, false, fFacts, fMaxID));
            break;
        case EScriptPart::kGetHelpStrBody:
            WriteScriptLines(fFile, LookUpLines(skeleton.getHelpStr, true, fFacts, fMaxID));
            break;
        case EScriptPart::kFunctions:
            WriteScriptLines(fFile, fFunctions);
            break;
        case EScriptPart::kMacValues:
            Values(row.text, &Controls::SVariable::fMacValue);
            break;
        case EScriptPart::kWinValues:
            Values(row.text, &Controls::SVariable::fWinValue);
            break;
        case EScriptPart::kPreCode:
            WriteScriptLines(fFile, fPreCode);
            break;
        case EScriptPart::kWidthGroupValues:
            fGroups.SetExportVarInitCode();
            fTraverser.RunElementsByArray(&fGroups);
            fGroups.WriteInitCode();
            break;
        case EScriptPart::kCreateLayout:
            fLine.Format(row.text, fDialect.Boolean(fLayout.fHasHelpBox),
                         fDialect.Boolean(fLayout.fResizableWidth),
                         fDialect.Boolean(fLayout.fResizableHeight));
            break;
        case EScriptPart::kCreation:
            WriteCreationSection(fFile, fTraverser, fOptions, fDialect);
            break;
        case EScriptPart::kFirstItem:
            // Dereferences the first item's data unchecked, so this row must only be written under
            // kControls.
            fLine.Format(row.text, CreatedControlID(fOptions, *fFirst->GetCommonData()).GetCharPtr());
            break;
        case EScriptPart::kRelations:
            WriteRelationsSection(fFile, fTraverser, fOptions, fDialect);
            break;
        case EScriptPart::kAlignments:
            // Alignments are gathered by a full walk and written only afterwards.
            fTraverser.RunElementsByArray(&fAlignments);
            fAlignments.WirteAlignments(fFile);
            break;
        case EScriptPart::kBindings:
            WriteBindingsSection(fFile, fTraverser, fOptions, fDialect);
            break;
        case EScriptPart::kMaxID:
            fLine.Format(row.text, fMaxID);
            break;
        case EScriptPart::kLeftHelp:
            fLine(TXString(row.text) << fConstants.GetLeftControlHelpCode());
            break;
        case EScriptPart::kLayoutXML:
            fLine(row.text);
            // The row's text comes first. WriteEmbeddedLayout throws SScriptWriteError when the
            // layout cannot be written, which ends the script there.
            WriteEmbeddedLayout(fFile, fDialect.IsPython());
            break;
        case EScriptPart::kTextListLine:
        case EScriptPart::kHelpListLine:
        case EScriptPart::kAskedNumber:
            // Rows of the look-ups only.
            break;
        }
    }

    IStdFile* fFile;
    const CScriptLines fLine;
    CLayerTraverser& fTraverser;
    SKXExporterOptions& fOptions;
    Controls::CLayoutData& fLayout;
    const CScriptDialect& fDialect;
    const TXString fDialog;
    CConstantExporter fConstants;
    CAlignmentsExporter fAlignments;
    CControlWidthGroupsExporter fGroups;
    CNameMaxLenListener fNames;
    std::vector<Controls::SVariable> fVariables;
    std::vector<TXString> fFunctions;
    std::vector<TXString> fPreCode;
    uint32_t fMaxID = 0;
    CDBControl* fFirst = nullptr;
    uint32_t fFacts = 0;
};
} // namespace

void WriteScript(IStdFile* file, CLayerTraverser& traverser, SKXExporterOptions& options,
                 const CScriptDialect& dialect, SScriptForm form)
{
    // Before any writer runs, so every section names each control alike.
    BuildExportIdentifiers(options, traverser);
    // The constructor already asks the identifier map for the dialog's free name, so the map must
    // be built before the writer exists.
    CScriptRowWriter(file, traverser, options, dialect, form).Write();
}

std::vector<TXString> TextLookUpBody(const CScriptDialect& dialect, bool help, SScriptForm form,
                                     bool helpList, bool altStrings, uint32_t maxID)
{
    const SScriptSkeleton& skeleton = dialect.Skeleton();
    // No index-first sum is passed, so these look-ups follow the kSumFromList rows and carry none
    // of the layout facts such as kControls.
    return LookUpLines(help ? skeleton.getHelpStr : skeleton.getStr, help,
                       FormFacts(form, helpList, altStrings), maxID);
}
} // namespace DialogBuilder::Library::KXExporter
