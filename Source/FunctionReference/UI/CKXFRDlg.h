// The reference editor: the entries of a loaded database in a list narrowed
// by a category and the filter, the selected entry's fields, the language of
// the translated texts, the translated notes and the four exports. Moving to
// another entry, language, filter or category, an export and OK first write
// the controls back into the entry; the database file is never written here.
#pragma once

#include "FunctionReference/Data/CFunctionFilter.h"
#include "FunctionReference/Data/EntryKinds.h"
#include "FunctionReference/Data/NameRefusal.h"

#include "Framework/UI/QXDialog.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KXFR::Data
{
class CItemsProvider;
}

namespace KXFR::UI
{
class CKXFRDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // One row of the parameter list.
    struct SParamRow
    {
        TXString fName;
        TXString fType; // the type's display text
        TXString fDescription;

        bool operator==(const SParamRow&) const = default;
    };

    explicit CKXFRDlg(Data::CItemsProvider& provider);
    ~CKXFRDlg() override;

    std::size_t GetCurrentIndex() const { return fCurrent; }
    const Data::CFunctionFilter& GetFilter() const { return fFilter; }

    // Entry editing (CKXFRDlgEntry.cpp).
    void LoadItem(std::size_t index);
    bool SaveItem(std::size_t index);
    bool SaveItemWithError(std::size_t index);
    // Line breaks as "[[BR]]" (toStored) or the markers as "\r".
    static void UpdateNewLines(TXString& text, bool toStored);
    void UpdateDefinition();
    // From the dialog's variables and parameter rows, not the stored entry.
    TXString GetDefinition() const;
    TXString GetDefinitionParams() const;
    TXString GetCPrototype() const;
    void FillParamsInfo();

    // The list and its popups.
    bool SelectInTheList(std::size_t index);
    void RebuildTheList(std::size_t target);
    void RebuildCategoryPopup();
    void UpdateLocalePopup();
    void UpdateDBEnumString();

    // The handlers their controls' events run.
    void OnLocalePopup();
    void OnLocaleImport();
    void OnLocaleExport();
    void OnCategoryPopup();
    void OnDBMoveLeft();
    void OnDBMoveRight();
    void OnFilterApplyCheck();
    void OnTheList();
    void OnVerEditButton();
    void OnTypePopup();
    void OnNameSetButton();
    void OnCategorySetButton();
    void OnNewItemBtn();
    void OnNotesEdit();
    void OnParamsList();
    void OnParamsAddBtn();
    void OnParamsDelBtn();
    void OnParamsUpBtn();
    void OnParamsDownBtn();
    void OnParamsNameEdit();
    void OnParamsTypePopup();
    void OnParamsDescEdit();
    void OnRetTypeEdit() { UpdateDefinition(); }
    void OnDefinitionEdit() { UpdateDefinition(); }
    void OnObsoleteVerButton() {}
    void OnObsoleteVerPopoup() {}
    // The export buttons: one road, the button's row deciding the export.
    void OnExportButton(int32_t button);

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnDefaultButtonEvent() override;
    void OnCancelButtonEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    // The entry's fields as the controls show them: LoadItem keeps what it
    // showed, and only what differs from that is written back.
    struct SShown
    {
        TXString fVersion;
        short fType = 0;
        TXString fOldVersion;
        short fOldVersionMode = 0;
        TXString fName;
        TXString fCategory;
        TXString fReturnType;
        TXString fShortDescription;
        TXString fDescription;
        TXString fResult;
        TXString fSeeAlso;
        TXString fComments;
        TXString fExample;
        TXString fID;
        TXString fIDName;
        TXString fIDOverride;
        TXString fModernName;
        TXString fSpecialOverride;
        TXString fInternalName;
        unsigned char fImplemented = 0;
        TXString fUseRoutineSelector;
        short fImplementationDetail = 0;
        unsigned char fLowLevel = 0;
        unsigned char fExcessiveAbbreviation = 0;
        unsigned char f3DPlacement = 0;
        unsigned char fDocumentationNeedsAttention = 0;
        std::vector<SParamRow> fParams;

        bool operator==(const SShown&) const = default;
    };
    SShown Shown();
    std::vector<SParamRow> ParamRows();
    // The controls differ from what LoadItem showed.
    bool EntryEdited();
    // Cleans a name typed for entry `except` (none: a new entry); false, with
    // an alert saying why, when it cannot be given.
    bool AcceptName(const TXString& typed, std::size_t except, TXString& cleaned);
    // True when nothing is refused; otherwise false after an alert saying why
    // `name` cannot be given to an entry (or a parameter), naming `other`, the
    // entry or parameter that has it.
    bool TellNameRefusal(Data::ENameRefusal refused, bool parameter, const TXString& name,
                         const TXString& other);
    // Tells the user about entries whose names differ only in letter case.
    void ReportCaseTwins();

    // Saves the current entry when there is one.
    void SaveCurrent();
    // Checks the name typed into the parameter row the name field edits, once
    // the user goes on (another row, a row button, another entry, OK): false,
    // after an alert saying why, when it is refused, and the row has its name
    // back. Typing passes through names that are refused ("do" on the way to
    // "doFill"), so no keystroke is refused.
    bool CommitParamName();
    // Tells why a parameter row cannot take the type it was given: the names
    // it would write, and `other`, the row that writes one already (none for
    // a refusal of another kind).
    void TellTypeRefusal(Data::ENameRefusal refused, const SParamRow& row, const SParamRow& other);

    // The entry row selected in the list, or -1.
    int32_t SelectedRow();
    int32_t SelectedParamRow();
    // The language the shown texts are in: the popup's row until it is switched.
    bool BaseLanguage() const { return fLocaleRow <= 0; }
    Data::ELocale SelectedLocale();
    // Swaps parameter rows `row` and `row + step` and selects the moved one.
    void MoveParam(int32_t step);
    static TXString EntryName(const TXString& stored);

    // Bound variables: the entry's fields, then the dialog's own.
    SShown fShown; // its parameter rows live in the list
    short fLocaleRow = 0;
    short fCategoryRow = 0;
    unsigned char fApplyFilter = 0;
    TXString fChangedDate;
    TXString fParamName;
    short fParamType = 0;
    TXString fParamDescription;

    Data::CItemsProvider& fProvider;
    std::size_t fCurrent = kNone;
    Data::CFunctionFilter fFilter;
    TXString fSeparator;
    // What LoadItem showed: the entry, the language its texts are in, and the fields.
    std::size_t fLoadedIndex = kNone;
    Data::ELocale fLoadedLocale = 0;
    SShown fLoaded;
    // The parameter row the name field edits (-1: none) and the name it had
    // when the field took it: typing goes into the row, the name is checked
    // when the user goes on.
    int32_t fNamedRow = -1;
    TXString fNameBefore;
    // Something reached the database or its translations in this session.
    bool fEdited = false;
};
} // namespace KXFR::UI
