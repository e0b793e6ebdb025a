// Writes the relation section of a generated script: where each control sits
// relative to the others, and the panes of tab and swap controls.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/IControlVisitor.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::KXExporter
{
class CObjectRelationsExporter : public IElementRelationsListener,
                                 public DialogBuilder::Controls::IControlVisitor
{
public:
    enum ERelation : unsigned
    {
        kFirstChild = 0,
        kRight = 1,
        kBelow = 2,
    };
    // How a control kind attaches what the relation names.
    enum class EPaneRole
    {
        kNone,
        kTabControl,
        kTabPane,
        kSwapControl,
        kSwapPane,
    };

    CObjectRelationsExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                             const CScriptDialect& dialect);
    ~CObjectRelationsExporter() override;
    CObjectRelationsExporter(const CObjectRelationsExporter&) = delete;
    CObjectRelationsExporter& operator=(const CObjectRelationsExporter&) = delete;

    void ElementFirstChild(CDBControl* parent, CDBControl* control, CDBControl* firstChild) override;
    void ElementRight(CDBControl* parent, CDBControl* control, CDBControl* right) override;
    void ElementBottom(CDBControl* parent, CDBControl* control, CDBControl* bottom) override;

#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void Visit_##visit(DialogBuilder::Controls::CControlData&) override;
#include "DialogBuilder/Controls/ControlKinds.def"

    void ExportCommonRelation();

    // The line of one relation between records, as a visit of a control of `role`
    // writes it; empty when the relation writes none. `parent` may be null.
    std::string RelationLine(unsigned relation, EPaneRole role,
                             const DialogBuilder::Controls::CControlData* parent,
                             const DialogBuilder::Controls::CControlData& element,
                             const DialogBuilder::Controls::CControlData& related) const;

private:
    void Relation(unsigned relation, CDBControl* parent, CDBControl* control, CDBControl* related);
    void ExportRelation(EPaneRole role);

    const CScriptDialect& fDialect;
    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
    unsigned fRelation = kFirstChild;
    DialogBuilder::Controls::CControlData* fParentData = nullptr;
    DialogBuilder::Controls::CControlData* fElementData = nullptr;
    DialogBuilder::Controls::CControlData* fRelatedData = nullptr;
};
} // namespace DialogBuilder::Library::KXExporter
