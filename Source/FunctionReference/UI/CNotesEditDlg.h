// The editor of documentation notes: short texts known by a tag that
// reference texts pull in with "[[note:TAG]]". It edits a working copy; in it
// line breaks are real, in the stored notes they are "[[BR]]".
#pragma once

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/LocaleRecords.h"

#include "Framework/UI/QXDialog.h"

#include <map>

namespace KXFR::UI
{
class CNotesEditDlg : public QXFC::QXUI::QXDialog
{
public:
    explicit CNotesEditDlg(const Data::LocaleNotesMap& notes);
    explicit CNotesEditDlg(const Data::CItemsProvider::NotesMap& notes);
    ~CNotesEditDlg() override = default;

    // Empty the map, then fill it with the working copy in the stored form.
    void GetLocalizedNotes(Data::LocaleNotesMap& notes) const;
    void GetData(Data::CItemsProvider::NotesMap& notes) const;

    // Line breaks of every kind as "[[BR]]", and back as "\r".
    static TXString ToStored(const TXString& text);
    static TXString FromStored(const TXString& text);

    // The handlers, as their controls' events run them.
    void OnList();
    void OnNoteTagEdit();
    void OnNoteAccessExmpEdit();
    void OnNoteTextEdit();
    void OnCommentEdit();
    void OnAddBtn();
    void OnDelBtn();

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    struct SNoteTexts
    {
        TXString fTag;
        TXString fText;
        TXString fComment;
    };
    using NotesMap = std::map<TXString, SNoteTexts, Data::CNoCaseLess>;

    void RebuildTheList();
    void ChangeSelection(const TXString& tag);
    void SetAccessExample(const TXString& tag);
    // The tag of the list's selected row; false when none is selected.
    bool SelectedTag(TXString& tag) const;
    template <class Note, class Map> void Fill(const Map& notes);
    template <class Note, class Map> void Give(Map& notes) const;

    NotesMap fNotes;
};
} // namespace KXFR::UI
