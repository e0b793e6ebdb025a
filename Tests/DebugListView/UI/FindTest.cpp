/*
 * Checks the find dialog and the tree search behind the list browser: how GetFindHandle reads
 * typed handles, how the dialog carries criteria through its controls, and the order, paths and
 * collected results of FindAndSelectItem. FindTest::Run queues a script and runs the dialog on the
 * given criteria. It starts its result from a copy of them and calls GetData only when the dialog
 * closes with 1, so a cancelled run returns the criteria unchanged.
 */
#include "../DebugListFixture.h"

#include "DebugListView/UI/CFindObjDlg.h"
#include "DebugListView/UI/CListViewDlg.h"
#include "Dialogs/DialogScript.h"

#include <vector>

using DebugListView::UI::CFindObjDlg;
using DebugListView::UI::CListViewDlg;
using DebugListView::UI::SFindObjDlgData;

// Every case starts from 77, so text that yields nothing must write 0 rather than leave the old
// value. Decimal text with a leading zero stays decimal. Reading stops at the first character that
// does not fit, so "0x1aG" gives 0x1a and "12ab" gives 12.
TEST(DebugListFind, HandlesAreReadIn64Bits)
{
    const struct
    {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"0x1aG", 0x1a},
        {"0X1A", 0x1a},
        {"0x", 0},
        {"0xG", 0},
        {"123", 123},
        {"0123", 123},
        {"12ab", 12},
        {"0x123456789ABCDEF0", 0x123456789ABCDEF0},
        {"18446744073709551615", UINT64_MAX},
        {"0x1FFFFFFFFFFFFFFFF", 0}, // past 64 bits: nothing, never a wrapped value
        {"18446744073709551616", 0},
        {"-5", 0},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        uint64_t value = 77;
        CFindObjDlg::GetFindHandle(c.text, value);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

namespace
{
class FindTest : public DebugListTest
{
protected:
    // The find dialog run on `criteria` with the script; its values afterwards.
    SFindObjDlgData Run(const SFindObjDlgData& criteria, StandIn::DialogScript script,
                        int32_t* result = nullptr)
    {
        host.Dialogs().QueueScript(std::move(script));
        CFindObjDlg dialog(criteria);
        const int32_t answer = dialog.RunDialogLayout("ListViewFindObject");
        if (result != nullptr) *result = answer;
        // With Cancel (answer 2) GetData is skipped, and the copy keeps every field of the
        // criteria passed in.
        SFindObjDlgData out = criteria;
        if (answer == 1) dialog.GetData(out);
        return out;
    }
};
} // namespace

TEST_F(FindTest, TheDialogOpensOnTheCriteriasModeAndGivesOneValue)
{
    std::vector<std::string> types;
    // The observer runs as the dialog opens, so the type list is read as the dialog built it,
    // before any script step.
    host.Dialogs().SetShowObserver(
        [&](const StandIn::DialogLayout& layout, bool opening)
        {
            if (opening) types = layout.Find(CFindObjDlg::kTypeID)->choices.ToVector();
        });
    SFindObjDlgData selected;
    selected.mode = SFindObjDlgData::kSelectedOnLayer;
    selected.handle = reinterpret_cast<Handle>(uintptr_t{0x123456789AB0});
    SFindObjDlgData found = Run(selected, StandIn::DialogScript().OK());
    EXPECT_EQ(found.mode, SFindObjDlgData::kByHandle); // mode 0 opens on the handle button
    EXPECT_EQ(found.handle, selected.handle);          // the whole handle went through the text
    ASSERT_EQ(types.size(), 123u);
    EXPECT_EQ(types[0], "(0) kTermNode");
    EXPECT_EQ(types[122], "(122) kViewportNode");

    found = Run(found, StandIn::DialogScript()
                           .SetValue(CFindObjDlg::kByNameID, 1)
                           .SetText(CFindObjDlg::kNameID, "Door")
                           .OK());
    EXPECT_EQ(found.mode, SFindObjDlgData::kByName);
    EXPECT_EQ(S(found.name), "Door");
    EXPECT_EQ(found.handle, selected.handle); // the other fields stay

    // The number field takes hex as well: "0x1F" comes back as 31.
    found = Run(found, StandIn::DialogScript()
                           .SetValue(CFindObjDlg::kByNumberID, 1)
                           .SetText(CFindObjDlg::kNumberID, "0x1F")
                           .OK());
    EXPECT_EQ(found.mode, SFindObjDlgData::kByNumber);
    EXPECT_EQ(found.number, 31);

    found = Run(found, StandIn::DialogScript()
                           .SetValue(CFindObjDlg::kByTypeID, 1)
                           .Choose(CFindObjDlg::kTypeID, int16_t{31})
                           .OK());
    EXPECT_EQ(found.mode, SFindObjDlgData::kByType);
    EXPECT_EQ(found.type, 31);

    int32_t result = 0;
    // Because Run skips GetData here, the type mode chosen in the run before survives the cancel.
    const SFindObjDlgData cancelled = Run(found, StandIn::DialogScript().Cancel(), &result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(cancelled.mode, SFindObjDlgData::kByType);
}

TEST_F(FindTest, SearchesRunInTreeOrder)
{
    // Layer holds Frame and Door, Frame holds Inner, and Inner holds the line deep. In tree order
    // deep comes before Door.
    const Handle group = Object(StandIn::kGroupNode, layer);
    const Handle unnamedInGroup = Object(StandIn::kGroupNode, group);
    const Handle deep = Line(0, 0, 1, 1);
    drawing.AddToContainer(deep, unnamedInGroup);
    const Handle named = Line(0, 0, 2, 2);
    drawing.SetName(named, "Door");
    drawing.SetName(group, "Frame");
    drawing.SetName(unnamedInGroup, "Inner");
    const Handle header = drawing.Header();

    // By name, the empty name: the first object without one, in the order of the tree's rows.
    SFindObjDlgData criteria;
    criteria.mode = SFindObjDlgData::kByName;
    std::vector<Handle> path{header};
    ASSERT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(criteria.handle, drawing.FormatContainer()); // the header's auxiliary list comes first

    // Names match regardless of case, so "door" finds "Door". The path holds the containers above
    // the match, not the match itself.
    criteria.name = "door";
    path = {header};
    ASSERT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(criteria.handle, named);
    EXPECT_EQ(path, (std::vector<Handle>{header, layer}));

    // By handle, two lists below the header: the path ends at the list's owner.
    criteria.mode = SFindObjDlgData::kByHandle;
    criteria.handle = group;
    path = {header};
    ASSERT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(path, (std::vector<Handle>{header, layer}));
    criteria.handle = deep;
    path = {header};
    ASSERT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(path, (std::vector<Handle>{header, layer, group, unnamedInGroup}));

    criteria.mode = SFindObjDlgData::kByNumber;
    criteria.number = Index(deep);
    path = {header};
    EXPECT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(criteria.handle, deep);

    // A start without lists, and no start.
    path = {header, named};
    // A line has no lists to search, so nothing is found and the path is left as passed.
    EXPECT_FALSE(CListViewDlg::FindAndSelectItem(named, criteria, path, false));
    EXPECT_EQ(path, (std::vector<Handle>{header, named}));
    EXPECT_FALSE(CListViewDlg::FindAndSelectItem(nullptr, criteria, path, false));

    // Collect all: every match in tree order with its way marked, and the path left as given.
    criteria.mode = SFindObjDlgData::kByType;
    criteria.type = StandIn::kLineNode;
    criteria.ClearMatches();
    path = {header};
    // With collect-all set, the call returns false even though there are matches and leaves the
    // path as given. The results go into matches, marks and PathTo instead.
    EXPECT_FALSE(CListViewDlg::FindAndSelectItem(header, criteria, path, true));
    EXPECT_EQ(path, std::vector<Handle>{header});
    EXPECT_EQ(criteria.matches, (std::vector<Handle>{deep, named}));
    EXPECT_EQ(criteria.PathTo(deep), (std::vector<Handle>{header, layer, group, unnamedInGroup, deep}));
    EXPECT_EQ(criteria.PathTo(named), (std::vector<Handle>{header, layer, named}));
    // The marks are header, layer, Frame, Inner, deep and Door, which makes six.
    EXPECT_EQ(criteria.marks.Size(), 6u); // the shared way once
    EXPECT_EQ(criteria.PathTo(drawing.FormatContainer()), std::vector<Handle>{});
    // handle is left on the last match in tree order.
    EXPECT_EQ(criteria.handle, named);

    // Selected on a layer.
    drawing.Find(deep)->selected = true;
    criteria.mode = SFindObjDlgData::kSelectedOnLayer;
    path = {header};
    EXPECT_TRUE(CListViewDlg::FindAndSelectItem(header, criteria, path, false));
    EXPECT_EQ(criteria.handle, deep);
}
