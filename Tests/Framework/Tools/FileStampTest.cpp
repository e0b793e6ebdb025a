#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/FileStamp.h"
#include "Framework/Tools/StampHash.h"

#include "Support/ModuleHost.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using QXFC::Tools::CStampHash;
using QXFC::Tools::SFileStamp;
using QXFC::Tools::StampOf;

namespace
{
namespace fs = std::filesystem;

// Bytes that differ from their neighbours and repeat only after 251.
std::string Pattern(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

uint64_t HashOf(const std::string& bytes)
{
    CStampHash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Value();
}

// XXH64 with seed 0 as its reference tool (xxhsum -H1) gives it: every path of
// the tail (bytes, half word, words) and of the stripes.
TEST(StampHash, IsXXH64OfTheBytes)
{
    const struct
    {
        std::size_t size;
        uint64_t hash;
    } cases[] = {
        {0, 0xef46db3751d8e999ull},   {1, 0x1f25c8d0bc1f4bb6ull},    {3, 0x31d2363f52e564c9ull},
        {4, 0x9bb64b7d66ee9fdaull},   {7, 0x9a7b149959ce60d8ull},    {8, 0xdab99d95c6f90092ull},
        {12, 0xd52e407833af5133ull},  {31, 0xa2aa5f33cc4a6119ull},   {32, 0x23c3c17ef790fd97ull},
        {33, 0x50a7cfc7ba588784ull},  {63, 0xf1438f15b9ed16e9ull},   {64, 0x2cd990a1beed6894ull},
        {100, 0x778e26df8290f456ull}, {1000, 0x021f7a7424085ea4ull}, {70000, 0x2c93a9c42798b1a5ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HashOf(Pattern(c.size)), c.hash) << c.size << " bytes";
}

// A file is hashed a block at a time as the host reads it, and the host may
// hand fewer bytes than asked: the value is the same however the bytes come.
TEST(StampHash, BlocksOfAnySizeGiveTheValueOfTheWhole)
{
    const std::string bytes = Pattern(1000);
    const uint64_t whole = HashOf(bytes);
    for (std::size_t block : {1, 3, 8, 31, 32, 33, 100, 999})
    {
        CStampHash hash;
        for (std::size_t at = 0; at < bytes.size(); at += block)
            hash.Add(bytes.data() + at, std::min(block, bytes.size() - at));
        hash.Add(bytes.data(), 0);
        EXPECT_EQ(hash.Value(), whole) << "blocks of " << block;
    }
}

TEST(StampHash, EveryByteAndTheCountChangeIt)
{
    const std::string bytes = Pattern(200);
    const uint64_t original = HashOf(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (const unsigned char flip : {0x01, 0x80})
        {
            std::string changed = bytes;
            changed[i] = static_cast<char>(changed[i] ^ flip);
            EXPECT_NE(HashOf(changed), original) << "byte " << i << " ^ " << int(flip);
        }
    // Zeros added or taken away, at the end of a stripe or inside the tail.
    for (std::size_t size : {0, 5, 8, 32, 40})
        EXPECT_NE(HashOf(std::string(size, '\0')), HashOf(std::string(size + 1, '\0'))) << size;
}

class FileStampTest : public ModuleHostTest
{
protected:
    FileStampTest() : folder(fs::temp_directory_path() / ("qx-stamp-" + std::to_string(::getpid())))
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        host.Filing().SetRoot(folder);
        Enter();
    }
    ~FileStampTest() override { fs::remove_all(folder); }

    SFileStamp Stamp(const std::string& name)
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return StampOf(file.Get());
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

// A file of several of the blocks it is read in, and a part of one: its stamp
// holds its size and the hash of all its bytes, and a change of its last byte
// alone changes the stamp.
TEST_F(FileStampTest, AFileReadInBlocksIsKnownByAllItsBytes)
{
    const std::string bytes = Pattern(3 * 64 * 1024 + 13);
    Put("database.xml", bytes);
    const SFileStamp stamp = Stamp("database.xml");
    EXPECT_TRUE(stamp.fExists);
    EXPECT_FALSE(stamp.fUnreadable);
    EXPECT_EQ(stamp.fSize, bytes.size());
    EXPECT_EQ(stamp.fHash, HashOf(bytes));

    std::string last = bytes;
    last.back() = static_cast<char>(last.back() ^ 1);
    Put("database.xml", last);
    EXPECT_FALSE(Stamp("database.xml") == stamp);

    Put("empty.xml", "");
    const SFileStamp empty = Stamp("empty.xml");
    EXPECT_TRUE(empty.fExists);
    EXPECT_FALSE(empty.fUnreadable);
    EXPECT_EQ(empty.fSize, 0u);
    EXPECT_EQ(empty.fHash, HashOf(""));
    EXPECT_FALSE(Stamp("missing.xml").fExists);
}
} // namespace
