/*
 * Unit tests pin down the serializer's binary image and its tree of groups and values. The Fill
 * helper builds a nested tree. The Reverse helper turns an image into the one a writer of the
 * opposite byte order makes. With these, tests compare golden bytes, round trips, reversed images,
 * corrupt images and depth limits. As Reverse walks it, each group record is a 2-byte identifier,
 * then a 4-byte size covering the record and its children, then count-prefixed values ended by a
 * zero count, then child records. The later tests cover slot and lookup rules, value kinds and
 * their texts, text parsing, enumeration values and text-only values.
 */
#include "Framework/Tools/QXDataSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace QXFC::Tools;

namespace
{
using Bytes = std::vector<uint8_t>;

// Sizes a buffer with GetDataBytesCount and fills it with SaveDataInMemory; the expectation checks
// that the number of bytes written equals that size.
Bytes Image(const QXDataSerializer& s)
{
    Bytes image(s.GetDataBytesCount());
    EXPECT_EQ(s.SaveDataInMemory(image.data()), image.size());
    return image;
}

// Copies the value's raw bytes, GetBytesCount of them, so they can be compared with a golden
// vector.
Bytes BytesOf(const QXDataSerializerValue& v)
{
    return Bytes(v.GetBytes(), v.GetBytes() + v.GetBytesCount());
}

// A tree with nested groups, sparse slots and every kind of value.
void Fill(QXDataSerializer& s)
{
    QXDataSerializerContext& c = s.GetContext();
    QXDataSerializerGroup& root = s.GetRootGroup();
    root.AddValue(QXDataSerializerValue(c, 5L), QXDataSerializerGroup::kNextSlot, "kFive");
    root.AddValue(QXDataSerializerValue(c, short(-7)), 3); // slots 1 and 2 stay empty
    // After a binary round trip this child reads back named Gr1100, not Item.
    QXDataSerializerGroup* child = s.CreateChildDataGroup(0x1100, "Item");
    child->AddValue(QXDataSerializerValue(c, 1.5));
    child->AddValue(QXDataSerializerValue(c, TXString("hello")));
    const uint8_t raw[] = {0xDE, 0xAD, 0xBE};
    child->AddValue(QXDataSerializerValue(c, raw, 3));
    QXDataSerializerGroup* grandchild = child->CreateChildDataGroup(0x22);
    grandchild->AddValue(QXDataSerializerValue(c, static_cast<unsigned char>(200)));
    s.CreateChildDataGroup(7, "Empty");
}

// The image of `image` as a writer of the other byte order makes it: every header,
// count and the numbers of `numeric` values (sized 2, 4 or 8) reversed.
size_t Reverse(Bytes& image, size_t at)
{
    // Reverses the 2-byte identifier at the start of the record.
    std::reverse(image.begin() + at, image.begin() + at + 2);
    // The record size is read before its bytes are reversed, so it is taken in this process's
    // order and still bounds the walk over the children.
    uint32_t size;
    std::memcpy(&size, &image[at + 2], 4);
    std::reverse(image.begin() + at + 2, image.begin() + at + 6);
    size_t cursor = at + 6;
    for (;;)
    {
        // Each count is likewise read before reversal, so it still tells how many value bytes to
        // skip.
        uint32_t count;
        std::memcpy(&count, &image[cursor], 4);
        std::reverse(image.begin() + cursor, image.begin() + cursor + 4);
        cursor += 4;
        // A zero count is the end mark of the value list; child records follow it.
        if (count == 0) break;
        // Only 2-, 4- and 8-byte values are treated as numbers; values of other lengths, such as
        // the 6-byte text and 3-byte blob Fill adds, keep their byte order.
        if (count == 2 || count == 4 || count == 8)
            std::reverse(image.begin() + cursor, image.begin() + cursor + count);
        cursor += count;
    }
    // Recurses into each child record until the declared size is used up; each call returns the
    // child's size to advance the cursor.
    while (cursor < at + size)
        cursor += Reverse(image, cursor);
    return size;
}
} // namespace

TEST(QXDataSerializer, GoldenBytesOfTheEmptyRootAndOfOneLong)
{
    QXDataSerializer empty;
    EXPECT_STREQ(empty.GetRootGroup().GetName(), "MainGroup");
    EXPECT_EQ(empty.GetRootGroup().GetIdentifier(), 0);
    // Empty root: identifier 0 as bytes 0,0, size 10 lowest byte first, then the zero-count end
    // mark; 2 + 4 + 4 = 10.
    EXPECT_EQ(Image(empty), (Bytes{0, 0, 10, 0, 0, 0, 0, 0, 0, 0}));

    QXDataSerializer one("Layout");
    EXPECT_STREQ(one.GetRootGroup().GetName(), "Layout");
    one.GetRootGroup().AddValue(QXDataSerializerValue(one.GetContext(), 5L));
    // One long grows the record by a 4-byte count of 4 and the 4 bytes of 5: 10 + 8 = 18.
    EXPECT_EQ(Image(one), (Bytes{0, 0, 18, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(QXDataSerializer, RoundTripKeepsGroupsValuesAndSlotOrder)
{
    QXDataSerializer written;
    Fill(written);
    const Bytes image = Image(written);

    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    QXDataSerializerGroup& root = read.GetRootGroup();
    EXPECT_STREQ(root.GetName(), "MainGroup");
    ASSERT_EQ(root.GetSlotCount(), 2u); // the empty slots are not stored
    // The short stored at slot 3 now sits at slot 1, right after the long.
    EXPECT_EQ(static_cast<long>(root.GetValue(0)), 5);
    EXPECT_EQ(static_cast<short>(root.GetValue(1)), -7);
    // The read value in slot 1 is named Value1 after its position.
    EXPECT_STREQ(root.GetSlot(1)->GetName(), "Value1");

    QXDataSerializerGroup* child = read.FindChildDataGroup(0x1100);
    ASSERT_NE(child, nullptr);
    // The group name Item does not come back; the reader names the group from its identifier in
    // hex, Gr1100.
    EXPECT_STREQ(child->GetName(), "Gr1100");
    EXPECT_DOUBLE_EQ(static_cast<double>(child->GetValue(0)), 1.5);
    EXPECT_STREQ(static_cast<TXString>(child->GetValue(1)), "hello");
    EXPECT_EQ(BytesOf(child->GetValue(2)), (Bytes{0xDE, 0xAD, 0xBE}));
    // Raw bytes render as 0x followed by two upper-case hex digits per byte.
    EXPECT_STREQ(child->GetValue(2).GetValueAsString(), "0xDEADBE");
    QXDataSerializerGroup* grandchild = child->FindChildDataGroup(0x22);
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(grandchild->GetValue(0)), 200);
    QXDataSerializerGroup* empty = read.FindChildDataGroup(7);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetSlotCount(), 0u);
    // Writing the read tree gives the identical image, so the dropped empty slots and new names
    // change nothing the image holds.
    EXPECT_EQ(Image(read), image);
}

TEST(QXDataSerializer, ImageOfTheOtherByteOrderReadsBack)
{
    QXDataSerializer written;
    Fill(written);
    Bytes image = Image(written);
    // Starting at offset 0, the root record, Reverse recurses into every child.
    Reverse(image, 0);

    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    // State 0 records that the image was in the other byte order; an image in this process's order
    // gives 1, as the sizes test shows.
    EXPECT_EQ(read.GetContext().GetState(), 0);
    EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0)), 5);
    EXPECT_EQ(static_cast<short>(read.GetRootGroup().GetValue(1)), -7);
    QXDataSerializerGroup* child = read.FindChildDataGroup(0x1100);
    ASSERT_NE(child, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(child->GetValue(0)), 1.5);
    EXPECT_STREQ(static_cast<TXString>(child->GetValue(1)), "hello");
    ASSERT_NE(child->FindChildDataGroup(0x22), nullptr);
    EXPECT_NE(read.FindChildDataGroup(7), nullptr);
}

TEST(QXDataSerializer, ReaderRejectsCorruptImagesAndKeepsTheTree)
{
    QXDataSerializer written;
    Fill(written);
    const Bytes good = Image(written);

    struct Case
    {
        const char* what;
        Bytes image;
    };
    std::vector<Case> cases;
    // Four bytes cannot hold the 6-byte header.
    cases.push_back({"shorter than a header", {0, 0, 10, 0}});
    // The declared size of 20 exceeds the 10 bytes given.
    cases.push_back({"size past the buffer", {0, 0, 20, 0, 0, 0, 0, 0, 0, 0}});
    // Size 8 is less than the 6-byte header plus the 4-byte end mark.
    cases.push_back({"size without room for the end mark", {0, 0, 8, 0, 0, 0, 0, 0, 0, 0}});
    // Count 9 asks for nine value bytes, but only 4 of the 14 remain after the count.
    cases.push_back({"count past the record", {0, 0, 14, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 4}});
    // After the count of 1 and its byte 7, only 3 bytes are left where the next 4-byte count
    // should be.
    cases.push_back({"no end mark", {0, 0, 14, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0}});
    // Root of 14 bytes whose children's share is 4 bytes: less than a child header.
    cases.push_back({"child header cut short", {0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 10, 0}});
    // Root of 22 bytes with 12 left for children; the child declares 200.
    Bytes bigChild = {0, 0, 22, 0, 0, 0, 0, 0, 0, 0, 1, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    cases.push_back({"child larger than what is left", bigChild});
    // The child's header is complete but declares size 0, smaller than any record.
    cases.push_back({"child of zero size", {0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}});
    // Cutting the last 3 bytes leaves the root's declared size past the end of the buffer.
    Bytes truncated = good;
    truncated.resize(good.size() - 3);
    cases.push_back({"truncated image", truncated});

    for (const Case& c : cases)
    {
        QXDataSerializer s;
        // A value stored before the read lets each case check that a refused image leaves the
        // existing tree untouched.
        s.GetRootGroup().AddValue(QXDataSerializerValue(s.GetContext(), 42L), 0, "kept");
        EXPECT_FALSE(s.ReadDataFromMemory(c.image.data(), static_cast<uint32_t>(c.image.size()))) << c.what;
        EXPECT_EQ(static_cast<long>(s.GetRootGroup().GetValue(0, "kept")), 42) << c.what;
        // After a refused image the context state is -1, as in a serializer that has read nothing.
        EXPECT_EQ(s.GetContext().GetState(), -1) << c.what;
    }
    QXDataSerializer s;
    // A null buffer is refused even with a nonzero length.
    EXPECT_FALSE(s.ReadDataFromMemory(nullptr, 10));
}

TEST(QXDataSerializer, ChildRecordsOf64KiBAndMoreReadBack)
{
    QXDataSerializer written;
    // 70000 bytes exceed 65535, so the child's size only fits because the size field has 4 bytes.
    std::vector<uint8_t> big(70000, 0xAB);
    written.CreateChildDataGroup(3)->AddValue(
        QXDataSerializerValue(written.GetContext(), big.data(), static_cast<uint32_t>(big.size())));
    const Bytes image = Image(written);
    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    EXPECT_EQ(read.FindChildDataGroup(3)->GetValue(0).GetBytesCount(), 70000u);
}

TEST(QXDataSerializer, ValueWithoutBytesDoesNotEndTheList)
{
    QXDataSerializer written;
    QXDataSerializerGroup& root = written.GetRootGroup();
    root.AddValue(QXDataSerializerValue(written.GetContext(), nullptr, 0));
    root.AddValue(QXDataSerializerValue(written.GetContext(), 9L));
    written.CreateChildDataGroup(4);
    const Bytes image = Image(written);
    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    // The long comes back in slot 0, so the empty value leaves no slot, and neither the long nor
    // child 4 is lost.
    EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0)), 9);
    EXPECT_NE(read.FindChildDataGroup(4), nullptr);
}

TEST(QXDataSerializer, NestingBeyondTheLimitIsRefused)
{
    // Records of 10 bytes plus their children, nested deeper than the reader allows.
    const uint32_t depth = QXDataSerializer::kMaxImageDepth + 2;
    // Each record is 10 bytes: an identifier of zero, a 4-byte size and a 4-byte zero end mark,
    // followed directly by its only child.
    Bytes image(10 * depth, 0);
    for (uint32_t i = 0; i < depth; ++i)
    {
        // Record i declares itself plus all below it: with depth D, record 0 declares 10*D and the
        // innermost record 10.
        const uint32_t size = 10 * (depth - i);
        std::memcpy(&image[10 * i + 2], &size, 4);
    }
    QXDataSerializer s;
    EXPECT_FALSE(s.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
}

// The root's size tells the writer's order against the bytes given, whatever the
// size: the sizes whose two readings compare the other way round once were refused.
TEST(QXDataSerializer, ImagesOfEverySizeReadBackInBothOrders)
{
    const uint32_t sizes[] = {70000,   65536,   65792,    131072,   131328,  197120,
                              1048576, 1052672, 10485760, 16711936, 16776960};
    for (const uint32_t size : sizes)
        for (const bool reversed : {false, true})
        {
            // A long, then raw bytes that make the whole image `size` bytes.
            QXDataSerializer written;
            written.GetRootGroup().AddValue(QXDataSerializerValue(written.GetContext(), 7L));
            // Six header bytes, a 4-byte count and the 4-byte long, the raw value's 4-byte count
            // and the end mark make 22, so the raw bytes fill size - 22.
            Bytes raw(size - 22, 0x5A);
            written.GetRootGroup().AddValue(
                QXDataSerializerValue(written.GetContext(), raw.data(), static_cast<uint32_t>(raw.size())));
            Bytes image = Image(written);
            ASSERT_EQ(image.size(), size);
            // Reverse swaps the long but not the raw bytes, whose count is not 2, 4 or 8.
            if (reversed) Reverse(image, 0);

            QXDataSerializer read;
            ASSERT_TRUE(read.ReadDataFromMemory(image.data(), size)) << size << (reversed ? " reversed" : "");
            // State 1 reports an image in this process's byte order, 0 an image in the other
            // order.
            EXPECT_EQ(read.GetContext().GetState(), reversed ? 0 : 1) << size;
            EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0)), 7) << size;
            EXPECT_EQ(read.GetRootGroup().GetValue(1).GetBytesCount(), size - 22) << size;
        }
}

// What the writer writes, the reader reads: a tree nested deeper than the reader
// takes has no image, says why, and leaves the stored image alone.
TEST(QXDataSerializer, TreesNestedDeeperThanTheReaderTakesAreNotWritten)
{
    struct Case
    {
        uint32_t depth;
        bool written;
    };
    const Case cases[] = {{QXDataSerializer::kMaxImageDepth, true},
                          {QXDataSerializer::kMaxImageDepth + 1, false}};
    for (const Case& c : cases)
    {
        QXDataSerializer s;
        QXDataSerializerGroup* group = &s.GetRootGroup();
        // Each pass adds one level, so the tree has c.depth groups under the root, with the long
        // in the deepest.
        for (uint32_t i = 0; i < c.depth; ++i)
            group = group->CreateChildDataGroup(1);
        group->AddValue(QXDataSerializerValue(s.GetContext(), 5L));
        // A refused tree reports a byte count of 0.
        const uint32_t count = s.GetDataBytesCount();
        EXPECT_EQ(count != 0, c.written) << c.depth;
        // At least 16 bytes, filled with 0xEE, let the refused case show that SaveDataInMemory
        // wrote nothing.
        Bytes image(std::max<uint32_t>(count, 16), 0xEE);
        EXPECT_EQ(s.SaveDataInMemory(image.data()), count) << c.depth;
        // GetSaveRefusal holds the reason text and is empty after a successful save.
        EXPECT_EQ(s.GetSaveRefusal().IsEmpty(), c.written) << c.depth;
        if (!c.written)
        {
            EXPECT_EQ(image, Bytes(16, 0xEE)) << "nothing is written";
            EXPECT_NE(s.GetSaveRefusal().Find(0, "2000 levels"), -1) << s.GetSaveRefusal().GetCharPtr();
            continue;
        }
        QXDataSerializer read;
        EXPECT_TRUE(read.ReadDataFromMemory(image.data(), count)) << c.depth;
    }
}

TEST(QXDataSerializer, GroupLookupsAndSlots)
{
    QXDataSerializer s;
    QXDataSerializerContext& c = s.GetContext();
    QXDataSerializerGroup* x = s.CreateChildDataGroup(0x1200, "x");
    QXDataSerializerGroup* first = s.CreateChildDataGroup(0x1100, "Other");
    // Lookups match an identifier or a name, ignoring case; x was created first, so its name match
    // wins over the identifier match of first.
    EXPECT_EQ(s.FindChildDataGroup(0x1100, "X"), x); // a name match that comes first
    EXPECT_EQ(s.FindChildDataGroup(0x1100, nullptr), first);
    // GetChildGroup also matches by name, ignoring case, when no group has the identifier.
    EXPECT_EQ(s.GetRootGroup().GetChildGroup(0x9999, "other"), first);
    std::vector<QXDataSerializerGroup*> found;
    s.FindChildDataGroups(found, 0x1100, "x");
    // FindChildDataGroups collects every match in creation order, whether it matched by name or by
    // identifier.
    EXPECT_EQ(found, (std::vector<QXDataSerializerGroup*>{x, first}));

    QXDataSerializerGroup& g = *first;
    g.AddValue(QXDataSerializerValue(c, 1L), 5);
    // Adding at slot 5 of an empty group makes six slots, with 0 to 4 empty.
    EXPECT_EQ(g.GetSlotCount(), 6u);
    EXPECT_FALSE(g.GetSlot(0));
    // The value placed at slot 5 is named Value0, while the next value added without a slot goes
    // to slot 6 and is named Value6.
    EXPECT_STREQ(g.GetSlot(5)->GetName(), "Value0");
    g.AddValue(QXDataSerializerValue(c, 2L));
    EXPECT_STREQ(g.GetSlot(6)->GetName(), "Value6");
    g.AddValue(QXDataSerializerValue(c, 3L), 5, "kName"); // replaces
    // A name given to GetValue overrides the index: 0 with KNAME finds slot 5, ignoring case.
    EXPECT_EQ(static_cast<long>(g.GetValue(0, "KNAME")), 3);
    // Although slot 5 was stored as kName, the value GetValue returns carries no name.
    EXPECT_TRUE(g.GetValue(5).GetName().IsEmpty());
    // A missing slot reads as a value that converts to 0.
    EXPECT_EQ(static_cast<long>(g.GetValue(99)), 0);
    EXPECT_TRUE(g.HasValue(6));
    EXPECT_FALSE(g.HasValue(7));
    // With a name given, index 99 plays no part, and kName is matched ignoring case.
    EXPECT_TRUE(g.HasValue(99, "kname"));

    // ClearChildGroups drops every child of the root but keeps the root's own name.
    s.ClearChildGroups();
    EXPECT_EQ(s.GetRootGroup().GetChildCount(), 0u);
    EXPECT_STREQ(s.GetRootGroup().GetName(), "MainGroup");
}

TEST(QXDataSerializer, ValueKindsAndTheirTexts)
{
    QXDataSerializer s;
    QXDataSerializerContext& c = s.GetContext();
    struct Case
    {
        QXDataSerializerValue value;
        uint32_t count;
        const char* text;
    };
    // Each case pairs a value with its byte size and text: integers by width, a double printed
    // with six decimals, and text counted with its terminating zero.
    const Case cases[] = {
        {QXDataSerializerValue(c, static_cast<signed char>(-3)), 1, "-3"},
        {QXDataSerializerValue(c, static_cast<unsigned char>(250)), 1, "250"},
        {QXDataSerializerValue(c, short(-300)), 2, "-300"},
        {QXDataSerializerValue(c, static_cast<unsigned short>(60000)), 2, "60000"},
        {QXDataSerializerValue(c, -5L), 4, "-5"},
        {QXDataSerializerValue(c, 0x80000000UL), 4, "-2147483648"},
        {QXDataSerializerValue(c, 2.5), 8, "2.500000"},
        {QXDataSerializerValue(c, TXString("ab")), 3, "ab"},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(k.value.GetBytesCount(), k.count) << k.text;
        EXPECT_STREQ(k.value.GetValueAsString(), k.text);
    }
    // 0x80000000 reads back unsigned intact even though its text is the signed -2147483648.
    EXPECT_EQ(static_cast<unsigned long>(cases[5].value), 0x80000000UL);
    EXPECT_EQ(static_cast<unsigned short>(cases[3].value), 60000);
    // The same two bytes read as signed give 60000 - 65536 = -5536.
    EXPECT_EQ(static_cast<short>(cases[3].value), -5536);

    // A 1-character text reads as the 16-bit number of its character and zero.
    const QXDataSerializerValue a(c, TXString("A"));
    EXPECT_EQ(static_cast<long>(a), 0x41);

    unsigned char target[4] = {};
    // CopyInto writes the 4 bytes of -5 lowest byte first, so the first is 0xFB, in the golden
    // images' order.
    cases[4].value.CopyInto(target, 4);
    EXPECT_EQ(target[0], 0xFB);
    unsigned char small[1] = {7};
    // A 1-byte target is smaller than the 4-byte value, so CopyInto leaves it unchanged.
    cases[4].value.CopyInto(small, 1);
    EXPECT_EQ(small[0], 7);
}

TEST(QXDataSerializer, ValuesSetInThisProcessAreNeverSwapped)
{
    QXDataSerializer s;
    // 16777216 is 0x01000000; with its bytes reversed it would read as 1, so this shows that no
    // swap happens while the state is still -1.
    const QXDataSerializerValue big(s.GetContext(), 16777216L);
    EXPECT_EQ(static_cast<long>(big), 16777216);
    EXPECT_EQ(static_cast<double>(QXDataSerializerValue(s.GetContext(), 1e300)), 1e300);
    EXPECT_EQ(s.GetContext().GetState(), -1);
}

TEST(QXDataSerializer, SetValueAsStringInfersTheKind)
{
    QXDataSerializer s;
    struct Case
    {
        const char* text;
        Bytes bytes;
        const char* valueText;
    };
    // Parsing picks the kind. An integer becomes a 4-byte long and a decimal an 8-byte double. 0x
    // with hex digit pairs becomes raw bytes, and an odd last digit is dropped. Anything else,
    // exponents included, becomes text with its zero terminator. "+" parses as the long 0, and
    // "1.2.3" as the double 1.2 from its leading part. The empty string becomes a 1-byte text.
    const Case cases[] = {
        {"12", {12, 0, 0, 0}, "12"},
        {"-3.5", {0, 0, 0, 0, 0, 0, 0x0C, 0xC0}, "-3.500000"},
        {"0x0AFF", {0x0A, 0xFF}, "0x0AFF"},
        {"0xab", {0xAB}, "0xAB"},
        {"0xABC", {0xAB}, "0xAB"},
        {"0x", {}, "0x"},
        {"abc", {'a', 'b', 'c', 0}, "abc"},
        {"1e5", {'1', 'e', '5', 0}, "1e5"},
        {"+", {0, 0, 0, 0}, "0"},
        {"1.2.3", {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xF3, 0x3F}, "1.200000"},
        {"", {0}, ""},
    };
    for (const Case& k : cases)
    {
        QXDataSerializerValue v(s.GetContext(), 0L);
        v.SetValueAsString(k.text);
        EXPECT_EQ(BytesOf(v), k.bytes) << k.text;
        EXPECT_STREQ(v.GetValueAsString(), k.valueText) << k.text;
        // SetValueAsString leaves the value typed, never text-only.
        EXPECT_FALSE(v.IsTextOnly());
    }
}

TEST(QXDataSerializer, EnumerationValuesReadBackAsTheirChoice)
{
    QXDataSerializer s;
    QXDataSerializerContext& c = s.GetContext();
    // The trailing nullptr ends the list of choices; index 1 renders as the text Right.
    const QXDataSerializerValue right(c, 1UL, "Left", "Right", nullptr);
    EXPECT_STREQ(right.GetValueAsString(), "Right");
    EXPECT_EQ(right.GetEnumValues().size(), 2u);
    QXDataSerializerValue target(c, 0L);
    target.SetEnumValues("Left", "Right", nullptr);
    // Assigning to a value with the same choices keeps index 1 as the number.
    target = right;
    EXPECT_EQ(static_cast<long>(target), 1);

    const QXDataSerializerValue past(c, 2UL, "Left", "Right", nullptr);
    // An index past the choices still stores a 4-byte number and reads back as 2.
    EXPECT_EQ(past.GetBytesCount(), 4u);
    EXPECT_EQ(static_cast<unsigned long>(past), 2u);

    // Short choices: "A" is 2 bytes and "Up" 3, "Top" 4; they still read as their index.
    const QXDataSerializerValue a(c, 0UL, "A", "Up", "Top", nullptr);
    const QXDataSerializerValue top(c, 2UL, "A", "Up", "Top", nullptr);
    EXPECT_EQ(static_cast<long>(a), 0);
    EXPECT_EQ(static_cast<long>(top), 2);
    EXPECT_EQ(static_cast<unsigned short>(top), 2);
    // A number that happens to spell a choice's bytes is still the number.
    const QXDataSerializerValue sixtyFive(c, 65UL, "A", nullptr);
    EXPECT_EQ(static_cast<long>(sixtyFive), 65);

    const QXDataSerializerValue copy(right);
    // A copy keeps neither the choices nor the name.
    EXPECT_TRUE(copy.GetEnumValues().empty());
    EXPECT_TRUE(copy.GetName().IsEmpty());
}

TEST(QXDataSerializer, TextOnlyValuesReadFromTheirText)
{
    QXDataSerializer s;
    QXDataSerializerValue v(s.GetContext(), TXString("12"));
    // SetValueUnknownType marks the value text-only; number conversions then parse its text.
    v.SetValueUnknownType("12");
    EXPECT_TRUE(v.IsTextOnly());
    EXPECT_EQ(static_cast<long>(v), 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(v), 12.0);
    EXPECT_STREQ(static_cast<TXString>(v), "12");
}
