/*
 * Converts record blocks between two forms. In the stored form, each text field's four-byte slot
 * holds a 16-bit length and a 16-bit offset from the field area's start, and the texts follow the
 * area, each padded to an even length. In the working form, the slot holds a 32-bit handle to the
 * text. ExpandRecord goes from stored to working and leaves the record locked; CompactRecord goes
 * back and unlocks it. WriteStoredTexts replaces texts in the stored form, while ReadStoredFields
 * and StoredFieldBytes take a stored record apart into per-field bytes or build one from them,
 * each after Holds has checked that the field area and text slots lie inside the block.
 */
#include "Framework/Host/RecordForms.h"

#include "BlockBytes.h"
#include "ByteSwap.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Host/HostHandles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Largest length or offset a 16-bit slot half can hold; running totals are checked against it
// before each text is added.
constexpr int32_t kSlotLimit = 0xFFFF;

int32_t Even(int32_t n)
{
    // Rounds up to even: 5 gives 6, and 4 stays 4.
    return n + (n & 1);
}

using FieldEntries = std::vector<TSmartFormat::FieldEntry>;

// Each text slot must lie inside the field area.
bool SlotsInside(const FieldEntries& entries, int32_t area)
{
    for (const TSmartFormat::FieldEntry& entry : entries)
        if (TRecordItem::IsTextType(entry.type) && entry.offset + 4 > area) return false;
    return true;
}

// The field area `entries` lay out must lie inside the record's `size` bytes from `first`.
bool FieldsInside(const FieldEntries& entries, int32_t first, int32_t size, int32_t& area)
{
    area = TSmartFormat::FieldAreaSize(entries);
    return first + area <= size && SlotsInside(entries, area);
}

// The record's field area must lie inside its block. The record's size is asked
// once and the layout's entries read once, under one check of each block.
bool Holds(Handle record, const TSmartFormat& layout, FieldEntries& entries, int32_t& first, int32_t& area,
           int32_t& size)
{
    // Verify fills size and first; the entries are fetched only if that succeeds, and the area is
    // computed last.
    return TSmartRecord(record).Verify(size, first) && layout.GetFieldEntries(entries) &&
           FieldsInside(entries, first, size, area);
}

// WriteStoredTexts once the record is known to hold the fields.
bool WriteTexts(Handle record, const FieldEntries& entries, int32_t first, int32_t area, int32_t size,
                const StoredTextWrite* writes, std::size_t count)
{
    // Each text field's text: the one written, or the one the record holds
    // (empty when it lies outside the block, as expanding reads it).
    struct Text // 16 bytes: a record's texts stay below the allocator's large blocks
    {
        const char* bytes;
        int32_t length;
        uint16_t offset;
    };
    // Length -1 marks a non-text entry, which takes no write and gets neither a slot update nor
    // stored text.
    std::vector<Text> texts(entries.size(), Text{nullptr, -1, 0});
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (!TRecordItem::IsTextType(entries[i].type)) continue;
        const char* slot = *record + first + entries[i].offset;
        const uint16_t length = ReadAt<uint16_t>(slot, 0);
        const uint16_t offset = ReadAt<uint16_t>(slot, 2);
        // Offset 0 means no text, and a text running past the block is taken as empty rather than
        // read out of bounds.
        const bool inside = offset != 0 && first + offset + length <= size;
        texts[i] = {inside ? *record + first + offset : nullptr, inside ? length : 0, entries[i].offset};
    }
    for (std::size_t w = 0; w < count; ++w)
    {
        const std::size_t i = static_cast<std::size_t>(writes[w].index) - 1;
        // Indices are 1-based field numbers. A write with index 0, an out-of-range index, a
        // non-text field or an over-long text fails the whole call before the record changes.
        if (writes[w].index < 1 || i >= texts.size() || texts[i].length < 0 || writes[w].length > kSlotLimit)
            return false;
        texts[i].bytes = writes[w].bytes;
        texts[i].length = static_cast<int32_t>(writes[w].length);
    }

    // The texts follow the field area in field order, each padded to an even length.
    int32_t total = area;
    for (const Text& text : texts)
    {
        if (text.length < 0) continue;
        // Each text's offset (the total before it) and its length must fit 16 bits; the final
        // total may go past 0xFFFF, since it is only used as a block size.
        if (text.length > kSlotLimit || total > kSlotLimit) return false;
        total += Even(text.length);
    }
    // The texts are gathered into a separate buffer first, because the old ones point into the
    // record, which resizing can move or cut.
    std::vector<char> tail(static_cast<std::size_t>(total - area), 0);
    for (int32_t cursor = 0; const Text& text : texts)
        if (text.length > 0)
        {
            std::memcpy(tail.data() + cursor, text.bytes, static_cast<std::size_t>(text.length));
            cursor += Even(text.length);
        }

    HX_HUnlock(gCBP, record);
    // The block is resized only when its size changes; a failed resize returns before any slot is
    // rewritten.
    if (first + total != size && !HX_SetHandleSize(gCBP, record, first + total)) return false;
    int32_t cursor = area;
    for (const Text& text : texts)
    {
        if (text.length < 0) continue;
        char* slot = *record + first + text.offset;
        WriteAt<uint16_t>(slot, 0, static_cast<uint16_t>(text.length));
        // Area 8 with texts of 3 and 4 bytes gives offsets 8 and 12 and a total of 16.
        WriteAt<uint16_t>(slot, 2, static_cast<uint16_t>(cursor));
        cursor += Even(text.length);
    }
    if (!tail.empty()) std::memcpy(*record + first + area, tail.data(), tail.size());
    return true;
}
} // namespace

void ReadFieldValue(const char* slot, TRecordItem& item, bool swapBytes)
{
    // Types not matched below, text types among them, leave the item as it is.
    const int32_t type = item.GetType();
    // Type 2 is a one-byte flag, so it has no byte order to swap.
    if (type == 2)
        item.SetFieldValue(ReadAt<unsigned char>(slot, 0));
    else if (TRecordItem::IsRealType(type))
    {
        double value = ReadAt<double>(slot, 0);
        if (swapBytes) ByteSwapEach(value);
        item.SetFieldValue(value);
    }
    else if (type == 17)
    {
        int32_t first = ReadAt<int32_t>(slot, 0);
        int32_t second = ReadAt<int32_t>(slot, 4);
        if (swapBytes) ByteSwapEach(first, second);
        item.SetFieldValue(first, second);
    }
    else if (type == 1 || type == 16)
    {
        int32_t value = ReadAt<int32_t>(slot, 0);
        if (swapBytes) ByteSwapEach(value);
        item.SetFieldValue(value);
    }
}

void WriteFieldValue(char* slot, const TRecordItem& item)
{
    unsigned char flag = 0;
    double real = 0.0;
    int32_t first = 0;
    int32_t second = 0;
    // The item's value kind is found by trying each getter in turn; the first that succeeds
    // decides the layout written. Values are written in native byte order.
    if (item.GetFieldValue(flag))
        WriteAt<unsigned char>(slot, 0, flag);
    else if (item.GetFieldValue(real))
        WriteAt<double>(slot, 0, real);
    else if (item.GetFieldValue(first, second))
    {
        WriteAt<int32_t>(slot, 0, first);
        WriteAt<int32_t>(slot, 4, second);
    }
    else if (item.GetFieldValue(first))
        WriteAt<int32_t>(slot, 0, first);
}

Handle SlotHandle(const char* slot)
{
    // The slot holds 32 bits, which are widened to a pointer.
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(ReadAt<uint32_t>(slot, 0)));
}

bool SetSlotHandle(char* slot, Handle h)
{
    const auto bits = reinterpret_cast<uintptr_t>(h);
    if (bits > UINT32_MAX) return false; // a 32-bit slot cannot hold it
    WriteAt<uint32_t>(slot, 0, static_cast<uint32_t>(bits));
    return true;
}

bool ExpandRecord(Handle record, const TSmartFormat& layout)
{
    FieldEntries entries;
    int32_t first = 0, area = 0, size = 0;
    if (!Holds(record, layout, entries, first, area, size)) return false;

    // Every text is copied out before any slot is overwritten, so a failure leaves the record alone.
    std::vector<std::pair<char*, Handle>> slots;
    bool ok = true;
    for (std::size_t i = 0; i < entries.size() && ok; ++i)
    {
        if (!TRecordItem::IsTextType(entries[i].type)) continue;
        char* slot = *record + first + entries[i].offset;
        const uint16_t length = ReadAt<uint16_t>(slot, 0);
        const uint16_t offset = ReadAt<uint16_t>(slot, 2);
        Handle text = nullptr;
        // Offset 0 means the field has no text, which becomes a null handle.
        if (offset != 0)
        {
            const bool inside = first + offset + length <= size;
            // A text outside the block gives an empty handle, matching how the stored-text readers
            // treat it.
            HX_PointerToHandle(gCBP, inside ? *record + first + offset : nullptr, text, inside ? length : 0);
            // A handle too wide for the 32-bit slot fails the same way as an allocation failure.
            ok = text != nullptr && reinterpret_cast<uintptr_t>(text) <= UINT32_MAX;
        }
        slots.emplace_back(slot, text);
    }
    if (!ok)
    {
        for (auto& [slot, text] : slots)
            if (text != nullptr) HX_DisposeHandle(gCBP, text);
        return false;
    }

    // The record is left locked in the working form.
    HX_HLock(gCBP, record);
    for (auto& [slot, text] : slots)
        SetSlotHandle(slot, text);
    // Drops the stored texts, now held by the handles; the block keeps the bytes before first and
    // the field area.
    HX_SetHandleSize(gCBP, record, first + area);
    return true;
}

bool ResizeWorkingRecord(Handle record, int32_t size)
{
    // Unlocked for the resize so the block may move, then relocked so a working record stays
    // locked.
    HX_HUnlock(gCBP, record);
    const bool resized = HX_SetHandleSize(gCBP, record, size);
    HX_HLock(gCBP, record);
    return resized;
}

bool CompactRecord(Handle record, const TSmartFormat& layout)
{
    FieldEntries entries;
    int32_t first = 0, area = 0, size = 0;
    if (!Holds(record, layout, entries, first, area, size)) return false;

    struct Text
    {
        uint16_t offset;
        Handle handle;
        int32_t length;
    };
    std::vector<Text> texts;
    int32_t total = area;
    for (const TSmartFormat::FieldEntry& entry : entries)
    {
        if (!TRecordItem::IsTextType(entry.type)) continue;
        Handle h = SlotHandle(*record + first + entry.offset);
        // A null handle counts as an empty text.
        const int32_t length = h != nullptr ? HandleSize(h) : 0;
        if (length > kSlotLimit || total > kSlotLimit) return false;
        texts.push_back({entry.offset, h, length});
        total += Even(length);
    }

    // Grows the block before writing so every text fits; any shrinking waits until the texts are
    // in place.
    if (first + total > size && !ResizeWorkingRecord(record, first + total)) return false;

    int32_t cursor = area;
    for (const Text& text : texts)
    {
        char* slot = *record + first + text.offset;
        WriteAt<uint16_t>(slot, 0, static_cast<uint16_t>(text.length));
        WriteAt<uint16_t>(slot, 2, static_cast<uint16_t>(cursor));
        // A null handle leaves an empty text at the current cursor without advancing it.
        if (text.handle != nullptr)
        {
            if (text.length > 0)
                std::memcpy(*record + first + cursor, *text.handle, static_cast<std::size_t>(text.length));
            // The pad byte of an odd-length text is zeroed.
            if ((text.length & 1) != 0) (*record)[first + cursor + text.length] = 0;
            cursor += Even(text.length);
            // Each handle is freed right after its copy, since the slot now holds a length and
            // offset instead.
            HX_DisposeHandle(gCBP, text.handle);
        }
    }
    if (first + total < size) HX_SetHandleSize(gCBP, record, first + total);
    // The record ends unlocked in the stored form.
    HX_HUnlock(gCBP, record);
    return true;
}

bool WriteStoredTexts(Handle record, const TSmartFormat& layout, const StoredTextWrite* writes,
                      std::size_t count)
{
    FieldEntries entries;
    int32_t first = 0, area = 0, size = 0;
    return Holds(record, layout, entries, first, area, size) &&
           WriteTexts(record, entries, first, area, size, writes, count);
}

bool WriteStoredTexts(Handle record, const std::vector<TSmartFormat::FieldEntry>& entries, int32_t first,
                      int32_t size, const StoredTextWrite* writes, std::size_t count)
{
    int32_t area = 0;
    // Takes an entry list and record measures already fetched, and checks only the field area
    // against them.
    return FieldsInside(entries, first, size, area) &&
           WriteTexts(record, entries, first, area, size, writes, count);
}

bool FieldTakes(int32_t fieldType, int32_t itemType)
{
    // Field type 5 takes items of type 4, and any other field takes only its own type:
    // FieldTakes(5, 4) and FieldTakes(4, 4) are true, FieldTakes(5, 5) is false.
    return (fieldType == 5 ? 4 : fieldType) == itemType;
}

bool ReadFieldItem(const char* record, int32_t first, int32_t size, const char* slot, uint16_t numStyle,
                   TRecordItem& item, bool swapBytes)
{
    if (TRecordItem::IsTextType(item.GetType()))
    {
        const char* text = nullptr;
        uint16_t length = 0;
        // A text that cannot be located fails the read and leaves the item unchanged.
        if (!StoredTextOf(record, first, size, slot, text, length)) return false;
        item.SetFieldValue(text, length);
    }
    else
        ReadFieldValue(slot, item, swapBytes);
    // The low and high bytes of numStyle become the two style parts: 0x0203 gives 3 and 2.
    item.SetNumStyle(static_cast<uint8_t>(numStyle & 0xFF), static_cast<uint8_t>(numStyle >> 8));
    return true;
}

bool ReadStoredFields(Handle record, const TSmartFormat& layout, std::vector<StoredField>& fields)
{
    FieldEntries entries;
    int32_t first = 0, area = 0, size = 0;
    if (!Holds(record, layout, entries, first, area, size)) return false;
    const short count = layout.GetNumberOfFields();
    // One entry per field, with fields numbered from 1 in the layout and from 0 here.
    fields.assign(static_cast<std::size_t>(count), StoredField{});
    for (short i = 1; i <= count; ++i)
    {
        StoredField& field = fields[static_cast<std::size_t>(i - 1)];
        const char* slot = *record + first + layout.GetFieldOffset(i);
        field.isText = TRecordItem::IsTextType(layout.GetFieldType(i));
        if (!field.isText)
        {
            const int32_t slotSize = TSmartFormat::FieldSize(layout.GetFieldType(i));
            // A value slot is cut at the field area's end, so a slot running past it keeps only
            // the bytes inside.
            field.bytes.assign(slot, slot + std::min(slotSize, area - layout.GetFieldOffset(i)));
            continue;
        }
        // A text outside the block reads empty, as expanding gives it.
        const char* text = nullptr;
        uint16_t length = 0;
        // If the text cannot be located, the field's bytes stay empty.
        if (StoredTextOf(*record, first, size, slot, text, length)) field.bytes.assign(text, text + length);
    }
    return true;
}

bool StoredFieldBytes(const std::vector<StoredField>& fields, const TSmartFormat& layout,
                      std::vector<char>& bytes)
{
    const short count = layout.GetNumberOfFields();
    // The field list must match the layout's field count one to one.
    if (!layout.Verify() || fields.size() != static_cast<std::size_t>(count)) return false;
    const int32_t area = layout.FieldAreaSize();
    bytes.assign(static_cast<std::size_t>(area), 0);
    int32_t cursor = area;
    for (short i = 1; i <= count; ++i)
    {
        const StoredField& field = fields[static_cast<std::size_t>(i - 1)];
        char* slot = bytes.data() + layout.GetFieldOffset(i);
        if (!TRecordItem::IsTextType(layout.GetFieldType(i)))
        {
            const std::size_t slotSize =
                static_cast<std::size_t>(TSmartFormat::FieldSize(layout.GetFieldType(i)));
            // A short value leaves the rest of its slot zero, and extra bytes are dropped.
            std::memcpy(slot, field.bytes.data(), std::min(slotSize, field.bytes.size()));
            continue;
        }
        const auto length = static_cast<int32_t>(field.bytes.size());
        if (length > kSlotLimit || cursor > kSlotLimit) return false;
        WriteAt<uint16_t>(slot, 0, static_cast<uint16_t>(length));
        WriteAt<uint16_t>(slot, 2, static_cast<uint16_t>(cursor));
        bytes.insert(bytes.end(), field.bytes.begin(), field.bytes.end());
        // Pads the appended text to an even length with a zero byte, so the next text starts at
        // the new cursor.
        bytes.resize(static_cast<std::size_t>(cursor + Even(length)), 0);
        cursor += Even(length);
    }
    return true;
}
