// The stand-in host's folders: host folder kinds, sub-folders, enumeration,
// deletion, read-only admitted folders and locking.
#include "Filing/FileIdentifier.h"
#include "Filing/RawFile.h"
#include "Filing/StdFile.h"
#include "Filing/XMLDocument.h"
#include "Session/HostSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quadrix::Filing;
namespace fs = std::filesystem;

namespace
{
struct FolderReleaser
{
    void operator()(IQXUnknown* p) const
    {
        if (p != nullptr) p->Release();
    }
};
// FolderRef hands its reference back through Release when it goes out of scope, and skips null.
template <class I> using FolderRef = std::unique_ptr<I, FolderReleaser>;

class FolderText final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { value.assign(bytes, length); }
    std::string value;
};

// Folder names get a trailing "/", so one list can tell folders from files.
class Listing final : public IFolderContentListener
{
public:
    int32_t OnFolder(IFolderIdentifier* folder) override
    {
        FolderText name;
        folder->GetName(name);
        names.push_back(name.value + "/");
        // Returning 1 stops the enumeration once stopAfter names have been recorded. The default
        // of 0 never stops it, because the size is at least 1 after a push.
        return names.size() == stopAfter ? 1 : 0;
    }
    int32_t OnFile(IFileIdentifier* file) override
    {
        FolderText name;
        file->GetFileName(name);
        names.push_back(name.value);
        return names.size() == stopAfter ? 1 : 0;
    }
    std::vector<std::string> names;
    std::size_t stopAfter = 0;
};

class FilingFoldersTest : public ::testing::Test
{
protected:
    FilingFoldersTest()
        : base(fs::temp_directory_path() / ("qx-folders-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          root(base / "root"), outside(base / "outside")
    {
        fs::create_directories(root);
        fs::create_directories(outside);
        // precious.txt is the file the tests check still survives after deletes and refused
        // writes.
        std::ofstream(outside / "precious.txt") << "keep\n";
        host.Filing().SetRoot(root);
    }
    ~FilingFoldersTest() override
    {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(base, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(base, error);
    }

    FolderRef<IFolderIdentifier> Folder()
    {
        return FolderRef<IFolderIdentifier>(new StandIn::FolderIdentifier(host.Filing()));
    }
    FolderRef<IFolderIdentifier> At(const fs::path& path)
    {
        return FolderRef<IFolderIdentifier>(new StandIn::FolderIdentifier(host.Filing(), path));
    }
    FolderRef<IFileIdentifier> File(const fs::path& full)
    {
        FolderRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
        // Only full paths the service accepts are expected here; a refusal is recorded and the
        // identifier is returned anyway.
        EXPECT_EQ(file->SetFullPath(full.c_str()), 0) << full;
        return file;
    }
    static fs::path PathOf(IFolderIdentifier& folder)
    {
        FolderText path;
        folder.GetFullPath(path);
        return path.value;
    }
    static bool Exists(IFolderIdentifier& folder)
    {
        bool exists = false;
        folder.ExistsOnDisk(exists);
        return exists;
    }

    fs::path base, root, outside;
    StandIn::HostSession host;
};
} // namespace

TEST_F(FilingFoldersTest, EngineFolderSearchStaysInsideTheRoot)
{
    // The search of the engine exports: first existing candidate wins.
    const char* candidates[] = {"../../../", "../", "../../", "../../../../"};
    // This runs the engine's search order, where the first candidate that exists wins.
    const auto search = [&]() -> fs::path
    {
        for (const char* prefix : candidates)
        {
            auto folder = Folder();
            if (folder->SetRelativeToHostFolder(kFolderApplication, false,
                                                (std::string(prefix) + "/Source/CoreKestrin/").c_str()) != 0)
                continue;
            if (Exists(*folder)) return PathOf(*folder);
        }
        return {};
    };
    EXPECT_EQ(search(), fs::path());
    // Once the tree exists under the root, the search finds it there.
    fs::create_directories(root / "Source" / "CoreKestrin");
    EXPECT_EQ(search(), root / "Source" / "CoreKestrin");
    // Resolving paths relative to the application folder never creates that folder on disk.
    EXPECT_FALSE(fs::exists(host.Filing().ApplicationFolder())); // never made for its own sake

    // Placed one level below the root, "../../" would leave it: refused, and a
    // tree beside the root is never found.
    ASSERT_TRUE(host.Filing().SetApplicationFolder("app"));
    fs::create_directories(base / "Source" / "CoreKestrin");
    fs::remove_all(root / "Source");
    EXPECT_EQ(search(), fs::path());
    auto folder = Folder();
    EXPECT_NE(folder->SetRelativeToHostFolder(kFolderApplication, false, "../../Source/CoreKestrin"), 0);
    // An application folder outside the root is refused, and the earlier setting root/app stays.
    EXPECT_FALSE(host.Filing().SetApplicationFolder("../elsewhere"));
    EXPECT_EQ(host.Filing().ApplicationFolder(), root / "app");
}

TEST_F(FilingFoldersTest, SubFoldersAndFilesInFoldersStayInside)
{
    auto top = Folder();
    // Host folder kind 2 with true resolves to root/scratch.
    ASSERT_EQ(top->SetRelativeToHostFolder(2, true, ""), 0);
    EXPECT_EQ(PathOf(*top), root / "scratch");
    auto pages = Folder();
    ASSERT_EQ(pages->SetSubFolder(top.get(), "Pages"), 0);
    EXPECT_EQ(PathOf(*pages), root / "scratch" / "Pages");
    EXPECT_EQ(pages->CreateOnDisk(), 0);
    EXPECT_TRUE(fs::is_directory(root / "scratch" / "Pages"));

    FolderRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
    ASSERT_EQ(file->SetFromFolder(pages.get(), "python.out"), 0);
    FolderText path;
    file->GetFileFullPath(path);
    EXPECT_EQ(fs::path(path.value), root / "scratch" / "Pages" / "python.out");

    // The empty name, "..", names that climb out, and absolute paths are each refused for both
    // sub-folders and files.
    const char* refused[] = {"", "..", "../x", "a/../../x", "/etc/passwd"};
    for (const char* name : refused)
    {
        auto sub = Folder();
        EXPECT_NE(sub->SetSubFolder(top.get(), name), 0) << name;
        EXPECT_NE(file->SetFromFolder(top.get(), name), 0) << name;
    }
    // A null folder is refused.
    EXPECT_NE(file->SetFromFolder(nullptr, "x"), 0);
}

TEST_F(FilingFoldersTest, EnumerationListsNamesInOrderAndNothingOutside)
{
    const fs::path folder = root / "list";
    fs::create_directories(folder / "c-folder");
    std::ofstream(folder / "b.txt") << "b";
    std::ofstream(folder / "a.txt") << "a";
    std::ofstream(folder / "d.txt") << "d";
    // There are two links leading out, one to a folder and one to a file, and one link that stays
    // inside.
    fs::create_symlink(outside, folder / "e-out");
    fs::create_symlink(outside / "precious.txt", folder / "f-out.txt");
    fs::create_symlink(folder / "a.txt", folder / "g-in.txt");

    Listing all;
    ASSERT_EQ(At(folder)->EnumerateContents(&all), 0);
    // Names come sorted; links leading out are left out, and the link inside is listed as a file.
    EXPECT_EQ(all.names, (std::vector<std::string>{"a.txt", "b.txt", "c-folder/", "d.txt", "g-in.txt"}));
    Listing some;
    // With stopAfter 2, the listing ends after a.txt and b.txt.
    some.stopAfter = 2;
    At(folder)->EnumerateContents(&some);
    EXPECT_EQ(some.names, (std::vector<std::string>{"a.txt", "b.txt"}));
    Listing none;
    EXPECT_NE(At(root / "missing")->EnumerateContents(&none), 0);
    EXPECT_NE(At(outside)->EnumerateContents(&none), 0);
    // A missing folder and a folder outside the root both fail without calling the listener.
    EXPECT_TRUE(none.names.empty());
}

TEST_F(FilingFoldersTest, RecursiveDeleteRemovesLinksNeverWhatTheyPointTo)
{
    const fs::path pages = root / "Help" / "Pages";
    fs::create_directories(pages / "deep");
    std::ofstream(pages / "deep" / "page.html") << "x";
    fs::create_symlink(outside, pages / "deep" / "out");
    fs::create_symlink(outside / "precious.txt", pages / "precious-link");

    // The whole tree goes, links included, while the file one of them pointed to survives.
    EXPECT_EQ(At(pages)->DeleteOnDisk(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(pages)));
    EXPECT_TRUE(fs::is_regular_file(outside / "precious.txt"));

    // A link to a folder outside is removed as a link; the root, and folders
    // outside, are never deleted.
    fs::create_symlink(outside, root / "Help" / "out");
    // A path that runs through a link leading out cannot be deleted, but the link itself can.
    EXPECT_NE(At(root / "Help" / "out" / "x")->DeleteOnDisk(), 0);
    EXPECT_EQ(At(root / "Help" / "out")->DeleteOnDisk(), 0);
    EXPECT_TRUE(fs::is_regular_file(outside / "precious.txt"));
    // Deleting the root, or a folder outside it, is refused.
    EXPECT_NE(At(root)->DeleteOnDisk(), 0);
    EXPECT_NE(At(outside)->DeleteOnDisk(), 0);
    EXPECT_TRUE(fs::is_directory(root));
}

TEST_F(FilingFoldersTest, AdmittedFolderIsReadNeverWritten)
{
    std::ofstream(outside / "Kestrin Reference.xml") << "<KestrinReference/>\n";
    FolderRef<IFileIdentifier> refused(new StandIn::FileIdentifier(host.Filing()));
    // Before admission, a path outside the root is refused.
    EXPECT_NE(refused->SetFullPath((outside / "precious.txt").c_str()), 0);

    // After admission, files there can be named, read and listed, but every one is locked.
    host.Filing().AdmitReadOnly(outside);
    auto file = File(outside / "Kestrin Reference.xml");
    bool locked = false;
    file->IsFileLocked(locked);
    EXPECT_TRUE(locked);
    FolderRef<StandIn::XMLDocument> xml(new StandIn::XMLDocument());
    EXPECT_EQ(xml->ReadFile(file.get()), 0);
    Listing listing;
    EXPECT_EQ(At(outside)->EnumerateContents(&listing), 0);
    EXPECT_EQ(listing.names, (std::vector<std::string>{"Kestrin Reference.xml", "precious.txt"}));

    // Every way of writing is refused: XML write, a new text file, a raw open, creating a
    // sub-folder, and deleting.
    EXPECT_NE(xml->WriteFile(file.get(), 0), 0);
    FolderRef<StandIn::StdFile> text(new StandIn::StdFile());
    EXPECT_NE(text->OpenNewWrite(File(outside / "new.txt").get()), 0);
    FolderRef<StandIn::RawFile> raw(new StandIn::RawFile());
    EXPECT_NE(raw->Open(File(outside / "precious.txt").get(), false, true, false, true), 0);
    EXPECT_NE(At(outside / "sub")->CreateOnDisk(), 0);
    EXPECT_NE(At(outside)->DeleteOnDisk(), 0);
    auto sub = Folder();
    // Naming a sub-folder of the admitted folder works, but creating it on disk fails.
    ASSERT_EQ(sub->SetSubFolder(At(outside).get(), "sub"), 0);
    EXPECT_NE(sub->CreateOnDisk(), 0);
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_FALSE(fs::exists(outside / "sub"));
    std::ifstream in(outside / "Kestrin Reference.xml");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<KestrinReference/>\n");
}

// A file admitted on its own opens nothing beside it, and only until it is withdrawn.
TEST_F(FilingFoldersTest, AnAdmittedFileIsReadAloneUntilWithdrawn)
{
    std::ofstream(outside / "layout.xml") << "<DialogBuilder/>\n";
    const auto named = [&](const char* name)
    {
        FolderRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
        return file->SetFullPath((outside / name).c_str()) == 0;
    };
    // Admitting one file lets that file be named but not its neighbour, and withdrawing it refuses
    // the file again.
    host.Filing().AdmitReadOnly(outside / "layout.xml");
    EXPECT_TRUE(named("layout.xml"));
    EXPECT_FALSE(named("precious.txt"));
    host.Filing().WithdrawReadOnly(outside / "layout.xml");
    EXPECT_FALSE(named("layout.xml"));
}

TEST_F(FilingFoldersTest, LockedByModeOrByAnUnwritableFolder)
{
    fs::create_directories(root / "open");
    fs::create_directories(root / "shut");
    std::ofstream(root / "open" / "mode.xml") << "x";
    std::ofstream(root / "open" / "free.xml") << "x";
    std::ofstream(root / "shut" / "inside.xml") << "x";
    // mode.xml loses every write bit; at 754 the shut folder loses its own.
    fs::permissions(root / "open" / "mode.xml",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(root / "shut", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    struct Case
    {
        fs::path file;
        bool locked;
    };
    // A new file in a writable folder is not locked even though it does not exist yet, while
    // anything in the unwritable folder is locked, new files included.
    const Case cases[] = {{root / "open" / "mode.xml", true},
                          {root / "open" / "free.xml", false},
                          {root / "open" / "new.xml", false},
                          {root / "shut" / "inside.xml", true},
                          {root / "shut" / "new.xml", true}};
    for (const Case& c : cases)
    {
        // locked starts opposite to the expected value, so the check proves IsFileLocked wrote it.
        bool locked = !c.locked;
        EXPECT_EQ(File(c.file)->IsFileLocked(locked), 0);
        EXPECT_EQ(locked, c.locked) << c.file;
    }
}
