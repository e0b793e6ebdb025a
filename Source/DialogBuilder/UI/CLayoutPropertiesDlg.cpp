/*
 * Edits the layout-wide properties of a dialog builder layout: the dialog's name and texts, string
 * ID starts, resource tables and their entries, script variables, code blocks and export options,
 * and it lists every control's alignments. ShowLayoutProps reads a CLayoutData from the current
 * layer, copies it into the dialog's own fields, adds one alignment row per control alignment
 * through a layer walk, and writes the fields back with GetData and SaveData only when the dialog
 * returns 1. Tables stay sorted by ID in fTables, and each list's rows index its vector directly,
 * with a trailing placeholder row that creates a new table or entry once its working field is
 * edited. Selection handlers copy the chosen item into the DDX-bound working fields, and edit
 * handlers copy those fields back into the item. CheckData must pass before OK closes the dialog.
 */
#include "CLayoutPropertiesDlg.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/AlertText.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace DialogBuilder::UI
{
using Controls::CControlData;
using Controls::CLayoutData;
using QXFC::QXUI::QXDialogEventArgs;
using QXFC::QXUI::QXListBrowserCtrl;

namespace
{
// Layout resource handed to CreateDialogLayoutFromRsrc.
constexpr short kPropertiesLayout = 13200;
constexpr short kStrings = DialogBuilder::kBuilderStrings;
// The variable column titles are loaded from this list, not from kStrings.
constexpr short kVariableStrings = 13200;

// Texts of the shared list.
enum : short
{
    kTableIDTitle = 50,
    kTableNameTitle = 51,
    kNewTableText = 52,
    kEntryNumberTitle = 53,
    kEntryNameTitle = 54,
    kNewEntryText = 55,
    kDeleteQuestion = 56,
    kFirstAlignmentTitle = 60, // five titles, 60 to 64
    kEntryValueTitle = 65,
    // Refuse shows these reason texts as the alert's main text; the texts ending in Field name the
    // field in its advice line.
    kTableIDRefused = 120,
    kIdentifierRefused = 121,
    kNumberRefused = 122,
    kDialogNameField = 123,
    kVariableNameField = 124,
    kVariableTypeField = 125,
    kEntryConstantField = 126,
    kStrStartField = 127,
    kHelpStrStartField = 128,
    kTableIDField = 129,
};
// Titles of the variable columns 0 to 3 in the dialog's own list.
constexpr short kVariableTitles[] = {146, 148, 149, 147};

// Controls of the layout.
enum : int32_t
{
    kNameEdit = 8,
    kTitleEdit = 10,
    kOKTextEdit = 12,
    kCancelTextEdit = 14,
    kHasHelpBoxCheck = 15,
    kResizableWidthCheck = 16,
    kResizableHeightCheck = 17,
    kStrStartEdit = 19,
    kHelpStrInTableCheck = 20,
    // The label and edit are enabled only while help strings have their own table; see OnUpdateUI.
    kHelpStrStartLabel = 21,
    kHelpStrStartEdit = 22,
    kAltStringCheck = 23,
    kOKHelpEdit = 26,
    kCancelHelpEdit = 28,
    kAlignmentList = 31,
    kSelectControlsButton = 32,
    kAddToDlgResCheck = 34,
    kTableList = 36,
    kTableIDEdit = 37,
    kTableNameEdit = 38,
    kDeleteTableButton = 39,
    kEntryList = 41,
    kEntryNameEdit = 43,
    kEntryValueEdit = 45,
    kDeleteEntryButton = 46,
    kVariableList = 49,
    kVarNameLabel = 51,
    kVarNameEdit = 52,
    kVarTypeLabel = 53,
    kVarTypeEdit = 54,
    kVarWinLabel = 55,
    kVarWinEdit = 56,
    kVarMacLabel = 57,
    kVarMacEdit = 58,
    kAddVariableButton = 59,
    kDeleteVariableButton = 60,
    kPrecodeEdit = 62,
    kFunctionsEdit = 64,
    kShowControlIDsCheck = 67,
    kControlsPrefixEdit = 69,
    kInsertXMLCheck = 70,
    kInsertResIncludesCheck = 71,
    kResConstPrefixEdit = 73,
};

// The generated resources number their strings with 16-bit IDs.
constexpr int32_t kLargestStringID = 32767;

using DialogBuilder::Controls::LoadedText;

// Decimal text for list cells and refusal advice, so that -5 becomes "-5".
TXString Number(int32_t value)
{
    TXString text;
    text.Format("%d", value);
    return text;
}

// A stored ID beyond the dialog's 32-bit signed fields reads as 0, which OK refuses.
int32_t StoredID(uint32_t value)
{
    // For example, 70000 is kept as 70000 (CheckData refuses it later) and 4294967295 becomes 0.
    return value <= static_cast<uint32_t>(INT32_MAX) ? static_cast<int32_t>(value) : 0;
}

bool IsIdentifier(const TXString& name)
{
    // The name must be non-empty, must not start with a digit, and must come back unchanged from
    // ScriptIdentifier. The cast to unsigned char keeps isdigit defined for negative char values.
    return !name.IsEmpty() && std::isdigit(static_cast<unsigned char>(name[0])) == 0 &&
           Library::KXExporter::ScriptIdentifier(name) == name;
}

bool HasVariablePrefix(const TXString& name)
{
    // Only "v_" or "V_" counts as the prefix; "v" alone or "vX" does not, so OnVariableEdit would
    // prefix those.
    return name.GetLength() >= 2 && (name[0] == 'v' || name[0] == 'V') && name[1] == '_';
}

bool IsStringID(int32_t id)
{
    // For example, 1 and 32767 pass, while 0, negatives and 40000 are refused.
    return id >= 1 && id <= kLargestStringID;
}

void SetCell(QXListBrowserCtrl* list, int32_t row, uint32_t column, const TXString& text)
{
    // A null list or a negative row is ignored, so callers may pass AddRow and FirstSelected
    // results without checking them.
    if (list != nullptr && row >= 0) list->GetItem(static_cast<uint32_t>(row), column).SetItemText(text);
}

// The row the host's list-browser event names; -1 when it names none.
int32_t EventRow(const QXDialogEventArgs& args)
{
    // Any row above INT32_MAX, including this starting value, is returned as -1.
    uint32_t row = UINT32_MAX;
    uint32_t column = 0;
    args.GetListBrowserEvent(row, column);
    return row <= static_cast<uint32_t>(INT32_MAX) ? static_cast<int32_t>(row) : -1;
}

void Refuse(short reason, short field, const TXString& value)
{
    // The advice reads as the field's text followed by the quoted value and is cut at a word to
    // the alert's length limit; the reason text is the main message.
    TXString advice = LoadedText(kStrings, field);
    advice << ": \"" << value << "\"";
    QXFC::QXUI::QXDialog::AlertCritical(
        LoadedText(kStrings, reason),
        QXFC::QXUI::CAlertText::CutAtWord(advice, QXFC::QXUI::kAlertTextCharacters));
}

// Dialogs constructed and not yet destroyed; LiveCount reads it.
int gLivePropertiesDialogs = 0;
} // namespace

CLayoutPropertiesDlg::CLayoutPropertiesDlg(const CLayoutData& data)
    : fName(data.fDialogName), fTitle(data.fTitle), fOKText(data.fOKText), fCancelText(data.fCancelText),
      fOKHelp(data.fOKHelp), fCancelHelp(data.fCancelHelp), fControlsPrefix(data.fControlsPrefix),
      fResConstPrefix(data.fResConstPrefix), fPrecode(data.fPreCode), fFunctions(data.fFunctions),
      fHasHelpBox(data.fHasHelpBox), fResizableWidth(data.fResizableWidth),
      fResizableHeight(data.fResizableHeight), fHelpStrInTable(data.fHelpStringsInTable),
      fAltStringSupport(data.fAltStringSupport), fAddToDlgRes(data.fTablesAddToDlgRes),
      fShowControlIDs(data.GetShowControlIDs()), fInsertXMLDefInKX(data.GetInsertXMLDefInKX()),
      fInsertResIncludesInR(data.GetInsertResIncludesInR()), fStrStartID(StoredID(data.fStringsStartID)),
      fHelpStrStartID(StoredID(data.fHelpStringsStartID))
{
    // The constructor counts itself here and the destructor uncounts it, so the count covers the
    // dialog's whole lifetime.
    ++gLivePropertiesDialogs;
    std::vector<Controls::SResourceTable> tables;
    data.GetTables(tables);
    for (const auto& table : tables)
        fTables.push_back({StoredID(table.fTableID), table.fTableName, table.fValues});
    // A stable sort keeps tables with equal IDs in their stored order. CheckData relies on this
    // order to find duplicate IDs as neighbours, and the table list's rows index fTables in the
    // same order.
    std::stable_sort(fTables.begin(), fTables.end(),
                     [](const STable& a, const STable& b) { return a.fID < b.fID; });
    data.GetVariables(fVariables);
    // The working table ID starts at 0, and OnTableIDEdit never creates a table from the
    // placeholder with 0.
    fTableID = 0;
    // Without a table of their own the help strings follow the strings.
    if (!fHelpStrInTable) fHelpStrStartID = fStrStartID < INT32_MAX ? fStrStartID + 1 : fStrStartID;
}

CLayoutPropertiesDlg::~CLayoutPropertiesDlg()
{
    --gLivePropertiesDialogs;
}

int CLayoutPropertiesDlg::LiveCount()
{
    return gLivePropertiesDialogs;
}

// Reads the current layer's layout data, runs the dialog over a copy of it, and saves the edited
// data back to the same layer only after OK.
void CLayoutPropertiesDlg::ShowLayoutProps()
{
    // Lists every alignment of every control, in the walk's order.
    class CAlignmentsListener : public Library::IElementsListener
    {
    public:
        // Keeps a raw pointer to the dialog, which outlives the listener inside ShowLayoutProps.
        explicit CAlignmentsListener(CLayoutPropertiesDlg* dialog) : fDialog(dialog) {}
        void Element(Controls::CDBControl* control) override
        {
            // A null control, or a control without common data, adds no rows.
            const CControlData* data = control != nullptr ? control->GetCommonData() : nullptr;
            if (data == nullptr) return;
            // One row per alignment, carrying the control's ID, constant name and object handle;
            // OnSelectControls later selects objects through the handle.
            for (const Controls::SAlignment& alignment : data->fAlignments)
                fDialog->fAlignments.push_back({alignment.name, static_cast<int32_t>(alignment.edge),
                                                static_cast<int32_t>(alignment.mode), data->fID,
                                                data->fConstName, static_cast<TQObjectHandle>(*control)});
        }

    private:
        CLayoutPropertiesDlg* fDialog;
    };

    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    CLayoutData data;
    data.ReadData(layer);
    // Validate runs before the dialog copies the data, so every field starts from the validated
    // values.
    data.Validate();
    CLayoutPropertiesDlg dialog(data);
    {
        // The traverser and listener live only in this block, so the walk ends before the dialog
        // runs.
        Library::CLayerTraverser traverser(layer);
        CAlignmentsListener listener(&dialog);
        // Alignments must be added before RunDialogLayout, because OnSetUpEvent shows only those
        // already present.
        traverser.RunElementsByArray(&listener);
    }
    // Any result other than 1 returns without touching the layer's stored data.
    if (dialog.RunDialogLayout(TXString("LayoutPropertiesShow")) != 1) return;
    // GetData overwrites the same record that was read, so fields the dialog does not edit keep
    // their read values.
    dialog.GetData(data);
    data.SaveData(layer);
}

bool CLayoutPropertiesDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kPropertiesLayout);
}

// Copies every working field back into `data`, in the form the record stores them.
void CLayoutPropertiesDlg::GetData(CLayoutData& data) const
{
    data.fDialogName = fName;
    data.fTitle = fTitle;
    data.fOKText = fOKText;
    data.fCancelText = fCancelText;
    data.fOKHelp = fOKHelp;
    data.fCancelHelp = fCancelHelp;
    data.fControlsPrefix = fControlsPrefix;
    data.fResConstPrefix = fResConstPrefix;
    data.fPreCode = fPrecode;
    data.fFunctions = fFunctions;
    data.fHasHelpBox = fHasHelpBox;
    data.fResizableWidth = fResizableWidth;
    data.fResizableHeight = fResizableHeight;
    data.fHelpStringsInTable = fHelpStrInTable;
    data.fAltStringSupport = fAltStringSupport;
    data.fTablesAddToDlgRes = fAddToDlgRes;
    // Negative IDs are clamped to 0 before the unsigned cast, so -3 is stored as 0 instead of
    // wrapping.
    data.fStringsStartID = static_cast<uint32_t>(std::max(fStrStartID, 0));
    data.fHelpStringsStartID = static_cast<uint32_t>(std::max(fHelpStrStartID, 0));
    std::vector<Controls::SResourceTable> tables;
    // Tables are written in fTables' ID order, and each ID is clamped the same way.
    for (const STable& table : fTables)
        tables.push_back({static_cast<uint32_t>(std::max(table.fID, 0)), table.fName, table.fEntries});
    data.SetTables(tables);
    data.SetVariables(fVariables);
    data.SetShowControlIDs(fShowControlIDs);
    data.SetInsertXMLDefInKX(fInsertXMLDefInKX);
    data.SetInsertResIncludesInR(fInsertResIncludesInR);
}

// Appends one row of the alignment list; call this before the dialog is set up.
void CLayoutPropertiesDlg::AddAlignmentData(const SLayoutAlignmentData& data)
{
    fAlignments.push_back(data);
}

// Binds each working field to its control. The table, entry and variable edits bind to working
// fields rather than to items, and their event handlers copy values between the two.
void CLayoutPropertiesDlg::OnDDXInitialize()
{
    const TXString noKey;
    AddDDX_EditText(kNameEdit, &fName, false, noKey);
    AddDDX_EditText(kTitleEdit, &fTitle, false, noKey);
    AddDDX_EditText(kOKTextEdit, &fOKText, false, noKey);
    AddDDX_EditText(kCancelTextEdit, &fCancelText, false, noKey);
    AddDDX_CheckButton(kHasHelpBoxCheck, &fHasHelpBox, noKey);
    AddDDX_CheckButton(kResizableWidthCheck, &fResizableWidth, noKey);
    AddDDX_CheckButton(kResizableHeightCheck, &fResizableHeight, noKey);
    AddDDX_EditInteger(kStrStartEdit, &fStrStartID, noKey);
    AddDDX_CheckButton(kHelpStrInTableCheck, &fHelpStrInTable, noKey);
    AddDDX_EditInteger(kHelpStrStartEdit, &fHelpStrStartID, noKey);
    AddDDX_EditText(kOKHelpEdit, &fOKHelp, true, noKey);
    AddDDX_EditText(kCancelHelpEdit, &fCancelHelp, true, noKey);
    AddDDX_CheckButton(kAddToDlgResCheck, &fAddToDlgRes, noKey);
    AddDDX_EditInteger(kTableIDEdit, &fTableID, noKey);
    AddDDX_EditText(kTableNameEdit, &fTableName, false, noKey);
    AddDDX_EditText(kEntryNameEdit, &fEntryName, false, noKey);
    AddDDX_EditText(kEntryValueEdit, &fEntryValue, false, noKey);
    AddDDX_CheckButton(kShowControlIDsCheck, &fShowControlIDs, noKey);
    AddDDX_EditText(kControlsPrefixEdit, &fControlsPrefix, false, noKey);
    AddDDX_EditText(kResConstPrefixEdit, &fResConstPrefix, false, noKey);
    AddDDX_CheckButton(kInsertXMLCheck, &fInsertXMLDefInKX, noKey);
    AddDDX_CheckButton(kInsertResIncludesCheck, &fInsertResIncludesInR, noKey);
    AddDDX_EditText(kVarNameEdit, &fVarName, false, noKey);
    AddDDX_EditText(kVarTypeEdit, &fVarType, false, noKey);
    AddDDX_EditText(kVarWinEdit, &fVarWinValue, false, noKey);
    AddDDX_EditText(kVarMacEdit, &fVarMacValue, false, noKey);
    AddDDX_EditText(kPrecodeEdit, &fPrecode, true, noKey);
    AddDDX_EditText(kFunctionsEdit, &fFunctions, true, noKey);
    AddDDX_CheckButton(kAltStringCheck, &fAltStringSupport, noKey);
}

void CLayoutPropertiesDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();

    if (QXListBrowserCtrl* tables = List(kTableList))
    {
        // Two columns, ID and name; FillTableList(-1) fills them and leaves no row selected.
        tables->AddColumn(LoadedText(kStrings, kTableIDTitle), 50);
        tables->AddColumn(LoadedText(kStrings, kTableNameTitle), 180);
        FillTableList(-1);
    }
    if (QXListBrowserCtrl* entries = List(kEntryList))
    {
        // The number column sorts numerically and is the drag handle; OnEntryList reorders the
        // entries when a drag ends.
        entries->EnableSorting(true);
        QXFC::QXUI::QXListBrowserColumn number =
            entries->AddColumn(LoadedText(kStrings, kEntryNumberTitle), 50);
        entries->AddColumn(LoadedText(kStrings, kEntryNameTitle), 180);
        entries->AddColumn(LoadedText(kStrings, kEntryValueTitle), 200);
        number.SetSortColumn(true);
        number.SetColumnType(kListBrowserControlNumber);
        number.SetAsDragAndDropColumn();
        entries->EnableDragAndDrop(true);
    }
    if (QXListBrowserCtrl* alignments = List(kAlignmentList))
    {
        // Five columns: group, mode, edge, control ID and control constant name.
        const uint32_t widths[] = {80, 100, 100, 80, 100};
        for (short c = 0; c < 5; ++c)
            alignments->AddColumn(LoadedText(kStrings, static_cast<short>(kFirstAlignmentTitle + c)),
                                  widths[c]);
        for (const SLayoutAlignmentData& alignment : fAlignments)
        {
            // fAlignments is walked in order, so row n shows fAlignments[n]; OnSelectControls
            // depends on this.
            const int32_t row = alignments->AddRow(alignment.fGroup, 0);
            SetCell(
                alignments, row, 1,
                CControlData::EncodeAlignmentMode(static_cast<Controls::EAlignmentMode>(alignment.fMode)));
            SetCell(
                alignments, row, 2,
                CControlData::EncodeAlignmentEdge(static_cast<Controls::EAlignmentEdge>(alignment.fEdge)));
            SetCell(alignments, row, 3, Number(alignment.fControlID));
            TXString name;
            // The constant name is shown with a "k" prefix, so "OK" appears as "kOK".
            name.Format("k%s", alignment.fControlName.GetCharPtr());
            SetCell(alignments, row, 4, name);
        }
    }
    if (QXListBrowserCtrl* variables = List(kVariableList))
    {
        const uint32_t widths[] = {80, 100, 100, 100};
        for (short c = 0; c < 4; ++c)
            variables->AddColumn(LoadedText(kVariableStrings, kVariableTitles[c]), widths[c]);
        // An empty row is added first and then filled, so each row index equals its index in
        // fVariables.
        for (std::size_t v = 0; v < fVariables.size(); ++v)
        {
            variables->AddRow(TXString(), 0);
            ShowVariableRow(static_cast<int32_t>(v));
        }
    }
}

void CLayoutPropertiesDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    // tableChosen is also true for the placeholder row, while `table` is non-null only for a real
    // table. The name and ID edits can therefore create a table, but the entry list and the delete
    // button need a real one.
    const int32_t tableRow = FirstSelected(kTableList);
    const bool tableChosen = tableRow >= 0;
    const STable* table = SelectedTable();
    const int32_t entryRow = FirstSelected(kEntryList);
    const int32_t variableRow = FirstSelected(kVariableList);
    const bool variableChosen = variableRow >= 0 && variableRow < static_cast<int32_t>(fVariables.size());

    EnableControl(kHelpStrStartLabel, fHelpStrInTable);
    EnableControl(kHelpStrStartEdit, fHelpStrInTable);
    EnableControl(kEntryList, table != nullptr);
    EnableControl(kDeleteTableButton, table != nullptr);
    // While tables are added to the dialog resource, their IDs are not editable.
    EnableControl(kTableIDEdit, tableChosen && !fAddToDlgRes);
    EnableControl(kTableNameEdit, tableChosen);
    EnableControl(kEntryNameEdit, entryRow >= 0);
    EnableControl(kDeleteEntryButton, table != nullptr && entryRow >= 0 &&
                                          entryRow < static_cast<int32_t>(table->fEntries.size()));
    // All variable controls are enabled only while a real variable row is selected.
    for (int32_t id : {kDeleteVariableButton, kVarNameLabel, kVarNameEdit, kVarTypeLabel, kVarTypeEdit,
                       kVarWinLabel, kVarWinEdit, kVarMacLabel, kVarMacEdit})
        EnableControl(id, variableChosen);
}

void CLayoutPropertiesDlg::OnDefaultButtonEvent()
{
    // A refused field keeps the dialog open for the user to mend it.
    if (CheckData()) QXDialog::OnDefaultButtonEvent();
}

// Checks the fields in a fixed order, shows an alert for the first failure only, and returns false
// there.
bool CLayoutPropertiesDlg::CheckData()
{
    // The comma expression shows the alert and then returns false.
    if (!IsIdentifier(fName)) return Refuse(kIdentifierRefused, kDialogNameField, fName), false;
    if (!IsStringID(fStrStartID)) return Refuse(kNumberRefused, kStrStartField, Number(fStrStartID)), false;
    // The help string start is checked only when help strings have their own table.
    if (fHelpStrInTable && !IsStringID(fHelpStrStartID))
        return Refuse(kNumberRefused, kHelpStrStartField, Number(fHelpStrStartID)), false;
    // Every table ID must lie between 1 and 32767 and be unique. For IDs 5 and 5, the second table
    // is refused and shown as "5 " followed by its name.
    for (std::size_t t = 0; t < fTables.size(); ++t)
    {
        const STable& table = fTables[t];
        const bool repeated = t > 0 && fTables[t - 1].fID == table.fID; // sorted: equal IDs are neighbours
        if (!IsStringID(table.fID) || repeated)
        {
            TXString named = Number(table.fID);
            named << " " << table.fName;
            return Refuse(kTableIDRefused, kTableIDField, named), false;
        }
        // An entry constant may be empty; any other constant must be an identifier.
        for (const auto& entry : table.fEntries)
            if (!entry.fConstant.IsEmpty() && !IsIdentifier(entry.fConstant))
                return Refuse(kIdentifierRefused, kEntryConstantField, entry.fConstant), false;
    }
    // Both the name and the type of each variable must be identifiers; the Windows and Mac values
    // are not checked.
    for (const auto& variable : fVariables)
    {
        if (!IsIdentifier(variable.fName))
            return Refuse(kIdentifierRefused, kVariableNameField, variable.fName), false;
        if (!IsIdentifier(variable.fType))
            return Refuse(kIdentifierRefused, kVariableTypeField, variable.fType), false;
    }
    return true;
}

void CLayoutPropertiesDlg::DispatchEvent(int32_t id, QXDialogEventArgs& args)
{
    switch (id)
    {
    case kSelectControlsButton:
        OnSelectControls();
        break;
    case kTableList:
        OnTableList(args);
        break;
    case kTableIDEdit:
        OnTableIDEdit();
        break;
    case kTableNameEdit:
        OnTableNameEdit();
        break;
    case kDeleteTableButton:
        OnDeleteTable();
        break;
    case kEntryList:
        OnEntryList(args);
        break;
    // Both entry edits share one handler, which writes the name and the value together.
    case kEntryNameEdit:
    case kEntryValueEdit:
        OnEntryEdit();
        break;
    case kDeleteEntryButton:
        OnDeleteEntry();
        break;
    case kVariableList:
        OnVariableList();
        break;
    // The four variable edits share one handler, which writes all four fields together.
    case kVarNameEdit:
    case kVarTypeEdit:
    case kVarWinEdit:
    case kVarMacEdit:
        OnVariableEdit();
        break;
    case kAddVariableButton:
        OnAddVariable();
        break;
    case kDeleteVariableButton:
        OnDeleteVariable();
        break;
    default:
        break;
    }
}

// ---- Lists ----

QXListBrowserCtrl* CLayoutPropertiesDlg::List(int32_t id)
{
    return GetListBrowserCtrlByID(id);
}

int32_t CLayoutPropertiesDlg::FirstSelected(int32_t listID)
{
    QXListBrowserCtrl* list = List(listID);
    // Returns -1 when the list is missing; otherwise it returns whatever GetFirstSelected reports.
    return list != nullptr ? list->GetFirstSelected() : -1;
}

CLayoutPropertiesDlg::STable* CLayoutPropertiesDlg::SelectedTable()
{
    const int32_t row = FirstSelected(kTableList);
    // Returns null for no selection and for the placeholder row, whose index equals
    // fTables.size().
    return row >= 0 && row < static_cast<int32_t>(fTables.size()) ? &fTables[static_cast<std::size_t>(row)]
                                                                  : nullptr;
}

// One row per table in ID order, then the placeholder row for a new table.
void CLayoutPropertiesDlg::FillTableList(int32_t selectRow)
{
    QXListBrowserCtrl* list = List(kTableList);
    if (list == nullptr) return;
    list->DeleteAllRows();
    for (const STable& table : fTables)
    {
        // A table with ID 0 shows an empty ID cell.
        const int32_t row = list->AddRow(table.fID != 0 ? Number(table.fID) : TXString(), 0);
        SetCell(list, row, 1, table.fName);
    }
    const int32_t placeholder = list->AddRow(TXString(), 0);
    SetCell(list, placeholder, 1, LoadedText(kStrings, kNewTableText));
    // A row outside the list, including -1, leaves nothing selected.
    if (selectRow >= 0 && selectRow < list->GetRowsCount())
        list->SelectRow(static_cast<uint32_t>(selectRow), true);
    list->RefreshControl();
}

// One numbered row per entry, then the placeholder row for a new entry; empty without a table.
void CLayoutPropertiesDlg::FillEntryList(const STable* table, int32_t selectRow)
{
    QXListBrowserCtrl* list = List(kEntryList);
    if (list == nullptr) return;
    list->DeleteAllRows();
    if (table != nullptr)
    {
        for (std::size_t e = 0; e < table->fEntries.size(); ++e)
        {
            // Entry numbers are 1-based positions, so the third entry shows "3".
            const int32_t row = list->AddRow(Number(static_cast<int32_t>(e + 1)), 0);
            SetCell(list, row, 1, table->fEntries[e].fValue);
            SetCell(list, row, 2, table->fEntries[e].fConstant);
        }
        const int32_t placeholder = list->AddRow(TXString(), 0);
        SetCell(list, placeholder, 1, LoadedText(kStrings, kNewEntryText));
        if (selectRow >= 0 && selectRow < list->GetRowsCount())
            list->SelectRow(static_cast<uint32_t>(selectRow), true);
    }
    list->RefreshControl();
}

void CLayoutPropertiesDlg::ShowVariableRow(int32_t row)
{
    QXListBrowserCtrl* list = List(kVariableList);
    if (list == nullptr || row < 0 || row >= static_cast<int32_t>(fVariables.size())) return;
    const Controls::SVariable& variable = fVariables[static_cast<std::size_t>(row)];
    TXString name;
    // The name is shown with a "$" prefix. The columns go name, Windows value, Mac value, type,
    // matching the order of kVariableTitles.
    name.Format("$%s", variable.fName.GetCharPtr());
    SetCell(list, row, 0, name);
    SetCell(list, row, 1, variable.fWinValue);
    SetCell(list, row, 2, variable.fMacValue);
    SetCell(list, row, 3, variable.fType);
}

// ---- Tables ----

void CLayoutPropertiesDlg::OnTableList(QXDialogEventArgs& args)
{
    // A row named by the event wins over the list's current selection.
    const int32_t named = EventRow(args);
    const int32_t chosen = named >= 0 ? named : FirstSelected(kTableList);
    // The entries are cleared first, so the placeholder row and invalid rows leave an empty entry
    // list.
    FillEntryList(nullptr, -1);
    if (chosen < 0 || chosen >= static_cast<int32_t>(fTables.size()))
    {
        // The placeholder row loads ID 0 and the new-table text, so typing a new ID or name
        // creates a table.
        fTableID = 0;
        fTableName = LoadedText(kStrings, kNewTableText);
        UpdateData(true);
        return;
    }
    const STable& table = fTables[static_cast<std::size_t>(chosen)];
    fTableID = table.fID;
    fTableName = table.fName;
    FillEntryList(&table, -1);
    UpdateData(true);
}

// Adds the table of the working fields, keeps the tables in ID order and shows the new one.
void CLayoutPropertiesDlg::AddTableFromPlaceholder()
{
    // Appends the table built from the working fields and sorts again. With IDs [3,7,7], adding 7
    // gives [3,7,7,7]; upper_bound finds index 4, so the new table is row 3.
    fTables.push_back({fTableID, fTableName, {}});
    const STable added = fTables.back();
    std::stable_sort(fTables.begin(), fTables.end(),
                     [](const STable& a, const STable& b) { return a.fID < b.fID; });
    // Among equal IDs the new table is the last.
    const auto at = std::upper_bound(fTables.begin(), fTables.end(), added,
                                     [](const STable& a, const STable& b) { return a.fID < b.fID; });
    const auto row = static_cast<int32_t>(at - fTables.begin()) - 1;
    FillTableList(row);
    // The new table has no entries, so the entry list shows only its placeholder.
    FillEntryList(&fTables[static_cast<std::size_t>(row)], -1);
}

// Applies the edited ID to the selected table, or creates a table when the placeholder is
// selected.
void CLayoutPropertiesDlg::OnTableIDEdit()
{
    const int32_t row = FirstSelected(kTableList);
    if (row < 0) return;
    if (row < static_cast<int32_t>(fTables.size()))
    {
        STable& edited = fTables[static_cast<std::size_t>(row)];
        edited.fID = fTableID;
        // A new ID may move the table; the list follows and keeps it chosen.
        const STable kept = edited;
        // The table is moved by erasing and re-inserting it at its sorted place. With IDs [2,5,9],
        // changing row 0 to 6 gives [5,9], upper_bound(6) is 1, and the table ends as row 1 of
        // [5,6,9].
        fTables.erase(fTables.begin() + row);
        const auto at = std::upper_bound(fTables.begin(), fTables.end(), kept,
                                         [](const STable& a, const STable& b) { return a.fID < b.fID; });
        const auto newRow = static_cast<int32_t>(at - fTables.begin());
        fTables.insert(at, kept);
        FillTableList(newRow);
        // When the row is unchanged, the entry list already shows this table.
        if (newRow != row) FillEntryList(&fTables[static_cast<std::size_t>(newRow)], -1);
        return;
    }
    // On the placeholder, only a positive ID creates a table.
    if (fTableID > 0) AddTableFromPlaceholder();
}

void CLayoutPropertiesDlg::OnTableNameEdit()
{
    QXListBrowserCtrl* list = List(kTableList);
    const int32_t row = FirstSelected(kTableList);
    if (row < 0) return;
    if (row < static_cast<int32_t>(fTables.size()))
    {
        fTables[static_cast<std::size_t>(row)].fName = fTableName;
        SetCell(list, row, 1, fTableName);
        list->RefreshControl();
        return;
    }
    // On the placeholder, any name that differs from the new-table text, ignoring case, creates a
    // table with the current working ID.
    if (fTableName.CompareNoCase(LoadedText(kStrings, kNewTableText)) != 0) AddTableFromPlaceholder();
}

void CLayoutPropertiesDlg::OnDeleteTable()
{
    const TXString none;
    // Confirmation is asked before the selection is checked; any answer except OK keeps the table.
    if (AlertQuestion(LoadedText(kStrings, kDeleteQuestion), none, QXFC::QXUI::eDialogButtonCancel, none,
                      none, none, none) != QXFC::QXUI::eDialogButtonOK)
        return;
    const int32_t row = FirstSelected(kTableList);
    if (row < 0 || row >= static_cast<int32_t>(fTables.size())) return;
    fTables.erase(fTables.begin() + row);
    List(kTableList)->DeleteRow(static_cast<uint32_t>(row));
    List(kTableList)->RefreshControl();
    // The entries shown were the deleted table's.
    FillEntryList(nullptr, -1);
}

// ---- Entries ----

void CLayoutPropertiesDlg::OnEntryList(QXDialogEventArgs& args)
{
    // Without a real selected table, the event is ignored.
    STable* table = SelectedTable();
    if (table == nullptr) return;
    // The drop info comes in the message after "next is drop info"; the rows are placed at the drop's end.
    if (args.IsListBrowserNextMessageIsDropInfo())
    {
        // The flag makes the handler skip exactly one message, the one carrying the drop info.
        fDropInfoNext = true;
        return;
    }
    if (fDropInfoNext)
    {
        fDropInfoNext = false;
        return;
    }
    auto& entries = table->fEntries;
    const auto count = static_cast<int32_t>(entries.size());
    int32_t chosen = FirstSelected(kEntryList);
    // When a drag ends, the selected row is the drop target. Targets past the last entry, such as
    // the placeholder row, are clamped to the last entry.
    if (args.IsListBrowserDrawNDropEnd())
    {
        const int32_t dragged = EventRow(args);
        // Only an entry moves; the placeholder row or an unknown row leaves the entries as they are.
        if (dragged >= 0 && dragged < count && chosen >= 0)
        {
            const int32_t target = std::min(chosen, count - 1);
            // With entries A B C D, dragging 3 to 1 rotates [1,4) to give A D B C, and dragging 0
            // to 2 rotates [0,3) to give B C A D.
            if (target < dragged)
                std::rotate(entries.begin() + target, entries.begin() + dragged,
                            entries.begin() + dragged + 1);
            else
                std::rotate(entries.begin() + dragged, entries.begin() + dragged + 1,
                            entries.begin() + target + 1);
            chosen = target;
        }
        else
            chosen = -1;
        // The list is refilled so the numbers follow the new order, and the moved entry stays
        // selected.
        FillEntryList(table, chosen);
    }
    else if (const int32_t named = EventRow(args); named >= 0)
        chosen = named;
    // The placeholder row loads the new-entry text and an empty value, so edits create an entry.
    if (chosen >= 0 && chosen < count)
    {
        fEntryName = entries[static_cast<std::size_t>(chosen)].fValue;
        fEntryValue = entries[static_cast<std::size_t>(chosen)].fConstant;
    }
    else
    {
        fEntryName = LoadedText(kStrings, kNewEntryText);
        fEntryValue = TXString();
    }
    UpdateData(true);
}

// Writes the working entry fields into the selected entry, or appends an entry when the
// placeholder is selected.
void CLayoutPropertiesDlg::OnEntryEdit()
{
    const int32_t tableRow = FirstSelected(kTableList);
    if (tableRow < 0) return;
    QXListBrowserCtrl* list = List(kEntryList);
    STable* table = SelectedTable();
    if (list == nullptr) return;
    if (table == nullptr)
    {
        list->RefreshControl();
        return;
    }
    const int32_t row = FirstSelected(kEntryList);
    if (row < 0) return;
    auto& entries = table->fEntries;
    if (row < static_cast<int32_t>(entries.size()))
    {
        // An existing entry is replaced in place, and only its two cells change.
        entries[static_cast<std::size_t>(row)] = {fEntryName, fEntryValue};
        SetCell(list, row, 1, fEntryName);
        SetCell(list, row, 2, fEntryValue);
        list->RefreshControl();
        return;
    }
    // While the placeholder still shows its own text, unchanged apart from case, no entry is
    // added.
    if (fEntryName.CompareNoCase(LoadedText(kStrings, kNewEntryText)) == 0) return;
    // The new entry takes over the placeholder's row, whose index equals the new entry's index,
    // and a fresh placeholder is appended without refilling the list.
    entries.push_back({fEntryName, fEntryValue});
    const auto added = static_cast<int32_t>(entries.size()) - 1;
    SetCell(list, added, 0, Number(added + 1));
    SetCell(list, added, 1, fEntryName);
    SetCell(list, added, 2, fEntryValue);
    const int32_t placeholder = list->AddRow(TXString(), 0);
    SetCell(list, placeholder, 1, LoadedText(kStrings, kNewEntryText));
    list->RefreshControl();
}

void CLayoutPropertiesDlg::OnDeleteEntry()
{
    const TXString none;
    // Confirmation comes before the selection is checked; any answer except OK keeps the entry.
    if (AlertQuestion(LoadedText(kStrings, kDeleteQuestion), none, QXFC::QXUI::eDialogButtonCancel, none,
                      none, none, none) != QXFC::QXUI::eDialogButtonOK)
        return;
    STable* table = SelectedTable();
    const int32_t row = FirstSelected(kEntryList);
    if (table == nullptr || row < 0 || row >= static_cast<int32_t>(table->fEntries.size())) return;
    table->fEntries.erase(table->fEntries.begin() + row);
    // Renumbered, so the positions shown stay those of the entries.
    FillEntryList(table, -1);
}

// ---- Variables ----

void CLayoutPropertiesDlg::OnAddVariable()
{
    QXListBrowserCtrl* list = List(kVariableList);
    if (list == nullptr) return;
    // A new variable starts named "v_Variable", typed "INTEGER", with "0" for both platform
    // values.
    fVariables.push_back({TXString("v_Variable"), TXString("INTEGER"), TXString("0"), TXString("0")});
    list->AddRow(TXString(), 0);
    ShowVariableRow(static_cast<int32_t>(fVariables.size()) - 1);
    list->RefreshControl();
}

void CLayoutPropertiesDlg::OnDeleteVariable()
{
    // Deletes the selected variable and its row with no confirmation, unlike tables and entries.
    const int32_t row = FirstSelected(kVariableList);
    if (row < 0 || row >= static_cast<int32_t>(fVariables.size())) return;
    fVariables.erase(fVariables.begin() + row);
    List(kVariableList)->DeleteRow(static_cast<uint32_t>(row));
    List(kVariableList)->RefreshControl();
}

void CLayoutPropertiesDlg::OnVariableList()
{
    const int32_t row = FirstSelected(kVariableList);
    if (row < 0 || row >= static_cast<int32_t>(fVariables.size())) return;
    const Controls::SVariable& variable = fVariables[static_cast<std::size_t>(row)];
    // Copies the selected variable into the working fields shown by the variable edits.
    fVarName = variable.fName;
    fVarType = variable.fType;
    fVarWinValue = variable.fWinValue;
    fVarMacValue = variable.fMacValue;
    UpdateData(true);
}

void CLayoutPropertiesDlg::OnVariableEdit()
{
    const int32_t row = FirstSelected(kVariableList);
    if (row < 0 || row >= static_cast<int32_t>(fVariables.size())) return;
    Controls::SVariable& variable = fVariables[static_cast<std::size_t>(row)];
    variable.fName = fVarName;
    // The stored name gets the prefix, but the working field keeps what was typed: "Count" is
    // stored and shown as "v_Count" while the edit still holds "Count".
    if (!HasVariablePrefix(fVarName))
    {
        TXString prefixed("v_");
        prefixed << fVarName;
        variable.fName = prefixed;
    }
    variable.fType = fVarType;
    variable.fWinValue = fVarWinValue;
    variable.fMacValue = fVarMacValue;
    ShowVariableRow(row);
    List(kVariableList)->RefreshControl();
}

// ---- Alignments ----

void CLayoutPropertiesDlg::OnSelectControls()
{
    Quadrix::ISDK& sdk = QXFC::SDK();
    // Everything is deselected first, so only the objects of the chosen alignment rows end up
    // selected.
    sdk.DeselectAll();
    QXListBrowserCtrl* list = List(kAlignmentList);
    const int32_t first = FirstSelected(kAlignmentList);
    if (list == nullptr || first < 0 || first >= static_cast<int32_t>(fAlignments.size())) return;
    uint32_t row = static_cast<uint32_t>(first);
    // Starts at the first selected row; GetNextSelected advances `row` to the next selected row,
    // and rows past fAlignments stop the loop.
    do
    {
        if (row >= fAlignments.size()) break;
        sdk.SelectObject(fAlignments[row].fObject, true);
    } while (list->GetNextSelected(row));
    // The host menu command is called by its name once the objects are selected.
    sdk.DoMenuName("Fit to Objects", 0);
}
} // namespace DialogBuilder::UI
