// The browser over drawings that would overflow a walk kept on the program's
// stack (groups nested far deeper than it allows) and over lists that lead back
// into themselves: every walk ends, each object shows once and is entered once.
#include "../DebugListFixture.h"

#include "DebugListView/Data/CUtils.h"
#include "DebugListView/UI/CFindObjDlg.h"
#include "DebugListView/UI/CListViewDlg.h"
#include "Dialogs/DialogScript.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using DebugListView::UI::CFindObjDlg;
using DebugListView::UI::CListViewDlg;
using DebugListView::UI::SFindObjDlgData;
using Row = CListViewDlg::CDataItem;
using Script = StandIn::DialogScript;

namespace
{
// Deep enough that one frame per level overflows the stack of a test thread.
constexpr int kLevels = 100000;

class DeepTreeTest : public DebugListTest
{
protected:
    // Runs the browser with its script and the scripts of the dialogs it opens.
    void Run(Script script, std::vector<Script> nested = {})
    {
        host.Dialogs().QueueScript(std::move(script));
        for (Script& s : nested)
            host.Dialogs().QueueScript(std::move(s));
        dlg = std::make_unique<CListViewDlg>();
        EXPECT_EQ(dlg->RunDialogLayout("MenuDebugListView"), 1);
        EXPECT_EQ(host.Dialogs().PendingScripts(), 0u);
    }

    // Every row built and opened, as a user opening every list would; the
    // rows the list control then shows.
    long ExpandAll()
    {
        Row& root = dlg->GetRootRows().front();
        std::vector<Row*> pending{&root};
        while (!pending.empty())
        {
            Row& row = *pending.back();
            pending.pop_back();
            for (uint32_t i = 0; i < row.GetChildCount(); ++i)
                pending.push_back(&row.GetChildAt(i));
        }
        root.MakeChildrenVisible(true, true);
        long selectedY = 0;
        return dlg->GetListControl().GetItemsCount(selectedY);
    }

    // The searches a user can make for `target`, each from a fresh browser: by
    // name, type, number and handle, the selected object, and the filter on
    // then off again.
    void SearchesReach(Handle target, const char* name, short type)
    {
        char handle[32];
        std::snprintf(handle, sizeof handle, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(target));
        const Script byName = Script("Find Object")
                                  .SetValue(CFindObjDlg::kByNameID, 1)
                                  .SetText(CFindObjDlg::kNameID, name)
                                  .OK();
        const struct
        {
            const char* what;
            Script criteria;
        } finds[] = {
            {"name", byName},
            {"type", Script("Find Object")
                         .SetValue(CFindObjDlg::kByTypeID, 1)
                         .Choose(CFindObjDlg::kTypeID, type)
                         .OK()},
            {"number", Script("Find Object")
                           .SetValue(CFindObjDlg::kByNumberID, 1)
                           .SetText(CFindObjDlg::kNumberID, std::to_string(Index(target)))
                           .OK()},
            {"handle", Script("Find Object")
                           .SetValue(CFindObjDlg::kByHandleID, 1)
                           .SetText(CFindObjDlg::kHandleID, handle)
                           .OK()},
        };
        for (const auto& f : finds)
        {
            Run(Script().Press(CListViewDlg::kFindID).OK(), {f.criteria});
            EXPECT_EQ(dlg->GetCurrentObject(), target) << f.what;
            ASSERT_NE(dlg->GetListControl().GetSelectedRow(), nullptr) << f.what;
            EXPECT_EQ(dlg->GetListControl().GetSelectedRow()->GetHandle(), target) << f.what;
        }
        Run(Script().Press(CListViewDlg::kFindSelectedID).OK());
        EXPECT_EQ(dlg->GetCurrentObject(), target);

        Run(Script().SetValue(CListViewDlg::kFilterID, 1).SetValue(CListViewDlg::kFilterID, 0).OK(),
            {byName});
        EXPECT_EQ(dlg->GetCriteria().matches, std::vector<Handle>{target});
        EXPECT_EQ(dlg->GetCurrentObject(), target);
        EXPECT_EQ(dlg->GetRootRows().front().GetChildCount(), 2u); // the whole tree again, closed
    }

    // In one browser, a find and then the filter, on and off again, for every
    // type the find dialog offers: each ends and shows what it found. Finding
    // the first group shows its box: the drawn objects below it, however deep.
    void EveryTypeEnds(Handle firstGroup, const char* groupBox)
    {
        Script browser;
        std::vector<Script> finds;
        for (short code = 0;
             code <= 255 && !DebugListView::Data::CUtils::Instance().GetTDType(code).IsEmpty(); ++code)
        {
            const Script byType = Script("Find Object")
                                      .SetValue(CFindObjDlg::kByTypeID, 1)
                                      .Choose(CFindObjDlg::kTypeID, code)
                                      .OK();
            browser.Press(CListViewDlg::kFindID)
                .SetValue(CListViewDlg::kFilterID, 1)
                .SetValue(CListViewDlg::kFilterID, 0);
            finds.insert(finds.end(), {byType, byType});
        }
        Run(browser.OK(), finds);

        Run(Script().Press(CListViewDlg::kFindID).OK(),
            {Script("Find Object")
                 .SetValue(CFindObjDlg::kByTypeID, 1)
                 .Choose(CFindObjDlg::kTypeID, StandIn::kGroupNode)
                 .OK()});
        EXPECT_EQ(dlg->GetCurrentObject(), firstGroup);
        EXPECT_NE(S(dlg->GetInfoText()).find(groupBox), std::string::npos) << S(dlg->GetInfoText());
    }

    std::unique_ptr<CListViewDlg> dlg;
};
} // namespace

TEST_F(DeepTreeTest, DeeplyNestedGroupsAreWalkedWithoutTheProgramsStack)
{
    // Linked by hand: the drawing's own checks walk up from each new level.
    Handle container = layer;
    Handle outermost = nullptr;
    for (int i = 0; i < kLevels; ++i)
    {
        const Handle group = Object(StandIn::kGroupNode, nullptr);
        drawing.Find(container)->members.push_back(group);
        drawing.Find(group)->parent = container;
        container = group;
        if (outermost == nullptr) outermost = group;
    }
    const Handle deepest = Line(0, 0, 1, 1);
    drawing.AddToContainer(deepest, container);
    drawing.SetName(deepest, "Deepest");
    drawing.Find(deepest)->selected = true;

    SearchesReach(deepest, "Deepest", StandIn::kLineNode);
    // The filter keeps the one way down: the header, its member list, and two
    // rows (the object and its member list) per level, then the line.
    Run(Script().SetValue(CListViewDlg::kFilterID, 1).OK(), {Script("Find Object")
                                                                 .SetValue(CFindObjDlg::kByNameID, 1)
                                                                 .SetText(CFindObjDlg::kNameID, "Deepest")
                                                                 .OK()});
    long selectedY = 0;
    EXPECT_EQ(dlg->GetListControl().GetItemsCount(selectedY), 2 + 2 * (kLevels + 1) + 1);
    EXPECT_EQ(selectedY, (2 + 2 * (kLevels + 1) + 1) * dlg->GetListControl().GetRowHeight());

    // Opening every row: the header and both its lists with their objects, and
    // the same two rows per level.
    Run(Script().OK());
    const std::size_t formats = drawing.Find(drawing.FormatContainer())->members.size();
    EXPECT_EQ(ExpandAll(),
              static_cast<long>(3 + 1 + (formats > 0 ? 1 + formats : 0) + 2 * (kLevels + 1) + 1));
    // A copy of the whole tree, and the end of both.
    const Row copy = dlg->GetRootRows().front();
    EXPECT_EQ(copy.GetText(), dlg->GetRootRows().front().GetText());

    EveryTypeEnds(outermost, "Box: (L: 0.00, T: 1.00, R: 1.00, B: 0.00)");
}

TEST_F(DeepTreeTest, ListsThatLeadBackShowEachObjectOnceAndEnterItOnce)
{
    // Plan holds Outer, which holds Inner, whose members lead back to Plan; Ring's
    // members run Left, Right, Left, ... for ever. Target lies after both.
    const Handle outer = Object(StandIn::kGroupNode, layer);
    const Handle inner = Object(StandIn::kGroupNode, outer);
    const Handle loose = Line(0, 0, 1, 1);
    drawing.AddToContainer(loose, inner);
    drawing.Find(inner)->members.push_back(layer);
    const Handle ring = Object(StandIn::kGroupNode, layer);
    const Handle left = Object(StandIn::kLocusNode, ring);
    const Handle right = Object(StandIn::kLocusNode, ring);
    drawing.Find(ring)->members.push_back(left);
    const Handle target = Object(StandIn::kTextNode, layer);
    drawing.SetName(target, "Target");
    drawing.Find(target)->selected = true;

    // Searches end, and find what lies after the cycles.
    SFindObjDlgData loci;
    loci.mode = SFindObjDlgData::kByType;
    loci.type = StandIn::kLocusNode;
    std::vector<Handle> path{drawing.Header()};
    EXPECT_FALSE(CListViewDlg::FindAndSelectItem(drawing.Header(), loci, path, true));
    EXPECT_EQ(loci.matches, (std::vector<Handle>{left, right}));
    SearchesReach(target, "Target", StandIn::kTextNode);

    // Every row opened: Plan shows again below Inner without its own lists,
    // and Ring's objects each once.
    Run(Script().OK());
    ExpandAll();
    std::vector<std::pair<Handle, uint32_t>> rows; // each object row and its number of lists
    std::vector<Row*> pending{&dlg->GetRootRows().front()};
    while (!pending.empty())
    {
        Row& row = *pending.back();
        pending.pop_back();
        if (row.GetKind() == Row::kObjectRow) rows.emplace_back(row.GetHandle(), row.GetChildCount());
        for (uint32_t i = row.GetChildCount(); i-- > 0;)
            pending.push_back(&row.GetChildAt(i));
    }
    const auto count = [&rows](Handle h)
    { return std::count_if(rows.begin(), rows.end(), [h](auto& r) { return r.first == h; }); };
    EXPECT_EQ(count(layer), 2);
    EXPECT_EQ(count(left), 1);
    EXPECT_EQ(count(right), 1);
    EXPECT_EQ(count(target), 1);
    const auto again = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.first == layer; });
    const auto second = std::find_if(again + 1, rows.end(), [&](auto& r) { return r.first == layer; });
    ASSERT_NE(second, rows.end());
    EXPECT_EQ(again->second, 1u);  // Plan's member list
    EXPECT_EQ(second->second, 0u); // met again: not entered

    // Outer's box: Inner's line, and Plan's objects by way of Inner's list.
    drawing.SetShape(right, StandIn::Shape::Points({{5, -2, 0}}));
    EveryTypeEnds(outer, "Box: (L: 0.00, T: 1.00, R: 5.00, B: -2.00)");
}
