/*
 * A notes editor dialog working on a map of note texts keyed by tag. The constructors copy locale
 * notes or provider notes into fNotes, turning the stored break marker back into line ends, and
 * GetLocalizedNotes or GetData write fNotes back out with line ends turned into the marker. The
 * tag list is rebuilt from fNotes. Picking a tag loads its texts into the edit boxes, and each
 * edit event writes a box's text back into the selected note. Renaming and adding refuse an empty
 * tag or one already taken, though OnUpdateUI keeps the tag box and the add and delete buttons
 * disabled.
 */
#include "CNotesEditDlg.h"

#include "UIStrings.h"

#include "Framework/UI/CStandardEditTextBoxDlg.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXTextCtrls.h"

namespace KXFR::UI
{
namespace
{
constexpr short kNotesLayout = 22002;
constexpr short kNotesStrings = 22002;
constexpr short kDeleteQuestion = 29;
constexpr short kNewNoteTitle = 30;
constexpr short kNewNotePrompt = 32;
constexpr short kTagTaken = 33;
constexpr short kTagEmpty = 34;

enum : int32_t
{
    kTagList = 4,
    kTagEdit = 6,
    kExampleEdit = 8,
    kTextEdit = 10,
    kCommentEdit = 12,
    kAddButton = 13,
    kDeleteButton = 14,
};

const char kBreakMarker[] = "[[BR]]";

void Refuse(short index)
{
    QXFC::QXUI::QXDialog::AlertInform(LoadString(kNotesStrings, index), TXString(), false);
}
} // namespace

TXString CNotesEditDlg::ToStored(const TXString& text)
{
    TXString stored(text);
    // Pairs are replaced before single characters, so "a\r\nb" becomes "a[[BR]]b" with one marker
    // rather than two.
    for (const char* lineEnd : {"\r\n", "\n\r", "\r", "\n"})
        stored.Replace(lineEnd, kBreakMarker);
    return stored;
}

TXString CNotesEditDlg::FromStored(const TXString& text)
{
    TXString shown(text);
    // Every marker comes back as "\r", so a note stored from "a\nb" shows as "a\rb": the round
    // trip leaves all line ends as "\r".
    shown.Replace(kBreakMarker, "\r");
    return shown;
}

template <class Note, class Map> void CNotesEditDlg::Fill(const Map& notes)
{
    // The map's key becomes the fNotes key, while the tag field is copied from the note itself.
    for (const auto& [tag, note] : notes)
        fNotes[tag] = {note.fTag, FromStored(note.fText), FromStored(note.fComment)};
}

template <class Note, class Map> void CNotesEditDlg::Give(Map& notes) const
{
    // Cleared first, so notes deleted or renamed in the dialog do not linger in the caller's map
    // under their old tags.
    notes.clear();
    for (const auto& [tag, note] : fNotes)
    {
        Note stored;
        stored.fTag = note.fTag;
        stored.fText = ToStored(note.fText);
        stored.fComment = ToStored(note.fComment);
        notes[tag] = stored;
    }
}

CNotesEditDlg::CNotesEditDlg(const Data::LocaleNotesMap& notes)
{
    Fill<Data::SLocaleNote>(notes);
}

CNotesEditDlg::CNotesEditDlg(const Data::CItemsProvider::NotesMap& notes)
{
    Fill<Data::SNote>(notes);
}

void CNotesEditDlg::GetLocalizedNotes(Data::LocaleNotesMap& notes) const
{
    Give<Data::SLocaleNote>(notes);
}

void CNotesEditDlg::GetData(Data::CItemsProvider::NotesMap& notes) const
{
    Give<Data::SNote>(notes);
}

bool CNotesEditDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kNotesLayout);
}

void CNotesEditDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    RebuildTheList();
}

void CNotesEditDlg::OnDDXInitialize()
{
}

void CNotesEditDlg::OnUpdateUI()
{
    // Tag editing, adding and deleting stay closed to the user.
    for (int32_t id : {kTagEdit, kAddButton, kDeleteButton})
        EnableControl(id, false);
    TXString tag;
    const bool selected = SelectedTag(tag);
    for (int32_t id : {kExampleEdit, kTextEdit, kCommentEdit})
        EnableControl(id, selected);
    QXDialog::OnUpdateUI();
}

void CNotesEditDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (id)
    {
    case kTagList:
        OnList();
        break;
    case kTagEdit:
        OnNoteTagEdit();
        break;
    case kExampleEdit:
        OnNoteAccessExmpEdit();
        break;
    case kTextEdit:
        OnNoteTextEdit();
        break;
    case kCommentEdit:
        OnCommentEdit();
        break;
    case kAddButton:
        OnAddBtn();
        break;
    case kDeleteButton:
        OnDelBtn();
        break;
    default:
        break;
    }
}

bool CNotesEditDlg::SelectedTag(TXString& tag) const
{
    // The control lookup is not const, so it is called through a non-const pointer to this dialog.
    auto* self = const_cast<CNotesEditDlg*>(this);
    QXFC::QXUI::QXListBoxCtrl* list = self->GetListBoxCtrlByID(kTagList);
    if (list == nullptr) return false;
    const int32_t row = list->GetSelectedIndex();
    // A negative index means no row is selected; tag is then left unchanged.
    if (row < 0) return false;
    list->GetItemText(static_cast<uint32_t>(row), tag);
    return true;
}

void CNotesEditDlg::RebuildTheList()
{
    QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kTagList);
    if (list == nullptr) return;
    TXString remembered;
    // The selected tag is read before Clear empties the list, then matched case-insensitively
    // while rows are added back in fNotes order.
    const bool hadSelection = SelectedTag(remembered);
    list->Clear();
    uint32_t row = 0;
    for (const auto& entry : fNotes)
    {
        list->AddItem(entry.first, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
        if (hadSelection && entry.first.CompareNoCase(remembered) == 0) list->SelectIndex(row);
        ++row;
    }
}

void CNotesEditDlg::ChangeSelection(const TXString& tag)
{
    const auto found = fNotes.find(tag);
    // An unknown tag leaves the edit boxes as they were.
    if (found == fNotes.end()) return;
    if (auto* edit = GetEditTextCtrlByID(kTagEdit)) edit->SetText255(found->second.fTag);
    if (auto* edit = GetEditTextCtrlByID(kTextEdit)) edit->SetMultilineText(found->second.fText);
    if (auto* edit = GetEditTextCtrlByID(kCommentEdit)) edit->SetMultilineText(found->second.fComment);
    SetAccessExample(tag);
}

void CNotesEditDlg::SetAccessExample(const TXString& tag)
{
    if (fNotes.find(tag) == fNotes.end()) return;
    TXString example;
    // For the tag Intro the example reads "[[note:Intro]]".
    example << "[[note:" << tag << "]]";
    if (auto* edit = GetEditTextCtrlByID(kExampleEdit)) edit->SetText255(example);
}

void CNotesEditDlg::OnList()
{
    TXString tag;
    if (SelectedTag(tag) && fNotes.find(tag) != fNotes.end()) ChangeSelection(tag);
}

void CNotesEditDlg::OnNoteAccessExmpEdit()
{
    TXString tag;
    if (SelectedTag(tag)) SetAccessExample(tag);
}

void CNotesEditDlg::OnNoteTextEdit()
{
    TXString tag;
    if (!SelectedTag(tag)) return;
    const auto found = fNotes.find(tag);
    auto* edit = GetEditTextCtrlByID(kTextEdit);
    if (found != fNotes.end() && edit != nullptr) edit->GetMultilineText(found->second.fText);
}

void CNotesEditDlg::OnCommentEdit()
{
    TXString tag;
    if (!SelectedTag(tag)) return;
    const auto found = fNotes.find(tag);
    auto* edit = GetEditTextCtrlByID(kCommentEdit);
    if (found != fNotes.end() && edit != nullptr) edit->GetMultilineText(found->second.fComment);
}

void CNotesEditDlg::OnNoteTagEdit()
{
    TXString tag;
    if (!SelectedTag(tag)) return;
    const auto found = fNotes.find(tag);
    QXFC::QXUI::QXEditTextCtrl* edit = GetEditTextCtrlByID(kTagEdit);
    if (found == fNotes.end() || edit == nullptr) return;
    TXString newTag;
    edit->GetText255(newTag);
    // An empty tag would be written as an empty element and lost on reading;
    // another note's tag would overwrite that note.
    const auto other = fNotes.find(newTag);
    // Finding the note's own tag is allowed, so confirming an unchanged name passes.
    if (newTag.IsEmpty() || (other != fNotes.end() && other != found))
    {
        Refuse(newTag.IsEmpty() ? kTagEmpty : kTagTaken);
        // On refusal the box shows the note's current tag again.
        edit->SetText255(found->second.fTag);
        return;
    }
    // The note is copied before erase invalidates found, then stored again under the new key.
    SNoteTexts note = found->second;
    note.fTag = newTag;
    fNotes.erase(found);
    fNotes[newTag] = note;
    if (QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kTagList))
    {
        const int32_t row = list->GetSelectedIndex();
        // Renaming the selected row first lets RebuildTheList find newTag as the remembered
        // selection and select it again.
        if (row >= 0) list->SetItemText(static_cast<uint32_t>(row), newTag);
    }
    RebuildTheList();
    SetAccessExample(newTag);
}

void CNotesEditDlg::OnAddBtn()
{
    TXString tag = LoadString(kNotesStrings, kNewNoteTitle);
    // Asks again, with the last typed text filled in, until the tag is unique and not empty or the
    // user cancels.
    for (;;)
    {
        QXFC::QXUI::CStandardEditTextBoxDlg ask(LoadString(kNotesStrings, kNewNoteTitle),
                                                LoadString(kNotesStrings, kNewNotePrompt), tag,
                                                LoadString(kNotesStrings, 1), LoadString(kNotesStrings, 2));
        // An empty answer is let through so the loop can tell the user why it is refused.
        ask.SetAllowEmptyResult(true);
        if (ask.RunDialogLayout(TXString("NotesEditAdd")) != 1) return;
        tag = ask.GetValue();
        if (tag.IsEmpty())
            Refuse(kTagEmpty);
        else if (fNotes.find(tag) != fNotes.end())
            Refuse(kTagTaken);
        else
            break;
    }
    fNotes[tag] = {tag, TXString(), TXString()};
    RebuildTheList();
    if (QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kTagList))
    {
        const int32_t row = list->GetItemIndex(tag);
        // Clears whatever RebuildTheList selected again, so only the new note's row ends up
        // selected.
        list->DeselectAll();
        if (row >= 0) list->SelectIndex(static_cast<uint32_t>(row));
    }
    ChangeSelection(tag);
}

void CNotesEditDlg::OnDelBtn()
{
    const TXString none;
    // Only a result of 1 goes on to delete.
    if (AlertQuestion(LoadString(kNotesStrings, kDeleteQuestion), none, QXFC::QXUI::eDialogButtonNone, none,
                      none, none, none) != 1)
        return;
    TXString tag;
    // The selection is checked after the question, so with no row selected nothing is deleted.
    if (!SelectedTag(tag)) return;
    fNotes.erase(tag);
    // Deselecting before the rebuild leaves no remembered tag, so no row is selected afterwards.
    if (QXFC::QXUI::QXListBoxCtrl* list = GetListBoxCtrlByID(kTagList)) list->DeselectAll();
    RebuildTheList();
}
} // namespace KXFR::UI
