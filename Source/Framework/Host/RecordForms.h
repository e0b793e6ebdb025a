// The two forms of a record block. Stored (compact): each text slot holds the
// text's length and its offset from the first byte of the field area (16 bits
// each), and the texts follow the last field, each padded to an even length.
// Working (expanded): each text slot holds a host handle with the text (null for
// none) as 32 bits, and the block ends after the last field. The layout comes
// from a format view, which may be a copy describing an earlier layout.
#pragma once

#include "BlockBytes.h"
#include "Framework/Host/RecordFieldTypes.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Host/TSmartFormat.h"

#include <vector>

// To the working form; the record stays locked. False, and nothing changes,
// when the block is not a record holding the layout's fields or a text handle
// cannot be made.
bool ExpandRecord(Handle record, const TSmartFormat& layout);

// Back to the stored form: the size is computed first and the block grown once;
// when it cannot grow (or a text or offset passes 16 bits) nothing changes and
// the texts stay in their handles. Otherwise the handles are disposed of and the
// record unlocked.
bool CompactRecord(Handle record, const TSmartFormat& layout);
// A new text for the text field numbered `index` (from 1).
struct StoredTextWrite
{
    short index = 0;
    const char* bytes = nullptr;
    uint32_t length = 0;
};
// Writes texts into a record in its stored form, leaving it as expanding,
// putting each text into its slot (in order) and compacting would, but without a
// handle per text: the new layout is made in module memory and the block resized
// once. The record ends unlocked, as compacting leaves it. False, and nothing
// changes, when the block is not a record holding the layout's fields, an index
// names no text field, a text or offset passes 16 bits, or the block cannot grow.
bool WriteStoredTexts(Handle record, const TSmartFormat& layout, const StoredTextWrite* writes,
                      std::size_t count);
// The same for a record the caller has checked: `entries` are the layout's, and
// `size` and `first` what TSmartRecord::Verify gave for the block unchanged since.
bool WriteStoredTexts(Handle record, const std::vector<TSmartFormat::FieldEntry>& entries, int32_t first,
                      int32_t size, const StoredTextWrite* writes, std::size_t count);

// Resizes a record in its working form: the host cannot move a locked block to
// grow it, so the lock is lifted for the resize.
bool ResizeWorkingRecord(Handle record, int32_t size);

// A field of type 5 holds text as type 4 does, which is what an item of type 5 becomes.
bool FieldTakes(int32_t fieldType, int32_t itemType);

// A stored text slot's text, within the `size` bytes of a record whose fields begin
// at `first`: length 0 and no bytes when the slot holds none; false when the text
// lies outside the block.
// Inline: every read of a text field passes here.
inline bool StoredTextOf(const char* record, int32_t first, int32_t size, const char* slot, const char*& text,
                         uint16_t& length)
{
    length = ReadAt<uint16_t>(slot, 0);
    const uint16_t offset = ReadAt<uint16_t>(slot, 2);
    text = record + first + offset;
    if (offset == 0) length = 0; // no text
    return offset == 0 || first + offset + length <= size;
}

// Whether the field `entry` describes is known and its slot lies within the `size`
// bytes of a record whose fields begin at `first`.
inline bool FieldFits(int32_t first, int32_t size, const TSmartFormat::FieldEntry& entry)
{
    return entry.type != 0 && first + entry.offset + FieldSlotSize(entry.type) <= size;
}

// The field at `slot` read into `item` (of a kind the field takes), with the field's
// number style `numStyle`: a text from the stored area, any other value from the slot.
// False when the stored text lies outside the block.
bool ReadFieldItem(const char* record, int32_t first, int32_t size, const char* slot, uint16_t numStyle,
                   TRecordItem& item, bool swapBytes);

// A value slot of the field area (any type but text), read into an item of
// the field's type or written from one. `swapBytes` reverses each integer and
// the double as wholes.
void ReadFieldValue(const char* slot, TRecordItem& item, bool swapBytes);
void WriteFieldValue(char* slot, const TRecordItem& item);

// A text slot of the working form.
Handle SlotHandle(const char* slot);
bool SetSlotHandle(char* slot, Handle h);

// A field's value as the stored form keeps it: the slot's bytes, or the text's.
struct StoredField
{
    bool isText = false;
    std::vector<char> bytes;
};

// Every field of a record in its stored form, read into module memory (a text
// outside the block reads empty, as expanding gives it); false when the block
// is not a record holding the layout's fields.
bool ReadStoredFields(Handle record, const TSmartFormat& layout, std::vector<StoredField>& fields);
// The stored form from the first byte on of the fields (one a field, in order)
// laid out by `layout`, as compacting writes it; false when a text or offset
// passes 16 bits.
bool StoredFieldBytes(const std::vector<StoredField>& fields, const TSmartFormat& layout,
                      std::vector<char>& bytes);
