// Writers of the width-group variables and of the alignments of a generated
// script. Control names go through the export's identifier map.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
// Python needs no declarations: its variables come into being when first set,
// each to the longest text of its group in one assignment. A Python group that
// no generated line reads is left out, as an unused local would be an error of
// the checkers (a static text sized to its text, a check box: no width).
// A group that an offset or alignment names but no control's width belongs to
// is still declared and set to 0, so the lines reading it run.
class CControlWidthGroupsExporter : public IElementsListener
{
public:
    CControlWidthGroupsExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                const CScriptDialect& dialect = CScriptDialect::Kestrin());
    ~CControlWidthGroupsExporter() override;
    CControlWidthGroupsExporter(const CControlWidthGroupsExporter&) = delete;
    CControlWidthGroupsExporter& operator=(const CControlWidthGroupsExporter&) = delete;

    void SetExportVariableDefs();
    void SetExportVarInitCode();
    void Element(CDBControl* control) override;
    // A record alone: its group counts as read, since its kind is not known here.
    void Write(const DialogBuilder::Controls::CControlData& data);
    // After the declaring walk: the groups only read, which no width declared.
    void WriteReadOnlyDeclarations();
    void WriteInitCode();

private:
    void Collect(const DialogBuilder::Controls::CControlData& data, bool widthRead);
    void NoteRead(const TXString& text);
    void NoteReads(const DialogBuilder::Controls::CControlData& data, bool widthRead);

    struct SGroup
    {
        TXString name; // as on its first control
        std::vector<TXString> texts;
    };
    SGroup* Find(const TXString& name);

    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
    const CScriptDialect& fDialect;
    bool fDeclarations = false;
    bool fInitialisation = false;
    std::map<std::string, SGroup> fGroups; // by lower-case name, so ordered ignoring case
    // Groups some line reads, by the same keys, with each spelling read: Python
    // tells _grpWidth_Grp from _grpWidth_grp, Kestrin does not.
    std::map<std::string, std::set<std::string>> fRead;
};

class CAlignmentsExporter : public IElementsListener
{
public:
    struct SExporterAlignment
    {
        TXString group;
        DialogBuilder::Controls::EAlignmentEdge edge = DialogBuilder::Controls::EAlignmentEdge::kRight;
        DialogBuilder::Controls::EAlignmentMode mode = DialogBuilder::Controls::EAlignmentMode::kResize;
        TXString constName;
        TXString identifier; // prefix and filtered name, as generated code names the control
    };

    CAlignmentsExporter(SKXExporterOptions& options, const CScriptDialect& dialect)
        : fOptions(options), fDialect(dialect)
    {
    }

    void Element(CDBControl* control) override;
    void Collect(const DialogBuilder::Controls::CControlData& data);
    void WirteAlignments(Quadrix::Filing::IStdFile* file);

private:
    SKXExporterOptions& fOptions;
    const CScriptDialect& fDialect;
    std::vector<SExporterAlignment> fAlignments;
};
} // namespace DialogBuilder::Library::KXExporter
