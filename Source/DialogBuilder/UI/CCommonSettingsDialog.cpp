/*
 * Edits the settings every control shares: ID, constant name, label, help text, offsets, the four
 * edge bindings, and an ordered list of alignments. The constructor copies these from the control
 * data into members; DDX ties the members to the fields; GetData writes them back. Alignments are
 * edited on the member copy through CAlignmentDlg and redrawn into the list browser by
 * FillAlignmentList after every change. OnDefaultButtonEvent refuses an invalid ID or a name
 * scripts cannot use before letting the dialog close.
 */
#include "CCommonSettingsDialog.h"

#include "CAlignmentDlg.h"
#include "DialogTexts.h"
#include "DialogBuilder/Controls/CommonControl.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/QXListCtrls.h"

#include <utility>

namespace DialogBuilder::UI
{
using Controls::CControlData;
using Controls::EAlignmentEdge;
using Controls::EAlignmentMode;
using Controls::EBindType;
using Controls::SAlignment;

namespace
{
// A stored binding shown in the binding pull-downs; an unknown one shows the first entry.
short BindIndex(EBindType bind)
{
    // Each binding pull-down holds three entries whose indices equal the binding codes 0 to 2. For
    // example, a stored code of 5 shows entry 0 and becomes code 0 if the dialog is accepted.
    const auto code = static_cast<int32_t>(bind);
    return static_cast<short>(code >= 0 && code <= 2 ? code : 0);
}

TXString EdgeText(EAlignmentEdge edge)
{
    // The texts match the order of the edge pull-down in CAlignmentDlg. A value outside the four
    // edges gives an empty cell.
    switch (edge)
    {
    case EAlignmentEdge::kRight:
        return LoadText(kBuilderTexts, 15);
    case EAlignmentEdge::kBottom:
        return LoadText(kBuilderTexts, 16);
    case EAlignmentEdge::kLeft:
        return LoadText(kBuilderTexts, 14);
    case EAlignmentEdge::kColumn:
        return LoadText(kBuilderTexts, 66);
    }
    return TXString();
}

TXString ModeText(EAlignmentMode mode)
{
    // Any mode other than kShift shows the resize text.
    return LoadText(kBuilderTexts, mode == EAlignmentMode::kShift ? 18 : 17);
}

// The name as the model keeps it: trimmed, blanks turned into "_".
TXString NormalisedName(const TXString& name)
{
    // Example: "  my name\t" is trimmed to "my name" and becomes "my_name". Inner tabs turn into
    // "_" as spaces do.
    TXString out = name;
    out.TrimLeft();
    out.TrimRight();
    for (uint32_t i = 0; i < out.GetLength(); ++i)
        if (out[i] == ' ' || out[i] == '\t') out.SetAt(i, '_');
    return out;
}
} // namespace

// Bindings pass through BindIndex, and the alignments are copied, so edits reach the control only
// through GetData.
CCommonSettingsDialog::CCommonSettingsDialog(Controls::CCommonControl* definition, const CControlData& data)
    : fID(data.fID), fName(data.fConstName), fLabel(data.fLabel), fHelpText(data.fHelpText),
      fHorzOffset(data.fHorzOffset), fVertOffset(data.fVertOffset), fBindLeft(BindIndex(data.fBindLeft)),
      fBindRight(BindIndex(data.fBindRight)), fBindTop(BindIndex(data.fBindTop)),
      fBindBottom(BindIndex(data.fBindBottom)), fDefinition(definition), fAlignments(data.fAlignments),
      fUUID(data.fUUID)
{
}

void CCommonSettingsDialog::GetData(CControlData& data) const
{
    data.fID = fID;
    data.fConstName = fName;
    data.fLabel = fLabel;
    data.fHelpText = fHelpText;
    data.fHorzOffset = fHorzOffset;
    data.fVertOffset = fVertOffset;
    // The pull-down index is cast straight back, which is why BindIndex limits it to 0 to 2.
    data.fBindLeft = static_cast<EBindType>(static_cast<int32_t>(fBindLeft));
    data.fBindRight = static_cast<EBindType>(static_cast<int32_t>(fBindRight));
    data.fBindTop = static_cast<EBindType>(static_cast<int32_t>(fBindTop));
    data.fBindBottom = static_cast<EBindType>(static_cast<int32_t>(fBindBottom));
    data.fAlignments = fAlignments;
}

bool CCommonSettingsDialog::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void CCommonSettingsDialog::OnDDXInitialize()
{
    // Earlier bindings are dropped first so those below are registered once.
    ClearDDX();
    for (int32_t id : {kBindLeft, kBindRight, kBindTop, kBindBottom})
    {
        QXFC::QXUI::QXPullDownMenuCtrl* menu = GetPullDownMenuCtrlByID(id);
        // All four binding menus get the same three entries, in binding-code order.
        for (short index : {10, 19, 20})
            menu->AddItem(LoadText(kBuilderTexts, index), QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
    }
    const TXString noKey;
    AddDDX_EditInteger(kIDEdit, &fID, noKey);
    AddDDX_EditText(kNameEdit, &fName, false, noKey);
    AddDDX_EditText(kLabelEdit, &fLabel, false, noKey);
    AddDDX_EditText(kHelpEdit, &fHelpText, false, noKey);
    AddDDX_EditText(kHorzOffsetEdit, &fHorzOffset, false, noKey);
    AddDDX_EditText(kVertOffsetEdit, &fVertOffset, false, noKey);
    AddDDX_PulldownMenu(kBindLeft, &fBindLeft, noKey);
    AddDDX_PulldownMenu(kBindRight, &fBindRight, noKey);
    AddDDX_PulldownMenu(kBindTop, &fBindTop, noKey);
    AddDDX_PulldownMenu(kBindBottom, &fBindBottom, noKey);
}

void CCommonSettingsDialog::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    QXFC::QXUI::QXListBrowserCtrl* list = GetListBrowserCtrlByID(kAlignmentsList);
    list->InsertColumn(0, LoadText(kBuilderTexts, 11), 50);
    list->InsertColumn(1, LoadText(kBuilderTexts, 12), 80);
    list->InsertColumn(2, LoadText(kBuilderTexts, 13), 80);
    // The columns must exist before rows are filled; -1 leaves no row selected.
    FillAlignmentList(-1);
}

void CCommonSettingsDialog::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    QXFC::QXUI::QXListBrowserCtrl* list = GetListBrowserCtrlByID(kAlignmentsList);
    const int32_t sel = list->GetFirstSelected();
    const int32_t rows = list->GetRowsCount();
    // Example: with 3 rows and row 2 selected, Edit, Delete and Up are enabled and Down is not.
    EnableControl(kEditAlignment, sel >= 0);
    EnableControl(kDeleteAlignment, sel >= 0);
    EnableControl(kAlignmentUp, sel > 0);
    EnableControl(kAlignmentDown, sel >= 0 && sel + 1 < rows);
    // The common-item group is enabled only when a definition is given and its description has the
    // kDescCommonItem bit.
    EnableControl(kCommonItemGroup,
                  fDefinition != nullptr &&
                      (fDefinition->GetDesc() & Controls::CCommonControl::kDescCommonItem) != 0);
}

void CCommonSettingsDialog::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (id)
    {
    case kAddAlignment:
        OnAddAlignment();
        break;
    case kEditAlignment:
        OnEditAlignment();
        break;
    case kDeleteAlignment:
        OnDeleteAlignment();
        break;
    case kAlignmentUp:
        OnAlignmentUp();
        break;
    case kAlignmentDown:
        OnAlignmentDown();
        break;
    default:
        break;
    }
}

void CCommonSettingsDialog::FillAlignmentList(int32_t selection)
{
    QXFC::QXUI::QXListBrowserCtrl* list = GetListBrowserCtrlByID(kAlignmentsList);
    // The list is rebuilt from fAlignments every time, so row i always shows alignment i.
    list->DeleteAllRows();
    for (std::size_t i = 0; i < fAlignments.size(); ++i)
    {
        const auto row = static_cast<uint32_t>(i);
        list->InsertRow(row, fAlignments[i].name, 0);
        list->GetItem(row, 1).SetItemText(EdgeText(fAlignments[i].edge));
        list->GetItem(row, 2).SetItemText(ModeText(fAlignments[i].mode));
    }
    // Selects the row only when IsIndexOf accepts `selection` for the list's size; -1 leaves
    // nothing selected.
    if (IsIndexOf(selection, fAlignments.size())) list->SelectRow(static_cast<uint32_t>(selection), true);
}

int32_t CCommonSettingsDialog::ValidSelection()
{
    const int32_t sel = GetListBrowserCtrlByID(kAlignmentsList)->GetFirstSelected();
    // Returns -1 both when no row is selected and when the list's selection is not an index into
    // fAlignments, so callers need only test for a negative value.
    return IsIndexOf(sel, fAlignments.size()) ? sel : -1;
}

void CCommonSettingsDialog::OnAddAlignment()
{
    // A new alignment starts as group "4", right edge, resize mode, and is appended only if the
    // user confirms with OK.
    SAlignment added{"4", EAlignmentEdge::kRight, EAlignmentMode::kResize};
    CAlignmentDlg dialog(added);
    if (dialog.RunDialogLayout("CommonSettingsAddAlign") != kDialogOKItem) return;
    dialog.GetData(added);
    fAlignments.push_back(added);
    // The appended alignment is the last row and is left selected.
    FillAlignmentList(static_cast<int32_t>(fAlignments.size()) - 1);
}

void CCommonSettingsDialog::OnEditAlignment()
{
    const int32_t sel = ValidSelection();
    if (sel < 0) return;
    CAlignmentDlg dialog(fAlignments[static_cast<std::size_t>(sel)]);
    if (!dialog.CreateDialogLayout()) return;
    if (dialog.RunDialogLayout("CommonSettingsEditAlign") != kDialogOKItem) return;
    // The alignment is overwritten in place only on OK, and its row stays selected.
    dialog.GetData(fAlignments[static_cast<std::size_t>(sel)]);
    FillAlignmentList(sel);
}

void CCommonSettingsDialog::OnDeleteAlignment()
{
    const int32_t sel = ValidSelection();
    // Nothing is erased without a valid selection and the user's confirmation.
    if (sel < 0 || !Confirm(LoadText(kBuilderTexts, 21))) return;
    fAlignments.erase(fAlignments.begin() + sel);
    FillAlignmentList(-1);
}

void CCommonSettingsDialog::Exchange(int32_t row, int32_t other)
{
    std::swap(fAlignments[static_cast<std::size_t>(row)], fAlignments[static_cast<std::size_t>(other)]);
    // The selection moves with the alignment to its new row. Callers have already checked that
    // both indices are in range.
    FillAlignmentList(other);
}

void CCommonSettingsDialog::OnAlignmentUp()
{
    const int32_t sel = ValidSelection();
    if (sel > 0) Exchange(sel, sel - 1);
}

void CCommonSettingsDialog::OnAlignmentDown()
{
    const int32_t sel = ValidSelection();
    // The last alignment cannot move down; the test mirrors the enabling rule in OnUpdateUI.
    if (sel >= 0 && static_cast<std::size_t>(sel) + 1 < fAlignments.size()) Exchange(sel, sel + 1);
}

bool CCommonSettingsDialog::IsUsableName(const TXString& name, const TXString& uuid, TQObjectHandle layer)
{
    using Library::KXExporter::CIdentifierMap;
    using Library::KXExporter::ScriptIdentifier;
    // An empty name, or one of blanks only, is accepted as no name.
    const TXString normalised = NormalisedName(name);
    if (normalised.IsEmpty()) return true;
    // A name that ScriptIdentifier would change in any way is refused, so the scripts write it as
    // typed.
    if (ScriptIdentifier(normalised).Compare(normalised) != 0) return false;
    Controls::CLayoutData layout;
    // Without a layer, an empty layout is used, so its prefix is whatever CLayoutData holds by
    // default.
    if (layer != nullptr) layout.ReadData(layer);
    TXString identifier = layout.fControlsPrefix;
    identifier << normalised;
    // The prefixed identifier is not empty here because the normalised name is not. It is refused
    // if it starts with a digit or is reserved.
    if (identifier[0] >= '0' && identifier[0] <= '9') return false;
    if (CIdentifierMap::IsReserved(identifier.GetCharPtr())) return false;
    if (layer == nullptr) return true;
    Library::CLayerTraverser traverser(layer);
    // Every other control on the layer with common data is compared; the control's own UUID is
    // skipped, so keeping its current name is allowed.
    for (std::size_t i = 0; i < traverser.GetControlsCount(); ++i)
    {
        const CControlData* other = traverser.GetControlAt(i)->GetCommonData();
        if (other == nullptr || other->fUUID.Compare(uuid) == 0) continue;
        // Both names are normalised and compared without case, so "Ok Button" clashes with another
        // control's "ok_button".
        if (NormalisedName(other->fConstName).CompareNoCase(normalised) == 0) return false;
    }
    return true;
}

void CCommonSettingsDialog::OnDefaultButtonEvent()
{
    // Each refusal shows an alert and returns before the base handler, so the dialog is not closed
    // with a bad value.
    if (!IsControlID(fID))
    {
        AlertInform(LoadText(kBuilderTexts, kBadIDText), LoadText(kBuilderTexts, kBadIDAdvice), false);
        return;
    }
    // Generated scripts take the name as an identifier: refuse one they cannot use.
    if (!IsUsableName(fName, fUUID, QXFC::QXObjects::QXLayerObj::GetCurrentLayer()))
    {
        AlertInform(LoadText(kBuilderTexts, kBadNameText), LoadText(kBuilderTexts, kBadNameAdvice), false);
        return;
    }
    // Reached only when both the ID and the name pass.
    QXDialog::OnDefaultButtonEvent();
}
} // namespace DialogBuilder::UI
