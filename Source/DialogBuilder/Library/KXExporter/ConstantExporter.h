// Writes the control-ID constants of a generated script, one line per control,
// and remembers the help line of the left control.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

namespace DialogBuilder::Library::KXExporter
{
class CConstantExporter : public IElementsListener
{
public:
    CConstantExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                      const CScriptDialect& dialect);
    ~CConstantExporter() override;
    CConstantExporter(const CConstantExporter&) = delete;
    CConstantExporter& operator=(const CConstantExporter&) = delete;

    void SetTextOffset(unsigned long offset) { fTextOffset = offset; }
    void Element(CDBControl* control) override;
    // Writes the line of one control record (what Element does with a control's record).
    void Write(const DialogBuilder::Controls::CControlData& data);
    TXString GetLeftControlHelpCode() const { return fLeftControlHelp; }

    // The constant line of a record, without writing it.
    TXString ConstantLine(const DialogBuilder::Controls::CControlData& data) const;

private:
    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
    const CScriptDialect& fDialect;
    unsigned long fTextOffset = 0;
    TXString fLeftControlHelp;
};
} // namespace DialogBuilder::Library::KXExporter
