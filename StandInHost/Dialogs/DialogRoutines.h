// What the layout-dialog service's host routines share: the session's layouts
// and items by the ids the module passes, and routines over one field of an
// item, whose argument types come from the host-call row they are installed
// under. A call for a layout or item the host lacks does nothing and answers
// false, 0 or -1 as the real host does.
#pragma once

#include "DialogService.h"

#include "Core/FieldAccess.h"
#include "Core/RoutineArgs.h"

#include <cstdint>
#include <type_traits>

namespace StandIn
{
class RoutineTable;
}

namespace StandIn::DialogRoutines
{
DialogService& Service();
DialogLayout* Layout(intptr_t dialog);
DialogItem* Item(intptr_t dialog, intptr_t item);

// The routine families, one file each.
void InstallLayouts(RoutineTable& r);        // LayoutRoutines.cpp
void InstallItemState(RoutineTable& r);      // ItemRoutines.cpp
void InstallCreation(RoutineTable& r);       // ItemRoutines.cpp
void InstallValues(RoutineTable& r);         // ItemRoutines.cpp
void InstallChoices(RoutineTable& r);        // ChoiceRoutines.cpp
void InstallImagePopups(RoutineTable& r);    // ChoiceRoutines.cpp
void InstallListBrowsers(RoutineTable& r);   // ChoiceRoutines.cpp
void InstallListSettings(RoutineTable& r);   // ListRoutines.cpp
void InstallCustomControls(RoutineTable& r); // CustomRoutines.cpp

// Cells of a new column, and the cells of a removed one, in every per-column vector of a row.
void InsertCellColumn(ListBrowserRow& row, std::size_t at);
void EraseCellColumn(ListBrowserRow& row, std::size_t at);

// The field as the routine's result.
template <auto Field, class R, class D, class I> R ItemField(D dialog, I item)
{
    return static_cast<R>(GetField(Item(dialog, item), Field));
}

// The field set from the routine's last argument; a result says whether the item exists.
template <auto Field, class R, class D, class I, class V> R SetItem(D dialog, I item, V value)
{
    if constexpr (std::is_void_v<R>)
        SetField(Item(dialog, item), Field, value);
    else
        return static_cast<R>(SetField(Item(dialog, item), Field, value));
}

// The field set to a fixed value.
template <auto Field, auto Value, class D, class I> void MarkItem(D dialog, I item)
{
    SetField(Item(dialog, item), Field, Value);
}

// The field written through the routine's last argument, typed by the row.
template <auto Field, class R, class D, class I, class Out> R WriteItem(D dialog, I item, Out* out)
{
    const DialogItem* it = Item(dialog, item);
    if (it != nullptr) WriteOut(out, it->*Field);
    if constexpr (!std::is_void_v<R>) return static_cast<R>(it != nullptr);
}

// The field read through the routine's last argument, typed by the row.
template <auto Field, class D, class I, class In> void ReadItem(D dialog, I item, const In* in)
{
    SetField(Item(dialog, item), Field, in != nullptr ? *in : In{});
}
} // namespace StandIn::DialogRoutines
