/*
 * Words what the dialog builder tells about controls it changed. A control's recorded name and ID
 * are checked against a later layer snapshot, and a change becomes a quoted phrase. Phrases are
 * gathered under a head picked by count, and several such lists share the alert's limited room,
 * each keeping space for those after it.
 */
#include "ControlNotes.h"

#include "DialogBuilder/Controls/BuilderTexts.h"

#include <cstring>
#include <string>

namespace DialogBuilder::Library
{
namespace
{
constexpr short kChangedHead = 100; // and 101 for more than one
constexpr short kMoreText = 102;
constexpr char kSentenceEnd[] = ". ";
} // namespace

std::optional<SControlChange> ChangeOf(const Controls::CLayerSnapshot& now, TQObjectHandle h, uint32_t at,
                                       const TXString& constName, bool named, int32_t id)
{
    const std::size_t index = now.IndexOf(h);
    // A control no longer in the snapshot reports nothing.
    if (index == Controls::CLayerSnapshot::npos) return std::nullopt;
    const Controls::SSnapControl& after = now.Controls()[index];
    const bool renamed = named && after.constName.Compare(constName) != 0;
    // An ID of 0 means none was recorded. ID 4 now 5, with the name kept, gives newID 5 and an
    // empty newName.
    const bool renumbered = id != 0 && after.id != id;
    if (!renamed && !renumbered) return std::nullopt;
    return SControlChange{at, constName, renamed ? after.constName : TXString(), id,
                          renumbered ? after.id : 0};
}

TXString DescribeChange(const SControlChange& change)
{
    TXString text;
    text << '"' << change.constName << '"';
    if (!change.newName.IsEmpty()) text << ", renamed \"" << change.newName << '"';
    if (change.newID != 0)
        text << ", ID " << std::to_string(change.id).c_str() << " became "
             << std::to_string(change.newID).c_str();
    return text;
}

TXString CountedHead(short list, short index, std::size_t count)
{
    TXString head;
    // One entry for a count of one and the next for any other, so ChangedHead(1) uses entry 100
    // and ChangedHead(3) uses entry 101.
    head.Format(list, count == 1 ? index : static_cast<short>(index + 1), count);
    return head;
}

TXString ChangedHead(std::size_t count)
{
    return CountedHead(Controls::kBuilderTexts, kChangedHead, count);
}

void AddNamedLists(QXFC::QXUI::CAlertText& alert, const std::vector<SNamedList>& lists)
{
    const TXString more = Controls::BuilderText(kMoreText);
    // What a list needs at the least: its head and how many more it holds; and
    // better, its first item too.
    const auto least = [&](const SNamedList& list, bool withItem)
    {
        // The count in place of the "%u" (a little more: the "%u" is counted too).
        const auto count = static_cast<uint32_t>(std::to_string(list.items.size()).size());
        uint32_t length =
            static_cast<uint32_t>(sizeof kSentenceEnd - 1) + list.head.GetLength() + more.GetLength() + count;
        if (withItem)
            length += list.items.front().GetLength() + static_cast<uint32_t>(std::strlen(list.separator));
        return length;
    };
    // First pass: whether every list can show its head, count and first item within the alert's
    // room.
    uint32_t withItems = 0;
    for (const SNamedList& list : lists)
        if (!list.items.empty()) withItems += least(list, true);
    // The lists after one keep room for a name each where all can have one.
    const bool oneEach = withItems <= alert.Room();
    uint32_t later = 0;
    for (const SNamedList& list : lists)
        if (!list.items.empty()) later += least(list, oneEach);
    bool first = true;
    for (const SNamedList& list : lists)
    {
        if (list.items.empty()) continue;
        later -= least(list, oneEach);
        // The separator goes in before the room is read, so it is not charged to this list's
        // share.
        if (!first) alert.Add(kSentenceEnd);
        first = false;
        // later now holds what the lists after this one reserve, and this list gets the rest. A
        // room of 200 with later at 60 gives 140, and the share is 0 when the reserve already
        // fills the room.
        QXFC::QXUI::CAlertText own(alert.Room() > later ? alert.Room() - later : 0);
        own.AddList(list.head, list.items, TXString(list.separator), more.GetCharPtr());
        alert.Add(own.Text());
    }
}
} // namespace DialogBuilder::Library
