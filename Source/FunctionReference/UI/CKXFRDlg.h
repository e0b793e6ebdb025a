// The reference editor: the entries of a loaded database in a list narrowed
// by a category and the filter, the selected entry's fields, the language of
// the translated texts, the translated notes and the four exports. Moving to
// another entry, language, filter or category, an export and OK first write
// the controls back into the entry; the database file is never written here.
#pragma once

#include "FunctionReference/Data/CFunctionFilter.h"
#include "FunctionReference/Data/EntryKinds.h"

#include "Framework/UI/QXDialog.h"

#include <cstddef>
#include <cstdint>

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
    // Saves the current entry when there is one.
    void SaveCurrent();
    // The entry row selected in the list, or -1.
    int32_t SelectedRow();
    int32_t SelectedParamRow();
    bool BaseLanguage() const { return fLocaleRow <= 0; }
    Data::ELocale SelectedLocale();
    // Swaps parameter rows `row` and `row + step` and selects the moved one.
    void MoveParam(int32_t step);
    static TXString EntryName(const TXString& stored);

    // Bound variables.
    short fLocaleRow = 0;
    short fCategoryRow = 0;
    unsigned char fApplyFilter = 0;
    TXString fVersion;
    short fType = 0;
    TXString fChangedDate;
    TXString fOldVersion;
    short fOldVersionMode = 0;
    TXString fName;
    TXString fCategory;
    TXString fReturnType;
    TXString fShortDescription;
    TXString fDescription;
    TXString fParamName;
    short fParamType = 0;
    TXString fParamDescription;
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

    Data::CItemsProvider& fProvider;
    std::size_t fCurrent = kNone;
    Data::CFunctionFilter fFilter;
    TXString fSeparator;
};
} // namespace KXFR::UI
