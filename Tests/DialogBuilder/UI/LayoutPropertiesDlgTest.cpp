/*
 * Drives the Layout Properties dialog through scripted user steps and checks the list-browser rows
 * it leaves behind and the layout data stored on the layer. Each test builds a DialogScript of
 * clicks, typed text, drops and button presses, and Run queues it before showing the dialog, so
 * the dialog plays the steps while it is open. Afterwards Run reads the layer back into a fresh
 * CLayoutData. A refused OK keeps the dialog open, so those scripts end with OK and then Cancel.
 * Rows and Item read the dialog's items from the host's record after the dialog has closed, looked
 * up by the title "Layout Properties".
 */
#include "../BuilderFixture.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/UI/CAlrtDlgsTestDlg.h"
#include "DialogBuilder/UI/CLayoutPropertiesDlg.h"
#include "SDK/StandInSDK.h"

using DialogBuilder::Controls::CLayoutData;
using DialogBuilder::Controls::SResourceTable;
using DialogBuilder::Controls::SVariable;
using DialogBuilder::UI::CLayoutPropertiesDlg;
using StandIn::DialogScript;

namespace
{
// List-browser item IDs of the table, entry and variable lists, and the event code the scripts
// send as a click on a row.
constexpr int kTables = 36;
constexpr int kEntries = 41;
constexpr int kVariables = 49;
constexpr int kClick = 1;

// Fixture that points the global gSDK at the host's SDK when constructed, so every dialog run in a
// test reaches the same scripted host, and gathers the helpers shared by the tests.
class LayoutPropertiesTest : public BuilderTest
{
protected:
    LayoutPropertiesTest() { gSDK = &host.SDK(); }

    // Runs the dialog over the layer's layout data with the script; answers the
    // layout data the layer holds afterwards.
    CLayoutData Run(DialogScript script)
    {
        // The script must be queued before ShowLayoutProps runs, since the dialog takes its steps
        // from the queue while it is open; queued afterwards, it would be played by no one.
        host.Dialogs().QueueScript(std::move(script));
        CLayoutPropertiesDlg::ShowLayoutProps();
        // Whether the script ended with OK or Cancel, no dialog instance may be left alive once
        // ShowLayoutProps returns.
        EXPECT_EQ(CLayoutPropertiesDlg::LiveCount(), 0);
        // A fresh object read from the layer shows only what the dialog actually saved, never its
        // unsaved edits.
        CLayoutData stored;
        stored.ReadData(layer);
        return stored;
    }
    // Seeds the layer before a run; the assertion stops the test if the save fails, so later
    // checks never read stale data.
    void Store(const CLayoutData& data) { ASSERT_TRUE(data.SaveData(layer)); }
    // Every script addresses the dialog by this title, so the host plays it only on the Layout
    // Properties dialog.
    static DialogScript Script() { return DialogScript("Layout Properties"); }
    // Tables added to the dialog resource keep their IDs; these scripts edit them.
    static DialogScript TableScript() { return Script().SetValue(34, 0); }

    // Dereferences both lookups directly, so it may only be called after a Run that showed the
    // dialog and for an item ID the dialog has.
    StandIn::DialogItem& Item(int id) { return *host.Dialogs().FindByTitle("Layout Properties")->Find(id); }
    // Each row of a list browser as its cells joined by "|".
    std::vector<std::string> Rows(int id)
    {
        // For example, a row with the cells "7" and "<New Table>" becomes "7|<New Table>", and an
        // empty first cell gives "|<New Table>".
        std::vector<std::string> rows;
        for (const auto& row : Item(id).rows)
        {
            std::string text;
            for (std::size_t c = 0; c < row.cells.size(); ++c)
                text += (c == 0 ? "" : "|") + row.cells[c];
            rows.push_back(text);
        }
        return rows;
    }
    // Lists the entries of every table with this ID as "value=constant" in stored order; an absent
    // ID gives an empty list.
    static std::vector<std::string> Entries(const CLayoutData& data, uint32_t tableID)
    {
        std::vector<SResourceTable> tables;
        data.GetTables(tables);
        std::vector<std::string> entries;
        for (const auto& table : tables)
            if (table.fTableID == tableID)
                for (const auto& entry : table.fValues)
                    entries.push_back(std::string(entry.fValue.GetCharPtr()) + "=" +
                                      entry.fConstant.GetCharPtr());
        return entries;
    }
    // The host's log of alerts accumulates across runs, so tests compare its size before and after
    // a run to count that run's alerts.
    const std::vector<StandIn::AlertRecord>& Alerts() { return host.Dialogs().Alerts(); }
};

TEST_F(LayoutPropertiesTest, ThePlaceholderRowCreatesATableOnlyForAPositiveIDOrAName)
{
    struct Case
    {
        int field;
        const char* typed;
        std::vector<std::string> rows; // the table list afterwards
    };
    // Row 0 of the empty list is the placeholder. A zero or negative ID adds no row, and neither
    // does a name that equals the placeholder text in another case. A positive ID, or a real name,
    // turns the placeholder into a table and appends a new placeholder below it.
    const Case cases[] = {
        {37, "0", {"|<New Table>"}},
        {37, "-3", {"|<New Table>"}},
        {37, "7", {"7|<New Table>", "|<New Table>"}},
        {38, "<new TABLE>", {"|<New Table>"}},
        {38, "Labels", {"|Labels", "|<New Table>"}}, // ID 0 shows as an empty column
    };
    // Every case ends with Cancel, so the layer stays empty and each case starts again from a
    // table list holding only the placeholder.
    for (const Case& c : cases)
    {
        Run(TableScript().ListBrowserEvent(kTables, kClick, 0, 0).SetText(c.field, c.typed).Cancel());
        EXPECT_EQ(Rows(kTables), c.rows) << c.field << " " << c.typed;
    }
    EXPECT_FALSE(CLayoutData::IsContainingLayoutData(layer)); // Cancel stores nothing
}

TEST_F(LayoutPropertiesTest, TablesStaySortedByIDAndOKRefusesAnIDThatIsNotUniqueAndPositive)
{
    // 9 then 4 through the placeholder, then the 9 renamed to 2: the list follows the IDs.
    const CLayoutData stored = Run(TableScript()
                                       .ListBrowserEvent(kTables, kClick, 0, 0)
                                       .SetText(37, "9")
                                       .ListBrowserEvent(kTables, kClick, 1, 0)
                                       .SetText(37, "4")
                                       .SetText(38, "Four")
                                       .ListBrowserEvent(kTables, kClick, 1, 0)
                                       .SetText(37, "2")
                                       .OK());
    // The 9 created first and later retyped as 2 moves ahead of the 4, so rows stay ordered by ID
    // with the placeholder last, and the stored tables follow the same order.
    EXPECT_EQ(Rows(kTables), (std::vector<std::string>{"2|<New Table>", "4|Four", "|<New Table>"}));
    std::vector<SResourceTable> tables;
    stored.GetTables(tables);
    // The placeholder row is never stored, so two rows of tables give exactly two tables.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].fTableID, 2u);
    EXPECT_EQ(tables[1].fTableName, TXString("Four"));

    struct Refusal
    {
        const char* name;
        DialogScript steps;
        const char* advice;
    };
    // Each refusal edits the two tables stored above. The zero case only names the placeholder, so
    // its new table keeps ID 0. The alert's advice quotes the ID and the name, joined by a space.
    const Refusal refusals[] = {
        {"duplicate", TableScript().ListBrowserEvent(kTables, kClick, 2, 0).SetText(37, "4"),
         "Table ID: \"4 <New Table>\""},
        {"zero", Script().ListBrowserEvent(kTables, kClick, 2, 0).SetText(38, "Zero"),
         "Table ID: \"0 Zero\""},
        {"too large", TableScript().ListBrowserEvent(kTables, kClick, 0, 0).SetText(37, "40000"),
         "Table ID: \"40000 <New Table>\""},
    };
    // OK raises exactly one alert and leaves the dialog open; the final Cancel closes it, so the
    // layer keeps both tables saved earlier.
    for (const Refusal& r : refusals)
    {
        // A copy is needed because the case is const and its script must still take the OK and
        // Cancel steps.
        DialogScript script = r.steps;
        const std::size_t alertsBefore = Alerts().size();
        const CLayoutData after = Run(script.OK().Cancel()); // OK keeps the dialog open
        ASSERT_EQ(Alerts().size(), alertsBefore + 1) << r.name;
        EXPECT_EQ(Alerts().back().advice, r.advice) << r.name;
        after.GetTables(tables);
        EXPECT_EQ(tables.size(), 2u) << r.name;
    }
}

TEST_F(LayoutPropertiesTest, EntriesAreAddedEditedAndMovedByDragAndDrop)
{
    // Table 5 is made first, so the entry list belongs to it. Each loop pass clicks the entries'
    // placeholder, which is row e while e entries exist, and names it, appending First, Second and
    // Third in that order.
    DialogScript script = TableScript().ListBrowserEvent(kTables, kClick, 0, 0).SetText(37, "5");
    for (int e = 0; e < 3; ++e)
    {
        const char* names[] = {"First", "Second", "Third"};
        script.ListBrowserEvent(kEntries, kClick, e, 0).SetText(43, names[e]);
    }
    // Row 0 is First, so the constant kFirst goes to it.
    script.ListBrowserEvent(kEntries, kClick, 0, 0).SetText(45, "kFirst");
    // The third entry dragged onto the first row.
    script.Drop(kEntries, {2}, 0);
    // A drop of the placeholder row moves no entry.
    script.Drop(kEntries, {3}, 0);
    const CLayoutData stored = Run(script.OK());
    // Dragging row 2 onto row 0 turns First, Second, Third into Third, First, Second. The stored
    // entries keep that order, and their rows are renumbered from 1.
    EXPECT_EQ(Entries(stored, 5), (std::vector<std::string>{"Third=", "First=kFirst", "Second="}));
    EXPECT_EQ(Rows(kEntries),
              (std::vector<std::string>{"1|Third|", "2|First|kFirst", "3|Second|", "|<New Entry>|"}));
    // The entry edits changed the entries' rows; the table list kept its own.
    EXPECT_EQ(Rows(kTables), (std::vector<std::string>{"5|<New Table>", "|<New Table>"}));
    EXPECT_EQ(Item(43).text, "<New Entry>"); // the last drop moved nothing, so nothing is shown
}

TEST_F(LayoutPropertiesTest, VariablesTakeThePrefixUnlessTypedWithIt)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    // Only a leading "v_" counts as the prefix, in any case: "count" and "vx" get "v_" added,
    // while "V_Total" and a bare "v_" are kept as typed.
    const Case cases[] = {{"count", "v_count"}, {"V_Total", "V_Total"}, {"vx", "v_vx"}, {"v_", "v_"}};
    for (const Case& c : cases)
    {
        // Each case starts from empty layout data, so the pressed button adds the only variable,
        // at row 0.
        Store(CLayoutData());
        // Button 59 adds a variable, the click selects it, field 52 takes its name and field 54
        // its type.
        const CLayoutData stored = Run(Script()
                                           .Press(59)
                                           .ListBrowserEvent(kVariables, kClick, 0, 0)
                                           .SetText(52, c.typed)
                                           .SetText(54, "REAL")
                                           .OK());
        std::vector<SVariable> variables;
        stored.GetVariables(variables);
        ASSERT_EQ(variables.size(), 1u);
        EXPECT_EQ(variables[0].fName, TXString(c.stored));
        // A variable row shows "$" and the stored name, then two zero columns, then the type.
        EXPECT_EQ(Rows(kVariables), (std::vector<std::string>{std::string("$") + c.stored + "|0|0|REAL"}));
        EXPECT_EQ(Item(52).text, c.typed); // the field keeps what was typed
    }
    // A new variable before any edit.
    Store(CLayoutData());
    Run(Script().Press(59).Cancel());
    // Even a Cancelled run leaves the added row visible: its default name already carries the
    // prefix, and its type is INTEGER.
    EXPECT_EQ(Rows(kVariables), (std::vector<std::string>{"$v_Variable|0|0|INTEGER"}));
}

TEST_F(LayoutPropertiesTest, OKRefusesFieldsThatAreNoIdentifiersOrNoStringIDs)
{
    struct Case
    {
        const char* name;
        DialogScript steps;
        const char* advice;
    };
    // Each case puts one invalid value into otherwise default data. OK raises one alert quoting
    // the field's label and the value. The help-start case sets item 20 first because, as the next
    // test shows, field 22 is disabled while help strings are kept out of a table.
    const Case cases[] = {
        {"dialog name", Script().SetText(8, "my dialog"), "Dialog name: \"my dialog\""},
        {"strings start", Script().SetText(19, "0"), "First string ID: \"0\""},
        {"help start", Script().SetValue(20, 1).SetText(22, "32768"), "First help-string ID: \"32768\""},
        {"variable type",
         Script().Press(59).ListBrowserEvent(kVariables, kClick, 0, 0).SetText(54, "ARRAY[1..3]"),
         "Variable type: \"ARRAY[1..3]\""},
        {"entry constant",
         TableScript()
             .ListBrowserEvent(kTables, kClick, 0, 0)
             .SetText(37, "3")
             .ListBrowserEvent(kEntries, kClick, 0, 0)
             .SetText(43, "Hello")
             .SetText(45, "1st"),
         "Entry constant name: \"1st\""},
    };
    for (const Case& c : cases)
    {
        DialogScript script = c.steps;
        const std::size_t alertsBefore = Alerts().size();
        Run(script.OK().Cancel());
        ASSERT_EQ(Alerts().size(), alertsBefore + 1) << c.name;
        EXPECT_EQ(Alerts().back().advice, c.advice) << c.name;
        // A refused OK followed by Cancel must leave the layer without any layout data.
        EXPECT_FALSE(CLayoutData::IsContainingLayoutData(layer)) << c.name;
    }
}

TEST_F(LayoutPropertiesTest, HelpStringsOutsideATableStartAfterTheStrings)
{
    CLayoutData data;
    data.fStringsStartID = 12000;
    data.fHelpStringsStartID = 500;
    data.fHelpStringsInTable = false;
    Store(data);
    const CLayoutData stored = Run(Script().OK());
    // With help strings kept outside a table, the stored 500 is ignored: the field shows the
    // strings' start plus one, 12000 + 1 = 12001, and cannot be edited.
    EXPECT_EQ(Item(22).text, "12001");
    EXPECT_FALSE(Item(22).enabled);
    // OK stores the derived 12001, not the 500 stored earlier.
    EXPECT_EQ(stored.fHelpStringsStartID, 12001u);
}

TEST_F(LayoutPropertiesTest, AddingTablesToTheDialogResourceLocksTheTableID)
{
    // The same table row is selected with the flag on and off; only the ID field 37 follows it,
    // while the name field 38 stays editable either way.
    for (const bool addToResource : {true, false})
    {
        CLayoutData data;
        data.fTablesAddToDlgRes = addToResource;
        Store(data);
        Run(Script().ListBrowserEvent(kTables, kClick, 0, 0).Cancel());
        // The ID field is disabled exactly when tables are added to the dialog resource.
        EXPECT_EQ(Item(37).enabled, !addToResource);
        EXPECT_TRUE(Item(38).enabled);
    }
}

TEST_F(LayoutPropertiesTest, OKSavesAndCancelLeavesTheLayerAlone)
{
    CLayoutData data;
    data.fTitle = "Before";
    Store(data);
    // Cancel drops both the title edit and the variable added with button 59.
    EXPECT_EQ(Run(Script().SetText(10, "After").Press(59).Cancel()).fTitle, TXString("Before"));
    // The same steps ending with OK store both the new title and the single added variable.
    const CLayoutData saved = Run(Script().SetText(10, "After").Press(59).OK());
    EXPECT_EQ(saved.fTitle, TXString("After"));
    std::vector<SVariable> variables;
    saved.GetVariables(variables);
    EXPECT_EQ(variables.size(), 1u);
}

TEST_F(LayoutPropertiesTest, SelectControlsSelectsTheChosenRowsControlsAndFitsTheView)
{
    // Two controls are placed, then given alignments, each holding its first alignment in the
    // single parameters and any further ones in "__arrAlignments".
    const Handle a = Control("kPushButton", 0, 0, "Apply");
    const Handle b = Control("kCheckBox", 0, -20, "Check");
    // The single parameters hold the first alignment, the list the rest.
    const char* params[][4] = {{"G1", "kRight", "kShift", "G1|0|1;"},
                               {"G2", "kLeft", "kResize", "G2|2|0;G3|1|1;"}};
    for (const Handle h : {a, b})
    {
        const auto& p = params[h == a ? 0 : 1];
        Set(h, "alignGroup", p[0]);
        Set(h, "alignEdge", p[1]);
        Set(h, "alignMode", p[2]);
        Set(h, "__arrAlignments", p[3]);
    }
    // ResetObject is called so that each control picks up the parameters just set before its ID is
    // read.
    P(a).ResetObject();
    P(b).ResetObject();
    const int32_t idA = Long(a, "id");
    const int32_t idB = Long(b, "id");
    // The rows list a's alignment before b's, so the expected rows need a's ID to be the smaller
    // one.
    ASSERT_LT(idA, idB);

    // Clearing the call log first means that only calls made during this run are counted.
    host.SDK().ClearCalls();
    // Rows 0 and 2 belong to a and b. Button 32 must clear the selection once, select a and then b
    // in row order, and run the menu command "Fit to Objects" once. Each row shows the group, the
    // mode, the edge, the control's ID, and "k" before its constName.
    Run(Script().Select(31, {0, 2}).Press(32).Cancel());
    const std::string ka = "|k" + Text(a, "constName");
    const std::string kb = "|k" + Text(b, "constName");
    EXPECT_EQ(Rows(31), (std::vector<std::string>{"G1|kShift|kRight|" + std::to_string(idA) + ka,
                                                  "G2|kResize|kLeft|" + std::to_string(idB) + kb,
                                                  "G3|kShift|kBottom|" + std::to_string(idB) + kb}));
    using namespace StandIn::SDKOp;
    ASSERT_EQ(host.SDK().CallsOf(DeselectAll).size(), 1u);
    const auto selected = host.SDK().CallsOf(SelectObject);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].numbers[0], reinterpret_cast<intptr_t>(a));
    EXPECT_EQ(selected[1].numbers[0], reinterpret_cast<intptr_t>(b));
    const auto fits = host.SDK().CallsOf(DoMenuName);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].texts, (std::vector<std::string>{"Fit to Objects"}));

    // Without a chosen row only the selection is cleared.
    host.SDK().ClearCalls();
    // Pressing the button with no chosen row still deselects everything, but it selects nothing
    // and does not fit the view.
    Run(Script().Press(32).Cancel());
    EXPECT_EQ(host.SDK().CallsOf(DeselectAll).size(), 1u);
    EXPECT_TRUE(host.SDK().CallsOf(SelectObject).empty());
    EXPECT_TRUE(host.SDK().CallsOf(DoMenuName).empty());
}

TEST_F(LayoutPropertiesTest, MenuItemsTwoAndNineLeaveNoDialogBehind)
{
    // The menu extension is created through the host by its interface ID, and the test stops if
    // the host cannot create it.
    auto* menu = host.Extensions().Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    ASSERT_NE(menu, nullptr);
    // The script is queued before the menu item is chosen, so the dialog opened by item 2 plays it
    // and saves the new title.
    host.Dialogs().QueueScript(Script().SetText(10, "From the menu").OK());
    // A zero answer is expected from choosing the item, and no Layout Properties dialog may
    // survive it.
    EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 2), 0);
    EXPECT_EQ(CLayoutPropertiesDlg::LiveCount(), 0);
    CLayoutData stored;
    stored.ReadData(layer);
    EXPECT_EQ(stored.fTitle, TXString("From the menu"));

    // Item 9 opens the alert-test dialog, which must close with the script's Cancel, leave no
    // instance behind, and carry the help ID "MenuDBShowAlert".
    host.Dialogs().QueueScript(DialogScript("Alert Dialogs Test").Cancel());
    EXPECT_EQ(host.Extensions().ChooseMenuItem(*menu, 9), 0);
    EXPECT_EQ(DialogBuilder::UI::CAlrtDlgsTestDlg::LiveCount(), 0);
    EXPECT_EQ(host.Dialogs().FindByTitle("Alert Dialogs Test")->contextualHelpID, "MenuDBShowAlert");
    // Destroying the extension must also answer zero.
    EXPECT_EQ(host.Extensions().Destroy(*menu), 0);
}
} // namespace
