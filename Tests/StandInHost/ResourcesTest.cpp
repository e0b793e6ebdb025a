#include "Session/HostSession.h"
#include "Resources/Resources.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// A resource root of its own in a temporary folder.
class ResourceRoot : public ::testing::Test
{
protected:
    ResourceRoot()
    {
        // mkdtemp replaces the XXXXXX in place with a unique name and creates that folder; root
        // then holds a copy of the path.
        char pattern[] = "/tmp/qxresXXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "Strings");
        fs::create_directories(root / "Text");
    }
    // The whole temporary tree is removed, so no file written by one test is seen by another.
    ~ResourceRoot() override { fs::remove_all(root); }

    void Write(const fs::path& relative, const std::string& bytes) const
    {
        // Binary mode keeps embedded NUL, \r and high bytes exactly as given.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    fs::path root;
};

// Keeps only the text of each entry, so a case can be compared as a plain list of strings.
std::vector<std::string> Texts(const std::vector<StandIn::StringEntry>& entries)
{
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(entry.text);
    return texts;
}
} // namespace

TEST(Resources, StringListLinesCommentsAndEscapes)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"# a comment\nfirst\n\nthird\n", {"first", "", "third"}},
        {"\\#not a comment\n", {"#not a comment"}},
        {"tab\\there\\nnew line\\\\\n", {"tab\there\nnew line\\"}},
        {"byte \\x8E and \\xZZ\n", {"byte \x8E and \\xZZ"}},
        {"trailing backslash\\", {"trailing backslash\\"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(StandIn::Resources::ParseStringList(c.file)), c.entries) << c.file;
}

// Escaped bytes pass as they stand, in any encoding; UTF-8 is converted; a line
// that is not UTF-8 is refused with its file and line; a byte-order mark is skipped.
TEST(Resources, EntriesPassByteForByteOrAreRefusedByLine)
{
    struct Case
    {
        const char* what;
        std::string file;
        // handedOut is compared after conversion into the session's start encoding. An empty
        // refusal means that no exception is expected.
        std::vector<std::string> handedOut; // in Mac Roman, the session's start encoding
        std::string refusal;
    };
    const Case cases[] = {
        {"escaped byte", "byte \\x8E\n", {"byte \x8E"}, ""},
        {"escaped bytes that are no UTF-8", "\\xFF\\xC3\n", {"\xFF\xC3"}, ""},
        {"UTF-8 beside an escaped byte", "caf\xC3\xA9 \\xA5\n", {"caf\x8E \xA5"}, ""},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "first\nsecond\n",
         {"first", "second"},
         ""},
        {"byte-order mark before a comment", "\xEF\xBB\xBF# note\nfirst\n", {"first"}, ""},
        {"Latin-1 byte", "fine\ncaf\xE9\n", {}, "list.txt:2: byte 4 is not UTF-8"},
        {"cut sequence", "\xE6\x97\n", {}, "list.txt:1: byte 1 is not UTF-8"},
        {"overlong slash", "a\n\n\xC0\xAF\n", {}, "list.txt:3: byte 1"},
        {"surrogate", "\xED\xA0\x80\n", {}, "list.txt:1: byte 1"},
        {"in a comment", "# caf\xE9\n", {}, "list.txt:1: byte 6"},
    };
    // A live session supplies the encoding that ApplicationText converts into for every case.
    StandIn::HostSession host;
    for (const Case& c : cases)
    {
        // A refused line is thrown as std::runtime_error. The two branches check both directions:
        // a throw must have been expected, and an expected refusal must have been thrown.
        try
        {
            std::vector<std::string> handedOut;
            for (const auto& entry : StandIn::Resources::ParseStringList(c.file, "list.txt"))
                handedOut.push_back(StandIn::Resources::ApplicationText(entry));
            EXPECT_TRUE(c.refusal.empty()) << c.what;
            EXPECT_EQ(handedOut, c.handedOut) << c.what;
        }
        catch (const std::runtime_error& e)
        {
            // The message only has to contain the refusal, so a shorter text such as "list.txt:3:
            // byte 1" checks the file, line and byte but not the rest. With an empty refusal,
            // find("") matches at 0, so the next check is the one that catches an unexpected
            // throw.
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << c.what << ": " << e.what();
            EXPECT_FALSE(c.refusal.empty()) << c.what << ": " << e.what();
        }
    }
}

TEST(Resources, DefaultRootIsTheSourceTreesResourcesFolder)
{
    // Both sides are made weakly canonical, so spellings that differ by .. or links still compare
    // equal.
    EXPECT_EQ(fs::weakly_canonical(StandIn::Resources::DefaultRoot()),
              fs::weakly_canonical(fs::path(TestPaths::SourceDir()) / "Resources"));
}

TEST_F(ResourceRoot, ReadsStringListsAndTextsByNumber)
{
    Write("Strings/128.txt", "# titles\nFirst\nSecond\n");
    // These 13 bytes include an embedded NUL and a literal backslash-n. Text resources come back
    // unchanged, with no escape processing.
    Write("Text/200.txt", std::string("raw\\n bytes\0!", 13));
    StandIn::Resources resources;
    resources.SetRoot(root);

    ASSERT_NE(resources.StringList(128), nullptr);
    EXPECT_EQ(resources.StringList(128)->size(), 2u);
    EXPECT_EQ(resources.String(128, 2)->text, "Second");
    // Entry numbers start at 1, so 0 and one past the list's size of 2 both give null.
    EXPECT_EQ(resources.String(128, 0), nullptr);
    EXPECT_EQ(resources.String(128, 3), nullptr);
    EXPECT_EQ(resources.StringList(129), nullptr);
    ASSERT_NE(resources.Text(200), nullptr);
    EXPECT_EQ(*resources.Text(200), std::string("raw\\n bytes\0!", 13));
    EXPECT_EQ(resources.Text(201), nullptr);

    // An in-memory definition takes the place of the file's list for the same number.
    resources.DefineStringList(128, {"in memory"});
    EXPECT_EQ(resources.String(128, 1)->text, "in memory");
}

TEST_F(ResourceRoot, TheHostHandsEntriesOutInTheApplicationEncoding)
{
    Write("Strings/300.txt", "caf\xC3\xA9\n\xE6\x97\xA5\n");
    StandIn::HostSession host;
    host.Resources().SetRoot(root);
    // The module's routine is found in the session's callback block by its selector.
    auto routine = reinterpret_cast<HXRow_GetResourceString::Routine>(
        host.Block()->lookup(HXRow_GetResourceString::kSelector));
    ASSERT_NE(routine, nullptr);

    unsigned char buffer[256] = {};
    // The answer is written length-prefixed, with the count in buffer[0] and the bytes after it.
    // The UTF-8 é becomes a single byte in the start encoding.
    routine(300, 1, buffer, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "caf\x8E");
    routine(300, 2, buffer, 1, 2);
    // This second entry has no form in the start encoding and comes out as a single ?.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "?");

    // After the session switches to Shift JIS, the same entry comes back as two bytes.
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    routine(300, 2, buffer, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "\x93\xFA");
}

// What is not a regular file of at most 16 MiB is refused, naming the file; the
// module sees no resource and the session keeps the refusal.
TEST_F(ResourceRoot, OnlyRegularFilesUnderTheBoundAreResources)
{
    // A folder named like the resource file is refused as not a regular file.
    fs::create_directories(root / "Strings" / "1.txt");
    // The link leads to a device, so the entry resolves to something that is not a regular file.
    fs::create_symlink("/dev/zero", root / "Text" / "2.txt");
    fs::create_symlink("/dev/zero", root / "Strings" / "3.txt");
    Write("Text/4.txt", "");
    // The file is grown without writing data, so it is one byte over the bound at no real disk
    // cost.
    fs::resize_file(root / "Text" / "4.txt", StandIn::Resources::kMaxFileBytes + 1); // sparse
    Write("Text/5.txt", std::string(1000, 'x'));
    fs::create_symlink(root / "Text" / "5.txt", root / "Text" / "6.txt");
    StandIn::Resources resources;
    resources.SetRoot(root);

    EXPECT_EQ(resources.StringList(1), nullptr);
    EXPECT_EQ(resources.Text(2), nullptr);
    EXPECT_EQ(resources.StringList(3), nullptr);
    EXPECT_EQ(resources.Text(4), nullptr);
    ASSERT_NE(resources.Text(5), nullptr);
    ASSERT_NE(resources.Text(6), nullptr); // a link to a regular file is one
    EXPECT_EQ(resources.Text(6)->size(), 1000u);
    EXPECT_EQ(resources.Text(7), nullptr); // missing: no refusal

    // The refusals arrive in the order the lookups were made, each naming its full path.
    const std::vector<std::string> failures = resources.TakeFailures();
    const std::vector<std::string> expected = {
        (root / "Strings" / "1.txt").string() + ": not a regular file",
        (root / "Text" / "2.txt").string() + ": not a regular file",
        (root / "Strings" / "3.txt").string() + ": not a regular file",
        (root / "Text" / "4.txt").string() + ": larger than 16777216 bytes",
    };
    EXPECT_EQ(failures, expected);
}

TEST_F(ResourceRoot, AStringListNotInUTF8IsRefusedAtItsLine)
{
    Write("Strings/9.txt", "# list\nfine\nna\xEFve\n");
    StandIn::HostSession host;
    host.Resources().SetRoot(root);
    auto routine = reinterpret_cast<HXRow_GetResourceString::Routine>(
        host.Block()->lookup(HXRow_GetResourceString::kSelector));
    // buffer[0] starts at 7 as a marker; if nothing is written, the module received no text.
    unsigned char buffer[256] = {7};
    routine(9, 2, buffer, 1, 2);
    EXPECT_EQ(buffer[0], 7); // untouched: the module gets no text
    const std::vector<std::string> expected = {(root / "Strings" / "9.txt").string() +
                                               ":3: byte 3 is not UTF-8 (write other bytes as \\xHH)"};
    EXPECT_EQ(host.Resources().TakeFailures(), expected);
}

TEST(Resources, NoDoubleByteCharacterIsCutInHalfAt255Bytes)
{
    StandIn::HostSession host;
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    std::string kanji;
    for (int i = 0; i < 150; ++i)
        kanji += "\xE6\x97\xA5";
    // Each character is three bytes in UTF-8 and two in Shift JIS, so both 150-character entries
    // exceed the 255-byte limit.
    host.Resources().DefineStringList(5, {kanji, "x" + kanji});
    auto routine = reinterpret_cast<HXRow_GetResourceString::Routine>(
        host.Block()->lookup(HXRow_GetResourceString::kSelector));
    unsigned char buffer[256] = {};
    routine(5, 1, buffer, 1, 2);
    // 150 two-byte characters would take 300 bytes. A 128th character would need bytes 255 and
    // 256, so the copy stops at 127 characters, which is 254 bytes.
    EXPECT_EQ(buffer[0], 254); // 127 two-byte characters
    routine(5, 2, buffer, 1, 2);
    EXPECT_EQ(buffer[0], 255); // "x" and 127 two-byte characters
}
