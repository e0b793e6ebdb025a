// The reference editor's entry editing: one entry between the database and
// the controls, its parameter rows, and the declaration texts under it.
#include "CKXFRDlg.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/UI/AlertText.h"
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
// Numbers in one string resource list: LoadString takes this list with one of the indexes below,
// and the refusal advice for a type is found at fixed offsets from kParamTypeRefused.
constexpr short kEntryStrings = 22000;
constexpr short kParamDeleteQuestion = 207;
constexpr short kParamNewName = 220;
constexpr short kParamTypeRefused = 243;
constexpr int32_t kEntryParamList = 46;
constexpr int32_t kEntryDeclaration = 38;
constexpr int32_t kEntryCPrototype = 83;
constexpr EPascalType kNewParamType = Data::intMode; // code 29, the integer input

// Keeps a stored value only when it is a row the popup has: Row(2, 3) gives 2, while Row(5, 3) and
// Row(-1, 3) both give row 0.
short Row(int32_t value, int32_t count)
{
    return static_cast<short>(value >= 0 && value < count ? value : 0);
}

using SParamRow = CKXFRDlg::SParamRow;

// Reads the parameter list back as rows: column 0 is the name, 1 the type's display text, 2 the
// description. A missing list gives no rows.
std::vector<SParamRow> RowsOf(QXListBrowserCtrl* list)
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

// Decodes the type column's display text back into the type, the form the name checks and the
// declaration writers take.
EPascalType TypeOf(const SParamRow& row)
{
    return CItemUtils::DecodePascalType(row.fType, true);
}

// The rows as a declaration writes them.
std::vector<CItemUtils::SParameter> ParamsOf(const std::vector<SParamRow>& rows)
{
    std::vector<CItemUtils::SParameter> parameters;
    for (const SParamRow& row : rows)
        parameters.push_back({row.fName, TypeOf(row)});
    return parameters;
}
} // namespace

// The order of the line ends matters: "\r\n" and "\n\r" go before the single characters, so
// "a\r\nb" becomes "a[[BR]]b" rather than "a[[BR]][[BR]]b". Loading turns each marker into "\r",
// so "a[[BR]]b" shows as "a\rb" and is stored as "a[[BR]]b" again.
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

std::vector<SParamRow> CKXFRDlg::ParamRows()
{
    // The rows are read from the control each time, so they are always the list as the user last
    // left it.
    return RowsOf(GetListBrowserCtrlByID(kEntryParamList));
}

CKXFRDlg::SShown CKXFRDlg::Shown()
{
    // fShown.fParams is not bound to any control, so the rows are taken from the list. That way
    // one comparison covers both the fields and the parameters.
    SShown shown = fShown;
    shown.fParams = ParamRows();
    return shown;
}

bool CKXFRDlg::EntryEdited()
{
    // False when nothing was loaded, or when the controls were loaded with an entry other than the
    // current one, so a comparison is only made against the entry the controls show.
    return fLoadedIndex != kNone && fLoadedIndex == fCurrent && !(Shown() == fLoaded);
}

void CKXFRDlg::LoadItem(std::size_t index)
{
    // An index past the end loads nothing and marks the controls as loaded with no entry, so
    // SaveItem will not write them back anywhere.
    if (index < fProvider.GetItemsCount())
    {
        const CItemData& entry = fProvider.GetItemData(index);
        // Locale 0 is the base language; any other locale means the Localized_ getters below
        // return translated texts.
        const Data::ELocale locale = entry.GetActiveLocale();
        // An untranslated text is shown from the base language; it stays
        // untranslated unless the user changes it.
        const auto localized = [locale](TXString shown, const TXString& base)
        { return locale != 0 && shown.IsEmpty() ? base : shown; };
        const Data::SDateTime& changed = entry.GetChangedDate();
        // An entry with no change stamp shows an empty date rather than a formatted empty value.
        fChangedDate = changed.IsEmpty() ? TXString() : changed.ToString();
        fShown.fVersion = entry.GetVersion();
        // The type, old-version mode and implementation detail are popup rows, clamped to the
        // three rows each popup has.
        fShown.fType = Row(entry.GetType(), 3);
        fShown.fOldVersion = entry.GetOldVersion();
        fShown.fOldVersionMode = Row(entry.GetOldVersionMode(), 3);
        fShown.fName = entry.GetName();
        fShown.fCategory = entry.GetCategory();
        fShown.fReturnType = entry.GetReturnType();
        fShown.fDescription = localized(entry.Localized_GetDescription(), entry.GetDescription());
        fShown.fShortDescription = entry.GetShortDescription();
        fShown.fSeeAlso = entry.GetSeeAlso();
        fShown.fResult = localized(entry.Localized_GetResultInfo(), entry.GetResultInfo());
        fShown.fComments = entry.GetComments();
        fShown.fExample = entry.GetExample();
        fShown.fID = entry.GetID();
        fShown.fIDName = entry.GetIDName();
        fShown.fIDOverride = entry.GetIDOverride();
        fShown.fModernName = entry.GetModernName();
        fShown.fSpecialOverride = entry.GetSpecialOverride();
        fShown.fInternalName = entry.GetInternalFunctionName();
        fShown.fImplemented = entry.GetImplemented();
        fShown.fUseRoutineSelector = entry.GetUseRoutineSelector();
        fShown.fImplementationDetail = Row(entry.GetImplementationDetails(), 3);
        fShown.fLowLevel = entry.GetLowLevel();
        fShown.fExcessiveAbbreviation = entry.GetExcessiveAbbreviation();
        fShown.f3DPlacement = entry.Get3DPlacement();
        fShown.fDocumentationNeedsAttention = entry.GetDocumentationNeedsAttention();
        // Stored texts hold markers in place of line breaks; the edit fields show real breaks.
        for (TXString* text : {&fShown.fDescription, &fShown.fShortDescription, &fShown.fResult,
                               &fShown.fComments, &fShown.fExample})
            UpdateNewLines(*text, false);
        if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList))
        {
            list->DeleteAllRows();
            for (std::size_t i = 0; i < entry.GetParamsCount(); ++i)
            {
                // The name and type come from the translation; the description falls back to the
                // base one when it is untranslated.
                const SItemParam param = entry.Localized_GetParam(i);
                const int32_t row = list->AddRow(param.fName, 0);
                // A row the list refuses is skipped, so the list can hold fewer rows than the
                // entry has parameters.
                if (row < 0) continue;
                PutParamRow(*list, static_cast<uint32_t>(row),
                            {param.fName, CItemUtils::EncodePascalTypeForUI(param.fType),
                             localized(param.fDescription, entry.GetParam(i).fDescription)});
            }
        }
        fLoadedIndex = index;
        fLoadedLocale = locale;
    }
    else
        fLoadedIndex = kNone;
    // The list was just refilled, so a row number kept from the last entry would point at another
    // entry's parameter; nothing is tracked until a row is chosen.
    fNamedRow = -1;
    // The variables go into the controls first (as FillParamsInfo and CommitParamName also do).
    // The read-back that follows leaves fShown holding what the controls actually display.
    UpdateData(true);
    // What the controls show now: the save compares with it.
    UpdateData(false);
    fLoaded = Shown();
    UpdateDefinition();
}

bool CKXFRDlg::SaveItem(std::size_t index)
{
    // Only the entry the controls were loaded with, and only what the user
    // changed since: looking at an entry or a language writes nothing.
    if (index >= fProvider.GetItemsCount() || index != fLoadedIndex) return true;
    // The name check runs before the rows are read, so a refused name is already restored in its
    // row and never reaches the entry.
    CommitParamName();
    const SShown& loaded = fLoaded;
    // A working copy: the stored entry changes only through SetItemData, and only when a field
    // differs.
    CItemData entry(fProvider.GetLocalesManager());
    entry = fProvider.GetItemData(index);
    // The texts are in the language they were loaded in, whatever the popup shows now.
    const Data::ELocale locale = fLoadedLocale;
    entry.SetActiveLocale(locale);
    // Each field is written only when it differs from the loaded value. Line-holding texts get
    // their markers back before they are stored.
    bool changed = false;
    // Texts compare with their letter case: a change of case alone is an edit.
    const auto text = [&changed](const TXString& shown, const TXString& was, bool lines, auto set)
    {
        if (shown == was) return;
        TXString stored = shown;
        if (lines) UpdateNewLines(stored, true);
        set(stored);
        changed = true;
    };
    const auto value = [&changed](auto shown, auto was, auto set)
    {
        if (shown == was) return;
        set(shown);
        changed = true;
    };
    text(fShown.fVersion, loaded.fVersion, false, [&](const TXString& v) { entry.SetVersion(v); });
    const auto type = static_cast<Data::EEntryType>(fShown.fType);
    // A rename or a type change goes through SetNameAndType, which may alter the name and derives
    // the internal and ID names. The derived values replace the fields, so a user edit of those
    // two fields made in the same save gives way to them.
    if (fShown.fType != loaded.fType || !(fShown.fName == loaded.fName))
    {
        const TXString oldName = entry.GetName();
        entry.SetNameAndType(fShown.fName, type);
        fShown.fName = entry.GetName();
        fShown.fInternalName = entry.GetInternalFunctionName();
        fShown.fIDName = entry.GetIDName();
        // Translations are kept by name: they go with the entry.
        fProvider.CarryTranslations(index, oldName, entry.GetName());
        changed = true;
    }
    value(fShown.fOldVersionMode, loaded.fOldVersionMode,
          [&](short v) { entry.SetOldVersionMode(static_cast<Data::EOldVersionMode>(v)); });
    text(fShown.fOldVersion, loaded.fOldVersion, false, [&](const TXString& v) { entry.SetOldVersion(v); });
    text(fShown.fCategory, loaded.fCategory, false, [&](const TXString& v) { entry.SetCategory(v); });
    text(fShown.fReturnType, loaded.fReturnType, false, [&](const TXString& v) { entry.SetReturnType(v); });
    text(fShown.fDescription, loaded.fDescription, true,
         [&](const TXString& v) { entry.Localized_SetDescription(v); });
    text(fShown.fShortDescription, loaded.fShortDescription, true,
         [&](const TXString& v) { entry.SetShortDescription(v); });
    text(fShown.fSeeAlso, loaded.fSeeAlso, false, [&](const TXString& v) { entry.SetSeeAlso(v); });
    text(fShown.fResult, loaded.fResult, true, [&](const TXString& v) { entry.Localized_SetResultInfo(v); });
    text(fShown.fComments, loaded.fComments, true, [&](const TXString& v) { entry.SetComments(v); });
    text(fShown.fExample, loaded.fExample, true, [&](const TXString& v) { entry.SetExample(v); });
    text(fShown.fID, loaded.fID, false, [&](const TXString& v) { entry.SetID(v); });
    text(fShown.fIDName, loaded.fIDName, false, [&](const TXString& v) { entry.SetIDName(v); });
    text(fShown.fIDOverride, loaded.fIDOverride, false, [&](const TXString& v) { entry.SetIDOverride(v); });
    text(fShown.fModernName, loaded.fModernName, false, [&](const TXString& v) { entry.SetModernName(v); });
    text(fShown.fSpecialOverride, loaded.fSpecialOverride, false,
         [&](const TXString& v) { entry.SetSpecialOverride(v); });
    text(fShown.fInternalName, loaded.fInternalName, false,
         [&](const TXString& v) { entry.SetInternalFunctionName(v); });
    value(fShown.fImplemented, loaded.fImplemented, [&](unsigned char v) { entry.SetImplemented(v != 0); });
    text(fShown.fUseRoutineSelector, loaded.fUseRoutineSelector, false,
         [&](const TXString& v) { entry.SetUseRoutineSelector(v); });
    value(fShown.fImplementationDetail, loaded.fImplementationDetail,
          [&](short v) { entry.SetImplementationDetails(static_cast<Data::EImplementationDetail>(v)); });
    value(fShown.fLowLevel, loaded.fLowLevel, [&](unsigned char v) { entry.SetLowLevel(v != 0); });
    value(fShown.fExcessiveAbbreviation, loaded.fExcessiveAbbreviation,
          [&](unsigned char v) { entry.SetExcessiveAbbreviation(v != 0); });
    value(fShown.f3DPlacement, loaded.f3DPlacement, [&](unsigned char v) { entry.Set3DPlacement(v != 0); });
    value(fShown.fDocumentationNeedsAttention, loaded.fDocumentationNeedsAttention,
          [&](unsigned char v) { entry.SetDocumentationNeedsAttention(v != 0); });

    const std::vector<SParamRow> rows = ParamRows();
    if (!(rows == loaded.fParams))
    {
        // In the base language the entry's parameters are rebuilt from the rows, in the list's
        // order, so added, removed and moved rows all reach the entry.
        if (locale == 0)
        {
            entry.ClearParams();
            for (const SParamRow& row : rows)
                entry.AddParam({row.fName, TypeOf(row), row.fDescription});
        }
        else
        {
            // Only the rows the user changed: the others may show base texts.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (i >= loaded.fParams.size() || !(rows[i] == loaded.fParams[i]))
                    entry.Localized_SetParam(i, {rows[i].fName, TypeOf(rows[i]), rows[i].fDescription});
        }
        changed = true;
    }
    if (changed)
    {
        // A translation edit leaves the change stamp alone.
        if (locale == 0) entry.SetChangedDateNow();
        // The entry goes back to the provider's language before it is stored, because
        // fLoadedLocale was set only for the writes above.
        entry.SetActiveLocale(fProvider.GetActiveLocale());
        fProvider.SetItemData(index, entry);
        fEdited = true;
    }
    // Saved: what the controls show is now what the entry holds.
    fLoaded = Shown();
    return true;
}

bool CKXFRDlg::SaveItemWithError(std::size_t index)
{
    // kNone means no entry is current, which counts as a successful save.
    if (index == kNone) return true;
    return SaveItem(index);
}

void CKXFRDlg::UpdateDefinition()
{
    // Either control may be absent from the layout; each one is filled only when it exists.
    if (auto* declaration = GetEditTextCtrlByID(kEntryDeclaration))
        declaration->SetMultilineText(GetDefinition());
    if (auto* prototype = GetEditTextCtrlByID(kEntryCPrototype)) prototype->SetText255(GetCPrototype());
}

TXString CKXFRDlg::GetDefinition() const
{
    TXString text;
    // Constants take no parameters. An unknown type gives an empty declaration, for example
    // "FUNCTION Foo(...) : BOOLEAN;" for a function and "CONST kMax : INTEGER;" for a constant.
    switch (fShown.fType)
    {
    case Data::kEntryConstant:
        text << "CONST " << fShown.fName << " : " << fShown.fReturnType << ";";
        break;
    case Data::kEntryFunction:
        text << "FUNCTION " << fShown.fName << GetDefinitionParams() << " : " << fShown.fReturnType << ";";
        break;
    case Data::kEntryProcedure:
        text << "PROCEDURE " << fShown.fName << GetDefinitionParams() << ";";
        break;
    default:
        break;
    }
    return text;
}

TXString CKXFRDlg::GetDefinitionParams() const
{
    // ParamRows reads the control and is not const, hence the cast; nothing in the dialog is
    // changed.
    auto* self = const_cast<CKXFRDlg*>(this);
    const std::vector<SParamRow> rows = self->ParamRows();
    // No rows: no parentheses at all, so a procedure without parameters reads "PROCEDURE Foo;".
    if (rows.empty()) return TXString();
    uint32_t width = 1;
    for (const SParamRow& row : rows)
        width = std::max(width, row.fName.GetLength());
    // The column width is the longest typed name plus 5. With the names "x" and "count" it is 10,
    // so " : " starts after 10 characters. The padding is measured on the written name, which can
    // be longer than the typed one.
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
    // As in GetDefinitionParams, the cast only allows the list to be read.
    auto* self = const_cast<CKXFRDlg*>(this);
    TXString text;
    text << CItemUtils::MapReturnTypeToC(fShown.fReturnType) << " " << fShown.fName << "(";
    bool first = true;
    for (const SParamRow& row : self->ParamRows())
    {
        const TXString cType = CItemUtils::MapModeTypeToC(TypeOf(row));
        // A type with no C counterpart is left out, and `first` keeps the commas right. If the
        // middle of three rows maps to nothing, the list reads "A, C".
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
    // Tracking is cleared first, so with no row selected the name field edits no row.
    fNamedRow = -1;
    if (list == nullptr || row < 0) return;
    const auto r = static_cast<uint32_t>(row);
    fParamName = list->GetItem(r, 0).GetItemText();
    fNamedRow = row;
    // The name as the field takes it: CommitParamName compares the row with it to tell whether
    // anything was typed.
    fNameBefore = fParamName;
    fParamType = static_cast<short>(CItemUtils::DecodePascalType(list->GetItem(r, 1).GetItemText(), true));
    fParamDescription = list->GetItem(r, 2).GetItemText();
    // Puts the row's values into the field controls; the list is redrawn after them.
    UpdateData(true);
    list->RefreshControl();
}

void CKXFRDlg::OnParamsList()
{
    // The check has to come before FillParamsInfo, which moves the tracking to the newly selected
    // row.
    CommitParamName();
    if (SelectedParamRow() >= 0 && fCurrent != kNone) FillParamsInfo();
}

bool CKXFRDlg::CommitParamName()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    // No tracked row, or a row that no longer exists, has nothing to check.
    if (list == nullptr || fNamedRow < 0 || fNamedRow >= list->GetRowsCount()) return true;
    const std::vector<SParamRow> rows = RowsOf(list);
    const auto index = static_cast<std::size_t>(fNamedRow);
    const TXString typed = rows[index].fName;
    if (typed == fNameBefore) return true; // nothing typed: a name read is left to the exports
    std::size_t other = index;
    // The name is checked against every row; `other` comes back as the row that clashes with it.
    const Data::ENameRefusal refused = CItemUtils::CheckParameterName(ParamsOf(rows), index, other);
    // When `other` is not a row, the refusal names no other parameter.
    if (TellNameRefusal(refused, true, typed, other < rows.size() ? rows[other].fName : TXString()))
    {
        // The accepted name becomes the baseline, so the next commit checks only what is typed
        // after it.
        fNameBefore = typed;
        return true;
    }
    list->GetItem(static_cast<uint32_t>(fNamedRow), 0).SetItemText(fNameBefore);
    list->RefreshControl();
    // The field is reset only when it still shows this row; if the user has already clicked
    // another row, the field belongs to that one.
    if (SelectedParamRow() == fNamedRow)
    {
        fParamName = fNameBefore;
        UpdateData(true);
    }
    // The declaration texts showed the refused name and are redrawn with the restored one.
    UpdateDefinition();
    return false;
}

void CKXFRDlg::OnParamsAddBtn()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    // Parameters are added only to an entry that is both current and selected in the list.
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone) return;
    CommitParamName();
    // The new row's name is one no other row writes: "param", "param2"...
    const TXString base = LoadString(kEntryStrings, kParamNewName);
    std::vector<SParamRow> rows = RowsOf(list);
    rows.push_back({base, CItemUtils::EncodePascalTypeForUI(kNewParamType), TXString()});
    std::size_t other = 0;
    // Only a taken name moves on to the next number: with "param" and "param2" present, the loop
    // tries "param", then "param2", then stops at "param3". The number is appended in decimal.
    for (int64_t n = 2;
         CItemUtils::CheckParameterName(ParamsOf(rows), rows.size() - 1, other) == Data::ENameRefusal::kTaken;
         ++n)
        rows.back().fName = base + (TXString() << n);
    const TXString name = rows.back().fName;
    const int32_t row = list->AddRow(name, 0);
    if (row < 0) return;
    PutParamRow(*list, static_cast<uint32_t>(row),
                {name, CItemUtils::EncodePascalTypeForUI(kNewParamType), TXString()});
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(row), true);
    UpdateDefinition();
    // Starts tracking the new row, so a name typed over the default one is checked like any other.
    FillParamsInfo();
}

void CKXFRDlg::OnParamsDelBtn()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone || row < 0) return;
    // A name typed into the row being deleted needs no check, because the row goes away.
    if (row != fNamedRow) CommitParamName();
    const TXString none;
    // Only answer 1 deletes; any other answer leaves the row.
    if (AlertQuestion(LoadString(kEntryStrings, kParamDeleteQuestion), none, QXFC::QXUI::eDialogButtonNone,
                      none, none, none, none) != 1)
        return;
    list->DeleteRow(static_cast<uint32_t>(row));
    UpdateDefinition();
    // The rows below the deleted one move up, so the tracking is taken again from the current
    // selection, which may be none.
    FillParamsInfo();
}

void CKXFRDlg::MoveParam(int32_t step)
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || SelectedRow() < 0 || fCurrent == kNone || row < 0) return;
    // The check comes before the swap, since the swap carries the tracked row's text to another
    // index.
    CommitParamName();
    const int32_t other = row + step;
    // Moving the top row up or the bottom row down changes nothing (row 0 with step -1 gives -1).
    if (other < 0 || other >= list->GetRowsCount()) return;
    std::vector<SParamRow> rows = RowsOf(list);
    std::swap(rows[static_cast<std::size_t>(row)], rows[static_cast<std::size_t>(other)]);
    PutParamRow(*list, static_cast<uint32_t>(row), rows[static_cast<std::size_t>(row)]);
    PutParamRow(*list, static_cast<uint32_t>(other), rows[static_cast<std::size_t>(other)]);
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(other), true);
    // Tracks the moved row at its new index; its accepted name is the baseline.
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
    // Checked when the user goes on (CommitParamName).
    list->GetItem(static_cast<uint32_t>(row), 0).SetItemText(fParamName);
    list->RefreshControl();
    UpdateDefinition();
}

void CKXFRDlg::OnParamsTypePopup()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    const auto index = static_cast<std::size_t>(row);
    const std::vector<SParamRow> held = RowsOf(list);
    std::vector<SParamRow> rows = held;
    rows[index].fType = CItemUtils::EncodePascalTypeForUI(static_cast<EPascalType>(fParamType));
    // A compound type writes its parts' names (a COLOR c writes cR, cG, cB):
    // the type that makes the row's names clash is refused as the name field
    // refuses a name. A clash the rows held before is left to the name check.
    std::size_t other = index;
    // The check against the rows as they were comes first: a row that clashes already is not
    // blamed on the new type.
    if (CItemUtils::CheckParameterName(ParamsOf(held), index, other) == Data::ENameRefusal::kNone)
    {
        const Data::ENameRefusal refused = CItemUtils::CheckParameterName(ParamsOf(rows), index, other);
        if (refused != Data::ENameRefusal::kNone)
        {
            TellTypeRefusal(refused, rows[index], other != index ? rows[other] : SParamRow{});
            // On refusal the popup goes back to the row's held type, and the row itself is never
            // touched.
            fParamType = static_cast<short>(TypeOf(held[index]));
            UpdateData(true);
            return;
        }
    }
    // Accepted: only the type column changes, and the declaration texts are redrawn with it.
    list->GetItem(static_cast<uint32_t>(row), 1).SetItemText(rows[index].fType);
    list->RefreshControl();
    UpdateDefinition();
}

void CKXFRDlg::TellTypeRefusal(Data::ENameRefusal refused, const SParamRow& row, const SParamRow& other)
{
    // The advice after the refusal, by its reason: what the type would write and why that cannot be.
    struct SWhy
    {
        Data::ENameRefusal why;
        short advice;
    };
    // kTaken and kCaseTwin share one advice; the refusals not listed fall back to
    // kParamTypeRefused + 3.
    static constexpr SWhy kWhy[] = {
        {Data::ENameRefusal::kTaken, kParamTypeRefused + 1},
        {Data::ENameRefusal::kCaseTwin, kParamTypeRefused + 1},
        {Data::ENameRefusal::kKeyword, kParamTypeRefused + 2},
    };
    short advice = kParamTypeRefused + 3;
    for (const SWhy& w : kWhy)
        if (w.why == refused) advice = w.advice;
    const auto written = [](const SParamRow& r)
    { return CItemUtils::GetParameterName(r.fName, TypeOf(r), false); };
    TXString text, why;
    // The heading takes the type and the name; the advice takes the type, the names it writes, the
    // other row's name and the names that row writes.
    text.Format(LoadString(kEntryStrings, kParamTypeRefused).GetCharPtr(), row.fType.GetCharPtr(),
                row.fName.GetCharPtr());
    why.Format(LoadString(kEntryStrings, advice).GetCharPtr(), row.fType.GetCharPtr(),
               written(row).GetCharPtr(), other.fName.GetCharPtr(), written(other).GetCharPtr());
    using QXFC::QXUI::CAlertText;
    // Both texts are cut at a word to the length an alert can show.
    AlertInform(CAlertText::CutAtWord(text, QXFC::QXUI::kAlertTextCharacters),
                CAlertText::CutAtWord(why, QXFC::QXUI::kAlertTextCharacters), false);
}

void CKXFRDlg::OnParamsDescEdit()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryParamList);
    const int32_t row = SelectedParamRow();
    if (list == nullptr || row < 0) return;
    // The description goes into the row as it is typed. Neither the declaration nor the C
    // prototype uses it, so no redraw follows.
    list->GetItem(static_cast<uint32_t>(row), 2).SetItemText(fParamDescription);
    list->RefreshControl();
}
} // namespace KXFR::UI
