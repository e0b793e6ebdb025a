// Every writer of the stand-in host's files replaces a file only when the new
// one is whole: a failing write, close or rename (a full disk, a failing device)
// leaves the old file byte for byte and tells; and no write leaves the root,
// whatever links are placed in its way.
#include "Core/TextReceivers.h"
#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"
#include "Filing/RawFile.h"
#include "Filing/ReplacingFile.h"
#include "Filing/ScriptFile.h"
#include "Filing/StdFile.h"
#include "Filing/XMLDocument.h"
#include "Session/HostSession.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quadrix::Filing;
namespace fs = std::filesystem;

namespace
{
// Deleter for unique_ptr that gives the object back through its own reference count with Release
// instead of deleting it; a null pointer is skipped, so a holder whose out-parameter a failed call
// never set is still harmless.
struct WritesReleaser
{
    void operator()(IQXUnknown* p) const
    {
        if (p != nullptr) p->Release();
    }
};
template <class I> using WritesRef = std::unique_ptr<I, WritesReleaser>;

// Reads the whole file as raw bytes; a missing file yields an empty string, because the stream
// then delivers nothing.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes in binary mode and replaces any earlier content; the temporary stream is closed at the
// end of the statement, so the file is complete before the next line reads or writes it.
void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names in a folder, links included.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so a result can be compared with a fixed vector whatever order the directory gives; a
    // temporary or link left beside the target shows up as an extra name.
    std::sort(names.begin(), names.end());
    return names;
}

// A line long enough that a few hundred make several writes to the file system.
const std::string kLine(1000, 'x');
// With kLine this is about 300000 bytes per text or script write; the failure test below requires
// that a writer make more than one counted Write step.
constexpr int kLines = 300;

// Each test gets its own base folder holding a root, to which the filing service is confined, and
// an outside folder that no write may reach.
class FilingWritesTest : public ::testing::Test
{
public:
    // The folder name joins the process id and the test's name, so separate tests and concurrent
    // runs don't share files; anything left from an earlier run is removed before the folders are
    // made and the service is pointed at the new root.
    FilingWritesTest()
        : base(fs::temp_directory_path() / ("qx-writes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          root(base / "root"), outside(base / "outside")
    {
        fs::remove_all(base);
        fs::create_directories(root);
        fs::create_directories(outside);
        host.Filing().SetRoot(root);
    }
    // The error_code overload keeps the destructor from throwing when removal fails or the folder
    // is already gone.
    ~FilingWritesTest() override
    {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // Builds an identifier bound to the host's filing service; a nonzero SetFullPath is recorded
    // as a failure, but the identifier is still returned, so the caller goes on and meets its own
    // later failure.
    WritesRef<IFileIdentifier> At(const fs::path& path)
    {
        WritesRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
        EXPECT_EQ(file->SetFullPath(path.c_str()), 0) << path;
        return file;
    }

    // Declared in this order so base is initialized before root and outside are built from it in
    // the constructor's list.
    fs::path base, root, outside;
    StandIn::HostSession host;
};

// One writer of the host: writes new content into the file; 0 when it says it succeeded.
struct SWriter
{
    const char* name;
    // Receives the service and the target identifier and returns the writer's status: -1 when
    // opening fails, otherwise what the final Close or WriteFile returns.
    std::function<int32_t(StandIn::FilingService&, IFileIdentifier*)> write;
};

// Built once, on first call, as a function-local static; four writers, each producing output in
// its own way, so every injected fault is tried against each of them.
const std::vector<SWriter>& Writers()
{
    static const std::vector<SWriter> writers = {
        {"text file",
         [](StandIn::FilingService& service, IFileIdentifier* file)
         {
             WritesRef<StandIn::StdFile> out(new StandIn::StdFile(&service));
             if (out->OpenNewWrite(file) != 0) return -1;
             for (int i = 0; i < kLines; ++i)
                 out->WriteLine(kLine.c_str()); // results left to Close, as careless writers do
             return out->Close();
         }},
        {"raw file",
         [](StandIn::FilingService& service, IFileIdentifier* file)
         {
             WritesRef<StandIn::RawFile> out(new StandIn::RawFile(&service));
             if (out->Open(file, false, true, false, true) != 0) return -1;
             const std::string block(60000, 'r');
             // Five blocks of 60000 bytes at offsets 0, 60000, 120000, 180000 and 240000, ending
             // the file at 300000 bytes; the count given to each Write is not looked at
             // afterwards.
             for (uint64_t i = 0; i < 5; ++i)
             {
                 uint64_t count = block.size();
                 out->Write(i * block.size(), count, block.data());
             }
             return out->Close();
         }},
        {"script file",
         [](StandIn::FilingService& service, IFileIdentifier* file)
         {
             WritesRef<StandIn::ScriptFile> out(new StandIn::ScriptFile(&service));
             if (out->Open(file) != 0) return -1;
             // 300 pointers to the same line form one list under id 12000, added to the opened old
             // file, which already holds list 11000.
             std::vector<const char*> strings(kLines, kLine.c_str());
             out->AddList("Other", 12000, strings.data(), static_cast<uint32_t>(strings.size()));
             return out->Close();
         }},
        {"XML document",
         [](StandIn::FilingService& service, IFileIdentifier* file)
         {
             WritesRef<StandIn::XMLDocument> out(new StandIn::XMLDocument(&service));
             out->CreateNew("Layout");
             // The root node reference returned here is held and released by held, and each child
             // by kept at the end of its iteration.
             IXMLFileNode* root = nullptr;
             out->GetRootNode(&root);
             WritesRef<IXMLFileNode> held(root);
             for (int i = 0; i < kLines; ++i)
             {
                 IXMLFileNode* child = nullptr;
                 root->CreateChildNode("Control", &child);
                 WritesRef<IXMLFileNode> kept(child);
                 child->SetNodeValue(kLine.c_str());
             }
             // The document is written to the file here, after all 300 children have been added.
             return out->WriteFile(file, 0);
         }},
    };
    return writers;
}

// The old file: a plug-in file with a list of its own, which every writer can open.
const std::string kOldFile = R"({"lists": [{"name": "Dialog", "id": 11000, "strings": ["OK", "Cancel"]}]})"
                             "\n";

TEST_F(FilingWritesTest, AFailureAtAnyStepOfAnyWriterKeepsTheOldFileAndTells)
{
    const fs::path target = root / "lay.kxo";
    for (const SWriter& writer : Writers())
    {
        // A clean run counts the steps.
        Put(target, kOldFile);
        host.Filing().Faults().Clear();
        // The fault plan is cleared first, so after this clean run its counters hold how many
        // steps of each kind the writer made.
        ASSERT_EQ(writer.write(host.Filing(), At(target).get()), 0) << writer.name;
        const std::string written = Bytes(target);
        // Makes sure the writer really changes the file; otherwise the later comparisons with
        // kOldFile would also pass for a writer that wrote nothing.
        EXPECT_NE(written, kOldFile) << writer.name;
        struct Step
        {
            StandIn::FileStep step;
            uint64_t count;
            int error;
        };
        // Every Write step is tried with a full disk and with an I/O error, while Close and Rename
        // are tried only at their first occurrence; a writer making 5 writes gives 5 + 5 + 1 + 1 =
        // 12 failing runs.
        const std::vector<Step> steps = {
            {StandIn::FileStep::Write, host.Filing().Faults().Count(StandIn::FileStep::Write), ENOSPC},
            {StandIn::FileStep::Write, host.Filing().Faults().Count(StandIn::FileStep::Write), EIO},
            {StandIn::FileStep::Close, 1, EIO},
            {StandIn::FileStep::Rename, 1, EIO},
        };
        // With a single write, no failure in the middle of a file would be tried.
        EXPECT_GT(steps[0].count, 1u) << writer.name << " writes in several steps";
        for (const Step& step : steps)
            for (uint64_t n = 1; n <= step.count; ++n)
            {
                // Each run restores the old file and empties the problem and written lists, so the
                // checks below see only this run; FailAt then arms the nth occurrence of the step
                // to fail with the given errno.
                Put(target, kOldFile);
                host.Filing().TakeProblems();
                host.Filing().TakeWritten();
                host.Filing().Faults().Clear();
                host.Filing().Faults().FailAt(step.step, n, step.error);
                EXPECT_NE(writer.write(host.Filing(), At(target).get()), 0)
                    << writer.name << ", step " << int(step.step) << " #" << n;
                // The target must hold the old bytes exactly, and the root nothing beside it, so
                // no temporary file may outlive the failure.
                EXPECT_EQ(Bytes(target), kOldFile) << writer.name << ", step " << int(step.step) << " #" << n;
                EXPECT_EQ(Names(root), std::vector<std::string>{"lay.kxo"})
                    << writer.name << ": nothing left beside";
                // Exactly one problem per failed run, naming the target path and the text strerror
                // gives for the injected errno.
                const auto problems = host.Filing().TakeProblems();
                ASSERT_EQ(problems.size(), 1u) << writer.name;
                EXPECT_NE(problems[0].find(target.string()), std::string::npos) << problems[0];
                EXPECT_NE(problems[0].find(std::strerror(step.error)), std::string::npos) << problems[0];
                // A failed run must not be reported as written.
                EXPECT_TRUE(host.Filing().TakeWritten().empty());
            }
        // Leaves no fault armed once the last writer's runs are done.
        host.Filing().Faults().Clear();
    }
}

// A removal the module asks for is a step of its own: the planned one fails and
// leaves the file, saying why; the others go through.
TEST_F(FilingWritesTest, ARemovalFailsAtItsPlannedStepAndTheFileStays)
{
    // Three files are removed in turn with the second Remove step armed to fail, so only b should
    // survive.
    for (const char* name : {"a", "b", "c"})
        Put(root / name, kOldFile);
    host.Filing().Faults().Clear();
    host.Filing().Faults().FailAt(StandIn::FileStep::Remove, 2, EIO);
    // The identifier from At is released at the end of this statement; b is kept so its last
    // problem can be asked for afterwards.
    EXPECT_EQ(At(root / "a")->DeleteOnDisk(), 0);
    const auto b = At(root / "b");
    EXPECT_NE(b->DeleteOnDisk(), 0);
    StandIn::TextOut cause;
    // The cause is read from the identifier whose removal failed and must carry the text for EIO.
    EXPECT_EQ(b->GetLastProblem(cause), 0);
    EXPECT_NE(cause.text.find(std::strerror(EIO)), std::string::npos) << cause.text;
    EXPECT_EQ(At(root / "c")->DeleteOnDisk(), 0);
    EXPECT_EQ(Names(root), std::vector<std::string>{"b"});
    // All three attempts count as Remove steps, the failed one included.
    EXPECT_EQ(host.Filing().Faults().Count(StandIn::FileStep::Remove), 3u);
    host.Filing().Faults().Clear();
}

// A scratch file is not waited for on the disk, and is otherwise written as every
// file is: whole or not at all, nothing left beside.
TEST_F(FilingWritesTest, AScratchFileIsWholeOrNotWrittenAtAll)
{
    const fs::path target = root / "layout-in.xml";
    for (const StandIn::FileStep failing :
         {StandIn::FileStep::Write, StandIn::FileStep::Close, StandIn::FileStep::Rename})
    {
        Put(target, kOldFile);
        // A plan of its own, handed straight to the ReplacingFile rather than taken from the host,
        // so only this file's steps are counted and each step fails at its first occurrence.
        StandIn::FaultPlan faults;
        faults.FailAt(failing, 1, EIO);
        {
            StandIn::ReplacingFile file;
            file.SetScratch(true);
            ASSERT_TRUE(file.Open(target, root, &faults));
            // Commit runs only if the 1 MiB Write succeeded; a failure at either counts as the
            // whole replacement failing.
            EXPECT_FALSE(file.Write(std::string(1 << 20, 's')) && file.Commit()) << int(failing);
        }
        EXPECT_EQ(Bytes(target), kOldFile) << int(failing);
        EXPECT_EQ(Names(root), std::vector<std::string>{"layout-in.xml"}) << int(failing);
    }
    StandIn::ReplacingFile file;
    file.SetScratch(true);
    // No fault plan at all: a commit must replace the old content entirely and leave no other
    // name.
    ASSERT_TRUE(file.Open(target, root, nullptr));
    EXPECT_TRUE(file.Write("<Layout/>") && file.Commit());
    EXPECT_EQ(Bytes(target), "<Layout/>");
    EXPECT_EQ(Names(root), std::vector<std::string>{"layout-in.xml"});
}

// Both writers are released with only WriteLine or Write done and no Close; the old file must be
// unchanged and nothing may be left beside it.
TEST_F(FilingWritesTest, AFileReleasedUnclosedIsDiscarded)
{
    const fs::path target = root / "lay.kx";
    Put(target, kOldFile);
    {
        WritesRef<StandIn::StdFile> out(new StandIn::StdFile(&host.Filing()));
        ASSERT_EQ(out->OpenNewWrite(At(target).get()), 0);
        out->WriteLine("PROCEDURE Cut;");
    }
    {
        WritesRef<StandIn::RawFile> out(new StandIn::RawFile(&host.Filing()));
        ASSERT_EQ(out->Open(At(target).get(), false, true, false, true), 0);
        uint64_t count = 3;
        out->Write(0, count, "cut");
    }
    EXPECT_EQ(Bytes(target), kOldFile);
    EXPECT_EQ(Names(root), std::vector<std::string>{"lay.kx"});
}

TEST_F(FilingWritesTest, NoWriteFollowsALinkOutOfTheRoot)
{
    // Both live outside the root; after every case the victim must still hold kOldFile, outside
    // must hold just these two names, and the folder must stay empty.
    const fs::path victim = outside / "victim";
    const fs::path victimFolder = outside / "folder";
    struct Case
    {
        const char* name;
        // Places the link, then writes as the host's services are asked to; the write's result.
        std::function<int32_t(FilingWritesTest&)> run;
        // Whether run must return nonzero; the XML case expects success, because its write lands
        // beside the link.
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a side file given its extension after the check",
         [&](FilingWritesTest& t)
         {
             // The link d.r is placed while the identifier still names d.kx, so the check made at
             // SetFullPath saw no link.
             fs::create_symlink(victim, t.root / "d.r");
             auto file = t.At(t.root / "d.kx");
             file->SetFileExtension("r");
             WritesRef<StandIn::StdFile> out(new StandIn::StdFile(&t.host.Filing()));
             const int32_t opened = out->OpenNewWrite(file.get());
             out->WriteLine("resource");
             // A refused open is returned as is; WriteLine is called on the unopened file anyway,
             // and its result is ignored.
             return opened != 0 ? opened : out->Close();
         },
         true},
        {"the target itself",
         [&](FilingWritesTest& t)
         {
             auto file = t.At(t.root / "lay.kx"); // checked before the link is placed
             fs::create_symlink(victim, t.root / "lay.kx");
             WritesRef<StandIn::StdFile> out(new StandIn::StdFile(&t.host.Filing()));
             const int32_t opened = out->OpenNewWrite(file.get());
             out->WriteLine("PROCEDURE Lay;");
             return opened != 0 ? opened : out->Close();
         },
         true},
        {"the XML export's old temporary name",
         [&](FilingWritesTest& t)
         {
             // A link sits at this name before the export; the write must succeed, leave a real
             // layout.xml, and leave the link as it was.
             fs::create_symlink(victim, t.root / "layout.xml.writing");
             WritesRef<StandIn::XMLDocument> doc(new StandIn::XMLDocument(&t.host.Filing()));
             doc->CreateNew("Layout");
             const int32_t result = doc->WriteFile(t.At(t.root / "layout.xml").get(), 0);
             // Written beside the link, which stays as it was.
             EXPECT_TRUE(fs::is_symlink(t.root / "layout.xml.writing"));
             EXPECT_FALSE(fs::is_symlink(t.root / "layout.xml"));
             return result;
         },
         false},
        {"the scratch folder",
         [&](FilingWritesTest& t)
         {
             fs::create_directory_symlink(victimFolder, t.root / "scratch");
             WritesRef<IFileIdentifier> file(new StandIn::FileIdentifier(t.host.Filing()));
             // The link placed at root/scratch points outside; whether Set or opening refuses it,
             // the case only needs a nonzero result and an empty victim folder.
             const int32_t set = file->Set(StandIn::FilingService::kScratchFolder, true, "_Test.kx");
             WritesRef<StandIn::StdFile> out(new StandIn::StdFile(&t.host.Filing()));
             const int32_t opened = set != 0 ? set : out->OpenNewWrite(file.get());
             out->WriteLine("PROCEDURE Test;");
             return opened != 0 ? opened : out->Close();
         },
         true},
        {"a folder on the way, placed after the path was checked",
         [&](FilingWritesTest& t)
         {
             fs::create_directories(t.root / "sub");
             // The identifier is made while sub is a real folder; sub is then swapped for a link,
             // so only a check made at write time can catch it.
             auto file = t.At(t.root / "sub" / "x.xml");
             fs::remove(t.root / "sub");
             fs::create_directory_symlink(victimFolder, t.root / "sub");
             WritesRef<StandIn::XMLDocument> doc(new StandIn::XMLDocument(&t.host.Filing()));
             doc->CreateNew("Layout");
             return doc->WriteFile(file.get(), 0);
         },
         true},
        {"a plug-in file",
         [&](FilingWritesTest& t)
         {
             Put(t.root / "lib.kxo", kOldFile);
             auto file = t.At(t.root / "lib.kxo");
             WritesRef<StandIn::ScriptFile> plugIn(new StandIn::ScriptFile(&t.host.Filing()));
             // If the plug-in file can't be opened, 0 is returned, which fails the expected
             // refusal; after opening, the file is swapped for a link before the list is added and
             // closed.
             if (plugIn->Open(file.get()) != 0) return 0;
             fs::remove(t.root / "lib.kxo");
             fs::create_symlink(victim, t.root / "lib.kxo");
             const char* texts[] = {"planted"};
             plugIn->AddList("Dlg", 11000, texts, 1);
             return plugIn->Close();
         },
         true},
        {"a raw file changed in place",
         [&](FilingWritesTest& t)
         {
             auto file = t.At(t.root / "data.bin");
             fs::create_symlink(victim, t.root / "data.bin");
             WritesRef<StandIn::RawFile> raw(new StandIn::RawFile(&t.host.Filing()));
             // Opened with the last flag false, where the raw writer above passes true.
             const int32_t opened = raw->Open(file.get(), false, true, false, false);
             uint64_t count = 7;
             raw->Write(0, count, "planted");
             return opened != 0 ? opened : raw->Close();
         },
         true},
    };
    // Each case starts from freshly made folders; remove_all removes links themselves, not what
    // they point to, and creating victimFolder also recreates outside.
    for (const Case& c : cases)
    {
        fs::remove_all(root);
        fs::remove_all(outside);
        fs::create_directories(root);
        fs::create_directories(victimFolder);
        Put(victim, kOldFile);
        EXPECT_EQ(c.run(*this) != 0, c.refused) << c.name;
        EXPECT_EQ(Bytes(victim), kOldFile) << c.name;
        EXPECT_EQ(Names(outside), (std::vector<std::string>{"folder", "victim"})) << c.name;
        EXPECT_TRUE(Names(victimFolder).empty()) << c.name;
    }
}

// The queued answer's name of 300 characters exceeds the 255-byte name limit of common file
// systems; the dialog and the selection must both fail, no identifier may be handed back, and one
// problem must quote the name.
TEST_F(FilingWritesTest, ChooserRefusesANameTheFileSystemCannotHold)
{
    const std::string longName(300, 'n');
    host.Filing().QueueChooserAnswer(longName + ".kx");
    WritesRef<IFileChooserDialog> chooser(new StandIn::FileChooser(host.Filing()));
    EXPECT_NE(chooser->RunSaveDialog(), 0);
    IFileIdentifier* file = nullptr;
    EXPECT_NE(chooser->GetSelectedFile(0, &file), 0);
    EXPECT_EQ(file, nullptr);
    const auto problems = host.Filing().TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(longName), std::string::npos);
    EXPECT_NE(problems[0].find("longer than the file system allows"), std::string::npos);
}
} // namespace
