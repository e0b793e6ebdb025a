/*
 * Checks how a dialog derives its saved-settings category from its tag and title, and how that
 * category keys the geometry, free values and list column widths kept in the host's settings.
 * SetUpDialog creates a dialog, sets its tag and then sends the set-up event, because the category
 * and any stored geometry are taken only at set-up. Store writes settings straight into the host
 * beforehand, and Layout reads back the host's own layout record, so the tests can see where the
 * host placed a dialog.
 */
#include "DialogTestSupport.h"

namespace
{
using namespace QXFC::QXUI;

class SavedSettingsTest : public DialogTest
{
protected:
    // A dialog of a title with a tag, through its set-up.
    std::unique_ptr<RecordingDialog> SetUpDialog(const char* title, const char* tag,
                                                 const char* subTag = nullptr)
    {
        auto dialog = std::make_unique<RecordingDialog>();
        EXPECT_TRUE(dialog->CreateDialog(TXString(title), TXString("OK"), TXString("Cancel"), false));
        if (subTag != nullptr)
            dialog->SetSavedSettingsTag(TXString(tag), TXString(subTag));
        else
            dialog->SetSavedSettingsTag(TXString(tag));
        // LocalDialogEventHandler takes the item by reference, so the event code needs a named
        // variable rather than a literal.
        int32_t item = kDialogSetupEvent;
        dialog->LocalDialogEventHandler(item, nullptr);
        return dialog;
    }
    void Store(const std::string& category, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [key, value] : values)
            host.Settings().Set(category, key, value);
    }
    // Looks up the host's layout record by the dialog's id.
    StandIn::DialogLayout& Layout(const RecordingDialog& d) { return *host.Dialogs().Find(d.GetDialogID()); }
};

TEST_F(SavedSettingsTest, CategoryKeepsSlashesLettersAndDigitsNotFirst)
{
    struct Case
    {
        const char* tag;
        const char* title;
        const char* category;
    };
    // Each case strips everything but letters and digits from the tag and the title and joins them
    // with a slash. "Kelmira::CListViewDlg" loses its colons. ":: -!" leaves an empty tag part,
    // but the slash stays. "9Lives" loses its leading digit. The bytes outside ASCII in the last
    // title are dropped, leaving "t3".
    const Case cases[] = {
        {"Kelmira::CListViewDlg", "Object List 2", "KelmiraCListViewDlg/ObjectList2"},
        {":: -!", "Node 7", "/Node7"},
        {"9Lives", "x", "Lives/x"},
        {"A1b2", "\xE9t\xE9 3", "A1b2/t3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetUpDialog(c.title, c.tag)->GetSavedSettingsCategory(), TXString(c.category)) << c.tag;
    // A sub-tag takes the title's place in the category, so "Ignored" never appears; an empty tag
    // gives no category at all.
    EXPECT_EQ(SetUpDialog("Ignored", "Tag", "Sub 1")->GetSavedSettingsCategory(), TXString("Tag/Sub1"));
    EXPECT_EQ(SetUpDialog("Untagged", "")->GetSavedSettingsCategory(), TXString());
}

TEST_F(SavedSettingsTest, GeometryIsRestoredOnlyWhenAllFourValuesAreStored)
{
    Store("Tools/Geometry", {{"x", "10"}, {"y", "20"}, {"width", "300"}, {"height", "200"}});
    auto dialog = SetUpDialog("Geometry", "Tools");
    // The saved rectangle is top, left, bottom, right: y 20, x 10, then 20 + 200 = 220 and 10 +
    // 300 = 310.
    EXPECT_EQ(dialog->GetSavedGeometry(), (ViewRect{20, 10, 220, 310}));
    EXPECT_EQ(Layout(*dialog).left, 10);
    EXPECT_EQ(Layout(*dialog).top, 20);
    EXPECT_EQ(Layout(*dialog).width, 300);
    EXPECT_EQ(Layout(*dialog).height, 200);

    // Without the height the other stored values are ignored, so the rectangle stays zero and the
    // host's own placement is kept.
    Store("Tools/Partial", {{"x", "10"}, {"y", "20"}, {"width", "300"}});
    auto partial = SetUpDialog("Partial", "Tools");
    EXPECT_EQ(partial->GetSavedGeometry(), (ViewRect{0, 0, 0, 0}));
    EXPECT_EQ(Layout(*partial).left, 100); // where the host put it
}

TEST_F(SavedSettingsTest, GeometryBeyondSixteenBitsIsNotRestoredWrapped)
{
    struct Case
    {
        const char *x, *width, *why;
    } cases[] = {
        {"32000", "1000", "the right edge wraps negative in 16 bits"},
        {"-20000", "40000", "the edges fit, the width set as a short does not"},
        {"4294967306", "300", "the left edge reads as 10 once cut to 32 bits"},
        {"2147483647", "1", "the right edge overflows 32 bits"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets its own title, and so its own category "Tools/FarN", so values stored for
        // one case can't satisfy the next.
        const std::string title = "Far" + std::to_string(++n);
        Store("Tools/" + title, {{"x", c.x}, {"y", "20"}, {"width", c.width}, {"height", "200"}});
        auto dialog = SetUpDialog(title.c_str(), "Tools");
        // Each out-of-range case is refused outright: the geometry stays zero and the host keeps
        // its default left of 100 and width of 400.
        EXPECT_EQ(dialog->GetSavedGeometry(), (ViewRect{0, 0, 0, 0})) << c.why;
        EXPECT_EQ(Layout(*dialog).left, 100) << c.why;
        EXPECT_EQ(Layout(*dialog).width, 400) << c.why;
    }
}

TEST_F(SavedSettingsTest, SetDownStoresTheGeometryOfEachTitleApart)
{
    auto first = SetUpDialog("First", "Shared::Dlg");
    auto second = SetUpDialog("Second", "Shared::Dlg");
    first->SetDialogPosition(30, 40);
    first->SetDialogSize(500, 250);
    second->SetDialogPosition(60, 70);
    // The set-down event writes each dialog's current position and size under "SharedDlg/" plus
    // its title, with the colons of the shared tag dropped.
    for (auto* dialog : {first.get(), second.get()})
    {
        int32_t item = kDialogSetdownEvent;
        dialog->LocalDialogEventHandler(item, nullptr);
    }
    std::string value;
    ASSERT_TRUE(host.Settings().Get("SharedDlg/First", "x", value));
    EXPECT_EQ(value, "30");
    ASSERT_TRUE(host.Settings().Get("SharedDlg/First", "height", value));
    EXPECT_EQ(value, "250");
    ASSERT_TRUE(host.Settings().Get("SharedDlg/Second", "x", value));
    EXPECT_EQ(value, "60");

    auto reopened = SetUpDialog("First", "Shared::Dlg");
    // Reopening First reads back x 30, y 40, width 500 and height 250, which gives top 40, left
    // 30, bottom 40 + 250 = 290 and right 30 + 500 = 530.
    EXPECT_EQ(reopened->GetSavedGeometry(), (ViewRect{40, 30, 290, 530}));
}

TEST_F(SavedSettingsTest, FreeValuesAndColumnWidthsLiveUnderTheCategory)
{
    RecordingDialog early;
    early.SetSavedSettingsTag(TXString("Tag"));
    early.SetSavedValue(TXString("k"), TXString("v")); // no category before set-up
    TXString value("unchanged");
    // Before set-up there is no category, so the read fails and leaves its output untouched, and
    // nothing reaches the host's settings.
    EXPECT_FALSE(early.GetSavedValue(TXString("k"), value));
    EXPECT_EQ(value, TXString("unchanged"));
    EXPECT_TRUE(host.Settings().All().empty());

    auto dialog = SetUpDialog("Columns", "Tag");
    dialog->SetSavedValue(TXString("k"), TXString("v"));
    // The overload that takes a default returns that default when the key is missing.
    EXPECT_EQ(dialog->GetSavedValue(TXString("k"), TXString("fallback")), TXString("v"));
    EXPECT_EQ(dialog->GetSavedValue(TXString("missing"), TXString("fallback")), TXString("fallback"));

    const int32_t layout = dialog->GetDialogID();
    HX_CreateListBrowser(cbp(), layout, 4, 40, 10);
    HX_InsertListBrowserColumn(cbp(), layout, 4, 0, reinterpret_cast<const unsigned char*>("\x04Name"), 120);
    // Column 0 of list 4 is registered under "nameWidth"; the host has no column 5.
    dialog->RegisterListBrowserColumn(4, 0, TXString("nameWidth"));
    dialog->RegisterListBrowserColumn(4, 5, TXString("noSuchColumn"));
    // Column widths are written when the dialog closes, even through Cancel: the 120 given at
    // insertion is stored, and the unknown column writes nothing.
    int32_t item = kDialogCancelItem;
    dialog->LocalDialogEventHandler(item, nullptr);
    std::string width;
    EXPECT_TRUE(host.Settings().Get("Tag/Columns", "nameWidth", width));
    EXPECT_EQ(width, "120");
    EXPECT_FALSE(host.Settings().Get("Tag/Columns", "noSuchColumn", width));
}
} // namespace
