// The items of a stand-in tree control: each with a host id, a text, data, an
// expanded flag and its children in display order. Ids start at 1 and are
// never reused within one tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
class TreeModel
{
public:
    struct Node
    {
        int32_t id = -1;
        int32_t parent = -1; // -1 for a top-level item
        std::string text;
        intptr_t data = 0;
        bool expanded = false;
        std::vector<int32_t> children;
    };

    // A new item under `parent` (-1 for the top level), after the sibling
    // `after`; -1 or an id that is no child of the parent puts it first, as the
    // host does. Answers the new id, -1 for an unknown parent.
    int32_t Insert(const std::string& text, int32_t parent, int32_t after);
    // Removes the item and its subtree; false for an unknown id.
    bool Remove(int32_t id);
    Node* Find(int32_t id);
    const Node* Find(int32_t id) const;
    // Every item, depth first, a parent before its children.
    std::vector<int32_t> Order() const;
    const std::vector<int32_t>& TopLevel() const { return mTop; }

    int32_t selected = -1;

private:
    std::vector<int32_t>* SiblingsOf(int32_t parent);
    void Walk(const std::vector<int32_t>& ids, std::vector<int32_t>& out) const;

    std::vector<Node> mNodes; // by id - 1; removed items keep their place with id -1
    std::vector<int32_t> mTop;
};
} // namespace StandIn
