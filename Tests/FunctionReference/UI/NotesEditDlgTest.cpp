// The notes editor through the scripted modal loop: line-break markers both
// ways, the access example, the guards on tags, and the caller's notes
// changed only on request.
#include "../../Framework/UI/DialogTestSupport.h"

#include "FunctionReference/UI/CNotesEditDlg.h"

#include "Framework/UI/QXListCtrls.h"

using KXFR::Data::LocaleNotesMap;
using KXFR::Data::SLocaleNote;
using KXFR::UI::CNotesEditDlg;
using StandIn::DialogScript;

namespace
{
// The dialog with its closed handlers reachable, as a caller that enables
// tag editing, adding and deleting would have it.
class OpenNotesEditDlg : public CNotesEditDlg
{
public:
    using CNotesEditDlg::CNotesEditDlg;
    // Set by a test to take over item 13's press; while it is empty, a press of 13 goes to the
    // base dispatcher like any other id.
    std::function<void(OpenNotesEditDlg&)> onPress; // item 13's press runs it

protected:
    // The base runs first so its own enabling still applies, then items 6, 13 and 14 are forced
    // on. The plain-dialog test below shows the base leaves these three disabled.
    void OnUpdateUI() override
    {
        CNotesEditDlg::OnUpdateUI();
        for (int32_t id : {6, 13, 14})
            EnableControl(id, true);
    }
    // Only item 13 with a callback set is intercepted; every other id, and 13 without a callback,
    // reaches the base handler unchanged.
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override
    {
        if (id == 13 && onPress)
            onPress(*this);
        else
            CNotesEditDlg::DispatchEvent(id, args);
    }
};

class NotesEditTest : public DialogTest
{
protected:
    // Two notes whose tags differ in letter case. Iterating the map yields angle before Scale,
    // which the choice lists and the collected tags in the tests below rely on. Scale's text holds
    // one stored marker, so display conversion shows up in its round trips.
    static LocaleNotesMap Notes()
    {
        LocaleNotesMap notes;
        notes[TXString("Scale")] = {TXString("Scale"), TXString("One[[BR]]Two"), TXString("c")};
        notes[TXString("angle")] = {TXString("angle"), TXString("In degrees"), TXString("")};
        return notes;
    }
    // Looks the dialog up by its title after the run and dereferences both lookups unchecked, so
    // the dialog must have been shown and the id must exist in it.
    StandIn::DialogItem& Item(int id) { return *Dialogs().FindByTitle("Documentation Notes")->Find(id); }
    // The std::string copy lets expectations compare against plain literals and print readably on
    // failure.
    static std::string Text(const TXString& text) { return text.GetCharPtr(); }
};

TEST_F(NotesEditTest, LineBreakMarkersBothWays)
{
    struct Case
    {
        const char* shown;
        const char* stored;
    };
    // Each break form (CRLF, LFCR, a lone CR, a lone LF) becomes exactly one marker. A doubled
    // CRLF gives two markers, so an empty line survives, and an empty text stays empty.
    const Case cases[] = {
        {"a\r\nb", "a[[BR]]b"},
        {"a\n\rb", "a[[BR]]b"},
        {"a\rb\nc", "a[[BR]]b[[BR]]c"},
        {"a\r\n\r\nb", "a[[BR]][[BR]]b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(CNotesEditDlg::ToStored(TXString(c.shown))), c.stored) << c.shown;
    // The reverse direction writes one lone CR per marker, including a trailing marker that has
    // nothing after it.
    EXPECT_EQ(Text(CNotesEditDlg::FromStored(TXString("One[[BR]]Two[[BR]]"))), "One\rTwo\r");
}

TEST_F(NotesEditTest, SelectingANoteShowsItAndItsAccessExample)
{
    LocaleNotesMap notes = Notes();
    CNotesEditDlg dialog(notes);
    // Row 1 is Scale in the sorted list. Text set on item 8 must not stick, and the text set on
    // item 10 carries a CRLF that must come back stored as one marker.
    Dialogs().QueueScript(DialogScript("Documentation Notes")
                              .Choose(4, int16_t{1})
                              .SetText(8, "typed over")
                              .SetText(10, "First\r\nSecond")
                              .OK());
    // 1 is the value RunDialogLayout returns when the dialog closes with OK.
    ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRNotesEditLocale")), 1);
    EXPECT_EQ(Item(4).choices, (std::vector<std::string>{"angle", "Scale"}));
    EXPECT_EQ(Item(6).text, "Scale");
    EXPECT_EQ(Item(8).text, "[[note:Scale]]"); // typing in the example is undone
    EXPECT_EQ(Item(12).text, "c");
    EXPECT_EQ(notes, Notes()); // untouched until asked
    // Only this call copies the dialog's notes out. The edited note gets its marker, and the note
    // that was never selected keeps its text.
    dialog.GetLocalizedNotes(notes);
    EXPECT_EQ(Text(notes[TXString("Scale")].fText), "First[[BR]]Second");
    EXPECT_EQ(Text(notes[TXString("angle")].fText), "In degrees");
}

TEST_F(NotesEditTest, FieldsFollowTheSelectionAndTagEditingStaysClosed)
{
    // Cancelled at once with nothing chosen in item 4: every field and button stays disabled, and
    // the text field is empty.
    CNotesEditDlg dialog(Notes());
    Dialogs().QueueScript(DialogScript("Documentation Notes").Cancel());
    dialog.RunDialogLayout(TXString("KXFRNotesEditLocale"));
    for (int id : {6, 8, 10, 12, 13, 14})
        EXPECT_FALSE(Item(id).enabled) << id;
    EXPECT_EQ(Item(10).text, "");

    // Choosing row 0 opens fields 8, 10 and 12, while 6, 13 and 14 stay closed in the plain
    // dialog; OpenNotesEditDlg forces those three on for the tests that need them.
    CNotesEditDlg selected(Notes());
    Dialogs().QueueScript(DialogScript("Documentation Notes").Choose(4, int16_t{0}).Cancel());
    selected.RunDialogLayout(TXString("KXFRNotesEditLocale"));
    for (int id : {8, 10, 12})
        EXPECT_TRUE(Item(id).enabled) << id;
    for (int id : {6, 13, 14})
        EXPECT_FALSE(Item(id).enabled) << id;
}

TEST_F(NotesEditTest, CancelLeavesTheCallersNotes)
{
    LocaleNotesMap notes = Notes();
    CNotesEditDlg dialog(notes);
    Dialogs().QueueScript(
        DialogScript("Documentation Notes").Choose(4, int16_t{0}).SetText(10, "changed").Cancel());
    // Cancel returns 2, and the caller's map stays as built even though item 10 was edited.
    EXPECT_EQ(dialog.RunDialogLayout(TXString("KXFRNotesEditLocale")), 2);
    EXPECT_EQ(notes, Notes());
}

TEST_F(NotesEditTest, DeleteTakesTheNoteOnlyOnTheAffirmativeAnswer)
{
    struct Case
    {
        int16_t answer;
        std::vector<std::string> left;
    };
    // Answer 1 to the delete question removes the chosen note (angle, row 0) and leaves no
    // selection (-1). Answer 2 keeps both notes, and row 0 stays selected.
    for (const Case& c : {Case{1, {"Scale"}}, Case{2, {"angle", "Scale"}}})
    {
        SCOPED_TRACE(c.answer);
        OpenNotesEditDlg dialog(Notes());
        Dialogs().QueueScript(
            DialogScript("Documentation Notes").Choose(4, int16_t{0}).Press(14).AnswerAlert(c.answer).OK());
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRNotesEditLocale")), 1);
        LocaleNotesMap notes;
        dialog.GetLocalizedNotes(notes);
        std::vector<std::string> left;
        for (const auto& entry : notes)
            left.push_back(Text(entry.first));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Item(4).choices, c.left);
        EXPECT_EQ(Item(4).selected, c.answer == 1 ? -1 : 0);
    }
}

TEST_F(NotesEditTest, AddingRefusesEmptyAndTakenTags)
{
    OpenNotesEditDlg dialog(Notes());
    // Routes item 13's press to OnAddBtn, so adding runs through the dialog's own method rather
    // than a copy of it.
    dialog.onPress = [](OpenNotesEditDlg& self) { self.OnAddBtn(); };
    Dialogs().QueueScript(DialogScript("Documentation Notes").Press(13).OK());
    // The new tag's dialog is asked again after each refusal.
    Dialogs().QueueScript(DialogScript().SetText(5, "").OK());
    // SCALE is refused although only Scale exists, so the taken-tag check ignores case.
    Dialogs().QueueScript(DialogScript().SetText(5, "SCALE").OK());
    // Offset is accepted, which ends the repeated asking; no further tag-dialog script is needed.
    Dialogs().QueueScript(DialogScript().SetText(5, "Offset").OK());
    ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRNotesEditLocale")), 1);
    const auto& alerts = Dialogs().Alerts();
    // One alert for each refusal and none for the accepted tag.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "A note needs a tag.");
    EXPECT_EQ(alerts[1].text, "A note with this tag exists already.");
    // The new tag sorts between angle and Scale, so it becomes the selection at index 1 and its
    // access example is shown.
    EXPECT_EQ(Item(4).choices, (std::vector<std::string>{"angle", "Offset", "Scale"}));
    EXPECT_EQ(Item(4).selected, 1);
    EXPECT_EQ(Item(8).text, "[[note:Offset]]");
    LocaleNotesMap notes;
    dialog.GetLocalizedNotes(notes);
    // A new note holds only its tag, with its other two texts empty, while the existing notes keep
    // their texts.
    EXPECT_EQ(notes[TXString("Offset")], (SLocaleNote{TXString("Offset"), TXString(), TXString()}));
    EXPECT_EQ(Text(notes[TXString("Scale")].fText), "One[[BR]]Two");

    // Cancelling the tag dialog adds nothing, even though the main dialog then closes with OK.
    OpenNotesEditDlg cancelled(Notes());
    cancelled.onPress = [](OpenNotesEditDlg& self) { self.OnAddBtn(); };
    Dialogs().QueueScript(DialogScript("Documentation Notes").Press(13).OK());
    Dialogs().QueueScript(DialogScript().Cancel());
    ASSERT_EQ(cancelled.RunDialogLayout(TXString("KXFRNotesEditLocale")), 1);
    // notes still holds the first dialog's three entries at this point, so the equality also shows
    // that GetLocalizedNotes replaces the map rather than merging into it.
    cancelled.GetLocalizedNotes(notes);
    EXPECT_EQ(notes, Notes());
}

TEST_F(NotesEditTest, RenamingKeepsTheNoteAndNeverOverwritesAnother)
{
    struct Case
    {
        const char* tag;
        std::vector<std::string> tags;
        const char* alert; // nullptr: none
    };
    // Each case chooses row 1 (Scale) and types the tag into item 6. Angle clashes with angle when
    // case is ignored, while SCALE is Scale's own tag and is taken as a rename.
    const Case cases[] = {
        {"Zoom", {"angle", "Zoom"}, nullptr},
        {"SCALE", {"angle", "SCALE"}, nullptr}, // its own tag in another case
        {"Angle", {"angle", "Scale"}, "A note with this tag exists already."},
        {"", {"angle", "Scale"}, "A note needs a tag."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // Alerts accumulate across the cases, so only the growth from this baseline is checked.
        const std::size_t alerts = Dialogs().Alerts().size();
        OpenNotesEditDlg dialog(Notes());
        Dialogs().QueueScript(
            DialogScript("Documentation Notes").Choose(4, int16_t{1}).SetText(6, c.tag).OK());
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRNotesEditLocale")), 1);
        LocaleNotesMap notes;
        dialog.GetLocalizedNotes(notes);
        std::vector<std::string> tags;
        for (const auto& entry : notes)
            tags.push_back(Text(entry.second.fTag));
        EXPECT_EQ(tags, c.tags);
        // c.tags[1] is the renamed note's tag, or the kept one, so the note's text must have
        // followed the rename.
        EXPECT_EQ(Text(notes[TXString(c.tags[1].c_str())].fText), "One[[BR]]Two");
        EXPECT_EQ(Text(notes[TXString("angle")].fText), "In degrees");
        if (c.alert == nullptr)
        {
            EXPECT_EQ(Dialogs().Alerts().size(), alerts);
        }
        else
        {
            ASSERT_EQ(Dialogs().Alerts().size(), alerts + 1);
            EXPECT_EQ(Dialogs().Alerts().back().text, c.alert);
            EXPECT_EQ(Item(6).text, "Scale"); // the refused tag is put back
        }
    }
}

// The database's notes map goes through the same constructor. GetData replaces the destination's
// contents, so the stray Other entry disappears, and the stored marker passes through display and
// back unchanged.
TEST_F(NotesEditTest, DatabaseNotesReadBackTheSameWay)
{
    KXFR::Data::CItemsProvider::NotesMap notes;
    notes[TXString("Units")] = {TXString("Units"), TXString("mm[[BR]]in"), TXString("")};
    CNotesEditDlg dialog(notes);
    KXFR::Data::CItemsProvider::NotesMap back;
    back[TXString("Other")] = {};
    dialog.GetData(back);
    EXPECT_EQ(back, notes);
}
} // namespace
