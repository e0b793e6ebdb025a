/*
 * Reads and writes the fields of host format blocks and record blocks at byte offsets taken from
 * the current layout, which CurrentFormatLayout and CurrentRecordLayout supply. Nearly every
 * accessor first passes Verify. Verify checks that the handle is non-null, that the mark sits at
 * the layout's mark position, and that the block is long enough for its header and, for a format,
 * for the field list its stored count claims. Single fields are reached 1-based through HasEntry
 * and GetFieldPtr. The bulk readers verify once and then walk the entries in place. Initialize and
 * SetNumberOfFields check only the header size, and SetCheckedFieldNumStyle checks nothing.
 */
#include "Framework/Host/TSmartFormat.h"

#include "BlockBytes.h"
#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Host/RecordFieldTypes.h"
#include "Framework/Host/RecordVersion.h"

#include <cstdlib>
#include <cstring>

namespace
{
using namespace QXRecordBlocks;

// The mark of the block's layout, when the block is long enough to hold it.
bool HasMark(Handle h, bool wordMark, uint8_t mark, int32_t size)
{
    // The size test comes before each read so that a short block is never read past its end. A
    // word mark is two bytes compared as int16_t against the byte-sized mark.
    if (wordMark) return size >= kWordMarkOffset + 2 && ReadAt<int16_t>(*h, kWordMarkOffset) == mark;
    return size > kByteMarkOffset && ReadAt<uint8_t>(*h, kByteMarkOffset) == mark;
}

// No size check is made here. Initialize confirms the header fits before it calls this.
void WriteMark(Handle h, bool wordMark, uint8_t mark)
{
    if (wordMark)
        WriteAt<int16_t>(*h, kWordMarkOffset, mark);
    else
        WriteAt<uint8_t>(*h, kByteMarkOffset, mark);
}
} // namespace

// ---- TSmartFormat ----

const QXRecordBlocks::FormatLayout& TSmartFormat::Layout() const
{
    return CurrentFormatLayout();
}

bool TSmartFormat::Verify() const
{
    if (fFormat == nullptr || *fFormat == nullptr) return false;
    const FormatLayout& layout = Layout();
    const int32_t size = HandleSize(fFormat);
    // The mark and the header length are confirmed before the count is read at countOffset.
    if (!HasMark(fFormat, layout.wordMark, kFormatMark, size) || size < layout.fieldListOffset) return false;
    const int16_t count = ReadAt<int16_t>(*fFormat, layout.countOffset);
    // For example, a count of 3 with an entry size of 28 needs at least fieldListOffset + 84
    // bytes. A negative count fails.
    return count >= 0 && size >= layout.fieldListOffset + count * layout.entrySize;
}

int32_t TSmartFormat::SizeOf() const
{
    if (!Verify()) return 0;
    // The size is taken from the stored count, so it can be smaller than HandleSize when the block
    // has spare bytes at its end.
    return Layout().fieldListOffset + GetNumberOfFields() * Layout().entrySize;
}

int32_t TSmartFormat::OffsetOfNumberOfFields() const
{
    return Verify() ? Layout().countOffset : 0;
}

int32_t TSmartFormat::OffsetOfFieldList() const
{
    return Verify() ? Layout().fieldListOffset : 0;
}

char* TSmartFormat::NumberOfFields() const
{
    return Verify() ? *fFormat + Layout().countOffset : nullptr;
}

char* TSmartFormat::TimeStamp() const
{
    return Verify() ? *fFormat + Layout().timeStampOffset : nullptr;
}

char* TSmartFormat::FieldList() const
{
    // HasEntry(1) makes this null when the count is 0 or when the layout has no readable fields.
    return HasEntry(1) ? *fFormat + Layout().fieldListOffset : nullptr;
}

bool TSmartFormat::HasEntry(short index) const
{
    // Every field access passes here: the block's size is asked once, and the
    // count read from the block Verify() has just checked.
    return Layout().fieldsReadable && index >= 1 && Verify() &&
           index <= ReadAt<int16_t>(*fFormat, Layout().countOffset);
}

char* TSmartFormat::GetFieldPtr(short index) const
{
    if (!HasEntry(index)) return nullptr;
    // Entries are packed with no gaps. For example, index 3 with an entry size of 28 lies at
    // fieldListOffset + 56.
    return *fFormat + Layout().fieldListOffset + (index - 1) * Layout().entrySize;
}

char* TSmartFormat::GetFieldNumStylePtr(short index) const
{
    char* entry = GetFieldPtr(index);
    return entry != nullptr ? entry + kEntryNumStyleOffset : nullptr;
}

const unsigned char* TSmartFormat::GetFieldName(short index) const
{
    char* entry = GetFieldPtr(index);
    return entry != nullptr ? reinterpret_cast<const unsigned char*>(entry + kEntryNameOffset) : nullptr;
}

short TSmartFormat::GetNumberOfFields() const
{
    // Neither the mark nor the field list's length is checked, so this returns the raw stored
    // count, even a negative one, while a block is being built or resized.
    if (fFormat == nullptr || *fFormat == nullptr || HandleSize(fFormat) < Layout().fieldListOffset) return 0;
    return ReadAt<int16_t>(*fFormat, Layout().countOffset);
}

void TSmartFormat::SetNumberOfFields(short count)
{
    // Written while the block is being resized, so only the header is checked.
    if (fFormat != nullptr && *fFormat != nullptr && HandleSize(fFormat) >= Layout().fieldListOffset)
        WriteAt<int16_t>(*fFormat, Layout().countOffset, count);
}

void TSmartFormat::SetSubscribeID(short id)
{
    // A negative subscribeOffset means the layout has no such slot, and then nothing is written.
    if (Verify() && Layout().subscribeOffset >= 0) WriteAt<int16_t>(*fFormat, Layout().subscribeOffset, id);
}

int32_t TSmartFormat::GetFormatReference() const
{
    // Unlike the other reads, this uses a fixed offset rather than one from the layout.
    return Verify() ? ReadAt<int32_t>(*fFormat, kFormatReferenceOffset) : 0;
}

void TSmartFormat::Initialize()
{
    const FormatLayout& layout = Layout();
    // Only the header has to fit. After this, Verify finds the mark and a count of 0, so the block
    // reads as a format with no fields.
    if (fFormat == nullptr || *fFormat == nullptr || HandleSize(fFormat) < layout.fieldListOffset) return;
    WriteMark(fFormat, layout.wordMark, kFormatMark);
    WriteAt<int16_t>(*fFormat, layout.countOffset, 0);
    if (layout.subscribeOffset >= 0) WriteAt<int16_t>(*fFormat, layout.subscribeOffset, 0);
    WriteAt<int32_t>(*fFormat, layout.timeStampOffset, 0);
}

short TSmartFormat::GetFieldID(short index) const
{
    char* entry = GetFieldPtr(index);
    return entry != nullptr ? ReadAt<int16_t>(entry, kEntryTypeOffset) : 0;
}

int32_t TSmartFormat::GetFieldType(short index) const
{
    // The value is widened to int32_t before abs, so a stored -32768 gives 32768 rather than
    // overflowing a short.
    return std::abs(static_cast<int32_t>(GetFieldID(index)));
}

uint16_t TSmartFormat::GetFieldOffset(short index) const
{
    char* entry = GetFieldPtr(index);
    return entry != nullptr ? ReadAt<uint16_t>(entry, kEntryFieldOffset) : 0;
}

uint16_t TSmartFormat::GetFieldNumStyle(short index) const
{
    char* entry = GetFieldPtr(index);
    return entry != nullptr ? ReadAt<uint16_t>(entry, kEntryNumStyleOffset) : 0;
}

bool TSmartFormat::GetFieldName(short index, unsigned char* out64) const
{
    out64[0] = 0;
    const unsigned char* name = GetFieldName(index);
    if (name == nullptr) return false;
    // A damaged length byte must not carry the copy past the entry.
    const int maxLength = Layout().nameBytes - 1;
    // For example, with a nameBytes of 64 at most 63 characters are copied, even when the length
    // byte says 200.
    const int length = name[0] < maxLength ? name[0] : maxLength;
    out64[0] = static_cast<unsigned char>(length);
    std::memcpy(out64 + 1, name + 1, static_cast<std::size_t>(length));
    return true;
}

void TSmartFormat::GetFieldEntry(short index, int32_t& type, uint16_t& offset, uint16_t& numStyle) const
{
    type = 0;
    offset = 0;
    numStyle = 0;
    const char* entry = GetFieldPtr(index);
    if (entry == nullptr) return;
    // This gives the same absolute type as GetFieldType, but all three values are read under one
    // GetFieldPtr check.
    type = std::abs(static_cast<int32_t>(ReadAt<int16_t>(entry, kEntryTypeOffset)));
    offset = ReadAt<uint16_t>(entry, kEntryFieldOffset);
    numStyle = ReadAt<uint16_t>(entry, kEntryNumStyleOffset);
}

bool TSmartFormat::GetFieldEntries(std::vector<FieldEntry>& entries) const
{
    entries.clear();
    if (!Verify()) return false;
    const FormatLayout& layout = Layout();
    // A block that verifies but whose layout has no readable fields returns true with no entries.
    // This tells it apart from a block that fails to verify.
    if (!layout.fieldsReadable) return true;
    const short count = ReadAt<int16_t>(*fFormat, layout.countOffset);
    // Verify has already rejected a negative count, so the cast to size_t cannot wrap.
    entries.resize(static_cast<std::size_t>(count));
    const char* entry = *fFormat + layout.fieldListOffset;
    for (FieldEntry& field : entries)
    {
        field.type = std::abs(static_cast<int32_t>(ReadAt<int16_t>(entry, kEntryTypeOffset)));
        field.offset = ReadAt<uint16_t>(entry, kEntryFieldOffset);
        field.numStyle = ReadAt<uint16_t>(entry, kEntryNumStyleOffset);
        entry += layout.entrySize;
    }
    return true;
}

short TSmartFormat::FindFieldNoCase(const char* name) const
{
    // Checked once, then the entries read in place: a lookup by name is the
    // commonest field access and must not ask for the block's size per field.
    if (!Layout().fieldsReadable || !Verify()) return 0;
    const FormatLayout& layout = Layout();
    const short count = ReadAt<int16_t>(*fFormat, layout.countOffset);
    const std::size_t maxLength = static_cast<std::size_t>(layout.nameBytes - 1);
    // Texts equal ignoring case are of one length: only those are compared.
    const std::size_t nameLength = name != nullptr ? std::strlen(name) : 0;
    // A name longer than any stored name can hold cannot match, so the scan is skipped.
    if (nameLength > maxLength) return 0;
    for (short index = 1; index <= count; ++index)
    {
        const auto* entry = reinterpret_cast<const unsigned char*>(
            *fFormat + layout.fieldListOffset + (index - 1) * layout.entrySize + kEntryNameOffset);
        // The name ends at its length byte's count, or at a NUL before it.
        const std::size_t length = entry[0] < maxLength ? entry[0] : maxLength;
        // For example, with a query of length 4, a stored length of 3 is skipped. A stored length
        // of 6 is compared only when byte 5 of the entry, just past the fourth character, is NUL.
        if (length < nameLength || (length > nameLength && entry[1 + nameLength] != 0)) continue;
        const unsigned char* text = entry + 1;
        std::size_t i = 0;
        // A NUL in the stored text stops the loop with i below nameLength, so a shorter stored
        // name never matches.
        while (i < nameLength && text[i] != 0 &&
               FoldUpperASCII(text[i]) == FoldUpperASCII(static_cast<unsigned char>(name[i])))
            ++i;
        // The scan runs in order, so when names repeat the lowest index is returned.
        if (i == nameLength) return index;
    }
    return 0;
}

void TSmartFormat::GetFieldNames(std::vector<std::string>& names) const
{
    names.clear();
    if (!Layout().fieldsReadable || !Verify()) return;
    const FormatLayout& layout = Layout();
    const short count = ReadAt<int16_t>(*fFormat, layout.countOffset);
    const std::size_t maxLength = static_cast<std::size_t>(layout.nameBytes - 1);
    names.reserve(static_cast<std::size_t>(count));
    for (short index = 1; index <= count; ++index)
    {
        const char* entry =
            *fFormat + layout.fieldListOffset + (index - 1) * layout.entrySize + kEntryNameOffset;
        const std::size_t length = static_cast<unsigned char>(entry[0]) < maxLength
                                       ? static_cast<unsigned char>(entry[0])
                                       : maxLength;
        // The name is cut at the first NUL within its clamped length.
        const void* nul = std::memchr(entry + 1, 0, length);
        names.emplace_back(entry + 1, nul != nullptr ? static_cast<const char*>(nul) - (entry + 1) : length);
    }
}

void TSmartFormat::SetFieldID(short index, short type)
{
    if (char* entry = GetFieldPtr(index)) WriteAt<int16_t>(entry, kEntryTypeOffset, type);
}

void TSmartFormat::SetFieldOffset(short index, uint16_t offset)
{
    if (char* entry = GetFieldPtr(index)) WriteAt<uint16_t>(entry, kEntryFieldOffset, offset);
}

void TSmartFormat::SetFieldNumStyle(short index, uint16_t numStyle)
{
    if (char* entry = GetFieldPtr(index)) WriteAt<uint16_t>(entry, kEntryNumStyleOffset, numStyle);
}

void TSmartFormat::SetCheckedFieldNumStyle(short index, uint16_t numStyle)
{
    const FormatLayout& layout = Layout();
    // Neither the block nor the index is checked. The index must lie in 1..count of the block
    // exactly as it stands now.
    WriteAt<uint16_t>(*fFormat + layout.fieldListOffset + (index - 1) * layout.entrySize,
                      kEntryNumStyleOffset, numStyle);
}

void TSmartFormat::SetFieldName(short index, const char* name)
{
    char* entry = GetFieldPtr(index);
    if (entry == nullptr) return;
    const FormatLayout& layout = Layout();
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    // For example, with a nameLimit of 20, a 25-character name keeps its first 20 characters. A
    // null name is stored as empty.
    const std::size_t kept = length < static_cast<std::size_t>(layout.nameLimit) ? length : layout.nameLimit;
    unsigned char* out = reinterpret_cast<unsigned char*>(entry + kEntryNameOffset);
    // The whole name area is zeroed first, so no bytes of an older, longer name remain after the
    // new text.
    std::memset(out, 0, static_cast<std::size_t>(layout.nameBytes));
    out[0] = static_cast<unsigned char>(kept);
    if (kept > 0) std::memcpy(out + 1, name, kept);
}

void TSmartFormat::SetIsParametric(bool parametric)
{
    if (Verify() && Layout().parametricFlagOffset >= 0)
        WriteAt<uint8_t>(*fFormat, Layout().parametricFlagOffset, parametric ? 1 : 0);
}

bool TSmartFormat::IsParametric() const
{
    return Verify() && Layout().parametricFlagOffset >= 0 &&
           ReadAt<uint8_t>(*fFormat, Layout().parametricFlagOffset) != 0;
}

void TSmartFormat::SetParametricVersion(short version)
{
    // The version is written only while the parametric flag is set; otherwise it is dropped.
    if (IsParametric()) WriteAt<int16_t>(*fFormat, Layout().parametricVersionOffset, version);
}

short TSmartFormat::GetParametricVersion() const
{
    return IsParametric() ? ReadAt<int16_t>(*fFormat, Layout().parametricVersionOffset) : -1;
}

int32_t TSmartFormat::SizeOfFieldType() const
{
    return Verify() ? Layout().entrySize : 0;
}

uint16_t TSmartFormat::CalcFieldOffset(short index) const
{
    if (index <= 1) return 0;
    // For example, if field 2 sits at offset 10 and its type's slot size is 8, field 3 gets offset
    // 18.
    return static_cast<uint16_t>(GetFieldOffset(index - 1) + FieldSize(GetFieldType(index - 1)));
}

int32_t TSmartFormat::FieldSize(int32_t type)
{
    return FieldSlotSize(type);
}

int32_t TSmartFormat::FieldAreaSize() const
{
    std::vector<FieldEntry> entries;
    // The result is ignored. A block that fails to verify leaves the vector empty, which yields 0.
    GetFieldEntries(entries);
    return FieldAreaSize(entries);
}

int32_t TSmartFormat::FieldAreaSize(const std::vector<FieldEntry>& entries)
{
    const FieldEntry* last = nullptr;
    for (const FieldEntry& entry : entries)
        if (last == nullptr || entry.offset > last->offset) last = &entry;
    // For example, with offsets 0, 18 and 10, the entry at 18 ends the area, at 18 plus its slot
    // size.
    return last == nullptr ? 0 : last->offset + FieldSize(last->type);
}

// ---- TSmartRecord ----

bool TSmartRecord::Verify() const
{
    int32_t size = 0, first = 0;
    return Verify(size, first);
}

bool TSmartRecord::Verify(int32_t& size, int32_t& first) const
{
    size = 0;
    first = 0;
    if (fRecord == nullptr || *fRecord == nullptr) return false;
    const RecordLayout& layout = CurrentRecordLayout();
    size = HandleSize(fRecord);
    // A record block needs only its mark and firstByteOffset bytes; its data after the header is
    // not measured.
    if (!HasMark(fRecord, layout.wordMark, kRecordMark, size) || size < layout.firstByteOffset) return false;
    first = layout.firstByteOffset;
    return true;
}

int32_t TSmartRecord::SizeOf() const
{
    // This is the header length from the layout, not the handle's size.
    return Verify() ? CurrentRecordLayout().firstByteOffset : 0;
}

int32_t TSmartRecord::OffsetOfFirstByte() const
{
    return SizeOf();
}

char* TSmartRecord::FirstByte() const
{
    return Verify() ? *fRecord + CurrentRecordLayout().firstByteOffset : nullptr;
}

int32_t TSmartRecord::FormatUsed() const
{
    if (!Verify()) return 0;
    const RecordLayout& layout = CurrentRecordLayout();
    // A two-byte reference is read signed and widened to int32_t.
    return layout.formatUsedBytes == 2 ? ReadAt<int16_t>(*fRecord, layout.formatUsedOffset)
                                       : ReadAt<int32_t>(*fRecord, layout.formatUsedOffset);
}

void TSmartRecord::SetFormatUsed(int32_t reference)
{
    if (!Verify()) return;
    const RecordLayout& layout = CurrentRecordLayout();
    if (layout.formatUsedBytes == 2)
        WriteAt<int16_t>(*fRecord, layout.formatUsedOffset, static_cast<int16_t>(reference));
    else
        WriteAt<int32_t>(*fRecord, layout.formatUsedOffset, reference);
}

bool TSmartRecord::UsesFormat(int32_t reference) const
{
    if (reference == 0 || !Verify()) return false;
    const bool narrow = CurrentRecordLayout().formatUsedBytes == 2;
    // The reference is narrowed to the stored width before comparing. For example, 70000 becomes
    // 4464 in a two-byte layout. A reference of 0, which is also what FormatUsed gives for an
    // invalid record, is refused outright.
    return FormatUsed() == (narrow ? static_cast<int16_t>(reference) : reference);
}

void TSmartRecord::Initialize()
{
    const RecordLayout& layout = CurrentRecordLayout();
    // Only the mark is written; the format-used field is left as it was.
    if (fRecord != nullptr && *fRecord != nullptr && HandleSize(fRecord) >= layout.firstByteOffset)
        WriteMark(fRecord, layout.wordMark, kRecordMark);
}
