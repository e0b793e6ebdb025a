// Record formats and records against the stand-in drawing.
#include "Support/ModuleHost.h"

#include "BlockBytes.h"
#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/Host/RecordForms.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordHandler.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using StandIn::kGroupNode;
using StandIn::kLayerNode;

// The constructor enters the host, sets gSDK and selects host version 17, so every test starts on
// that version's layout unless it calls UseVersion.
class RecordTest : public ModuleHostTest
{
protected:
    RecordTest()
    {
        Enter();
        gSDK = &host.SDK();
        UseVersion(17);
    }
    // SetUpRecordHandler reads the host version again after it is changed; without that call the
    // cached version stays, as the first version test shows.
    void UseVersion(int version)
    {
        drawing.SetHostVersion(version);
        SetUpRecordHandler();
    }

    // Builds an item of the given type, number style and accuracy from text; a failed parse is
    // reported at the calling test with the type and text.
    static TRecordItem Item(int32_t type, const char* text, uint8_t numStyle = 0, uint8_t accuracy = 0)
    {
        TRecordItem item(type, numStyle, accuracy);
        EXPECT_TRUE(item.SetFieldValueAsString(text)) << type << " " << text;
        return item;
    }

    static std::string Text(const TRecordItem& item)
    {
        // The copy uses the reported length, so embedded NUL bytes survive into the std::string.
        TXString text;
        item.GetFieldValueAsString(text);
        return std::string(text.GetCharPtr(), text.GetLength());
    }

    // The field's value on the record, as text; "<unread>" when it cannot be read.
    static std::string ValueOf(Handle record, short index)
    {
        // The item is built with the field's own style, so the read fills an item of the matching
        // type; a failed read, such as an index past the last field, answers "<unread>".
        TRecordHandler handler(record);
        TRecordItem item(handler.GetFieldStyle(index));
        if (!handler.GetFieldObject(index, item)) return "<unread>";
        return Text(item);
    }

    // Members initialise in order, so drawing is bound to the host's drawing before the two layers
    // are created in it.
    StandIn::Drawing& drawing = host.Drawing();
    Handle layer1 = drawing.CreateLayer("Layer-1");
    Handle layer2 = drawing.CreateLayer("Layer-2");
};

// ---- Version ----

TEST_F(RecordTest, TheHostVersionIsAskedOnceAndKeptUntilSetDown)
{
    // The version is cached: changing the host's version leaves 17 until SetUpRecordHandler runs
    // again.
    EXPECT_EQ(GetTQSDKVersion(), 17);
    drawing.SetHostVersion(12);
    EXPECT_EQ(GetTQSDKVersion(), 17);
    SetUpRecordHandler();
    EXPECT_EQ(GetTQSDKVersion(), 12);
    // With the host-info routine removed, nothing can refill the cache once SetDownRecordHandler
    // clears it.
    host.Routines().Remove<HXRow_GetHostInfo>();
    SetDownRecordHandler();
    EXPECT_FALSE(globalVersionSet);
    EXPECT_EQ(GetTQSDKVersion(), 0); // a host that cannot tell has the oldest layout
}

TEST_F(RecordTest, LayoutFollowsTheHostVersion)
{
    // One row per host version: where the format's mark sits, where the field count and field list
    // start, each entry's size, and the longest stored name.
    struct Case
    {
        int version;
        int markOffset; // 12: a 16-bit mark; 13: a byte
        int countOffset;
        int listOffset;
        int entrySize;
        int nameLimit; // 0: fields are out of reach
    };
    // Traced for version 12: the count sits at 32, the list at 44, entries are 28 bytes and names
    // are cut to 20 characters.
    const Case cases[] = {
        {6, 12, 20, 26, 28, 0},   {7, 13, 18, 26, 28, 0},   {8, 13, 18, 30, 28, 20},
        {12, 13, 32, 44, 28, 20}, {13, 13, 40, 52, 28, 20}, {17, 13, 40, 52, 70, 63},
    };
    // An 80-character name is longer than every limit, so the stored name's length shows the limit
    // itself.
    const std::string longName(80, 'n');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        UseVersion(c.version);
        TFormatHandler format(TXString("Layout ") << c.version);
        Handle h = format.GetFormatHandle();
        ASSERT_NE(h, nullptr);
        // Versions below 7 hold the mark as a 16-bit value at 12, later ones as a byte at 13; the
        // same mark is what HX_GetObjectType reports.
        if (c.markOffset == 12)
            EXPECT_EQ(ReadAt<int16_t>(*h, 12), 47);
        else
            EXPECT_EQ(ReadAt<uint8_t>(*h, 13), 47);
        TSmartFormat view(h);
        EXPECT_EQ(view.OffsetOfNumberOfFields(), c.countOffset);
        EXPECT_EQ(view.OffsetOfFieldList(), c.listOffset);
        EXPECT_EQ(view.SizeOfFieldType(), c.entrySize);
        // A format with no fields is exactly as long as the offset of its field list.
        EXPECT_EQ(view.SizeOf(), c.listOffset);
        EXPECT_EQ(HX_GetObjectType(cbp(), h), 47);

        const short added = format.AddField(longName.c_str(), Item(1, "5"), false);
        // Versions 6 and 7 have no reachable fields, so adding answers 0 and the count stays 0.
        if (c.nameLimit == 0)
        {
            EXPECT_EQ(added, 0);
            EXPECT_EQ(format.GetNumOfFields(), 0);
            continue;
        }
        EXPECT_EQ(added, 1);
        // One added field grows the format by one entry, for example 52 + 70 bytes on version 17.
        EXPECT_EQ(view.SizeOf(), c.listOffset + c.entrySize);
        TXString name;
        format.GetNameOfField(1, name);
        EXPECT_EQ(name.GetLength(), static_cast<uint32_t>(c.nameLimit));
        TRecordItem value(1);
        EXPECT_TRUE(format.GetFieldDefault(1, value));
        EXPECT_EQ(Text(value), "5");
    }
}

TEST_F(RecordTest, RecordBlocksFollowTheHostVersion)
{
    // One row per host version: where a record's mark sits, where and how wide its format
    // reference is, and where its field bytes begin.
    struct Case
    {
        int version;
        int markOffset; // 12: a 16-bit mark; 13: a byte
        int usedOffset; // the format's reference
        int usedBytes;
        int firstByte;
    };
    // Traced for version 13: the reference is 4 bytes at 40, and field bytes begin at 46, which is
    // also a new empty record's whole size.
    const Case cases[] = {
        {6, 12, 20, 2, 22},  {7, 13, 18, 2, 22},  {8, 13, 18, 2, 22},
        {12, 13, 32, 4, 38}, {13, 13, 40, 4, 46}, {17, 13, 40, 4, 46},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        UseVersion(c.version);
        TFormatHandler format(TXString("Records ") << c.version);
        Handle record = format.DefaultRecord();
        ASSERT_NE(record, nullptr);
        if (c.markOffset == 12)
            EXPECT_EQ(ReadAt<int16_t>(*record, 12), 48);
        else
            EXPECT_EQ(ReadAt<uint8_t>(*record, 13), 48);
        // The format's reference is read from offset 14 of the format block and must match the
        // copy each record keeps.
        const int32_t reference = ReadAt<int32_t>(*format.GetFormatHandle(), 14);
        ASSERT_NE(reference, 0);
        EXPECT_EQ(c.usedBytes == 2 ? ReadAt<int16_t>(*record, c.usedOffset)
                                   : ReadAt<int32_t>(*record, c.usedOffset),
                  reference);
        TSmartRecord view(record);
        EXPECT_EQ(view.FormatUsed(), reference);
        EXPECT_EQ(view.OffsetOfFirstByte(), c.firstByte);
        EXPECT_EQ(HandleSize(record), c.firstByte);
        if (c.version < 8) continue; // fields are out of reach

        // The first field's slot starts at the first byte: an integer, then a text
        // whose compact slot (length, offset) follows it.
        ASSERT_EQ(format.AddField("Number", Item(1, "-7"), false), 1);
        ASSERT_EQ(format.AddField("Text", Item(4, "abc"), false), 2);
        EXPECT_EQ(ReadAt<int32_t>(*record, c.firstByte), -7);
        EXPECT_EQ(ReadAt<uint16_t>(*record, c.firstByte + 4), 3);
        EXPECT_EQ(ReadAt<uint16_t>(*record, c.firstByte + 6), 8);
        EXPECT_EQ(std::string(*record + c.firstByte + 8, 3), "abc");
        // The block ends 4 bytes past the text's offset, one more than the text's 3 characters.
        EXPECT_EQ(HandleSize(record), c.firstByte + 8 + 4);
    }
}

TEST_F(RecordTest, InvalidBlocksAnswerNothing)
{
    // A data object of 60 bytes that is not a format; every query on it must answer empty rather
    // than read its bytes as a format.
    auto h = reinterpret_cast<Handle>(HX_NewDataObject(cbp(), nullptr, 0, 60));
    TSmartFormat notAFormat(h);
    EXPECT_FALSE(notAFormat.Verify());
    EXPECT_EQ(notAFormat.SizeOf(), 0);
    EXPECT_EQ(notAFormat.NumberOfFields(), nullptr);
    EXPECT_EQ(notAFormat.GetParametricVersion(), -1);
    EXPECT_EQ(TSmartRecord(h).FirstByte(), nullptr);
    EXPECT_EQ(TSmartRecord(nullptr).FormatUsed(), 0);
    // A handler over a block that is not a format refuses to add or delete fields and reports
    // style 0.
    TFormatHandler none(h);
    EXPECT_EQ(none.AddField("x", TRecordItem(1), true), 0);
    EXPECT_FALSE(none.DeleteField(1));
    EXPECT_EQ(none.GetFieldStyle(1), 0);

    // A format whose count promises more entries than its block holds.
    TFormatHandler format("Short");
    Handle f = format.GetFormatHandle();
    // On the version 17 layout the field count sits at 40; claiming 3 entries in a block holding
    // none must fail verification.
    WriteAt<int16_t>(*f, 40, 3);
    EXPECT_FALSE(TSmartFormat(f).Verify());
    EXPECT_EQ(format.GetNumOfFields(), 0);
    // The shared index says so too, with no entries and no names.
    for (Handle block : {h, f, Handle{nullptr}})
    {
        // The shared name index for the non-format block, the short format and null is unverified,
        // empty and finds nothing.
        const auto index = FieldNameIndex::Of(block);
        EXPECT_FALSE(index->Verified());
        EXPECT_TRUE(index->Entries().empty());
        EXPECT_EQ(index->Find("x"), 0);
    }
}

// ---- Items ----

TEST_F(RecordTest, ItemTypesAreNormalisedAndCopiesOwnTheirText)
{
    // Type 5 becomes 4, and each of the other listed types, including 0 and negatives, becomes 1.
    EXPECT_EQ(TRecordItem(5).GetType(), 4);
    for (int32_t type : {0, 6, 12, 13, 15, 23, -4})
        EXPECT_EQ(TRecordItem(type).GetType(), 1) << type;
    uint8_t style = 0, accuracy = 0;
    // Type 10 reports style 5 although 2 was asked, while the accuracy 3 is kept.
    TRecordItem(10, 2, 3).GetNumStyle(style, accuracy);
    EXPECT_EQ(style, 5);
    EXPECT_EQ(accuracy, 3);

    TRecordItem text(4);
    // A text item refuses number values but takes raw bytes, here three with a NUL in the middle.
    EXPECT_FALSE(text.SetFieldValue(int32_t{3}));
    EXPECT_FALSE(text.SetFieldValue(1.5));
    EXPECT_TRUE(text.SetFieldValue("a\0b", 3));
    TRecordItem copy(text);
    char* bytes = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(copy.GetFieldValue(bytes, length));
    EXPECT_EQ(length, 3u);
    // Four bytes are compared, so the copy must hold the three bytes followed by a terminating
    // NUL.
    EXPECT_EQ(std::memcmp(bytes, "a\0b", 4), 0);
    TRecordItem number(1);
    // A number item refuses to hand out raw bytes.
    EXPECT_FALSE(number.GetFieldValue(bytes, length));

    // A longer text set after a read: copies take the read's copy at its own length.
    ASSERT_TRUE(copy.SetFieldValue("a longer text than before", 25));
    TRecordItem second(copy);
    TRecordItem third;
    third = copy;
    // Both the copy constructor and assignment must carry the longer text at its full 25 bytes.
    for (TRecordItem* item : {&second, &third})
    {
        ASSERT_TRUE(item->GetFieldValue(bytes, length));
        EXPECT_EQ(std::string(bytes, length), "a longer text than before");
    }
}

TEST_F(RecordTest, ValueFromText)
{
    struct Case
    {
        int32_t type;
        const char* text;
        bool ok;
        const char* shown; // the value as text afterwards
    };
    // Integers round half away from zero (2.5 gives 3, -2.5 gives -3) and clamp to the 32-bit
    // limits; text that is no number fails and leaves 0.
    const Case cases[] = {
        {1, "2.5", true, "3"},
        {1, "-2.5", true, "-3"},
        {1, "1e12", true, "2147483647"},
        {1, "-1e12", true, "-2147483648"},
        {1, "2147483647", true, "2147483647"},
        {1, "-2147483648", true, "-2147483648"},
        {1, "2147483648", true, "2147483647"},
        {1, "-2147483649", true, "-2147483648"},
        {1, "abc", false, "0"},
        {2, "yes", true, "true"},
        {2, "t", true, "true"},
        {2, "TRUE", true, "true"},
        {2, "1", true, "true"},
        {2, "no", true, "false"},
        {2, "", true, "false"},
        {16, "-17", true, "-17"},
        {16, "1.5", false, "0"},
        {17, "5, 7", true, "5, 7"},
        {17, "-123456789,42", true, "-123456789, 42"},
        {17, "5", false, "0, 0"},
        {7, "12.5", true, "12.5"},
        {10, "2cm", true, "20"},
        {20, "45", true, "45"},
        {21, "2.5", true, "2.5"},
        {22, "0.5", true, "0.5"},
        {4, "any text", true, "any text"},
    };
    for (const Case& c : cases)
    {
        TRecordItem item(c.type);
        EXPECT_EQ(item.SetFieldValueAsString(c.text), c.ok) << c.type << " " << c.text;
        EXPECT_EQ(Text(item), c.shown) << c.type << " " << c.text;
    }

    // Areas and volumes are kept in millimetres, shown in the host's units.
    TRecordItem area(21);
    area.SetFieldValueAsString("2.5");
    double stored = 0.0;
    area.GetFieldValue(stored);
    EXPECT_EQ(stored, 2.5e6);
    // A real with an area style reads back in the same units.
    TRecordItem real(3, 11, 2);
    EXPECT_TRUE(real.SetFieldValueAsString("1.25"));
    real.GetFieldValue(stored);
    EXPECT_EQ(stored, 1.25);
}

TEST_F(RecordTest, AParseIsToldWhenItWouldKeepOtherThanTheTextSays)
{
    const struct
    {
        int32_t type;
        const char* text;
        bool adjusts;
    } cases[] = {
        {1, "2147483647", false},
        {1, "-2147483648", false},
        {1, "2147483647.4", false},
        {1, "2147483648", true},
        {1, "-2147483649", true},
        {1, "-2147483648.6", true},
        {1, "1e12", true},
        {1, "abc", false},
        {16, "-2147483648", false},
        {16, "2147483648", false},
        {17, "-2147483648, 2147483647", false},
        {2, "yes", false},
        {2, "F", false},
        {2, "0", false},
        {2, "2", true},
        {2, "", true},
        {3, "1e300", false},
        {4, "any text", false},
    };
    for (const auto& c : cases)
    {
        // WouldAdjust is called on a const item and must leave its value as a fresh item's.
        const TRecordItem item(c.type);
        EXPECT_EQ(item.WouldAdjust(c.text), c.adjusts) << c.type << " " << c.text;
        EXPECT_EQ(Text(item), Text(TRecordItem(c.type))) << "the item itself is left as it was";
    }
}

TEST_F(RecordTest, TheWrittenFormOfAPairReadsBackAsItWasWritten)
{
    TRecordItem pair(17);
    // The pair is written second value first: setting (-7, 123456789) shows "123456789, -7", and
    // parsing that text puts -7 back as the first value.
    pair.SetFieldValue(int32_t{-7}, int32_t{123456789});
    const std::string written = Text(pair);
    EXPECT_EQ(written, "123456789, -7");
    TRecordItem back(17);
    ASSERT_TRUE(back.SetFieldValueAsString(written.c_str()));
    int32_t first = 0, second = 0;
    back.GetFieldValue(first, second);
    EXPECT_EQ(first, -7);
    EXPECT_EQ(second, 123456789);
}

TEST_F(RecordTest, NumbersThatAreNotFiniteShowAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        int32_t type;
        double value;
        bool answer;
    };
    // Every non-finite value shows as "0", yet types 3 and 7 report false from the read and types
    // 20 and 21 report true.
    for (const Case& c :
         {Case{3, nan, false}, Case{7, inf, false}, Case{20, nan, true}, Case{21, -inf, true}})
    {
        TRecordItem item(c.type);
        item.SetFieldValue(c.value);
        TXString text;
        EXPECT_EQ(item.GetFieldValueAsString(text), c.answer) << c.type;
        EXPECT_EQ(text, "0");
    }
}

// ---- Fields of a format ----

TEST_F(RecordTest, FieldIndexIgnoresCaseAndTakesTheFirstMatch)
{
    TFormatHandler format("Sizes");
    // "Width" and "width" may both be added; a look-up in any case answers the first of them, 1.
    EXPECT_EQ(format.AddField("Width", Item(3, "1"), false), 1);
    EXPECT_EQ(format.AddField("width", Item(3, "2"), false), 2);
    EXPECT_EQ(format.GetFieldIndex("WIDTH"), 1);
    EXPECT_EQ(format.GetFieldIndex("Height"), 0);
    // Field 2 reports the type it was added with, 3, while index 3 is past the last field and
    // reports 0 and an empty name.
    EXPECT_EQ(format.GetFieldStyle(2), 3);
    EXPECT_EQ(format.GetFieldStyle(3), 0);
    TXString name;
    format.GetNameOfField(3, name);
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(RecordTest, FieldIndexMatchesWholeNamesOnly)
{
    TFormatHandler format("Names");
    ASSERT_EQ(format.AddField("W", Item(3, "1"), false), 1);
    ASSERT_EQ(format.AddField("WidthMax", Item(3, "2"), false), 2);
    ASSERT_EQ(format.AddField("Width", Item(4, "x"), false), 3);
    const struct
    {
        const char* name;
        short index;
    } cases[] = {{"w", 1},       {"WIDTHMAX", 2},  {"wIdTh", 3}, {"Wi", 0},
                 {"WidthMa", 0}, {"WidthMaxX", 0}, {"", 0},      {"Width ", 0}};
    // The shared index of every name answers as the walk of the field list.
    const auto index = FieldNameIndex::Of(format.GetFormatHandle());
    for (const auto& c : cases)
    {
        EXPECT_EQ(format.GetFieldIndex(c.name), c.index) << '"' << c.name << '"';
        EXPECT_EQ(index->Find(c.name), c.index) << '"' << c.name << '"';
    }

    // Read back through the one-check entry: type, slot and style agree with the single reads.
    TRecordHandler record(format.DefaultRecord());
    // The item is made as a text item so the read of field 3, a text field, can fill it; index 4
    // is past the last field and fails.
    TRecordItem item = Item(4, "");
    ASSERT_TRUE(record.GetFieldObject(3, item));
    TXString text;
    item.GetFieldValueAsString(text);
    EXPECT_EQ(text, TXString("x"));
    EXPECT_FALSE(record.GetFieldObject(4, item));
}

TEST_F(RecordTest, TheSharedNameIndexFollowsEveryChangeOfTheFormat)
{
    TFormatHandler format("Indexed");
    ASSERT_EQ(format.AddField("Alpha", Item(3, "1"), false), 1);
    ASSERT_EQ(format.AddField("Beta", Item(3, "2"), false), 2);
    ASSERT_EQ(format.AddField("\xC4rger", Item(3, "3"), false), 3);
    // A stored name that ends at a NUL before its length byte's count.
    unsigned char* cut = reinterpret_cast<unsigned char*>(
        TSmartFormat(format.GetFormatHandle()).GetFieldPtr(2) + QXRecordBlocks::kEntryNameOffset);
    cut[0] = 6;
    cut[5] = 0;
    const struct
    {
        const char* name;
        short index;
    } cases[] = {{"ALPHA", 1}, {"beta", 2}, {"bet", 0}, {"\xC4RGER", 3}, {"\xE4rger", 0}, {"gamma", 0}};
    const auto before = FieldNameIndex::Of(format.GetFormatHandle());
    // While the format is unchanged, asking again returns the very same index object.
    EXPECT_EQ(FieldNameIndex::Of(format.GetFormatHandle()), before); // unchanged: the same index
    for (const auto& c : cases)
    {
        EXPECT_EQ(before->Find(c.name), c.index) << c.name;
        EXPECT_EQ(format.GetFieldIndex(c.name), c.index) << c.name;
    }

    ASSERT_EQ(format.AddField("Gamma", Item(3, "4"), false), 4);
    // After the format changes a fresh index sees the change; deleting field 1 shifts beta to 1
    // and gamma to 3.
    EXPECT_EQ(FieldNameIndex::Of(format.GetFormatHandle())->Find("GAMMA"), 4);
    ASSERT_TRUE(format.DeleteField(1));
    const auto after = FieldNameIndex::Of(format.GetFormatHandle());
    EXPECT_EQ(after->Find("alpha"), 0);
    EXPECT_EQ(after->Find("beta"), 1);
    EXPECT_EQ(after->Find("gamma"), 3);
    // The index taken before the changes keeps answering for the field list it was built from.
    EXPECT_EQ(before->Find("alpha"), 1); // one taken earlier answers for the format it was read from

    // Its entries are those one read of the field list gives.
    std::vector<TSmartFormat::FieldEntry> entries;
    // The index's entries must match a direct read of the field list in type, offset and number
    // style.
    ASSERT_TRUE(TSmartFormat(format.GetFormatHandle()).GetFieldEntries(entries));
    ASSERT_TRUE(after->Verified());
    ASSERT_EQ(after->Entries().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(after->Entries()[i].type, entries[i].type);
        EXPECT_EQ(after->Entries()[i].offset, entries[i].offset);
        EXPECT_EQ(after->Entries()[i].numStyle, entries[i].numStyle);
    }
}

TEST_F(RecordTest, TheSharedNameIndexAnswersForTheTextABufferHoldsAtEachLookUp)
{
    TFormatHandler format("Recent");
    ASSERT_EQ(format.AddField("alpha", Item(3, "1"), false), 1);
    ASSERT_EQ(format.AddField("ALPHA", Item(3, "2"), false), 2);
    ASSERT_EQ(format.AddField("beta", Item(3, "3"), false), 3);
    const auto index = FieldNameIndex::Of(format.GetFormatHandle());
    // One buffer, its text changed between look-ups (the first of two names alike
    // but for case wins, whichever is asked).
    char text[8] = {};
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, short>>{{"beta", 3},
                                                                                          {"beta", 3},
                                                                                          {"alpha", 1},
                                                                                          {"ALPHA", 1},
                                                                                          {"ALPHA", 1},
                                                                                          {"bet", 0},
                                                                                          {"BETA", 3},
                                                                                          {"beta", 3},
                                                                                          {"gamma", 0},
                                                                                          {"beta", 3},
                                                                                          {"", 0}})
    {
        std::strcpy(text, name);
        EXPECT_EQ(index->Find(text), field) << name;
        EXPECT_EQ(format.GetFieldIndex(name), field) << name;
    }
}

TEST_F(RecordTest, DeletingTheFirstFieldShiftsTheOthersAndTheLastMovesNothing)
{
    TFormatHandler format("Three");
    format.AddField("Count", Item(1, "4"), false); // 4-byte slot
    format.AddField("Label", Item(4, "four"), false);
    format.AddField("Size", Item(3, "2.5", 1, 1), false);
    Handle object = drawing.CreateObject(kGroupNode, layer1);
    Handle record = format.AttachRecordToObject(object);
    ASSERT_NE(record, nullptr);
    // Count's 4-byte slot sits at 0, so Label's slot starts at 4 and Size's at 8.
    EXPECT_EQ(format.GetFieldOffset(2), 4);
    EXPECT_EQ(format.GetFieldOffset(3), 8);

    // Deleting the first field moves Label to 0 and Size to 4, and the attached record's values
    // move with them.
    ASSERT_TRUE(format.DeleteField(1));
    EXPECT_EQ(format.GetNumOfFields(), 2);
    TXString name;
    format.GetNameOfField(1, name);
    EXPECT_EQ(name, "Label");
    EXPECT_EQ(format.GetFieldOffset(1), 0);
    EXPECT_EQ(format.GetFieldOffset(2), 4);
    EXPECT_EQ(ValueOf(record, 1), "four");
    EXPECT_EQ(ValueOf(record, 2), "2.5");

    ASSERT_TRUE(format.DeleteField(2));
    EXPECT_EQ(format.GetNumOfFields(), 1);
    EXPECT_EQ(format.GetFieldOffset(1), 0);
    EXPECT_EQ(ValueOf(record, 1), "four");
    // Deleting the last field moves nothing; one entry is left, so the format is 52 + 70 bytes on
    // version 17.
    EXPECT_EQ(TSmartFormat(format.GetFormatHandle()).SizeOf(), 52 + 70);
    // Deleting past the last field, or index 0, fails.
    EXPECT_FALSE(format.DeleteField(2));
    EXPECT_FALSE(format.DeleteField(0));
}

// ---- The two forms ----

TEST_F(RecordTest, ExpandAndCompactRoundTrip)
{
    TFormatHandler format("Texts");
    format.AddField("A", Item(4, ""), false);
    format.AddField("N", Item(1, "9"), false);
    format.AddField("B", Item(4, ""), false);
    format.AddField("C", Item(4, ""), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    TRecordHandler handler(record);
    ASSERT_TRUE(handler.SetFieldObject(3, Item(4, "abc")));
    ASSERT_TRUE(handler.SetFieldObject(4, Item(4, "defg")));

    // On version 17 field bytes begin at 46, and the four fields take a 4-byte slot each, 16 bytes
    // in all.
    const int first = 46;
    const int area = 16;                      // four 4-byte slots
    // Zeroing field A's whole slot gives a text of length 0 at offset 0, which expanding treats as
    // no text at all.
    WriteAt<uint32_t>(*record, first + 0, 0); // a text of length 0 at offset 0: none at all
    const TSmartFormat layout(format.GetFormatHandle());
    // Expanding replaces each text slot with a handle (null for field A), cuts the block to first
    // + area and leaves the record locked.
    ASSERT_TRUE(ExpandRecord(record, layout));
    EXPECT_EQ(HandleSize(record), first + area);
    EXPECT_EQ(SlotHandle(*record + first), nullptr);
    Handle b = SlotHandle(*record + first + 8);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(HandleSize(b), 3);
    EXPECT_EQ(std::memcmp(*b, "abc", 3), 0);
    EXPECT_TRUE(host.Memory().IsLocked(record));

    // Compacting disposes the text handles, unlocks the record and writes each text back as a
    // length and offset pair.
    ASSERT_TRUE(CompactRecord(record, layout));
    EXPECT_FALSE(host.Memory().IsLocked(record));
    EXPECT_FALSE(host.Memory().IsHandle(b));
    const int c = area;
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 0), 0); // the absent text: length 0 at the cursor
    // The absent text gets length 0 at the cursor, 16, where the text area starts; "abc" is placed
    // at 16 and "defg" at 20, four bytes on.
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 2), c);
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 8), 3);
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 10), c);
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 12), 4);
    EXPECT_EQ(ReadAt<uint16_t>(*record, first + 14), c + 4);
    // The block is 46 + 16 + 8 = 70 bytes: the slots, then "abc", a NUL and "defg".
    EXPECT_EQ(HandleSize(record), first + c + 8);
    EXPECT_EQ(std::memcmp(*record + first + c, "abc\0defg", 8), 0);
    EXPECT_EQ(ValueOf(record, 1), "");
    EXPECT_EQ(ValueOf(record, 2), "9");
    EXPECT_EQ(ValueOf(record, 4), "defg");
}

TEST_F(RecordTest, CompactingThatCannotGrowChangesNothingAndKeepsTheText)
{
    TFormatHandler format("Grow");
    format.AddField("N", Item(1, "1"), false);
    format.AddField("T", Item(4, "short"), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    TRecordHandler handler(record);
    const int32_t size = HandleSize(record);
    const std::vector<char> before(*record, *record + size);

    // Limiting allocation to the record's present size stops it from growing, so the longer text
    // must be refused and every byte left as it was.
    host.Memory().SetAllocationLimit(static_cast<std::size_t>(size));
    EXPECT_FALSE(handler.SetFieldObject(2, Item(4, "a text that needs more room")));
    host.Memory().ClearAllocationLimit();
    EXPECT_EQ(ValueOf(record, 2), "short");
    ASSERT_EQ(HandleSize(record), size);
    EXPECT_EQ(std::vector<char>(*record, *record + size), before);

    // The working form stays whole when compacting itself cannot grow.
    const TSmartFormat layout(format.GetFormatHandle());
    ASSERT_TRUE(ExpandRecord(record, layout));
    const int32_t expanded = HandleSize(record);
    // Field T's slot sits at 46 + 4, after field N's 4-byte slot.
    Handle text = SlotHandle(*record + 46 + 4);
    // When compacting cannot grow the block, the expanded form, its size and the text handle must
    // stay as they were, so a later compaction still succeeds.
    host.Memory().SetAllocationLimit(static_cast<std::size_t>(expanded));
    EXPECT_FALSE(CompactRecord(record, layout));
    host.Memory().ClearAllocationLimit();
    EXPECT_EQ(HandleSize(record), expanded);
    EXPECT_EQ(SlotHandle(*record + 46 + 4), text);
    EXPECT_TRUE(host.Memory().IsHandle(text));
    ASSERT_TRUE(CompactRecord(record, layout));
    EXPECT_EQ(ValueOf(record, 2), "short");
}

TEST_F(RecordTest, ATextOutsideItsBlockIsNotRead)
{
    TFormatHandler format("Bounds");
    format.AddField("T", Item(4, "kept"), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    TRecordHandler handler(record);
    const int32_t size = HandleSize(record);
    struct Slot
    {
        uint16_t length;
        uint16_t offset;
    };
    // Three bad slots: an offset far past the block, a length of 0xFFFF, and a length equal to the
    // whole block; each read must fail and leave the item's text alone.
    for (Slot bad : {Slot{4, 0x7FFF}, Slot{0xFFFF, 4}, Slot{static_cast<uint16_t>(size), 4}})
    {
        WriteAt<uint16_t>(*record, 46, bad.length);
        WriteAt<uint16_t>(*record, 48, bad.offset);
        TRecordItem item(4);
        item.SetFieldValue("untouched", 9);
        EXPECT_FALSE(handler.GetFieldObject(1, item));
        EXPECT_EQ(Text(item), "untouched");
    }
    // Expanding such a record gives the text an empty handle.
    ASSERT_TRUE(ExpandRecord(record, TSmartFormat(format.GetFormatHandle())));
    // Expanding a slot whose text lies outside the block gives it an empty handle, which compacts
    // back to an empty text.
    EXPECT_EQ(HandleSize(SlotHandle(*record + 46)), 0);
    ASSERT_TRUE(CompactRecord(record, TSmartFormat(format.GetFormatHandle())));
    EXPECT_EQ(ValueOf(record, 1), "");
}

// A batch of field writes leaves the record byte for byte, the format's number
// styles and the refusals as the single writes in turn do: values and texts,
// a field written twice, unknown fields, an item of another type. A batch placed
// by the format's index its caller holds writes the same.
TEST_F(RecordTest, ABatchOfFieldWritesWritesAsSingleWritesInTurn)
{
    // The writes include two unknown fields (9 and 0), a real item sent to text field 2, and field
    // 2 written twice, the last write being the one kept.
    const std::vector<std::pair<short, TRecordItem>> writes = {{2, Item(4, "hello")},
                                                               {1, Item(1, "12", 3, 2)},
                                                               {3, Item(3, "2.5", 2, 3)},
                                                               {9, Item(1, "1")},
                                                               {0, Item(1, "1")},
                                                               {2, Item(3, "1.5")},
                                                               {4, Item(4, "a note", 1, 0)},
                                                               {2, Item(4, "again", 4)}};
    std::vector<Handle> formats, records;
    // Three identical formats and records: one written a field at a time, one in a batch, one in a
    // batch with the format handle and the format's name index supplied.
    for (const char* name : {"InTurn", "Batched", "Indexed"})
    {
        TFormatHandler format(name);
        format.AddField("Count", Item(1, "4"), false);
        format.AddField("Label", Item(4, "four"), false);
        format.AddField("Size", Item(3, "2", 1, 1), false);
        format.AddField("Note", Item(4, ""), false);
        formats.push_back(format.GetFormatHandle());
        records.push_back(format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1)));
        ASSERT_NE(records.back(), nullptr);
    }
    std::vector<bool> inTurn;
    TRecordHandler single(records[0]);
    for (const auto& [index, item] : writes)
        inTurn.push_back(single.SetFieldObject(index, item));
    std::vector<short> indexes;
    std::vector<TRecordItem> items;
    for (const auto& [index, item] : writes)
    {
        indexes.push_back(index);
        items.push_back(item);
    }
    const std::unique_ptr<bool[]> batched(new bool[writes.size()]);
    TRecordHandler(records[1]).SetFieldObjects(indexes.data(), items.data(), writes.size(), batched.get());
    const std::unique_ptr<bool[]> indexed(new bool[writes.size()]);
    TRecordHandler(records[2], formats[2])
        .SetFieldObjects(*FieldNameIndex::Of(formats[2]), indexes.data(), items.data(), writes.size(),
                         indexed.get());
    for (std::size_t i = 0; i < writes.size(); ++i)
    {
        EXPECT_EQ(batched[i], inTurn[i]) << i;
        EXPECT_EQ(indexed[i], inTurn[i]) << i;
    }
    // The single write is a batch of one too: what both wrote is checked on its own.
    EXPECT_EQ(inTurn, (std::vector<bool>{true, true, true, false, false, false, true, true}));
    // Numbers read back in the styles their writes set (fixed, 2 places; scientific, 3).
    EXPECT_EQ(ValueOf(records[1], 1), "12.00");
    EXPECT_EQ(ValueOf(records[1], 2), "again");
    EXPECT_EQ(ValueOf(records[1], 3), "2.500e+00");
    EXPECT_EQ(ValueOf(records[1], 4), "a note");
    // Only bytes from the first field byte on are compared, since each record's header holds its
    // own identity.
    const auto fieldBytes = [](Handle record)
    {
        const int32_t first = TSmartRecord(record).OffsetOfFirstByte();
        return std::string(*record + first, static_cast<std::size_t>(HandleSize(record) - first));
    };
    for (std::size_t k : {1, 2})
    {
        EXPECT_EQ(fieldBytes(records[k]), fieldBytes(records[0])) << k;
        for (short i = 1; i <= 4; ++i)
            EXPECT_EQ(TSmartFormat(formats[k]).GetFieldNumStyle(i),
                      TSmartFormat(formats[0]).GetFieldNumStyle(i))
                << k << " " << i;
    }
    // The stored number style packs the style in the low byte and the accuracy in the high byte: 3
    // | 2 << 8 is 515.
    EXPECT_EQ(TSmartFormat(formats[1]).GetFieldNumStyle(1), 3 | 2 << 8);
}

// Writing texts straight into the stored form leaves every byte as expanding,
// putting the texts into their slots and compacting leaves it.
TEST_F(RecordTest, StoredTextWritesMatchTheWorkingFormRoundTrip)
{
    struct Write
    {
        short index;
        std::string text;
    };
    struct Case
    {
        const char* name;
        std::vector<Write> writes;
    };
    const std::string longText(300, 'L');
    // Each case starts from fresh records, one for the direct path and one for the expand, replace
    // and compact round trip.
    const Case cases[] = {
        {"nothing written", {}},
        {"a longer text", {{3, "a longer text"}}},
        {"a shorter, even text", {{4, "ab"}}},
        {"an empty text", {{3, ""}}},
        {"the absent text", {{1, "was none"}}},
        {"the text outside its block", {{5, "back inside"}}},
        {"several, the last write of a field winning", {{1, "x"}, {4, longText}, {1, "zzz"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TFormatHandler format("Direct");
        format.AddField("A", Item(4, ""), false);
        format.AddField("N", Item(1, "9"), false);
        format.AddField("B", Item(4, "odd"), false);
        format.AddField("C", Item(4, "even"), false);
        format.AddField("D", Item(4, "lost"), false);
        std::vector<Handle> records;
        for (Handle l : {layer1, layer2})
        {
            Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, l));
            // Field A starts with no text at all, and field D's slot points far past the block.
            WriteAt<uint32_t>(*record, 46 + 0, 0);       // field A: no text at all
            WriteAt<uint16_t>(*record, 46 + 18, 0x7FFF); // field D: a text beyond the block
            records.push_back(record);
        }
        const TSmartFormat layout(format.GetFormatHandle());

        // The direct path writes the texts into records[0] without expanding it.
        std::vector<StoredTextWrite> writes;
        for (const Write& w : c.writes)
            writes.push_back({w.index, w.text.data(), static_cast<uint32_t>(w.text.size())});
        ASSERT_TRUE(WriteStoredTexts(records[0], layout, writes.data(), writes.size()));

        // The round trip on records[1] expands it, gives each written field a new handle in place
        // of any old one, then compacts.
        ASSERT_TRUE(ExpandRecord(records[1], layout));
        for (const Write& w : c.writes)
        {
            char* slot = *records[1] + 46 + layout.GetFieldOffset(w.index);
            Handle text = nullptr;
            HX_PointerToHandle(cbp(), w.text.data(), text, static_cast<int32_t>(w.text.size()));
            ASSERT_NE(text, nullptr);
            if (Handle old = SlotHandle(slot)) HX_DisposeHandle(cbp(), old);
            ASSERT_TRUE(SetSlotHandle(slot, text));
        }
        ASSERT_TRUE(CompactRecord(records[1], layout));

        // From the first byte on: the headers hold each record's own identity.
        const std::vector<char> direct(*records[0] + 46, *records[0] + HandleSize(records[0]));
        const std::vector<char> roundTrip(*records[1] + 46, *records[1] + HandleSize(records[1]));
        EXPECT_EQ(direct, roundTrip);
        // The direct path leaves the record unlocked.
        EXPECT_FALSE(host.Memory().IsLocked(records[0]));
    }
}

TEST_F(RecordTest, StoredTextWritesThatCannotBeMadeChangeNothing)
{
    TFormatHandler format("Refused");
    format.AddField("T", Item(4, "kept"), false);
    format.AddField("N", Item(1, "5"), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    const TSmartFormat layout(format.GetFormatHandle());
    const std::vector<char> before(*record, *record + HandleSize(record));
    const std::string tooLong(0x10000, 'x');
    struct Case
    {
        const char* name;
        StoredTextWrite write;
        std::size_t allocationLimit;
    };
    // Refused cases: a number field, index 0, an index past the last, a text of 0x10000 bytes that
    // cannot fit a 16-bit length, and a block capped at its present size.
    const Case cases[] = {
        {"a number field", {2, "1", 1}, 0},
        {"field 0", {0, "1", 1}, 0},
        {"a field past the last", {3, "1", 1}, 0},
        {"a text past 16 bits", {1, tooLong.data(), static_cast<uint32_t>(tooLong.size())}, 0},
        {"a block that cannot grow", {1, "a text that needs more room", 27}, before.size()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The limit is set only for the case that needs it and cleared after each write, so one
        // case cannot starve the next.
        if (c.allocationLimit != 0) host.Memory().SetAllocationLimit(c.allocationLimit);
        EXPECT_FALSE(WriteStoredTexts(record, layout, &c.write, 1));
        host.Memory().ClearAllocationLimit();
        EXPECT_EQ(std::vector<char>(*record, *record + HandleSize(record)), before);
    }
    EXPECT_EQ(ValueOf(record, 1), "kept");
}

// ---- Records in the drawing ----

TEST_F(RecordTest, FieldValuesOfEveryTypeSurviveAddingAndDeletingFieldsAcrossTheDrawing)
{
    struct Field
    {
        int32_t type;
        const char* initial; // as text, also the default
        const char* shown;
        uint8_t numStyle;
        uint8_t accuracy;
    };
    // Seventeen field types with their text and how it reads back; the real with style 1 and
    // accuracy 2 shows "2.50".
    const std::vector<Field> fields = {
        {1, "42", "42", 0, 0},        {2, "yes", "true", 0, 0},  {3, "2.5", "2.50", 1, 2},
        {4, "text", "text", 0, 0},    {7, "12.5", "12.5", 0, 0}, {8, "popup", "popup", 0, 0},
        {9, "nine", "nine", 0, 0},    {10, "3", "3", 0, 0},      {11, "0.25", "0.25", 0, 0},
        {14, "", "", 0, 0},           {16, "-17", "-17", 0, 0},  {17, "5, 7", "5, 7", 0, 0},
        {18, "class", "class", 0, 0}, {19, "odd", "odd", 0, 0},  {20, "45", "45", 0, 0},
        {21, "2.5", "2.5", 0, 0},     {22, "0.5", "0.5", 0, 0},
    };
    TFormatHandler format("Everything");
    // Each field is named "F" followed by its type, which the deletion below looks up by name.
    for (const Field& f : fields)
        ASSERT_NE(format.AddField((TXString("F") << f.type), Item(f.type, f.initial, f.numStyle, f.accuracy),
                                  false),
                  0);

    // Records on two layers, on the drawing header, on a material in the format
    // container and on a viewport's auxiliary object.
    Handle header = drawing.Header();
    Handle viewport = drawing.CreateObject(StandIn::kViewportNode, layer2);
    const std::vector<Handle> carriers = {
        drawing.CreateObject(kGroupNode, layer1),
        drawing.CreateObject(kGroupNode, drawing.CreateObject(kGroupNode, layer2)),
        drawing.CreateAuxObject(123, header),
        drawing.CreateObject(StandIn::kMaterialNode, drawing.FormatContainer()),
        drawing.CreateAuxObject(123, viewport),
    };
    std::vector<Handle> records;
    for (Handle carrier : carriers)
        records.push_back(format.AttachRecordToObject(carrier));
    for (Handle record : records)
        ASSERT_NE(record, nullptr);
    // Attaching again to the same object returns its existing record.
    EXPECT_EQ(format.AttachRecordToObject(carriers[0]), records[0]); // one per object
    ASSERT_TRUE(TRecordHandler(records[1]).SetFieldObject(4, Item(4, "changed on layer 2")));

    // The added field takes index 18, one past the 17 fields, and every record takes its default.
    EXPECT_EQ(format.AddField("Added", Item(4, "new default"), true), static_cast<short>(fields.size() + 1));
    ASSERT_TRUE(format.DeleteField(format.GetFieldIndex("F9")));

    std::vector<Handle> all = records;
    all.push_back(format.DefaultRecord());
    for (Handle record : all)
    {
        TRecordHandler handler(record);
        // After one field added and one deleted, every record, the default one included, still has
        // 17 fields.
        ASSERT_EQ(handler.GetNumOfFields(), static_cast<short>(fields.size())) << "record " << record;
        short index = 1;
        for (const Field& f : fields)
        {
            // F9 was deleted, so its row is skipped and the index does not advance.
            if (f.type == 9) continue;
            const std::string expected =
                (record == records[1] && f.type == 4) ? "changed on layer 2" : f.shown;
            EXPECT_EQ(ValueOf(record, index), expected) << "type " << f.type;
            ++index;
        }
        EXPECT_EQ(ValueOf(record, index), "new default");
    }
}

TEST_F(RecordTest, ATextWhoseHandleCannotBeMadeLeavesTheRecordWhole)
{
    TFormatHandler format("Pressed");
    format.AddField("N", Item(1, "1"), false);
    format.AddField("T", Item(4, "short"), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    TRecordHandler handler(record);
    const int32_t size = HandleSize(record);
    const std::vector<char> before(*record, *record + size);

    // Neither the new text nor the record at its present size can be allocated.
    host.Memory().SetAllocationLimit(static_cast<std::size_t>(size - 1));
    EXPECT_FALSE(handler.SetFieldObject(2, Item(4, std::string(100, 'L').c_str())));
    host.Memory().ClearAllocationLimit();
    EXPECT_EQ(ValueOf(record, 1), "1");
    EXPECT_EQ(ValueOf(record, 2), "short");
    ASSERT_EQ(HandleSize(record), size);
    EXPECT_EQ(std::vector<char>(*record, *record + size), before);
}

TEST_F(RecordTest, DeletingAFieldConvertsEveryRecordOfTheFormat)
{
    TFormatHandler format("Twice");
    format.AddField("Gone", Item(4, "gone"), false);
    format.AddField("Kept", Item(4, "kept"), false);
    Handle object = drawing.CreateObject(kGroupNode, layer1);
    Handle first = format.AttachRecordToObject(object);
    // A second record of the same format on the same object.
    auto second = reinterpret_cast<Handle>(HX_DuplicateObject(cbp(), format.DefaultRecord()));
    HX_AttachAuxObject(cbp(), second, object);
    TRecordHandler(second).SetFieldObject(2, Item(4, "second"));
    Handle onHeader = format.AttachRecordToObject(drawing.CreateAuxObject(123, drawing.Header()));
    int32_t count = 0;
    format.CountExistingRecords(count);
    EXPECT_EQ(count, 2);

    ASSERT_TRUE(format.DeleteField(1));
    EXPECT_EQ(ValueOf(first, 1), "kept");
    EXPECT_EQ(ValueOf(second, 1), "second");
    EXPECT_EQ(ValueOf(onHeader, 1), "kept");
    // After the deletion this record is 46 + 4 + 6 bytes: one 4-byte slot and the 6 characters of
    // "second".
    EXPECT_EQ(HandleSize(second), 46 + 4 + 6);
}

TEST_F(RecordTest, AddingAFieldThatARecordCannotTakeIsReported)
{
    TFormatHandler format("Full");
    format.AddField("A", Item(1, "1"), false);
    Handle record = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    // The default record cannot grow: the field is not added.
    host.Memory().SetAllocationLimit(static_cast<std::size_t>(HandleSize(format.DefaultRecord())));
    EXPECT_EQ(format.AddField("B", Item(3, "1"), true), 0);
    host.Memory().ClearAllocationLimit();
    EXPECT_EQ(format.GetNumOfFields(), 1);
    EXPECT_EQ(ValueOf(record, 1), "1");
    EXPECT_EQ(ValueOf(format.DefaultRecord(), 1), "1");
}

// A record whose text is longer than the host will allocate cannot be expanded
// or grown, while the default record and a short record can.
TEST_F(RecordTest, AFieldThatOneRecordCannotTakeLeavesFormatAndEveryRecordAsTheyWere)
{
    TFormatHandler format("Unequal");
    format.AddField("T", Item(4, "short"), false);
    Handle small = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    Handle large = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer2));
    const std::string longText(2000, 'L');
    ASSERT_TRUE(TRecordHandler(large).SetFieldObject(1, Item(4, longText.c_str())));
    const std::vector<Handle> records = {format.DefaultRecord(), small, large};
    std::vector<std::vector<char>> before;
    for (Handle record : records)
        before.emplace_back(*record, *record + HandleSize(record));

    // The 2000-character text exceeds the 1000-byte cap, so the large record cannot take the new
    // field and no record or format may change.
    host.Memory().SetAllocationLimit(1000);
    EXPECT_EQ(format.AddField("N", Item(1, "7"), true), 0);
    host.Memory().ClearAllocationLimit();
    EXPECT_EQ(format.GetNumOfFields(), 1);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<char> after(*records[i], *records[i] + HandleSize(records[i]));
        EXPECT_EQ(after, before[i]);
        // No record has a second field, so each read of it answers "<unread>".
        EXPECT_EQ(ValueOf(records[i], 2), "<unread>");
    }
    EXPECT_EQ(ValueOf(large, 1), longText);

    // With the memory back every record takes the field.
    ASSERT_EQ(format.AddField("N", Item(1, "7"), true), 2);
    for (Handle record : records)
        EXPECT_EQ(ValueOf(record, 2), "7");
}

TEST_F(RecordTest, DeletingAFieldConvertsARecordTooLargeToExpand)
{
    TFormatHandler format("Shrinking");
    format.AddField("Gone", Item(4, "gone"), false);
    format.AddField("Kept", Item(4, "kept"), false);
    format.AddField("N", Item(1, "5"), false);
    Handle small = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    Handle large = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer2));
    const std::string longText(2000, 'L');
    ASSERT_TRUE(TRecordHandler(large).SetFieldObject(2, Item(4, longText.c_str())));

    // Deleting needs no more host memory than the records hold.
    host.Memory().SetAllocationLimit(1000);
    EXPECT_TRUE(format.DeleteField(1));
    host.Memory().ClearAllocationLimit();
    ASSERT_EQ(format.GetNumOfFields(), 2);
    struct Case
    {
        Handle record;
        const char* kept;
    };
    for (const Case& c :
         {Case{format.DefaultRecord(), "kept"}, Case{small, "kept"}, Case{large, longText.c_str()}})
    {
        EXPECT_EQ(ValueOf(c.record, 1), c.kept);
        EXPECT_EQ(ValueOf(c.record, 2), "5");
    }
}

TEST_F(RecordTest, RecordsAttachRemoveAndCompare)
{
    TFormatHandler format("Pairs");
    format.AddField("I", Item(1, "1"), false);
    format.AddField("D", Item(3, "0.1"), false);
    format.AddField("T", Item(4, "same"), false);
    Handle a = format.AttachRecordToObject(drawing.CreateObject(kGroupNode, layer1));
    Handle object = drawing.CreateObject(kGroupNode, layer2);
    Handle b = format.AttachRecordToObject(object);
    EXPECT_TRUE(TRecordHandler::RecordsEqual(a, b));
    TRecordItem nearly(3);
    // A relative difference of 1e-14 in a real still compares equal, while a text differing only
    // in case does not.
    nearly.SetFieldValue(0.1 * (1 + 1e-14));
    TRecordHandler(b).SetFieldObject(2, nearly);
    EXPECT_TRUE(TRecordHandler::RecordsEqual(a, b));
    TRecordHandler(b).SetFieldObject(3, Item(4, "samE"));
    EXPECT_FALSE(TRecordHandler::RecordsEqual(a, b));

    // Byte-swapped integers compare after swapping.
    TRecordHandler(b).SetFieldObject(3, Item(4, "same"));
    TRecordItem swapped(1);
    // 0x01000000 is 1 with its four bytes reversed; reading field 1 with the swap flag set shows
    // "1".
    swapped.SetFieldValue(int32_t{0x01000000});
    TRecordHandler(b).SetFieldObject(1, swapped);
    EXPECT_FALSE(TRecordHandler(a).RecordsEqual(b, false));
    TRecordItem readSwapped(1);
    ASSERT_TRUE(TRecordHandler(b).GetFieldObject(1, readSwapped, true));
    EXPECT_EQ(Text(readSwapped), "1");

    // Removing the record from the object takes it out of the drawing and leaves one record of the
    // format.
    format.RemoveRecordFromObject(object);
    EXPECT_FALSE(drawing.Contains(b));
    int32_t count = -1;
    format.CountExistingRecords(count);
    EXPECT_EQ(count, 1);
}

TEST_F(RecordTest, FormatsByNameTakeAFreeNameBesideOtherObjects)
{
    TFormatHandler first("Door");
    // Format names are found without regard to case, so "door" finds "Door".
    TFormatHandler again("door");
    EXPECT_EQ(again.GetFormatHandle(), first.GetFormatHandle());
    EXPECT_NE(HX_ParentObject(cbp(), first.GetFormatHandle()), 0);
    EXPECT_EQ(ReadAt<uint8_t>(*first.DefaultRecord(), 13), 48);
    EXPECT_EQ(TSmartRecord(first.DefaultRecord()).FormatUsed(),
              TSmartFormat(first.GetFormatHandle()).GetFormatReference());

    Handle group = drawing.CreateObject(kGroupNode, layer1);
    drawing.SetName(group, "Window");
    drawing.SetName(drawing.CreateObject(kGroupNode, layer1), "Window-1");
    // "Window" and "Window-1" are taken by other objects, so the new format is named "Window-2".
    EXPECT_EQ(TFormatHandler("Window").GetNameOfFormat(), "Window-2");

    // A name at the limit keeps its number.
    const std::string long63(63, 'x');
    drawing.SetName(drawing.CreateObject(kGroupNode, layer1), long63);
    TXString name = TFormatHandler(long63.c_str()).GetNameOfFormat();
    // Built in place: GCC 12 warns falsely (array-bounds) on string(n, c) + "...".
    const std::string expected = std::string(61, 'x').append("-1");
    EXPECT_EQ(name, expected.c_str());
}

TEST_F(RecordTest, ALongFormatNameFindsTheFormatItNamed)
{
    const std::string common(63, 'n');
    // Names beyond 63 characters are cut to the common 63-character prefix, so all three find the
    // format created first.
    const std::string names[] = {common + "-first", common + "-second", common};
    TFormatHandler first(names[0].c_str());
    ASSERT_NE(first.GetFormatHandle(), nullptr);
    EXPECT_EQ(first.GetNameOfFormat(), common.c_str());
    for (const std::string& name : names)
    {
        TFormatHandler again(name.c_str());
        EXPECT_EQ(again.GetFormatHandle(), first.GetFormatHandle()) << name;
    }
    int32_t formats = 0;
    // Walks every member of the format container to show only one format was made.
    for (Handle m = reinterpret_cast<Handle>(
             HX_FirstMemberObj(cbp(), AsObject(HX_FindAuxObject(cbp(), AsObject(HX_GetDrawingHeader(cbp())),
                                                                QXRecordNodes::kFormatContainerNode))));
         m != nullptr; m = reinterpret_cast<Handle>(HX_NextObject(cbp(), m)))
        ++formats;
    EXPECT_EQ(formats, 1);
}

TEST_F(RecordTest, HiddenFormatsHangOnTheHolderAndComeBack)
{
    TFormatHandler format("Secret");
    EXPECT_FALSE(format.IsHiddenFromUserInterface());
    format.HideFromUserInterface(true);
    EXPECT_TRUE(format.IsHiddenFromUserInterface());
    // Hiding moves the format under a 44-byte holder data object in the format container.
    Handle holder = drawing.FindDataObject(drawing.FormatContainer(), 0x48464D54);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(HandleSize(holder), 44);
    EXPECT_EQ(drawing.Owner(format.GetFormatHandle()), holder);

    TFormatHandler other("Other");
    other.HideFromUserInterface(true);
    format.HideFromUserInterface(false);
    EXPECT_EQ(drawing.Parent(format.GetFormatHandle()), drawing.FormatContainer());
    // The holder stays while any format hangs on it and is removed when the last one comes back.
    EXPECT_TRUE(drawing.Contains(holder)); // still holds the other one
    other.HideFromUserInterface(false);
    EXPECT_FALSE(drawing.Contains(holder));

    // A parametric format is hidden from the start and reports version 0 until set; a
    // non-parametric format reports -1.
    TFormatHandler parametric("Object", true);
    EXPECT_TRUE(parametric.IsParametric());
    EXPECT_TRUE(parametric.IsHiddenFromUserInterface());
    EXPECT_EQ(parametric.GetParametricVersion(), 0);
    parametric.SetParametricVersion(3);
    EXPECT_EQ(parametric.GetParametricVersion(), 3);
    EXPECT_EQ(format.GetParametricVersion(), -1);
}

TEST_F(RecordTest, DeletingTheFormatRemovesItFromTheDrawing)
{
    TFormatHandler format("Temporary");
    Handle h = format.GetFormatHandle();
    // Deleting the format removes it from the drawing and clears the handler, which then reports
    // no fields.
    format.DeleteFormat();
    EXPECT_FALSE(drawing.Contains(h));
    EXPECT_EQ(format.GetFormatHandle(), nullptr);
    EXPECT_EQ(format.GetNumOfFields(), 0);
}
} // namespace
