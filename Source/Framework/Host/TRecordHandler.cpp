/*
 * Reads, writes and compares the fields of one record, placing each field by its format's entries
 * and the record's verified size and first offset. A single read goes through PlaceField, which
 * checks that the field's type takes the item's type and that the slot fits before ReadFieldItem
 * copies it. Writes come in batches: non-text values go straight into their slots, while texts are
 * gathered and laid out in one WriteStoredTexts call, retried one by one only when that fails.
 * Each written item also stores its number style on the format. Equality compares field by field,
 * in the form the field's type holds.
 */
#include "Framework/Host/TRecordHandler.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Host/RecordForms.h"
#include "WorldGeometry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Where a field's slot lies in its record, found with the field's entry read once and the
// record's size asked once: every single read of a field comes through here.
struct FieldPlace
{
    TSmartFormat::FieldEntry entry;
    int32_t size = 0;
    int32_t first = 0;
};

// False when the field's type does not take the item's type, the record fails to verify, or the
// slot does not fit within first and size; the entry is filled even then.
bool PlaceField(Handle record, const TSmartFormat& format, short index, int32_t itemType, FieldPlace& place)
{
    format.GetFieldEntry(index, place.entry.type, place.entry.offset, place.entry.numStyle);
    return FieldTakes(place.entry.type, itemType) && TSmartRecord(record).Verify(place.size, place.first) &&
           FieldFits(place.first, place.size, place.entry);
}
} // namespace

// The format comes from the host as the record's definition; a null record gives a null format
// without asking the host.
TRecordHandler::TRecordHandler(Handle record)
    : TFormatBase(record != nullptr ? reinterpret_cast<Handle>(HX_GetDefinition(gCBP, record)) : nullptr),
      fRecord(record)
{
}

TRecordHandler::TRecordHandler(Handle record, Handle format) : TFormatBase(format), fRecord(record)
{
}

TRecordHandler::~TRecordHandler() = default;

bool TRecordHandler::GetFieldObject(short index, TRecordItem& item, bool swapBytes) const
{
    FieldPlace place;
    if (!PlaceField(fRecord, fFormatView, index, item.GetType(), place)) return false;
    // The slot lies at the block's start plus first plus the field's offset; the block, first and
    // size go along with it.
    return ReadFieldItem(*fRecord, place.first, place.size, *fRecord + place.first + place.entry.offset,
                         place.entry.numStyle, item, swapBytes);
}

bool TRecordHandler::SetFieldObject(short index, const TRecordItem& item)
{
    bool written = false;
    // A batch of one; the result is that item's written flag.
    SetFieldObjects(&index, &item, 1, &written);
    return written;
}

void TRecordHandler::SetFieldObjects(const short* indexes, const TRecordItem* items, std::size_t count,
                                     bool* written)
{
    // An empty batch returns before the format's shared index is asked for.
    if (count == 0) return;
    // The format's entries from its shared index, under one check.
    SetFieldObjects(*FieldNameIndex::Of(fFormat), indexes, items, count, written);
}

void TRecordHandler::SetFieldObjects(const FieldNameIndex& format, const short* indexes,
                                     const TRecordItem* items, std::size_t count, bool* written)
{
    if (count == 0) return;
    // The record's size under one check.
    int32_t size = 0, first = 0;
    // Every flag is cleared here, since no slot can be placed without both checks passing.
    if (!format.Verified() || !TSmartRecord(fRecord).Verify(size, first))
    {
        // No field of a format or record that fails to verify can be placed.
        std::fill(written, written + count, false);
        return;
    }
    const std::vector<TSmartFormat::FieldEntry>& entries = format.Entries();
    // Values go into their slots at once; texts wait to be laid out together.
    std::vector<StoredTextWrite> texts;
    std::vector<std::size_t> textItems;
    // Texts are counted first so both vectors are reserved once.
    const auto textCount = static_cast<std::size_t>(
        std::count_if(items, items + count,
                      [](const TRecordItem& item) { return TRecordItem::IsTextType(item.GetType()); }));
    texts.reserve(textCount);
    textItems.reserve(textCount);
    bool any = false;
    // The format's block is not resized here: a field found among its entries keeps its place.
    const auto styleOf = [&](std::size_t i)
    {
        uint8_t numStyle = 0;
        uint8_t accuracy = 0;
        items[i].GetNumStyle(numStyle, accuracy);
        // Style and accuracy share 16 bits, style in the low byte: style 3 with accuracy 2 gives
        // 0x0203, that is 515.
        fFormatView.SetCheckedFieldNumStyle(indexes[i], static_cast<uint16_t>(numStyle | accuracy << 8));
        any = true;
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        const short index = indexes[i];
        const int32_t type = items[i].GetType();
        // Indexes are 1-based; outside 1..entries.size() a default entry is used, so the vector is
        // never read out of range.
        const bool known = index >= 1 && static_cast<std::size_t>(index) <= entries.size();
        const TSmartFormat::FieldEntry entry =
            known ? entries[static_cast<std::size_t>(index) - 1] : TSmartFormat::FieldEntry{};
        // The flag is set before any write, so an item skipped here reports false.
        written[i] = FieldTakes(entry.type, type) && FieldFits(first, size, entry);
        if (!written[i]) continue;
        if (TRecordItem::IsTextType(type))
        {
            StoredTextWrite text;
            items[i].GetFieldText(text.bytes, text.length);
            text.index = index;
            texts.push_back(text);
            textItems.push_back(i);
            continue;
        }
        // Non-text values are written in place and leave the record's size as it was.
        WriteFieldValue(*fRecord + first + entry.offset, items[i]);
        styleOf(i);
    }
    // Writing values leaves the record's size as it was.
    const bool together =
        texts.empty() || WriteStoredTexts(fRecord, entries, first, size, texts.data(), texts.size());
    for (std::size_t t = 0; t < texts.size(); ++t)
    {
        const std::size_t i = textItems[t];
        // When the joint layout fails, each text is tried alone, so one text that cannot be stored
        // does not keep the others out; only texts written get their style.
        written[i] = together || WriteStoredTexts(fRecord, fFormatView, &texts[t], 1);
        if (written[i]) styleOf(i);
    }
    // The palette is refreshed once per batch, and only when some item was written.
    if (any) RefreshInfoPalette();
}

bool TRecordHandler::RecordFieldsEqual(const TRecordHandler& a, const TRecordHandler& b, short index,
                                       bool swapBytes)
{
    // A zero style, or styles that differ, make the fields unequal.
    const int32_t type = a.GetFieldStyle(index);
    if (type == 0 || type != b.GetFieldStyle(index)) return false;
    TRecordItem x(type);
    TRecordItem y(type);
    // `swapBytes` applies only to the first record's read; the second is read as stored.
    if (!a.GetFieldObject(index, x, swapBytes) || !b.GetFieldObject(index, y, false)) return false;

    int32_t i = 0, j = 0, i2 = 0, j2 = 0;
    unsigned char p = 0, q = 0;
    double u = 0.0, v = 0.0;
    char* s = nullptr;
    char* t = nullptr;
    uint32_t m = 0, n = 0;
    // Both items have the same type, and the getters refuse forms it does not hold, so the first
    // pair both accept decides: pair, integer, Boolean, real (nearly equal), then text (same
    // length and bytes).
    if (x.GetFieldValue(i, i2) && y.GetFieldValue(j, j2)) return i == j && i2 == j2;
    if (x.GetFieldValue(i) && y.GetFieldValue(j)) return i == j;
    if (x.GetFieldValue(p) && y.GetFieldValue(q)) return p == q;
    if (x.GetFieldValue(u) && y.GetFieldValue(v)) return DoublesAreNearlyEqual(u, v);
    if (x.GetFieldValue(s, m) && y.GetFieldValue(t, n)) return m == n && std::memcmp(s, t, m) == 0;
    return false;
}

bool TRecordHandler::RecordsEqual(Handle otherRecord, bool swapBytes) const
{
    TRecordHandler other(otherRecord);
    const short count = GetNumOfFields();
    if (count != other.GetNumOfFields()) return false;
    // Fields are numbered from 1 to the count.
    for (short i = 1; i <= count; ++i)
        if (!RecordFieldsEqual(*this, other, i, swapBytes)) return false;
    return true;
}

bool TRecordHandler::RecordsEqual(Handle recordA, Handle recordB)
{
    return TRecordHandler(recordA).RecordsEqual(recordB, false);
}
