/*
 * Tests carry the serializer's tree through the host's stores: saved settings, XML files and text,
 * and binary files, plus the string buffer used for XML text. A fixture built on the module host
 * test gives each test its own temporary folder under the filing root. It builds file identifiers
 * there and reads files back as raw bytes. Fill and ExpectFilled build and check one tree with two
 * children of the same name. Failed reads must leave the tree as it was, and refused saves must
 * leave their target untouched.
 */
#include "Framework/Tools/CDataSerializerString.h"
#include "Framework/Tools/QXDataSerializer.h"

#include "Support/ModuleHost.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace QXFC::Tools;

namespace
{
class SerializerStoresTest : public ModuleHostTest
{
protected:
    // The folder name joins the process id and the test name, so separate runs and tests use
    // separate folders.
    SerializerStoresTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-stores-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder); // file identifiers reach only under the root
        Enter();
    }
    // Removes the folder and every file the test wrote in it.
    ~SerializerStoresTest() override { std::filesystem::remove_all(folder); }

    QXCOMPtr<Quadrix::Filing::IFileIdentifier> File(const char* name)
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        // Query returns 0 on success; the identifier is then pointed at a name inside the test
        // folder.
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return file;
    }
    std::string Bytes(const char* name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // MainGroup { kWidth=120, kTitle="Hello", Item#0x1100 { kX=1.5 }, Item#0x1101 { kX=2 }, Empty#7 {} }
    void Fill(QXDataSerializer& s)
    {
        QXDataSerializerContext& c = s.GetContext();
        s.GetRootGroup().AddValue(QXDataSerializerValue(c, 120L), QXDataSerializerGroup::kNextSlot, "kWidth");
        s.GetRootGroup().AddValue(QXDataSerializerValue(c, TXString("Hello")),
                                  QXDataSerializerGroup::kNextSlot, "kTitle");
        s.CreateChildDataGroup(0x1100, "Item")->AddValue(QXDataSerializerValue(c, 1.5), 0, "kX");
        s.CreateChildDataGroup(0x1101, "Item")->AddValue(QXDataSerializerValue(c, 2L), 0, "kX");
        s.CreateChildDataGroup(7, "Empty");
    }

    void ExpectFilled(QXDataSerializer& s)
    {
        QXDataSerializerGroup& root = s.GetRootGroup();
        EXPECT_EQ(static_cast<long>(root.GetValue(0, "kWidth")), 120);
        EXPECT_STREQ(static_cast<TXString>(root.GetValue(0, "kTitle")), "Hello");
        std::vector<QXDataSerializerGroup*> items;
        // No group has identifier 0xFFFF, so the two Item children are found by name alone,
        // ignoring case, in creation order.
        s.FindChildDataGroups(items, 0xFFFF, "item");
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->GetIdentifier(), 0x1100);
        EXPECT_EQ(items[1]->GetIdentifier(), 0x1101);
        EXPECT_DOUBLE_EQ(static_cast<double>(items[0]->GetValue(0, "kX")), 1.5);
        EXPECT_EQ(static_cast<long>(items[1]->GetValue(0, "kX")), 2);
        QXDataSerializerGroup* empty = s.FindChildDataGroup(7);
        ASSERT_NE(empty, nullptr);
        EXPECT_STREQ(empty->GetName(), "Empty");
    }

    bool XmllintAccepts(const char* name)
    {
        // Runs xmllint and discards its messages; only an exit status of 0 counts as accepted, so
        // a missing xmllint fails the check.
        const std::string command = "xmllint --noout '" + (folder / name).string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    std::filesystem::path folder;
};
} // namespace

TEST_F(SerializerStoresTest, SavedSettingsNumberChildrenOfTheSameName)
{
    QXDataSerializer saved;
    Fill(saved);
    saved.SaveDataInQXSettings();
    std::string value;
    // Saved settings are keyed by group path and value name.
    EXPECT_TRUE(host.Settings().Get("MainGroup", "kWidth", value));
    EXPECT_EQ(value, "120");
    // Children with the same name get the paths Item and Item1 in creation order; the double is
    // stored as text with six decimals.
    EXPECT_TRUE(host.Settings().Get("MainGroup/Item", "kX", value));
    EXPECT_EQ(value, "1.500000");
    EXPECT_TRUE(host.Settings().Get("MainGroup/Item1", "kX", value));
    EXPECT_EQ(value, "2");

    // Changing the stored setting shows that a read overwrites a value already in the tree.
    host.Settings().Set("MainGroup/Item1", "kX", "33");
    QXDataSerializer read;
    Fill(read);
    read.GetRootGroup().AddValue(QXDataSerializerValue(read.GetContext(), 9L),
                                 QXDataSerializerGroup::kNextSlot, "kUnsaved");
    EXPECT_TRUE(read.ReadDataFromQXSettings());
    EXPECT_EQ(static_cast<long>(read.FindChildDataGroup(0x1101)->GetValue(0)), 33);
    // kUnsaved has no setting, so the read leaves it at 9.
    EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0, "kUnsaved")), 9);

    QXDataSerializer fresh;
    // A tree without values has nothing to look up, and the read still succeeds.
    EXPECT_TRUE(fresh.ReadDataFromQXSettings());
    EXPECT_EQ(fresh.GetRootGroup().GetSlotCount(), 0u);
}

TEST_F(SerializerStoresTest, SavedSettingsWithoutTheHostRoutinesKeepValues)
{
    // With the host's saved-setting routine removed, reading still succeeds and leaves values as
    // they are.
    host.Routines().Remove(HXRow_GetSavedSetting::kSelector);
    QXDataSerializer s;
    Fill(s);
    EXPECT_TRUE(s.ReadDataFromQXSettings());
    EXPECT_EQ(static_cast<long>(s.GetRootGroup().GetValue(0, "kWidth")), 120);
}

TEST_F(SerializerStoresTest, XMLFileRoundTripKeepsGroupIdentifiers)
{
    QXDataSerializer saved;
    Fill(saved);
    auto file = File("tree.xml");
    ASSERT_TRUE(saved.SaveDataInXMLSettings(file));
    EXPECT_TRUE(XmllintAccepts("tree.xml"));
    const std::string text = Bytes("tree.xml");
    // A value becomes an element named after it; a group carries its identifier in decimal, 0x1100
    // = 4352.
    EXPECT_NE(text.find("<kWidth>120</kWidth>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Item id=\"4352\">"), std::string::npos) << text;

    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromXMLSettings(file));
    ExpectFilled(read);
    // Values come back text-only: "120" reads as a number through its text.
    EXPECT_TRUE(read.GetRootGroup().GetSlot(0)->IsTextOnly());

    QXDataSerializer other("Other");
    // A root named Other does not match the file's MainGroup root, so the read fails.
    EXPECT_FALSE(other.ReadDataFromXMLSettings(file));
    EXPECT_FALSE(read.ReadDataFromXMLSettings(File("missing.xml")));
    ExpectFilled(read); // a failed read keeps the tree
}

TEST_F(SerializerStoresTest, XMLTextRoundTripAndRootNameIgnoringCase)
{
    QXDataSerializer saved;
    Fill(saved);
    TXString xml;
    ASSERT_TRUE(saved.SaveDataInXMLString(xml));
    EXPECT_NE(TXString(xml).Find(0, "<MainGroup>"), -1);
    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataFromXMLString(xml));
    ExpectFilled(read);

    // Documents of the old layout: no identifiers, a group without children is a value.
    QXDataSerializer legacy;
    // The root name matches ignoring case; Grp has no id attribute and gets identifier 0, and the
    // empty element Bare becomes a value.
    ASSERT_TRUE(
        legacy.ReadDataFromXMLString("<mAINgROUP><kA>12</kA><Grp><kB>x</kB></Grp><Bare/></mAINgROUP>"));
    EXPECT_EQ(static_cast<long>(legacy.GetRootGroup().GetValue(0, "kA")), 12);
    QXDataSerializerGroup* grp = legacy.FindChildDataGroup(0xFFFF, "Grp");
    ASSERT_NE(grp, nullptr);
    EXPECT_EQ(grp->GetIdentifier(), 0);
    EXPECT_TRUE(legacy.GetRootGroup().HasValue(99, "Bare"));

    QXDataSerializer bad;
    // Both malformed XML and a root of another name are refused.
    EXPECT_FALSE(bad.ReadDataFromXMLString("<MainGroup><unclosed></MainGroup>"));
    EXPECT_FALSE(bad.ReadDataFromXMLString("<Another/>"));
    // An identifier out of range reads as 0.
    ASSERT_TRUE(bad.ReadDataFromXMLString("<MainGroup><G id=\"70000\"/><H id=\"-1\"/></MainGroup>"));
    // 70000 is above 65535 and -1 is below 0; both give 0.
    EXPECT_EQ(bad.FindChildDataGroup(0xFFFF, "G")->GetIdentifier(), 0);
    EXPECT_EQ(bad.FindChildDataGroup(0xFFFF, "H")->GetIdentifier(), 0);
}

// A read value keeps the element's name, whether or not it is the name its
// slot would be given, and its text as both text and bytes.
TEST_F(SerializerStoresTest, XMLValuesKeepTheirElementNames)
{
    QXDataSerializer read;
    ASSERT_TRUE(
        read.ReadDataFromXMLString("<MainGroup><Value1>a</Value1><Value1>b</Value1><Value01>c</Value01>"
                                   "<Value>d</Value><value4>e</value4><Value5>f</Value5><Value6/>"
                                   "</MainGroup>"));
    const char* const names[] = {"Value1", "Value1", "Value01", "Value", "value4", "Value5", "Value6"};
    const char* const texts[] = {"a", "b", "c", "d", "e", "f", ""};
    const QXDataSerializerGroup& root = read.GetRootGroup();
    // One slot per element in document order; repeated, zero-padded, lower-case and unnumbered
    // names are all kept as written.
    ASSERT_EQ(root.GetSlotCount(), 7u);
    for (uint32_t i = 0; i < 7; ++i)
    {
        const QXDataSerializerValue& value = *root.GetSlot(i);
        EXPECT_STREQ(value.GetName().GetCharPtr(), names[i]) << i;
        EXPECT_STREQ(value.GetValueAsString().GetCharPtr(), texts[i]) << i;
        EXPECT_STREQ(value.GetTXStringValue().GetCharPtr(), texts[i]) << i;
        // The byte count is the text plus its terminating zero, so the empty element gives 1.
        EXPECT_EQ(value.GetBytesCount(), std::strlen(texts[i]) + 1) << i;
    }
}

// Names that are no XML names and texts that XML cannot carry come back from
// both XML stores exactly as they went in.
TEST_F(SerializerStoresTest, XMLStoresKeepEveryNameAndText)
{
    struct Case
    {
        const char* root;
        const char* group;
        const char* value;
        const char* text;
    };
    // Cases cover names with spaces, leading digits, tabs or control characters, and an empty
    // name. Texts include control characters, a literal backslash sequence and XML's reserved
    // characters.
    const Case cases[] = {
        {"MainGroup", "Item", "my value", "x"},
        {"MainGroup", "Item", "1st", "y"},
        {"MainGroup", "My Group", "kA", "inside"},
        {"MainGroup", "Item", "kA",
         "a\x01"
         "b"},
        {"MainGroup", "Item", "kA", "back\\x41slash \x1F"},
        {"MainGroup", "Item", "tab\there\x02", "<&>\"'"},
        {"My Root", "Item", "kA", "z"},
        {"MainGroup", "Item", "", ""},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        QXDataSerializer saved(c.root);
        QXDataSerializerGroup* group = saved.CreateChildDataGroup(9, c.group);
        group->AddValue(QXDataSerializerValue(saved.GetContext(), TXString(c.text)), 0, c.value);
        group->CreateChildDataGroup(10, c.group); // a group below keeps its name too

        const std::string name = "case" + std::to_string(n++) + ".xml";
        TXString xml;
        // On failure the refusal text is printed with the case.
        ASSERT_TRUE(saved.SaveDataInXMLString(xml)) << c.value << ": " << saved.GetSaveRefusal().GetCharPtr();
        ASSERT_TRUE(saved.SaveDataInXMLSettings(File(name.c_str()))) << c.value;
        // xmllint confirms that whatever form the names and texts take, the file is still
        // well-formed XML.
        EXPECT_TRUE(XmllintAccepts(name.c_str())) << Bytes(name.c_str());

        QXDataSerializer fromText(c.root), fromFile(c.root);
        ASSERT_TRUE(fromText.ReadDataFromXMLString(xml)) << xml.GetCharPtr();
        ASSERT_TRUE(fromFile.ReadDataFromXMLSettings(File(name.c_str())));
        // Both readers must give back the same group name, value name, text and nested group.
        for (QXDataSerializer* read : {&fromText, &fromFile})
        {
            QXDataSerializerGroup* back = read->FindChildDataGroup(9);
            ASSERT_NE(back, nullptr) << xml.GetCharPtr();
            EXPECT_STREQ(back->GetName(), c.group);
            ASSERT_EQ(back->GetSlotCount(), 1u) << xml.GetCharPtr();
            EXPECT_STREQ(back->GetSlot(0)->GetName(), c.value);
            EXPECT_STREQ(static_cast<TXString>(back->GetValue(0)), c.text) << xml.GetCharPtr();
            ASSERT_NE(back->FindChildDataGroup(10), nullptr) << xml.GetCharPtr();
            EXPECT_STREQ(back->FindChildDataGroup(10)->GetName(), c.group);
        }
    }
}

// The host's XML reader takes 256 levels of elements: a deeper tree is not saved,
// the file keeps what it held, and the refusal says why.
TEST_F(SerializerStoresTest, XMLStoresRefuseTreesNestedDeeperThanTheReaderTakes)
{
    for (const uint32_t depth : {QXDataSerializer::kMaxXMLDepth, QXDataSerializer::kMaxXMLDepth + 1, 300u})
    {
        QXDataSerializer s;
        QXDataSerializerGroup* group = &s.GetRootGroup();
        for (uint32_t i = 0; i < depth; ++i)
            group = group->CreateChildDataGroup(1, "G");
        group->AddValue(QXDataSerializerValue(s.GetContext(), 5L), 0, "kLast");
        // kMaxXMLDepth levels under the root still fit; one more level, or 300, is refused.
        const bool fits = depth <= QXDataSerializer::kMaxXMLDepth;

        {
            // A known file is written first, so the refused save can be shown to leave it
            // untouched.
            std::ofstream old(folder / "deep.xml");
            old << "<MainGroup/>";
        }
        TXString xml("unchanged");
        EXPECT_EQ(s.SaveDataInXMLString(xml), fits) << depth;
        EXPECT_EQ(s.SaveDataInXMLSettings(File("deep.xml")), fits) << depth;
        if (!fits)
        {
            EXPECT_STREQ(xml, "unchanged");
            EXPECT_EQ(Bytes("deep.xml"), "<MainGroup/>");
            // The refusal text names the XML store as the source of the limit.
            EXPECT_NE(s.GetSaveRefusal().Find(0, "XML store"), -1) << s.GetSaveRefusal().GetCharPtr();
            continue;
        }
        QXDataSerializer fromText, fromFile;
        EXPECT_TRUE(fromText.ReadDataFromXMLString(xml)) << depth;
        EXPECT_TRUE(fromFile.ReadDataFromXMLSettings(File("deep.xml"))) << depth;
    }
}

TEST_F(SerializerStoresTest, XMLStoresWithoutTheHostServiceFail)
{
    // Withdrawing the host's XML file service makes both saving and reading XML text fail, and the
    // string stays as it was.
    host.Registry().Withdraw(Quadrix::Filing::IID_XMLFile);
    QXDataSerializer s;
    Fill(s);
    TXString xml("unchanged");
    EXPECT_FALSE(s.SaveDataInXMLString(xml));
    EXPECT_STREQ(xml, "unchanged");
    EXPECT_FALSE(s.ReadDataFromXMLString("<MainGroup/>"));
}

TEST_F(SerializerStoresTest, BinaryFileHoldsTheImage)
{
    QXDataSerializer saved;
    Fill(saved);
    auto file = File("tree.bin");
    ASSERT_TRUE(saved.SaveDataInBinaryFile(file));
    std::vector<uint8_t> image(saved.GetDataBytesCount());
    saved.SaveDataInMemory(image.data());
    // The file holds exactly the in-memory image.
    EXPECT_EQ(Bytes("tree.bin"), std::string(image.begin(), image.end()));

    QXDataSerializer read;
    ASSERT_TRUE(read.ReadDataInBinaryFile(file));
    EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0)), 120);
    EXPECT_DOUBLE_EQ(static_cast<double>(read.FindChildDataGroup(0x1100)->GetValue(0)), 1.5);

    // In these nine bytes of text, the 4-byte size field read in either order far exceeds the
    // file, so the read fails.
    std::ofstream(folder / "corrupt.bin", std::ios::binary) << "garbage!!";
    EXPECT_FALSE(read.ReadDataInBinaryFile(File("corrupt.bin")));
    EXPECT_FALSE(read.ReadDataInBinaryFile(File("missing.bin")));
    // Neither failed read disturbed the tree read earlier.
    EXPECT_EQ(static_cast<long>(read.GetRootGroup().GetValue(0)), 120);

    // A file that cannot be written is reported, and nothing is left behind.
    EXPECT_FALSE(saved.SaveDataInBinaryFile(File("no-such-folder/tree.bin")));
    // Without the raw OS file service, binary saving and reading both fail.
    host.Registry().Withdraw(Quadrix::Filing::IID_RawOSFile);
    EXPECT_FALSE(saved.SaveDataInBinaryFile(file));
    EXPECT_FALSE(read.ReadDataInBinaryFile(file));
}

TEST(CDataSerializerString, ReadsTheSourceAndAppendsWhatIsWritten)
{
    const TXString source("<Doc/>");
    CDataSerializerString in(source);
    uint32_t size = 0;
    // GetDataSize returns 0 on success and reports the source length, 6.
    EXPECT_EQ(in.GetDataSize(size), 0);
    EXPECT_EQ(size, 6u);
    char buffer[4] = {};
    // CopyDataInto copies only the 3 requested bytes.
    EXPECT_EQ(in.CopyDataInto(buffer, 3), 0);
    EXPECT_EQ(std::string(buffer, 3), "<Do");

    CDataSerializerString own;
    EXPECT_EQ(own.SetData("ab", 2), 0);
    // SetData appends, embedded zero included, so 2 + 3 = 5 bytes.
    EXPECT_EQ(own.SetData("c\0d", 3), 0);
    EXPECT_EQ(own.GetData().GetLength(), 5u);
    own.GetDataSize(size);
    EXPECT_EQ(size, 5u); // the default buffer reads its own text
}
