#include "Session/HostSession.h"
#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
#include "Filing/XMLDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

using namespace Quadrix::Filing;

namespace
{
// Deleter for unique_ptr that drops a reference with Release instead of deleting, so a Ref gives
// back exactly the one reference it holds.
struct Releaser
{
    void operator()(IQXUnknown* p) const
    {
        if (p != nullptr) p->Release();
    }
};
// Owning pointer for one reference to a counted interface; it can be moved but not copied, so no
// reference is released twice.
template <class I> using Ref = std::unique_ptr<I, Releaser>;

// Collects text handed out through IHostTextOut. Assign replaces the whole value, so one Text
// reused across calls shows only the latest answer, and a call that never assigns leaves the old
// value in place.
class Text final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { value.assign(bytes, length); }
    std::string value;
};

// Runs a getter with an out parameter and wraps what it wrote. raw starts null, so a failing call
// that writes nothing yields an empty Ref, which tests check with EXPECT_FALSE; the call's return
// code is dropped.
template <class Call> Ref<IXMLFileNode> Node(Call call)
{
    IXMLFileNode* raw = nullptr;
    call(&raw);
    return Ref<IXMLFileNode>(raw);
}

std::string NameOf(IXMLFileNode& node)
{
    Text t;
    node.GetNodeName(t);
    return t.value;
}

std::string ValueOf(IXMLFileNode& node)
{
    Text t;
    node.GetNodeValue(t);
    return t.value;
}

class XMLDocumentTest : public ::testing::Test
{
protected:
    // The folder name joins the process id and the test name, so concurrent test processes and the
    // tests of one run never share files.
    XMLDocumentTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-xml-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder); // file identifiers reach only under the root
    }
    // Removes the folder with everything in it, including files that a failing test left behind.
    ~XMLDocumentTest() override { std::filesystem::remove_all(folder); }

    // Makes an identifier for a name under the test folder; the returned Ref releases it when it
    // goes out of scope.
    Ref<IFileIdentifier> File(const std::string& name)
    {
        auto* file = new StandIn::FileIdentifier(host.Filing());
        file->SetFullPath((folder / name).c_str());
        return Ref<IFileIdentifier>(file);
    }
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of the statement, so the bytes are
        // on disk before the next line reads them.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool XmllintAccepts(const std::string& name)
    {
        // The path is single-quoted for the shell and stderr is discarded. Only a zero exit status
        // counts as accepted, so a missing xmllint also fails these expectations.
        const std::string command = "xmllint --noout '" + (folder / name).string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    StandIn::HostSession host;
    std::filesystem::path folder;
    // Declared after host, so the fixture's document is released before the session is destroyed;
    // each test starts with a fresh, empty document.
    Ref<StandIn::XMLDocument> doc{new StandIn::XMLDocument()};
};

// In-memory IXMLFileIOBuffer: input feeds ReadBuffer and output collects what WriteBuffer hands
// over.
class StringBuffer final : public IXMLFileIOBuffer
{
public:
    explicit StringBuffer(std::string in = {}) : input(std::move(in)) {}
    int32_t GetDataSize(uint32_t& size) override
    {
        // The size is narrowed to 32 bits, which is enough for the short inputs given here.
        size = static_cast<uint32_t>(input.size());
        return 0;
    }
    int32_t CopyDataInto(void* buffer, uint32_t size) override
    {
        // std::string::copy copies at most size bytes, fewer if the input is shorter, and adds no
        // terminating NUL.
        input.copy(static_cast<char*>(buffer), size);
        return 0;
    }
    int32_t SetData(const void* data, uint32_t size) override
    {
        // Appends, so a writer that hands its data over in several calls still leaves the whole
        // text in output.
        output.append(static_cast<const char*>(data), size);
        return 0;
    }
    std::string input;
    std::string output;
};

// UTF-16LE without a byte order mark of ASCII text in which \xFF stands for
// U+0100 (its bytes 00 01, both ASCII).
std::string Utf16LE(std::string_view ascii)
{
    std::string bytes;
    for (const char c : ascii)
    {
        bytes += c == '\xFF' ? '\0' : c;
        bytes += c == '\xFF' ? '\x01' : '\0';
    }
    return bytes;
}
} // namespace

TEST_F(XMLDocumentTest, BuildsWritesAndReadsBackADocument)
{
    // A zero return means success, here as in every call of these interfaces.
    ASSERT_EQ(doc->CreateNew("Root"), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    ASSERT_TRUE(root);
    auto a = Node([&](IXMLFileNode** o) { return root->CreateChildNode("A", o); });
    ASSERT_EQ(a->SetNodeValue("x < y & \"z\"\r\nline two"), 0);
    ASSERT_EQ(a->SetNodeAttributeValue("id", "7"), 0);
    auto b = Node([&](IXMLFileNode** o) { return root->CreateChildNode("B", o); });
    // The Ref is dropped at once; C stays in the tree and is written out.
    Node([&](IXMLFileNode** o) { return b->CreateChildNode("C", o); });
    auto file = File("doc.xml");
    ASSERT_EQ(doc->WriteFile(file.get(), 0), 0);
    EXPECT_TRUE(XmllintAccepts("doc.xml"));

    Ref<StandIn::XMLDocument> back(new StandIn::XMLDocument());
    ASSERT_EQ(back->ReadFile(file.get()), 0);
    auto r = Node([&](IXMLFileNode** o) { return back->GetRootNode(o); });
    EXPECT_EQ(NameOf(*r), "Root");
    auto first = Node([&](IXMLFileNode** o) { return r->GetFirstChildNode(o); });
    EXPECT_EQ(NameOf(*first), "A");
    // CR LF and the markup characters must come back unchanged after writing and reading.
    EXPECT_EQ(ValueOf(*first), "x < y & \"z\"\r\nline two");
    Text id;
    EXPECT_EQ(first->GetNodeAttributeValue("id", id), 0);
    EXPECT_EQ(id.value, "7");
    Text untouched;
    untouched.value = "kept";
    // A missing attribute fails without calling Assign, so the old text survives.
    EXPECT_NE(first->GetNodeAttributeValue("missing", untouched), 0);
    EXPECT_EQ(untouched.value, "kept");
    auto second = Node([&](IXMLFileNode** o) { return first->GetNextSiblingNode(o); });
    EXPECT_EQ(NameOf(*second), "B");
    // Seeded with a non-null value so the check proves that a failed call writes null and doesn't
    // just leave the pointer alone.
    IXMLFileNode* none = reinterpret_cast<IXMLFileNode*>(1);
    EXPECT_NE(second->GetNextSiblingNode(&none), 0);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(Node([&](IXMLFileNode** o) { return r->GetChildNode("B", o); }));
    EXPECT_FALSE(Node([&](IXMLFileNode** o) { return r->FindChildNode("Z", o); }));
    // Indexes start at zero, so index 1 asks for a second A, and there is only one.
    EXPECT_FALSE(Node([&](IXMLFileNode** o) { return r->GetIndexedChildNode("A", 1, o); }));
}

TEST_F(XMLDocumentTest, DeclaredEncodingsAreHonoured)
{
    // windows-1252: 0x80 is the euro sign, 0xE9 e acute; Mac Roman has both.
    WriteBytes("cp1252.xml", std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                         "<R><V>caf\xE9 \x80</V></R>"));
    auto file = File("cp1252.xml");
    // Reading converts from the declared encoding, not from UTF-8.
    ASSERT_EQ(doc->ReadFile(file.get()), 0);
    auto r = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    auto v = Node([&](IXMLFileNode** o) { return r->GetFirstChildNode(o); });
    EXPECT_EQ(ValueOf(*v), "caf\x8E \xDB"); // in the application encoding, Mac Roman

    // Written back as UTF-8.
    ASSERT_EQ(doc->WriteFile(file.get(), 0), 0);
    // A search rather than a full comparison, since only the converted text is fixed here.
    EXPECT_NE(ReadBytes("cp1252.xml").find("caf\xC3\xA9 \xE2\x82\xAC"), std::string::npos);
    EXPECT_TRUE(XmllintAccepts("cp1252.xml"));
}

TEST_F(XMLDocumentTest, BadInputFailsAndKeepsTheDocument)
{
    ASSERT_EQ(doc->CreateNew("Kept"), 0);
    const char* bad[] = {"",
                         "<a>",
                         "<a></b>",
                         "not xml",
                         "<?xml version=\"1.0\" encoding=\"no-such\"?><a/>",
                         "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"};
    // Each input either fails and leaves the Kept root in place, or is accepted and then must hold
    // nothing from outside it.
    for (const char* text : bad)
    {
        StringBuffer in(text);
        const int32_t result = doc->ReadBuffer(&in, 0);
        if (result == 0)
        {
            // Accepted documents never bring in what lies outside them.
            auto r = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
            // "root:" would appear only if the external entity's file had been read into the text.
            EXPECT_EQ(ValueOf(*r).find("root:"), std::string::npos) << text;
            // Put the Kept document back before the next input, since this one was replaced.
            doc->CreateNew("Kept");
            continue;
        }
        auto r = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
        EXPECT_EQ(NameOf(*r), "Kept") << text;
    }
    EXPECT_NE(doc->ReadFile(File("missing.xml").get()), 0);
    auto r = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    IXMLFileNode* out = nullptr;
    // An element name with a space is refused, and out stays null.
    EXPECT_NE(r->CreateChildNode("bad name", &out), 0);
    EXPECT_EQ(out, nullptr);
    // The control character is refused as a text.
    EXPECT_NE(r->SetNodeValue("bell\x07"), 0);
    // A name starting with a digit is refused, and the document is not replaced.
    EXPECT_NE(doc->CreateNew("1st"), 0);
}

TEST_F(XMLDocumentTest, NodesOfAReplacedDocumentAnswerFailures)
{
    ASSERT_EQ(doc->CreateNew("One"), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    auto child = Node([&](IXMLFileNode** o) { return root->CreateChildNode("Child", o); });
    auto grandchild = Node([&](IXMLFileNode** o) { return child->CreateChildNode("G", o); });
    // Deleting detaches the child with its subtree: the child's own handle then fails, while the
    // grandchild's still takes edits.
    EXPECT_EQ(child->DeleteNode(), 0);
    EXPECT_NE(child->SetNodeValue("x"), 0);
    EXPECT_EQ(grandchild->SetNodeValue("detached but alive"), 0);
    EXPECT_FALSE(Node([&](IXMLFileNode** o) { return root->GetFirstChildNode(o); }));
    // The root cannot be deleted.
    EXPECT_NE(root->DeleteNode(), 0);

    ASSERT_EQ(doc->CreateNew("Two"), 0);
    Text name;
    // A node of the replaced document fails rather than answering for the new tree.
    EXPECT_NE(root->GetNodeName(name), 0);
    // Nodes keep their document alive.
    StandIn::XMLDocument* raw = doc.release();
    auto last = Node([&](IXMLFileNode** o) { return raw->GetRootNode(o); });
    // This drops the test's last reference to the document while last still holds its root.
    raw->Release();
    EXPECT_EQ(NameOf(*last), "Two");
}

TEST_F(XMLDocumentTest, BuffersCarryTheDocumentBothWays)
{
    StringBuffer in("<?xml version=\"1.0\"?><Doc><Item>1</Item></Doc>");
    ASSERT_EQ(doc->ReadBuffer(&in, 0), 0);
    StringBuffer out;
    // The first flag controls indenting and the second the declaration, as ExpectLibxml2Bytes sets
    // them; with both off, the output is the bare tree plus one newline.
    ASSERT_EQ(doc->SetFeatures(false, false), 0);
    ASSERT_EQ(doc->WriteBuffer(&out, 0), 0);
    EXPECT_EQ(out.output, "<Doc><Item>1</Item></Doc>\n");
}

// Attribute values as libxml2 gives them, however the parse laid them out: one
// text, none, references resolved into the text, entities kept as nodes of their own.
TEST_F(XMLDocumentTest, AttributeValuesReadAsLibxml2GivesThem)
{
    StringBuffer in("<!DOCTYPE R [<!ENTITY e \"x\"><!ATTLIST R d CDATA \"by default\">]>"
                    "<R a=\"plain\" b=\"\" c=\"1&amp;2&#65;\" e=\"1&e;2\" f=\"&e;\"/>");
    ASSERT_EQ(doc->ReadBuffer(&in, 0), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {{"a", "plain"}, {"b", ""}, {"c", "1&2A"}, {"e", "1x2"}, {"f", "x"}, {"d", "by default"}};
    for (const auto& c : cases)
    {
        Text value;
        EXPECT_EQ(root->GetNodeAttributeValue(c.name, value), 0) << c.name;
        EXPECT_EQ(value.value, c.value) << c.name;
    }
}

TEST_F(XMLDocumentTest, RawFileReplacesContentOnlyWhenEveryWriteSucceeded)
{
    WriteBytes("data.bin", "old");
    auto file = File("data.bin");
    {
        StandIn::RawFile raw;
        // While open with these flags, writes go somewhere other than the file, which is replaced
        // only by a Close that follows writes that all succeeded.
        ASSERT_EQ(raw.Open(file.get(), false, true, false, true), 0);
        uint64_t count = 3;
        ASSERT_EQ(raw.Write(0, count, "new"), 0);
        EXPECT_EQ(ReadBytes("data.bin"), "old"); // not before closing
        uint64_t huge = UINT64_MAX;
        // A count far beyond any real size fails, and that failure alone makes Close fail and keep
        // "old".
        EXPECT_NE(raw.Write(1, huge, "x"), 0);
        EXPECT_NE(raw.Close(), 0);
    }
    EXPECT_EQ(ReadBytes("data.bin"), "old");
    {
        StandIn::RawFile raw;
        ASSERT_EQ(raw.Open(file.get(), false, true, false, true), 0);
        uint64_t count = 5;
        ASSERT_EQ(raw.Write(0, count, "fresh"), 0);
        EXPECT_EQ(raw.Close(), 0);
    }
    EXPECT_EQ(ReadBytes("data.bin"), "fresh");
    StandIn::RawFile raw;
    // Opened with other flags for reading the file written by the second block.
    ASSERT_EQ(raw.Open(file.get(), true, false, false, false), 0);
    uint64_t size = 0;
    ASSERT_EQ(raw.GetFileSize(size), 0);
    EXPECT_EQ(size, 5u);
    char buffer[8] = {};
    uint64_t count = 8;
    // count goes in as the space in the buffer and comes back as the bytes read: 5 bytes minus the
    // offset 1 leaves 4. The zeroed buffer keeps the result terminated for STREQ.
    ASSERT_EQ(raw.Read(1, count, buffer), 0);
    EXPECT_EQ(count, 4u);
    EXPECT_STREQ(buffer, "resh");
    // Only data.bin is left, so neither the failed nor the successful write left other files in
    // the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1); // no leftovers
    StandIn::RawFile missing;
    EXPECT_NE(missing.Open(File("none.bin").get(), true, false, false, false), 0);
}

TEST_F(XMLDocumentTest, FileIdentifiersOfHostFolders)
{
    // Set builds its path under this root.
    host.Filing().SetRoot(folder);
    auto file = File("x");
    // As the next check shows, this creates folder-3 under the root and names the file Notes.txt
    // inside it.
    ASSERT_EQ(file->Set(3, true, "Notes.txt"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder-3"));
    Text t;
    file->GetFileName(t);
    EXPECT_EQ(t.value, "Notes.txt");
    file->GetFileNameWithoutExtension(t);
    EXPECT_EQ(t.value, "Notes");
    // Replaces only the extension, so the name becomes Notes.kx.
    file->SetFileExtension("kx");
    file->GetFileExtension(t);
    EXPECT_EQ(t.value, "kx");
    bool exists = true;
    file->ExistsOnDisk(exists);
    // Naming a file doesn't create it.
    EXPECT_FALSE(exists);
    // A name that climbs out with .. is refused.
    EXPECT_NE(file->Set(3, false, "../escape"), 0);
}

TEST_F(XMLDocumentTest, TextsRoundTripExactly)
{
    // CR LF, markup characters and Mac Roman bytes of windows-1252 characters
    // (e acute, euro), in element texts and attributes alike.
    const char* texts[] = {"a\r\nb", "x & y < z > \"q\" 'a'", "caf\x8E \xDB", "  lead and trail  ",
                           "tab\there"};
    ASSERT_EQ(doc->CreateNew("R"), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    for (const char* text : texts)
    {
        auto item = Node([&](IXMLFileNode** o) { return root->CreateChildNode("Item", o); });
        // Every text goes both into the element and into its attribute v, so both escaping paths
        // are covered.
        ASSERT_EQ(item->SetNodeValue(text), 0) << text;
        ASSERT_EQ(item->SetNodeAttributeValue("v", text), 0) << text;
    }
    auto file = File("round.xml");
    ASSERT_EQ(doc->WriteFile(file.get(), 0), 0);
    EXPECT_TRUE(XmllintAccepts("round.xml"));

    Ref<StandIn::XMLDocument> back(new StandIn::XMLDocument());
    ASSERT_EQ(back->ReadFile(file.get()), 0);
    auto r = Node([&](IXMLFileNode** o) { return back->GetRootNode(o); });
    uint32_t index = 0;
    for (const char* text : texts)
    {
        // The items come back in writing order, starting at index 0.
        auto item = Node([&](IXMLFileNode** o) { return r->GetIndexedChildNode("Item", index, o); });
        ASSERT_TRUE(item) << index;
        EXPECT_EQ(ValueOf(*item), text);
        Text attribute;
        EXPECT_EQ(item->GetNodeAttributeValue("v", attribute), 0);
        EXPECT_EQ(attribute.value, text);
        ++index;
    }
    // index is now 5, one past the last item.
    EXPECT_FALSE(Node([&](IXMLFileNode** o) { return r->GetIndexedChildNode("Item", index, o); }));
    // Deleting the second leaves the others in order.
    Node([&](IXMLFileNode** o) { return r->GetIndexedChildNode("Item", 1, o); })->DeleteNode();
    // After deleting the old index 1, the old index 2 moves into its place.
    auto third = Node([&](IXMLFileNode** o) { return r->GetIndexedChildNode("Item", 1, o); });
    EXPECT_EQ(ValueOf(*third), texts[2]);
}

TEST_F(XMLDocumentTest, FailedReadsNameFileLineAndReason)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        // A line of 0 accepts any line, and an empty reason accepts any reason.
        int32_t line; // 0: any
        const char* reason;
    };
    // Faults far past the first pieces a read hands the parser: the document's
    // lines up to 2,002, then the line given.
    const auto far = [](const char* encoding, const char* line)
    {
        std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<R>\n";
        for (int i = 0; i < 2000; ++i)
            text += "<P>caf\xC3\xA9 a filler line</P>\n";
        return text + line + "\n</R>\n";
    };
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\"?>\n<R>\n<A>one</A>\n<B>tw", 4, ""},
        {"utf8-far", far("UTF-8", "<A>caf\xE9!</A>"), 2003, ""},
        {"lacking-far", far("UTF-8", "<A>\xCE\xB1</A>"), 2003,
         "a character the application's text encoding lacks"},
        {"control", "<?xml version=\"1.0\"?>\n<R>\n<A>bell\x07</A>\n</R>\n", 3, ""},
        // The first error, where the document went wrong, not the end of data it leads to.
        {"unclosed", "<?xml version=\"1.0\"?>\n<R>\n<A>\n</R>\n", 4, ""},
        {"utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\n<A>caf\xE9!</A>\n</R>\n", 4, ""},
        // Greek alpha, which Mac Roman lacks, on the third line of a text.
        {"lacking", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n<A>one\ntwo\n\xCE\xB1</A>\n</R>\n", 5,
         "a character the application's text encoding lacks"},
        {"attribute", "<?xml version=\"1.0\"?>\n<R>\n<A v=\"\xCE\xB1\"/>\n</R>\n", 3,
         "a character the application's text encoding lacks"},
        // windows-1252's S caron, which Mac Roman lacks.
        {"cp1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R>\n<A>\x8A</A></R>", 3,
         "a character the application's text encoding lacks"},
        // Characters it lacks, written in ASCII bytes alone.
        {"reference", "<?xml version=\"1.0\"?>\n<R>\n<A>&#x3B1;</A>\n</R>\n", 3,
         "a character the application's text encoding lacks"},
        {"entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY a \"&#945;\">]>\n<R>\n<A v=\"&a;\"/>\n</R>\n", 4,
         "a character the application's text encoding lacks"},
        {"utf16", Utf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<R>\n<A>\xFF</A>\n</R>\n"), 3,
         "a character the application's text encoding lacks"},
        {"empty", "", 0, "the document is empty"},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::string(c.name) + ".xml";
        WriteBytes(name, c.bytes);
        // Kept so the test can show that a failed read leaves the file's bytes alone.
        const std::string before = ReadBytes(name);
        // A fresh Kept root before each read shows that a failed read doesn't replace the
        // document.
        ASSERT_EQ(doc->CreateNew("Kept"), 0);
        EXPECT_NE(doc->ReadFile(File(name).get()), 0) << c.name;
        Text file, reason;
        int32_t line = -1;
        ASSERT_EQ(doc->GetLastError(file, line, reason), 0) << c.name;
        // The report names the full path, not just the file name.
        EXPECT_EQ(std::filesystem::path(file.value), folder / name) << c.name;
        if (c.line != 0)
        {
            EXPECT_EQ(line, c.line) << c.name << ": " << reason.value;
        }
        EXPECT_FALSE(reason.value.empty()) << c.name;
        if (*c.reason != 0)
        {
            EXPECT_EQ(reason.value, c.reason) << c.name;
        }
        EXPECT_EQ(ReadBytes(name), before) << c.name;
        auto r = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
        EXPECT_EQ(NameOf(*r), "Kept") << c.name;
    }
    // A good read clears the error; a buffer names no file.
    StringBuffer good("<R/>");
    // A successful read clears the earlier error, so GetLastError then fails.
    ASSERT_EQ(doc->ReadBuffer(&good, 0), 0);
    Text file, reason;
    int32_t line = 0;
    EXPECT_NE(doc->GetLastError(file, line, reason), 0);
    StringBuffer bad("<R>\n<");
    EXPECT_NE(doc->ReadBuffer(&bad, 0), 0);
    ASSERT_EQ(doc->GetLastError(file, line, reason), 0);
    EXPECT_EQ(file.value, "");
    // The fault is the unfinished tag on the second line; a buffer gives an empty file name.
    EXPECT_EQ(line, 2);
}

// Entities of the document's own subset come back as their text, wherever they
// stand; one that would bring in what lies outside, refer to itself or swell
// without end refuses the file, naming the line of the reference.
TEST_F(XMLDocumentTest, InternalEntitiesExpandAndOthersRefuseTheFile)
{
    const std::string declarations =
        "<!ENTITY co \"Firma\"><!ENTITY both \"x&co;y\">"
        "<!ENTITY bold \"<b>fett</b> und\"><!ENTITY ext SYSTEM \"other.xml\">"
        "<!ENTITY self \"a&self;\"><!ENTITY ping \"&pong;\"><!ENTITY pong \"&ping;\">";
    std::string laughs = "<!ENTITY l0 \"lol\">";
    // l0 is three characters and each level holds ten references to the one below, so l12 would
    // grow to 3 times 10 to the 12th characters.
    for (int level = 1; level <= 12; ++level)
    {
        laughs += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int n = 0; n < 10; ++n)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "\">";
    }
    const auto document = [&](const std::string& subset, const std::string& body)
    { return "<?xml version=\"1.0\"?>\n<!DOCTYPE R [" + subset + "]>\n<R>\n" + body + "\n</R>\n"; };
    struct Case
    {
        const char* name;
        std::string bytes;
        // "Firma|1Firma2", for example, is the text Firma and the attribute value 1Firma2.
        const char* value;  // of <A>, its attribute v after a "|"; null when refused
        int32_t line;       // of the refusal; 0: any
        const char* reason; // a part of the refusal's reason; empty: any
    };
    const Case cases[] = {
        {"plain", document(declarations, "<A>Von der &co; geliefert.</A>"), "Von der Firma geliefert.", 0,
         ""},
        {"nested", document(declarations, "<A>&both;&both;</A>"), "xFirmayxFirmay", 0, ""},
        {"markup", document(declarations, "<A>&bold; mehr</A>"), " und mehr", 0, ""},
        {"attribute", document(declarations, "<A v=\"1&co;2\">&co;</A>"), "Firma|1Firma2", 0, ""},
        {"external", document(declarations, "<A>&ext;</A>"), nullptr, 4, "outside the document"},
        {"self", document(declarations, "<A>&self;</A>"), nullptr, 4, ""},
        {"loop", document(declarations, "<A>&ping;</A>"), nullptr, 4, ""},
        {"laughs", document(laughs, "<A>&l12;</A>"), nullptr, 0, ""},
        {"undeclared", "<?xml version=\"1.0\"?>\n<!DOCTYPE R SYSTEM \"r.dtd\">\n<R>\n<A>&co;</A>\n</R>\n",
         nullptr, 4, "not declared"},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::string(c.name) + ".xml";
        WriteBytes(name, c.bytes);
        ASSERT_EQ(doc->CreateNew("Kept"), 0);
        const int32_t read = doc->ReadFile(File(name).get());
        auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
        if (c.value == nullptr)
        {
            EXPECT_NE(read, 0) << c.name;
            EXPECT_EQ(NameOf(*root), "Kept") << c.name;
            Text file, reason;
            int32_t line = -1;
            ASSERT_EQ(doc->GetLastError(file, line, reason), 0) << c.name;
            EXPECT_EQ(std::filesystem::path(file.value), folder / name) << c.name;
            if (c.line != 0)
            {
                EXPECT_EQ(line, c.line) << c.name << ": " << reason.value;
            }
            // find of an empty reason returns 0, so an empty reason accepts any text.
            EXPECT_NE(reason.value.find(c.reason), std::string::npos) << c.name << ": " << reason.value;
            continue;
        }
        ASSERT_EQ(read, 0) << c.name;
        auto a = Node([&](IXMLFileNode** o) { return root->GetChildNode("A", o); });
        ASSERT_TRUE(a) << c.name;
        const std::string expected = c.value;
        // With no bar, substr with npos takes the whole expected string as the text, and the
        // attribute isn't checked.
        const std::size_t bar = expected.find('|');
        EXPECT_EQ(ValueOf(*a), expected.substr(0, bar)) << c.name;
        if (bar != std::string::npos)
        {
            Text v;
            EXPECT_EQ(a->GetNodeAttributeValue("v", v), 0) << c.name;
            EXPECT_EQ(v.value, expected.substr(bar + 1)) << c.name;
        }
    }
    // The element an entity brings stands where the reference stood.
    WriteBytes("bold.xml", document(declarations, "<A>&bold; mehr</A>"));
    ASSERT_EQ(doc->ReadFile(File("bold.xml").get()), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    auto a = Node([&](IXMLFileNode** o) { return root->GetChildNode("A", o); });
    // b is A's first child, so the element from the entity stands before the text " mehr".
    auto b = Node([&](IXMLFileNode** o) { return a->GetFirstChildNode(o); });
    ASSERT_TRUE(b);
    EXPECT_EQ(NameOf(*b), "b");
    EXPECT_EQ(ValueOf(*b), "fett");
}

// A failed write is told as a failed read is: the file, and the cause in the system's words.
TEST_F(XMLDocumentTest, FailedWritesNameFileAndCause)
{
    // Unlike the fixture's document, this one is given the session's filing object.
    Ref<StandIn::XMLDocument> saved{new StandIn::XMLDocument(&host.Filing())};
    ASSERT_EQ(saved->CreateNew("R"), 0);
    // Makes a directory where the file would go, so the write meets something that is not a
    // regular file.
    std::filesystem::create_directories(folder / "sub" / "in-the-way.xml");
    WriteBytes("kept.xml", "kept");
    // Owner read only, so writing to kept.xml must fail without touching its bytes.
    std::filesystem::permissions(folder / "kept.xml", std::filesystem::perms::owner_read);
    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {{"kept.xml", "the file is read-only"}, {"sub/in-the-way.xml", "it is not a regular file"}};
    for (const auto& c : cases)
    {
        EXPECT_NE(saved->WriteFile(File(c.name).get(), 0), 0) << c.name;
        Text file, reason;
        int32_t line = -1;
        ASSERT_EQ(saved->GetLastError(file, line, reason), 0) << c.name;
        EXPECT_EQ(std::filesystem::path(file.value), folder / c.name);
        // A write error names no line, so the line is 0.
        EXPECT_EQ(line, 0) << c.name;
        EXPECT_EQ(reason.value, c.reason);
    }
    EXPECT_EQ(ReadBytes("kept.xml"), "kept");
    host.Filing().TakeProblems();
    ASSERT_EQ(saved->WriteFile(File("new.xml").get(), 0), 0);
    Text file, reason;
    int32_t line = 0;
    EXPECT_NE(saved->GetLastError(file, line, reason), 0) << "a good write clears the error";
}

namespace
{
// Both writers of one document, with and without indenting and declaration.
void ExpectLibxml2Bytes(const StandIn::XMLDocument& document, const std::string& what)
{
    // All four combinations of indenting and declaration are compared.
    for (const bool indent : {true, false})
        for (const bool declaration : {true, false})
        {
            // SetFeatures is called on a non-const document, so the const reference is cast away
            // here.
            const_cast<StandIn::XMLDocument&>(document).SetFeatures(indent, declaration);
            // Seeded so the check shows that Serialize replaces its output instead of appending to
            // it.
            std::string ours = "stale";
            std::string theirs;
            ASSERT_TRUE(document.Serialize(ours)) << what;
            ASSERT_TRUE(document.SerializeByLibxml2(theirs)) << what;
            EXPECT_EQ(ours, theirs) << what << " indent " << indent << " declaration " << declaration;
        }
}
} // namespace

// Trees built through the nodes, and documents as read (blank texts, mixed
// content, comments, CDATA, namespaces, a DTD): written as libxml2 writes them.
TEST_F(XMLDocumentTest, WritesTheBytesLibxml2Writes)
{
    // A fixed seed makes every trial build the same trees on every run.
    std::mt19937 random(3);
    // Markup characters, line ends, tabs and windows-1252 bytes (e acute, euro).
    const std::string alphabet = "ab <>&\"'\r\n\t\xE9\x80;#=]";
    const auto text = [&]
    {
        std::string t;
        // Lengths run from 0 to 23, so empty texts occur too.
        const std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i)
            t += alphabet[random() % alphabet.size()];
        return t;
    };
    const char* names[] = {"Item", "a", "Long_Name.with-dots", "x1", "caf\xE9"};
    for (int trial = 0; trial < 40; ++trial)
    {
        ASSERT_EQ(doc->CreateNew("Root"), 0);
        std::vector<Ref<IXMLFileNode>> open;
        open.push_back(Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); }));
        // Runs deep enough to pass the deepest indent, with texts before, between and after elements.
        for (int step = 0; step < 120; ++step)
        {
            IXMLFileNode* parent = open.back().get();
            switch (random() % 6)
            {
            // Two of the six cases open a child, so on balance the tree grows deeper rather than
            // shallower.
            case 0:
            case 1:
                open.push_back(
                    Node([&](IXMLFileNode** o)
                         { return parent->CreateChildNode(names[random() % std::size(names)], o); }));
                break;
            case 2:
                parent->SetNodeValue(text().c_str());
                break;
            case 3:
                // Only the first four names are used as attribute names.
                parent->SetNodeAttributeValue(names[random() % 4], text().c_str());
                break;
            case 4:
                // Pops one time in four and never pops the root, so open is never empty.
                if (open.size() > 1 && random() % 4 == 0) open.pop_back();
                break;
            default:
                // A leaf is added and its Ref dropped at once; it never becomes a parent.
                Node([&](IXMLFileNode** o) { return parent->CreateChildNode("Leaf", o); });
                break;
            }
        }
        ExpectLibxml2Bytes(*doc, "trial " + std::to_string(trial));
    }

    const char* documents[] = {
        ("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R>\n  <A b=\"1&amp;2\">t\xE9xt</A>\n  "
         "<B/>\n</R>\n"),
        "<R>mixed <b>bold</b> and <i>more <u>deep</u></i> tail</R>",
        "<R><!-- a comment --><A/></R>",
        "<R><![CDATA[<raw>]]></R>",
        "<R xmlns:p=\"urn:p\"><p:A/></R>",
        "<?xml version=\"1.0\" standalone=\"yes\"?><R/>",
        "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>",
        "<R><?pi data?></R>",
        "<?xml version=\"1.0\"?>\n<!-- before -->\n<R/>",
        "<R a=\"&#10;&#13;&#9;&lt;&quot;\">&#13;&gt;</R>",
    };
    // Elements alone, nested past the deepest indent.
    std::string deep;
    // Opens a0 to a39; closing from the inside out gives each level one b after its child, from
    // a39 outwards.
    for (int level = 0; level < 40; ++level)
        deep += "<a" + std::to_string(level) + ">";
    for (int level = 39; level >= 0; --level)
        deep += "<b/></a" + std::to_string(level) + ">";
    std::vector<std::string> all(std::begin(documents), std::end(documents));
    all.push_back(deep);
    for (const std::string& bytes : all)
    {
        // The second argument is the name given for the parsed text.
        ASSERT_EQ(doc->Parse(bytes, "doc.xml"), 0) << bytes;
        ExpectLibxml2Bytes(*doc, bytes);
    }
}

// A built document as its edits leave it: a text set goes before the child
// elements and replaces the one before, an attribute set again keeps its place
// (its value shorter or longer than before), a deleted element is gone from
// every look-up, names and texts beyond ASCII cross in the application encoding
// (Mac Roman: e acute, a grave and the euro sign below).
TEST_F(XMLDocumentTest, BuiltDocumentsKeepTheirEdits)
{
    using Edit = std::function<void(IXMLFileNode & root)>;
    const auto child = [](IXMLFileNode& parent, const char* name)
    { return Node([&](IXMLFileNode** o) { return parent.CreateChildNode(name, o); }); };
    const struct
    {
        const char* what;
        Edit edit;
        const char* written; // indented, without the declaration
    } cases[] = {
        {"a text set after the children goes first",
         [&](IXMLFileNode& root)
         {
             child(root, "A");
             // Inside these lambdas an ASSERT failure returns from the lambda only, so the loop
             // still serializes and compares what was built.
             ASSERT_EQ(root.SetNodeValue("first"), 0);
             // The second text replaces the first, and the text is written before A and B; with
             // text present, the written element is not indented.
             ASSERT_EQ(root.SetNodeValue("second"), 0);
             child(root, "B");
         },
         "<R>second<A/><B/></R>\n"},
        {"an empty text takes the text away",
         [&](IXMLFileNode& root)
         {
             ASSERT_EQ(root.SetNodeValue("gone"), 0);
             child(root, "A");
             // With the text gone, the children are indented again, as the expected bytes show.
             ASSERT_EQ(root.SetNodeValue(""), 0);
         },
         "<R>\n  <A/>\n</R>\n"},
        {"an attribute set again keeps its place",
         [&](IXMLFileNode& root)
         {
             ASSERT_EQ(root.SetNodeAttributeValue("x", "1"), 0);
             ASSERT_EQ(root.SetNodeAttributeValue("y", "2"), 0);
             // Rewriting x with a longer value keeps x before y.
             ASSERT_EQ(root.SetNodeAttributeValue("x", "a longer value"), 0);
             // An empty value keeps the attribute, and it is written as y="".
             ASSERT_EQ(root.SetNodeAttributeValue("y", ""), 0);
             Text x;
             ASSERT_EQ(root.GetNodeAttributeValue("x", x), 0);
             EXPECT_EQ(x.value, "a longer value");
             ASSERT_EQ(root.SetNodeAttributeValue("x", "<\"s\">"), 0);
         },
         "<R x=\"&lt;&quot;s&quot;&gt;\" y=\"\"/>\n"},
        {"deleted elements leave every look-up",
         [&](IXMLFileNode& root)
         {
             auto a = child(root, "A");
             auto b = child(root, "B");
             auto a2 = child(root, "A");
             ASSERT_EQ(a2->SetNodeValue("second A"), 0);
             // again is the first A, the same element a stands for.
             auto again = Node([&](IXMLFileNode** o) { return root.GetChildNode("A", o); });
             // After this, again names a detached element, so its own delete must fail.
             ASSERT_EQ(a->DeleteNode(), 0);
             EXPECT_NE(again->DeleteNode(), 0) << "already out of the tree";
             // With the first A gone, the look-up finds the second.
             auto first = Node([&](IXMLFileNode** o) { return root.GetChildNode("A", o); });
             EXPECT_EQ(ValueOf(*first), "second A");
             EXPECT_FALSE(Node([&](IXMLFileNode** o) { return root.GetIndexedChildNode("A", 1, o); }));
             ASSERT_EQ(b->DeleteNode(), 0);
             ASSERT_EQ(first->DeleteNode(), 0);
             EXPECT_FALSE(Node([&](IXMLFileNode** o) { return root.GetFirstChildNode(o); }));
             child(root, "C");
         },
         "<R>\n  <C/>\n</R>\n"},
        {"names and texts beyond ASCII",
         [&](IXMLFileNode& root)
         {
             auto e = child(root, "caf\x8E");
             ASSERT_EQ(e->SetNodeAttributeValue("n\x8E", "\xDB"), 0);
             ASSERT_EQ(e->SetNodeValue("d\x8Ej\x88"), 0);
             EXPECT_EQ(NameOf(*e), "caf\x8E");
             Text value;
             ASSERT_EQ(e->GetNodeAttributeValue("n\x8E", value), 0);
             EXPECT_EQ(value.value, "\xDB");
             EXPECT_TRUE(Node([&](IXMLFileNode** o) { return root.GetChildNode("caf\x8E", o); }));
             IXMLFileNode* none = nullptr;
             // A name with a space, an empty attribute name and a control character each give
             // kFilingBadArgument.
             EXPECT_EQ(root.CreateChildNode("a b", &none), kFilingBadArgument);
             EXPECT_EQ(e->SetNodeAttributeValue("", "x"), kFilingBadArgument);
             EXPECT_EQ(e->SetNodeValue("bell\x07"), kFilingBadArgument);
         },
         "<R>\n  <caf\xC3\xA9 n\xC3\xA9=\"\xE2\x82\xAC\">d\xC3\xA9j\xC3\xA0</caf\xC3\xA9>\n</R>\n"},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(doc->CreateNew("R"), 0);
        // Matches the form of the written strings: indented, with no declaration.
        ASSERT_EQ(doc->SetFeatures(true, false), 0);
        auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
        c.edit(*root);
        std::string written;
        ASSERT_TRUE(doc->Serialize(written)) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
        ExpectLibxml2Bytes(*doc, c.what);
    }
}

// A built document larger than the pieces it is kept and written in: the file
// holds what the text holds, and XML readers take it.
TEST_F(XMLDocumentTest, LargeBuiltDocumentsAreWrittenWhole)
{
    ASSERT_EQ(doc->CreateNew("Root"), 0);
    auto root = Node([&](IXMLFileNode** o) { return doc->GetRootNode(o); });
    // 300 KiB of text, far larger than any piece the document is kept or written in.
    const std::string large(300 * 1024, 'v');
    ASSERT_EQ(root->SetNodeAttributeValue("large", large.c_str()), 0);
    for (int i = 0; i < 20000; ++i)
    {
        auto item = Node([&](IXMLFileNode** o) { return root->CreateChildNode("Item", o); });
        ASSERT_EQ(item->SetNodeAttributeValue("Name", std::to_string(i).c_str()), 0);
        // Items 0, 1000 up to 19000 carry the large text, so item 19000 is the last one that has
        // it.
        ASSERT_EQ(item->SetNodeValue(i % 1000 == 0 ? large.c_str() : "value & more"), 0);
    }
    std::string text;
    ASSERT_TRUE(doc->Serialize(text));
    ASSERT_EQ(doc->WriteFile(File("large.xml").get(), 0), 0);
    // With the default features the file holds exactly what Serialize produces.
    EXPECT_EQ(ReadBytes("large.xml"), text);
    EXPECT_TRUE(XmllintAccepts("large.xml"));
    Ref<StandIn::XMLDocument> back(new StandIn::XMLDocument());
    ASSERT_EQ(back->ReadFile(File("large.xml").get()), 0);
    auto again = Node([&](IXMLFileNode** o) { return back->GetRootNode(o); });
    auto last = Node([&](IXMLFileNode** o) { return again->GetIndexedChildNode("Item", 19000, o); });
    ASSERT_TRUE(last);
    EXPECT_EQ(ValueOf(*last), large);
}
