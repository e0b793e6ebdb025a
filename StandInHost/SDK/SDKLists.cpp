// The SDK interface's operations on pull-downs, list boxes and list browsers:
// the same item state as the numbered calls, kept by the session's dialog service.
#include "StandInSDK.h"
#include "SDKArgs.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Dialogs/DialogService.h"

namespace StandIn
{
using SDKArgs::Item;
using SDKArgs::Text;

namespace
{
// Adds a pull-down item with this ID to the dialog's layout and returns it so callers can set more
// state. It returns null when no layout has `dialogID`, which makes both create calls report
// false. The width is narrowed to 16 bits, so 70000 becomes 4464.
DialogItem* PullDown(int32_t dialogID, int32_t itemID, int32_t width)
{
    DialogLayout* layout = CurrentDialogs().Find(dialogID);
    if (layout == nullptr) return nullptr;
    DialogItem& item = layout->Add(itemID, ItemKind::PullDown);
    item.width = static_cast<int16_t>(width);
    return &item;
}

// Finds the settings of one list-browser cell. `row` must name an existing row, counting from 0,
// and `column` may be any non-negative value. A cell that has no settings yet is made on demand,
// so even the getter can grow a row.
ListBrowserCellSettings* Cell(int32_t dialogID, int32_t itemID, int16_t row, int16_t column)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr || row < 0 || row >= static_cast<int32_t>(item->rows.size()) || column < 0)
        return nullptr;
    auto& settings = item->rows[static_cast<std::size_t>(row)].settings;
    // Grows the row's settings to reach `column`. Asking for column 5 on a row holding 2 entries
    // leaves 6, and entries 2 to 5 start default-constructed.
    if (static_cast<std::size_t>(column) >= settings.size())
        settings.resize(static_cast<std::size_t>(column) + 1);
    return &settings[static_cast<std::size_t>(column)];
}
} // namespace

bool StandInSDK::SetItemIndeterminate(int32_t dialogID, int32_t itemID, bool indeterminate)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    item->indeterminate = indeterminate;
    return true;
}

bool StandInSDK::CreatePullDownMenu(int32_t dialogID, int32_t itemID, int32_t width)
{
    return PullDown(dialogID, itemID, width) != nullptr;
}

bool StandInSDK::CreateEnhancedPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width,
                                            bool showGroupIcon)
{
    DialogItem* item = PullDown(dialogID, itemID, width);
    if (item == nullptr) return false;
    item->choiceState.enhanced = true;
    item->choiceState.groupIcon = showGroupIcon;
    return true;
}

// `index` counts choices from 0 and must name an existing choice. The disabled list holds each
// index at most once.
bool StandInSDK::EnablePullDownMenuItem(int32_t dialogID, int32_t itemID, int32_t index, bool enable)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr || index < 0 || index >= static_cast<int32_t>(item->choices.size())) return false;
    auto& disabled = item->choiceState.disabled;
    // Erasing first means repeated disables never stack duplicates, and an enable is just this
    // removal.
    std::erase(disabled, index);
    if (!enable) disabled.push_back(index);
    return true;
}

bool StandInSDK::AddEnhancedPullDownMenuItem(int32_t dialogID, int32_t itemID, const char* text,
                                             const char* second)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    item->choices.push_back(Text(text));
    auto& seconds = item->choiceState.seconds;
    // Pads or trims the second texts so the new one lands at the new choice's index. For example,
    // with 3 choices and 1 second text, the list is resized to 2 (one empty) and the new text is
    // pushed at index 2.
    seconds.resize(item->choices.size() - 1);
    seconds.push_back(Text(second));
    return true;
}

// Removes the half-open range [first, last), so an empty range (`last == first`) fails. Returns 1
// on success and 0 on failure.
int32_t StandInSDK::RemoveEnhancedPullDownMenuItems(int32_t dialogID, int32_t itemID, int32_t first,
                                                    int32_t last)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr || first < 0 || last <= first || last > static_cast<int32_t>(item->choices.size()))
        return 0;
    // Erasing from the back keeps the lower indices valid. For first 1 and last 3, index 2 goes
    // and then index 1, and `ChoiceRemoved` sees each index as it stood at its removal.
    for (int32_t index = last - 1; index >= first; --index)
    {
        item->choices.erase(item->choices.begin() + index);
        ChoiceRemoved(*item, index);
    }
    return 1;
}

int32_t StandInSDK::ShowEnhancedPullDownMenuGroupIcon(int32_t dialogID, int32_t itemID, bool show)
{
    DialogItem* item = Item(dialogID, itemID);
    // `enhanced` is set only by `CreateEnhancedPullDownMenu`, so a plain pull-down refuses the
    // group icon.
    if (item == nullptr || !item->choiceState.enhanced) return 0;
    item->choiceState.groupIcon = show;
    return 1;
}

bool StandInSDK::EnableListBrowserRadioToolTips(int32_t dialogID, int32_t itemID)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    item->browser.radioToolTips = true;
    return true;
}

bool StandInSDK::SetListBrowserSortDirection(int32_t dialogID, int32_t itemID, int16_t column, bool ascending)
{
    DialogItem* item = Item(dialogID, itemID);
    // `column` is checked against the item's defined columns, not against its cell settings.
    if (item == nullptr || column < 0 || column >= static_cast<int32_t>(item->columns.size())) return false;
    // The same sort a click on the header makes, through the numbered call's routine.
    auto routine = reinterpret_cast<HXRow_SetListBrowserSortColumn::Routine>(
        CurrentRoutines().Find(HXRow_SetListBrowserSortColumn::kSelector));
    // Without the routine the call fails and the sort is left unchanged.
    if (routine == nullptr) return false;
    routine(dialogID, itemID, column, ascending);
    return true;
}

bool StandInSDK::SetListBrowserItemToolTip(int32_t dialogID, int32_t itemID, const char* tip,
                                           const char* second, int16_t row, int16_t column)
{
    ListBrowserCellSettings* cell = Cell(dialogID, itemID, row, column);
    if (cell == nullptr) return false;
    cell->toolTip = Text(tip);
    cell->toolTipSecond = Text(second);
    return true;
}

bool StandInSDK::GetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                           int32_t& tile)
{
    // Goes through `Cell`, so reading a cell past its row's settings grows them and returns the
    // default tile.
    const ListBrowserCellSettings* cell = Cell(dialogID, itemID, row, column);
    if (cell == nullptr) return false;
    tile = cell->tile;
    return true;
}

bool StandInSDK::SetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                           int32_t tile)
{
    ListBrowserCellSettings* cell = Cell(dialogID, itemID, row, column);
    if (cell == nullptr) return false;
    cell->tile = tile;
    return true;
}

int16_t StandInSDK::AddListBrowserImageByPath(int32_t dialogID, int32_t itemID, const char* first,
                                              const char* second)
{
    DialogItem* item = Item(dialogID, itemID);
    // A missing or empty first path fails with -1.
    if (item == nullptr || Text(first).empty()) return -1;
    item->browser.images.push_back({Text(first), Text(second)});
    // The result is the new image's index, counting from 0.
    return static_cast<int16_t>(item->browser.images.size() - 1);
}
} // namespace StandIn
