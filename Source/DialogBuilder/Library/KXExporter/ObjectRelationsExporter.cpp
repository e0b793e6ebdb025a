#include "ObjectRelationsExporter.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Library/KXExporter/ScriptArguments.h"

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
    const TXString line = RelationLine(fRelation, role, fParentData, *fElementData, *fRelatedData);
    if (line.GetLength() != 0 && fFile != nullptr) fFile->WriteLine(line.GetCharPtr());
}

TXString CObjectRelationsExporter::RelationLine(unsigned relation, EPaneRole role, const CControlData* parent,
                                                const CControlData& element,
                                                const CControlData& related) const
{
    if (relation != kFirstChild && relation != kRight && relation != kBelow) return TXString();
    // Named by the ID each control was created with: the left control is 12605.
    const TXString elementName = CreatedControlID(fOptions, element);
    const TXString relatedName = CreatedControlID(fOptions, related);
    const TXString condition = RelationOneLine(related.fCreateCondition);
    const bool conditional = condition.GetLength() != 0;
    // Pane lines take the condition without a blank after Python's colon.
    const bool paneLine =
        (relation == kFirstChild && (role == EPaneRole::kTabControl || role == EPaneRole::kSwapControl)) ||
        (relation != kFirstChild && (role == EPaneRole::kTabPane || role == EPaneRole::kSwapPane));
    TXString conditionText;
    if (conditional)
        conditionText.Format(fDialect.IsPython() ? (paneLine ? "if (%s):" : "if (%s): ") : "IF %s THEN ",
                             condition.GetCharPtr());
    const char* cond = conditionText.GetCharPtr();

    TXString line;
    const bool pane = role == EPaneRole::kTabPane || role == EPaneRole::kSwapPane;
    if (pane && relation == kFirstChild)
    {
        // The first control inside a pane is attached whatever its condition.
        const char* format = fDialect.IsPython() ? (role == EPaneRole::kSwapPane
                                                        ? "    kx.SetFirstGroupItem( dialog, %s, %s );"
                                                        : "    kx.SetFirstGroupItem( dialog, %s, %s )")
                                                 : "    SetFirstGroupItem( dialog, %s, %s );";
        line.Format(format, elementName.GetCharPtr(), relatedName.GetCharPtr());
        return line;
    }
    if (paneLine)
    {
        // A pane's next pane belongs to the control holding both.
        const TXString owner =
            (pane && parent != nullptr) ? CreatedControlID(fOptions, *parent) : elementName;
        const bool tab = role == EPaneRole::kTabControl || role == EPaneRole::kTabPane;
        const char* format = nullptr;
        if (!fDialect.IsPython())
            format =
                tab ? "    %sCreateTabPane( dialog, %s, %s );" : "    %sCreateSwapPane( dialog, %s, %s );";
        else if (tab)
            format = role == EPaneRole::kTabPane ? "    %skx.CreateTabPane( dialog, %s, %s )"
                                                 : "    %skx.CreateTabPane( dialog, %s, %s );";
        else
            format = "    %skx.CreateSwapPane( dialog, %s, %s );";
        line.Format(format, cond, owner.GetCharPtr(), relatedName.GetCharPtr());
        return line;
    }
    if (relation == kFirstChild)
    {
        line.Format("    %s%sSetFirstGroupItem( dialog, %s, %s )%s", cond, fDialect.CallPrefix(),
                    elementName.GetCharPtr(), relatedName.GetCharPtr(), fDialect.StatementEnd());
        return line;
    }
    const char* call = relation == kRight ? "SetRightItem" : "SetBelowItem";
    line.Format("    %s%s%s( dialog, %s, %s, %s, %s )%s", cond, fDialect.CallPrefix(), call,
                elementName.GetCharPtr(), relatedName.GetCharPtr(),
                RelationOffsetValue(related.fHorzOffset).GetCharPtr(),
                RelationOffsetValue(related.fVertOffset).GetCharPtr(), fDialect.StatementEnd());
    return line;
}
} // namespace DialogBuilder::Library::KXExporter
