#include "ObjectRelationsExporter.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"

#include <string>
#include <string_view>

namespace DialogBuilder::Library::KXExporter
{
using namespace DialogBuilder::Controls;

namespace
{
using EPaneRole = CObjectRelationsExporter::EPaneRole;

constexpr EPaneRole RelationRoleOf(std::string_view visit)
{
    if (visit == "TabControl") return EPaneRole::kTabControl;
    if (visit == "TabPane") return EPaneRole::kTabPane;
    if (visit == "SwapControl") return EPaneRole::kSwapControl;
    if (visit == "SwapPane") return EPaneRole::kSwapPane;
    return EPaneRole::kNone;
}

// User texts go into one generated line: a line break would end it early.
TXString RelationOneLine(TXString text)
{
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\r' || text[i] == '\n') text.SetAt(i, ' ');
    return text;
}

// An offset as script text, by the rule sizes follow: a number, $name a
// variable, #group a width group's variable; anything else is no offset.
TXString RelationOffsetValue(const TXString& offset)
{
    return NumericArgument(offset, "0");
}
} // namespace

CObjectRelationsExporter::CObjectRelationsExporter(Quadrix::Filing::IStdFile* file,
                                                   SKXExporterOptions& options, const CScriptDialect& dialect)
    : fDialect(dialect), fFile(file), fOptions(options)
{
    if (fFile != nullptr) fFile->AddRef();
}

CObjectRelationsExporter::~CObjectRelationsExporter()
{
    if (fFile != nullptr) fFile->Release();
}

void CObjectRelationsExporter::Relation(unsigned relation, CDBControl* parent, CDBControl* control,
                                        CDBControl* related)
{
    fParentData = parent != nullptr ? parent->GetCommonData() : nullptr;
    fElementData = control->GetCommonData();
    fRelatedData = related->GetCommonData();
    if (fElementData == nullptr || fRelatedData == nullptr) return;
    fRelation = relation;
    control->VisitContorl(this);
}

void CObjectRelationsExporter::ElementFirstChild(CDBControl* parent, CDBControl* control,
                                                 CDBControl* firstChild)
{
    if (control == nullptr || firstChild == nullptr || !control->IsGroupLike()) return;
    Relation(kFirstChild, parent, control, firstChild);
}

void CObjectRelationsExporter::ElementRight(CDBControl* parent, CDBControl* control, CDBControl* right)
{
    // The one left control the export keeps is placed by the host, not by a relation.
    if (control == nullptr || right == nullptr || right->GetCommonData() == nullptr ||
        IsLeftControl(fOptions, *right->GetCommonData()))
        return;
    Relation(kRight, parent, control, right);
}

void CObjectRelationsExporter::ElementBottom(CDBControl* parent, CDBControl* control, CDBControl* bottom)
{
    // The one left control the export keeps is placed by the host, not by a relation.
    if (control == nullptr || bottom == nullptr || bottom->GetCommonData() == nullptr ||
        IsLeftControl(fOptions, *bottom->GetCommonData()))
        return;
    Relation(kBelow, parent, control, bottom);
}

#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void CObjectRelationsExporter::Visit_##visit(CControlData&)                                              \
    {                                                                                                        \
        ExportRelation(RelationRoleOf(#visit));                                                              \
    }
#include "DialogBuilder/Controls/ControlKinds.def"

void CObjectRelationsExporter::ExportCommonRelation()
{
    ExportRelation(EPaneRole::kNone);
}

void CObjectRelationsExporter::ExportRelation(EPaneRole role)
{
    if (fElementData == nullptr || fRelatedData == nullptr) return;
    const std::string line = RelationLine(fRelation, role, fParentData, *fElementData, *fRelatedData);
    if (!line.empty() && fFile != nullptr) fFile->WriteLine(line.c_str());
}

std::string CObjectRelationsExporter::RelationLine(unsigned relation, EPaneRole role,
                                                   const CControlData* parent, const CControlData& element,
                                                   const CControlData& related) const
{
    std::string line;
    if (relation != kFirstChild && relation != kRight && relation != kBelow) return line;
    // Named by the ID each control was created with: the left control is 12605.
    const TXString elementName = CreatedControlID(fOptions, element);
    const TXString relatedName = CreatedControlID(fOptions, related);
    const TXString condition = RelationOneLine(related.fCreateCondition);
    const bool python = fDialect.IsPython();
    // Pane lines take the condition without a blank after Python's colon.
    const bool paneLine =
        (relation == kFirstChild && (role == EPaneRole::kTabControl || role == EPaneRole::kSwapControl)) ||
        (relation != kFirstChild && (role == EPaneRole::kTabPane || role == EPaneRole::kSwapPane));
    // The line is made of its pieces appended: no format is read for it.
    const auto conditionPrefix = [&]
    {
        if (condition.GetLength() == 0) return;
        line += python ? "if (" : "IF ";
        line += condition.GetCharPtr();
        line += python ? (paneLine ? "):" : "): ") : " THEN ";
    };
    // "( dialog, A, B" of every call.
    const auto arguments = [&line](const char* first, const char* second)
    {
        line += "( dialog, ";
        line += first;
        line += ", ";
        line += second;
    };

    const bool pane = role == EPaneRole::kTabPane || role == EPaneRole::kSwapPane;
    line = "    ";
    if (pane && relation == kFirstChild)
    {
        // The first control inside a pane is attached whatever its condition.
        line += python ? "kx.SetFirstGroupItem" : "SetFirstGroupItem";
        arguments(elementName.GetCharPtr(), relatedName.GetCharPtr());
        line += !python || role == EPaneRole::kSwapPane ? " );" : " )";
        return line;
    }
    if (paneLine)
    {
        // A pane's next pane belongs to the control holding both.
        const TXString owner =
            (pane && parent != nullptr) ? CreatedControlID(fOptions, *parent) : elementName;
        const bool tab = role == EPaneRole::kTabControl || role == EPaneRole::kTabPane;
        conditionPrefix();
        if (python) line += "kx.";
        line += tab ? "CreateTabPane" : "CreateSwapPane";
        arguments(owner.GetCharPtr(), relatedName.GetCharPtr());
        line += python && tab && role == EPaneRole::kTabPane ? " )" : " );";
        return line;
    }
    conditionPrefix();
    line += fDialect.CallPrefix();
    if (relation == kFirstChild)
    {
        line += "SetFirstGroupItem";
        arguments(elementName.GetCharPtr(), relatedName.GetCharPtr());
    }
    else
    {
        line += relation == kRight ? "SetRightItem" : "SetBelowItem";
        arguments(elementName.GetCharPtr(), relatedName.GetCharPtr());
        line += ", ";
        line += RelationOffsetValue(related.fHorzOffset).GetCharPtr();
        line += ", ";
        line += RelationOffsetValue(related.fVertOffset).GetCharPtr();
    }
    line += " )";
    line += fDialect.StatementEnd();
    return line;
}
} // namespace DialogBuilder::Library::KXExporter
