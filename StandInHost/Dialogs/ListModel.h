// What the stand-in host keeps of list boxes, pull-downs and list browsers
// beyond their texts: multiple selection and tab stops of list boxes, the
// second texts and enabled flags of enhanced pull-downs, and the columns' and
// cells' settings of list browsers. Values the module passes through without
// meaning to the host are kept as they came, so tests can read them back.
#pragma once

#include "ListBrowserTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
struct DialogItem;

// The sort states a list-browser column reports; the values are the host's.
inline constexpr int32_t kColumnSortNone = 0;
inline constexpr int32_t kColumnSortAscending = 1;
inline constexpr int32_t kColumnSortDescending = 2;

struct ChoiceState
{
    std::vector<int16_t> selected; // list boxes: every selected choice, ascending
    std::vector<int32_t> tabStops;
    std::vector<std::string> seconds; // enhanced pull-downs: the second text of each choice
    std::vector<int32_t> disabled;    // indexes of disabled choices
    bool enhanced = false;
    bool groupIcon = false;
    bool notifyPullDown = false;
};

// One choice of a list-browser column, with the host's three values beside it.
struct ColumnChoice
{
    std::string text;
    int32_t a = -1, b = -1, c = -1;
};

struct ListBrowserColumnSettings
{
    int32_t controlType = 0;
    int32_t editDisplay = 0;
    int32_t itemDisplay = 0;
    int32_t headerJust = 0;
    int32_t headerImage = -1;
    std::string toolTip, toolTipSecond;
    bool tracking = false;
    bool radioLines = false;
    bool dragAndDrop = false;
    int32_t sortState = kColumnSortNone;
    std::vector<ColumnChoice> choices;
};

// The colours a cell keeps, in the order of ECellColor.
enum ECellColor
{
    kCellText,
    kCellFillFore,
    kCellFillBack,
    kCellPenFore,
    kCellPenBack,
    kCellColorCount
};

struct ListBrowserCellSettings
{
    int32_t data = 0;
    uint8_t style = 0;
    int32_t justification = 0;
    std::array<std::array<int32_t, 3>, kCellColorCount> colors{
        {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}};
    std::array<int32_t, 3> images{-1, -1, -1};
    int32_t ownerDrawn = 0;
    std::array<int32_t, 2> dash{0, 0};
    int32_t gradientOrImage = -1;
    int32_t tile = -1;
    std::string toolTip, toolTipSecond;
};

struct ListBrowserSettings
{
    bool enabled = true;
    bool clickAllDataChange = false;
    bool dragAndDrop = false;
    bool singleLineSelection = false;
    bool sorting = false;
    bool updates = true;
    bool columnLines = false;
    bool radioToolTips = false;
    int32_t sortColumn = -1;
    int32_t visibleRow = -1;
    std::array<int32_t, 3> dropOnIndices{0, 0, 0};
    std::vector<std::array<std::string, 2>> images; // by path; numbered images keep the numbers as text
};

// Choice bookkeeping shared by the numbered calls, the SDK and scripts (ChoiceState.cpp).
void ChoiceInserted(DialogItem& item, int32_t index);
void ChoiceRemoved(DialogItem& item, int32_t index);
void ChoicesCleared(DialogItem& item);
// Selects or deselects one choice; index -1 with select false deselects all.
// List boxes keep every selected choice, pull-downs one.
void SelectChoiceOf(DialogItem& item, int32_t index, bool select);
} // namespace StandIn
