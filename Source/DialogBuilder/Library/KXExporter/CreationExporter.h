// Writes the section of a generated script that creates the dialog's controls:
// one call per control, its format taken from one table of the control kinds.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/IControlVisitor.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstddef>

namespace DialogBuilder::Library::KXExporter
{
class CCreationExporter : public IElementsListener, public DialogBuilder::Controls::IControlVisitor
{
public:
    CCreationExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                      const CScriptDialect& dialect);
    ~CCreationExporter() override;
    CCreationExporter(const CCreationExporter&) = delete;
    CCreationExporter& operator=(const CCreationExporter&) = delete;

    void Element(CDBControl* control) override;

    // The control's item ID with `markLeft` (the left control is 12605, its
    // constant in a comment), else its constant.
    TXString GetControlConstantName(const DialogBuilder::Controls::CControlData& data, bool markLeft) const;
    // A formatted call as a statement of the chosen syntax.
    void FixLine(TXString& line) const;
    // The creation line of a record of the kind at `kind` in visitor order.
    TXString CreationLine(std::size_t kind, const DialogBuilder::Controls::CControlData& data) const;
    // The line Element would write for the control; empty when it writes none.
    TXString CreationLineOf(CDBControl* control);

#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void Visit_##visit(DialogBuilder::Controls::CControlData& data) override;
#include "DialogBuilder/Controls/ControlKinds.def"

private:
    void Write(std::size_t kind, const DialogBuilder::Controls::CControlData& data);

    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
    const CScriptDialect& fDialect;
    TXString* fCapture = nullptr; // takes the line instead of the file while set
};
} // namespace DialogBuilder::Library::KXExporter
