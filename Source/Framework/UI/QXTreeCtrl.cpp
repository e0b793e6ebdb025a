/*
 * Mirrors a host tree control's items as heap objects; each container holds its dialog, control
 * and item ids, its parent and the children it owns. Items are created only through AddChildItem
 * and InsertChildItem, which ask the host first and mirror the id it returns. Lookups walk the
 * mirror, never the host. Failed lookups and insertions return the shared kEmptyTreeItem, whose
 * ids are -1, so node operations on it do nothing. The tree control is the root, with item id -1,
 * and becomes valid in AttachControl.
 */
#include "QXTreeCtrl.h"

#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <utility>

namespace QXFC::QXUI
{
// Default-constructed with all ids -1, so IsValid is false for it.
QXTreeCtrlItem QXTreeCtrlContainer::kEmptyTreeItem;

QXTreeCtrlContainer::QXTreeCtrlContainer(int32_t dialogID, int32_t controlID, int itemID)
    : fDialogID(dialogID), fControlID(controlID), fItemID(itemID)
{
}

// fParent and fChildren are not copied, so a copy owns no items and destroying it deletes nothing.
QXTreeCtrlContainer::QXTreeCtrlContainer(const QXTreeCtrlContainer& other)
    : fDialogID(other.fDialogID), fControlID(other.fControlID), fItemID(other.fItemID)
{
}

QXTreeCtrlContainer& QXTreeCtrlContainer::operator=(const QXTreeCtrlContainer& other)
{
    // The shared empty item answers every failed lookup: it stays empty.
    if (this != &kEmptyTreeItem) SetIDs(other.fDialogID, other.fControlID, other.fItemID);
    return *this;
}

QXTreeCtrlItem& QXTreeCtrlItem::operator=(const QXTreeCtrlItem& other)
{
    QXTreeCtrlContainer::operator=(other);
    return *this;
}

// Without recursion: a tree may be deeper than the stack. Each item is emptied
// of its children before it is deleted.
QXTreeCtrlContainer::~QXTreeCtrlContainer()
{
    // Moving the children out leaves fChildren empty. Clearing each item's own list before delete
    // means its destructor finds nothing and does not recurse.
    std::vector<QXTreeCtrlItem*> pending = std::move(fChildren);
    while (!pending.empty())
    {
        QXTreeCtrlItem* item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->fChildren.begin(), item->fChildren.end());
        item->fChildren.clear();
        delete item;
    }
}

// Calls `visit(parent, index)` for every item below `root`, depth first, a parent
// before its children, until it answers true; answers that item, else null.
template <class Visit> QXTreeCtrlItem* QXTreeCtrlContainer::Search(QXTreeCtrlContainer& root, Visit visit)
{
    std::vector<std::pair<QXTreeCtrlContainer*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty())
    {
        // Each stack entry is a parent and the index of its next child to visit.
        auto& [parent, index] = pending.back();
        // A parent whose children are all visited is popped. Example: a root with children A and
        // B, where A has child C, is visited as A, C, B.
        if (index == parent->fChildren.size())
        {
            pending.pop_back();
            continue;
        }
        QXTreeCtrlItem* item = parent->fChildren[index];
        if (visit(*parent, index)) return item;
        // The index advances before emplace_back, because emplace_back may reallocate and leave
        // parent and index referring to freed memory.
        ++index;
        pending.emplace_back(item, 0);
    }
    return nullptr;
}

QXTreeCtrlItem::~QXTreeCtrlItem() = default;

void QXTreeCtrlContainer::SetIDs(int32_t dialogID, int32_t controlID, int itemID)
{
    fDialogID = dialogID;
    fControlID = controlID;
    fItemID = itemID;
}

QXTreeCtrlItem& QXTreeCtrlContainer::GetChildItemAt(unsigned long index)
{
    // An out-of-range index answers the empty item rather than failing.
    return index < fChildren.size() ? *fChildren[index] : kEmptyTreeItem;
}

QXTreeCtrlItem& QXTreeCtrlContainer::FindItem(int id)
{
    if (!IsValid()) return kEmptyTreeItem;
    QXTreeCtrlItem* found = Search(*this, [id](QXTreeCtrlContainer& parent, std::size_t index)
                                   { return parent.fChildren[index]->GetItemID() == id; });
    return found != nullptr ? *found : kEmptyTreeItem;
}

bool QXTreeCtrlContainer::FindChildItemIndex(const QXTreeCtrlItem& item, QXTreeCtrlContainer*& found,
                                             unsigned long& index)
{
    if (!IsValid()) return false;
    std::size_t at = 0;
    QXTreeCtrlItem* match = Search(*this,
                                   [&](QXTreeCtrlContainer& parent, std::size_t i)
                                   {
                                       // at holds the index of the last visited child, so when the
                                       // visit returns true it is the match's position among its
                                       // siblings.
                                       at = i;
                                       return parent.fChildren[i]->GetItemID() == item.GetItemID();
                                   });
    if (match == nullptr) return false;
    found = match;
    index = static_cast<unsigned long>(at);
    return true;
}

QXTreeCtrlItem& QXTreeCtrlContainer::AddChildAt(const TXString& text, int afterID, std::size_t position)
{
    // The host inserts under this container's item id (-1 for the tree root), after afterID.
    const int32_t id =
        QXFC::SDK().InsertTreeControlItem(fDialogID, fControlID, text.GetCharPtr(), fItemID, afterID);
    // The host refused the item: there is nothing to mirror.
    if (id == -1) return kEmptyTreeItem;
    // The new item is owned by fChildren and freed by this container's destructor or by
    // DeleteItem.
    auto* item = new QXTreeCtrlItem(fDialogID, fControlID, id);
    item->fParent = this;
    // position is never beyond size: callers pass the size, 0 or a found index plus one.
    fChildren.insert(fChildren.begin() + static_cast<std::ptrdiff_t>(position), item);
    return *item;
}

QXTreeCtrlItem& QXTreeCtrlContainer::AddChildItem(const TXString& text, bool append)
{
    if (!IsValid()) return kEmptyTreeItem;
    // Appending goes after the last child. Otherwise, or with no children, afterID is -1 and the
    // mirror position is 0. Example: children with ids 5 and 7, appending, gives after 7 and
    // position 2.
    const int after = append && !fChildren.empty() ? fChildren.back()->GetItemID() : -1;
    return AddChildAt(text, after, append ? fChildren.size() : 0);
}

QXTreeCtrlItem& QXTreeCtrlContainer::InsertChildItem(const TXString& text, const QXTreeCtrlItem& after)
{
    if (!IsValid()) return kEmptyTreeItem;
    auto match = std::find_if(fChildren.begin(), fChildren.end(),
                              [&](const QXTreeCtrlItem* c) { return c->GetItemID() == after.GetItemID(); });
    if (match == fChildren.end())
    {
        // When the named item is not a direct child, the new item goes to the end, after the last
        // child.
        const int last = fChildren.empty() ? -1 : fChildren.back()->GetItemID();
        return AddChildAt(text, last, fChildren.size());
    }
    // The host puts the new item after the one named: the mirror does the same.
    const auto position = static_cast<std::size_t>(match - fChildren.begin()) + 1;
    return AddChildAt(text, (*match)->GetItemID(), position);
}

void QXTreeCtrlContainer::DeleteItem()
{
    // The shared empty item is never removed from anything.
    if (!IsValid() || this == &kEmptyTreeItem) return;
    // The host item goes first; the mirror follows.
    QXFC::SDK().RemoveTreeControlItem(fDialogID, fControlID, fItemID);
    // The tree root has no parent, so it is only removed from the host and stays alive.
    if (fParent == nullptr) return;
    auto& siblings = fParent->fChildren;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end()) return;
    QXTreeCtrlItem* item = *self;
    siblings.erase(self);
    // item is this object, so it deletes itself here along with its children. No member may be
    // touched after this line.
    delete item;
}

void QXTreeCtrlItem::ExpandItem(bool expand)
{
    if (IsValid()) QXFC::SDK().ExpandTreeControlItem(DialogID(), ControlID(), GetItemID(), expand);
}

void QXTreeCtrlItem::SelectItem()
{
    if (IsValid()) QXFC::SDK().SelectTreeControlItem(DialogID(), ControlID(), GetItemID());
}

void QXTreeCtrlItem::SetItemData(intptr_t data)
{
    if (IsValid()) QXFC::SDK().SetTreeControlItemData(DialogID(), ControlID(), GetItemID(), data);
}

intptr_t QXTreeCtrlItem::GetItemData() const
{
    intptr_t data = 0;
    // data stays 0 when the item is invalid or the host leaves it unchanged.
    if (IsValid()) QXFC::SDK().GetTreeControlItemData(DialogID(), ControlID(), GetItemID(), data);
    return data;
}

// With ids of -1 the root is invalid, and node operations do nothing until AttachControl sets its
// ids.
QXTreeCtrl::QXTreeCtrl(int32_t id) : QXControl(id), QXTreeCtrlContainer(-1, -1, -1)
{
}

QXTreeCtrl::~QXTreeCtrl() = default;

void QXTreeCtrl::AttachControl()
{
    int32_t layoutID = -1;
    // Item id -1 marks the root as parent of top-level inserts. Without a layout id the tree stays
    // invalid.
    if (GetDialogLayoutID(layoutID)) SetIDs(layoutID, GetControlID(), -1);
}

bool QXTreeCtrl::CreateControl(QXDialog* dialog, short width, short height)
{
    if (dialog == nullptr) return false;
    QXFC::SDK().CreateTreeControl(dialog->GetDialogID(), GetControlID(), width, height);
    return QXControl::CreateControl(dialog);
}

QXTreeCtrlItem& QXTreeCtrl::GetSelectedItem()
{
    QXDialog* owner = GetOwnerDialog();
    if (owner == nullptr) return kEmptyTreeItem;
    int32_t selected = -1;
    // The host answers the selected item's id. Only items added through the mirror can then be
    // found; any other id gives the empty item.
    if (!QXFC::SDK().GetTreeControlSelectedItem(owner->GetDialogID(), GetControlID(), selected))
        return kEmptyTreeItem;
    return FindItem(selected);
}
} // namespace QXFC::QXUI
