// How the dialog builder tells of controls it left out or changed: a control
// renumbered or renamed is named one way wherever it happens (an import, a
// conversion), and each list in an alert starts with its count, names as many
// controls whole as the host's alert holds, and ends with how many more.
#pragma once

#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/AlertText.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace DialogBuilder::Library
{
// A control the regenerations gave another ID or name than it had.
struct SControlChange
{
    uint32_t at;                 // the caller's: where the control came from
    TXString constName, newName; // newName empty: kept
    int32_t id, newID;           // newID 0: kept
};

// What `now` holds for the control `h` against the name (when `named`) and the
// ID (when not 0) it had; nothing when it holds both still, or is gone.
std::optional<SControlChange> ChangeOf(const Controls::CLayerSnapshot& now, TQObjectHandle h, uint32_t at,
                                       const TXString& constName, bool named, int32_t id);

// The change as the alerts name it: "kB", renamed "kB1", ID 4 became 5.
TXString DescribeChange(const SControlChange& change);

// A list an alert names: its head, which holds the count, and its items.
struct SNamedList
{
    TXString head;
    std::vector<TXString> items;
    const char* separator;
};

// The head of a counted list: entry `index` of string list `list` for one, the
// entry after it for any other count, the count formatted into its "%zu".
TXString CountedHead(short list, short index, std::size_t count);
// The head of the list of controls given a new ID or name.
TXString ChangedHead(std::size_t count);

// Appends the lists in order, a sentence each. Every head is kept whole (the
// lists before it leave room for it), then as many whole items as fit, then
// how many more. Lists without items are passed over.
void AddNamedLists(QXFC::QXUI::CAlertText& alert, const std::vector<SNamedList>& lists);
} // namespace DialogBuilder::Library
