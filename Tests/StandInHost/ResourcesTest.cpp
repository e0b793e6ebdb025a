#include "Session/HostSession.h"
#include "Resources/Resources.h"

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
        char pattern[] = "/tmp/qxresXXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "Strings");
        fs::create_directories(root / "Text");
    }
    ~ResourceRoot() override { fs::remove_all(root); }

    void Write(const fs::path& relative, const std::string& bytes)
    {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    fs::path root;
};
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
        EXPECT_EQ(StandIn::Resources::ParseStringList(c.file), c.entries) << c.file;
}

TEST(Resources, DefaultRootIsTheSourceTreesResourcesFolder)
{
    EXPECT_EQ(fs::weakly_canonical(StandIn::Resources::DefaultRoot()),
              fs::weakly_canonical(fs::path(QX_SOURCE_DIR) / "Resources"));
}

TEST_F(ResourceRoot, ReadsStringListsAndTextsByNumber)
{
    Write("Strings/128.txt", "# titles\nFirst\nSecond\n");
    Write("Text/200.txt", std::string("raw\\n bytes\0!", 13));
    StandIn::Resources resources;
    resources.SetRoot(root);

    ASSERT_NE(resources.StringList(128), nullptr);
    EXPECT_EQ(resources.StringList(128)->size(), 2u);
    EXPECT_EQ(*resources.String(128, 2), "Second");
    EXPECT_EQ(resources.String(128, 0), nullptr);
    EXPECT_EQ(resources.String(128, 3), nullptr);
    EXPECT_EQ(resources.StringList(129), nullptr);
    ASSERT_NE(resources.Text(200), nullptr);
    EXPECT_EQ(*resources.Text(200), std::string("raw\\n bytes\0!", 13));
    EXPECT_EQ(resources.Text(201), nullptr);

    resources.DefineStringList(128, {"in memory"});
    EXPECT_EQ(*resources.String(128, 1), "in memory");
}

TEST_F(ResourceRoot, TheHostHandsEntriesOutInTheApplicationEncoding)
{
    Write("Strings/300.txt", "caf\xC3\xA9\n\xE6\x97\xA5\n");
    StandIn::HostSession host;
    host.Resources().SetRoot(root);
    auto routine = reinterpret_cast<HXRow_GetResourceString::Routine>(
        host.Block()->lookup(HXRow_GetResourceString::kSelector));
    ASSERT_NE(routine, nullptr);

    unsigned char buffer[256] = {};
    routine(300, 1, buffer, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "caf\x8E");
    routine(300, 2, buffer, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "?");

    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    routine(300, 2, buffer, 1, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "\x93\xFA");
}

TEST(Resources, NoDoubleByteCharacterIsCutInHalfAt255Bytes)
{
    StandIn::HostSession host;
    host.SelectTextEncoding(QXText::kEncodingShiftJIS);
    std::string kanji;
    for (int i = 0; i < 150; ++i)
        kanji += "\xE6\x97\xA5";
    host.Resources().DefineStringList(5, {kanji, "x" + kanji});
    auto routine = reinterpret_cast<HXRow_GetResourceString::Routine>(
        host.Block()->lookup(HXRow_GetResourceString::kSelector));
    unsigned char buffer[256] = {};
    routine(5, 1, buffer, 1, 2);
    EXPECT_EQ(buffer[0], 254); // 127 two-byte characters
    routine(5, 2, buffer, 1, 2);
    EXPECT_EQ(buffer[0], 255); // "x" and 127 two-byte characters
}
