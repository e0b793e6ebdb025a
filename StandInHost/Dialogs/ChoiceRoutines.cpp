// The layout-dialog routines over the entries of items: choices of pull-downs
// and list boxes, image popups, and the rows and columns of list browsers.
#include "DialogRoutines.h"

#include "Core/PascalText.h"
#include "Core/RoutineTable.h"

#include <algorithm>

namespace StandIn::DialogRoutines
{
namespace
{
// The largest count a signed 16-bit value holds.
constexpr std::size_t kMaxListBrowserRows = 32767;
} // namespace

// Each routine finds its item with Item from the dialog and item words and does nothing when
// either is unknown; every edit of the choices is followed by the matching ChoiceState hook, so
// selected and disabled indexes follow the texts.
void InstallChoices(RoutineTable& r)
{
    // Index -1 appends.
    r.Install<HXRow_AddChoice>(
        [](intptr_t d, intptr_t i, const unsigned char* text, int32_t index)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return;
            auto& choices = it->choices;
            // A negative or too-large index appends: with three choices, index 7 lands at position
            // 3, while index 1 goes before the second choice.
            const auto at = index < 0 || index > static_cast<int32_t>(choices.size())
                                ? choices.end()
                                : choices.begin() + index;
            // The position is taken before the insert so ChoiceInserted shifts exactly the indexes
            // at and after the new text.
            const auto position = static_cast<int32_t>(at - choices.begin());
            choices.insert(at, FromPascal(text));
            ChoiceInserted(*it, position);
        });
    r.Install<HXRow_RemoveChoice>(
        [](intptr_t d, intptr_t i, int32_t index)
        {
            DialogItem* it = Item(d, i);
            // An index outside the choices leaves everything untouched.
            if (it == nullptr || index < 0 || index >= static_cast<int32_t>(it->choices.size())) return;
            it->choices.erase(it->choices.begin() + index);
            ChoiceRemoved(*it, index);
        });
    r.Install<HXRow_DeleteAllItems>(
        [](intptr_t d, intptr_t i)
        {
            if (DialogItem* it = Item(d, i))
            {
                // Only the choices are cleared; list-browser rows and image entries stay.
                it->choices.clear();
                ChoicesCleared(*it);
            }
        });
    r.Install<HXRow_GetChoiceCount>(
        [](intptr_t d, intptr_t i, int16_t* out)
        {
            // The count is written as 16 bits; with no item the out-pointer is not written.
            if (DialogItem* it = Item(d, i)) WriteOut(out, static_cast<int16_t>(it->choices.size()));
        });
    r.Install<HXRow_GetChoiceIndex>(
        [](intptr_t d, intptr_t i, const unsigned char* text, int16_t* out)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return;
            const std::string wanted = FromPascal(text);
            int16_t index = -1;
            // Linear search: the first exact match wins, and -1 is written when no choice matches.
            for (std::size_t c = 0; c < it->choices.size() && index < 0; ++c)
                if (it->choices[c] == wanted) index = static_cast<int16_t>(c);
            WriteOut(out, index);
        });
    r.Install<HXRow_GetChoiceText>(
        [](intptr_t d, intptr_t i, int32_t index, unsigned char* out)
        {
            DialogItem* it = Item(d, i);
            // An index outside the choices leaves the caller's buffer as it was.
            if (it != nullptr && index >= 0 && index < static_cast<int32_t>(it->choices.size()))
                ToPascal(out, it->choices[index]);
        });
    // Answered from DialogItem::selected, which for list boxes mirrors the first selected choice.
    r.Install<HXRow_GetSelectedChoiceIndex>(&WriteItem<&DialogItem::selected>);
    r.Install<HXRow_SelectChoice>(
        [](intptr_t d, intptr_t i, int32_t index, int32_t select)
        {
            // Any nonzero select selects; what a negative index does depends on the item kind, as
            // SelectChoiceOf shows.
            if (DialogItem* it = Item(d, i)) SelectChoiceOf(*it, index, select != 0);
        });
}

// Image entries are numbered from 1; 0 stands for no entry or no selection.
void InstallImagePopups(RoutineTable& r)
{
    r.Install<HXRow_InsertImagePopupObjectItem>(
        [](intptr_t d, intptr_t i, TQObjectHandle object) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            // The object is kept as its pointer word; the new count is also the new entry's
            // 1-based index, so with two entries this returns 3.
            it->images.push_back({reinterpret_cast<intptr_t>(object)});
            return static_cast<short>(it->images.size());
        });
    r.Install<HXRow_InsertImagePopupResource>(
        [](intptr_t d, intptr_t i, intptr_t list, intptr_t index) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            // A resource entry has no object, stored as 0, plus its list and index cut to 32 bits.
            it->images.push_back({0, static_cast<int32_t>(list), static_cast<int32_t>(index)});
            return static_cast<intptr_t>(it->images.size());
        });
    r.Install<HXRow_RemoveAllImagePopupItems>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            it->images.clear();
            it->selectedImage = 0;
            return true;
        });
    r.Install<HXRow_RemoveImagePopupItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return false;
            it->images.erase(it->images.begin() + (index - 1));
            // The selection follows its entry: with entry 3 selected, removing entry 2 leaves
            // entry 2 selected, and removing the selected entry clears it.
            if (it->selectedImage == index)
                it->selectedImage = 0;
            else if (it->selectedImage > index)
                --it->selectedImage;
            return true;
        });
    r.Install<HXRow_SetImagePopupSelectedItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return false;
            // Only an existing entry, 1 up to the count, can be selected.
            it->selectedImage = static_cast<int16_t>(index);
            return true;
        });
    r.Install<HXRow_GetImagePopupSelectedItem>(&ItemField<&DialogItem::selectedImage>);
    r.Install<HXRow_GetNumImagePopupItems>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            // -1 tells a missing item apart from an empty popup.
            return it != nullptr ? static_cast<short>(it->images.size()) : -1;
        });
    r.Install<HXRow_GetImagePopupObject>(
        [](intptr_t d, intptr_t i, int32_t index) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return 0;
            // Resource entries answer 0 here.
            return it->images[index - 1].object;
        });
    r.Install<HXRow_GetImagePopupObjectItemIndex>(
        [](intptr_t d, intptr_t i, TQObjectHandle object) -> short
        {
            DialogItem* it = Item(d, i);
            // A null object would match every resource entry, whose object is 0, so it is refused
            // first.
            if (it == nullptr || object == nullptr) return 0;
            for (std::size_t n = 0; n < it->images.size(); ++n)
                if (it->images[n].object == reinterpret_cast<intptr_t>(object))
                    return static_cast<short>(n + 1);
            return 0;
        });
}

// Columns and rows are 0-based; each row keeps cells and image numbers side by side, -1 meaning no
// image.
void InstallListBrowsers(RoutineTable& r)
{
    r.Install<HXRow_InsertListBrowserColumn>(
        [](intptr_t d, intptr_t i, int32_t column, const unsigned char* title, int32_t width) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            auto& columns = it->columns;
            // An out-of-range column appends; every existing row is then handed to
            // InsertCellColumn at the same position, and that 0-based position is returned.
            const auto at = column < 0 || column > static_cast<int32_t>(columns.size()) ? columns.size()
                                                                                        : std::size_t(column);
            columns.insert(columns.begin() + at, {FromPascal(title), static_cast<int16_t>(width), {}});
            for (auto& row : it->rows)
                InsertCellColumn(row, at);
            return static_cast<short>(at);
        });
    r.Install<HXRow_GetNumListBrowserColumns>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? static_cast<short>(it->columns.size()) : -1;
        });
    r.Install<HXRow_DeleteListBrowserColumn>(
        [](intptr_t d, intptr_t i, int32_t column) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || column < 0 || column >= static_cast<int32_t>(it->columns.size()))
                return false;
            it->columns.erase(it->columns.begin() + column);
            // Every row gives up the same cell slot through EraseCellColumn.
            for (auto& row : it->rows)
                EraseCellColumn(row, static_cast<std::size_t>(column));
            return true;
        });
    r.Install<HXRow_GetListBrowserColumnWidth>(
        [](intptr_t d, intptr_t i, int32_t column, int16_t* out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || column < 0 || column >= static_cast<int32_t>(it->columns.size()))
                return false;
            // The width is written only for a column that exists; otherwise false comes back and
            // nothing is written.
            WriteOut(out, it->columns[column].width);
            return true;
        });
    r.Install<HXRow_InsertListBrowserItem>(
        [](intptr_t d, intptr_t i, int32_t index, const unsigned char* text) -> short
        {
            DialogItem* it = Item(d, i);
            // The calls number rows in 16 bits: a list grows no further, so that no count wraps.
            if (it == nullptr || it->rows.size() >= kMaxListBrowserRows) return -1;
            auto& rows = it->rows;
            // Same rule as for columns: a negative or too-large index appends.
            const auto at =
                index < 0 || index > static_cast<int32_t>(rows.size()) ? rows.size() : std::size_t(index);
            ListBrowserRow row;
            // The new row has one cell per column and never fewer than one, so cell 0 can take the
            // text even with no columns; every image starts at -1.
            row.cells.assign(std::max<std::size_t>(it->columns.size(), 1), std::string());
            row.images.assign(row.cells.size(), -1);
            row.cells[0] = FromPascal(text);
            rows.insert(rows.begin() + at, std::move(row));
            // Returns the 0-based row the text went to; the 16-bit cast cannot wrap, since rows
            // stop at 32767.
            return static_cast<short>(at);
        });
    r.Install<HXRow_GetNumListBrowserItems>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? static_cast<short>(it->rows.size()) : -1;
        });
    r.Install<HXRow_DeleteListBrowserItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 0 || index >= static_cast<int32_t>(it->rows.size())) return false;
            // Later rows move up one, taking their selection flags with them, since a flag lives
            // in its row.
            it->rows.erase(it->rows.begin() + index);
            return true;
        });
    r.Install<HXRow_DeleteAllListBrowserItems>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            it->rows.clear();
            // No row is left to show, so visibleRow drops to -1.
            it->browser.visibleRow = -1;
            return true;
        });
    r.Install<HXRow_SetListBrowserItemInfo>(
        [](intptr_t d, intptr_t i, int32_t row, int32_t column, const unsigned char* text,
           int32_t image) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || row < 0 || row >= static_cast<int32_t>(it->rows.size()) || column < 0)
                return false;
            auto& target = it->rows[row];
            // Setting past the row's last cell grows it: a row of 2 cells set at column 4 gets 5,
            // the new cells empty and their images -1.
            if (column >= static_cast<int32_t>(target.cells.size()))
            {
                target.cells.resize(column + 1);
                target.images.resize(column + 1, -1);
            }
            target.cells[column] = FromPascal(text);
            target.images[column] = static_cast<int16_t>(image);
            return true;
        });
    r.Install<HXRow_GetListBrowserItemInfo>(
        [](intptr_t d, intptr_t i, int32_t row, int32_t column, unsigned char* text,
           int16_t* image) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // The column is checked against this row's own cells, which may outnumber the columns
            // after SetListBrowserItemInfo grew the row.
            if (it == nullptr || row < 0 || row >= static_cast<int32_t>(it->rows.size()) || column < 0 ||
                column >= static_cast<int32_t>(it->rows[row].cells.size()))
                return false;
            ToPascal(text, it->rows[row].cells[column]);
            WriteOut<int16_t>(image, it->rows[row].images[column]);
            return true;
        });
    r.Install<HXRow_IsListBrowserItemSelected>(
        [](intptr_t d, intptr_t i, int32_t row) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // False for a missing item or a row outside the list, as well as for an unselected
            // row.
            return it != nullptr && row >= 0 && row < static_cast<int32_t>(it->rows.size()) &&
                   it->rows[row].selected;
        });
    r.Install<HXRow_SetListBrowserSelection>(
        [](intptr_t d, intptr_t i, int32_t first, int32_t last, int32_t select) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // The range is inclusive and must lie wholly inside the rows, else nothing changes;
            // first 2, last 4 sets rows 2, 3 and 4.
            if (it == nullptr || first < 0 || last < first || last >= static_cast<int32_t>(it->rows.size()))
                return false;
            for (int32_t row = first; row <= last; ++row)
                it->rows[row].selected = select != 0;
            return true;
        });
    r.Install<HXRow_GetNumSelectedListBrowserItems>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            // -1 for a missing item, otherwise the number of rows whose flag is set.
            intptr_t count = 0;
            for (const auto& row : it->rows)
                count += row.selected ? 1 : 0;
            return count;
        });
    r.Install<HXRow_GetListBrowserEventInfo>(
        [](intptr_t d, intptr_t i, int32_t* type, int32_t* row, int32_t* column) -> Boolean
        {
            DialogItem* it = Item(d, i);
            // False until an event has been recorded on the item; each non-null pointer then gets
            // its part.
            if (it == nullptr || !it->listBrowserEvent) return false;
            WriteOut(type, it->listBrowserEvent->type);
            WriteOut(row, it->listBrowserEvent->row);
            WriteOut(column, it->listBrowserEvent->column);
            return true;
        });
}
} // namespace StandIn::DialogRoutines
