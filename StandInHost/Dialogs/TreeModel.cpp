/*
 * Stores tree items in a vector indexed by id - 1. Each item keeps its children's order in its own
 * list, and mTop keeps the top-level order. Insert and Remove edit those lists. Walk flattens any
 * set of ids depth first: Remove uses it to collect a subtree, and Order uses it for the whole
 * tree.
 */
#include "TreeModel.h"

#include <algorithm>

namespace StandIn
{
TreeModel::Node* TreeModel::Find(int32_t id)
{
    // Ids outside 1..size have no slot. A removed item's slot holds id -1, so the comparison
    // rejects it.
    if (id < 1 || static_cast<std::size_t>(id) > mNodes.size()) return nullptr;
    Node& node = mNodes[static_cast<std::size_t>(id) - 1];
    return node.id == id ? &node : nullptr;
}

const TreeModel::Node* TreeModel::Find(int32_t id) const
{
    // Reuses the non-const lookup, which changes nothing.
    return const_cast<TreeModel*>(this)->Find(id);
}

std::vector<int32_t>* TreeModel::SiblingsOf(int32_t parent)
{
    if (parent == -1) return &mTop;
    Node* node = Find(parent);
    return node != nullptr ? &node->children : nullptr;
}

int32_t TreeModel::Insert(const std::string& text, int32_t parent, int32_t after)
{
    std::vector<int32_t>* siblings = SiblingsOf(parent);
    if (siblings == nullptr) return -1;
    // Ids come from the vector's size, and removed slots are never dropped, so a removed id is
    // never handed out again.
    const auto id = static_cast<int32_t>(mNodes.size() + 1);
    const auto found = std::find(siblings->begin(), siblings->end(), after);
    // With siblings [3, 5], after 3 gives [3, new, 5], and after 9 or -1 gives [new, 3, 5].
    const auto at = found == siblings->end() ? siblings->begin() : found + 1;
    // This must come before push_back: siblings may point into a node's children, and growing
    // mNodes can move every node.
    siblings->insert(at, id);
    Node node;
    node.id = id;
    node.parent = parent;
    node.text = text;
    mNodes.push_back(std::move(node));
    return id;
}

bool TreeModel::Remove(int32_t id)
{
    Node* node = Find(id);
    if (node == nullptr) return false;
    // Unlinks the item from its parent's list first; the subtree's own lists go away when their
    // slots are reset below.
    if (std::vector<int32_t>* siblings = SiblingsOf(node->parent)) std::erase(*siblings, id);
    std::vector<int32_t> gone;
    Walk({id}, gone);
    for (int32_t each : gone)
    {
        // A selection anywhere inside the removed subtree is cleared.
        if (selected == each) selected = -1;
        mNodes[static_cast<std::size_t>(each) - 1] = Node{};
    }
    return true;
}

// Depth first without recursion: a tree may be deeper than the stack.
void TreeModel::Walk(const std::vector<int32_t>& ids, std::vector<int32_t>& out) const
{
    // The ids are reversed so that the back, which is popped first, is the first id, and children
    // are pushed reversed for the same reason. With top [1, 2], where 1 has child 3, the walk
    // yields 1, 3, 2.
    std::vector<int32_t> pending(ids.rbegin(), ids.rend());
    while (!pending.empty())
    {
        const int32_t id = pending.back();
        pending.pop_back();
        // Removed or unknown ids are skipped.
        if (const Node* node = Find(id))
        {
            out.push_back(id);
            pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
        }
    }
}

std::vector<int32_t> TreeModel::Order() const
{
    std::vector<int32_t> out;
    Walk(mTop, out);
    return out;
}
} // namespace StandIn
