// One item of a stand-in layout dialog and everything the host keeps about it.
// Which fields matter depends on the item's kind; the rest keep their defaults.
#pragma once

#include "ChoiceList.h"
#include "CustomItem.h"
#include "DialogRecords.h"
#include "ListModel.h"
#include "RGBColor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StandIn
{
enum class ItemKind
{
#define DIALOG_ITEM_KIND(e, name) e,
#include "ItemKinds.def"
};

const char* ItemKindName(ItemKind kind);
std::optional<ItemKind> ItemKindFromName(std::string_view name);

// Where the layout put an item, as the placement calls said.
struct ItemPlacement
{
    enum class Relation
    {
        None,
        FirstInLayout,
        FirstInGroup, // anchor: the group
        Below,        // anchor: the item above
        Right,        // anchor: the item on the left
    };
    Relation relation = Relation::None;
    int32_t anchor = 0;
    int16_t indent = 0;
    int16_t spacing = 0;

    static ItemPlacement Of(Relation relation, int32_t anchor = 0, int16_t indent = 0, int16_t spacing = 0)
    {
        ItemPlacement p;
        p.relation = relation;
        p.anchor = anchor;
        p.indent = indent;
        p.spacing = spacing;
        return p;
    }
};

struct ItemAlignment
{
    int16_t group = 0;
    int16_t mode = 0;
};

struct ImagePopupEntry
{
    intptr_t object = 0; // a drawing object, or 0 for a resource image
    int32_t list = 0;    // resource images: list and 1-based index
    int32_t index = 0;
};

struct ListBrowserColumn
{
    std::string title;
    int16_t width = 0;
    ListBrowserColumnSettings settings;
};

struct ListBrowserRow
{
    std::vector<std::string> cells;
    std::vector<int16_t> images;
    std::vector<ListBrowserCellSettings> settings; // by column; grows as cells are set
    bool selected = false;
};

struct ListBrowserEvent
{
    int32_t type = 0;
    int32_t row = 0;
    int32_t column = 0;
};

struct DialogItem
{
    int32_t id = 0;
    ItemKind kind = ItemKind::Other;
    int32_t hostKind = 0; // the kind number of the generic creation call, where it made the item

    std::string text; // label, edit text, or the number an edit field shows
    std::string help;
    int16_t width = 0;
    int16_t height = 0;
    bool enabled = true;
    bool visible = true;
    bool editable = true;
    bool indeterminate = false;
    bool textSelected = false;
    int32_t flag = 0; // the Boolean of the group-box creations, and similar creation options

    int32_t value = 0; // check state (2 is mixed), control data (sliders), three-state value
    int16_t realType = 0;
    ChoiceList choices;
    int16_t selected = -1;
    RGBColor color{};       // colour button
    int16_t colorIndex = 0; // colour popup
    int16_t pattern = 0;    // pattern popup
    int16_t foreIndex = 0;
    int16_t backIndex = 0;
    int16_t lineStyle = 0; // line attribute, style and weight popups
    int16_t lineWeight = 0;
    SMarkerStyle marker{};
    bool byClassShown = false;
    bool byClassSelected = false;
    bool liveUpdate = false;
    int32_t textStyle = 0;
    std::string imagePath;
    const void* icon = nullptr;
    std::vector<ImagePopupEntry> images;
    int16_t selectedImage = 0; // 1-based, 0 for none

    ItemPlacement placement;
    std::optional<ItemAlignment> alignLeft, alignRight, alignBottom, alignColumn;
    bool bindLeft = false, bindRight = false, bindTop = false, bindBottom = false;

    std::vector<ListBrowserColumn> columns;
    std::vector<ListBrowserRow> rows;
    std::optional<ListBrowserEvent> listBrowserEvent;
    ListBrowserSettings browser;
    ChoiceState choiceState;
    CustomItemState custom;
};
} // namespace StandIn
