// The reference editor's small dialogs, each run through the stand-in's
// scripted modal loop: the filter editor, the category and version pickers,
// the messages window and the export choices.
#include "../../Framework/UI/DialogTestSupport.h"

#include <algorithm>

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/UI/CExportOptionsDlg.h"
#include "FunctionReference/UI/CFilterEditDlg.h"
#include "FunctionReference/UI/CInfoDialog.h"
#include "FunctionReference/UI/CSelClassDlg.h"
#include "FunctionReference/UI/CVersionDlg.h"

#include "Framework/Tools/ScriptClock.h"

using KXFR::Data::CFunctionFilter;
using KXFR::Data::SDateTime;
using KXFR::UI::CExportOptionsDlg;
using KXFR::UI::CFilterEditDlg;
using KXFR::UI::CInfoDialog;
using KXFR::UI::CSelClassDlg;
using KXFR::UI::CVersionDlg;
using StandIn::DialogScript;

namespace
{
// Fixture for the editor's dialogs; each test queues scripts that answer dialogs in the order the
// dialogs open.
class EditorDialogsTest : public DialogTest
{
protected:
    // Finds the recorded layout by title and its item by id; both are expected to exist.
    StandIn::DialogItem& Item(const char* title, int id) { return *Dialogs().FindByTitle(title)->Find(id); }
};

// Each case turns one criterion's switch on and cancels. Only that criterion's fields may then be
// enabled; the all list checks every other field stays off.
TEST_F(EditorDialogsTest, FilterEditorEnablesEachCriterionsFieldsBySwitch)
{
    struct Case
    {
        int32_t criterion;
        std::vector<int> fields;
    };
    const Case cases[] = {
        {4, {6, 8}},
        {9, {11, 13}},
        {14, {15}},
        {16, {17}},
        {18, {20, 21, 22, 23, 24, 25}},
        {26, {28, 29, 30, 31, 32, 33}},
    };
    const std::vector<int> all = {6, 8, 11, 13, 15, 17, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.criterion);
        Dialogs().QueueScript(DialogScript("Filter").SetValue(c.criterion, 1).Cancel());
        CFilterEditDlg dialog{CFunctionFilter()};
        // A cancelled run returns 2.
        EXPECT_EQ(dialog.RunDialogLayout(TXString("KXFRFilterApplyCheck")), 2);
        for (int id : all)
        {
            const bool on = std::find(c.fields.begin(), c.fields.end(), id) != c.fields.end();
            EXPECT_EQ(Item("Filter", id).enabled, on) << id;
        }
    }
}

TEST_F(EditorDialogsTest, PickingOneBoundPastTheOtherMovesTheOther)
{
    struct Case
    {
        int32_t field;    // the version field clicked
        int16_t majorRow; // picked in the version picker
        int32_t otherField;
        std::string expectField, expectOther;
    };
    // Ranges open at 1300 to 1300; row 13 is major 14, row 10 major 11.
    const Case cases[] = {
        {6, 13, 8, "1400", "1400"},   // a lowest above the highest raises the highest
        {8, 10, 6, "1100", "1100"},   // a highest below the lowest lowers the lowest
        {6, 10, 8, "1100", "1300"},   // in order: the other stays
        {11, 13, 13, "1400", "1400"}, // the obsolete-from range alike
        {13, 10, 11, "1100", "1100"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        CFunctionFilter filter;
        filter.SetVersionRangle(1300, 1300);
        filter.SetOldVersionRangle(1300, 1300);
        // Both version criteria (4 and 9) are switched on so their fields take presses. The press
        // opens the version picker, which the second queued script answers by choosing a row in
        // item 5.
        Dialogs().QueueScript(DialogScript("Filter").SetValue(4, 1).SetValue(9, 1).Press(c.field).OK());
        Dialogs().QueueScript(DialogScript("Version").Choose(5, c.majorRow).OK());
        CFilterEditDlg dialog(filter);
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRFilterApplyCheck")), 1);
        EXPECT_EQ(Item("Filter", c.field).text, c.expectField);
        EXPECT_EQ(Item("Filter", c.otherField).text, c.expectOther);
    }
}

// With the clock fixed at 13:45, dates take their hour and minute from the time of the call.
// Months are typed from 1 but stored from 0, so 3 becomes 2 and 13 is held to 11.
TEST_F(EditorDialogsTest, FilterDataTakesTheFieldsWithTheTimeOfTheCall)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 7;
    local.tm_hour = 13;
    local.tm_min = 45;
    QXFC::Tools::CScriptClock::CFixed clock(1717767900, local);

    Dialogs().QueueScript(DialogScript("Filter")
                              .SetValue(4, 1)
                              .SetValue(14, 1)
                              .SetText(15, "Move|Rotate")
                              .SetValue(16, 1)
                              .SetText(17, "42")
                              .SetValue(18, 1)
                              .SetText(21, "2019")
                              .SetText(23, "3")
                              .SetText(25, "9")
                              .SetValue(26, 1)
                              .SetText(29, "2020")
                              .SetText(31, "13") // beyond December: held to December
                              .SetText(33, "1")
                              .SetValue(26, 0)
                              .OK());
    CFunctionFilter opened;
    // The opened range is reversed; GetData returns the lowest value first.
    opened.SetVersionRangle(1500, 1200);
    CFilterEditDlg dialog(opened);
    ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRFilterApplyCheck")), 1);
    CFunctionFilter filter;
    dialog.GetData(filter);
    int32_t low = 0, high = 0;
    filter.GetVersionRangle(low, high);
    EXPECT_EQ(low, 1200); // lowest first
    EXPECT_EQ(high, 1500);
    EXPECT_TRUE(filter.GetDoVersion());
    EXPECT_FALSE(filter.GetDoOldVersion());
    EXPECT_TRUE(filter.GetDoName());
    EXPECT_EQ(std::string(filter.GetName().GetCharPtr()), "Move|Rotate");
    EXPECT_TRUE(filter.GetDoID());
    EXPECT_EQ(filter.GetID(), 42);
    EXPECT_TRUE(filter.GetDoBiggerDate());
    EXPECT_FALSE(filter.GetDoSmallerDate());
    SDateTime bigger;
    bigger.Set(2019, 2, 9, 13, 45);
    EXPECT_EQ(filter.GetBiggerDate(), bigger);
    SDateTime smaller;
    smaller.Set(2020, 11, 1, 13, 45);
    EXPECT_EQ(filter.GetSmallerDate(), smaller);
}

TEST_F(EditorDialogsTest, FilterEditorOpensOnTheFiltersValues)
{
    CFunctionFilter filter;
    filter.SetDoOldVersion(true);
    // Opening shows the reversed range lowest first: 900 in field 11 and 1400 in field 13.
    filter.SetOldVersionRangle(1400, 900);
    SDateTime when;
    when.Set(2018, 0, 31, 8, 0);
    filter.SetSmallerDate(when);
    Dialogs().QueueScript(DialogScript("Filter").Cancel());
    CFilterEditDlg dialog(filter);
    dialog.RunDialogLayout(TXString("KXFRFilterApplyCheck"));
    EXPECT_EQ(Item("Filter", 9).value, 1);
    EXPECT_EQ(Item("Filter", 11).text, "900");
    EXPECT_EQ(Item("Filter", 13).text, "1400");
    EXPECT_EQ(Item("Filter", 29).text, "2018");
    EXPECT_EQ(Item("Filter", 31).text, "1"); // January, counted from 1
    EXPECT_EQ(Item("Filter", 33).text, "31");
}

TEST_F(EditorDialogsTest, CategoryPickerFoldsCaseAndNamesTheEmptyCategory)
{
    // Categories repeat in three letter cases and include two empty ones. The picker lists them
    // folded into one row each, sorted, after the none row.
    KXFR::Data::CItemsProvider provider;
    for (const char* category : {"Objects", "", "objects", "Layers", "OBJECTS", ""})
    {
        const std::size_t index = provider.AddItem(TXString("Entry"));
        provider.GetItemData(index).SetCategory(TXString(category));
    }
    struct Case
    {
        const char* current;
        int16_t selected;
    };
    // "objects" selects the Objects row whatever its case, "" selects the none row, and a category
    // not in the list selects nothing (-1).
    const Case cases[] = {{"objects", 2}, {"", 0}, {"Missing", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.current);
        CSelClassDlg dialog(provider, TXString(c.current), TXString("(none)"));
        Dialogs().QueueScript(DialogScript("Category").OK());
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRCategorySet")), 1);
        EXPECT_EQ(Item("Category", 4).choices, (std::vector<std::string>{"(none)", "Layers", "Objects"}));
        EXPECT_EQ(Item("Category", 4).selected, c.selected);
    }
    struct Pick
    {
        int16_t row;
        const char* category;
    };
    // Row 0 gives back the empty category.
    for (const Pick& pick : {Pick{1, "Layers"}, Pick{2, "Objects"}, Pick{0, ""}})
    {
        CSelClassDlg dialog(provider, TXString("Layers"), TXString("(none)"));
        Dialogs().QueueScript(DialogScript("Category").Choose(4, pick.row).OK());
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRCategorySet")), 1);
        // The none row stands for the empty category, not for a category named by the none text.
        EXPECT_EQ(std::string(dialog.GetSelectedClass().GetCharPtr()), pick.category);
    }
}

TEST_F(EditorDialogsTest, VersionPickerOpensOnTheTextsRowAndMinor)
{
    struct Case
    {
        const char* text;
        int16_t row;
        std::string rowText;
        std::string minor;
    };
    // The row is the version's hundreds minus one (1300 is row 12, 910 row 8, 100 row 0), and the
    // minor is the tens digit (852 gives 5). An empty text selects no row and shows minor 0.
    const Case cases[] = {
        {"1300", 12, "Quadrix 2008", "0"},
        {"910", 8, "Quadrix 2004", "1"},
        {"100", 0, "Version 1", "0"},
        {"852", 7, "Quadrix 2003", "5"}, // the minor is the digit's value
        {"", -1, "", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Dialogs().QueueScript(DialogScript("Version").Cancel());
        CVersionDlg dialog(TXString(c.text), false);
        dialog.RunDialogLayout(TXString("KXFRVerEdit"));
        const StandIn::DialogItem& popup = Item("Version", 5);
        // 19 rows, one for each major version from 1 to 19.
        ASSERT_EQ(popup.choices.size(), 19u);
        EXPECT_EQ(popup.choices[1], "Version 2");
        EXPECT_EQ(popup.choices[18], "Quadrix 2014");
        EXPECT_EQ(popup.selected, c.row);
        if (c.row >= 0)
        {
            EXPECT_EQ(popup.choices[static_cast<std::size_t>(c.row)], c.rowText);
        }
        EXPECT_EQ(Item("Version", 7).text, c.minor);
    }
}

TEST_F(EditorDialogsTest, VersionPickerGivesThePickedVersion)
{
    struct Case
    {
        const char* opened;
        int16_t row; // -1: left as it was
        const char* minor;
        const char* expect;
    };
    // A changed pick is rebuilt as (row + 1) * 100 + minor * 10 + the last digit: row 8 with minor
    // 1 gives 910, and 1201 with row 13 gives 1401.
    const Case cases[] = {
        {"1201", -1, nullptr, "1201"}, // unchanged texts come back whole, maintenance digit and all
        {"1310", -1, nullptr, "1310"},
        {"852", -1, nullptr, "852"},
        {"100", -1, nullptr, "100"},
        {"", 12, nullptr, "1300"},
        {"", 8, "1", "910"},
        {"1201", 13, nullptr, "1401"}, // a new major keeps the maintenance digit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opened);
        DialogScript script("Version");
        if (c.row >= 0) script.Choose(5, c.row);
        if (c.minor != nullptr) script.SetText(7, c.minor);
        Dialogs().QueueScript(script.OK());
        CVersionDlg dialog(TXString(c.opened), false);
        ASSERT_EQ(dialog.RunDialogLayout(TXString("KXFRVerEdit")), 1);
        EXPECT_EQ(std::string(dialog.GetVersion().GetCharPtr()), c.expect);
    }
}

TEST_F(EditorDialogsTest, VersionPickerRefusesOKForAMinorThatIsNoDigit)
{
    // Minors outside 0 to 9 disable OK (item 1), so the script can only cancel.
    for (const char* minor : {"-1", "10"})
    {
        SCOPED_TRACE(minor);
        Dialogs().QueueScript(DialogScript("Version").SetText(7, minor).Cancel());
        CVersionDlg dialog(TXString("1300"), false);
        EXPECT_EQ(dialog.RunDialogLayout(TXString("KXFRVerEdit")), 2);
        EXPECT_FALSE(Item("Version", 1).enabled);
    }
    // Typing a valid digit after a bad one enables OK again; minor 2 on 1300 gives 1320.
    Dialogs().QueueScript(DialogScript("Version").SetText(7, "-1").SetText(7, "2").OK());
    CVersionDlg dialog(TXString("1300"), false);
    EXPECT_EQ(dialog.RunDialogLayout(TXString("KXFRVerEdit")), 1);
    EXPECT_EQ(std::string(dialog.GetVersion().GetCharPtr()), "1320");
}

TEST_F(EditorDialogsTest, MessagesWindowJoinsItsLinesUnderItsTitle)
{
    struct Case
    {
        std::vector<TXString> lines;
        std::string text;
    };
    // Every line, empty ones included, ends with "\r\n", so no lines give an empty text.
    const Case cases[] = {
        {{}, ""},
        {{TXString("ERROR (A) -- one")}, "ERROR (A) -- one\r\n"},
        {{TXString("a"), TXString(""), TXString("b")}, "a\r\n\r\nb\r\n"},
    };
    for (const Case& c : cases)
    {
        Dialogs().QueueScript(DialogScript("Messages").OK());
        CInfoDialog dialog(TXString("Export messages"), c.lines);
        EXPECT_EQ(dialog.RunDialogLayout(TXString("KXFRExportDEFFile")), 1);
        EXPECT_EQ(Item("Export messages", 4).text, c.text);
    }
}

TEST_F(EditorDialogsTest, EachExportChoiceClosesTheWindowWithItsNumber)
{
    // Buttons 3 to 6 give choices 0 to 3 and close the dialog with 1. Each run records exactly one
    // new layout.
    for (int32_t choice = 0; choice < 4; ++choice)
    {
        SCOPED_TRACE(choice);
        const std::size_t before = Dialogs().Layouts().size();
        Dialogs().QueueScript(DialogScript("Export the HTML Reference").Press(3 + choice));
        CExportOptionsDlg dialog;
        EXPECT_EQ(dialog.RunDialogLayout(TXString()), 1);
        EXPECT_EQ(dialog.GetResult(), choice);
        EXPECT_EQ(Dialogs().Layouts().size(), before + 1); // one layout per run
        StandIn::DialogLayout* layout = Dialogs().FindByTitle("Export the HTML Reference");
        std::vector<std::string> captions;
        for (int id = 3; id <= 6; ++id)
            captions.push_back(layout->Find(id)->text);
        EXPECT_EQ(captions, (std::vector<std::string>{"HTML Pages", "MediaWiki Pages",
                                                      "MediaWiki Function Reference", "Python Reference"}));
    }
    // Cancelling returns 2 and leaves the choice at 0.
    Dialogs().QueueScript(DialogScript("Export the HTML Reference").Cancel());
    CExportOptionsDlg cancelled;
    EXPECT_EQ(cancelled.RunDialogLayout(TXString()), 2);
    EXPECT_EQ(cancelled.GetResult(), 0);
}

TEST_F(EditorDialogsTest, NamedExportChoicesStoreTheirNumbers)
{
    CExportOptionsDlg dialog;
    const std::pair<void (CExportOptionsDlg::*)(), int32_t> rows[] = {
        {&CExportOptionsDlg::ButtonWikiClicked, 1},
        {&CExportOptionsDlg::ButtonWikiFunctionReferenceClicked, 2},
        {&CExportOptionsDlg::ButtonPythonClicked, 3},
        {&CExportOptionsDlg::ButtonHtmlClicked, 0},
    };
    // Calling each handler directly overwrites the stored choice, so the last call, Html, leaves
    // it at 0.
    for (const auto& [operation, choice] : rows)
    {
        (dialog.*operation)();
        EXPECT_EQ(dialog.GetResult(), choice);
    }
}
} // namespace
