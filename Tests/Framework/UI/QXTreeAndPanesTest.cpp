/*
 * Tests that a tree control keeps its items in the same order and shape as the host dialog's tree
 * model, including after deletes and through chains deeper than the stack. It also tests how tab
 * and swap panes decide whether OK is enabled and which pane is active. Before each tree test, the
 * TreeTest fixture creates a recording dialog and attaches tree control 5 to it. Host() then reads
 * the host's model for item 5, and MirrorOrder() walks the control's own children depth first so
 * the two can be compared. Tests on DialogTest alone, or on no fixture, check what controls answer
 * before any dialog or attachment exists.
 */
#include "DialogTestSupport.h"

#include "Framework/UI/QXPaneCtrls.h"
#include "Framework/UI/QXTreeCtrl.h"

namespace
{
using namespace QXFC::QXUI;

class TreeTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The dialog must exist before the tree is created on it; ASSERT stops SetUp so no test
        // body runs against a dialog that failed to open.
        ASSERT_TRUE(dialog.CreateDialog(TXString("Tree"), TXString("OK"), TXString("Cancel"), false));
        ASSERT_TRUE(tree.CreateControl(&dialog, 200, 300));
        // Attaching links the control to its host item; ATreeNeverAttachedDoesNothing shows that
        // without it every add returns the empty item.
        tree.AttachControl();
    }
    // Looks up item 5 of this dialog in the host's records, the same id the tree member is
    // constructed with.
    StandIn::TreeModel& Host() { return Dialogs().FindItem(dialog.GetDialogID(), 5)->custom.tree; }
    // The mirror's ids, depth first.
    static void Mirror(QXTreeCtrlContainer& node, std::vector<int32_t>& out)
    {
        // Pre-order walk: each child's id is pushed before its own children are visited, giving a
        // list directly comparable with Host().Order(). It recurses, so the deep chain test never
        // calls it.
        for (unsigned long i = 0; i < node.GetChildItemsCount(); ++i)
        {
            out.push_back(node.GetChildItemAt(i).GetItemID());
            Mirror(node.GetChildItemAt(i), out);
        }
    }
    std::vector<int32_t> MirrorOrder()
    {
        std::vector<int32_t> out;
        Mirror(tree, out);
        return out;
    }

    RecordingDialog dialog;
    QXTreeCtrl tree{5};
};

TEST_F(TreeTest, TheMirrorKeepsTheHostsOrder)
{
    QXTreeCtrlItem& a = tree.AddChildItem(TXString("A"), true);
    QXTreeCtrlItem& b = tree.AddChildItem(TXString("B"), true);
    // Adding with false puts "First" ahead of A and B, as the expected order below shows.
    QXTreeCtrlItem& first = tree.AddChildItem(TXString("First"), false);
    // Inserting after A places "After A" between A and B.
    QXTreeCtrlItem& afterA = tree.InsertChildItem(TXString("After A"), a);
    // An item with id 99 is not in the tree; the expected order shows the new item then goes to
    // the end.
    QXTreeCtrlItem& last =
        tree.InsertChildItem(TXString("Last"), QXTreeCtrlItem(dialog.GetDialogID(), 5, 99));
    QXTreeCtrlItem& child = b.AddChildItem(TXString("B1"), true);
    EXPECT_EQ(MirrorOrder(), Host().Order());
    EXPECT_EQ(MirrorOrder(), (std::vector<int32_t>{first.GetItemID(), a.GetItemID(), afterA.GetItemID(),
                                                   b.GetItemID(), child.GetItemID(), last.GetItemID()}));
    EXPECT_EQ(Host().Find(child.GetItemID())->parent, b.GetItemID());
    // FindItem searches below the top level too: child sits under B.
    EXPECT_EQ(tree.FindItem(child.GetItemID()), child);
    // A missing id and an out-of-range index both return the shared empty item rather than
    // failing.
    EXPECT_EQ(tree.FindItem(1234), QXTreeCtrlContainer::kEmptyTreeItem);
    EXPECT_EQ(tree.GetChildItemAt(42), QXTreeCtrlContainer::kEmptyTreeItem);
    QXTreeCtrlContainer* found = nullptr;
    // Preset to 9 so the check that follows proves the call wrote the index; child is B's first
    // child, so 0.
    unsigned long index = 9;
    EXPECT_TRUE(tree.FindChildItemIndex(child, found, index));
    EXPECT_EQ(index, 0u);

    child.SetItemData(77);
    EXPECT_EQ(child.GetItemData(), 77);
    child.SelectItem();
    EXPECT_EQ(tree.GetSelectedItem(), child);
}

TEST_F(TreeTest, ADeletedItemLeavesItsParentInTheHostAndTheMirror)
{
    QXTreeCtrlItem& a = tree.AddChildItem(TXString("A"), true);
    QXTreeCtrlItem& b = tree.AddChildItem(TXString("B"), true);
    a.AddChildItem(TXString("A1"), true);
    const int32_t bID = b.GetItemID();
    // Deleting A also removes its child A1; the reference a dangles afterwards, which is why B's
    // id was saved first.
    a.DeleteItem(); // `a` is gone from here on
    EXPECT_EQ(MirrorOrder(), Host().Order());
    EXPECT_EQ(MirrorOrder(), (std::vector<int32_t>{bID}));
    // Nothing was selected, and the delete leaves no selection behind.
    EXPECT_EQ(tree.GetSelectedItem(), QXTreeCtrlContainer::kEmptyTreeItem);
}

// Trees deeper than the stack: every walk of the mirror and of the host's model
// goes without recursion, where each once overflowed the stack.
TEST_F(TreeTest, ChainsDeeperThanTheStackAreWalkedFoundAndDeleted)
{
    // Deep enough that a recursive walk of the chain would exhaust the stack.
    constexpr int kDepth = 300000;
    std::vector<QXTreeCtrlItem*> chain;
    QXTreeCtrlContainer* parent = &tree;
    for (int i = 0; i < kDepth; ++i)
    {
        QXTreeCtrlItem& item = parent->AddChildItem(TXString("x"), true);
        ASSERT_TRUE(item.IsValid());
        chain.push_back(&item);
        // Each new item becomes the parent of the next, so the tree holds one straight chain.
        parent = &item;
    }
    // A top-level sibling added after the chain shows that a search gets through the whole chain
    // and continues past it.
    QXTreeCtrlItem& sibling = tree.AddChildItem(TXString("after"), true);
    const int deepest = chain.back()->GetItemID();

    struct Case
    {
        const char* what;
        std::function<bool()> check;
    };
    // The checks run in order and the last one deletes the chain, so it must stay last; a failing
    // check is reported by its name.
    const Case cases[] = {
        {"FindItem of the deepest item", [&] { return &tree.FindItem(deepest) == chain.back(); }},
        {"FindItem past the chain", [&] { return &tree.FindItem(sibling.GetItemID()) == &sibling; }},
        {"FindChildItemIndex of the deepest item",
         [&]
         {
             QXTreeCtrlContainer* found = nullptr;
             unsigned long index = 99;
             // The deepest item is its parent's only child; the test expects found to point at
             // that item and index to be 0.
             return tree.FindChildItemIndex(*chain.back(), found, index) && found == chain.back() &&
                    index == 0;
         }},
        {"the host's order", [&] { return Host().Order().size() == kDepth + 1u; }},
        {"deleting the chain in the host and the mirror",
         [&]
         {
             // Deleting the top of the chain must remove all 300000 descendants from the host and
             // the mirror, leaving only the sibling.
             chain.front()->DeleteItem();
             return Host().Order() == std::vector<int32_t>{sibling.GetItemID()} &&
                    tree.GetChildItemsCount() == 1;
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check()) << c.what;

    // The destructor walks a deep mirror too.
    QXTreeCtrlContainer* again = &tree;
    // A second deep chain is left in place, so the fixture's tree is destroyed with it when the
    // test ends.
    for (int i = 0; i < kDepth; ++i)
        again = &again->AddChildItem(TXString("y"), true);
    // 300000 new items plus the surviving sibling.
    EXPECT_EQ(Host().Order().size(), kDepth + 1u);
}

TEST_F(TreeTest, TheEmptyItemCannotBeModified)
{
    QXTreeCtrlItem& a = tree.AddChildItem(TXString("A"), true);
    // A missing id yields a reference to the shared empty item; assigning, adding and deleting
    // through it must leave it as it was.
    QXTreeCtrlItem& empty = tree.FindItem(999);
    empty = a;
    EXPECT_FALSE(QXTreeCtrlContainer::kEmptyTreeItem.IsValid());
    EXPECT_EQ(QXTreeCtrlContainer::kEmptyTreeItem.GetItemID(), -1);
    empty.AddChildItem(TXString("X"), true);
    empty.DeleteItem();
    EXPECT_EQ(QXTreeCtrlContainer::kEmptyTreeItem.GetChildItemsCount(), 0u);
    // Only A reached the host; the add made through the empty item created nothing.
    EXPECT_EQ(Host().Order().size(), 1u);
}

TEST_F(DialogTest, ATreeNeverAttachedDoesNothing)
{
    // Constructed but never created on a dialog or attached.
    QXTreeCtrl tree(5);
    EXPECT_EQ(tree.AddChildItem(TXString("A"), true), QXTreeCtrlContainer::kEmptyTreeItem);
    EXPECT_EQ(tree.InsertChildItem(TXString("A"), QXTreeCtrlItem()), QXTreeCtrlContainer::kEmptyTreeItem);
    EXPECT_EQ(tree.GetSelectedItem(), QXTreeCtrlContainer::kEmptyTreeItem);
    EXPECT_EQ(tree.GetChildItemsCount(), 0u);
}

// ---- Tab and swap panes ----

class RefusingPane : public QXTabPaneCtrl
{
public:
    using QXTabPaneCtrl::QXTabPaneCtrl;
    // Drives CanEnableOK so the test can make this pane refuse OK.
    bool allow = true;
    std::vector<int32_t> events;
    bool CanEnableOK() override { return allow; }
    // Records each id instead of handling it, so the test can see which events reached the pane.
    void DispatchEvent(int32_t id, QXDialogEventArgs&) override { events.push_back(id); }
};

TEST_F(DialogTest, TabPanesDecideWhetherOKIsEnabled)
{
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateDialog(TXString("Tabs"), TXString("OK"), TXString("Cancel"), false));
    QXTabCtrl* tabs = dialog.GetTabCtrlByID(4);
    ASSERT_TRUE(tabs->CreateControl(&dialog));
    QXTabPaneCtrl plain(5);
    RefusingPane picky(6);
    ASSERT_TRUE(plain.CreateControl(&dialog, TXString("One"), false));
    ASSERT_TRUE(picky.CreateControl(&dialog, TXString("Two"), false));
    tabs->AddPane(&plain);
    tabs->AddPane(&picky);
    dialog.AddTabPaneControl(&plain);
    dialog.AddTabPaneControl(&picky);
    int32_t item = kDialogSetupEvent;
    // The setup event asks every pane; both allow, so OK is enabled.
    QXDialog::DialogEventHandler(dialog.GetDialogID(), item, nullptr, &dialog);
    EXPECT_EQ(dialog.log.back(), "enable-ok");
    picky.allow = false;
    item = 7;
    // Item 7 reaches the panes and OK is decided again; picky now refuses. Only 7 is recorded, so
    // the setup event was not passed to DispatchEvent.
    QXDialog::DialogEventHandler(dialog.GetDialogID(), item, nullptr, &dialog);
    EXPECT_EQ(dialog.log.back(), "disable-ok");
    EXPECT_EQ(picky.events, (std::vector<int32_t>{7}));

    // No pane is active until one is set.
    EXPECT_EQ(tabs->GetActivePaneControlID(), -1);
    tabs->SetActivePaneControlID(6);
    EXPECT_EQ(tabs->GetActivePaneControlID(), 6);
    // After activation, the host places pane 6 anchored to tab control 4.
    EXPECT_EQ(Dialogs().FindItem(dialog.GetDialogID(), 6)->placement.anchor, 4);

    QXSwapCtrl* swap = dialog.GetSwapCtrlByID(8);
    ASSERT_TRUE(swap->CreateControl(&dialog));
    QXSwapPaneCtrl pane(9);
    ASSERT_TRUE(pane.CreateControl(&dialog, false));
    swap->AddPane(&pane);
    swap->SetActivePaneIndex(1);
    EXPECT_EQ(swap->GetActivePaneIndex(), 1);
    // A swap pane without an override allows OK.
    EXPECT_TRUE(pane.CanEnableOK());
}

TEST(PanesWithoutDialog, AnswerMinusOne)
{
    // Without a dialog, both controls answer -1 for their active pane.
    QXTabCtrl tabs(4);
    QXSwapCtrl swap(5);
    EXPECT_EQ(tabs.GetActivePaneControlID(), -1);
    EXPECT_EQ(swap.GetActivePaneIndex(), -1);
}
} // namespace
