/*
 * Keeps a layout's items in a map keyed by item id, beside a vector of the ids in the order they
 * were first added. The constructor adds the OK and Cancel items before anything else. Add
 * rebuilds an item in place without moving it in that order. Verify checks that every placement
 * anchor names an item of the layout and caches the answer in the public verified flag.
 */
#include "DialogLayout.h"

#include <algorithm>
#include <array>

namespace StandIn
{
namespace
{
// Expands the same ItemKinds.def as the ItemKind enum, so each name sits at the index of its
// enumerator, and the casts in both lookups rely on that.
constexpr std::array kKindNames = {
#define DIALOG_ITEM_KIND(e, name) name,
#include "ItemKinds.def"
};
} // namespace

const char* ItemKindName(ItemKind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<ItemKind> ItemKindFromName(std::string_view name)
{
    // A linear search over every kind name; a name matching none gives nullopt.
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i]) return static_cast<ItemKind>(i);
    return std::nullopt;
}

DialogLayout::DialogLayout(int32_t id, std::string title, std::string okText, std::string cancelText)
    : title(std::move(title)), mId(id)
{
    // Creating these two first puts kDialogOKItem and kDialogCancelItem at the head of Order.
    Add(kDialogOKItem, ItemKind::PushButton, std::move(okText));
    Add(kDialogCancelItem, ItemKind::PushButton, std::move(cancelText));
}

DialogItem* DialogLayout::Find(int32_t itemID)
{
    auto found = mItems.find(itemID);
    return found != mItems.end() ? &found->second : nullptr;
}

const DialogItem* DialogLayout::Find(int32_t itemID) const
{
    auto found = mItems.find(itemID);
    return found != mItems.end() ? &found->second : nullptr;
}

DialogItem& DialogLayout::Add(int32_t itemID, ItemKind kind, std::string text)
{
    // Re-adding an existing id keeps its original place in mOrder but discards all of its earlier
    // state, placement included, because the whole item is reset below.
    auto [it, inserted] = mItems.try_emplace(itemID);
    if (inserted) mOrder.push_back(itemID);
    it->second = DialogItem{};
    it->second.id = itemID;
    it->second.kind = kind;
    it->second.text = std::move(text);
    return it->second;
}

bool DialogLayout::Verify()
{
    // None and FirstInLayout need no anchor; Below, Right and FirstInGroup pass only when their
    // anchor id is a key of mItems.
    verified = std::all_of(mItems.begin(), mItems.end(),
                           [&](const auto& entry)
                           {
                               const ItemPlacement& p = entry.second.placement;
                               return p.relation == ItemPlacement::Relation::None ||
                                      p.relation == ItemPlacement::Relation::FirstInLayout ||
                                      mItems.count(p.anchor) != 0;
                           });
    return verified;
}
} // namespace StandIn
