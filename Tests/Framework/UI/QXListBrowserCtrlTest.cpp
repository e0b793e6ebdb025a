/*
 * Tests QXListBrowserCtrl together with its column and cell wrappers, QXListBrowserColumn and
 * QXListBrowserItem, against the host's record of list item 4. The fixture creates a dialog and
 * the list inside it. Item() reads the host's rows, columns and cells for that list, so tests can
 * check what actually reached the host. Markers() gathers the per-row markers the wrapper keeps
 * beside the host's rows. Several tests run the dialog through scripts that select, click, sort
 * and drop rows, then check that markers, selection and saved widths follow.
 */
#include "DialogTestSupport.h"

#include "Framework/UI/QXListBrowserCtrl.h"

namespace
{
using namespace QXFC::QXUI;

class ListBrowserTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dialog.CreateDialog(TXString("Browser"), TXString("OK"), TXString("Cancel"), false));
        ASSERT_TRUE(browser.CreateControl(&dialog, 40, 10));
    }
    // Looks up the host's record of list 4 afresh on each call.
    StandIn::DialogItem& Item() { return *host.Dialogs().FindItem(dialog.GetDialogID(), 4); }
    std::vector<int32_t> Markers()
    {
        std::vector<int32_t> markers;
        for (int32_t r = 0; r < browser.GetRowsCount(); ++r)
            markers.push_back(browser.GetRowMarker(static_cast<uint32_t>(r)));
        return markers;
    }
    RecordingDialog dialog;
    QXListBrowserCtrl browser{4};
};

TEST_F(ListBrowserTest, SavedWidthsAreTakenOnlyBetween11And999)
{
    dialog.SetSavedSettingsTag(TXString("Widths"));
    // The set-up event gives the dialog the category "Widths/Browser"; without it, saved values
    // could not be read.
    int32_t setUp = kDialogSetupEvent;
    dialog.LocalDialogEventHandler(setUp, nullptr);
    // Saved widths outside 11 to 999, and values that don't parse, fall back to the given 50.
    const std::pair<const char*, int16_t> cases[] = {
        {"10", 50}, {"11", 11}, {"999", 999}, {"1000", 50}, {"x", 50}};
    for (const auto& [saved, expected] : cases)
    {
        // Each case gets its own key, "col10", "col11" and so on, so one saved value can't leak
        // into the next.
        const TXString key = TXString("col") + TXString(saved);
        dialog.SetSavedValue(key, TXString(saved));
        const QXListBrowserColumn column = browser.AddColumn(TXString("Title"), key, 50);
        EXPECT_EQ(column.GetColumnWidth(), expected) << saved;
    }
    // Without a key the width is used as given.
    EXPECT_EQ(browser.AddColumn(TXString("Plain"), 77).GetColumnWidth(), 77);
    // The five keyed columns and the plain one make six.
    EXPECT_EQ(browser.GetColumnsCount(), 6);
}

TEST_F(ListBrowserTest, GetItemBeyondTheRowsAppendsEmptyRowsWithZeroMarkers)
{
    browser.AddColumn(TXString("A"), 50);
    browser.AddRow(TXString("first"), 7);
    browser.AddRow(TXString("second"), 8);
    // Asking for row 5 when only rows 0 and 1 exist appends rows 2 to 5, each with marker 0.
    QXListBrowserItem cell = browser.GetItem(5, 0);
    EXPECT_EQ(cell.GetRow(), 5);
    EXPECT_EQ(browser.GetRowsCount(), 6);
    EXPECT_EQ(Markers(), (std::vector<int32_t>{7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(browser.GetItem(2, 0).GetItemText(), TXString());
    cell.SetItemText(TXString("sixth"));
    // The cell wrapper writes straight into the host's sixth row.
    EXPECT_EQ(Item().rows[5].cells[0], "sixth");
}

TEST_F(ListBrowserTest, InsertAtZeroShiftsMarkersAndDeleteRowTakesItsMarker)
{
    browser.AddColumn(TXString("A"), 50);
    browser.AddRow(TXString("seven"), 7);
    browser.AddRow(TXString("eight"), 8);
    // InsertRow returns the index it inserted at; the new marker goes first and the others move
    // down one.
    EXPECT_EQ(browser.InsertRow(0, TXString("new"), 1), 0);
    EXPECT_EQ(Markers(), (std::vector<int32_t>{1, 7, 8}));
    EXPECT_EQ(browser.GetRowWithMarker(8), 2);
    EXPECT_EQ(browser.GetRowWithMarker(99), -1);
    // Deleting row 1 removes marker 7 along with it.
    browser.DeleteRow(1);
    EXPECT_EQ(Markers(), (std::vector<int32_t>{1, 8}));
    // Row 9 doesn't exist, so setting its marker is ignored and reading it gives 0.
    browser.SetRowMarker(9, 3);
    EXPECT_EQ(browser.GetRowMarker(9), 0);
    browser.DeleteAllRows();
    EXPECT_EQ(browser.GetRowsCount(), 0);
    // After DeleteAllRows, reading the marker of any row gives 0.
    EXPECT_EQ(browser.GetRowMarker(0), 0);
}

TEST_F(ListBrowserTest, SelectionWalksForwardAndBackward)
{
    browser.AddColumn(TXString("A"), 50);
    for (int32_t r = 0; r < 5; ++r)
        browser.AddRow(TXString("row"), r);
    std::vector<uint32_t> rows;
    // With nothing selected the query returns false and an empty list, and both ends answer -1.
    EXPECT_FALSE(browser.GetSelectedItemIndices(rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(browser.GetFirstSelected(), -1);
    EXPECT_EQ(browser.GetLastSelected(), -1);

    browser.SetSelectedItemIndices({1, 3}, true);
    std::vector<int32_t> backward;
    int32_t last = browser.GetLastSelected();
    uint32_t row = static_cast<uint32_t>(last);
    // GetPrevSelected moves row to the previous selected row and returns false once there is none,
    // leaving row at kNoRow.
    for (bool more = last >= 0; more; more = browser.GetPrevSelected(row))
        backward.push_back(static_cast<int32_t>(row));
    EXPECT_EQ(backward, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(row, QXListBrowserCtrl::kNoRow);

    std::vector<int32_t> forward;
    row = static_cast<uint32_t>(browser.GetFirstSelected());
    // Starting with more set to true relies on a first selected row existing, which row 1 is.
    for (bool more = true; more; more = browser.GetNextSelected(row))
        forward.push_back(static_cast<int32_t>(row));
    EXPECT_EQ(forward, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(browser.GetSelectedItemIndices(rows));
    EXPECT_EQ(rows, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(browser.GetSelectedItemsCount(), 2);

    browser.DeselectAll();
    EXPECT_EQ(browser.GetSelectedItemsCount(), 0);
}

TEST_F(ListBrowserTest, DeselectAllEndsOnAHostThatCannotDeselect)
{
    browser.AddColumn(TXString("A"), 50);
    for (int32_t r = 0; r < 3; ++r)
        browser.AddRow(TXString("row"), r);
    // Rows 0 to 2 are selected, as the count of 3 shows.
    browser.SelectRow(0, 2, true);
    host.Routines().Remove<HXRow_SetListBrowserSelection>();
    browser.DeselectAll(); // returns: each row is passed once
    // Without the host's routine the selection can't be cleared, so all three rows stay selected.
    EXPECT_EQ(browser.GetSelectedItemsCount(), 3);
}

TEST_F(ListBrowserTest, ColumnOperationsReachTheHost)
{
    QXListBrowserColumn column = browser.AddColumn(TXString("A"), 50);
    browser.AddColumn(TXString("B"), 50);
    struct Case
    {
        int32_t type;
        int16_t stored;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 3}, Case{4, 4}, Case{6, 6}})
    {
        // The stored type is reset before each case, so a value left over from the previous case
        // can't pass the check.
        Item().columns[0].settings.controlType = 0;
        column.SetColumnType(static_cast<EListBrowserControlType>(c.type));
        // Type 1 leaves the host's stored value at 0, while types 3, 4 and 6 reach the host as
        // given.
        EXPECT_EQ(Item().columns[0].settings.controlType, c.stored) << c.type;
    }
    EXPECT_EQ(column.GetColumnType(), 6);
    column.SetEditDisplayType(static_cast<EListBrowserDisplayType>(2));
    column.SetItemDisplayType(static_cast<EListBrowserDisplayType>(3));
    EXPECT_EQ(column.GetEditDisplayType(), 2);
    EXPECT_EQ(column.GetItemDisplayType(), 3);
    column.SetColumnHeaderJust(static_cast<EColumnHeaderJustification>(2));
    EXPECT_EQ(column.GetColumnHeaderJust(), 2);
    column.SetColumnHeaderToolTip(TXString("tip"), TXString("more"));
    TXString tip, second;
    EXPECT_TRUE(column.GetColumnHeaderToolTip(tip, second));
    EXPECT_EQ(tip, TXString("tip"));
    EXPECT_EQ(second, TXString("more"));
    // Column 9 doesn't exist, so the query fails and clears the tip.
    EXPECT_FALSE(browser.GetColumn(9).GetColumnHeaderToolTip(tip, second));
    EXPECT_EQ(tip, TXString());
    column.EnableColumnTracking(true);
    column.EnableRadioColumnLines(true);
    EXPECT_TRUE(column.IsTrackingEnabled());
    EXPECT_TRUE(column.AreRadioColumnLinesEnabled());
    // Each inserted choice returns its index in the column's list of choices.
    EXPECT_EQ(column.InsertColumnChoice(TXString("Yes")), 0);
    EXPECT_EQ(column.InsertColumnChoice(TXString("No"), 1, 2, 3), 1);
    EXPECT_EQ(column.GetColumnDataItemsCount(), 2);
    EXPECT_EQ(column.FindColumnDataItem(TXString("No")), 1);
    EXPECT_EQ(column.FindColumnDataItem(TXString("Maybe")), -1);
    EXPECT_TRUE(column.RemoveColumnChoice(0));
    EXPECT_FALSE(column.RemoveColumnChoice(5));
    column.RemoveAllColumnChoices();
    EXPECT_EQ(column.GetColumnDataItemsCount(), 0);
    // Column 0 refuses the None state, and no column sorts yet, so the sort column is -1.
    EXPECT_FALSE(column.SetColumnSortState(eColumnSortState_None));
    EXPECT_EQ(browser.GetColumn(1).GetSortColumn(), -1);
    EXPECT_TRUE(browser.GetColumn(1).SetColumnSortState(eColumnSortState_Descending));
    // The sort column belongs to the whole list, so column 0's wrapper reports column 1 too, while
    // its own sort state stays None.
    EXPECT_EQ(column.GetSortColumn(), 1);
    EXPECT_EQ(browser.GetColumn(1).GetColumnSortState(), eColumnSortState_Descending);
    EXPECT_EQ(column.GetColumnSortState(), eColumnSortState_None);
    browser.DeleteColumn(1);
    EXPECT_EQ(browser.GetColumnsCount(), 1);
}

TEST_F(ListBrowserTest, CellsKeepTextImageDataStyleAndColours)
{
    browser.AddColumn(TXString("A"), 50);
    browser.AddColumn(TXString("B"), 50);
    browser.AddRow(TXString("r0"), 0);
    QXListBrowserItem cell = browser.GetItem(0, 1);
    // SetItemInfo sets the text and the image index together.
    cell.SetItemInfo(TXString("text"), 4);
    EXPECT_EQ(cell.GetItemText(), TXString("text"));
    EXPECT_EQ(cell.GetItemImage(), 4);
    EXPECT_TRUE(cell.SetItemData(1234));
    int32_t data = 0;
    EXPECT_TRUE(cell.GetItemData(data));
    EXPECT_EQ(data, 1234);
    cell.SetItemTextStyle(static_cast<EItemTextStyle>(3));
    EXPECT_EQ(cell.GetItemTextStyle(), 3);
    cell.SetItemTextJustification(static_cast<EItemTextJustification>(2));
    EXPECT_EQ(cell.GetItemTextJustification(), 2);
    cell.SetItemTextColor(QXFC::Tools::CRGBColor(10, 20, 30));
    QXFC::Tools::CRGBColor color;
    EXPECT_TRUE(cell.GetItemTextColor(color));
    EXPECT_EQ(color, QXFC::Tools::CRGBColor(10, 20, 30));
    cell.SetItemNoFillForeColor();
    uint32_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(cell.GetItemFillForeColor(r, g, b));
    // The no-fill setting reads back with a red value of 0xFFFFFFFF.
    EXPECT_EQ(r, 0xFFFFFFFFu);
    cell.SetMultImageIndexes(1, 2, 3);
    int32_t i1 = 0, i2 = 0, i3 = 0;
    EXPECT_TRUE(cell.GetMultImageIndexes(i1, i2, i3));
    EXPECT_EQ(i3, 3);
    cell.SetItemTileRefNumber(12);
    EXPECT_EQ(cell.GetItemTileRefNumber(), 12u);
    cell.SetItemToolTip(TXString("hint"));
    // The tooltip lands in the host's settings for row 0, column 1.
    EXPECT_EQ(Item().rows[0].settings[1].toolTip, "hint");
    EXPECT_TRUE(cell.EnsureItemVisible());

    // Cells of rows that do not exist answer the failure values.
    QXListBrowserItem missing(dialog.GetDialogID(), 4, 0, 9);
    EXPECT_EQ(missing.GetItemImage(), -1);
    EXPECT_EQ(missing.GetItemTextStyle(), -1);
    EXPECT_EQ(missing.GetItemTileRefNumber(), 0xFFFFFFFFu);
    EXPECT_FALSE(missing.GetItemTextColor(color));
    // A failed colour query leaves the colour as it was.
    EXPECT_EQ(color, QXFC::Tools::CRGBColor(10, 20, 30));
    EXPECT_FALSE(missing.GetMultImageIndexes(i1, i2, i3));
    // A failed image-index query sets its outputs to -1.
    EXPECT_EQ(i1, -1);
}

TEST_F(ListBrowserTest, StandardImagesMapToTheirPaths)
{
    // Adding the first standard image returns index 0 and stores its path in the host's first
    // image slot, leaving the second slot empty.
    EXPECT_EQ(browser.AddImageStandard(eStandardImage_Checkmark, static_cast<EStandardImageID>(0)), 0);
    EXPECT_EQ(Item().browser.images[0][0], "Quadrix/Standard Images/Checkmark.png");
    EXPECT_EQ(Item().browser.images[0][1], "");
    // An id with no standard image maps to an empty path.
    EXPECT_EQ(QXListBrowserCtrl::StandardImagePath(static_cast<EStandardImageID>(8)), TXString());
}

TEST_F(ListBrowserTest, ScriptedEventsReachTheDialogThroughTheEventInfo)
{
    browser.AddColumn(TXString("A"), 50);
    browser.AddRow(TXString("r"), 0);
    // The event names list 4 with event type 3 on row 0, column 0, after which Cancel ends the run
    // with 2.
    Dialogs().QueueScript(StandIn::DialogScript().ListBrowserEvent(4, 3, 0, 0).Cancel());
    int32_t type = 0, row = -1, column = -1;
    // The dialog and the list already exist from SetUp, so the build step only reports success.
    dialog.build = [](RecordingDialog&) { return true; };
    dialog.onDispatch = [&](int32_t id, QXDialogEventArgs&)
    {
        // The event details are read from the host inside the dispatch hook, while the event is
        // still current.
        if (id == 4) HX_GetListBrowserEventInfo(gCBP, dialog.GetDialogID(), 4, &type, &row, &column);
    };
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 2);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(row, 0);
}

TEST_F(ListBrowserTest, ScriptedClicksAndSelectionsChooseRowsAsTheUserWould)
{
    browser.AddColumn(TXString("A"), 50);
    for (const char* text : {"a", "b", "c", "d"})
        browser.AddRow(TXString(text), 0);
    std::vector<std::vector<uint32_t>> seen;
    std::vector<bool> withEventInfo;
    dialog.build = [](RecordingDialog&) { return true; };
    dialog.onDispatch = [&](int32_t, QXDialogEventArgs& args)
    {
        std::vector<uint32_t> rows;
        browser.GetSelectedItemIndices(rows);
        seen.push_back(rows);
        uint32_t row = 0, column = 0;
        withEventInfo.push_back(args.GetListBrowserEvent(row, column) != 0);
    };
    Dialogs().QueueScript(StandIn::DialogScript()
                              .Select(4, {1, 3})
                              .AddToSelection(4, {0})
                              .ListBrowserEvent(4, 1, 2, 0)
                              .ListBrowserEvent(4, 1, 2, 0, true) // a double click keeps the selection
                              .Cancel());
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 2);
    // Select sets rows 1 and 3, and AddToSelection adds row 0. The click event on row 2 replaces
    // the selection with row 2, and the double click keeps it.
    EXPECT_EQ(seen, (std::vector<std::vector<uint32_t>>{{1, 3}, {0, 1, 3}, {2}, {2}}));
    // Only the list-browser events carry event information; the selection steps do not.
    EXPECT_EQ(withEventInfo, (std::vector<bool>{false, false, true, true}));
}

TEST_F(ListBrowserTest, ANumberColumnSortsByValueWithEmptyCellsLast)
{
    QXListBrowserColumn numbers = browser.AddColumn(TXString("#"), 50);
    for (const char* text : {"10", "", "9", "-2", "100"})
        browser.AddRow(TXString(text), 0);
    auto column0 = [this]
    {
        std::vector<std::string> texts;
        for (const auto& row : Item().rows)
            texts.push_back(row.cells[0]);
        return texts;
    };
    // In a number column the rows are ordered by value, -2 then 9 then 10 then 100, with the empty
    // cell after them.
    numbers.SetColumnType(kListBrowserControlNumber);
    numbers.SetSortColumn(true);
    EXPECT_EQ(column0(), (std::vector<std::string>{"-2", "9", "10", "100", ""}));
    numbers.SetColumnType(static_cast<EListBrowserControlType>(2)); // any other type sorts as text
    numbers.SetSortColumn(true);
    // Text ordering compares characters, so the empty text comes first and "100" comes before "9".
    EXPECT_EQ(column0(), (std::vector<std::string>{"", "-2", "10", "100", "9"}));
}

TEST_F(ListBrowserTest, DroppedRowsArriveAsDropInfoAndTheEndFindsThemMovedAndSelected)
{
    browser.AddColumn(TXString("Name"), 50);
    for (const char* text : {"a", "b", "c", "d", "e"})
        browser.AddRow(TXString(text), text[0]);
    browser.GetColumn(0).SetAsDragAndDropColumn();
    browser.EnableDragAndDrop(true);
    browser.EnableDropOnIndices(0, 4, true);
    dialog.AddControl(&browser, false); // the dialog's events reach the list's own wrapper
    Dialogs().QueueScript(
        StandIn::DialogScript().Drop(4, {3, 1}, 5, 0, false, 7).Drop(4, {0}, 2, 0, true).OK());

    struct Seen
    {
        std::string what;
        std::vector<int32_t> rows;
        // For info entries, target and onRow hold the drop's target row and on-row flag; for end
        // entries they hold the first selected row and the number of selected rows.
        int32_t target = 0, onRow = 0;
        std::string texts;
        std::string markers;
    };
    std::vector<Seen> seen;
    bool dropInfoNext = false;
    dialog.build = [](RecordingDialog&) { return true; };
    dialog.onDispatch = [&](int32_t id, QXDialogEventArgs& args)
    {
        if (id != 4) return;
        std::string texts, markers;
        for (int32_t r = 0; r < browser.GetRowsCount(); ++r)
        {
            texts += browser.GetItem(static_cast<uint32_t>(r), 0).GetItemText().GetCharPtr();
            markers += static_cast<char>(browser.GetRowMarker(static_cast<uint32_t>(r)));
        }
        // The event after the next-is-drop-info flag carries the SListBrowserDropInfo, so the flag
        // set here decides how the following event is read.
        if (dropInfoNext)
        {
            dropInfoNext = false;
            const auto* info = static_cast<const SListBrowserDropInfo*>(args.GetListBrowserDropInfo());
            EXPECT_EQ(info->sourceControlID, 4);
            seen.push_back({"info", std::vector<int32_t>(info->rows, info->rows + info->rowCount),
                            info->targetRow, info->onRow, texts, markers});
        }
        else if (args.IsListBrowserNextMessageIsDropInfo())
        {
            dropInfoNext = true;
            seen.push_back({"next", {}, 0, 0, texts, markers});
        }
        else if (args.IsListBrowserDrawNDropEnd())
        {
            uint32_t row = 99, column = 99;
            const int32_t type = args.GetListBrowserEvent(row, column);
            std::vector<uint32_t> selected;
            browser.GetSelectedItemIndices(selected);
            seen.push_back({"end " + std::to_string(type),
                            {static_cast<int32_t>(row)},
                            static_cast<int32_t>(selected.front()),
                            static_cast<int32_t>(selected.size()),
                            texts,
                            markers});
        }
    };
    EXPECT_EQ(dialog.RunDialogLayout(TXString()), 1);
    EXPECT_TRUE(Dialogs().TakeFailures().empty());
    // Each drop yields three events (next, info and end), so two drops give six entries.
    ASSERT_EQ(seen.size(), 6u);
    // Rows 1 and 3 dropped after the last row: the end finds them there, selected, and the
    // event information names the first dragged row.
    EXPECT_EQ(seen[0].what, "next");
    EXPECT_EQ(seen[1].what, "info");
    // The dropped rows arrive in ascending order, 1 and 3, though the script named them 3 and 1,
    // and at info time no row has moved yet.
    EXPECT_EQ(seen[1].rows, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(seen[1].target, 5);
    EXPECT_EQ(seen[1].onRow, 0);
    EXPECT_EQ(seen[1].texts, "abcde");
    EXPECT_EQ(seen[2].what, "end 7");
    EXPECT_EQ(seen[2].rows, (std::vector<int32_t>{1}));
    EXPECT_EQ(seen[2].target, 3); // the first selected row
    EXPECT_EQ(seen[2].onRow, 2);  // two selected rows
    // Rows b and d moved after e, giving "acebd", with b at row 3 and d at row 4.
    EXPECT_EQ(seen[2].texts, "acebd");
    EXPECT_EQ(seen[2].markers, "acebd"); // the markers moved with their rows before the end's hooks ran
    // Dropped onto a row: nothing moves.
    EXPECT_EQ(seen[4].rows, (std::vector<int32_t>{0}));
    EXPECT_EQ(seen[4].target, 2);
    EXPECT_EQ(seen[4].onRow, 1);
    // After a drop onto a row, the order and the markers stay as the first drop left them.
    EXPECT_EQ(seen[5].texts, "acebd");
    EXPECT_EQ(seen[5].markers, "acebd");
}
} // namespace

namespace
{
// Markers follow every reordering by the host: each row keeps its own, and the
// cells' own values come back unchanged.
TEST_F(ListBrowserTest, RowMarkersFollowTheHostsSort)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> texts;
        std::vector<int32_t> markers;
        bool ascending;
        bool throughTheSDK;
        std::vector<std::string> sortedTexts;
        std::vector<int32_t> sortedMarkers;
    };
    // In the "sort direction" case the two "a" rows keep their original order, markers 10 then 11.
    // In the last case only "z" has a marker, 9, and it ends up last.
    const Case cases[] = {
        {"ascending",
         {"charlie", "alpha", "bravo"},
         {3, 1, 2},
         true,
         false,
         {"alpha", "bravo", "charlie"},
         {1, 2, 3}},
        {"descending",
         {"charlie", "alpha", "bravo"},
         {3, 1, 2},
         false,
         false,
         {"charlie", "bravo", "alpha"},
         {3, 2, 1}},
        {"sort direction",
         {"b", "a", "c", "a"},
         {20, 10, 30, 11},
         true,
         true,
         {"a", "a", "b", "c"},
         {10, 11, 20, 30}},
        {"rows without markers", {"z", "y", "x"}, {9}, true, false, {"x", "y", "z"}, {0, 0, 9}},
    };
    for (const Case& c : cases)
    {
        // The previous case's rows are cleared, and the single column is added only once.
        browser.DeleteAllRows();
        if (browser.GetColumnsCount() == 0) browser.AddColumn(TXString("Name"), 50);
        // Rows past the markers given come from GetItem, with marker 0.
        for (std::size_t r = 0; r < c.texts.size(); ++r)
        {
            if (r < c.markers.size())
                browser.AddRow(TXString(c.texts[r]), c.markers[r]);
            else
                browser.GetItem(static_cast<uint32_t>(r), 0).SetItemText(TXString(c.texts[r]));
        }
        for (std::size_t r = 0; r < c.texts.size(); ++r)
            browser.GetItem(static_cast<uint32_t>(r), 0).SetItemData(100 * c.texts[r][0]);

        // When throughTheSDK is set, the rows are sorted by setting the column's sort state;
        // otherwise SetSortColumn sorts them directly.
        if (c.throughTheSDK)
            browser.GetColumn(0).SetColumnSortState(c.ascending ? eColumnSortState_Ascending
                                                                : eColumnSortState_Descending);
        else
            browser.GetColumn(0).SetSortColumn(c.ascending);

        std::vector<std::string> texts;
        for (const auto& row : Item().rows)
            texts.push_back(row.cells[0]);
        EXPECT_EQ(texts, c.sortedTexts) << c.what;
        EXPECT_EQ(Markers(), c.sortedMarkers) << c.what;
        for (std::size_t r = 0; r < c.sortedTexts.size(); ++r)
        {
            int32_t data = 0;
            EXPECT_TRUE(browser.GetItem(static_cast<uint32_t>(r), 0).GetItemData(data));
            EXPECT_EQ(data, 100 * c.sortedTexts[r][0]) << c.what << " row " << r;
            // Several rows share marker 0, so only the other markers are looked up.
            if (c.sortedMarkers[r] != 0)
            {
                EXPECT_EQ(browser.GetRowWithMarker(c.sortedMarkers[r]), static_cast<int32_t>(r)) << c.what;
            }
        }
    }
}

// The host's list calls number rows in 16 bits: rows past them are refused,
// where a row of 70,000 once reached row 4,464 and the count read 0.
TEST_F(ListBrowserTest, RowsPastTheHostsNumbersAreRefusedNeverWrapped)
{
    browser.AddColumn(TXString("A"), 50);
    // The list is filled to kMaxRows, and each row's marker is its own index.
    for (uint32_t r = 0; r < QXListBrowserCtrl::kMaxRows; ++r)
        ASSERT_EQ(browser.AddRow(TXString("row"), static_cast<int32_t>(r)), static_cast<int32_t>(r));
    EXPECT_EQ(browser.GetRowsCount(), static_cast<int32_t>(QXListBrowserCtrl::kMaxRows));

    // A cell reached: its text written, and the cell names a row.
    const auto Write = [](QXListBrowserItem cell)
    {
        cell.SetItemText(TXString("more"));
        // A refused cell comes back naming a negative row or column, and its write must not land
        // on any row.
        return cell.GetRow() >= 0 && cell.GetColumn() >= 0;
    };
    struct Case
    {
        const char* what;
        std::function<bool()> call;
    };
    // Every call here must be refused: the count stays at kMaxRows, rows 0 and 4464 keep their
    // text "row", and no row takes marker -5. 4464 is 70000 - 65536, the row a 16-bit row number
    // would wrap to.
    const Case cases[] = {
        {"AddRow", [&] { return browser.AddRow(TXString("more"), -5) >= 0; }},
        {"InsertRow", [&] { return browser.InsertRow(0, TXString("more"), -5) >= 0; }},
        {"InsertRow past the numbers", [&] { return browser.InsertRow(70000, TXString("more"), -5) >= 0; }},
        {"GetItem(70000, 0)", [&] { return Write(browser.GetItem(70000, 0)); }},
        {"GetItem(32767, 0)", [&] { return Write(browser.GetItem(32767, 0)); }},
        {"GetItem(4464, 70000)", [&] { return Write(browser.GetItem(4464, 70000)); }},
        {"IsRowSelected(70000)",
         [&]
         {
             // Selecting row 4464 must not make row 70000 read as selected.
             browser.SelectRow(4464, true);
             return browser.IsRowSelected(70000);
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(browser.GetRowsCount(), static_cast<int32_t>(QXListBrowserCtrl::kMaxRows)) << c.what;
        EXPECT_EQ(Item().rows[4464].cells[0], "row") << c.what;
        EXPECT_EQ(Item().rows[0].cells[0], "row") << c.what;
        EXPECT_EQ(browser.GetRowWithMarker(-5), -1) << c.what;
    }
    // Deleting row 70000 removes nothing: the count holds and row 4464 keeps marker 4464.
    browser.DeleteRow(70000);
    EXPECT_EQ(browser.GetRowsCount(), static_cast<int32_t>(QXListBrowserCtrl::kMaxRows));
    EXPECT_EQ(browser.GetRowMarker(4464), 4464);
}
} // namespace
