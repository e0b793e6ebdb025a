/*
 * Builds record formats and their default records in the byte layout of the drawing's host
 * version. WriteFormat checks the name and each field's style, then has RecordBytes lay out the
 * field area: fixed-size slots are packed in field order, and the texts follow them, each padded
 * to an even length. WriteFormat then writes the format block with its mark, field count, optional
 * parametric flag and one entry per field. It creates the default record, copies into it the
 * format block's reference value and the field area, and only then files and names the format.
 * AttachDefaultRecord gives an object its own duplicate of that default record.
 */
#include "Parametric/RecordBlocks.h"

#include "BlockBytes.h"
#include "Drawing/Drawing.h"
#include "RecordBlockLayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace StandIn::RecordBlocks
{
namespace
{
using namespace QXRecordBlocks;

// Styles above this, like those below 1, get no slot from SlotSize.
constexpr int32_t kMaxStyle = 22;
// The largest length or offset a 16-bit text slot can store; the whole field area must fit under
// it.
constexpr int32_t kSlotLimit = std::numeric_limits<uint16_t>::max();

// The layout decides whether the mark is a 16-bit word or a single byte, and each form has its own
// offset.
void WriteMark(char* block, bool wordMark, uint8_t mark)
{
    if (wordMark)
        WriteAt<int16_t>(block, kWordMarkOffset, mark);
    else
        WriteAt<uint8_t>(block, kByteMarkOffset, mark);
}

// Rounds up to even, so 5 gives 6 and 6 stays 6; texts are padded this way in the field area.
int32_t Even(int32_t n)
{
    return n + (n & 1);
}

// The record's field area and texts, in the stored form.
bool RecordBytes(const std::vector<FieldDefault>& fields, std::string& area, std::vector<uint16_t>& offsets)
{
    // The first pass gives each field its offset. For example, styles 2, 1 and 3 take 2, 4 and 10
    // bytes, so their offsets are 0, 2 and 6, and the fixed part is 16 bytes long.
    int32_t size = 0;
    for (const FieldDefault& field : fields)
    {
        offsets.push_back(static_cast<uint16_t>(size));
        size += SlotSize(field.style);
    }
    int32_t total = size;
    // Each text length is clamped before it is added, so a huge text cannot overflow the int32 sum
    // but still pushes the total past the limit.
    for (const FieldDefault& field : fields)
        if (IsTextStyle(field.style))
            total += Even(static_cast<int32_t>(std::min<std::size_t>(field.text.size(), kSlotLimit + 1)));
    if (total > kSlotLimit) return false;

    area.assign(static_cast<std::size_t>(total), '\0');
    // Texts are appended after the fixed slots in field order. With a 16-byte fixed part, "abc"
    // goes at 16 and the next text at 20.
    int32_t cursor = size;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const FieldDefault& field = fields[i];
        char* slot = area.data() + offsets[i];
        // A 10-byte slot holds an 8-byte double. For the 8-byte style 17, only the first int32 of
        // the pair is written, and the rest stays zero.
        switch (SlotSize(field.style))
        {
        case 2:
            WriteAt<uint8_t>(slot, 0, field.flag ? 1 : 0);
            break;
        case 10:
            WriteAt<double>(slot, 0, field.real);
            break;
        case 8:
            WriteAt<int32_t>(slot, 0, field.integer);
            break;
        default:
            if (IsTextStyle(field.style))
            {
                const auto length = static_cast<int32_t>(field.text.size());
                WriteAt<uint16_t>(slot, 0, static_cast<uint16_t>(length));
                // Stores the offset from the start of the field area, not from the start of the
                // record block.
                WriteAt<uint16_t>(slot, 2, static_cast<uint16_t>(cursor));
                std::memcpy(area.data() + cursor, field.text.data(), field.text.size());
                cursor += Even(length);
            }
            else
                WriteAt<int32_t>(slot, 0, field.integer);
        }
    }
    return true;
}
} // namespace

// Seven styles hold text; their 4-byte slot holds the text's length and offset, not a number.
bool IsTextStyle(int32_t style)
{
    switch (style)
    {
    case 4:
    case 5:
    case 8:
    case 9:
    case 14:
    case 18:
    case 19:
        return true;
    default:
        return false;
    }
}

// A result of 0 means the style cannot be stored, and WriteFormat then refuses the whole format.
int32_t SlotSize(int32_t style)
{
    if (style < 1 || style > kMaxStyle) return 0;
    if (IsTextStyle(style)) return 4;
    switch (style)
    {
    case 1:
    case 16:
        return 4;
    case 2:
        return 2;
    case 3:
    case 7:
    case 10:
    case 11:
    case 20:
    case 21:
    case 22:
        return 10;
    case 17:
        return 8;
    default:
        return 0; // 6, 12, 13, 15 hold no value
    }
}

Handle WriteFormat(Drawing& drawing, std::string_view name, const std::vector<FieldDefault>& fields,
                   bool parametric)
{
    const FormatLayout& format = FormatLayoutFor(drawing.HostVersion());
    const RecordLayout& record = RecordLayoutFor(drawing.HostVersion());
    // Fails before anything is created: when the layout has no readable field entries, the name is
    // empty, or the drawing already has an object of that name.
    if (!format.fieldsReadable || name.empty() || drawing.Named(name) != nullptr) return nullptr;
    // The field count is stored as an int16.
    if (fields.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) return nullptr;
    for (const FieldDefault& field : fields)
        if (SlotSize(field.style) == 0) return nullptr;
    std::string area;
    std::vector<uint16_t> offsets;
    if (!RecordBytes(fields, area, offsets)) return nullptr;

    // One entry of entrySize bytes per field follows the fixed header, which ends at
    // fieldListOffset.
    const std::size_t formatSize = static_cast<std::size_t>(format.fieldListOffset) +
                                   fields.size() * static_cast<std::size_t>(format.entrySize);
    const Handle h = drawing.NewDataObject(nullptr, 0, formatSize);
    if (h == nullptr) return nullptr;
    char* block = *h;
    WriteMark(block, format.wordMark, kFormatMark);
    WriteAt<int16_t>(block, static_cast<std::size_t>(format.countOffset),
                     static_cast<int16_t>(fields.size()));
    // A negative offset means the layout has no parametric flag, so none is written.
    if (format.parametricFlagOffset >= 0)
        WriteAt<uint8_t>(block, static_cast<std::size_t>(format.parametricFlagOffset), parametric ? 1 : 0);
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        char* entry = block + format.fieldListOffset + i * static_cast<std::size_t>(format.entrySize);
        WriteAt<int16_t>(entry, kEntryTypeOffset, static_cast<int16_t>(fields[i].style));
        WriteAt<uint16_t>(entry, kEntryFieldOffset, offsets[i]);
        // Names longer than the layout's limit are cut. Each name is stored as a length byte
        // followed by its bytes.
        const std::size_t length =
            std::min<std::size_t>(fields[i].name.size(), static_cast<std::size_t>(format.nameLimit));
        WriteAt<uint8_t>(entry, kEntryNameOffset, static_cast<uint8_t>(length));
        std::memcpy(entry + kEntryNameOffset + 1, fields[i].name.data(), length);
    }
    // This value is read back from the new format block, not written above. The default record
    // stores it in its format-used slot.
    const int32_t reference = ReadAt<int32_t>(block, kFormatReferenceOffset);
    const bool narrow = record.formatUsedBytes == 2;
    // A layout whose slot is two bytes cannot hold a larger value. The format is then deleted, so
    // a failure leaves nothing behind.
    if (narrow && reference > std::numeric_limits<int16_t>::max())
    {
        drawing.Delete(h);
        return nullptr;
    }

    // The default record is created with the format as its first argument; AttachDefaultRecord
    // later finds it there with FindAux.
    const Handle defaults =
        drawing.NewDataObject(h, 0, static_cast<std::size_t>(record.firstByteOffset) + area.size());
    if (defaults == nullptr)
    {
        drawing.Delete(h);
        return nullptr;
    }
    char* bytes = *defaults;
    WriteMark(bytes, record.wordMark, kRecordMark);
    if (narrow)
        WriteAt<int16_t>(bytes, static_cast<std::size_t>(record.formatUsedOffset),
                         static_cast<int16_t>(reference));
    else
        WriteAt<int32_t>(bytes, static_cast<std::size_t>(record.formatUsedOffset), reference);
    std::memcpy(bytes + record.firstByteOffset, area.data(), area.size());

    // The format is filed and named only after both blocks exist, so every earlier failure leaves
    // the name free.
    drawing.AddToContainer(h, drawing.FormatContainer());
    drawing.SetName(h, name);
    return h;
}

Handle AttachDefaultRecord(Drawing& drawing, Handle format, Handle object)
{
    // The format must be a format node and the object must be in the drawing. The object gets a
    // duplicate, so the format's own default record is never handed out.
    if (drawing.TypeOf(format) != kFormatNode || !drawing.Contains(object)) return nullptr;
    const Handle defaults = drawing.FindAux(format, kRecordNode);
    if (defaults == nullptr) return nullptr;
    const Handle copy = drawing.Duplicate(defaults);
    if (copy == nullptr) return nullptr;
    // If attaching fails, the copy is deleted, so no unattached duplicate remains.
    if (!drawing.AttachAux(copy, object))
    {
        drawing.Delete(copy);
        return nullptr;
    }
    return copy;
}
} // namespace StandIn::RecordBlocks
