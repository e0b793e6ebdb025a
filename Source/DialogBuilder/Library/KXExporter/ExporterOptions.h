// The options every script writer of one export reads.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Library/KXExporter/ScriptDialect.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"
#include "Framework/Base/TextGrowth.h"

#include <cstdint>

namespace DialogBuilder::Library::KXExporter
{
struct SKXExporterOptions
{
    // Taken first: a text that could not grow from here on makes the export's files not whole.
    uint64_t fTextMark = QXFC::TextGrowthFailures();
    bool fUseStringTable = true;
    DialogBuilder::Controls::CLayoutData fLayoutData;
    bool fRandomTexts = false;
    // Built once per export, before the writers run; empty, each writer filters names itself.
    CIdentifierMap fIdentifiers;
};

// The dialog's name as an identifier no control takes.
TXString DialogIdentifier(const SKXExporterOptions& options);

// The identifier of a control in generated code: from the export's map, else filtered on the spot.
TXString ControlIdentifier(const SKXExporterOptions& options,
                           const DialogBuilder::Controls::CControlData& data);
// Whether the control is the dialog's left control (item ID 12605): the one the
// export's map names, else any control marked so.
bool IsLeftControl(const SKXExporterOptions& options, const DialogBuilder::Controls::CControlData& data);
// The ID a control is created with, as every later line names it: 12605 for
// the left control, else its identifier.
TXString CreatedControlID(const SKXExporterOptions& options,
                          const DialogBuilder::Controls::CControlData& data);
} // namespace DialogBuilder::Library::KXExporter
