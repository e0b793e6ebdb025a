/*
 * Keeps an item's selection bookkeeping in step with its choices. A list box keeps its selected
 * choices as a sorted list of indexes, and its single selected field mirrors the first of them;
 * other kinds keep one index in selected, -1 for none. The insert, remove and clear hooks must run
 * after the choices themselves change, with the index the edit used, and SelectChoiceOf applies
 * select and deselect requests by these rules.
 */
#include "DialogItem.h"

#include <algorithm>

namespace StandIn
{
namespace
{
bool IsListBox(const DialogItem& item)
{
    return item.kind == ItemKind::ListBox;
}

// The single selection the older calls read follows the first selected choice.
void SyncFirst(DialogItem& item)
{
    if (IsListBox(item))
        item.selected = item.choiceState.selected.empty() ? int16_t(-1) : item.choiceState.selected.front();
}

// Example: selected 1 and 4, with a choice inserted at 2, become 1 and 5.
template <class T> void ShiftFrom(std::vector<T>& indexes, int32_t index, int32_t by)
{
    for (T& i : indexes)
        if (i >= index) i = static_cast<T>(i + by);
}
} // namespace

void ChoiceInserted(DialogItem& item, int32_t index)
{
    ChoiceState& state = item.choiceState;
    ShiftFrom(state.selected, index, 1);
    ShiftFrom(state.disabled, index, 1);
    if (!IsListBox(item) && item.selected >= index) ++item.selected;
    SyncFirst(item);
}

void ChoiceRemoved(DialogItem& item, int32_t index)
{
    ChoiceState& state = item.choiceState;
    // The removed index goes first, then later ones close the gap: 2 and 5 with 2 removed leave 4.
    std::erase(state.selected, static_cast<int16_t>(index));
    std::erase(state.disabled, index);
    for (int16_t& i : state.selected)
        if (i > index) --i;
    for (int32_t& i : state.disabled)
        if (i > index) --i;
    if (index < static_cast<int32_t>(state.seconds.size()))
        state.seconds.erase(state.seconds.begin() + index);
    if (!IsListBox(item))
    {
        if (item.selected == index)
            item.selected = -1;
        else if (item.selected > index)
            --item.selected;
    }
    SyncFirst(item);
}

void ChoicesCleared(DialogItem& item)
{
    item.choiceState.selected.clear();
    item.choiceState.disabled.clear();
    item.choiceState.seconds.clear();
    item.selected = -1;
}

void SelectChoiceOf(DialogItem& item, int32_t index, bool select)
{
    item.indeterminate = false;
    const bool inside = index >= 0 && index < static_cast<int32_t>(item.choices.size());
    if (!IsListBox(item))
    {
        if (select && inside)
            item.selected = static_cast<int16_t>(index);
        else if (index < 0 || (!select && item.selected == index))
            item.selected = -1;
        return;
    }
    auto& selected = item.choiceState.selected;
    if (index < 0 && !select)
        selected.clear();
    else if (inside && select)
    {
        const auto at = std::lower_bound(selected.begin(), selected.end(), index);
        // Selecting an already selected choice adds no duplicate.
        if (at == selected.end() || *at != index) selected.insert(at, static_cast<int16_t>(index));
    }
    else if (inside)
        std::erase(selected, static_cast<int16_t>(index));
    SyncFirst(item);
}
} // namespace StandIn
