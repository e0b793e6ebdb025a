// Writes the set-up branch of the test script's dialog handler: the state each
// control has when the dialog opens (enabled, shown, checked, its choices,
// list-browser columns and rows, the shown swap pane). Kestrin only.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/IControlVisitor.h"
#include "DialogBuilder/Library/KXExporter/ExporterOptions.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Quadrix/FilingInterfaces.h"

#include <vector>

namespace DialogBuilder::Library::KXExporter
{
class CKXHandlerExporter : public IElementsListener, public DialogBuilder::Controls::IControlVisitor
{
public:
    // Only the set-up pass writes; the other passes are walks that write nothing.
    enum ETraverseType : int32_t
    {
        kTraverseNone = 0,
        kTraverseSetup = 1,
        kTraverseItemHit = 2,
        kTraverseSetdown = 3,
    };

    CKXHandlerExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options);
    ~CKXHandlerExporter() override;
    CKXHandlerExporter(const CKXHandlerExporter&) = delete;
    CKXHandlerExporter& operator=(const CKXHandlerExporter&) = delete;

    void SetTraverseType(ETraverseType type) { fType = type; }
    ETraverseType GetTraverseType() const { return fType; }

    void StartTraversing() override;
    void EndTraversing() override;
    void Element(CDBControl* control) override;

    // "12605" for the left control, else the control's identifier in the export.
    TXString GetControlConstantName(const DialogBuilder::Controls::CControlData& data, bool markLeft) const;
    void ExportCommonSetup(const DialogBuilder::Controls::CControlData& data);

#define DB_KIND(position, name, cls, visit, desc)                                                            \
    void Visit_##visit(DialogBuilder::Controls::CControlData& data) override;
#include "DialogBuilder/Controls/ControlKinds.def"

private:
    void Write(const TXString& line);
    // The common lines, and true, in the set-up pass; false in any other.
    bool Setup(const DialogBuilder::Controls::CControlData& data);
    void WriteBoolean(const DialogBuilder::Controls::CControlData& data);
    void WriteChoices(const DialogBuilder::Controls::CControlData& data, const std::vector<TXString>& items);
    void WritePopupChoices(const DialogBuilder::Controls::CControlData& data);
    void WriteListBox(const DialogBuilder::Controls::CControlData& data);
    void WriteListBrowser(const DialogBuilder::Controls::CControlData& data);
    void WriteSwapControl(const DialogBuilder::Controls::CControlData& data);

    Quadrix::Filing::IStdFile* fFile;
    SKXExporterOptions& fOptions;
    ETraverseType fType = kTraverseNone;
};
} // namespace DialogBuilder::Library::KXExporter
