/*
 * Writes the width-group and alignment parts of a generated script. CControlWidthGroupsExporter
 * works in two passes, each started by SetExportVariableDefs or SetExportVarInitCode and fed one
 * control at a time through Element or Write. The declaring pass writes a declaration the first
 * time it meets each group and ends with WriteReadOnlyDeclarations. The initialising pass gathers
 * every member's text and writes the assignments only in WriteInitCode. fGroups and fRead share
 * lower-cased keys, so names differing only in case fall into one group. CAlignmentsExporter
 * collects one entry per alignment and writes them sorted by group number.
 */
#include "LayoutExporters.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Library/ExchangeOrder.h"
#include "DialogBuilder/Library/KXExporter/CreationExporter.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"

#include <cctype>
#include <cstdint>
#include <vector>
#include <utility>

namespace DialogBuilder::Library::KXExporter
{
using namespace DialogBuilder::Controls;

namespace
{
// Lower-cases byte by byte, so "Grp" and "GRP" both give the key "grp"; the cast to unsigned char
// keeps tolower defined for bytes above 127.
std::string GroupKey(const TXString& name)
{
    std::string key = name.GetCharPtr();
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The number rule sizes follow (a group the dialog would refuse is group 0),
// with width groups named as their variables are declared.
TXString AlignmentGroupValue(const TXString& group)
{
    return NumericArgument(group, "0");
}

// Any edge other than bottom, left and column, the right edge included, is written as kRight.
const char* EdgeName(EAlignmentEdge edge)
{
    switch (edge)
    {
    case EAlignmentEdge::kBottom:
        return "kBottom";
    case EAlignmentEdge::kLeft:
        return "kLeft";
    case EAlignmentEdge::kColumn:
        return "kColumn";
    default:
        return "kRight";
    }
}
} // namespace

// The exporter holds one reference to the file until its destructor releases it; a null file is
// allowed and only stops the writing.
CControlWidthGroupsExporter::CControlWidthGroupsExporter(Quadrix::Filing::IStdFile* file,
                                                         SKXExporterOptions& options,
                                                         const CScriptDialect& dialect)
    : fFile(file), fOptions(options), fDialect(dialect)
{
    if (fFile != nullptr) fFile->AddRef();
}

CControlWidthGroupsExporter::~CControlWidthGroupsExporter()
{
    if (fFile != nullptr) fFile->Release();
}

// Starts the declaring pass afresh: the groups and reads of an earlier pass are dropped, so every
// group is declared again.
void CControlWidthGroupsExporter::SetExportVariableDefs()
{
    fGroups.clear();
    fRead.clear();
    fDeclarations = true;
    fInitialisation = false;
}

// Starts the initialising pass afresh; here Collect only gathers texts, and nothing is written
// until WriteInitCode.
void CControlWidthGroupsExporter::SetExportVarInitCode()
{
    fGroups.clear();
    fRead.clear();
    fDeclarations = false;
    fInitialisation = true;
}

// Looks the name up through GroupKey, so any spelling finds the group; the pointer stays valid
// until fGroups is cleared, because std::map nodes do not move on insertion.
CControlWidthGroupsExporter::SGroup* CControlWidthGroupsExporter::Find(const TXString& name)
{
    const auto found = fGroups.find(GroupKey(name));
    return found == fGroups.end() ? nullptr : &found->second;
}

void CControlWidthGroupsExporter::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    const CControlData& data = *control->GetCommonData();
    bool widthRead = true;
    if (fDialect.IsPython() && fInitialisation)
    {
        // Only the kinds whose creation line passes the width read the group.
        const TXString variable = WidthGroupVariable(data.fCtrlWidth);
        // The creation line is built with no file, only so it can be searched for the group's
        // variable.
        const std::string line =
            CCreationExporter(nullptr, fOptions, fDialect).CreationLineOf(control).GetCharPtr();
        widthRead = false;
        const std::string name = variable.GetCharPtr();
        // A match must be a whole word: for "_grpWidth_A", a line holding "_grpWidth_AB" does not
        // count, because the byte after the match is a letter. An empty variable leaves widthRead
        // false.
        for (std::size_t at = line.find(name); !name.empty() && at != std::string::npos;
             at = line.find(name, at + 1))
        {
            const std::size_t end = at + name.size();
            const auto word = [&line](std::size_t i)
            { return std::isalnum(static_cast<unsigned char>(line[i])) != 0 || line[i] == '_'; };
            if ((at == 0 || !word(at - 1)) && (end == line.size() || !word(end))) widthRead = true;
        }
    }
    Collect(data, widthRead);
}

void CControlWidthGroupsExporter::Write(const CControlData& data)
{
    Collect(data, true);
}

void CControlWidthGroupsExporter::NoteRead(const TXString& text)
{
    const TXString variable = WidthGroupVariable(text);
    // WidthGroupVariable gives an empty text when the text names no group. Each spelling is kept
    // under the shared lower-case key, so two spellings of one group stay distinct.
    if (variable.GetLength() != 0) fRead[GroupKey(variable)].insert(variable.GetCharPtr());
}

void CControlWidthGroupsExporter::NoteReads(const CControlData& data, bool widthRead)
{
    // Offsets and alignment groups name width groups too, whatever the kind;
    // a left control's alignments are not written.
    if (widthRead) NoteRead(data.fCtrlWidth);
    NoteRead(data.fHorzOffset);
    NoteRead(data.fVertOffset);
    if (IsLeftControl(fOptions, data)) return;
    for (const auto& alignment : data.fAlignments)
        NoteRead(alignment.name);
}

void CControlWidthGroupsExporter::WriteReadOnlyDeclarations()
{
    // Only a declaring dialect writes here. A key that some width already declared, in any
    // spelling, is skipped. The first spelling in set order stands for the others.
    if (!fDeclarations || !fDialect.DeclaresVariables() || fFile == nullptr) return;
    for (const auto& [key, spellings] : fRead)
    {
        if (fGroups.count(key) != 0 || spellings.empty()) continue;
        TXString line("    ");
        line << spellings.begin()->c_str() << "    : INTEGER;";
        fFile->WriteLine(line.GetCharPtr());
    }
}

void CControlWidthGroupsExporter::Collect(const CControlData& data, bool widthRead)
{
    // Reads are noted before the group check, so a control with no width group still records the
    // groups its offsets and alignments name.
    if (fInitialisation || fDeclarations) NoteReads(data, widthRead);
    const TXString variable = WidthGroupVariable(data.fCtrlWidth);
    if (variable.GetLength() == 0 || (!fDeclarations && !fInitialisation)) return;
    if (fDeclarations)
    {
        // A group is declared once, under the spelling of the first control met. A later "Grp"
        // after "grp" finds the key and writes nothing. Python records the group without writing
        // it.
        if (Find(variable) != nullptr) return;
        TXString line("    ");
        line << variable << "    : INTEGER;";
        if (fFile != nullptr && fDialect.DeclaresVariables()) fFile->WriteLine(line.GetCharPtr());
        fGroups[GroupKey(variable)] = SGroup{variable, {}};
        return;
    }
    TXString text;
    // Each member adds "GetStr(<its identifier>)", the text whose length sizes the group.
    text.Format("GetStr(%s)", ControlIdentifier(fOptions, data).GetCharPtr());
    SGroup* group = Find(variable);
    if (group == nullptr) group = &(fGroups[GroupKey(variable)] = SGroup{variable, {}});
    group->texts.push_back(text);
}

void CControlWidthGroupsExporter::WriteInitCode()
{
    if (!fInitialisation || fFile == nullptr) return;
    bool wrote = false;
    for (const auto& [key, group] : fGroups)
    {
        if (fDialect.IsPython() && fRead.count(key) == 0) continue;
        if (fDialect.IsPython() && !group.texts.empty())
        {
            // max() of a single number is an error, so a group of one takes len() alone.
            TXString line("    ");
            // Example: members A and B give "name = max(len(GetStr(A)), len(GetStr(B)))"; A alone
            // gives "name = len(GetStr(A))".
            line << group.name << " = " << (group.texts.size() > 1 ? "max(" : "");
            for (std::size_t i = 0; i < group.texts.size(); ++i)
                line << (i == 0 ? "" : ", ") << "len(" << group.texts[i] << ")";
            line << (group.texts.size() > 1 ? ")" : "");
            fFile->WriteLine(line.GetCharPtr());
            // Python tells spellings apart, so each other spelling read for the group is set as an
            // alias of the declared name.
            for (const std::string& spelling : fRead[key])
                if (spelling != group.name.GetCharPtr())
                {
                    TXString alias("    ");
                    alias << spelling.c_str() << " = " << group.name;
                    fFile->WriteLine(alias.GetCharPtr());
                }
            wrote = true;
            continue;
        }
        // The first member assigns and each later one can only raise the value. For A and B: "g :=
        // Len( GetStr(A) );" then "IF g < Len( GetStr(B) ) THEN g := Len( GetStr(B) );".
        for (std::size_t i = 0; i < group.texts.size(); ++i)
        {
            const char* name = group.name.GetCharPtr();
            const char* text = group.texts[i].GetCharPtr();
            TXString line;
            if (i == 0)
                line.Format("    %s := Len( %s );", name, text);
            else
                line.Format("    IF %s < Len( %s ) THEN %s := Len( %s );", name, text, name, text);
            fFile->WriteLine(line.GetCharPtr());
            wrote = true;
        }
    }
    // Groups only read: 0, as a width group without members has no text to measure.
    for (const auto& [key, spellings] : fRead)
    {
        if (fGroups.count(key) != 0) continue;
        for (const std::string& spelling : spellings)
        {
            TXString line("    ");
            line << spelling.c_str() << (fDialect.IsPython() ? " = 0" : " := 0;");
            fFile->WriteLine(line.GetCharPtr());
            wrote = true;
            if (fDialect.IgnoresCase()) break; // one variable, however spelled
        }
    }
    // A single blank line closes the block, and only when something was written.
    if (wrote) fFile->WriteLine("");
}

void CAlignmentsExporter::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Collect(*control->GetCommonData());
}

void CAlignmentsExporter::Collect(const CControlData& data)
{
    // The left control's alignments are never collected, as NoteReads also skips them.
    if (IsLeftControl(fOptions, data)) return;
    for (const SAlignment& alignment : data.fAlignments)
        fAlignments.push_back({alignment.name, alignment.edge, alignment.mode, data.fConstName,
                               ControlIdentifier(fOptions, data)});
}

void CAlignmentsExporter::WirteAlignments(Quadrix::Filing::IStdFile* file)
{
    // By the group's number, in the order an exchange sort gives equal groups.
    std::vector<int64_t> numbers;
    numbers.reserve(fAlignments.size());
    for (const SExporterAlignment& entry : fAlignments)
        numbers.push_back(entry.group.atoi());
    std::vector<SExporterAlignment> sorted;
    sorted.reserve(fAlignments.size());
    for (const std::size_t at : ExchangeSortOrder(numbers))
        sorted.push_back(std::move(fAlignments[at]));
    fAlignments = std::move(sorted);
    // The sort runs even without a file. Since the entries were moved, fAlignments afterwards
    // holds only the sorted list.
    if (file == nullptr) return;
    for (std::size_t i = 0; i < fAlignments.size(); ++i)
    {
        const SExporterAlignment& entry = fAlignments[i];
        // A blank line separates runs whose group names differ, ignoring case.
        if (i > 0 && entry.group.CompareNoCase(fAlignments[i - 1].group) != 0) file->WriteLine("");
        TXString line;
        // Kestrin example: "    AlignItemEdge( dialog, id, kLeft, 3, kShift );". Python adds the
        // "kx." prefix.
        line.Format("    %sAlignItemEdge( dialog, %s, %s, %s, %s );", fDialect.CallPrefix(),
                    entry.identifier.GetCharPtr(), EdgeName(entry.edge),
                    AlignmentGroupValue(entry.group).GetCharPtr(),
                    entry.mode == EAlignmentMode::kShift ? "kShift" : "kResize");
        file->WriteLine(line.GetCharPtr());
    }
}
} // namespace DialogBuilder::Library::KXExporter
