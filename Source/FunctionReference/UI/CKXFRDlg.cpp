/*
 * Edits the provider's reference entries. A list shows the entries that pass the category popup
 * and the optional filter; each row's marker is its entry index. The selected entry's fields are
 * bound through fShown, and fCurrent holds that entry's index, or kNone. Handlers reached through
 * DispatchEvent's routing table mostly call SaveCurrent before they change the list, language or
 * selection, then LoadItem to refill fShown. OnUpdateUI enables controls by ID range, based on the
 * selected row, the language and the selected parameter. fEdited records changes made outside the
 * entries, which the cancel question also considers.
 */
#include "CKXFRDlg.h"

#include "CFilterEditDlg.h"
#include "CNotesEditDlg.h"
#include "CSelClassDlg.h"
#include "CVersionDlg.h"
#include "ExportButtons.h"
#include "RespelledNotice.h"
#include "UIStrings.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CLocaleLoader.h"
#include "FunctionReference/Data/SDateTime.h"

#include "Framework/Base/FileChooserResult.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/CStandardEditTextBoxDlg.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXTextCtrls.h"
#include "Framework/UI/SettledWrites.h"
#include "Quadrix/FilingInterfaces.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace KXFR::UI
{
using QXFC::QXUI::QXChoiceListCtrl;
using QXFC::QXUI::QXListBrowserCtrl;
using QXFC::QXUI::QXPullDownMenuCtrl;

namespace
{
constexpr short kEditorLayout = 22000;
constexpr short kEditorStrings = 22000;

// Captions and questions of list 22000.
enum : short
{
    kNoCategory = 199,
    kAllCategories = 200,
    kKindFunction = 201,
    kKindProcedure = 202,
    kKindConstant = 203,
    kParamNameColumn = 204,
    kParamTypeColumn = 205,
    kParamDescriptionColumn = 206,
    kDeleteParamQuestion = 207,
    kNewEntryName = 212,
    kNewEntryTitle = 213,
    kNewEntryPrompt = 214,
    kRenameTitle = 215,
    kNewEntryOK = 216,
    kNewEntryCancel = 217,
    kNewParamName = 220,
    kEntriesColumn = 221,
    kBaseLanguage = 222,
    kSeparator = 224,
    kDiscardQuestion = 225,
    kTranslationChooserTitle = 227,
    kTranslationFileType = 228,
    kOldVersionModeRows = 231, // three rows, modes 0 to 2
    kNameNoLetter = 234,
    kNameKeyword = 235,
    kNameTaken = 236,
    kNameCaseTwin = 237,
    kCaseTwinsFound = 238,
    kParamNameEmpty = 239,
    kParamNameKeyword = 240,
    kParamNameTaken = 241,
    kParamNameNotAName = 242,
};

// Item IDs in layout 22000. OnUpdateUI's ranges use these same numbers written out.
enum : int32_t
{
    kLocalePopup = 5,
    kLocaleImport = 6,
    kLocaleExport = 7,
    kCategoryPopup = 9,
    kMoveLeft = 10,
    kPosition = 11,
    kMoveRight = 12,
    kApplyFilter = 13,
    kEntryList = 14,
    kVersion = 19,
    kKindPopup = 21,
    kChangedDate = 23,
    kOldVersion = 25,
    kOldVersionMode = 26,
    kName = 28,
    kRename = 29,
    kSetCategory = 30,
    kCategory = 32,
    kReturnType = 36,
    kDeclaration = 38,
    kShortDescription = 40,
    kDescription = 43,
    kParamList = 46,
    kParamAdd = 47,
    kParamDelete = 48,
    kParamUp = 49,
    kParamDown = 50,
    kParamName = 55,
    kParamTypePopup = 56,
    kParamDescription = 58,
    kResult = 61,
    kSeeAlso = 63,
    kComments = 65,
    kExample = 68,
    kID = 71,
    kIDName = 73,
    kIDOverride = 75,
    kModernName = 77,
    kSpecialOverride = 79,
    kInternalName = 81,
    kCPrototype = 83,
    kImplemented = 84,
    kUseRoutineSelector = 86,
    kImplementationPopup = 88,
    kLowLevel = 89,
    kExcessiveAbbreviation = 90,
    k3DPlacement = 91,
    kDocumentationNeedsAttention = 92,
    kNewEntry = 93,
    kNotes = 94,
    kExportKXInterface = 98,
};

// Loads entry `index` of string list 22000.
TXString Str(short index)
{
    return LoadString(kEditorStrings, index);
}

// A row marker carries an entry index or a locale value; both stay far below
// the marker's range, and anything beyond it is never given a row.
bool FitsMarker(std::size_t value)
{
    // INT32_MAX itself still fits. The next index fails, and RebuildTheList's loop stops there.
    return value <= static_cast<std::size_t>(INT32_MAX);
}
} // namespace

CKXFRDlg::CKXFRDlg(Data::CItemsProvider& provider) : fProvider(provider)
{
}

CKXFRDlg::~CKXFRDlg() = default;

bool CKXFRDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kEditorLayout);
}

void CKXFRDlg::OnDDXInitialize()
{
    ClearDDX();
    AddDDX_PulldownMenu(kLocalePopup, &fLocaleRow);
    AddDDX_PulldownMenu(kCategoryPopup, &fCategoryRow);
    AddDDX_CheckButton(kApplyFilter, &fApplyFilter);
    AddDDX_EditText(kVersion, &fShown.fVersion, false);
    AddDDX_PulldownMenu(kKindPopup, &fShown.fType);
    AddDDX_EditText(kChangedDate, &fChangedDate, false);
    AddDDX_EditText(kOldVersion, &fShown.fOldVersion, false);
    AddDDX_PulldownMenu(kOldVersionMode, &fShown.fOldVersionMode);
    AddDDX_EditText(kName, &fShown.fName, false);
    AddDDX_EditText(kCategory, &fShown.fCategory, false);
    AddDDX_EditText(kReturnType, &fShown.fReturnType, false);
    AddDDX_EditText(kShortDescription, &fShown.fShortDescription, true);
    AddDDX_EditText(kDescription, &fShown.fDescription, true);
    AddDDX_EditText(kParamName, &fParamName, false);
    AddDDX_PulldownMenu(kParamTypePopup, &fParamType);
    AddDDX_EditText(kParamDescription, &fParamDescription, true);
    AddDDX_EditText(kResult, &fShown.fResult, true);
    AddDDX_EditText(kSeeAlso, &fShown.fSeeAlso, true);
    AddDDX_EditText(kComments, &fShown.fComments, true);
    AddDDX_EditText(kExample, &fShown.fExample, true);
    AddDDX_EditText(kID, &fShown.fID, false);
    AddDDX_EditText(kIDName, &fShown.fIDName, false);
    AddDDX_EditText(kIDOverride, &fShown.fIDOverride, false);
    AddDDX_EditText(kModernName, &fShown.fModernName, false);
    AddDDX_EditText(kSpecialOverride, &fShown.fSpecialOverride, false);
    AddDDX_EditText(kInternalName, &fShown.fInternalName, false);
    AddDDX_CheckButton(kImplemented, &fShown.fImplemented);
    AddDDX_EditText(kUseRoutineSelector, &fShown.fUseRoutineSelector, false);
    AddDDX_PulldownMenu(kImplementationPopup, &fShown.fImplementationDetail);
    AddDDX_CheckButton(kLowLevel, &fShown.fLowLevel);
    AddDDX_CheckButton(kExcessiveAbbreviation, &fShown.fExcessiveAbbreviation);
    AddDDX_CheckButton(k3DPlacement, &fShown.f3DPlacement);
    AddDDX_CheckButton(kDocumentationNeedsAttention, &fShown.fDocumentationNeedsAttention);
}

void CKXFRDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    // Columns are added only when the list has none, so initializing again does not add
    // duplicates.
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList))
        if (list->GetColumnsCount() == 0) list->AddColumn(Str(kEntriesColumn), 200);
    // Rows get the markers 0, 1, 2 in order, so a row's index equals its marker. In the kind
    // popup, fType 0 is procedure, 1 is function and 2 is constant, matching OnTypePopup's
    // prefixes.
    const auto fill = [this](int32_t id, std::initializer_list<TXString> rows)
    {
        QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(id);
        if (popup == nullptr) return;
        popup->Clear();
        int32_t marker = 0;
        for (const TXString& row : rows)
            popup->AddItem(row, QXChoiceListCtrl::kAtEnd, marker++);
    };
    fill(kKindPopup, {Str(kKindProcedure), Str(kKindFunction), Str(kKindConstant)});
    fill(kOldVersionMode,
         {Str(kOldVersionModeRows), Str(kOldVersionModeRows + 1), Str(kOldVersionModeRows + 2)});
    fill(kImplementationPopup, {TXString("Normal"), TXString("Criteria"), TXString("Special")});
    if (QXListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList))
        if (params->GetColumnsCount() == 0)
        {
            params->AddColumn(Str(kParamNameColumn), 100);
            params->AddColumn(Str(kParamTypeColumn), 100);
            params->AddColumn(Str(kParamDescriptionColumn), 300);
        }
    if (QXPullDownMenuCtrl* types = GetPullDownMenuCtrlByID(kParamTypePopup))
    {
        types->Clear();
        // Each row's marker is its EPascalType code, so row n is type n.
        for (int32_t code = 0; code < Data::kPascalTypeCount; ++code)
            types->AddItem(Data::CItemUtils::EncodePascalTypeForUI(static_cast<Data::EPascalType>(code)),
                           QXChoiceListCtrl::kAtEnd, code);
    }
    // The list is rebuilt before LoadItem. RebuildTheList(0) makes entry 0 current when fCurrent
    // differs and the provider has entries, so LoadItem then fills the fields for that entry.
    UpdateLocalePopup();
    RebuildCategoryPopup();
    RebuildTheList(0);
    LoadItem(fCurrent);
    UpdateDBEnumString();
    ReportCaseTwins();
}

void CKXFRDlg::ReportCaseTwins()
{
    // One group a line, as many whole as the alert holds, then how many more.
    std::vector<TXString> groups;
    // Each group's names are joined by ", ": {"Foo", "foo"} gives "Foo, foo". The group is then
    // cut at a word to the alert's width.
    for (const std::vector<TXString>& twins : fProvider.CaseTwins())
    {
        TXString group;
        for (std::size_t i = 0; i < twins.size(); ++i)
            group << (i == 0 ? "" : ", ") << twins[i];
        groups.push_back(QXFC::QXUI::CAlertText::CutAtWord(group, QXFC::QXUI::kAlertTextCharacters));
    }
    // When there are no groups, no alert is shown.
    if (groups.empty()) return;
    QXFC::QXUI::CAlertText advice;
    constexpr short kAlertStrings = 11001, kAndMore = 82;
    // Groups are separated by "\r". Entry 82 of list 11001 is the text added for the groups that
    // do not fit.
    advice.AddList(TXString(), groups, "\r", LoadString(kAlertStrings, kAndMore).GetCharPtr());
    AlertInform(Str(kCaseTwinsFound), advice.Text(), false);
}

bool CKXFRDlg::AcceptName(const TXString& typed, std::size_t except, TXString& cleaned)
{
    // CheckName leaves entry `except` out of the comparison; new entries pass kNone.
    cleaned = fProvider.CleanName(typed, true);
    TXString other;
    const Data::ENameRefusal refused = fProvider.CheckName(cleaned, except, other);
    // The message names what the user typed, and the entry that has the name.
    return TellNameRefusal(refused, false, cleaned.IsEmpty() ? typed : cleaned, other);
}

bool CKXFRDlg::TellNameRefusal(Data::ENameRefusal refused, bool parameter, const TXString& name,
                               const TXString& other)
{
    struct SRefusalText
    {
        Data::ENameRefusal why;
        short entry;
        short parameter;
    };
    // Each refusal has one message for entries and one for parameters. A case twin reuses the
    // parameter "taken" message, and kNotAName reuses the entry "no letter" message.
    static constexpr SRefusalText kRefusals[] = {
        {Data::ENameRefusal::kNoLetter, kNameNoLetter, kParamNameEmpty},
        {Data::ENameRefusal::kKeyword, kNameKeyword, kParamNameKeyword},
        {Data::ENameRefusal::kTaken, kNameTaken, kParamNameTaken},
        {Data::ENameRefusal::kCaseTwin, kNameCaseTwin, kParamNameTaken},
        {Data::ENameRefusal::kNotAName, kNameNoLetter, kParamNameNotAName},
    };
    // No refusal means the name is accepted and no alert is shown.
    if (refused == Data::ENameRefusal::kNone) return true;
    short refusal = 0;
    for (const SRefusalText& row : kRefusals)
        if (row.why == refused) refusal = parameter ? row.parameter : row.entry;
    TXString message;
    // The message text receives the refused name and then the other entry's name as its two string
    // arguments.
    message.Format(Str(refusal).GetCharPtr(), name.GetCharPtr(), other.GetCharPtr());
    AlertInform(QXFC::QXUI::CAlertText::CutAtWord(message, QXFC::QXUI::kAlertTextCharacters), TXString(),
                false);
    // False tells the caller to drop the name.
    return false;
}

// ---- The list and its popups ----

void CKXFRDlg::UpdateLocalePopup()
{
    QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kLocalePopup);
    if (popup == nullptr) return;
    // The remembered value is the selected row's marker, which is a locale value; it is 0 when
    // nothing is selected.
    const int32_t remembered = popup->GetSelectedIndex() >= 0 ? popup->GetSelectedItemMarker() : 0;
    popup->Clear();
    popup->AddItem(Str(kBaseLanguage), QXChoiceListCtrl::kAtEnd, 0);
    const Data::CLocalesManager& locales = fProvider.GetLocalesManager();
    const auto addRows = [&](bool loaded)
    {
        bool added = false;
        for (uint32_t i = 0; i < Data::CLocalesManager::GetLocaleDefsCount(); ++i)
        {
            const Data::SLocaleDef& def = Data::CLocalesManager::GetLocaleDefAt(i);
            // Locale 0 is skipped because marker 0 already stands for the base language row.
            if (def.fLocale == 0 || locales.IsLoaded(def.fLocale) != loaded) continue;
            TXString row;
            row.Format("%s (%s)", def.fName, def.fCode);
            popup->AddItem(row, QXChoiceListCtrl::kAtEnd, def.fLocale);
            added = true;
        }
        return added;
    };
    // Loaded languages come first. The "-" separator, which also has marker 0, is added only when
    // at least one language is loaded.
    if (addRows(true)) popup->AddItem(TXString("-"), QXChoiceListCtrl::kAtEnd, 0);
    addRows(false);
    // The first row of the language: the base language is row 0, never the separator.
    int32_t selected = 0;
    for (int32_t row = 0; row < popup->GetItemsCount(); ++row)
        if (popup->GetItemMarker(static_cast<uint32_t>(row)) == remembered)
        {
            selected = row;
            break;
        }
    popup->SelectIndex(static_cast<uint32_t>(selected));
    // fLocaleRow mirrors the selection for the bound popup.
    fLocaleRow = static_cast<short>(selected);
}

void CKXFRDlg::RebuildCategoryPopup()
{
    QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kCategoryPopup);
    if (popup == nullptr) return;
    TXString remembered;
    const int32_t old = popup->GetSelectedIndex();
    // Row 0 is the all-categories row, so only later rows are remembered. The no-category caption
    // becomes empty text, so that it matches entries without a category.
    if (old > 0 && old < popup->GetItemsCount()) popup->GetItemText(static_cast<uint32_t>(old), remembered);
    if (remembered == Str(kNoCategory)) remembered.Clear();
    popup->Clear();
    TXString all = Str(kAllCategories);
    TXString count;
    // The first row's caption gets the count of every entry appended; with 42 entries it ends in "
    // (42)".
    count.Format(" (%zu)", fProvider.GetItemsCount());
    all << count;
    popup->AddItem(all, QXChoiceListCtrl::kAtEnd, 0);
    // The entries' own texts are sorted by reference, not copied.
    std::vector<const TXString*> categories;
    categories.reserve(fProvider.GetItemsCount());
    for (std::size_t i = 0; i < fProvider.GetItemsCount(); ++i)
        categories.push_back(&fProvider.GetItemData(i).GetCategory());
    // The sort ignores letter case and is stable, so spellings that differ only in case sit
    // together in provider order. Only the first one is kept: "Math", "math", "Text" gives the
    // rows "Math" and "Text".
    std::stable_sort(categories.begin(), categories.end(),
                     [](const TXString* a, const TXString* b) { return a->CompareNoCase(*b) < 0; });
    int32_t selected = 0;
    const TXString* previous = nullptr;
    for (const TXString* entryCategory : categories)
    {
        const TXString& category = *entryCategory;
        if (previous != nullptr && previous->CompareNoCase(category) == 0) continue;
        previous = &category;
        popup->AddItem(category.IsEmpty() ? Str(kNoCategory) : category, QXChoiceListCtrl::kAtEnd, 0);
        // The remembered category is matched ignoring case. An empty category never matches, so a
        // previous no-category choice falls back to row 0.
        if (!category.IsEmpty() && category.CompareNoCase(remembered) == 0)
            selected = popup->GetItemsCount() - 1;
    }
    popup->SelectIndex(static_cast<uint32_t>(selected));
    fCategoryRow = static_cast<short>(selected);
}

void CKXFRDlg::RebuildTheList(std::size_t target)
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    if (list == nullptr) return;
    bool anyCategory = true;
    bool noCategory = false;
    TXString wanted;
    if (QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kCategoryPopup); popup != nullptr)
    {
        // Row 0 means any category. For any other row, its text is the wanted category, and the
        // no-category caption stands for an empty category.
        const int32_t row = popup->GetSelectedIndex();
        if (row > 0)
        {
            anyCategory = false;
            popup->GetItemText(static_cast<uint32_t>(row), wanted);
            noCategory = wanted == Str(kNoCategory);
        }
    }
    // With kNone, the entry of the row selected now stays the target.
    if (target == kNone)
    {
        // Rows carry their entry's index: entries that differ only in letter
        // case each keep their own row.
        const int32_t row = list->GetFirstSelected();
        if (row >= 0) target = static_cast<std::size_t>(list->GetRowMarker(static_cast<uint32_t>(row)));
    }
    list->DeleteAllRows();
    int32_t targetRow = -1;
    for (std::size_t i = 0; i < fProvider.GetItemsCount() && FitsMarker(i); ++i)
    {
        const Data::CItemData& entry = fProvider.GetItemData(i);
        // Category texts are compared ignoring letter case.
        if (!anyCategory && entry.GetCategory().CompareNoCase(noCategory ? TXString() : wanted) != 0)
            continue;
        if (!fFilter.IsPassingFilter(entry)) continue;
        const int32_t row = list->AddRow(entry.GetName(), static_cast<int32_t>(i));
        if (i == target) targetRow = row;
    }
    list->DeselectAll();
    // The target is selected only if it passed both the category and the filter; otherwise no row
    // is selected.
    if (targetRow >= 0) list->SelectRow(static_cast<uint32_t>(targetRow), true);
    // The previous entry is saved only when the target differs. fCurrent takes the target when it
    // is a valid index, even if its row was filtered out. Callers that clear fCurrent to kNone
    // first make this save a no-op, and the remembered index then comes back.
    if (fCurrent != target)
    {
        SaveCurrent();
        if (target < fProvider.GetItemsCount()) fCurrent = target;
    }
}

bool CKXFRDlg::SelectInTheList(std::size_t index)
{
    // fCurrent is cleared before the range check, so an invalid index leaves no current entry and
    // returns false.
    SaveCurrent();
    fCurrent = kNone;
    if (index >= fProvider.GetItemsCount()) return false;
    fCurrent = index;
    LoadItem(index);
    UpdateDBEnumString();
    return true;
}

void CKXFRDlg::UpdateDBEnumString()
{
    // The separator text is loaded on first use.
    if (fSeparator.IsEmpty()) fSeparator = Str(kSeparator);
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    const int32_t rows = list != nullptr ? list->GetRowsCount() : 0;
    TXString text;
    // The row shown is the 0-based list row. Row 2 of 10 gives "2", the separator, then "10". No
    // selection gives "-" in place of the row, and an empty list gives empty text.
    if (rows > 0)
    {
        const int32_t row = SelectedRow();
        if (row < 0)
            text.Format("-%s%d", fSeparator.GetCharPtr(), rows);
        else
            text.Format("%d%s%d", row, fSeparator.GetCharPtr(), rows);
    }
    if (QXFC::QXUI::QXStaticTextCtrl* position = GetStaticTextCtrlByID(kPosition))
        position->SetControlText(text);
}

int32_t CKXFRDlg::SelectedRow()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    return list != nullptr ? list->GetFirstSelected() : -1;
}

int32_t CKXFRDlg::SelectedParamRow()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kParamList);
    return list != nullptr ? list->GetFirstSelected() : -1;
}

void CKXFRDlg::SaveCurrent()
{
    if (fCurrent != kNone) SaveItem(fCurrent);
}

// ---- Navigation ----

void CKXFRDlg::OnTheList()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    const int32_t row = SelectedRow();
    if (list == nullptr || row < 0) return;
    // The row marker is the entry index; negative markers are ignored.
    const int32_t marker = list->GetRowMarker(static_cast<uint32_t>(row));
    if (marker >= 0) SelectInTheList(static_cast<std::size_t>(marker));
}

void CKXFRDlg::OnDBMoveLeft()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    const int32_t row = SelectedRow();
    if (list == nullptr || row < 1) return;
    // SelectInTheList saves the old entry and loads the new one, but does not change the list. The
    // selection is moved here by hand.
    const int32_t marker = list->GetRowMarker(static_cast<uint32_t>(row - 1));
    if (marker < 0 || !SelectInTheList(static_cast<std::size_t>(marker))) return;
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(row - 1), true);
    UpdateDBEnumString();
}

void CKXFRDlg::OnDBMoveRight()
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    const int32_t row = SelectedRow();
    // Does nothing on the last row or when nothing is selected.
    if (list == nullptr || row < 0 || row + 1 >= list->GetRowsCount()) return;
    const int32_t marker = list->GetRowMarker(static_cast<uint32_t>(row + 1));
    if (marker < 0 || !SelectInTheList(static_cast<std::size_t>(marker))) return;
    list->DeselectAll();
    list->SelectRow(static_cast<uint32_t>(row + 1), true);
    UpdateDBEnumString();
}

void CKXFRDlg::OnCategoryPopup()
{
    SaveCurrent();
    // fCurrent is cleared so that RebuildTheList does not save again, then the remembered index
    // comes back through its target.
    const std::size_t remembered = fCurrent;
    fCurrent = kNone;
    RebuildTheList(remembered);
    UpdateDBEnumString();
}

void CKXFRDlg::OnFilterApplyCheck()
{
    // Ticking the box opens the editor with the current filter. Any result other than 1 unticks
    // the box and leaves the list untouched.
    if (fApplyFilter != 0)
    {
        CFilterEditDlg editor(fFilter);
        if (editor.RunDialogLayout(TXString("KXFRFilterApplyCheck")) != 1)
        {
            fApplyFilter = 0;
            UpdateData(true);
            return;
        }
        editor.GetData(fFilter);
    }
    // Only the ticked path saves here. When the box is off, the stored filter is cleared.
    if (fApplyFilter != 0)
        SaveCurrent();
    else
        fFilter.Clear();
    const std::size_t remembered = fCurrent;
    fCurrent = kNone;
    RebuildTheList(remembered);
    UpdateDBEnumString();
}

// ---- Languages ----

Data::ELocale CKXFRDlg::SelectedLocale()
{
    QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kLocalePopup);
    // The marker is the language value: 0 stands for the base language or the separator.
    return popup != nullptr && popup->GetSelectedIndex() >= 0 ? popup->GetSelectedItemMarker() : 0;
}

void CKXFRDlg::OnLocalePopup()
{
    SaveCurrent();
    const Data::ELocale locale = SelectedLocale();
    // When activation fails, the popup falls back to row 0, the base language.
    if (fProvider.ActivateLocale(locale))
    {
        LoadItem(fCurrent);
        UpdateLocalePopup();
        UpdateData(true);
        return;
    }
    fLocaleRow = 0;
    UpdateData(true);
}

void CKXFRDlg::OnLocaleImport()
{
    SaveCurrent();
    using namespace Quadrix::Filing;
    QXCOMPtr<IFileChooserDialog> chooser;
    // A non-zero result from Query or from the open dialog ends the import with nothing imported.
    if (chooser.Query(IID_FileChooserDialog) != 0) return;
    chooser->SetTitle(Str(kTranslationChooserTitle).GetCharPtr());
    chooser->AddFileType("xml", Str(kTranslationFileType).GetCharPtr());
    chooser->PrepareDialog();
    if (chooser->RunOpenDialog() != 0) return;
    const QXCOMPtr<IFileIdentifier> file = QXFC::SelectedFile(*chooser);
    if (!file) return;
    Data::CLocalesManager& locales = fProvider.GetLocalesManager();
    const Data::ELocale locale = locales.ImportLocale(file, nullptr, fProvider.TranslationEntries());
    // ImportLocale returns 0 when nothing was imported. Otherwise the respelled names are reported
    // under the file's full path.
    if (locale != 0)
        TellRespelled({{Data::CLocaleLoader::FullPath(file), locales.GetLocales().at(locale).fRespelled}});
    if (locale != 0) fEdited = true; // the imported texts replace the language's
    if (locale != 0 && fProvider.ActivateLocale(locale))
    {
        LoadItem(fCurrent);
        UpdateLocalePopup();
        if (QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kLocalePopup))
        {
            // The imported language is selected again by its marker after the rebuild. If the
            // marker is not found, the index of -1 is raised to row 0.
            popup->SelectItemWithMarker(locale);
            fLocaleRow = static_cast<short>(std::max(popup->GetSelectedIndex(), 0));
        }
        UpdateData(true);
        return;
    }
    fLocaleRow = 0;
    UpdateData(true);
}

void CKXFRDlg::OnLocaleExport()
{
    // The language is read before SaveCurrent. The base language (0) and languages without a
    // definition are not exported.
    const Data::ELocale locale = fProvider.GetActiveLocale();
    SaveCurrent();
    if (locale == 0 || Data::CLocalesManager::GetLocaleDef(locale) == nullptr) return;
    using namespace Quadrix::Filing;
    QXCOMPtr<IFileChooserDialog> chooser;
    if (chooser.Query(IID_FileChooserDialog) != 0) return;
    TXString name;
    // The proposed name is the current stamp and the language code joined by "_", with every ":"
    // replaced by "-".
    name.Format("%s_%s", Data::SDateTime().ToString().GetCharPtr(),
                Data::CLocalesManager::GetLocaleCode(locale).GetCharPtr());
    name.Replace(":", "-");
    chooser->SetProposedFileName(name.GetCharPtr());
    chooser->SetTitle(Str(kTranslationChooserTitle).GetCharPtr());
    chooser->AddFileType("xml", Str(kTranslationFileType).GetCharPtr());
    chooser->PrepareDialog();
    if (chooser->RunSaveDialog() != 0) return;
    const QXCOMPtr<IFileIdentifier> file = QXFC::SelectedFile(*chooser);
    if (!file) return;
    // Taken here, so that what an interrupted save or export left in the folder
    // is told, or refuses the export when it cannot be finished.
    QXFC::Tools::COutputLock lock;
    // Take's result decides whether ExportLocale receives the lock. If TellLockSettled returns
    // false, the export stops.
    const bool locked = lock.Take(QXFC::Tools::FolderOf(file.Get()).Get(), file.Get());
    if (!QXFC::QXUI::TellLockSettled(lock)) return;
    Data::SLocaleFileProblem problem;
    // A successful export returns silently. On failure, the alert shows the path and the reason
    // cut to the alert's width.
    if (fProvider.GetLocalesManager().ExportLocale(locale, file, &problem, locked ? &lock : nullptr)) return;
    // The file and the cause, as the host gave them: nothing was written.
    constexpr short kAlertStrings = 11001, kFileNotWritten = 64;
    TXString text;
    text.Format(kAlertStrings, kFileNotWritten, "");
    QXFC::QXUI::QXDialog::AlertCritical(
        QXFC::QXUI::CAlertText::WithPath(text, problem.fPath),
        QXFC::QXUI::CAlertText::CutAtWord(problem.fReason, QXFC::QXUI::kAlertTextCharacters));
}

void CKXFRDlg::OnNotesEdit()
{
    const Data::ELocale locale = SelectedLocale();
    // Notes belong to translations only, so the base language does nothing.
    if (locale == 0) return;
    Data::CLocalesManager& locales = fProvider.GetLocalesManager();
    CNotesEditDlg editor(locales.GetLocaleNotes(locale));
    if (editor.RunDialogLayout(TXString("KXFRNotesEditLocale")) != 1) return;
    Data::LocaleNotesMap notes;
    editor.GetLocalizedNotes(notes);
    // Notes that come back unchanged do not set fEdited.
    if (notes == locales.GetLocaleNotes(locale)) return;
    locales.SetLocaleNotes(locale, notes);
    fEdited = true;
}

// ---- Entries ----

void CKXFRDlg::OnNewItemBtn()
{
    SaveCurrent();
    // fCurrent is cleared so that the entry shown is not saved again when the new entry becomes
    // current.
    fCurrent = kNone;
    UpdateDBEnumString();
    QXFC::QXUI::CStandardEditTextBoxDlg ask(Str(kNewEntryTitle), Str(kNewEntryPrompt), Str(kNewEntryName),
                                            Str(kNewEntryOK), Str(kNewEntryCancel));
    ask.SetAllowEmptyResult(false);
    if (ask.RunDialogLayout(TXString("KXFRNewItem")) != 1) return;
    // Cleaned once, and refused rather than changed into another name.
    TXString name;
    // A refused name adds nothing.
    if (!AcceptName(ask.GetValue(), kNone, name)) return;
    const std::size_t index = fProvider.AddNamedItem(name);
    fEdited = true;
    // The category popup returns to row 0, so a category choice cannot hide the new entry.
    if (QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kCategoryPopup)) popup->SelectIndex(0);
    fCategoryRow = 0;
    RebuildCategoryPopup();
    // fCurrent is kNone here, so RebuildTheList makes the new index current.
    RebuildTheList(index);
    LoadItem(fCurrent);
    UpdateDBEnumString();
}

void CKXFRDlg::OnNameSetButton()
{
    // Needs both a selected row and a current entry.
    if (SelectedRow() < 0 || fCurrent == kNone) return;
    QXFC::QXUI::CStandardEditTextBoxDlg ask(Str(kRenameTitle), Str(kNewEntryPrompt), fShown.fName,
                                            Str(kNewEntryOK), Str(kNewEntryCancel));
    ask.SetAllowEmptyResult(false);
    if (ask.RunDialogLayout(TXString("KXFRNameSet")) != 1) return;
    // The entry's own name, even in another letter case, is no clash.
    TXString name;
    // Three exits leave the name as it is: typed text identical to the name, a refused name, or a
    // name that cleans to the current one. The comparison is exact, so "foo" typed for "Foo" is
    // checked with this entry left out.
    if (ask.GetValue() == fShown.fName || !AcceptName(ask.GetValue(), fCurrent, name) || name == fShown.fName)
        return;
    fShown.fName = name;
    // The entry is saved and reloaded before the list is rebuilt, so its row shows the new name.
    SaveItem(fCurrent);
    LoadItem(fCurrent);
    RebuildTheList(fCurrent);
    UpdateDBEnumString();
    UpdateDefinition();
}

void CKXFRDlg::OnCategorySetButton()
{
    if (SelectedRow() < 0 || fCurrent == kNone) return;
    CSelClassDlg picker(fProvider, fShown.fCategory, Str(kNoCategory));
    if (picker.RunDialogLayout(TXString("KXFRCategorySet")) != 1) return;
    fShown.fCategory = picker.GetSelectedClass();
    // The picked category is trimmed at both ends before it is saved.
    fShown.fCategory.TrimLeft();
    fShown.fCategory.TrimRight();
    SaveCurrent();
    UpdateData(true);
    RebuildCategoryPopup();
    QXPullDownMenuCtrl* popup = GetPullDownMenuCtrlByID(kCategoryPopup);
    // The list is rebuilt only while a specific category is selected, since the entry may have
    // left it. Under all categories, the rows stay the same.
    if (popup != nullptr && popup->GetSelectedIndex() > 0)
    {
        const std::size_t previous = fCurrent;
        fCurrent = kNone;
        RebuildTheList(previous);
    }
    UpdateDBEnumString();
}

void CKXFRDlg::OnVerEditButton()
{
    CVersionDlg picker(fShown.fVersion, false);
    // Only a result of 0 abandons the change; any other result takes the picked version.
    if (picker.RunDialogLayout(TXString("KXFRVerEdit")) == 0) return;
    fShown.fVersion = picker.GetVersion();
    UpdateData(true);
}

void CKXFRDlg::OnTypePopup()
{
    UpdateDefinition();
    // A leading "proc" or "func" in any case, or else a leading "k", is removed before the kind's
    // prefix is put in. With kind 0, "funcDraw" becomes "procDraw"; with kind 1, "kMax" becomes
    // "funcMax".
    TXString lead = fShown.fIDName.Mid(0, 4);
    if (lead.CompareNoCase("proc") == 0 || lead.CompareNoCase("func") == 0)
        fShown.fIDName.Delete(0, 4);
    else if (fShown.fIDName.GetLength() != 0 && fShown.fIDName.Mid(0, 1).CompareNoCase("k") == 0)
        fShown.fIDName.Delete(0, 1);
    static const char* const kPrefixes[] = {"proc", "func", "k"};
    // A kind outside 0 to 2 leaves the name without a prefix.
    if (fShown.fType >= 0 && fShown.fType < 3) fShown.fIDName.Insert(0, kPrefixes[fShown.fType]);
    UpdateData(true);
}

// ---- Exports ----

void CKXFRDlg::OnExportButton(int32_t button)
{
    // IDs not in the export table are ignored. The shown fields are saved first, so the export
    // sees them.
    const SExportButton* row = FindExportButton(button);
    if (row == nullptr) return;
    SaveCurrent();
    RunExportButton(*row, fProvider);
}

// ---- Closing ----

void CKXFRDlg::OnDefaultButtonEvent()
{
    if (!CommitParamName()) return; // the dialog stays open
    SaveCurrent();
    QXDialog::OnDefaultButtonEvent();
}

void CKXFRDlg::OnCancelButtonEvent()
{
    // Answer 1 goes on to cancel; any other answer keeps the dialog open.
    const TXString none;
    // Asked only when there is something to lose.
    if ((fEdited || EntryEdited()) &&
        AlertQuestion(Str(kDiscardQuestion), none, QXFC::QXUI::eDialogButtonNone, none, none, none, none) !=
            1)
        return; // the dialog stays open
    QXDialog::OnCancelButtonEvent();
}

void CKXFRDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    using Handler = void (CKXFRDlg::*)();
    struct SRoute
    {
        int32_t fID;
        Handler fHandler;
    };
    // Each ID runs its handler; the first match wins. The return type and declaration fields both
    // run UpdateDefinition, and IDs not listed fall through to the export buttons.
    static constexpr SRoute kRoutes[] = {
        {kLocalePopup, &CKXFRDlg::OnLocalePopup},
        {kLocaleImport, &CKXFRDlg::OnLocaleImport},
        {kLocaleExport, &CKXFRDlg::OnLocaleExport},
        {kCategoryPopup, &CKXFRDlg::OnCategoryPopup},
        {kMoveLeft, &CKXFRDlg::OnDBMoveLeft},
        {kMoveRight, &CKXFRDlg::OnDBMoveRight},
        {kApplyFilter, &CKXFRDlg::OnFilterApplyCheck},
        {kEntryList, &CKXFRDlg::OnTheList},
        {kVersion, &CKXFRDlg::OnVerEditButton},
        {kKindPopup, &CKXFRDlg::OnTypePopup},
        {kRename, &CKXFRDlg::OnNameSetButton},
        {kSetCategory, &CKXFRDlg::OnCategorySetButton},
        {kReturnType, &CKXFRDlg::UpdateDefinition},
        {kDeclaration, &CKXFRDlg::UpdateDefinition},
        {kParamList, &CKXFRDlg::OnParamsList},
        {kParamAdd, &CKXFRDlg::OnParamsAddBtn},
        {kParamDelete, &CKXFRDlg::OnParamsDelBtn},
        {kParamUp, &CKXFRDlg::OnParamsUpBtn},
        {kParamDown, &CKXFRDlg::OnParamsDownBtn},
        {kParamName, &CKXFRDlg::OnParamsNameEdit},
        {kParamTypePopup, &CKXFRDlg::OnParamsTypePopup},
        {kParamDescription, &CKXFRDlg::OnParamsDescEdit},
        {kNewEntry, &CKXFRDlg::OnNewItemBtn},
        {kNotes, &CKXFRDlg::OnNotesEdit},
    };
    for (const SRoute& route : kRoutes)
        if (route.fID == id)
        {
            (this->*route.fHandler)();
            return;
        }
    if (FindExportButton(id) != nullptr) OnExportButton(id);
}

// ---- What is enabled ----

void CKXFRDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(kEntryList);
    QXListBrowserCtrl* params = GetListBrowserCtrlByID(kParamList);
    const int32_t row = SelectedRow();
    const int32_t rows = list != nullptr ? list->GetRowsCount() : 0;
    // S means a row is selected, L means a translation is shown, and P means a parameter row is
    // selected.
    const bool S = row >= 0;
    const bool L = !BaseLanguage();
    const int32_t paramRow = SelectedParamRow();
    const int32_t paramRows = params != nullptr ? params->GetRowsCount() : 0;
    const bool P = paramRow >= 0;
    // The base language's fields, edited only while no translation is shown.
    const bool baseAll = !L;
    // base needs the base language, a selected row and a current entry.
    const bool base = baseAll && S && fCurrent != kNone;

    struct SRange
    {
        int32_t fFirst;
        int32_t fLast;
        bool fEnabled;
    };
    // The ranges are inclusive and use the enum's IDs: 10 and 12 are the move buttons, and 46 is
    // the parameter list. The rows marked false keep fields such as the name (28) and the category
    // (32) disabled; the rename (29) and set-category (30) buttons change them.
    const SRange ranges[] = {
        {10, 10, S && row > 0},
        {12, 12, S && row + 1 < rows},
        {15, 16, S},
        {7, 7, L},
        {94, 94, L},
        {42, 43, L && S},
        // Selectable in every language: the base language's parameter fields
        // and buttons work on the selected row.
        {46, 46, S},
        {60, 61, L && S},
        {51, 51, S && P && L},
        {57, 58, S && P && L},
        {18, 25, base},
        {27, 27, base},
        {29, 31, base},
        {33, 35, base},
        {37, 40, base},
        {47, 47, base},
        {62, 65, base},
        {67, 68, base},
        {70, 70, base},
        {72, 72, base},
        {74, 74, base},
        {76, 76, base},
        {78, 78, base},
        {80, 80, base},
        {82, 82, base},
        {84, 85, base},
        {87, 88, base},
        {92, 92, base},
        {26, 26, base && !fShown.fOldVersion.IsEmpty()},
        {36, 36, base && fShown.fType == Data::kEntryFunction},
        {48, 48, base && P},
        {53, 56, base && P},
        {49, 49, base && P && paramRow > 0},
        {50, 50, base && P && paramRow + 1 < paramRows},
        {93, 93, baseAll},
        {96, 96, baseAll},
        {28, 28, false},
        {32, 32, false},
        {71, 71, false},
        {73, 73, false},
        {75, 75, false},
        {77, 77, false},
        {79, 79, false},
        {81, 81, false},
        {83, 83, false},
        {86, 86, false},
        {89, 91, false},
    };
    for (const SRange& range : ranges)
        for (int32_t id = range.fFirst; id <= range.fLast; ++id)
            EnableControl(id, range.fEnabled);
    // Import, export and the interface export are hidden on every update, after the enabling
    // above.
    for (int32_t id : {kLocaleImport, kLocaleExport, kExportKXInterface})
        ShowControl(id, false);
}
} // namespace KXFR::UI
