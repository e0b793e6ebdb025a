/*
 * Tests CTypeFormatterManager and CTypeFormatterItem against a description that the fixture
 * defines as the description resource before it builds the manager. Each item of the "Fixture"
 * definition is kept by its id, and the tests check how items format bytes by type, what they give
 * when the data runs short, how bit fields name their bits and what kind each element is. Further
 * tests follow base-type chains, look definitions up by node type and check a description that
 * cannot be read. The last two tests read the module's own description file instead of the
 * fixture's.
 */
#include "../DebugListFixture.h"
#include "Support/TestPaths.h"
#include "Support/ToolBatch.h"

#include "DebugListView/Data/CTypeFormatterManager.h"
#include "Resources/Resources.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace DebugListView::Data;

namespace
{
// One definition whose elements are named by their id, and a chain of bases.
constexpr const char* kDescription = R"(<?xml version="1.0"?>
<Types>
  <definition type="Fixture" tdType="kBogusNode">
    <item type="WorldCoord" id="coord"/>
    <item type="Boolean" id="flag"/>
    <item type="PStr31" id="pstr"/>
    <item type="BlankHandle" id="handle"/>
    <item type="cstring" id="cstring"/>
    <item type="byte[16]" id="bytes"/>
    <item type="tdType" id="tdType"/>
    <item type="ColorRef" id="color"/>
    <item type="hex16" id="hex16"/>
    <item type="double" id="double"/>
    <item type="XYZ" id="unknown"/>
    <item type="PStr300" id="widePStr"/>
    <bitfield type="uint8" id="bits8">
      <bits>
        <bit num="7"><name> Top </name><help>the last bit</help></bit>
        <bit num="9"><name>Beyond</name></bit>
        <bit num="-1"><name>Negative</name></bit>
      </bits>
    </bitfield>
    <bitfield type="sint16" id="bits16">
      <bits><bit num="9"><name>Nine</name></bit><bit num="3"><help>only help</help></bit></bits>
    </bitfield>
    <bitfield type="float" id="badBits"/>
    <group id="group"><name>Grouped</name><help>a help</help></group>
  </definition>
  <definition type="Base" base="XXX"/>
  <definition type="Middle" base="base"/>
  <definition type="Leaf" base=" Middle " tdType="kLineNode"/>
  <definition type="Orphan" base="Missing"/>
  <definition type="Loop" base="Loop"/>
</Types>)";

class TypeFormatterTest : public DebugListTest
{
protected:
    TypeFormatterTest()
    {
        // The resource has to be defined before the manager is made, as the broken-description
        // test below also does. The lookup by "fixture" finds the definition typed "Fixture", so
        // type names match whatever their case.
        host.Resources().DefineText(CTypeFormatterManager::kDescriptionResource, kDescription);
        manager = std::make_unique<CTypeFormatterManager>();
        for (auto it = manager->GetFormatterIterator("fixture"); it.HasMore(); it.Next())
            items.emplace(S(it.Get().GetID()), it.Get());
    }

    std::unique_ptr<CTypeFormatterManager> manager;
    std::map<std::string, CTypeFormatterItem> items;

    // Turns the chain into std::string so each case can compare it with a plain vector.
    std::vector<std::string> Hierarchy(const char* type)
    {
        std::vector<TXString> chain;
        manager->GetItemTypeHierarchy(type, chain);
        std::vector<std::string> out;
        for (const TXString& t : chain)
            out.push_back(S(t));
        return out;
    }
};

// Copies the raw bytes of any object. Of gives a value's bytes in the machine's own byte order.
std::vector<unsigned char> Bytes(const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return {p, p + size};
}

template <class T> std::vector<unsigned char> Of(T value)
{
    return Bytes(&value, sizeof value);
}
} // namespace

// size is the number of bytes an item uses up. Any non-zero byte is TRUE. A length byte of 40 in a
// PStr31 is cut to 31 and uses all 32 bytes with an empty text. An embedded NUL ends the cstring
// after 4 bytes. Unknown types and PStr300 use 0 bytes.
TEST_F(TypeFormatterTest, ItemsFormatTheirBytesByType)
{
    std::vector<unsigned char> pstr(32, 'x');
    pstr[0] = 40; // longer than the 31 the type allows
    const char text[] = "abc\0def";
    const struct
    {
        const char* id;
        std::vector<unsigned char> data;
        const char* text;
        uint32_t size;
    } cases[] = {
        {"coord", Of(DBL_MAX), "kMaxOutOfRangeWorldCoord", 8},
        {"coord", Of(-DBL_MAX), "- kMaxOutOfRangeWorldCoord", 8},
        {"coord", Of(2.5), "2.500000 mm", 8},
        {"double", Of(DBL_MAX), "kMaxOutOfRangeDouble", 8},
        {"flag", Of(uint8_t{2}), "TRUE", 1},
        {"flag", Of(uint8_t{0}), "FALSE", 1},
        {"pstr", pstr, "", 32},
        {"cstring", Bytes(text, sizeof text), "", 4},
        {"cstring", Bytes("abc", 3), "", 3}, // no NUL before the end: stops there
        {"bytes", std::vector<unsigned char>(16), "<no data>", 16},
        {"tdType", Of(int8_t{31}), "31 (kLayerNode)", 1},
        {"hex16", Of(uint16_t{0xBEEF}), "0xBEEF", 2},
        {"unknown", Of(0), "<unknown type from item> : XYZ", 0},
        {"widePStr", std::vector<unsigned char>(400), "<unknown type from item> : PStr300", 0},
    };
    for (const auto& c : cases)
    {
        const STypeFormatterValue value = items.at(c.id).FormatItemData(c.data.data(), c.data.size());
        EXPECT_EQ(S(value.text), c.text) << c.id;
        EXPECT_EQ(value.size, c.size) << c.id;
    }
    // The text is empty, but the value holds the 31 characters the cut length allows.
    EXPECT_EQ(S(items.at("pstr").FormatItemData(pstr.data(), pstr.size()).value.GetTXString()),
              std::string(31, 'x'));
    EXPECT_EQ(S(items.at("cstring").FormatItemData(text, sizeof text).value.GetTXString()), "abc");
    // dataType names the item's type even when its bytes are the 'x' filler.
    EXPECT_EQ(S(items.at("coord").FormatItemData(pstr.data(), 8).dataType), "WorldCoord");
}

// Every type is given only the bytes left: one byte short reads nothing.
TEST_F(TypeFormatterTest, DataShorterThanTheTypeGivesNoValue)
{
    // Every byte is 0x41 ('A'), and each case offers one byte fewer than its type needs: 7 of 8
    // for a coordinate, and one less than a pointer for a handle.
    const std::vector<unsigned char> data(64, 0x41);
    const struct
    {
        const char* id;
        std::size_t available;
    } cases[] = {{"coord", 7},  {"flag", 0},   {"pstr", 31}, {"handle", sizeof(void*) - 1},
                 {"bytes", 15}, {"tdType", 0}, {"color", 1}, {"hex16", 1}};
    for (const auto& c : cases)
    {
        const STypeFormatterValue value = items.at(c.id).FormatItemData(data.data(), c.available);
        EXPECT_EQ(value.size, 0u) << c.id;
        EXPECT_TRUE(value.value.IsEmpty()) << c.id;
        EXPECT_NE(S(value.text).find("<not enough data"), std::string::npos) << c.id;
    }
    // A text of the last bytes stops at the end, not at a NUL past it.
    const STypeFormatterValue tail = items.at("cstring").FormatItemData(data.data() + 60, 4);
    EXPECT_EQ(S(tail.value.GetTXString()), "AAAA");
    EXPECT_EQ(tail.size, 4u);
}

TEST_F(TypeFormatterTest, HandlesArePointerWideAndPrintedWhole)
{
    // A live object adds its node type, here kLineNode(2). An address the drawing does not hold is
    // printed whole with no suffix, and null is padded to the eight digits of %.8.
    const Handle line = Line(0, 0, 1, 1);
    const auto synthetic = reinterpret_cast<Handle>(uintptr_t{0x123456789AB0});
    const struct
    {
        Handle h;
        std::string text;
    } cases[] = {
        {line, Printed("BlankHandle: 0x%.8" PRIXPTR " : kLineNode(2)", reinterpret_cast<uintptr_t>(line))},
        {synthetic, "BlankHandle: 0x123456789AB0"},
        {nullptr, "BlankHandle: 0x00000000"},
    };
    for (const auto& c : cases)
    {
        const STypeFormatterValue value = items.at("handle").FormatItemData(&c.h, sizeof c.h);
        EXPECT_EQ(S(value.text), c.text);
        EXPECT_EQ(value.size, sizeof(void*));
        EXPECT_EQ(value.value.GetHandle(), c.h);
    }
}

TEST_F(TypeFormatterTest, ColourReferencesNameTheirPaletteColour)
{
    const uint16_t black = 0;
    // Palette index 0 is black, printed as RGB(0;0;0).
    const STypeFormatterValue value = items.at("color").FormatItemData(&black, sizeof black);
    EXPECT_EQ(S(value.text), "ColorRef: 0 RGB(0;0;0)");
}

TEST_F(TypeFormatterTest, BitFieldsNameTheirOwnBitsOnly)
{
    std::vector<TXString> names, helps;
    const uint8_t top = 0x80;
    // The name " Top " is trimmed to "Top". Bits 9 and -1 lie outside an 8-bit field and are
    // dropped. names and helps get one entry per bit, left empty for bits the description does not
    // name.
    STypeFormatterValue value = items.at("bits8").FormatBitFieldData(&top, 1, names, helps);
    EXPECT_EQ(S(value.text), "0x80");
    EXPECT_EQ(value.size, 1u);
    ASSERT_EQ(names.size(), 8u); // bit 9 of one byte is no bit of the field
    ASSERT_EQ(helps.size(), 8u);
    EXPECT_EQ(S(names[7]), "Top");
    EXPECT_EQ(S(helps[7]), "the last bit");
    EXPECT_EQ(S(names[0]), "");

    const int16_t wide = -1;
    value = items.at("bits16").FormatBitFieldData(&wide, 2, names, helps);
    EXPECT_EQ(S(value.text), "0xFFFF"); // the field's own bits, not a widened sign
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(S(names[9]), "Nine");
    EXPECT_EQ(S(helps[3]), "only help");
    EXPECT_EQ(S(names[3]), "");

    // One byte of a 16-bit field fails, and it empties names instead of leaving the 16 from the
    // call before.
    value = items.at("bits16").FormatBitFieldData(&wide, 1, names, helps);
    EXPECT_EQ(value.size, 0u);
    EXPECT_TRUE(names.empty());

    value = items.at("badBits").FormatBitFieldData(&wide, 2, names, helps);
    EXPECT_EQ(S(value.text), "<unknown type from bitfield> : float");
    EXPECT_TRUE(names.empty());
    // An item is no bit field, and a bit field formats nothing as an item.
    EXPECT_EQ(S(items.at("flag").FormatBitFieldData(&top, 1, names, helps).text), "");
    EXPECT_EQ(S(items.at("bits8").FormatItemData(&top, 1).text), "");
}

TEST_F(TypeFormatterTest, ElementsAnswerTheirKindAndTexts)
{
    // A group takes its name and help from its child elements, while an item without a name
    // element answers an empty name.
    const CTypeFormatterItem& group = items.at("group");
    EXPECT_EQ(group.GetType(), CTypeFormatterItem::kGroup);
    EXPECT_EQ(S(group.GetName()), "Grouped");
    EXPECT_EQ(S(group.GetHelp()), "a help");
    EXPECT_EQ(items.at("bits8").GetType(), CTypeFormatterItem::kBitField);
    EXPECT_EQ(items.at("flag").GetType(), CTypeFormatterItem::kItem);
    EXPECT_EQ(S(items.at("flag").GetName()), "");

    // Without a node: an item of its own type name, which only assignment keeps.
    CTypeFormatterItem named(TXString("uint8"));
    EXPECT_EQ(named.GetType(), CTypeFormatterItem::kItem);
    EXPECT_EQ(S(named.GetDataType()), "uint8");
    // A copy does not keep the type name, while being assigned a default item keeps the target's
    // own.
    EXPECT_EQ(S(CTypeFormatterItem(named).GetDataType()), "");
    CTypeFormatterItem assigned(TXString("sint8"));
    assigned = CTypeFormatterItem();
    EXPECT_EQ(S(assigned.GetDataType()), "sint8");
    // An item without a node formats nothing, even under a known type name such as uint8.
    EXPECT_EQ(S(named.FormatItemData("x", 1).text), "");
}

TEST_F(TypeFormatterTest, HierarchiesRunFromTheOutermostBase)
{
    // Leaf's base " Middle " is trimmed, and Middle's lowercase "base" appears as it is written
    // yet still reaches Base. Base's own base, XXX, is not defined and is left out. Names that are
    // not definitions give an empty chain.
    const struct
    {
        const char* type;
        std::vector<std::string> chain;
    } cases[] = {
        {"Leaf", {"base", "Middle", "Leaf"}}, // each as its child names it
        {"Orphan", {"Orphan"}},
        {"XXX", {}},
        {"Undefined", {}},
        {"Loop", {"Loop"}}, // a base naming itself ends the chain
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hierarchy(c.type), c.chain) << c.type;

    // The chain is appended to what the vector already holds: "earlier" plus two entries.
    std::vector<TXString> kept{TXString("earlier")};
    manager->GetItemTypeHierarchy("Middle", kept);
    EXPECT_EQ(kept.size(), 3u); // appended after what was there
}

TEST_F(TypeFormatterTest, NodeTypesFindTheirDefinition)
{
    // Leaf's tdType kLineNode is code 2. The Fixture's kBogusNode is not in the table and counts
    // as 0. Code 31 has no definition and answers an empty text.
    EXPECT_EQ(S(manager->FindTypeFromTDType(2)), "Leaf");
    // A tdType the table lacks counts as code 0.
    EXPECT_EQ(S(manager->FindTypeFromTDType(0)), "Fixture");
    EXPECT_EQ(S(manager->FindTypeFromTDType(31)), "");
    EXPECT_FALSE(manager->GetFormatterIterator("NoSuchType").HasMore());
}

TEST_F(TypeFormatterTest, AnUnreadableDescriptionFindsNothing)
{
    // A truncated description and a missing resource (12345) both yield no definitions. The count
    // of 0 outstanding resources shows that both constructors released what they got, even when
    // they failed.
    host.Resources().DefineText(CTypeFormatterManager::kDescriptionResource, "<Types><definition type=");
    const CTypeFormatterManager broken;
    EXPECT_FALSE(broken.GetFormatterIterator("Fixture").HasMore());
    EXPECT_EQ(S(broken.FindTypeFromTDType(0)), "");
    const CTypeFormatterManager missing(12345);
    EXPECT_FALSE(missing.GetFormatterIterator("Fixture").HasMore());
    EXPECT_EQ(host.Resources().OutstandingResources(), 0u);
}

TEST_F(TypeFormatterTest, TheBufferCopiesOnlyWhatItHolds)
{
    CTypeFormatterManager::CXMLDefinitionBuffer buffer(CTypeFormatterManager::kDescriptionResource);
    uint32_t size = 0;
    // The size is strlen of the description, without a terminator.
    ASSERT_EQ(buffer.GetDataSize(size), 0);
    ASSERT_EQ(size, std::strlen(kDescription));
    std::string bytes(size + 1, '\0');
    // Copies read onward from a running position, and each must fit in what remains. size + 1
    // fails at once, 5 succeeds and moves the position to 5, size - 4 then fails and size - 5 fits
    // exactly.
    EXPECT_NE(buffer.CopyDataInto(bytes.data(), size + 1), 0); // past the end
    EXPECT_EQ(buffer.CopyDataInto(bytes.data(), 5), 0);
    EXPECT_EQ(bytes.substr(0, 5), "<?xml");
    EXPECT_NE(buffer.CopyDataInto(bytes.data(), size - 4), 0);
    EXPECT_EQ(buffer.CopyDataInto(bytes.data(), size - 5), 0);
    EXPECT_EQ(buffer.SetData("x", 1), 6);

    CTypeFormatterManager::CXMLDefinitionBuffer none(12345);
    size = 77;
    // A missing resource answers 0 but leaves size as it was (77), and its copies fail.
    EXPECT_EQ(none.GetDataSize(size), 0);
    EXPECT_EQ(size, 77u);
    EXPECT_NE(none.CopyDataInto(bytes.data(), 1), 0);
}

// The module's own description: well-formed, and describing the stand-in's nodes.
TEST(DebugListDescription, TheModulesDescriptionIsValidXMLAndDescribesNodes)
{
    // The path is built before the skip check. xmllint is run through the shell, with the path in
    // single quotes and only its exit code checked.
    const std::string path = TestPaths::SourceDir() + "/Resources/Text/24001.txt";
    if (ToolBatch::Skipped()) GTEST_SKIP() << "tool checks are off";
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

TEST_F(DebugListTest, TheModulesDescriptionReadsThroughTheHost)
{
    // Reads the module's real description through the host: code 2 is LineNode, whose chain has
    // two entries with NodeHeader outermost.
    const CTypeFormatterManager manager;
    EXPECT_EQ(S(manager.FindTypeFromTDType(2)), "LineNode");
    std::vector<TXString> chain;
    manager.GetItemTypeHierarchy("LineNode", chain);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(S(chain[0]), "NodeHeader");
}
