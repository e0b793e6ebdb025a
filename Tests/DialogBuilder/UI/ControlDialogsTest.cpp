// The control object's palette buttons run the dialogs that edit its record,
// played from dialog scripts through the module's entry.
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Extensions/CExtObjects.h"
#include "DialogBuilder/UI/CAlignmentDlg.h"
#include "DialogBuilder/UI/CCommonSettingsDialog.h"
#include "DialogBuilder/UI/CListBrowserPresDlg.h"
#include "DialogBuilder/UI/CListPresDlg.h"
#include "Quadrix/ExtensionEvents.h"

using DialogBuilder::Controls::CDBControl;
using DialogBuilder::UI::CAlignmentDlg;
using DialogBuilder::UI::CCommonSettingsDialog;
using StandIn::DialogScript;

namespace
{
// Short names for the settings and alignment dialog item IDs used in the scripts below.
enum : int32_t
{
    kAlignList = CCommonSettingsDialog::kAlignmentsList,
    kAdd = CCommonSettingsDialog::kAddAlignment,
    kEdit = CCommonSettingsDialog::kEditAlignment,
    kDelete = CCommonSettingsDialog::kDeleteAlignment,
    kUp = CCommonSettingsDialog::kAlignmentUp,
    kDown = CCommonSettingsDialog::kAlignmentDown,
    kGroup = CAlignmentDlg::kGroupEdit,
    kEdge = CAlignmentDlg::kEdgePulldown,
    kMode = CAlignmentDlg::kModePulldown,
};
} // namespace

// Each test creates a control object and queues one dialog script per dialog the button will open,
// in the order they open, then presses a palette button. Button 1 opens the common settings dialog
// and button 2 the presentation dialog.
class ControlDialogsTest : public BuilderTest
{
protected:
    // Presses palette button 1 or 2 of the control as the host does.
    void PressButton(Handle control, intptr_t button)
    {
        // The hit goes through a freshly created control extension, with the control handle and
        // the button number as arguments, and the extension is destroyed right after.
        auto* extension = host.Extensions().Create(DialogBuilder::CExtObjDBControl::_GetIID());
        ASSERT_NE(extension, nullptr);
        host.Extensions().Send(*extension, Quadrix::Extension::kParametricAction_ObjectUIButtonHit,
                               reinterpret_cast<intptr_t>(control), button);
        host.Extensions().Destroy(*extension);
        Enter();
    }
    // The control's alignments as "group/edge/mode" joined with " ".
    std::string Alignments(Handle h)
    {
        // Reads the record through a fresh CDBControl; for the encoding "1|0|0;2|1|1;" this yields
        // "1/0/0 2/1/1".
        CDBControl control(h);
        control.Init();
        std::string out;
        for (const auto& a : control.GetCommonData()->fAlignments)
            out += (out.empty() ? "" : " ") + std::string(a.name.GetCharPtr()) + "/" +
                   std::to_string(static_cast<int>(a.edge)) + "/" + std::to_string(static_cast<int>(a.mode));
        return out;
    }
    void SetAlignments(Handle h, const char* encoded)
    {
        CDBControl control(h);
        control.Init();
        // GetCommonData gives a const pointer, so the cast is needed to decode in place;
        // SaveParameters then writes the decoded list back to the handle.
        const_cast<DialogBuilder::Controls::CControlData*>(control.GetCommonData())
            ->DecodeAlignments(encoded);
        control.SaveParameters();
    }
    StandIn::DialogItem* Item(int16_t resource, int32_t id)
    {
        // Returns the item from the first layout built from the resource, so when a resource is
        // built more than once only its first run is seen.
        for (StandIn::DialogLayout* layout : host.Dialogs().Layouts())
            if (layout->resource == resource) return layout->Find(id);
        return nullptr;
    }
    // Counts across the whole test, not per loop round.
    std::size_t Built(int16_t resource) { return host.Dialogs().LayoutsBuiltFrom(resource); }
};

TEST_F(ControlDialogsTest, AlignmentEditsAreWrittenBackOnOKOnly)
{
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const Handle h = Control("kCheckBox", 0, 0, "box");
        SetAlignments(h, "1|0|0;2|1|1;");
        auto& dialogs = host.Dialogs();
        DialogScript settings;
        // Trace on the rows [1, 2]: the adds append #w/3/1 and then 4/0/0, and the edit turns row
        // 0 into $v. The delete drops 2, Up gives [$v, 4, #w] and Down on row 0 gives [4, $v, #w].
        settings
            .Press(kAdd) // opens the alignment dialog below: (3, 1)
            .Press(kAdd) // and again, taken unchanged
            .ListBrowserEvent(kAlignList, 1, 0, 0)
            .Press(kEdit) // "1" becomes "$v"
            .ListBrowserEvent(kAlignList, 1, 1, 0)
            .Press(kDelete)
            .AnswerAlert(1) // "2" goes
            .ListBrowserEvent(kAlignList, 1, 2, 0)
            .Press(kUp) // the last added moves above the first added
            .ListBrowserEvent(kAlignList, 1, 0, 0)
            .Press(kDown);
        // The nested alignment dialogs run the same either way; only OK stores their result, so
        // Cancel leaves the two rows set above.
        ok ? settings.OK() : settings.Cancel();
        dialogs.QueueScript(settings);
        // Alignment scripts are taken in the order the dialogs open: first add, second add, then
        // the edit.
        dialogs.QueueScript(DialogScript().SetText(kGroup, "#w").Choose(kEdge, 3).Choose(kMode, 1).OK());
        dialogs.QueueScript(DialogScript().OK());
        dialogs.QueueScript(DialogScript().SetText(kGroup, "$v").OK());
        PressButton(h, 1);
        EXPECT_EQ(Alignments(h), ok ? "4/0/0 $v/0/0 #w/3/1" : "1/0/0 2/1/1");
        // Every queued script is consumed in both rounds.
        EXPECT_EQ(dialogs.PendingScripts(), 0u);
        // The settings layout count is cumulative: one after the OK round, two after the Cancel
        // round.
        EXPECT_EQ(Built(13110), ok ? 1u : 2u);
    }
    // One layout per alignment dialog run: two adds and an edit in each round.
    EXPECT_EQ(Built(13120), 6u);
    // The first layout built in the test is the settings dialog of the OK round.
    EXPECT_EQ(host.Dialogs().Layouts().front()->contextualHelpID, "DBShowCommonSettings");
}

TEST_F(ControlDialogsTest, ButtonsFollowTheSelectedRow)
{
    struct Case
    {
        const char* what;
        int32_t row; // clicked before OK; -1 none
        bool edit, up, down;
    } cases[] = {
        {"no row", -1, false, false, false},
        {"first row", 0, true, false, true},
        {"last row", 2, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Handle h = Control("kCheckBox", 0, 0, "box");
        SetAlignments(h, "1|0|0;2|0|0;3|0|0;");
        DialogScript settings;
        // Without a row click nothing is selected, and Edit, Delete, Up and Down are all disabled;
        // Up is disabled on the first row and Down on the last of the three.
        if (c.row >= 0) settings.ListBrowserEvent(kAlignList, 1, c.row, 0);
        host.Dialogs().QueueScript(settings.OK());
        PressButton(h, 1);
        const auto& layouts = host.Dialogs().Layouts();
        // No alignment dialog opens here, so the last layout is this round's settings dialog.
        const StandIn::DialogLayout* layout = layouts.back();
        EXPECT_EQ(layout->Find(kEdit)->enabled, c.edit);
        EXPECT_EQ(layout->Find(kDelete)->enabled, c.edit);
        EXPECT_EQ(layout->Find(kUp)->enabled, c.up);
        EXPECT_EQ(layout->Find(kDown)->enabled, c.down);
    }
}

TEST_F(ControlDialogsTest, CommonItemGroupFollowsTheKindsDescriptor)
{
    // Of these kinds, only the text, list and tree kinds get the common item group enabled.
    const std::pair<const char*, bool> kinds[] = {
        {"kCheckBox", false},   {"kPushButton", false}, {"kSlider", false}, {"kImagePanel", false},
        {"kEditTextBox", true}, {"kStaticText", true},  {"kListBox", true}, {"kTreeControl", true}};
    for (const auto& [kind, enabled] : kinds)
    {
        SCOPED_TRACE(kind);
        const Handle h = Control(kind, 0, 0, "c");
        // Cancel suffices, as only the item state the dialog opened with is checked.
        host.Dialogs().QueueScript(DialogScript().Cancel());
        PressButton(h, 1);
        EXPECT_EQ(host.Dialogs().Layouts().back()->Find(CCommonSettingsDialog::kCommonItemGroup)->enabled,
                  enabled);
    }
}

TEST_F(ControlDialogsTest, RefusedEntriesAlertNameTheFieldAndKeepTheDialogOpen)
{
    Control("kCheckBox", 100, 0, "taken");
    const Handle h = Control("kCheckBox", 0, 0, "box");
    auto& dialogs = host.Dialogs();
    // Bad names, each refused with an alert; then a good one.
    DialogScript settings;
    // Each refused OK raises an alert, and answering it leaves the dialog open, so the next
    // SetText edits the same dialog. "TAKEN" is refused although the existing name is "taken" in
    // lower case.
    for (const char* bad : {"TAKEN", "a-b", "OK", "Cancel"})
        settings.SetText(CCommonSettingsDialog::kNameEdit, bad).OK().AnswerAlert(0);
    // IDs the resource forms cannot hold, refused before they could wrap.
    for (const char* bad : {"3", "-7", "32768", "2147483647"})
        settings.SetText(CCommonSettingsDialog::kIDEdit, bad).OK().AnswerAlert(0);
    // The upper bound itself is accepted.
    settings.SetText(CCommonSettingsDialog::kIDEdit, "32767");
    // Add opens the alignment dialog, which takes the script queued next. The name with a space is
    // stored as "fresh_name" once the final OK is accepted.
    settings.Press(kAdd).SetText(CCommonSettingsDialog::kNameEdit, "fresh name").OK();
    dialogs.QueueScript(settings);
    DialogScript alignment;
    // Nine group texts are refused in turn; "12" is accepted and becomes the only alignment, with
    // edge and mode left at 0.
    for (const char* bad : {"", "x", "4a", "$", "01", "+1", "my group", "$(", "#"})
        alignment.SetText(kGroup, bad).OK().AnswerAlert(0);
    dialogs.QueueScript(alignment.SetText(kGroup, "12").OK());
    PressButton(h, 1);
    EXPECT_EQ(Text(h, "constName"), "fresh_name");
    EXPECT_EQ(Long(h, "id"), 32767);
    EXPECT_EQ(Alignments(h), "12/0/0");
    // Alerts are told apart by their text, and each refused entry above raises exactly one.
    std::size_t nameAlerts = 0, groupAlerts = 0, idAlerts = 0;
    for (const auto& alert : dialogs.Alerts())
    {
        nameAlerts += alert.text == "The name cannot be used.";
        groupAlerts += alert.text == "The alignment group is not valid.";
        idAlerts += alert.text == "The control ID is outside 4 to 32767: Control ID";
    }
    EXPECT_EQ(nameAlerts, 4u);
    EXPECT_EQ(groupAlerts, 9u);
    EXPECT_EQ(idAlerts, 4u);
}

TEST_F(ControlDialogsTest, AlignmentDialogOpensOnTheAlignmentAndGivesTheChoices)
{
    const Handle h = Control("kCheckBox", 0, 0, "box");
    auto& dialogs = host.Dialogs();
    // With no alignments yet, the added row's group field opens as "4".
    dialogs.QueueScript(DialogScript().Press(kAdd).OK());
    dialogs.QueueScript(DialogScript().Choose(kEdge, 3).Choose(kMode, 1).OK());
    PressButton(h, 1);
    const StandIn::DialogItem* group = Item(13120, kGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text, "4");
    // Edge entry 3 is "Column" and mode entry 1 is "Shift", matching the stored 4/3/1 and the list
    // row.
    EXPECT_EQ(Item(13120, kEdge)->choices, (std::vector<std::string>{"Right", "Bottom", "Left", "Column"}));
    EXPECT_EQ(Item(13120, kMode)->choices, (std::vector<std::string>{"Resize", "Shift"}));
    EXPECT_EQ(Alignments(h), "4/3/1");
    EXPECT_EQ(Item(13110, kAlignList)->rows.back().cells, (std::vector<std::string>{"4", "Column", "Shift"}));
}

TEST_F(ControlDialogsTest, PresentationButtonOpensTheKindsDialog)
{
    struct Case
    {
        const char* kind;
        const char* help; // null: no dialog, the information alert
    } cases[] = {
        {"kTextPopup", "PopupShowPresentation"},
        {"kListBox", "ListBoxShowPresentationValues"},
        {"kPullDownMenuGroup", "ShowPresentationValuesPullDown"},
        {"kCheckBox", nullptr},
    };
    std::size_t runs = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const Handle h = Control(c.kind, 0, 0, "c");
        Set(h, "value", "a;");
        auto& dialogs = host.Dialogs();
        const std::size_t alerts = dialogs.Alerts().size();
        // The first script presses Add in the presentation dialog; the second fills item 5 of the
        // add-item dialog that press opens.
        if (c.help != nullptr)
        {
            dialogs.QueueScript(DialogScript().Press(DialogBuilder::UI::CListPresDlg::kAddButton).OK());
            dialogs.QueueScript(DialogScript().SetText(5, "x;y").OK());
        }
        PressButton(h, 2);
        if (c.help == nullptr)
        {
            // A kind without presentation values raises one alert and leaves the value untouched.
            ASSERT_EQ(dialogs.Alerts().size(), alerts + 1);
            EXPECT_EQ(dialogs.Alerts().back().text, "This control has no presentation values to edit.");
            EXPECT_EQ(Text(h, "value"), "a;");
            continue;
        }
        // These kinds share one presentation layout, so its count grows by one each case.
        EXPECT_EQ(Built(DialogBuilder::UI::CListPresDlg::kLayout), ++runs);
        // The presentation dialog is the next-to-last layout, and the add-item dialog it opened is
        // the last.
        EXPECT_EQ(dialogs.Layouts()[dialogs.Layouts().size() - 2]->contextualHelpID, c.help);
        EXPECT_EQ(dialogs.Layouts().back()->contextualHelpID, "ListPresAddItem");
        // The entry "x;y" is appended after the existing "a;" as "x&DCMy;", not as two entries.
        EXPECT_EQ(Text(h, "value"), "a;x&DCMy;");
    }
}

TEST_F(ControlDialogsTest, ListBrowserRunBuildsTheInfoTextFromColumnsAndItems)
{
    using D = DialogBuilder::UI::CListBrowserPresDlg;
    const Handle h = Control("kListBrowser", 0, 0, "browser");
    Set(h, "value", "");
    auto& dialogs = host.Dialogs();
    // Queues one entry dialog; the four calls below answer, in order, the first column add, the
    // two item adds and the second column add.
    const auto entry = [&](const char* text) { dialogs.QueueScript(DialogScript().SetText(5, text).OK()); };
    // Trace: option 1 gives the leading TRUE, and column Name gets items a and b, with the style
    // choice landing on b (its 2). Column Second gets width 80 and type 1 and moves above Name,
    // and item b is then moved above a.
    dialogs.QueueScript(DialogScript()
                            .SetValue(D::kOption1, 1)
                            .Press(D::kAddColumn)
                            .Press(D::kAddItem)
                            .Press(D::kAddItem)
                            .Choose(D::kStylePulldown, 2)
                            .Press(D::kAddColumn)
                            .SetValue(D::kWidthEdit, 80)
                            .Choose(D::kTypePulldown, 1)
                            .Press(D::kColumnUp)
                            .Select(D::kColumnsList, {1})
                            .Select(D::kItemsList, {1})
                            .Press(D::kItemUp)
                            .OK());
    for (const char* text : {"Name", "a", "b", "Second"})
        entry(text);
    PressButton(h, 2);
    EXPECT_EQ(Text(h, "value"), "TRUE;FALSE;FALSE;Second.80.1.;Name.60.0.[b,TRUE,2,1]a,TRUE,0,1];");
    EXPECT_EQ(Built(D::kLayout), 1u);
    EXPECT_EQ(Item(D::kLayout, D::kItemsList)->choices, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dialogs.Layouts().front()->contextualHelpID, "ListBrowserShowPresentationValues");
}

TEST_F(ControlDialogsTest, AddingOrRemovingAColumnClearsTheItemsOfTheOneBefore)
{
    using D = DialogBuilder::UI::CListBrowserPresDlg;
    for (const bool remove : {false, true})
    {
        SCOPED_TRACE(remove ? "remove" : "add");
        const Handle h = Control("kListBrowser", 0, 0, "browser");
        // Column A holds one item; B, after it, holds none.
        Set(h, "value", "FALSE;FALSE;FALSE;A.60.0.[a,TRUE,0,1];B.60.0.;");
        auto& dialogs = host.Dialogs();
        DialogScript script;
        // With A selected, both the added column and the removal leave the items list empty.
        script.Select(D::kColumnsList, {0});
        // Answering 1 lets the removal go ahead, as with the alignment delete above.
        if (remove)
            script.Press(D::kRemoveColumn).AnswerAlert(1);
        else
            script.Press(D::kAddColumn);
        dialogs.QueueScript(script.Cancel());
        if (!remove) dialogs.QueueScript(DialogScript().SetText(5, "C").OK());
        PressButton(h, 2);
        StandIn::DialogLayout* layout = nullptr;
        // Takes the last presentation layout built in this round.
        for (StandIn::DialogLayout* l : dialogs.Layouts())
            if (l->resource == D::kLayout) layout = l;
        ASSERT_NE(layout, nullptr);
        EXPECT_TRUE(layout->Find(D::kItemsList)->choices.empty());
        // Cancel discards the change, so the stored value is as set above.
        EXPECT_EQ(Text(h, "value"), "FALSE;FALSE;FALSE;A.60.0.[a,TRUE,0,1];B.60.0.;"); // cancelled
    }
}

TEST_F(ControlDialogsTest, BindingsShowAsTheirEntriesAndComeBackUnchanged)
{
    const Handle h = Control("kCheckBox", 0, 0, "box");
    Set(h, "bindLeft", "kNone");
    Set(h, "bindRight", "kFixed");
    Set(h, "bindTop", "kProp");
    Set(h, "bindBottom", "kFixed");
    host.Dialogs().QueueScript(DialogScript().OK());
    PressButton(h, 1);
    // kNone, kFixed and kProp show as entries 0, 1 and 2 of each bind pulldown.
    const std::pair<int32_t, int16_t> shown[] = {{CCommonSettingsDialog::kBindLeft, 0},
                                                 {CCommonSettingsDialog::kBindRight, 1},
                                                 {CCommonSettingsDialog::kBindTop, 2},
                                                 {CCommonSettingsDialog::kBindBottom, 1}};
    for (const auto& [id, entry] : shown)
    {
        EXPECT_EQ(Item(CCommonSettingsDialog::kLayout, id)->selected, entry) << id;
        EXPECT_EQ(Item(CCommonSettingsDialog::kLayout, id)->choices,
                  (std::vector<std::string>{"None", "Fixed", "Proportional"}));
    }
    // OK with no edits writes each binding back as the same text.
    EXPECT_EQ(Text(h, "bindLeft"), "kNone");
    EXPECT_EQ(Text(h, "bindRight"), "kFixed");
    EXPECT_EQ(Text(h, "bindTop"), "kProp");
    EXPECT_EQ(Text(h, "bindBottom"), "kFixed");
}
