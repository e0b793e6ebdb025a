/*
 * Tests a variant value that holds one kind at a time (signed or unsigned integers of a set byte
 * width, double, bool, text, arrays, tagged buffers, handles and names) and converts between kinds
 * when read or written. Each fixture enters the module host and points gSDK at its SDK before the
 * test body runs, so every variant block comes from the host's allocator. The destructor then
 * checks that no block is still live and none was released twice, so every test is also a leak
 * check. The later tests show that a failed allocation, or no host at all, leaves a variant empty.
 */
#include "Framework/Base/QXVariant.h"

#include "Support/ModuleHost.h"

#include <cstring>
#include <string>

namespace
{
class QXVariantTest : public ModuleHostTest
{
protected:
    // gSDK has to be set before the body builds its first variant, because variants take their
    // blocks through it. The destructor clears it so that no later test sees this fixture's host.
    QXVariantTest()
    {
        Enter();
        gSDK = &host.SDK();
    }
    ~QXVariantTest() override
    {
        // Everything a test made is gone by now, and nothing was released twice.
        EXPECT_EQ(host.SDK().Blocks().Live(), 0u);
        EXPECT_EQ(host.SDK().Blocks().ForeignReleases(), 0u);
        gSDK = nullptr;
    }

    // Reads the variant through its text conversion and copies the characters into a std::string.
    // The comparison then does not depend on the temporary TXString, which dies at the end of the
    // full expression.
    static std::string Text(const QXVariant& v) { return v.GetTXString().GetCharPtr(); }
};

TEST_F(QXVariantTest, ConvertsThroughItsTextForm)
{
    QXVariant v;
    // Assigning an int32_t gives a four-byte signed value. The same value reads back as the text
    // "-5" and as the double -5.0.
    v = int32_t{-5};
    EXPECT_EQ(v.GetType(), kQXVariantSigned);
    EXPECT_EQ(v.GetBytesCount(), 4u);
    EXPECT_EQ(v.GetSint32(), -5);
    EXPECT_EQ(Text(v), "-5");
    EXPECT_EQ(v.GetDouble(), -5.0);

    // After this assignment the value holds a double. Its text has six decimals, and the integer
    // read of 2.5 gives 2.
    v = 2.5;
    EXPECT_EQ(Text(v), "2.500000");
    EXPECT_EQ(v.GetSint32(), 2);
    EXPECT_EQ(v.GetDouble(), 2.5);
    EXPECT_EQ(v.GetFloat(), 2.5f);

    // A setter keeps the kind the value already has: SetSint32 on a double stores 7.0 and the kind
    // stays double.
    v.SetSint32(7);
    EXPECT_EQ(v.GetType(), kQXVariantDouble);
    EXPECT_EQ(v.GetDouble(), 7.0);

    QXVariant b;
    b.SetBool(true);
    EXPECT_EQ(b.GetType(), kQXVariantBool);
    EXPECT_EQ(b.GetBytesCount(), 1u);
    EXPECT_TRUE(b.GetBool());
    EXPECT_EQ(Text(b), "1");
    // Each text is written into a bool variant, which stays bool. Any case of "true" or a non-zero
    // number reads as true, while "false", "0" and "yes" read as false.
    struct BoolText
    {
        const char* text;
        bool value;
    } texts[] = {{"TRUE", true}, {"tRuE", true},   {"0", false},
                 {"12", true},   {"false", false}, {"yes", false}};
    for (const BoolText& t : texts)
    {
        b.SetTXString(t.text);
        EXPECT_EQ(b.GetBool(), t.value) << t.text;
        EXPECT_EQ(b.GetType(), kQXVariantBool);
    }

    // Writing the text "-3" into an unsigned value reads back as 3, not as a wrapped 0xFFFFFFFD.
    // 4000000000 prints as an unsigned number, and a double given that value holds exactly 4e9.
    QXVariant u(uint32_t{10});
    u.SetTXString("-3");
    EXPECT_EQ(u.GetUint32(), 3u);
    u = uint32_t{4000000000u};
    EXPECT_EQ(Text(u), "4000000000");
    QXVariant d(1.5);
    d.SetUint32(4000000000u);
    EXPECT_EQ(d.GetDouble(), 4e9);

    // A C string makes a text kind. The integer readers stop at the point (42), GetDouble reads
    // 42.75, and SetSint8 on a text stores its digits.
    QXVariant text("42.75");
    EXPECT_EQ(text.GetType(), kQXVariantText);
    EXPECT_EQ(text.GetSint16(), 42);
    EXPECT_EQ(text.GetDouble(), 42.75);
    text.SetSint8(-9);
    EXPECT_EQ(Text(text), "-9");
    EXPECT_FALSE(QXVariant("nonsense").GetBool());
    EXPECT_EQ(QXVariant("99999999999999999999").GetSint32(), -1); // saturated, then cut
}

TEST_F(QXVariantTest, NarrowValuesKeepTheirSignWhenReadWider)
{
    // Each row gives one stored value and what each reader returns. Narrow signed values
    // sign-extend (char -1 reads as 0xFFFFFFFF) and unsigned ones zero-extend (200 stays 200).
    // Narrower readers keep only the low bits: -70000 is 0xFFFEEE90, its low 16 bits 0xEE90 read
    // as -4464 or 61072, and its low byte 0x90 reads as -112.
    struct Case
    {
        QXVariant value;
        int32_t sint32;
        uint32_t uint32;
        int16_t sint16;
        uint16_t uint16;
        int8_t sint8;
        const char* text;
    } cases[] = {
        {QXVariant(char(-1)), -1, 0xFFFFFFFFu, -1, 0xFFFF, -1, "-1"},
        {QXVariant(short(-300)), -300, 0xFFFFFED4u, -300, 0xFED4, -44, "-300"},
        {QXVariant(static_cast<unsigned char>(200)), 200, 200, 200, 200, -56, "200"},
        {QXVariant(static_cast<unsigned short>(65535)), 65535, 65535, -1, 65535, -1, "65535"},
        {QXVariant(int32_t{-70000}), -70000, 0xFFFEEE90u, -4464, 61072, -112, "-70000"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value.GetSint32(), c.sint32) << c.text;
        EXPECT_EQ(c.value.GetUint32(), c.uint32) << c.text;
        EXPECT_EQ(c.value.GetSint16(), c.sint16) << c.text;
        EXPECT_EQ(c.value.GetUint16(), c.uint16) << c.text;
        EXPECT_EQ(c.value.GetSint8(), c.sint8) << c.text;
        EXPECT_EQ(Text(c.value), c.text);
    }

    QXVariant narrow(char(5)); // a wider value stored into one byte keeps its low byte
    narrow.SetSint32(300);
    EXPECT_EQ(narrow.GetBytesCount(), 1u);
    // 300 is 0x12C, so the one-byte store keeps 0x2C, which is 44.
    EXPECT_EQ(narrow.GetSint32(), 44);
    QXVariant wide(int32_t{5}); // a narrower setter on a wider value goes through the text
    wide.SetSint8(-7);
    // The width stays four bytes, so -7 reads back whole.
    EXPECT_EQ(wide.GetBytesCount(), 4u);
    EXPECT_EQ(wide.GetSint32(), -7);
}

TEST_F(QXVariantTest, CopiedArraysOwnTheirElements)
{
    QXVariant* original = new QXVariant;
    original->AddElement(QXVariant(int32_t{1}));
    original->AddElement(QXVariant("two"));
    QXVariant inner;
    inner.AddElement(QXVariant(3.0));
    original->AddElement(inner);
    ASSERT_EQ(original->GetElementCount(), 3u);
    EXPECT_EQ(original->GetType(), kQXVariantArray);

    // Both the copy and the assignment are made before the original is deleted. Reading them
    // afterwards shows that each owns its elements, the nested array included.
    QXVariant copy(*original);
    QXVariant assigned(int32_t{9});
    assigned = *original;
    delete original;

    for (const QXVariant* v : {&copy, &assigned})
    {
        ASSERT_EQ(v->GetElementCount(), 3u);
        EXPECT_EQ(v->GetElement(0).GetSint32(), 1);
        EXPECT_EQ(Text(v->GetElement(1)), "two");
        EXPECT_EQ(v->GetElement(2).GetElement(0).GetDouble(), 3.0);
    }

    copy = copy.GetElement(2); // an element assigned over its own array
    // The result holds only the inner array's 3.0. So the element was read before copy's own three
    // elements were released.
    ASSERT_EQ(copy.GetElementCount(), 1u);
    EXPECT_EQ(copy.GetElement(0).GetDouble(), 3.0);
    const QXVariant& itself = copy;
    copy = itself; // assigned over itself
    EXPECT_EQ(copy.GetElementCount(), 1u);
    // Appending an array to itself adds a copy of its three elements as a fourth element, and the
    // growth stops there.
    assigned.AddElement(assigned);
    EXPECT_EQ(assigned.GetElementCount(), 4u);
    EXPECT_EQ(assigned.GetElement(3).GetElementCount(), 3u);

    // An array kind with no elements still copies as an array, with zero elements.
    QXVariant emptyArray(kQXVariantArray);
    const QXVariant emptyCopy(emptyArray);
    EXPECT_EQ(emptyCopy.GetType(), kQXVariantArray);
    EXPECT_EQ(emptyCopy.GetElementCount(), 0u);
}

TEST_F(QXVariantTest, ElementAccessOutsideAnArrayGivesTheEmptyValue)
{
    QXVariant number(int32_t{4});
    // On a non-array value, element reads give back the shared sEmpty object by address. Adding
    // and removing elements leave the number 4 as it is.
    EXPECT_EQ(&number.GetElement(0), &QXVariant::sEmpty);
    number.AddElement(QXVariant(1.0)); // not an array: nothing
    EXPECT_EQ(number.GetElementCount(), 0u);
    number.RemoveElement(0);
    EXPECT_EQ(number.GetSint32(), 4);

    QXVariant list;
    for (int32_t i = 0; i < 5; ++i)
        list.AddElement(QXVariant(i));
    const QXVariant& constList = list;
    // Reading index 5 of five elements through a const reference also gives back sEmpty.
    EXPECT_EQ(&constList.GetElement(5), &QXVariant::sEmpty);
    list.GetElement(7) = int32_t{3}; // written through, then cleared on the next miss
    EXPECT_TRUE(list.GetElement(8).IsEmpty());
    // Removing index 1 drops the value 1 and shifts the rest down, so element 1 now reads 2. Index
    // 9 is past the end and removes nothing, which leaves four elements.
    list.RemoveElement(1);
    list.RemoveElement(9);
    ASSERT_EQ(list.GetElementCount(), 4u);
    EXPECT_EQ(list.GetElement(1).GetSint32(), 2);
    // Clearing removes the elements but keeps the array kind.
    list.ClearElements();
    EXPECT_EQ(list.GetElementCount(), 0u);
    EXPECT_EQ(list.GetType(), kQXVariantArray);
    list = 1.5; // the array's block serves the next value
    EXPECT_EQ(list.GetDouble(), 1.5);
    EXPECT_TRUE(QXVariant::sEmpty.IsEmpty());
}

TEST_F(QXVariantTest, TaggedBuffersAndHandles)
{
    const char data[] = {'a', 'b', 'c', 'd', 'e'};
    // Copies five bytes and a 32-bit tag. GetBuffer with no output reports the full size 5. With
    // room for 3 bytes it copies 3 and hands back the tag. A buffer has no text form, and a text
    // or an empty buffer reports 0 bytes.
    const QXVariant buffer(data, 5, 0x51585641);
    EXPECT_EQ(buffer.GetType(), kQXVariantTaggedBuffer);
    EXPECT_EQ(buffer.GetBytesCount(), 5u);
    EXPECT_EQ(buffer.GetBuffer(nullptr, 0), 5u);
    char out[3] = {};
    uint32_t tag = 0;
    EXPECT_EQ(buffer.GetBuffer(out, 3, tag), 3u);
    EXPECT_EQ(std::memcmp(out, "abc", 3), 0);
    EXPECT_EQ(tag, 0x51585641u);
    EXPECT_EQ(Text(buffer), "");
    const QXVariant copied(buffer);
    tag = 0;
    EXPECT_EQ(copied.GetBuffer(out, 3, tag), 3u);
    EXPECT_EQ(tag, 0x51585641u);
    EXPECT_EQ(QXVariant("text").GetBuffer(nullptr, 0), 0u);
    EXPECT_EQ(QXVariant(kQXVariantTaggedBuffer).GetBuffer(nullptr, 0), 0u);

    // A handle keeps all its bits, even above 4 GiB.
    char** handle = reinterpret_cast<char**>(uintptr_t{0x123456789A});
    QXVariant h(handle);
    EXPECT_EQ(h.GetType(), kQXVariantHandle);
    EXPECT_EQ(h.GetBytesCount(), sizeof(char**));
    EXPECT_EQ(h.GetHandle(), handle);
    // A handle prints as its decimal address, with all its bits.
    EXPECT_EQ(Text(h), std::to_string(uintptr_t{0x123456789A}));
    // The sign of "-4096" is dropped, as it is for the unsigned kinds, so the handle becomes 4096.
    h.SetTXString("-4096");
    EXPECT_EQ(h.GetHandle(), reinterpret_cast<char**>(uintptr_t{4096}));
    EXPECT_EQ(QXVariant("777").GetHandle(), reinterpret_cast<char**>(uintptr_t{777}));
}

TEST_F(QXVariantTest, TextsNamesAndTheKindsThatAreOnlyRead)
{
    const unsigned char pascal[] = {3, 'x', 'y', 'z', 'q', 'q'};
    EXPECT_EQ(Text(QXVariant(pascal, 255)), "xyz"); // never past its own length
    EXPECT_EQ(Text(QXVariant(pascal, 2)), "xy");
    QXVariant assigned;
    // Assigning a Pascal string pointer stores the 3 characters its length byte counts.
    assigned = static_cast<const unsigned char*>(pascal);
    EXPECT_EQ(assigned.GetBytesCount(), 3u);
    EXPECT_EQ(Text(QXVariant("abc\0def", 7)), "abc"); // up to a zero byte

    unsigned char name[] = {4, 'n', 'a', 'm', 'e'};
    // A Pascal name makes a text kind with a 64-byte store. GetInternalName answers false for it,
    // yet still writes the name into out as a length byte followed by its characters.
    QXVariant named(name);
    EXPECT_EQ(named.GetType(), kQXVariantText);
    EXPECT_EQ(named.GetBytesCount(), 64u);
    EXPECT_EQ(Text(named), "name");
    unsigned char out[64] = {};
    EXPECT_FALSE(named.GetInternalName(out));
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(std::memcmp(out + 1, "name", 4), 0);

    // An internal-name kind starts as an empty name and answers true. Writing text into it turns
    // it into a text kind of 64 bytes.
    QXVariant internal(kQXVariantInternalName);
    EXPECT_TRUE(internal.GetInternalName(out));
    EXPECT_EQ(out[0], 0);
    internal.SetTXString("layer-1");
    EXPECT_EQ(internal.GetType(), kQXVariantText);
    EXPECT_EQ(internal.GetBytesCount(), 64u);
    EXPECT_EQ(Text(internal), "layer-1");

    const QXVariant longText(std::string(70, 'w').c_str());
    unsigned char untouched[64];
    std::memset(untouched, 0xAB, sizeof untouched);
    // A 70-character text does not fit a 64-byte name, so out stays untouched at both ends.
    EXPECT_FALSE(longText.GetInternalName(untouched));
    EXPECT_EQ(untouched[0], 0xAB);
    EXPECT_EQ(untouched[63], 0xAB);

    QXVariant twoByte(kQXVariantTwoByteNumber);
    // A two-byte number kind starts at 0. It keeps its kind and width when given "65535", and
    // reads back 65535 with no sign extension.
    EXPECT_EQ(Text(twoByte), "0");
    twoByte.SetTXString("65535");
    EXPECT_EQ(twoByte.GetType(), kQXVariantTwoByteNumber);
    EXPECT_EQ(twoByte.GetBytesCount(), 2u);
    EXPECT_EQ(twoByte.GetSint32(), 65535);
    // GetInternalIndex reads an integer value or numeric text alike.
    EXPECT_EQ(QXVariant(int32_t{77}).GetInternalIndex(), 77);
    EXPECT_EQ(QXVariant("12").GetInternalIndex(), 12);
    // 1e20 prints in full with six decimals and no exponent.
    EXPECT_EQ(Text(QXVariant(1e20)), "100000000000000000000.000000");
}

TEST_F(QXVariantTest, AHostWithoutMemoryLeavesItEmpty)
{
    QXVariant v("kept");
    // From here on, every block request fails. A 100-character text needs a larger block than
    // "kept" has, so the value is left empty.
    host.SDK().Blocks().FailAllocationsAfter(0);
    v = std::string(100, 'x').c_str(); // needs a larger block
    EXPECT_TRUE(v.IsEmpty());
    v = short{3}; // the old block of four bytes still serves
    EXPECT_EQ(v.GetSint32(), 3);
    QXVariant list;
    // An empty variant needs a new block to become an array. The add fails, and the variant stays
    // empty with no elements; a fresh double fails the same way.
    list.AddElement(QXVariant(int32_t{1}));
    EXPECT_EQ(list.GetElementCount(), 0u);
    EXPECT_TRUE(list.IsEmpty());
    QXVariant fresh(2.0);
    EXPECT_TRUE(fresh.IsEmpty());
    // Allocation failures are turned off again before the no-host check and before the
    // destructor's counts.
    host.SDK().Blocks().FailAllocationsAfter(-1);

    gSDK = nullptr; // no host at all
    // With gSDK cleared there is no host to take a block from, so even a double comes out empty.
    // gSDK is then restored for the destructor's checks.
    QXVariant orphan(5.0);
    EXPECT_TRUE(orphan.IsEmpty());
    gSDK = &host.SDK();
}
} // namespace
