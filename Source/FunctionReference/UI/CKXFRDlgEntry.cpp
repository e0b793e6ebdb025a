// The reference editor's entry editing: one entry between the database and
// the controls, its parameter rows, and the declaration texts under it.
#include "CKXFRDlg.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/QXTextCtrls.h"

#include <algorithm>
#include <vector>

namespace KXFR::UI
{
using Data::CItemData;
using Data::CItemUtils;
using Data::EPascalType;
using Data::SItemParam;
using QXFC::QXUI::QXListBrowserCtrl;

namespace
{
constexpr short kEntryStrings = 22000;
constexpr short kParamDeleteQuestion = 207;
constexpr short kParamNewName = 220;
constexpr int32_t kEntryParamList = 46;
constexpr int32_t kEntryDeclaration = 38;
constexpr int32_t kEntryCPrototype = 83;
constexpr EPascalType kNewParamType = Data::intMode; // code 29, the integer input

short Row(int32_t value, int32_t count)
{
    return static_cast<short>(value >= 0 && value < count ? value : 0);
}

struct SParamRow
{
    TXString fName;
    TXString fType; // the type's display text
    TXString fDescription;
};

std::vector<SParamRow> ParamRows(QXListBrowserCtrl* list)
{
    std::vector<SParamRow> rows;
    if (list == nullptr) return rows;
    for (int32_t row = 0; row < list->GetRowsCount(); ++row)
    {
        const auto r = static_cast<uint32_t>(row);
        rows.push_back({list->GetItem(r, 0).GetItemText(), list->GetItem(r, 1).GetItemText(),
                        list->GetItem(r, 2).GetItemText()});
    }
    return rows;
}

void PutParamRow(QXListBrowserCtrl& list, uint32_t row, const SParamRow& values)
{
    list.GetItem(row, 0).SetItemText(values.fName);
    list.GetItem(row, 1).SetItemText(values.fType);
    list.GetItem(row, 2).SetItemText(values.fDescription);
}

EPascalType TypeOf(const SParamRow& row)
{
    return CItemUtils::DecodePascalType(row.fType, true);
}
} // namespace

void CKXFRDlg::UpdateNewLines(TXString& text, bool toStored)
{
    if (toStored)
    {
        for (const char* lineEnd : {"\r\n", "\n\r", "\r", "\n"})
            text.Replace(lineEnd, "[[BR]]");
    }
    else
        text.Replace("[[BR]]", "\r");
}

void CKXFRDlg::LoadItem(std::size_t index)
{
    if (index < fProvider.GetItemsCount())
    {
        const CItemData& entry = fProvider.GetItemData(index);
        const Data::SDateTime& changed = entry.GetChangedDate();
        fChangedDate = changed.IsEmpty() ? TXString() : changed.ToString();
        fVersion = entry.GetVersion();
        fType = Row(entry.GetType(), 3);
        fOldVersion = entry.GetOldVersion();
        fOldVersionMode = Row(entry.GetOldVersionMode(), 3);
        fName = entry.GetName();
        fCategory = entry.GetCategory();
        fReturnType = entry.GetReturnType();
        fDescription = entry.Localized_GetDescription();
        fShortDescription = entry.GetShortDescription();
        fSeeAlso = entry.GetSeeAlso();
        fResult = entry.Localized_GetResultInfo();
        fComments = entry.GetComments();
        fExample = entry.GetExample();
        fID = entry.GetID();
        fIDName = entry.GetIDName();
        fIDOverride = entry.GetIDOverride();
        fModernName = entry.GetModernName();
        fSpecialOverride = entry.GetSpecialOverride();
        fInternalName = entry.GetInternalFunctionName();
        fImplemented = entry.GetImplemented();
        fUseRoutineSelector = entry.GetUseRoutineSelector();
        fImplementationDetail = Row(entry.GetImplementationDetails(), 3);
        fLowLevel = entry.GetLowLevel();
        fExcessiveAbbreviation = entry.GetExcessiveAbbreviation();
        f3DPlacement = entry.Get3DPlacement();
        fDocumentationNeedsAttention = entry.GetDocumentationNeedsAttention();
        for (TXString* text : {&fDescription, &fShortDescription, &fResult, &fComments, &fExample})
            UpdateNewLines(*text, false);
        if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList))
        {
            list->DeleteAllRows();
            for (std::size_t i = 0; i < entry.GetParamsCount(); ++i)
            {
                const SItemParam param = entry.Localized_GetParam(i);
                const int32_t row = list->AddRow(param.fName, 0);
                if (row < 0) continue;
                PutParamRow(
                    *list, static_cast<uint32_t>(row),
                    {param.fName, CItemUtils::EncodePascalTypeForUI(param.fType), param.fDescription});
            }
        }
    }
    UpdateData(true);
    UpdateDefinition();
}

bool CKXFRDlg::SaveItem(std::size_t index)
{
    if (index >= fProvider.GetItemsCount()) return true;
    // The variables keep what the controls show; the stored forms are copies.
    TXString description = fDescription, shortDescription = fShortDescription, result = fResult,
             comments = fComments, example = fExample;
    for (TXString* text : {&description, &shortDescription, &result, &comments, &example})
        UpdateNewLines(*text, true);

    CItemData entry(fProvider.GetLocalesManager());
    entry = fProvider.GetItemData(index);
    bool changed = false;
    // Texts compare with their letter case: a change of case alone is an edit.
    const auto text = [&changed](const TXString& shown, const TXString& stored, auto set)
    {
        if (shown == stored) return;
        set(shown);
        changed = true;
    };
    text(fVersion, entry.GetVersion(), [&](const TXString& v) { entry.SetVersion(v); });
    const auto type = static_cast<Data::EEntryType>(fType);
    if (type != entry.GetType() || !(fName == entry.GetName()))
    {
        entry.SetNameAndType(fName, type);
        fInternalName = entry.GetInternalFunctionName();
        fIDName = entry.GetIDName();
        changed = true;
    }
    if (static_cast<Data::EOldVersionMode>(fOldVersionMode) != entry.GetOldVersionMode())
    {
        entry.SetOldVersionMode(static_cast<Data::EOldVersionMode>(fOldVersionMode));
        changed = true;
    }
    text(fOldVersion, entry.GetOldVersion(), [&](const TXString& v) { entry.SetOldVersion(v); });
    text(fCategory, entry.GetCategory(), [&](const TXString& v) { entry.SetCategory(v); });
    text(fReturnType, entry.GetReturnType(), [&](const TXString& v) { entry.SetReturnType(v); });
    text(description, entry.Localized_GetDescription(),
         [&](const TXString& v) { entry.Localized_SetDescription(v); });
    text(shortDescription, entry.GetShortDescription(),
         [&](const TXString& v) { entry.SetShortDescription(v); });
    text(fSeeAlso, entry.GetSeeAlso(), [&](const TXString& v) { entry.SetSeeAlso(v); });
    text(result, entry.Localized_GetResultInfo(),
         [&](const TXString& v) { entry.Localized_SetResultInfo(v); });
    text(comments, entry.GetComments(), [&](const TXString& v) { entry.SetComments(v); });
    text(example, entry.GetExample(), [&](const TXString& v) { entry.SetExample(v); });
    text(fID, entry.GetID(), [&](const TXString& v) { entry.SetID(v); });
    text(fIDName, entry.GetIDName(), [&](const TXString& v) { entry.SetIDName(v); });
    text(fIDOverride, entry.GetIDOverride(), [&](const TXString& v) { entry.SetIDOverride(v); });
    text(fModernName, entry.GetModernName(), [&](const TXString& v) { entry.SetModernName(v); });
    text(fSpecialOverride, entry.GetSpecialOverride(),
         [&](const TXString& v) { entry.SetSpecialOverride(v); });
    text(fInternalName, entry.GetInternalFunctionName(),
         [&](const TXString& v) { entry.SetInternalFunctionName(v); });
    const auto flag = [&changed](unsigned char shown, bool stored, auto set)
    {
        if ((shown != 0) == stored) return;
        set(shown != 0);
        changed = true;
    };
    flag(fImplemented, entry.GetImplemented(), [&](bool v) { entry.SetImplemented(v); });
    text(fUseRoutineSelector, entry.GetUseRoutineSelector(),
         [&](const TXString& v) { entry.SetUseRoutineSelector(v); });
    if (static_cast<Data::EImplementationDetail>(fImplementationDetail) != entry.GetImplementationDetails())
    {
        entry.SetImplementationDetails(static_cast<Data::EImplementationDetail>(fImplementationDetail));
        changed = true;
    }
    flag(fLowLevel, entry.GetLowLevel(), [&](bool v) { entry.SetLowLevel(v); });
    flag(fExcessiveAbbreviation, entry.GetExcessiveAbbreviation(),
         [&](bool v) { entry.SetExcessiveAbbreviation(v); });
    flag(f3DPlacement, entry.Get3DPlacement(), [&](bool v) { entry.Set3DPlacement(v); });
    flag(fDocumentationNeedsAttention, entry.GetDocumentationNeedsAttention(),
         [&](bool v) { entry.SetDocumentationNeedsAttention(v); });

    const std::vector<SParamRow> rows = ParamRows(GetListBrowserCtrlByID(kEntryParamList));
    bool paramsChanged = rows.size() != entry.GetParamsCount();
    for (std::size_t i = 0; i < rows.size() && !paramsChanged; ++i)
    {
        const SItemParam shown{rows[i].fName, TypeOf(rows[i]), rows[i].fDescription};
        const SItemParam stored = entry.Localized_GetParam(i);
        // The parameter's equality ignores case; its texts are compared with it here.
        paramsChanged = !(shown == stored) || !(shown.fName == stored.fName) ||
                        !(shown.fDescription == stored.fDescription);
    }
    if (paramsChanged)
    {
        if (BaseLanguage())
        {
            entry.ClearParams();
            for (const SParamRow& row : rows)
                entry.AddParam({row.fName, TypeOf(row), row.fDescription});
        }
        else
            for (std::size_t i = 0; i < rows.size(); ++i)
                entry.Localized_SetParam(i, {rows[i].fName, TypeOf(rows[i]), rows[i].fDescription});
        changed = true;
    }
    if (changed)
    {
        // A translation edit leaves the change stamp alone.
        if (BaseLanguage()) entry.SetChangedDateNow();
        fProvider.SetItemData(index, entry);
    }
    return true;
}

bool CKXFRDlg::SaveItemWithError(std::size_t index)
{
    if (index == kNone) return true;
    return SaveItem(index);
}

void CKXFRDlg::UpdateDefinition()
{
    if (auto* declaration = GetEditTextCtrlByID(kEntryDeclaration))
        declaration->SetMultilineText(GetDefinition());
    if (auto* prototype = GetEditTextCtrlByID(kEntryCPrototype)) prototype->SetText255(GetCPrototype());
}

TXString CKXFRDlg::GetDefinition() const
{
    TXString text;
    switch (fType)
    {
    case Data::kEntryConstant:
        text << "CONST " << fName << " : " << fReturnType << ";";
        break;
    case Data::kEntryFunction:
        text << "FUNCTION " << fName << GetDefinitionParams() << " : " << fReturnType << ";";
        break;
    case Data::kEntryProcedure:
        text << "PROCEDURE " << fName << GetDefinitionParams() << ";";
        break;
    default:
        break;
    }
    return text;
}

TXString CKXFRDlg::GetDefinitionParams() const
{
    auto* self = const_cast<CKXFRDlg*>(this);
    const std::vector<SParamRow> rows = ParamRows(self->GetListBrowserCtrlByID(kEntryParamList));
    if (rows.empty()) return TXString();
    uint32_t width = 1;
    for (const SParamRow& row : rows)
        width = std::max(width, row.fName.GetLength());
    width += 5;
    TXString text("(\n");
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const EPascalType type = TypeOf(rows[i]);
        const TXString name = CItemUtils::GetParameterName(rows[i].fName, type, true);
        text << "            " << name;
        for (uint32_t pad = name.GetLength(); pad < width; ++pad)
            text << ' ';
        text << " : " << CItemUtils::GetParameterTypeString(type, true);
        // Semicolons separate the parameters: the declaration stays Kestrin.
        if (i + 1 < rows.size()) text << ";\n";
    }
    text << ")";
    return text;
}

TXString CKXFRDlg::GetCPrototype() const
{
    auto* self = const_cast<CKXFRDlg*>(this);
    TXString text;
    text << CItemUtils::MapReturnTypeToC(fReturnType) << " " << fName << "(";
    bool first = true;
    for (const SParamRow& row : ParamRows(self->GetListBrowserCtrlByID(kEntryParamList)))
    {
        const TXString cType = CItemUtils::MapModeTypeToC(TypeOf(row));
        if (cType.IsEmpty()) continue;
        if (!first) text << ", ";
        text << cType;
        first = false;
    }
    text << ");";
    return text;
}

void CKXFRDlg::FillParamsInfo()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    const auto r = static_cast<uint32_t>(row);
    fParamName = list->GetItem(r, 0).GetItemText();
    fParamType = static_cast<short>(CItemUtils::DecodePascalType(list->GetItem(r, 1).GetItemText(), true));
    fParamDescription = list->GetItem(r, 2).GetItemText();
    UpdateData(true);
    list->RefreshControl();
}

void CKXFRDlg::OnParamsList()
{
    if (SelectedParamRow() >= 0 && fCurrent != kNone) FillParamsInfo();
}

void CKXFRDlg::OnParamsAddBtn()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone) return;
    const TXString name = LoadString(kEntryStrings, kParamNewName);
    const int32_t row = list->AddRow(name, 0);
    if (row < 0) return;
    PutParamRow(*list, static_cast<uint32_t>(row),
                {name, CItemUtils::EncodePascalTypeForUI(kNewParamType), TXString()});
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(row), true);
    UpdateDefinition();
    FillParamsInfo();
}

void CKXFRDlg::OnParamsDelBtn()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone || row < 0) return;
    const TXString none;
    if (AlertQuestion(LoadString(kEntryStrings, kParamDeleteQuestion), none, QXFC::QXUI::eDialogButtonNone,
                      none, none, none, none) != 1)
        return;
    list->DeleteRow(static_cast<uint32_t>(row));
    UpdateDefinition();
    FillParamsInfo();
}

void CKXFRDlg::MoveParam(int32_t step)
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone || row < 0) return;
    const int32_t other = row + step;
    if (other < 0 || other >= list->GetRowsCount()) return;
    std::vector<SParamRow> rows = ParamRows(list);
    std::swap(rows[static_cast<std::size_t>(row)], rows[static_cast<std::size_t>(other)]);
    PutParamRow(*list, static_cast<uint32_t>(row), rows[static_cast<std::size_t>(row)]);
    PutParamRow(*list, static_cast<uint32_t>(other), rows[static_cast<std::size_t>(other)]);
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(other), true);
    FillParamsInfo();
}

void CKXFRDlg::OnParamsUpBtn()
{
    MoveParam(-1);
}

void CKXFRDlg::OnParamsDownBtn()
{
    MoveParam(1);
}

void CKXFRDlg::OnParamsNameEdit()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    list->GetItem(static_cast<uint32_t>(row), 0).SetItemText(fParamName);
    list->RefreshControl();
    UpdateDefinition();
}

void CKXFRDlg::OnParamsTypePopup()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    list->GetItem(static_cast<uint32_t>(row), 1)
        .SetItemText(CItemUtils::EncodePascalTypeForUI(static_cast<EPascalType>(fParamType)));
    list->RefreshControl();
    UpdateDefinition();
}

void CKXFRDlg::OnParamsDescEdit()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    list->GetItem(static_cast<uint32_t>(row), 2).SetItemText(fParamDescription);
    list->RefreshControl();
}
} // namespace KXFR::UI
