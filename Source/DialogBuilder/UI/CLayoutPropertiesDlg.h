// The dialog-wide properties of the layout on the active design layer: names
// and texts of the generated dialog, its string-ID scheme, the resource string
// tables with their entries, the script variables, and a read-only overview of
// every control's alignments. Edits change the dialog's copies only; OK checks
// them and writes them back to the layer.
#pragma once

#include "DialogBuilder/Controls/LayoutData.h"
#include "Framework/UI/QXDialog.h"

#include <vector>

namespace QXFC::QXUI
{
class QXListBrowserCtrl;
}

namespace DialogBuilder::UI
{
// One row of the alignment overview.
struct SLayoutAlignmentData
{
    TXString fGroup;
    int32_t fEdge = 0; // kRight 0, kBottom 1, kLeft 2, kColumn 3
    int32_t fMode = 0; // kResize 0, kShift 1
    int32_t fControlID = 0;
    TXString fControlName;
    TQObjectHandle fObject = nullptr; // not owned
};

class CLayoutPropertiesDlg : public QXFC::QXUI::QXDialog
{
public:
    explicit CLayoutPropertiesDlg(const Controls::CLayoutData& data);
    ~CLayoutPropertiesDlg() override;

    // Reads the active layer's layout data, runs the dialog and, on OK, saves it back.
    static void ShowLayoutProps();

    void GetData(Controls::CLayoutData& data) const;
    void AddAlignmentData(const SLayoutAlignmentData& data);

    // Dialogs of this class alive now; a command that runs one leaves none behind.
    static int LiveCount();

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void OnDefaultButtonEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

    void OnSelectControls();
    void OnTableList(QXFC::QXUI::QXDialogEventArgs& args);
    void OnTableIDEdit();
    void OnTableNameEdit();
    void OnDeleteTable();
    void OnEntryList(QXFC::QXUI::QXDialogEventArgs& args);
    void OnEntryEdit();
    void OnDeleteEntry();
    void OnVariableList();
    void OnVariableEdit();
    void OnAddVariable();
    void OnDeleteVariable();

private:
    struct STable
    {
        int32_t fID = 0;
        TXString fName;
        std::vector<Controls::SResourceValue> fEntries;
    };

    QXFC::QXUI::QXListBrowserCtrl* List(int32_t id);
    int32_t FirstSelected(int32_t listID);
    // The selected table, or null for none, the placeholder row or beyond.
    STable* SelectedTable();
    void FillTableList(int32_t selectRow);
    void FillEntryList(const STable* table, int32_t selectRow);
    void AddTableFromPlaceholder();
    void ShowVariableRow(int32_t row);
    // False, after an alert naming the first field that cannot be stored.
    bool CheckData();

    // Copied from the layout data.
    TXString fName, fTitle, fOKText, fCancelText, fOKHelp, fCancelHelp;
    TXString fControlsPrefix, fResConstPrefix, fPrecode, fFunctions;
    bool fHasHelpBox = false;
    bool fResizableWidth = false;
    bool fResizableHeight = false;
    bool fHelpStrInTable = false;
    bool fAltStringSupport = false;
    bool fAddToDlgRes = false;
    bool fShowControlIDs = false;
    bool fInsertXMLDefInKX = false;
    bool fInsertResIncludesInR = false;
    int32_t fStrStartID = 0;
    int32_t fHelpStrStartID = 0;
    std::vector<STable> fTables; // kept in ascending ID
    std::vector<Controls::SVariable> fVariables;

    // Working fields of the edits.
    int32_t fTableID = 0;
    TXString fTableName;
    TXString fEntryName, fEntryValue;
    TXString fVarName, fVarType, fVarWinValue, fVarMacValue;
    std::vector<SLayoutAlignmentData> fAlignments;
    bool fDropInfoNext = false;
};
} // namespace DialogBuilder::UI
