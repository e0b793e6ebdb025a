/*
 * Checks the marker bookkeeping of pull-down and list-box controls against the host's dialog
 * items: each test builds items through a control, then compares what the control reports with
 * what the host holds. The fixture creates a dialog with pull-down 4 and list box 5. Item reads
 * the host's record for an id, and Entries pairs each item's text with its marker, index by index,
 * up to GetItemsCount. Sorted insertion, erasing, clearing, enhanced items, missing host routines
 * and a scripted modal run are each traced to the markers and selections they leave.
 */
#include "DialogTestSupport.h"

#include "Framework/UI/QXListCtrls.h"

namespace
{
using namespace QXFC::QXUI;

class ListCtrlsTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("Lists"), TXString("OK"), TXString("Cancel"), false));
        ASSERT_TRUE(pullDown.CreateControl(&dialog, 20, false, false));
        ASSERT_TRUE(listBox.CreateControl(&dialog, 20, 8));
    }
    // Dereferences the host's lookup without a check, so it serves only ids that the fixture or
    // the test has created.
    StandIn::DialogItem& Item(int32_t id) { return *host.Dialogs().FindItem(dialog.GetDialogID(), id); }
    template <class Ctrl> std::vector<std::pair<std::string, int32_t>> Entries(const Ctrl& ctrl)
    {
        std::vector<std::pair<std::string, int32_t>> entries;
        // A negative count, as a host without counts reports for a pull-down, leaves the list
        // empty.
        for (int32_t i = 0; i < ctrl.GetItemsCount(); ++i)
        {
            TXString text;
            ctrl.GetItemText(static_cast<uint32_t>(i), text);
            entries.emplace_back(text.GetCharPtr(), ctrl.GetItemMarker(static_cast<uint32_t>(i)));
        }
        return entries;
    }
    RecordingDialog dialog;
    QXPullDownMenuCtrl pullDown{4};
    QXListBoxCtrl listBox{5};
};

using EntryList = std::vector<std::pair<std::string, int32_t>>;

// Sorted insertion searches the items by halves only while it knows them in
// order: items added otherwise are read one by one, as before the first that sorts after.
TEST_F(ListCtrlsTest, SortedInsertAfterUnsortedItemsGoesBeforeTheFirstThatSortsAfter)
{
    struct Step
    {
        const char* text;
        bool sorted;
    };
    const Step steps[] = {{"delta", false}, {"alpha", false}, {"charlie", true}, {"bravo", true},
                          {"echo", false},  {"Alpha", true},  {"zulu", true}};
    // Markers 1 to 7 follow the step order, so each expected marker names the step that added its
    // text.
    int32_t marker = 0;
    for (const Step& step : steps)
        if (step.sorted)
            pullDown.AddItemSorted(TXString(step.text), ++marker);
        else
            pullDown.AddItem(TXString(step.text), QXChoiceListCtrl::kAtEnd, ++marker);
    // Trace: delta and alpha land at the end; charlie scans from the top and goes before delta;
    // bravo goes before charlie; echo goes at the end; Alpha equals alpha ignoring case but still
    // goes before bravo, the first item that sorts after it; zulu finds nothing after it and ends
    // the list.
    EXPECT_EQ(Entries(pullDown), (EntryList{{"Alpha", 6},
                                            {"bravo", 4},
                                            {"charlie", 3},
                                            {"delta", 1},
                                            {"alpha", 2},
                                            {"echo", 5},
                                            {"zulu", 7}}));
    // After clearing, the items are known to be in order again, so the insertions below search by
    // halves; the markers go on from 8.
    pullDown.Clear();
    for (const char* text : {"mike", "Kilo", "lima", "kilo", "alpha", "zulu", "Mike"})
        pullDown.AddItemSorted(TXString(text), ++marker);
    // Texts that are equal ignoring case keep their insertion order: Kilo before kilo, and mike
    // before Mike. This reads the host's own list, not the control's.
    EXPECT_EQ(Item(4).choices,
              (std::vector<std::string>{"alpha", "Kilo", "kilo", "lima", "mike", "Mike", "zulu"}));
}

TEST_F(ListCtrlsTest, SortedInsertIgnoresCaseKeepsEqualTextsInOrderAndMarkersFollow)
{
    pullDown.AddItemSorted(TXString("Bravo"), 1);
    pullDown.AddItemSorted(TXString("alpha"), 2);
    pullDown.AddItemSorted(TXString("Charlie"), 3);
    EXPECT_EQ(Entries(pullDown), (EntryList{{"alpha", 2}, {"Bravo", 1}, {"Charlie", 3}}));
    // bravo equals Bravo ignoring case, so it goes after it, and Charlie's marker 3 moves along
    // with its text.
    pullDown.AddItemSorted(TXString("bravo"), 4);
    EXPECT_EQ(Entries(pullDown), (EntryList{{"alpha", 2}, {"Bravo", 1}, {"bravo", 4}, {"Charlie", 3}}));
    EXPECT_EQ(Item(4).choices, (std::vector<std::string>{"alpha", "Bravo", "bravo", "Charlie"}));

    EXPECT_TRUE(pullDown.SelectItemWithMarker(3));
    EXPECT_EQ(pullDown.GetSelectedItem(), TXString("Charlie"));
    EXPECT_EQ(pullDown.GetSelectedItemMarker(), 3);
    EXPECT_FALSE(pullDown.SelectItemWithMarker(99));
    // An absent text clears the selection, and the selected text and marker then read as empty and
    // 0.
    pullDown.SelectItem(TXString("absent"));
    EXPECT_EQ(pullDown.GetSelectedIndex(), -1);
    EXPECT_EQ(pullDown.GetSelectedItem(), TXString());
    EXPECT_EQ(pullDown.GetSelectedItemMarker(), 0);

    // Erasing index 1 drops Bravo together with its marker 1, and the later markers move down one
    // place.
    pullDown.Erase(1);
    EXPECT_EQ(Entries(pullDown), (EntryList{{"alpha", 2}, {"bravo", 4}, {"Charlie", 3}}));
    pullDown.Clear();
    EXPECT_EQ(pullDown.GetItemsCount(), 0);
    // Index 0 of an empty control lies outside the marker array and reads 0.
    EXPECT_EQ(pullDown.GetItemMarker(0), 0);
}

TEST_F(ListCtrlsTest, MarkersOutsideTheArrayReadZeroAndIgnoreWrites)
{
    // Items the layout brought along have no markers.
    Item(5).choices = {"one", "two"};
    listBox.AddItem(TXString("three"), QXChoiceListCtrl::kAtEnd, 7);
    EXPECT_EQ(Entries(listBox), (EntryList{{"one", 0}, {"two", 0}, {"three", 7}}));
    // Index 10 is past the three items, so the write is dropped and the read gives 0.
    listBox.SetItemMarker(10, 5);
    EXPECT_EQ(listBox.GetItemMarker(10), 0);
    listBox.SetItemMarker(0, 5);
    EXPECT_EQ(listBox.GetItemMarker(0), 5);
    // Inserting inside moves the later markers up.
    listBox.AddItem(TXString("zero"), 0, 9);
    EXPECT_EQ(Entries(listBox), (EntryList{{"zero", 9}, {"one", 5}, {"two", 0}, {"three", 7}}));
}

TEST_F(ListCtrlsTest, SetItemTextKeepsMarkerAndSelection)
{
    // Each marker is the code of the item's single character, which lets the checks spell markers
    // as character literals.
    for (const char* text : {"a", "b", "c"})
        listBox.AddItem(TXString(text), QXChoiceListCtrl::kAtEnd, text[0]);
    listBox.SelectIndex(1);
    listBox.SetItemText(1, TXString("B"));
    EXPECT_EQ(Entries(listBox), (EntryList{{"a", 'a'}, {"B", 'b'}, {"c", 'c'}}));
    EXPECT_EQ(listBox.GetSelectedIndex(), 1);
}

TEST_F(ListCtrlsTest, ListBoxSelectsEveryItemWithAMarkerAndDeselectsAll)
{
    const std::pair<const char*, int32_t> items[] = {{"a", 1}, {"b", 2}, {"c", 1}};
    for (const auto& [text, marker] : items)
        listBox.AddItem(TXString(text), QXChoiceListCtrl::kAtEnd, marker);
    // Every item with marker 1 is selected, at indices 0 and 2; a marker that no item has returns
    // false.
    EXPECT_TRUE(listBox.SelectItemWithMarker(1));
    EXPECT_EQ(Item(5).choiceState.selected, (std::vector<int16_t>{0, 2}));
    EXPECT_FALSE(listBox.SelectItemWithMarker(5));
    listBox.DeselectAll();
    EXPECT_TRUE(Item(5).choiceState.selected.empty());
    EXPECT_EQ(listBox.GetSelectedIndex(), -1);

    listBox.AddTabStop(40);
    listBox.AddTabStop(80);
    // Only the last tab stop added, 80, is removed.
    listBox.RemoveLastTabStop();
    EXPECT_EQ(Item(5).choiceState.tabStops, (std::vector<int32_t>{40}));
}

TEST_F(ListCtrlsTest, EnhancedItemsCarryMarkersAndRemovingThemRemovesTheirMarkers)
{
    QXPullDownMenuCtrl enhanced(6);
    ASSERT_TRUE(enhanced.CreateControl(&dialog, 30, true, true));
    EXPECT_TRUE(Item(6).choiceState.enhanced);
    for (int32_t i = 0; i < 6; ++i)
        enhanced.AddItemEnhanced(TXString(std::to_string(i).c_str()), TXString("group"), 10 + i);
    EXPECT_EQ(Item(6).choiceState.seconds.size(), 6u);
    // Only item 3 goes, and the markers of items 4 and 5 move down with their texts.
    EXPECT_TRUE(enhanced.RemoveItemEnhanced(3, QXChoiceListCtrl::kAtEnd)); // the range (3, 4)
    EXPECT_EQ(Entries(enhanced), (EntryList{{"0", 10}, {"1", 11}, {"2", 12}, {"4", 14}, {"5", 15}}));
    // The host reports disabling by index, in its disabled list.
    enhanced.SetItemEnabled(1, false);
    EXPECT_EQ(Item(6).choiceState.disabled, (std::vector<int32_t>{1}));
    EXPECT_TRUE(enhanced.ShowEnhancedGroupIcon(false));
    enhanced.RemoveItemEnhanceds();
    EXPECT_EQ(enhanced.GetItemsCount(), 0);
    // A marker of a removed item must not come back with a new one.
    enhanced.AddItemEnhanced(TXString("new"), TXString(), 99);
    EXPECT_EQ(Entries(enhanced), (EntryList{{"new", 99}}));
    EXPECT_FALSE(pullDown.ShowEnhancedGroupIcon(true)); // a plain pull-down has no group icon
}

TEST_F(ListCtrlsTest, AHostWithoutCountsStoresNoMarker)
{
    // Without the host's count routine, a pull-down reports -1 and a list box reports 0. AddItem
    // still reaches the host but has no index at which to store the marker.
    host.Routines().Remove<HXRow_GetChoiceCount>();
    EXPECT_EQ(pullDown.GetItemsCount(), -1);
    EXPECT_EQ(listBox.GetItemsCount(), 0);
    pullDown.AddItem(TXString("x"), QXChoiceListCtrl::kAtEnd, 5);
    EXPECT_EQ(Item(4).choices, (std::vector<std::string>{"x"}));
    EXPECT_EQ(pullDown.GetItemMarker(0), 0);
}

TEST_F(ListCtrlsTest, AScriptedMultipleSelectionReachesTheListBoxThroughTheModalLoop)
{
    for (const char* text : {"a", "b", "c", "d", "e"})
        listBox.AddItem(TXString(text), QXChoiceListCtrl::kAtEnd, text[0]);
    // The script selects 3 and 1, adds 4, presses button 9, selects 2 alone, then presses OK; the
    // four entries of seen match the four steps before OK.
    host.Dialogs().QueueScript(
        StandIn::DialogScript().Select(5, {3, 1}).AddToSelection(5, {4}).Press(9).Select(5, {2}).OK());
    // Adds button 9 to the host's dialog so that the Press step has an item to act on.
    host.Dialogs().Find(dialog.GetDialogID())->Add(9, StandIn::ItemKind::PushButton);
    dialog.AddControl(&listBox, false); // its markers, not those of a wrapper made by the lookup
    dialog.build = [](RecordingDialog&) { return true; };       // the layout of the fixture
    std::vector<std::pair<int32_t, std::vector<int16_t>>> seen; // first selected index, host's selection
    dialog.onDispatch = [&](int32_t id, QXDialogEventArgs&)
    {
        QXListBoxCtrl* list = dialog.GetListBoxCtrlByID(5);
        if (id == 9)
        {
            // Renaming the first selected item keeps every selected item selected.
            list->SetItemText(static_cast<uint32_t>(list->GetSelectedIndex()), TXString("B"));
            // On a list box this adds the item with marker 'a', index 0, to the selection rather
            // than replacing it, which gives {0, 1, 3, 4}.
            list->SelectItemWithMarker('a');
        }
        seen.emplace_back(list->GetSelectedIndex(), Item(5).choiceState.selected);
    };
    // 1 is the OK result of the modal run, and no script step may have failed.
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 1);
    EXPECT_TRUE(host.Dialogs().TakeFailures().empty());
    using Seen = std::vector<std::pair<int32_t, std::vector<int16_t>>>;
    // Trace: {3, 1} is held as {1, 3}, with 1 first; adding 4 keeps 1 first; the press renames
    // index 1 and adds 0, which becomes first; the last select replaces everything with {2}.
    EXPECT_EQ(seen, (Seen{{1, {1, 3}}, {1, {1, 3, 4}}, {0, {0, 1, 3, 4}}, {2, {2}}}));
}

TEST_F(ListCtrlsTest, TypedLookupFindsTheListsAndNotifyPullDownReachesTheHost)
{
    EXPECT_NE(dialog.GetListBoxCtrlByID(5), nullptr);
    // The fixture made no control object for id 7, yet the lookup returns a pull-down that carries
    // that id.
    QXPullDownMenuCtrl* found = dialog.GetPullDownMenuCtrlByID(7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetControlID(), 7);
    // The flag lands in the choice state of host item 4.
    pullDown.EnableNotifyPullDown();
    EXPECT_TRUE(Item(4).choiceState.notifyPullDown);
}
} // namespace
