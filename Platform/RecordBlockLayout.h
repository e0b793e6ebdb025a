// The host's record-format and record blocks: where each header value lies, by
// the host's SDK version. The blocks are exchanged byte for byte, so these are
// byte offsets from the block start, read and written with memcpy. Offsets of
// -1 mark a value the group does not store.
#pragma once

#include <cstdint>

namespace QXRecordBlocks
{
// A format's validity mark ('/') and a record's ('0'), which are also the host's
// node types of the two blocks.
inline constexpr uint8_t kFormatMark = 47;
inline constexpr uint8_t kRecordMark = 48;

// Where the mark lies: a 16-bit value at 12 in the oldest layout, a byte at 13 since.
inline constexpr int kWordMarkOffset = 12;
inline constexpr int kByteMarkOffset = 13;

// The format's 32-bit reference, which records name as the format they use.
inline constexpr int kFormatReferenceOffset = 14;

struct FormatLayout
{
    int group;
    bool wordMark;
    bool fieldsReadable; // field entries are reached from group 8 on
    int countOffset;     // 16-bit number of fields
    int subscribeOffset; // 16-bit subscribe ID
    int timeStampOffset; // 32-bit
    int parametricFlagOffset;
    int parametricVersionOffset; // 16-bit
    int fieldListOffset;
    int entrySize;
    int nameBytes; // the length-prefixed field name in an entry: length byte and characters
    int nameLimit; // characters the module writes into a name
};

// Field entry: type (16-bit, signed; its absolute value is the type), offset in
// the record's field area (16-bit), number style and accuracy (a byte each), name.
inline constexpr int kEntryTypeOffset = 0;
inline constexpr int kEntryFieldOffset = 2;
inline constexpr int kEntryNumStyleOffset = 4;
inline constexpr int kEntryAccuracyOffset = 5;
inline constexpr int kEntryNameOffset = 6;

// clang-format off
inline constexpr FormatLayout kFormatLayouts[] = {
//   group word  fields count subscr stamp pflag pver  list entry name limit
    {6,    true,  false, 20,   -1,    22,   -1,   -1,   26,  28,   22,  20},
    {7,    false, false, 18,   20,    22,   -1,   -1,   26,  28,   22,  20},
    {8,    false, true,  18,   20,    22,   26,   28,   30,  28,   22,  20},
    {9,    false, true,  32,   34,    36,   40,   42,   44,  28,   22,  20},
    {13,   false, true,  40,   42,    44,   48,   50,   52,  28,   22,  20},
    {17,   false, true,  40,   42,    44,   48,   50,   52,  70,   64,  63},
};
// clang-format on

struct RecordLayout
{
    int group;
    bool wordMark;
    int formatUsedOffset;
    int formatUsedBytes; // 2 or 4
    int firstByteOffset; // first byte of the field area
};

// clang-format off
inline constexpr RecordLayout kRecordLayouts[] = {
//   group word   used bytes first
    {6,    true,  20,  2,    22},
    {8,    false, 18,  2,    22},
    {9,    false, 32,  4,    38},
    {13,   false, 40,  4,    46},
};
// clang-format on

constexpr int FormatGroup(int version)
{
    if (version < 7) return 6;
    if (version < 9) return version; // 7 and 8 have layouts of their own
    if (version < 13) return 9;
    if (version < 17) return 13;
    return 17;
}

constexpr int RecordGroup(int version)
{
    if (version < 7) return 6;
    if (version < 9) return 8;
    if (version < 13) return 9;
    return 13;
}

constexpr const FormatLayout& FormatLayoutFor(int version)
{
    const int group = FormatGroup(version);
    for (const FormatLayout& layout : kFormatLayouts)
        if (layout.group == group) return layout;
    return kFormatLayouts[0];
}

constexpr const RecordLayout& RecordLayoutFor(int version)
{
    const int group = RecordGroup(version);
    for (const RecordLayout& layout : kRecordLayouts)
        if (layout.group == group) return layout;
    return kRecordLayouts[0];
}

static_assert(FormatLayoutFor(12).countOffset == 32 && FormatLayoutFor(12).fieldListOffset == 44);
static_assert(FormatLayoutFor(17).entrySize == 70 && FormatLayoutFor(16).entrySize == 28);
static_assert(RecordLayoutFor(8).firstByteOffset == 22 && RecordLayoutFor(13).formatUsedOffset == 40);
} // namespace QXRecordBlocks
