// Writes the edge bindings of each control of a generated script: which sides
// follow the dialog when it is resized, and which of them proportionally.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::KXExporter
{
class CKXBindingsExporter : public IElementsListener
{
public:
    CKXBindingsExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                        const CScriptDialect& dialect);
    ~CKXBindingsExporter() override;
    CKXBindingsExporter(const CKXBindingsExporter&) = delete;
    CKXBindingsExporter& operator=(const CKXBindingsExporter&) = delete;

    void Element(CDBControl* control) override;
    // Writes the lines of one control record (what Element does with a control's record).
    void Write(const DialogBuilder::Controls::CControlData& data);

private:
    const CScriptDialect& fDialect;
    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
};
} // namespace DialogBuilder::Library::KXExporter
