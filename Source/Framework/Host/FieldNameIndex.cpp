/*
 * Maps field names of one record format to 1-based field numbers, ignoring ASCII letter case. Of
 * reads the format once through TSmartFormat, keeps a copy of its block and fills an
 * open-addressed table through Add, which Find then probes. The last four indexes made sit in a
 * static ring and are reused only while the handle, the current layout and every byte of the block
 * still match.
 */
#include "Framework/Host/FieldNameIndex.h"

#include "Framework/Host/HostHandles.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/Host/TSmartFormat.h"

#include <array>
#include <cstring>

// Probing is linear from the hash's low bits and ends only at an empty slot or a match, so it
// relies on Of sizing the table above the name count.
void FieldNameIndex::Add(const std::string& name, short field)
{
    if (name.size() > kLongestName) return; // a layout's names never are
    const uint32_t hash = HashOf(name.data(), name.size());
    const std::size_t mask = fSlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        Slot& slot = fSlots[i];
        if (slot.field == 0)
        {
            slot.hash = hash;
            slot.field = field;
            slot.length = static_cast<uint8_t>(name.size());
            for (std::size_t k = 0; k < name.size(); ++k)
                slot.name[k] = Fold(name[k]);
            return;
        }
        // A later field whose name folds to the same text is not stored, so Find answers the lower
        // field number.
        if (slot.hash == hash && slot.length == name.size())
        {
            bool same = true;
            for (std::size_t k = 0; same && k < name.size(); ++k)
                same = slot.name[k] == Fold(name[k]);
            if (same) return; // the first wins
        }
    }
}

std::shared_ptr<const FieldNameIndex> FieldNameIndex::Of(Handle format)
{
    // A few formats in turn (a layer's controls and their links): each keeps its index.
    static std::array<std::shared_ptr<const FieldNameIndex>, 4> recent;
    static std::size_t next = 0;
    const void* layout = &CurrentFormatLayout();
    // A null handle, or one whose block is gone, counts as size 0 and matches a cached index of
    // that handle and layout whose copied block is empty.
    const int32_t size = format != nullptr && *format != nullptr ? HandleSize(format) : 0;
    for (const auto& index : recent)
        if (index != nullptr && index->fFormat == format && index->fLayout == layout &&
            index->fBlock.size() == static_cast<std::size_t>(size) &&
            (size == 0 || std::memcmp(index->fBlock.data(), *format, static_cast<std::size_t>(size)) == 0))
            return index;

    auto index = std::make_shared<FieldNameIndex>();
    index->fFormat = format;
    index->fLayout = layout;
    if (size > 0) index->fBlock.assign(*format, *format + size);
    const TSmartFormat view(format);
    index->fVerified = view.GetFieldEntries(index->fEntries);
    view.GetFieldNames(index->fNames);
    // The smallest power of two, at least 8, not below twice the name count: 3 names give 8 slots
    // and 5 give 16, so an empty slot always remains.
    std::size_t slots = 8;
    while (slots < 2 * index->fNames.size())
        slots *= 2;
    index->fSlots.resize(slots);
    // Numbers start at 1 because 0 marks both an empty slot and "not found".
    for (std::size_t i = 0; i < index->fNames.size(); ++i)
        index->Add(index->fNames[i], static_cast<short>(i + 1));
    // The oldest of the four is replaced in turn; callers still holding it keep it alive through
    // the shared pointer.
    recent[next] = index;
    next = (next + 1) % recent.size();
    return index;
}

short FieldNameIndex::Find(const char* name) const
{
    const char* text = name != nullptr ? name : "";
    const std::size_t length = std::strlen(text);
    if (length > kLongestName || fSlots.empty()) return 0; // longer than any field's name
    const uint32_t hash = HashOf(text, length);
    const std::size_t mask = fSlots.size() - 1;
    // The walk stops at the first empty slot, which is where Add would have put the name.
    for (std::size_t i = hash & mask; fSlots[i].field != 0; i = (i + 1) & mask)
    {
        const Slot& slot = fSlots[i];
        if (slot.hash != hash || slot.length != length) continue;
        // Callers mostly write a name as the format stores it: one plain comparison.
        if (std::memcmp(text, fNames[static_cast<std::size_t>(slot.field) - 1].data(), length) == 0)
            return slot.field;
        std::size_t k = 0;
        while (k < length && slot.name[k] == Fold(text[k]))
            ++k;
        if (k == length) return slot.field;
    }
    return 0;
}
