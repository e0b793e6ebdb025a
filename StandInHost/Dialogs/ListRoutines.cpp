// The numbered calls over the settings of list boxes, pull-downs and list
// browsers: tab stops, columns' types, choices and sorting, and the cells'
// data, styles, colours and images. Rows and columns outside the list answer
// false (or -1) and change nothing.
#include "DialogRoutines.h"

#include "Core/PascalText.h"
#include "Core/RoutineTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace StandIn
{
namespace DialogRoutines
{
// A column is inserted only into the vectors already holding at least `at` entries, so short
// vectors are not padded. For example, with cells of size 2, inserting at 2 appends and inserting
// at 3 leaves cells untouched. New cells are empty, new images are -1 and new settings are
// defaults.
void InsertCellColumn(ListBrowserRow& row, std::size_t at)
{
    if (row.cells.size() >= at) row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(at), {});
    if (row.images.size() >= at) row.images.insert(row.images.begin() + static_cast<std::ptrdiff_t>(at), -1);
    if (row.settings.size() >= at)
        row.settings.insert(row.settings.begin() + static_cast<std::ptrdiff_t>(at), {});
}

// Each vector loses the entry at `at` only if it is long enough to have one, so rows of unequal
// lengths stay consistent with each other.
void EraseCellColumn(ListBrowserRow& row, std::size_t at)
{
    const auto erase = [at](auto& cells)
    {
        if (at < cells.size()) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    };
    erase(row.cells);
    erase(row.images);
    erase(row.settings);
}

namespace
{
// Returns the settings of an existing column, or null when the item is unknown or the column lies
// outside [0, column count).
ListBrowserColumnSettings* Column(intptr_t d, intptr_t i, intptr_t column)
{
    DialogItem* it = Item(d, i);
    if (it == nullptr || column < 0 || column >= static_cast<intptr_t>(it->columns.size())) return nullptr;
    return &it->columns[static_cast<std::size_t>(column)].settings;
}

// A cell of an existing row; its settings grow to reach the column.
ListBrowserCellSettings* Cell(intptr_t d, intptr_t i, intptr_t row, intptr_t column)
{
    // Column 0 is accepted even when the browser has no columns, because the limit is the column
    // count or 1, whichever is larger.
    DialogItem* it = Item(d, i);
    if (it == nullptr || row < 0 || row >= static_cast<intptr_t>(it->rows.size()) || column < 0 ||
        column >= std::max<intptr_t>(static_cast<intptr_t>(it->columns.size()), 1))
        return nullptr;
    auto& settings = it->rows[static_cast<std::size_t>(row)].settings;
    // Missing settings are filled with defaults up to the column. For example, settings of size 1
    // and column 3 grow to 4 entries, and entries 1 to 3 start with colours and images at -1.
    if (static_cast<std::size_t>(column) >= settings.size())
        settings.resize(static_cast<std::size_t>(column) + 1);
    return &settings[static_cast<std::size_t>(column)];
}

std::string Folded(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values;
    // those bytes are lowered by the current C locale's rules.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A number column's cell as a sort key: its leading decimal number; an empty
// or unreadable cell sorts after every number.
std::pair<bool, long long> NumberKey(const std::string& text)
{
    // strtoll skips leading spaces, accepts a sign and stops at the first non-digit, so "12 kg"
    // gives 12.
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // An empty cell, "abc" or an out-of-range number gives {true, 0}. Since false orders before
    // true, these keys sort after every readable number.
    if (end == begin || errno == ERANGE) return {true, 0};
    return {false, value};
}

// Sorts the rows by the column's texts, ignoring case, or by their numbers in a
// number column; equal keys keep their order.
void SortRows(DialogItem& item, std::size_t column, bool ascending)
{
    // Number ordering applies only when the column exists and its control type is
    // kListBrowserControlNumber; every other column sorts by text.
    const bool numbers = column < item.columns.size() &&
                         item.columns[column].settings.controlType == kListBrowserControlNumber;
    struct Key
    {
        std::pair<bool, long long> number;
        std::string text;
        std::size_t row;
        bool operator<(const Key& other) const
        {
            // Numbers decide first and folded text breaks ties. In a text column every number pair
            // is {false, 0}, so only the text counts.
            return number != other.number ? number < other.number : text < other.text;
        }
    };
    std::vector<Key> keys(item.rows.size());
    for (std::size_t r = 0; r < item.rows.size(); ++r)
    {
        const auto& cells = item.rows[r].cells;
        const std::string cell = column < cells.size() ? cells[column] : std::string();
        // Rows without a cell in this column sort as an empty text, or in a number column as an
        // unreadable number.
        keys[r] = {numbers ? NumberKey(cell) : std::pair<bool, long long>{false, 0}, Folded(cell), r};
    }
    // Descending order swaps the operands, which reverses the whole order: unreadable number cells
    // then come first. stable_sort keeps rows with equal keys in their earlier order in both
    // directions.
    std::stable_sort(keys.begin(), keys.end(),
                     [ascending](const Key& a, const Key& b) { return ascending ? a < b : b < a; });
    std::vector<ListBrowserRow> sorted;
    sorted.reserve(item.rows.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(item.rows[key.row]));
    item.rows = std::move(sorted);
    // Only the sorted column reports a direction; every other column is reset to kColumnSortNone.
    for (std::size_t c = 0; c < item.columns.size(); ++c)
        item.columns[c].settings.sortState =
            c == column ? (ascending ? kColumnSortAscending : kColumnSortDescending) : kColumnSortNone;
    item.browser.sortColumn = static_cast<int32_t>(column);
}

// Flag is a pointer to a bool member of ListBrowserSettings, so one template serves every on/off
// switch; any nonzero value means on.
template <auto Flag> Boolean SetBrowserFlag(intptr_t d, intptr_t i, int32_t value)
{
    DialogItem* it = Item(d, i);
    if (it == nullptr) return false;
    it->browser.*Flag = value != 0;
    return true;
}

template <auto Flag> Boolean BrowserFlag(intptr_t d, intptr_t i)
{
    DialogItem* it = Item(d, i);
    // An unknown item reads as false.
    return it != nullptr && it->browser.*Flag;
}

template <auto Field> short ColumnNumber(intptr_t d, intptr_t i, int32_t column)
{
    const ListBrowserColumnSettings* c = Column(d, i, column);
    // A missing column reads as 0, the same as a stored 0. The stored value is narrowed to short.
    return c != nullptr ? static_cast<short>(c->*Field) : 0;
}

template <auto Field> Boolean SetColumnNumber(intptr_t d, intptr_t i, int32_t column, int32_t value)
{
    ListBrowserColumnSettings* c = Column(d, i, column);
    if (c == nullptr) return false;
    // The value converts to the field's type, so a bool field holds true for any nonzero value.
    c->*Field = value;
    return true;
}

template <ECellColor Which>
Boolean SetCellColor(intptr_t d, intptr_t i, intptr_t row, intptr_t column, intptr_t r, intptr_t g,
                     intptr_t b)
{
    ListBrowserCellSettings* cell = Cell(d, i, row, column);
    if (cell == nullptr) return false;
    // Which selects the row of colors, in the order of ECellColor; the three components are stored
    // without range checks.
    cell->colors[Which] = {static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b)};
    return true;
}

template <ECellColor Which>
Boolean GetCellColor(intptr_t d, intptr_t i, intptr_t row, intptr_t column, int32_t* r, int32_t* g,
                     int32_t* b)
{
    const ListBrowserCellSettings* cell = Cell(d, i, row, column);
    if (cell == nullptr) return false;
    WriteOut(r, cell->colors[Which][0]);
    WriteOut(g, cell->colors[Which][1]);
    WriteOut(b, cell->colors[Which][2]);
    return true;
}

template <auto Field>
Boolean SetCellNumber(intptr_t d, intptr_t i, intptr_t row, intptr_t column, intptr_t value)
{
    ListBrowserCellSettings* cell = Cell(d, i, row, column);
    if (cell == nullptr) return false;
    // The value converts to the field's own type. style is uint8_t and keeps only the low 8 bits,
    // so 257 becomes 1.
    cell->*Field = static_cast<std::remove_reference_t<decltype(cell->*Field)>>(value);
    return true;
}

template <auto Field, class Out>
Boolean GetCellNumber(intptr_t d, intptr_t i, intptr_t row, intptr_t column, Out* out)
{
    const ListBrowserCellSettings* cell = Cell(d, i, row, column);
    if (cell == nullptr) return false;
    // The field is written through WriteOut to the routine's out parameter type.
    WriteOut(out, cell->*Field);
    return true;
}

void InstallChoiceSettings(RoutineTable& r)
{
    r.Install<HXRow_AddListBoxTabStop>(
        [](intptr_t d, intptr_t i, intptr_t position)
        {
            // Tab stops are kept in call order, with no sorting and no removal of duplicates.
            if (DialogItem* it = Item(d, i))
                it->choiceState.tabStops.push_back(static_cast<int32_t>(position));
        });
    r.Install<HXRow_RemoveListBoxTabStop>(
        [](intptr_t d, intptr_t i)
        {
            DialogItem* it = Item(d, i);
            // Removes the most recently added tab stop; an empty list is left as it is.
            if (it != nullptr && !it->choiceState.tabStops.empty()) it->choiceState.tabStops.pop_back();
        });
    r.Install<HXRow_NotifyPullDownClicked>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            // The flag is only recorded in choiceState; nothing here acts on it.
            it->choiceState.notifyPullDown = true;
            return true;
        });
}

void InstallBrowserSwitches(RoutineTable& r)
{
    r.Install<HXRow_EnableListBrowser>(&SetBrowserFlag<&ListBrowserSettings::enabled>);
    r.Install<HXRow_EnableListBrowserClickAllDataChange>(
        &SetBrowserFlag<&ListBrowserSettings::clickAllDataChange>);
    r.Install<HXRow_EnableListBrowserDragAndDrop>(&SetBrowserFlag<&ListBrowserSettings::dragAndDrop>);
    r.Install<HXRow_EnableListBrowserSingleLineSelection>(
        &SetBrowserFlag<&ListBrowserSettings::singleLineSelection>);
    r.Install<HXRow_EnableListBrowserUpdates>(&SetBrowserFlag<&ListBrowserSettings::updates>);
    // These lambdas drop the Boolean that SetBrowserFlag returns, for routines that report
    // nothing.
    r.Install<HXRow_EnableListBrowserSorting>([](intptr_t d, intptr_t i, int32_t on)
                                              { SetBrowserFlag<&ListBrowserSettings::sorting>(d, i, on); });
    r.Install<HXRow_IsListBrowserSortingEnabled>(&BrowserFlag<&ListBrowserSettings::sorting>);
    r.Install<HXRow_EnableListBrowserColumnLines>(
        [](intptr_t d, intptr_t i, int32_t on)
        { SetBrowserFlag<&ListBrowserSettings::columnLines>(d, i, on); });
    r.Install<HXRow_AreListBrowserColumnLinesEnabled>(&BrowserFlag<&ListBrowserSettings::columnLines>);
    r.Install<HXRow_EnableListBrowserDropOnIndices>(
        [](intptr_t d, intptr_t i, intptr_t first, intptr_t last, int32_t on) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            // The switch is stored as 1 or 0 in the third slot, after the first and last index.
            it->browser.dropOnIndices = {static_cast<int32_t>(first), static_cast<int32_t>(last), on != 0};
            return true;
        });
    // Nothing is redrawn; the routine only reports whether the item exists.
    r.Install<HXRow_RefreshListBrowser>([](intptr_t d, intptr_t i) -> Boolean
                                        { return Item(d, i) != nullptr; });
    r.Install<HXRow_SetFocusOnListBrowser>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogLayout* layout = Layout(d);
            // The focus is the item id, and it is accepted only when the layout has an item of
            // that id.
            if (layout == nullptr || layout->Find(static_cast<int32_t>(i)) == nullptr) return false;
            layout->focus = static_cast<int32_t>(i);
            return true;
        });
    r.Install<HXRow_EnsureListBrowserItemIsVisible>(
        [](intptr_t d, intptr_t i, intptr_t row) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // Only an existing row can be made the visible row.
            if (it == nullptr || row < 0 || row >= static_cast<intptr_t>(it->rows.size())) return false;
            it->browser.visibleRow = static_cast<int32_t>(row);
            return true;
        });
    r.Install<HXRow_AddListBrowserImage>(
        [](intptr_t d, intptr_t i, int32_t kind, int32_t a, int32_t b) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            // Numbered images are kept as text, "#kind:a" beside b. For example, kind 2, a 7, b 0
            // are stored as {"#2:7", "0"}. The returned number is the image's index in the list.
            it->browser.images.push_back(
                {"#" + std::to_string(kind) + ":" + std::to_string(a), std::to_string(b)});
            return static_cast<short>(it->browser.images.size() - 1);
        });
}

void InstallColumnSettings(RoutineTable& r)
{
    using C = ListBrowserColumnSettings;
    r.Install<HXRow_SetListBrowserColumnWidth>(
        [](intptr_t d, intptr_t i, int32_t first, int32_t last, int32_t width) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // first and last are inclusive and must both name existing columns. For example, first
            // 1 and last 2 in a three-column browser set two widths.
            if (it == nullptr || first < 0 || last < first ||
                last >= static_cast<int32_t>(it->columns.size()))
                return false;
            for (int32_t c = first; c <= last; ++c)
                it->columns[static_cast<std::size_t>(c)].width = static_cast<int16_t>(width);
            return true;
        });
    r.Install<HXRow_SetListBrowserControlType>(&SetColumnNumber<&C::controlType>);
    r.Install<HXRow_GetListBrowserControlType>(&ColumnNumber<&C::controlType>);
    r.Install<HXRow_SetListBrowserEditDisplayType>(&SetColumnNumber<&C::editDisplay>);
    r.Install<HXRow_GetListBrowserEditDisplayType>(&ColumnNumber<&C::editDisplay>);
    r.Install<HXRow_SetListBrowserItemDisplayType>(&SetColumnNumber<&C::itemDisplay>);
    r.Install<HXRow_GetListBrowserItemDisplayType>(&ColumnNumber<&C::itemDisplay>);
    // These lambdas narrow the intptr_t arguments to the int32_t signature of SetColumnNumber.
    r.Install<HXRow_SetListBrowserColumnHeaderJust>(
        [](intptr_t d, intptr_t i, intptr_t column, intptr_t just) -> Boolean {
            return SetColumnNumber<&C::headerJust>(d, i, static_cast<int32_t>(column),
                                                   static_cast<int32_t>(just));
        });
    r.Install<HXRow_GetListBrowserColumnHeaderJust>(
        [](intptr_t d, intptr_t i, intptr_t column, int32_t* out) -> Boolean
        {
            const C* c = Column(d, i, column);
            if (c == nullptr) return false;
            WriteOut(out, c->headerJust);
            return true;
        });
    r.Install<HXRow_SetListBrowserColumnImage>(
        [](intptr_t d, intptr_t i, intptr_t column, intptr_t image) -> Boolean
        {
            return SetColumnNumber<&C::headerImage>(d, i, static_cast<int32_t>(column),
                                                    static_cast<int32_t>(image));
        });
    r.Install<HXRow_SetListBrowserColumnHeaderToolTip>(
        [](intptr_t d, intptr_t i, intptr_t column, const unsigned char* tip,
           const unsigned char* second) -> Boolean
        {
            C* c = Column(d, i, column);
            if (c == nullptr) return false;
            c->toolTip = FromPascal(tip);
            c->toolTipSecond = FromPascal(second);
            return true;
        });
    r.Install<HXRow_GetListBrowserColumnHeaderToolTip>(
        [](intptr_t d, intptr_t i, intptr_t column, unsigned char* tip, unsigned char* second) -> Boolean
        {
            const C* c = Column(d, i, column);
            if (c == nullptr) return false;
            ToPascal(tip, c->toolTip);
            ToPascal(second, c->toolTipSecond);
            return true;
        });
    r.Install<HXRow_EnableListBrowserColumnTracking>(
        [](intptr_t d, intptr_t i, int32_t column, int32_t on)
        { SetColumnNumber<&C::tracking>(d, i, column, on != 0); });
    r.Install<HXRow_IsListBrowserColumnTrackingEnabled>(
        [](intptr_t d, intptr_t i, int32_t column) -> Boolean
        { return ColumnNumber<&C::tracking>(d, i, column) != 0; });
    r.Install<HXRow_EnableListBrowserRadioColumnLines>(
        [](intptr_t d, intptr_t i, int32_t column, int32_t on)
        { SetColumnNumber<&C::radioLines>(d, i, column, on != 0); });
    r.Install<HXRow_AreListBrowserRadioColumnLinesEnabled>(
        [](intptr_t d, intptr_t i, int32_t column) -> Boolean
        { return ColumnNumber<&C::radioLines>(d, i, column) != 0; });
    r.Install<HXRow_SetListBrowserDragAndDropColumn>(
        [](intptr_t d, intptr_t i, intptr_t column) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // A non-null column implies the item exists, so it is not null in the loop. Exactly
            // one column ends up marked for drag and drop.
            if (Column(d, i, column) == nullptr) return false;
            for (std::size_t c = 0; c < it->columns.size(); ++c)
                it->columns[c].settings.dragAndDrop = static_cast<intptr_t>(c) == column;
            return true;
        });
    // Choosing the sort column sorts the rows at once, as a click on its header would.
    r.Install<HXRow_SetListBrowserSortColumn>(
        [](intptr_t d, intptr_t i, intptr_t column, int32_t ascending)
        {
            // Rows are sorted only for an existing column; an unknown column or item changes
            // nothing.
            if (Column(d, i, column) != nullptr)
                SortRows(*Item(d, i), static_cast<std::size_t>(column), ascending != 0);
        });
    r.Install<HXRow_GetListBrowserSortColumn>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            // -1 also means no sort has happened yet, since that is the default sortColumn.
            return it != nullptr ? it->browser.sortColumn : -1;
        });
    r.Install<HXRow_GetListBrowserColumnSortState>(
        [](intptr_t d, intptr_t i, intptr_t column) -> intptr_t
        {
            const C* c = Column(d, i, column);
            return c != nullptr ? c->sortState : -1;
        });
}

void InstallColumnChoices(RoutineTable& r)
{
    using C = ListBrowserColumnSettings;
    r.Install<HXRow_GetNumListBrowserColumnDataItems>(
        [](intptr_t d, intptr_t i, int32_t column) -> short
        {
            const C* c = Column(d, i, column);
            // -1 marks a missing column; a count is narrowed to short.
            return c != nullptr ? static_cast<short>(c->choices.size()) : -1;
        });
    r.Install<HXRow_InsertListBrowserColumnDataItem>(
        [](intptr_t d, intptr_t i, int32_t column, const unsigned char* text, int32_t a, int32_t b,
           intptr_t c) -> short
        {
            C* col = Column(d, i, column);
            if (col == nullptr) return -1;
            // Choices are always appended, so the index returned is the last one. c is narrowed
            // from intptr_t to int32_t.
            col->choices.push_back({FromPascal(text), a, b, static_cast<int32_t>(c)});
            return static_cast<short>(col->choices.size() - 1);
        });
    r.Install<HXRow_RemoveListBrowserColumnDataItem>(
        [](intptr_t d, intptr_t i, int32_t column, int32_t index) -> Boolean
        {
            C* col = Column(d, i, column);
            if (col == nullptr || index < 0 || index >= static_cast<int32_t>(col->choices.size()))
                return false;
            // Later choices move down one index.
            col->choices.erase(col->choices.begin() + index);
            return true;
        });
    r.Install<HXRow_RemoveAllListBrowserColumnDataItems>(
        [](intptr_t d, intptr_t i, int32_t column)
        {
            if (C* col = Column(d, i, column)) col->choices.clear();
        });
    r.Install<HXRow_FindListBrowserColumnDataItem>(
        [](intptr_t d, intptr_t i, int32_t column, const unsigned char* text, int32_t* out) -> Boolean
        {
            const C* col = Column(d, i, column);
            if (col == nullptr) return false;
            const std::string wanted = FromPascal(text);
            // Matching is exact and case-sensitive, and the first matching choice wins.
            for (std::size_t n = 0; n < col->choices.size(); ++n)
                if (col->choices[n].text == wanted)
                {
                    WriteOut(out, static_cast<int32_t>(n));
                    return true;
                }
            return false;
        });
    // The first row whose cell in the column holds the text.
    r.Install<HXRow_FindListBrowserColumnItem>(
        [](intptr_t d, intptr_t i, int32_t column, const unsigned char* text, int32_t* out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // Rows too short to have the column are skipped, and the column is not checked against
            // the browser's column count.
            if (it == nullptr || column < 0) return false;
            const std::string wanted = FromPascal(text);
            for (std::size_t n = 0; n < it->rows.size(); ++n)
            {
                const auto& cells = it->rows[n].cells;
                if (static_cast<std::size_t>(column) < cells.size() &&
                    cells[static_cast<std::size_t>(column)] == wanted)
                {
                    WriteOut(out, static_cast<int32_t>(n));
                    return true;
                }
            }
            return false;
        });
    r.Install<HXRow_GetListBrowserColumnDataItemInfo>(
        [](intptr_t d, intptr_t i, int32_t column, int32_t index, unsigned char* text, int32_t* a, int32_t* b,
           int32_t* c) -> Boolean
        {
            const C* col = Column(d, i, column);
            if (col == nullptr || index < 0 || index >= static_cast<int32_t>(col->choices.size()))
                return false;
            const ColumnChoice& choice = col->choices[static_cast<std::size_t>(index)];
            ToPascal(text, choice.text);
            WriteOut(a, choice.a);
            WriteOut(b, choice.b);
            WriteOut(c, choice.c);
            return true;
        });
    // The cell shows the choice's text and its first value as image.
    r.Install<HXRow_SetListBrowserItemUsingColumnDataItem>(
        [](intptr_t d, intptr_t i, int32_t row, int32_t column, int32_t choice) -> Boolean
        {
            // A non-null column implies the item exists, so it->rows is read only after col is
            // known to be valid.
            const C* col = Column(d, i, column);
            DialogItem* it = Item(d, i);
            if (col == nullptr || row < 0 || row >= static_cast<int32_t>(it->rows.size()) || choice < 0 ||
                choice >= static_cast<int32_t>(col->choices.size()))
                return false;
            ListBrowserRow& target = it->rows[static_cast<std::size_t>(row)];
            const auto at = static_cast<std::size_t>(column);
            // Short rows grow cells and images to reach the column, with new images at -1; their
            // settings are not grown.
            if (at >= target.cells.size())
            {
                target.cells.resize(at + 1);
                target.images.resize(at + 1, -1);
            }
            target.cells[at] = col->choices[static_cast<std::size_t>(choice)].text;
            // The choice's first value a is narrowed to int16_t as the cell's image.
            target.images[at] = static_cast<int16_t>(col->choices[static_cast<std::size_t>(choice)].a);
            return true;
        });
}

void InstallCellSettings(RoutineTable& r)
{
    using S = ListBrowserCellSettings;
    r.Install<HXRow_SetListBrowserItemData>(&SetCellNumber<&S::data>);
    r.Install<HXRow_GetListBrowserItemData>(&GetCellNumber<&S::data>);
    r.Install<HXRow_SetListBrowserItemTextJust>(&SetCellNumber<&S::justification>);
    r.Install<HXRow_GetListBrowserItemTextJust>(&GetCellNumber<&S::justification>);
    // The lambda passes the int32_t style on to the uint8_t field.
    r.Install<HXRow_SetListBrowserItemTextStyle>(
        [](intptr_t d, intptr_t i, intptr_t row, intptr_t column, int32_t style) -> Boolean
        { return SetCellNumber<&S::style>(d, i, row, column, style); });
    r.Install<HXRow_GetListBrowserItemTextStyle>(&GetCellNumber<&S::style>);
    r.Install<HXRow_SetListBrowserColumnOwnerDrawnType>(&SetCellNumber<&S::ownerDrawn>);
    r.Install<HXRow_GetListBrowserColumnOwnerDrawnType>(&GetCellNumber<&S::ownerDrawn>);
    r.Install<HXRow_SetListBrowserItemGradientOrImageRefNumber>(&SetCellNumber<&S::gradientOrImage>);
    r.Install<HXRow_GetListBrowserItemGradientOrImageRefNumber>(&GetCellNumber<&S::gradientOrImage>);
    r.Install<HXRow_SetListBrowserItemTextColor>(&SetCellColor<kCellText>);
    r.Install<HXRow_GetListBrowserItemTextColor>(&GetCellColor<kCellText>);
    r.Install<HXRow_SetListBrowserItemFillForeColor>(&SetCellColor<kCellFillFore>);
    r.Install<HXRow_GetListBrowserItemFillForeColor>(&GetCellColor<kCellFillFore>);
    r.Install<HXRow_SetListBrowserItemFillBackColor>(&SetCellColor<kCellFillBack>);
    r.Install<HXRow_GetListBrowserItemFillBackColor>(&GetCellColor<kCellFillBack>);
    r.Install<HXRow_SetListBrowserItemPenForeColor>(&SetCellColor<kCellPenFore>);
    r.Install<HXRow_GetListBrowserItemPenForeColor>(&GetCellColor<kCellPenFore>);
    r.Install<HXRow_SetListBrowserItemPenBackColor>(&SetCellColor<kCellPenBack>);
    r.Install<HXRow_GetListBrowserItemPenBackColor>(&GetCellColor<kCellPenBack>);
    r.Install<HXRow_SetListBrowserMultImageIndexes>(
        [](intptr_t d, intptr_t i, intptr_t row, intptr_t column, intptr_t a, intptr_t b,
           intptr_t c) -> Boolean
        {
            S* cell = Cell(d, i, row, column);
            if (cell == nullptr) return false;
            // The three image indexes replace those set earlier; unset cells hold -1 in each.
            cell->images = {static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c)};
            return true;
        });
    r.Install<HXRow_GetListBrowserMultImageIndexes>(
        [](intptr_t d, intptr_t i, intptr_t row, intptr_t column, int32_t* a, int32_t* b,
           int32_t* c) -> Boolean
        {
            const S* cell = Cell(d, i, row, column);
            if (cell == nullptr) return false;
            WriteOut(a, cell->images[0]);
            WriteOut(b, cell->images[1]);
            WriteOut(c, cell->images[2]);
            return true;
        });
    r.Install<HXRow_SetListBrowserItemDashStyle>(
        [](intptr_t d, intptr_t i, intptr_t row, intptr_t column, intptr_t a, intptr_t b) -> Boolean
        {
            S* cell = Cell(d, i, row, column);
            if (cell == nullptr) return false;
            // Both dash values are stored as given; the defaults are 0 and 0.
            cell->dash = {static_cast<int32_t>(a), static_cast<int32_t>(b)};
            return true;
        });
    r.Install<HXRow_GetListBrowserItemDashStyle>(
        [](intptr_t d, intptr_t i, intptr_t row, intptr_t column, int32_t* a, int32_t* b) -> Boolean
        {
            const S* cell = Cell(d, i, row, column);
            if (cell == nullptr) return false;
            WriteOut(a, cell->dash[0]);
            WriteOut(b, cell->dash[1]);
            return true;
        });
}
} // namespace

void InstallListSettings(RoutineTable& r)
{
    // Each group installs its own routines; none of them depends on another having been installed
    // first.
    InstallChoiceSettings(r);
    InstallBrowserSwitches(r);
    InstallColumnSettings(r);
    InstallColumnChoices(r);
    InstallCellSettings(r);
}
} // namespace DialogRoutines
} // namespace StandIn
