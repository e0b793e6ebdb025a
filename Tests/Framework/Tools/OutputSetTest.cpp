/*
 * Tests COutputSet, which writes each file of a set to a scratch file beside its target and then
 * moves them all into place. A journal in each folder lets the next sweep finish or undo a set
 * that was killed or stopped partway. Each fixture test gets its own temporary folder with a sub
 * folder and makes it the host's filing root. The host's fault plan counts file steps and can fail
 * the nth step with an errno, or kill the process there inside KilledChild::Run. COutputLock takes
 * a folder's lock and sweeps what an interrupted set left, reporting the outcome through
 * SSettledWrites. The last test covers MarkupText's escaping.
 */
#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/Tools/ScriptLiterals.h"

#include "Support/KilledChild.h"
#include "Support/ModuleHost.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using QXFC::Tools::COutputSet;
using QXFC::Tools::COutputStdFile;

namespace
{
namespace fs = std::filesystem;

class OutputSetTest : public ModuleHostTest
{
protected:
    // The folder name joins the process id and the test's name, so neither parallel runs nor tests
    // share a folder. remove_all first clears anything a crashed earlier run left.
    OutputSetTest()
        : folder(fs::temp_directory_path() /
                 ("qx-outset-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        host.Filing().SetRoot(folder);
        Enter();
    }
    ~OutputSetTest() override
    {
        std::error_code ignored;
        // Tests make sub read-only, which would stop remove_all from deleting its contents, so
        // write access is given back first. The error code is ignored so a missing sub does not
        // throw from the destructor.
        fs::permissions(folder / "sub", fs::perms::owner_all, ignored);
        fs::remove_all(folder);
    }

    QXCOMPtr<Quadrix::Filing::IFileIdentifier> File(const std::string& name)
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        // Paths are built from reach, not folder, so a test that moves reach onto a link names its
        // files through that link.
        file->SetFullPath((reach / name).c_str());
        return file;
    }
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> Folder(const std::string& name)
    {
        Quadrix::Filing::IFolderIdentifier* raw = nullptr;
        // A folder identifier is taken from a file named "x" inside it. raw may come back null,
        // and it is released once result has been assigned.
        File(name + "/x")->GetFolder(&raw);
        QXCOMPtr<Quadrix::Filing::IFolderIdentifier> result;
        result = raw;
        if (raw != nullptr) raw->Release();
        return result;
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Every file under the folder with its bytes.
    std::map<std::string, std::string> Tree() const
    {
        std::map<std::string, std::string> files;
        // Links are listed even though a link to itself cannot be statted, so such an entry
        // appears; its bytes read as empty because the open fails.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_symlink() || entry.is_regular_file()) // a link to itself has no status
            {
                std::ifstream in(entry.path(), std::ios::binary);
                files[entry.path().lexically_relative(folder).string()] =
                    std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        return files;
    }
    // The set of the tests: two files replaced, one new, in two folders.
    bool WriteSet(COutputSet& set)
    {
        // a.txt and c.txt go in the root and b.txt in sub, so every set here spans two folders.
        // b's second, empty line makes its bytes "new b\n\n".
        set.Add(File("a.txt")).WriteLine("new a");
        QXFC::Tools::COutputFile& b = set.Add(File("sub/b.txt"));
        b.WriteLine("new b");
        b.WriteLine("");
        set.Add(File("c.txt")).WriteLine("new c");
        return set.Commit();
    }

    // The set of the tests, killed at the nth step of `step` (the rename
    // `failingRename` failing first, when given): true when the kill stopped it.
    bool WriteSetKilledAt(StandIn::FileStep step, uint64_t n, uint64_t failingRename = 0)
    {
        // The plan is cleared on both sides of the child so no fault set for it remains in force
        // for the parent's checks.
        host.Filing().Faults().Clear();
        const bool finished = KilledChild::Run(
            [&]
            {
                if (failingRename != 0)
                    host.Filing().Faults().FailAt(StandIn::FileStep::Rename, failingRename, EIO);
                host.Filing().Faults().FailAt(step, n, StandIn::FaultPlan::kProcessKilled);
                COutputSet set(Folder("."));
                WriteSet(set);
            },
            std::nullopt);
        host.Filing().Faults().Clear();
        // Run answers whether the child finished, so true here means the kill happened.
        return !finished;
    }

    fs::path folder;
    // The path File() and Folder() name the folder by (another, through a link).
    fs::path reach = folder;
};

TEST_F(OutputSetTest, AReplacedFileKeepsItsPermissionsAndAFileAnotherServiceWritesJoinsTheSet)
{
    struct Case
    {
        const char* what;
        bool writes; // what the other service answers
        const char* b;
    };
    const Case cases[] = {{"written", true, "by another\n"}, {"refused", false, "old b\n"}};
    // When the other service writes, b.txt takes its text and the whole set commits. When it
    // refuses, Commit fails and a.txt is not replaced either.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Put("a.txt", "old a\n");
        fs::permissions(folder / "a.txt", fs::perms::owner_read | fs::perms::owner_write);
        Put("sub/b.txt", "old b\n");
        fs::permissions(folder / "sub/b.txt", fs::perms::owner_all | fs::perms::group_read);
        COutputSet set(Folder("."));
        set.Add(File("a.txt")).WriteLine(c.what);
        set.Add(File("sub/b.txt"),
                [&](Quadrix::Filing::IFileIdentifier* scratch, TXString& cause)
                {
                    // Returning false with cause set fails the set, and the problem text becomes
                    // the target's path, " could not be written: ", then the cause.
                    if (!c.writes)
                    {
                        cause = "the service refused";
                        return false;
                    }
                    TXString path;
                    TXStringOut out(path);
                    scratch->GetFileFullPath(out);
                    // The callback writes straight to the scratch path it is given, and that file
                    // then takes b.txt's place.
                    std::ofstream(path.GetCharPtr(), std::ios::binary) << "by another\n";
                    return true;
                });
        EXPECT_EQ(set.Commit(), c.writes);
        EXPECT_EQ(Tree().at("a.txt"), c.writes ? std::string(c.what) + "\n" : "old a\n");
        EXPECT_EQ(Tree().at("sub/b.txt"), c.b);
        // Exactly two files means that no scratch file, journal or lock file remains.
        EXPECT_EQ(Tree().size(), 2u) << "nothing left beside";
        if (!c.writes)
        {
            ASSERT_EQ(set.Problems().size(), 1u);
            EXPECT_EQ(std::string(set.Problems()[0].Text().GetCharPtr()),
                      (folder / "sub/b.txt").string() + " could not be written: the service refused");
        }
        // Each replacement must carry the old file's mode, whether or not the set was written.
        EXPECT_EQ(fs::status(folder / "a.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(folder / "sub/b.txt").permissions(),
                  fs::perms::owner_all | fs::perms::group_read);
    }
}

TEST_F(OutputSetTest, AFailureAtAnyStepReplacesNoTargetAndLeavesNoScratchFile)
{
    Put("a.txt", "old a\n");
    Put("sub/b.txt", "old b\n");
    Put("sub/mine.txt", "the user's\n");
    const auto before = Tree();

    // The steps a whole set takes, counted once.
    StandIn::FaultPlan& faults = host.Filing().Faults();
    // A clean run first counts the write and close steps a whole set takes, and those counts bound
    // the loops below, so each step is failed once.
    faults.Clear();
    {
        COutputSet set(Folder("."));
        ASSERT_TRUE(WriteSet(set));
    }
    auto written = before;
    written["a.txt"] = "new a\n";
    written["sub/b.txt"] = "new b\n\n";
    written["c.txt"] = "new c\n";
    EXPECT_EQ(Tree(), written);
    const uint64_t writes = faults.Count(StandIn::FileStep::Write);
    const uint64_t closes = faults.Count(StandIn::FileStep::Close);
    ASSERT_GE(writes, 3u);
    ASSERT_GE(closes, 3u);

    const struct Step
    {
        StandIn::FileStep step;
        uint64_t count;
        int error;
        const char* cause;
    } steps[] = {
        {StandIn::FileStep::Write, writes, ENOSPC, "No space left on device"},
        {StandIn::FileStep::Close, closes, EIO, "Input/output error"},
    };
    for (const Step& step : steps)
        for (uint64_t n = 1; n <= step.count; ++n)
        {
            for (const auto& [name, bytes] : before)
                Put(name, bytes);
            // c.txt is the one file the set creates, so it is removed to bring the tree back to
            // before.
            fs::remove(folder / "c.txt");
            faults.Clear();
            // Fails only the nth step of its kind. The tree must match before, and the first
            // problem must name a path under the folder and the errno's message.
            faults.FailAt(step.step, n, step.error);
            COutputSet set(Folder("."));
            EXPECT_FALSE(WriteSet(set)) << step.cause << " at " << n;
            EXPECT_EQ(Tree(), before) << step.cause << " at " << n;
            ASSERT_FALSE(set.Problems().empty());
            const TXString text = set.Problems().front().Text();
            EXPECT_NE(std::string(text.GetCharPtr()).find(folder.string()), std::string::npos)
                << text.GetCharPtr();
            EXPECT_NE(std::string(text.GetCharPtr()).find(step.cause), std::string::npos)
                << text.GetCharPtr();
            // Empties the host's problem list so each iteration checks only its own problems.
            host.Filing().TakeProblems();
        }
    faults.Clear();
}

TEST_F(OutputSetTest, ATargetThatCannotBeReplacedStopsTheSetBeforeAnyFileMoves)
{
    const struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* cause;
    } cases[] = {
        {"a link", [](const fs::path& f) { fs::create_symlink(f / "elsewhere.txt", f / "sub/b.txt"); },
         "symbolic link"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f / "sub/b.txt"); }, "not a regular file"},
        {"a read-only file",
         [](const fs::path& f)
         {
             std::ofstream(f / "sub/b.txt") << "old b\n";
             fs::permissions(f / "sub/b.txt", fs::perms::owner_read);
         },
         "read-only"},
        {"a read-only folder",
         [](const fs::path& f) { fs::permissions(f / "sub", fs::perms::owner_read | fs::perms::owner_exec); },
         "its folder is read-only"},
    };
    for (const Case& c : cases)
    {
        std::error_code ignored;
        // The read-only folder case leaves sub without write access, so access is restored before
        // the tree is rebuilt.
        fs::permissions(folder / "sub", fs::perms::owner_all, ignored);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Put("a.txt", "old a\n");
        Put("elsewhere.txt", "not mine\n");
        c.spoil(folder);
        const auto before = Tree();
        COutputSet set(Folder("."));
        // Spoiling b.txt alone stops the set, and a.txt, which comes first in the set, stays old.
        // So targets are checked before any file moves, and exactly one problem names sub/b.txt
        // with its cause.
        EXPECT_FALSE(WriteSet(set)) << c.what;
        EXPECT_EQ(Tree(), before) << c.what;
        ASSERT_EQ(set.Problems().size(), 1u) << c.what;
        const std::string text = set.Problems().front().Text().GetCharPtr();
        EXPECT_NE(text.find("sub/b.txt"), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        host.Filing().TakeProblems();
    }
}

TEST_F(OutputSetTest, ASecondExportIntoTheFolderIsRefusedWhileTheFirstWrites)
{
    Put("a.txt", "old a\n");
    QXCOMPtr<Quadrix::Filing::IRawOSFile> held;
    ASSERT_EQ(held.Query(Quadrix::Filing::IID_RawOSFile), 0);
    // Another open of the lock file stands in for a second export that holds the folder.
    ASSERT_EQ(held->Open(File(COutputSet::kLockName).Get(), false, true, false, false), 0);

    const auto before = Tree();
    {
        COutputSet set(Folder("."));
        EXPECT_FALSE(WriteSet(set));
        EXPECT_EQ(Tree(), before);
        ASSERT_EQ(set.Problems().size(), 1u);
        const std::string text = set.Problems().front().Text().GetCharPtr();
        EXPECT_NE(text.find(COutputSet::kLockName), std::string::npos) << text;
        EXPECT_NE(text.find("another export"), std::string::npos) << text;
    }
    held->Close();
    COutputSet set(Folder("."));
    EXPECT_TRUE(WriteSet(set));
    // A successful set removes its lock file when it is done.
    EXPECT_FALSE(fs::exists(folder / COutputSet::kLockName));

    // No folder takes no lock: refused, naming the file, rather than held for nothing.
    QXFC::Tools::COutputLock none;
    // Take with no folder fails, holds nothing, and names the file in its problem.
    EXPECT_FALSE(none.Take(nullptr, File("a.txt").Get()));
    EXPECT_FALSE(none.Held());
    EXPECT_EQ(std::string(none.Problem().Text().GetCharPtr()),
              (folder / "a.txt").string() + " could not be written: its folder cannot be reached");
}

TEST_F(OutputSetTest, ASetUnderItsCallersLockWritesNothingWhenAFolderTheLockMissedHeldAnInterruptedSet)
{
    // A set under its caller's lock of "." writes into sub too, where an interrupted set waits:
    // what the caller read may be older than what settling sub puts in place, so nothing is written.
    Put("sub/b.txt", "old b\n");
    Put("sub/.qxwrite-s0.b.txt", "b of the interrupted set\n");
    // A journal in the form the sweep follows: a #set line, then a scratch name, a '-' stamp and
    // the target, then #end.
    Put("sub/.qxexport.journal", "#set\tm1\n.qxwrite-s0.b.txt\t-\tb.txt\n#end\n");
    QXFC::Tools::COutputLock lock;
    ASSERT_TRUE(lock.Take(Folder(".").Get(), File("a.txt").Get()));
    COutputSet set(lock);
    set.Add(File("a.txt")).WriteLine("new a");
    set.Add(File("sub/b.txt")).WriteLine("new b");
    // The set's lock covers only ".", so settling sub during Commit puts the interrupted b.txt in
    // place and the set refuses to write. Its one problem says sub's settling finished just now.
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(set.Settled().fPlaced, std::vector<TXString>{(folder / "sub/b.txt").c_str()});
    ASSERT_EQ(set.Problems().size(), 1u);
    EXPECT_NE(std::string(set.Problems()[0].fCause.GetCharPtr()).find("finished just now"),
              std::string::npos);
    lock.Release();
    // Only the interrupted set's b.txt is left: its journal and scratch file are gone, and a.txt
    // was never written.
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"sub/b.txt", "b of the interrupted set\n"}}));
    // Under a lock that covers both, the set is written.
    ASSERT_TRUE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}));
    COutputSet again(lock);
    again.Add(File("a.txt")).WriteLine("new a");
    again.Add(File("sub/b.txt")).WriteLine("new b");
    EXPECT_TRUE(again.Commit());
    EXPECT_TRUE(again.Settled().fPlaced.empty());
}

TEST_F(OutputSetTest, TheNextSetFinishesOrClearsWhatAnInterruptedOneLeft)
{
    // A run of an earlier version stopped while its files took their places:
    // one moved, one not; its journal named a file of a subfolder too, which
    // this folder's sweep does not reach into.
    Put("a.txt", "new a\n");
    Put("b.txt", "old b\n");
    Put(".qxwrite-s1", "new b\n");
    Put(".qxwrite-0123456789abcdef", "half a file");
    Put("sub/.qxwrite-s7", "a scratch file of a run stopped earlier");
    Put("sub/d.txt", "old d\n");
    // A journal with no #set line, each line a scratch name and an absolute target. A line with an
    // empty scratch name is a removal, and the expected tree shows gone.txt removed. s0 has no
    // scratch file, because a.txt had already moved.
    Put(COutputSet::kJournalName, ".qxwrite-s0\t" + (folder / "a.txt").string() + "\n.qxwrite-s1\t" +
                                      (folder / "b.txt").string() + "\n\t" + (folder / "gone.txt").string() +
                                      "\n.qxwrite-s2\t" + (folder / "sub/d.txt").string() + "\n");
    Put("gone.txt", "a page the set removes\n");
    Put("sub/other.txt", "stays\n");

    COutputSet set(Folder("."));
    set.Add(File("sub/other.txt")).WriteLine("written");
    // Writing into sub also sweeps sub, which removes its stray scratch file; the expected tree
    // has no such file left, while d.txt stays old.
    ASSERT_TRUE(set.Commit());
    const std::map<std::string, std::string> expected = {
        {"a.txt", "new a\n"},
        {"b.txt", "new b\n"},
        {"sub/d.txt", "old d\n"},
        {"sub/other.txt", "written\n"},
    };
    EXPECT_EQ(Tree(), expected);
    // What was not followed is told.
    EXPECT_EQ(set.Settled().fLost, std::vector<TXString>{(folder / "sub/d.txt").c_str()});
}

TEST_F(OutputSetTest, ASweepTellsWhatItFinishedAndWhatItRemoved)
{
    // A set stopped after its journal, one file moved; another stopped before
    // its journal, its scratch file named for its target; a file half written.
    Put("a.txt", "new a\n");
    Put(".qxwrite-s1.b.txt", "new b\n");
    Put(COutputSet::kJournalName, ".qxwrite-s0.a.txt\t" + (folder / "a.txt").string() +
                                      "\n.qxwrite-s1.b.txt\t" + (folder / "b.txt").string() + "\n\t" +
                                      (folder / "gone.txt").string() + "\n");
    Put("gone.txt", "a page the set removes\n");
    Put("sub/.qxwrite-s3.c.txt", "new c, never put in place");
    Put("sub/.qxwrite-0123456789abcdef", "half a file");
    Put("sub/c.txt", "old c\n");

    QXFC::Tools::COutputLock lock;
    ASSERT_TRUE(lock.Take(Folder(".").Get(), File("a.txt").Get()));
    const QXFC::Tools::SSettledWrites& root = lock.Settled();
    // The set whole, a.txt in place before it was stopped.
    EXPECT_TRUE(root.Finished());
    // The root's journal is followed whole: a.txt, which was already in place, is listed with
    // b.txt, and gone.txt is removed.
    EXPECT_EQ(root.fPlaced, (std::vector<TXString>{(folder / "a.txt").c_str(), (folder / "b.txt").c_str()}));
    EXPECT_EQ(root.fRemoved, std::vector<TXString>{(folder / "gone.txt").c_str()});
    // settled is a reference into the lock, so every check of it comes before Release.
    EXPECT_TRUE(root.fScratch.empty());
    lock.Release();

    const QXFC::Tools::SSettledWrites sub = QXFC::Tools::SweepInterruptedWrites(Folder("sub").Get());
    EXPECT_FALSE(sub.Finished());
    EXPECT_TRUE(sub.Any());
    // sub has no journal, so the set was never decided: both scratch files are removed and c.txt
    // is reported as left as before. A second sweep finds nothing.
    EXPECT_EQ(sub.fScratch.size(), 2u);
    EXPECT_EQ(sub.fUndone, std::vector<TXString>{(folder / "sub/c.txt").c_str()});
    EXPECT_FALSE(QXFC::Tools::SweepInterruptedWrites(Folder("sub").Get()).Any());
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{
                          {"a.txt", "new a\n"}, {"b.txt", "new b\n"}, {"sub/c.txt", "old c\n"}}));
}

// The set of the tests writes two folders: its renames are its three scratch
// files, the journal of its part in sub, the journal of its record (.), each
// marked committed, its three moves, then the removals of the part's journal
// and the record's.
constexpr uint64_t kFirstMove = 8;

TEST_F(OutputSetTest, ASetSpanningFoldersKilledAnywhereIsSettledWholeByEachFoldersSweep)
{
    const std::map<std::string, std::string> before = {{"a.txt", "old a\n"}, {"sub/b.txt", "old b\n"}},
                                             after = {{"a.txt", "new a\n"},
                                                      {"sub/b.txt", "new b\n\n"},
                                                      {"c.txt", "new c\n"}};
    struct Kill
    {
        StandIn::FileStep step;
        uint64_t n;
    };
    std::vector<Kill> kills;
    // Rename kFirstMove + 2 is the last of the three moves, so every rename of the set is a kill
    // point.
    for (uint64_t n = 1; n <= kFirstMove + 2; ++n)
        kills.push_back({StandIn::FileStep::Rename, n});
    // The journals' removals, and the lock files' after them.
    for (uint64_t n = 1; n <= 3; ++n)
        kills.push_back({StandIn::FileStep::Remove, n});
    // The kills cover every rename and the first three removals.
    for (const Kill& kill : kills)
        // Each folder swept alone, in either order, by a writer into it.
        for (const bool subFirst : {true, false})
        {
            SCOPED_TRACE((kill.step == StandIn::FileStep::Rename ? "rename " : "remove ") +
                         std::to_string(kill.n) + (subFirst ? ", sub swept first" : ", . swept first"));
            fs::remove_all(folder);
            fs::create_directories(folder / "sub");
            for (const auto& [name, bytes] : before)
                Put(name, bytes);
            ASSERT_TRUE(WriteSetKilledAt(kill.step, kill.n));
            std::vector<TXString> placed, undone;
            // Each folder is swept under its own lock, in the order the case chooses. No entry of
            // any journal may be reported as lost.
            for (const char* name : {subFirst ? "sub" : ".", subFirst ? "." : "sub"})
            {
                QXFC::Tools::COutputLock lock;
                ASSERT_TRUE(lock.Take(Folder(name).Get(), File(std::string(name) + "/x").Get()))
                    << lock.Problem().Text().GetCharPtr();
                placed.insert(placed.end(), lock.Settled().fPlaced.begin(), lock.Settled().fPlaced.end());
                undone.insert(undone.end(), lock.Settled().fUndone.begin(), lock.Settled().fUndone.end());
                EXPECT_TRUE(lock.Settled().fLost.empty());
            }
            // A record let go once its parts are done: the next sweep of its folder removes it.
            QXFC::Tools::SweepInterruptedWrites(Folder(".").Get());
            const auto now = Tree();
            // Whatever the kill point and order, the tree must be wholly old or wholly new.
            ASSERT_TRUE(now == before || now == after) << "the set is mixed";
            // Every file told as finished is so; every file told as left as before is so.
            for (const TXString& path : placed)
                EXPECT_EQ(now, after) << path.GetCharPtr() << " told as finished";
            for (const TXString& path : undone)
                EXPECT_EQ(now, before) << path.GetCharPtr() << " told as left as before";
        }
}

TEST_F(OutputSetTest, AKilledSetsScratchFilesNameTheirTargets)
{
    Put("a.txt", "old a\n");
    // Killed as its second file takes its place: each folder's journal finishes
    // its files, and tells where the rest of the set waits.
    ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, kFirstMove + 1));
    std::vector<std::string> scratch;
    for (const auto& [name, bytes] : Tree())
        if (name.find(COutputSet::kScratchPrefix) != std::string::npos) scratch.push_back(name);
    // The scratch files carry their set index and their target's name: s1 for b and s2 for c.
    EXPECT_EQ(scratch, (std::vector<std::string>{".qxwrite-s2.c.txt", "sub/.qxwrite-s1.b.txt"}));
    QXFC::Tools::COutputLock lock;
    ASSERT_TRUE(lock.Take(Folder(".").Get(), File("a.txt").Get()));
    EXPECT_EQ(lock.Settled().fPlaced,
              (std::vector<TXString>{(folder / "a.txt").c_str(), (folder / "c.txt").c_str()}));
    // The root's journal finishes a.txt and c.txt and reports sub as where the rest of the set
    // waits. Sweeping sub then finishes b and leaves nothing waiting.
    EXPECT_EQ(lock.Settled().fWaiting, std::vector<TXString>{(folder / "sub").c_str()});
    ASSERT_TRUE(lock.Take(Folder("sub").Get(), File("sub/b.txt").Get()));
    EXPECT_EQ(lock.Settled().fPlaced, std::vector<TXString>{(folder / "sub/b.txt").c_str()});
    EXPECT_TRUE(lock.Settled().fWaiting.empty());
    lock.Release();
    EXPECT_FALSE(QXFC::Tools::SweepInterruptedWrites(Folder(".").Get()).Any());
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{
                          {"a.txt", "new a\n"}, {"sub/b.txt", "new b\n\n"}, {"c.txt", "new c\n"}}));
}

TEST_F(OutputSetTest, AFinishThatCannotMoveEveryFileKeepsItsJournalUntilTheCauseIsGone)
{
    // Killed as sub/b.txt was to take its place: a.txt is new, b and c wait in
    // their scratch files. Then something keeps one of them out.
    const struct Case
    {
        const char* what;
        const char* kept; // the file that cannot take its place
        const char* cause;
        std::function<void(bool)> apply; // true: the cause; false: gone
    } cases[] = {
        {"a target made read-only", "c.txt", "read-only",
         [&](bool on)
         { fs::permissions(folder / "c.txt", on ? fs::perms::owner_read : fs::perms::owner_all); }},
        // The sweep of . moves c.txt first.
        {"the file system failing a move", "sub/b.txt", "Input/output error",
         [&](bool on)
         {
             host.Filing().Faults().Clear();
             // Rename 2 is the second move of this sweep, which is sub/b.txt, because the sweep of
             // "." moves c.txt first.
             if (on) host.Filing().Faults().FailAt(StandIn::FileStep::Rename, 2, EIO);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Put("c.txt", "old c\n");
        ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, kFirstMove + 1));
        c.apply(true);

        const std::string keptIn = fs::path(c.kept).parent_path().string();
        // The kept file's folder, "." for c.txt, is where its journal must be reported.
        const std::string where = keptIn.empty() ? "." : keptIn;
        QXFC::Tools::COutputLock lock;
        // TakeAll fails without holding a lock. Busy stays false because no other export holds the
        // folder, and the failure is unsettled rather than refused.
        EXPECT_FALSE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}));
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(lock.Busy());
        const QXFC::Tools::SSettledWrites& settled = lock.Settled();
        ASSERT_TRUE(settled.Unsettled());
        EXPECT_FALSE(settled.Refused());
        EXPECT_EQ(settled.fJournal,
                  TXString((folder / where / COutputSet::kJournalName).lexically_normal().c_str()));
        ASSERT_EQ(settled.fProblems.size(), 1u);
        EXPECT_EQ(std::string(settled.fProblems[0].fPath.GetCharPtr()), (folder / c.kept).string());
        EXPECT_NE(std::string(settled.fProblems[0].fCause.GetCharPtr()).find(c.cause), std::string::npos)
            << settled.fProblems[0].fCause.GetCharPtr();
        const std::string problem = lock.Problem().fCause.GetCharPtr();
        // The lock's own problem names the kept file's full path.
        EXPECT_NE(problem.find((folder / c.kept).string()), std::string::npos) << problem;
        // The journal and the scratch file still to move stay for the next sweep.
        const auto left = Tree();
        EXPECT_EQ(left.count((fs::path(keptIn) / COutputSet::kJournalName).string()), 1u);
        const std::string name = fs::path(c.kept).filename().string();
        // Scratch names follow the set's order of a, b, c, so c has s2 and b has s1.
        const std::string scratch = (fs::path(c.kept).parent_path() /
                                     (std::string(c.kept) == "c.txt" ? ".qxwrite-s2." : ".qxwrite-s1."))
                                        .string() +
                                    name;
        EXPECT_EQ(left.count(scratch), 1u) << scratch;
        EXPECT_EQ(left.at("a.txt"), "new a\n");

        c.apply(false);
        // Once the cause is gone, the same lock takes both folders and finishes what waited.
        ASSERT_TRUE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}))
            << lock.Problem().Text().GetCharPtr();
        // The folder's files of the set, a.txt among them where it is one.
        std::vector<TXString> finished{(folder / c.kept).c_str()};
        // Only the folder still unsettled is finished now. For c.txt that folder is ".", whose
        // journal also lists a.txt, so a.txt is reported again, first.
        if (std::string(c.kept) == "c.txt") finished.insert(finished.begin(), (folder / "a.txt").c_str());
        EXPECT_EQ(lock.Settled().fPlaced, finished);
        lock.Release();
        QXFC::Tools::SweepInterruptedWrites(Folder(".").Get());
        EXPECT_EQ(Tree(), (std::map<std::string, std::string>{
                              {"a.txt", "new a\n"}, {"sub/b.txt", "new b\n\n"}, {"c.txt", "new c\n"}}));
    }
}

TEST_F(OutputSetTest, AMoveThatFailsMidwayKeepsTheJournalAndTheNextSweepFinishesTheSet)
{
    const struct Case
    {
        const char* failed;
        const char* scratch; // the failed file's scratch file, which waits
        uint64_t rename;
        int error;
        const char* cause;
    } cases[] = {
        {"a.txt", ".qxwrite-s0.a.txt", kFirstMove, EIO, "Input/output error"},
        {"sub/b.txt", "sub/.qxwrite-s1.b.txt", kFirstMove + 1, EACCES, "Permission denied"},
        {"c.txt", ".qxwrite-s2.c.txt", kFirstMove + 2, EIO, "Input/output error"},
    };
    const std::map<std::string, std::string> written = {
        {"a.txt", "new a\n"}, {"sub/b.txt", "new b\n\n"}, {"c.txt", "new c\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failed);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Put("a.txt", "old a\n");
        Put("sub/b.txt", "old b\n");
        const auto before = Tree();
        StandIn::FaultPlan& faults = host.Filing().Faults();
        faults.Clear();
        // Each case fails one of the three moves, and the failed file's folder keeps its journal.
        faults.FailAt(StandIn::FileStep::Rename, c.rename, c.error);
        COutputSet set(Folder("."));
        EXPECT_FALSE(WriteSet(set));
        faults.Clear();

        // The others took their places; the failed one waits in its scratch
        // file, under its folder's journal.
        const std::string waitsIn = fs::path(c.failed).parent_path().string();
        // Unfinished describes what the failed Commit left: the journal of the failed file's
        // folder, the other files as placed, and one problem naming the failed file.
        const QXFC::Tools::SSettledWrites& left = set.Unfinished();
        ASSERT_TRUE(left.Unsettled());
        EXPECT_EQ(
            left.fJournal,
            TXString(((waitsIn.empty() ? folder : folder / waitsIn) / COutputSet::kJournalName).c_str()));
        std::vector<TXString> placed;
        for (const auto& [name, bytes] : written)
            if (name != c.failed) placed.push_back((folder / name).c_str());
        std::vector<TXString> told = left.fPlaced;
        const auto byPath = [](const TXString& x, const TXString& y)
        { return std::strcmp(x.GetCharPtr(), y.GetCharPtr()) < 0; };
        // fPlaced spans two folders, so both lists are sorted before they are compared.
        std::sort(told.begin(), told.end(), byPath);
        std::sort(placed.begin(), placed.end(), byPath);
        EXPECT_EQ(told, placed);
        ASSERT_EQ(left.fProblems.size(), 1u);
        EXPECT_EQ(std::string(left.fProblems[0].fPath.GetCharPtr()), (folder / c.failed).string());
        EXPECT_NE(std::string(left.fProblems[0].fCause.GetCharPtr()).find(c.cause), std::string::npos)
            << left.fProblems[0].fCause.GetCharPtr();
        auto expected = written;
        if (before.count(c.failed) != 0)
            expected[c.failed] = before.at(c.failed);
        else
            expected.erase(c.failed);
        // The failed file's new bytes wait under its scratch name.
        expected[c.scratch] = written.at(c.failed);
        auto tree = Tree();
        // The journals are the sweep's to read; a record stands while its part waits.
        EXPECT_EQ(tree.count((fs::path(waitsIn) / COutputSet::kJournalName).string()), 1u);
        // Journal and record files are dropped before the comparison, because which of them remain
        // is the sweep's business.
        for (auto file = tree.begin(); file != tree.end();)
            if (file->first.find(".qxexport.") != std::string::npos)
                file = tree.erase(file);
            else
                ++file;
        EXPECT_EQ(tree, expected);

        // A sweep of the waiting file's folder alone (an export into it) puts
        // that file in place rather than taking it for a stray.
        const char* there = waitsIn.empty() ? "." : "sub";
        // Sweeping only the waiting file's folder must put that file in place, not treat it as a
        // stray.
        QXFC::Tools::SSettledWrites settled = QXFC::Tools::SweepInterruptedWrites(Folder(there).Get());
        EXPECT_FALSE(settled.Unsettled());
        // The folder's files of the set, the one moved now among them.
        const std::vector<TXString> finished =
            waitsIn.empty() ? std::vector<TXString>{(folder / "a.txt").c_str(), (folder / "c.txt").c_str()}
                            : std::vector<TXString>{(folder / c.failed).c_str()};
        EXPECT_EQ(settled.fPlaced, finished);
        // A final sweep of "." removes the record left once its part is done, which leaves exactly
        // the written files.
        QXFC::Tools::SweepInterruptedWrites(Folder(".").Get());
        EXPECT_EQ(Tree(), written);
        host.Filing().TakeProblems();
    }
}

TEST_F(OutputSetTest, AJournalLeftAfterEveryFileTookItsPlaceIsToldAndRemovedByTheNextSweep)
{
    Put("a.txt", "old a\n");
    StandIn::FaultPlan& faults = host.Filing().Faults();
    // The removals: the part's journal, the record's journal.
    for (const uint64_t removal : {1, 2})
    {
        SCOPED_TRACE(removal);
        faults.Clear();
        faults.FailAt(StandIn::FileStep::Remove, removal, EPERM);
        COutputSet set(Folder("."));
        // Every file took its place, yet Commit fails: the one problem is the journal's removal,
        // marked fRemoval, and fJournal is that path.
        EXPECT_FALSE(WriteSet(set));
        faults.Clear();
        const QXFC::Tools::SSettledWrites& left = set.Unfinished();
        ASSERT_TRUE(left.Unsettled());
        EXPECT_EQ(left.fPlaced.size(), 3u);
        ASSERT_EQ(left.fProblems.size(), 1u);
        EXPECT_TRUE(left.fProblems[0].fRemoval);
        EXPECT_EQ(left.fJournal, left.fProblems[0].fPath);
        EXPECT_NE(std::string(left.fJournal.GetCharPtr()).find(COutputSet::kJournalName), std::string::npos);
        // Nothing was interrupted: the next sweeps remove the journal and tell nothing.
        EXPECT_FALSE(QXFC::Tools::SweepInterruptedWrites(Folder("sub").Get()).Any());
        EXPECT_FALSE(QXFC::Tools::SweepInterruptedWrites(Folder(".").Get()).Any());
        EXPECT_EQ(Tree(), (std::map<std::string, std::string>{
                              {"a.txt", "new a\n"}, {"sub/b.txt", "new b\n\n"}, {"c.txt", "new c\n"}}));
        host.Filing().TakeProblems();
    }
}

TEST_F(OutputSetTest, AMoveThatFailsWhereNothingElseChangedLeavesTheFolderAsItWas)
{
    // rename: the failing move's step, after the scratch file's (and the journal's).
    const struct Case
    {
        const char* what;
        bool removes; // the set also removes a file that is not there
        uint64_t rename;
    } cases[] = {{"a set of one", false, 2}, {"a set whose removal finds nothing", true, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Put("a.txt", "old a\n");
        const auto before = Tree();
        StandIn::FaultPlan& faults = host.Filing().Faults();
        faults.Clear();
        faults.FailAt(StandIn::FileStep::Rename, c.rename, EIO);
        COutputSet set(Folder("."));
        set.Add(File("a.txt")).WriteLine("new a");
        if (c.removes) set.Remove(File("gone.txt").Get());
        EXPECT_FALSE(set.Commit());
        faults.Clear();
        // With no other file changed, the failed move leaves nothing unsettled and the folder
        // exactly as before. The one problem names a.txt and the errno's message.
        EXPECT_FALSE(set.Unfinished().Unsettled());
        EXPECT_EQ(Tree(), before);
        ASSERT_EQ(set.Problems().size(), 1u);
        EXPECT_EQ(std::string(set.Problems()[0].Text().GetCharPtr()),
                  (folder / "a.txt").string() + " could not be written: Input/output error");
        host.Filing().TakeProblems();
    }
}

TEST_F(OutputSetTest, AFileTheSetRemovesThatStaysIsNamedAndKeepsNoJournal)
{
    // The files the set wrote are whole: a leftover keeps no one out of the folder.
    Put("a.txt", "old a\n");
    Put("gone.txt", "an earlier page\n");
    // The set cannot remove the read-only gone.txt. Commit still succeeds, keeps no journal, and
    // reports one fRemoval problem.
    fs::permissions(folder / "gone.txt", fs::perms::owner_read);
    COutputSet set(Folder("."));
    set.Add(File("a.txt")).WriteLine("new a");
    set.Remove(File("gone.txt").Get());
    EXPECT_TRUE(set.Commit());
    EXPECT_FALSE(set.Unfinished().Unsettled());
    ASSERT_EQ(set.Problems().size(), 1u);
    EXPECT_TRUE(set.Problems()[0].fRemoval);
    EXPECT_EQ(Tree(),
              (std::map<std::string, std::string>{{"a.txt", "new a\n"}, {"gone.txt", "an earlier page\n"}}));
    // Write access is given back so the fixture can delete the file.
    fs::permissions(folder / "gone.txt", fs::perms::owner_all);
}

TEST_F(OutputSetTest, AJournalNotWholeMovesNothing)
{
    const std::string here = folder.string(), a = (folder / "a.txt").string();
    const struct Case
    {
        const char* what;
        std::string journal;
        const char* cause; // empty: followed
    } cases[] = {
        {"whole", "#set\tm1\n#folder\t" + here + "\n.qxwrite-s0.a.txt\t-\ta.txt\n#end\n", ""},
        {"written for the folder by another path",
         "#set\tm1\n#folder\t/elsewhere\n.qxwrite-s0.a.txt\t-\ta.txt\n#end\n", ""},
        {"written by an earlier version", "#folder\t" + here + "\n.qxwrite-s0.a.txt\t" + a + "\n#end\n", ""},
        {"written by an earlier version, all in its folder", ".qxwrite-s0.a.txt\t" + a + "\n", ""},
        {"cut short", "#set\tm1\n#folder\t" + here + "\n.qxwrite-s0.a.txt\t-\ta.txt\n", "cut short"},
        {"cut inside a line", "#set\tm1\n#folder\t" + here + "\n.qxwrite-s0.a.txt\t-\ta.t", "cut short"},
        {"empty", "", "cut short"},
        {"an earlier version's, cut inside a line", ".qxwrite-s0.a.txt\t" + here + "/a.t", "line 1"},
        {"a line without its stamp", "#set\tm1\n.qxwrite-s0.a.txt\ta.txt\n#end\n", "line 2"},
        {"a stamp that is none", "#set\tm1\n.qxwrite-s0.a.txt\t12:xyz\ta.txt\n#end\n", "line 2"},
        {"a scratch name leading into another folder", "#set\tm1\n../.qxwrite-s0.a.txt\t-\ta.txt\n#end\n",
         "line 2"},
        {"a name leading into another folder", "#set\tm1\n.qxwrite-s0\t-\t../a.txt\n#end\n", "line 2"},
        {"a scratch name of no set", "#set\tm1\nnotes.txt\t-\ta.txt\n#end\n", "line 2"},
        {"a scratch name made for another file", "#set\tm1\n.qxwrite-s0.a.txt\t-\tb.txt\n#end\n", "line 2"},
        {"a path stepping out of its folders",
         "#folder\t" + here + "\n.qxwrite-s0.a.txt\t" + here + "/sub/../a.txt\n#end\n", "line 2"},
        {"a control character", "#set\tm1\n.qxwrite-s0.a.txt\t-\ta.txt" + std::string(1, '\0') + "x\n#end\n",
         "line 2"},
        {"a part's journal, which needs no other folder",
         "#set\tm1\n#record\t" + here + "-gone\n.qxwrite-s0.a.txt\t-\ta.txt\n#end\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Put("a.txt", "old a\n");
        // The journal's scratch file, plus a stray scratch file, so a refusal can be seen to touch
        // neither.
        Put(".qxwrite-s0.a.txt", "new a\n");
        Put(".qxwrite-0123456789abcdef", "half a file");
        Put(COutputSet::kJournalName, c.journal);
        const auto before = Tree();

        QXFC::Tools::COutputLock lock;
        const bool taken = lock.Take(Folder(".").Get(), File("a.txt").Get());
        const QXFC::Tools::SSettledWrites& settled = lock.Settled();
        // A followed journal places a.txt and removes the journal and both scratch files.
        if (std::string(c.cause).empty())
        {
            ASSERT_TRUE(taken) << lock.Problem().Text().GetCharPtr();
            EXPECT_EQ(settled.fPlaced, std::vector<TXString>{a.c_str()});
            lock.Release();
            EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"a.txt", "new a\n"}}));
            continue;
        }
        EXPECT_FALSE(taken);
        ASSERT_TRUE(settled.Unsettled());
        // A refusal is kMalformed. Its one problem gives the cause and says that none of the
        // journal's files was moved, and the lock's problem names the journal.
        EXPECT_EQ(settled.fRefusal, QXFC::Tools::SSettledWrites::ERefusal::kMalformed);
        ASSERT_EQ(settled.fProblems.size(), 1u);
        const std::string cause = settled.fProblems[0].fCause.GetCharPtr();
        EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
        EXPECT_NE(cause.find("none of its files was moved"), std::string::npos) << cause;
        EXPECT_NE(std::string(lock.Problem().fCause.GetCharPtr()).find(COutputSet::kJournalName),
                  std::string::npos);
        // Left alone: the journal, the scratch files and the files as they were.
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(OutputSetTest, APreparedPartFollowsItsSetsRecord)
{
    const std::string here = folder.string();
    const struct Case
    {
        const char* what;
        const char* record; // the record's folder, under the folder, by the way from sub
        std::function<void()> make;
        const char* outcome; // placed, undone or refused
        const char* cause = "";
        const char* written = nullptr; // the path it was written by, when it is another
    } cases[] = {
        {"its record open", "rec", [&] { Put("rec/.qxexport.open", "#set\tm1\n#end\n"); }, "placed"},
        {"its record a journal", "rec", [&] { Put("rec/.qxexport.journal", "#set\tm1\n#end\n"); }, "placed"},
        {"its record file", "rec", [&] { Put("rec/.qxexport.record-m1", "#set\tm1\n#end\n"); }, "placed"},
        {"no record: stopped before the set was decided", "rec", [] {}, "undone"},
        {"another set's record", "rec", [&] { Put("rec/.qxexport.open", "#set\tm2\n#end\n"); }, "undone"},
        {"its record's folder out of reach", "gone", [] {}, "refused", "cannot be reached from here"},
        // A copied tree: the way from here leads to the copy's own record,
        // the written path to the original's folder, settled since.
        {"the way from here leads to its record, the written path to a folder without", "rec",
         [&] { Put("rec/.qxexport.open", "#set\tm1\n#end\n"); }, "placed", "", "orig"},
        {"the way from here leads to a folder without its record, the written path to one with", "rec",
         [&] { Put("orig/.qxexport.open", "#set\tm1\n#end\n"); }, "undone", "", "orig"},
        {"the way from here leads to no folder, the written path to its record", "gone",
         [&] { Put("orig/.qxexport.open", "#set\tm1\n#end\n"); }, "placed", "", "orig"},
        // Only a record certainly not there undoes the part.
        {"its record cut short", "rec", [&] { Put("rec/.qxexport.open", "#set\tm1\n"); }, "refused",
         "rec/.qxexport.open: it is cut short"},
        {"its record's journal hand-edited", "rec",
         [&] { Put("rec/.qxexport.journal", "#set\tm1\n\x01\n#end\n"); }, "refused",
         "rec/.qxexport.journal: its line 2 cannot be read"},
        // A folder the host cannot look at (a link to itself) is not taken for
        // no folder: the part waits rather than following the other way.
        {"the way from here cannot be looked at, the written path leads to a folder without its record",
         "loop", [&] { fs::create_directory_symlink("loop", folder / "loop"); }, "refused",
         "loop cannot be looked at", "orig"},
        {"the way from here leads to no folder, the written path cannot be looked at", "gone",
         [&] { fs::create_directory_symlink("loop", folder / "loop"); }, "refused",
         "loop cannot be looked at", "loop"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        fs::create_directories(folder / "rec");
        fs::create_directories(folder / "orig");
        c.make();
        Put("sub/a.txt", "old a\n");
        Put("sub/.qxwrite-s0.a.txt", "new a\n");
        Put("sub/.qxexport.prepared", "#set\tm1\n#record\t" + here + "/" +
                                          (c.written ? c.written : c.record) + "\n#record-from-here\t../" +
                                          c.record + "\n.qxwrite-s0.a.txt\t-\ta.txt\n#end\n");
        QXFC::Tools::COutputLock lock;
        const bool taken = lock.Take(Folder("sub").Get(), File("sub/a.txt").Get());
        const std::string outcome = std::string(c.outcome);
        // Only a refused outcome fails the Take. A placed part moves a.txt, an undone one keeps it
        // old, and both remove the prepared journal.
        EXPECT_EQ(taken, outcome != "refused");
        lock.Release();
        fs::remove(folder / "loop");
        const auto tree = Tree();
        EXPECT_EQ(tree.at("sub/a.txt"), outcome == "placed" ? "new a\n" : "old a\n");
        EXPECT_EQ(tree.count("sub/.qxexport.prepared"), outcome == "refused" ? 1u : 0u);
        if (outcome == "refused")
        {
            // It waits, naming the record's folder and why.
            const QXFC::Tools::SSettledWrites& settled = lock.Settled();
            EXPECT_EQ(settled.fRefusal, QXFC::Tools::SSettledWrites::ERefusal::kAwaiting);
            EXPECT_EQ(std::string(settled.fAwaited.GetCharPtr()),
                      here + "/" + (c.written && std::string(c.record) == "gone" ? c.written : c.record));
            const std::string cause = settled.fProblems.at(0).fCause.GetCharPtr();
            EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
            // A refused part keeps its scratch file as well as its journal.
            EXPECT_EQ(tree.count("sub/.qxwrite-s0.a.txt"), 1u);
        }
    }
}

TEST_F(OutputSetTest, ARecordStaysWhileAPartItNamesCannotBeRead)
{
    const std::string here = folder.string();
    enum class EPart
    {
        kFinished,
        kCutShort,
        kNotLookedAt, // the way from here, a link to itself; the written path to a folder without it
    };
    for (const EPart part : {EPart::kFinished, EPart::kCutShort, EPart::kNotLookedAt})
    {
        const bool readable = part == EPart::kFinished;
        SCOPED_TRACE(readable                   ? "the part already finished"
                     : part == EPart::kCutShort ? "the part's journal cut short"
                                                : "the part's folder cannot be looked at");
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        Put("a.txt", "old a\n");
        Put(".qxwrite-s0.a.txt", "new a\n");
        const bool looked = part != EPart::kNotLookedAt;
        if (!looked) fs::create_directory_symlink("loop", folder / "loop");
        // The root's open journal names its part in sub both by absolute path and by a path from
        // here; loop replaces sub when the part's folder cannot be looked at.
        Put(".qxexport.open", "#set\tm1\n#part\t" + here + "/sub\n#part-from-here\t" +
                                  (looked ? "sub" : "loop") + "\n.qxwrite-s0.a.txt\t-\ta.txt\n#end\n");
        // A prepared journal in sub cut short after its #record line.
        if (part == EPart::kCutShort) Put("sub/.qxexport.prepared", "#set\tm1\n#record\t" + here);
        QXFC::Tools::COutputLock lock;
        ASSERT_TRUE(lock.Take(Folder(".").Get(), File("a.txt").Get()));
        lock.Release();
        const auto tree = Tree();
        EXPECT_EQ(tree.at("a.txt"), "new a\n");
        // A part that cannot be read may be prepared: the record stays for it, and is told.
        EXPECT_EQ(tree.count(".qxexport.record-m1"), readable ? 0u : 1u);
        EXPECT_EQ(lock.Settled().fUnreached.size(), readable ? 0u : 1u);
        QXFC::Tools::SweepInterruptedWrites(Folder(".").Get());
        EXPECT_EQ(Tree().count(".qxexport.record-m1"), readable ? 0u : 1u);
        fs::remove(folder / "loop");
    }
}

TEST_F(OutputSetTest, ARecordStaysOpenWhileAPartsJournalCouldNotBeRenamed)
{
    // sub's journal stays prepared (its rename fails: rename kFirstMove - 2);
    // then the set is killed as its files take their places. The record's
    // folder swept first must keep the record for sub.
    const std::map<std::string, std::string> before = {{"a.txt", "old a\n"}, {"sub/b.txt", "old b\n"}},
                                             after = {{"a.txt", "new a\n"},
                                                      {"sub/b.txt", "new b\n\n"},
                                                      {"c.txt", "new c\n"}};
    for (uint64_t kill = kFirstMove - 1; kill <= kFirstMove + 1; ++kill)
    {
        SCOPED_TRACE("killed at rename " + std::to_string(kill));
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        for (const auto& [name, bytes] : before)
            Put(name, bytes);
        // Rename kFirstMove - 2 fails, which keeps sub's journal prepared, and the kill comes at
        // one of the renames from kFirstMove - 1 to kFirstMove + 1.
        ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, kill, kFirstMove - 2));
        ASSERT_EQ(Tree().count("sub/.qxexport.prepared"), 1u);
        // "." is swept before and after sub, so the record stays open for sub, and the last sweep
        // clears what remains.
        for (const char* name : {".", "sub", "."})
        {
            QXFC::Tools::COutputLock lock;
            ASSERT_TRUE(lock.Take(Folder(name).Get(), File(std::string(name) + "/x").Get()))
                << lock.Problem().Text().GetCharPtr();
        }
        const auto now = Tree();
        // The set was decided, so every folder must end up with the new files.
        EXPECT_TRUE(now == after) << "the set is mixed or undone after it was decided";
    }
}

TEST_F(OutputSetTest, ALockOverEveryFolderOfAKilledSetTellsNoneStillToFinish)
{
    Put("a.txt", "old a\n");
    ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, kFirstMove + 1));
    // "." is swept first and finds sub waiting; the same lock's sweep of sub finishes it.
    QXFC::Tools::COutputLock lock;
    // The lock sweeps "." first, which finds sub waiting, then sweeps sub under the same lock. All
    // three files are placed and nothing is left waiting or unreached.
    ASSERT_TRUE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}));
    EXPECT_EQ(lock.Settled().fPlaced.size(), 3u);
    EXPECT_TRUE(lock.Settled().fWaiting.empty());
    EXPECT_TRUE(lock.Settled().fUnreached.empty());
}

TEST_F(OutputSetTest, AJournalCopiedWithItsFolderIsFinishedInEachAlone)
{
    Put("a.txt", "old a\n");
    Put("c.txt", "old c\n");
    ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, kFirstMove + 1));
    // The folder copied, its journal and scratch files with it; its part in sub is not.
    fs::create_directories(folder / "copy");
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != COutputSet::kLockName)
            fs::copy(entry.path(), folder / "copy" / entry.path().filename());

    QXFC::Tools::COutputLock lock;
    ASSERT_TRUE(lock.Take(Folder("copy").Get(), File("copy/a.txt").Get()));
    // The copy's journal finishes only its own files, so c.txt outside the copy stays old.
    EXPECT_EQ(lock.Settled().fPlaced,
              (std::vector<TXString>{(folder / "copy/a.txt").c_str(), (folder / "copy/c.txt").c_str()}));
    lock.Release();
    EXPECT_EQ(Tree().at("copy/c.txt"), "new c\n");
    EXPECT_EQ(Tree().at("c.txt"), "old c\n") << "a file outside the copy moved";

    // The original is then finished across both folders.
    ASSERT_TRUE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}));
    EXPECT_EQ(lock.Settled().fPlaced.size(), 3u);
    EXPECT_EQ(Tree().at("c.txt"), "new c\n");
    EXPECT_EQ(Tree().at("sub/b.txt"), "new b\n\n");
}

TEST_F(OutputSetTest, AJournalWrittenThroughALinkToItsFolderIsFinishedWhereItStands)
{
    // The folder reached by a second name too: a link beside it, the host's
    // folder named through either.
    const fs::path link = folder.string() + "-link";
    fs::remove(link);
    fs::create_directory_symlink(folder, link);
    const auto reachBy = [&](const fs::path& path)
    {
        // The host's root and the fixture's reach move together, so File and Folder name
        // everything through the chosen path.
        host.Filing().SetRoot(path);
        reach = path;
    };
    const std::map<std::string, std::string> written = {
        {"a.txt", "new a\n"}, {"sub/b.txt", "new b\n\n"}, {"c.txt", "new c\n"}};
    const struct Case
    {
        const char* what;
        fs::path writer, opener;
        bool unlinked; // the link removed before the folder is opened
    } cases[] = {
        {"written through the link, opened by the folder's own path", link, folder, false},
        {"written through the link, the link removed", link, folder, true},
        {"written by the folder's own path, opened through the link", folder, link, false},
    };
    for (const Case& c : cases)
        // Killed as each file was to take its place.
        for (uint64_t rename = kFirstMove; rename <= kFirstMove + 2; ++rename)
        {
            SCOPED_TRACE(std::string(c.what) + ", killed at rename " + std::to_string(rename));
            reachBy(folder);
            // The loop body removes the link in one case, so it is made again for the next.
            if (!fs::exists(link)) fs::create_directory_symlink(folder, link);
            fs::remove_all(folder);
            fs::create_directories(folder / "sub");
            Put("c.txt", "old c\n");
            reachBy(c.writer);
            ASSERT_TRUE(WriteSetKilledAt(StandIn::FileStep::Rename, rename));
            ASSERT_EQ(Tree().count(COutputSet::kJournalName), 1u);
            if (c.unlinked) fs::remove(link);

            reachBy(c.opener);
            QXFC::Tools::COutputLock lock;
            ASSERT_TRUE(lock.TakeAll({Folder(".").Get(), Folder("sub").Get()}, {File("a.txt").Get()}))
                << lock.Problem().Text().GetCharPtr();
            // Told by the path the folder is opened by: the files moved now.
            for (const TXString& path : lock.Settled().fPlaced)
                EXPECT_EQ(std::string(path.GetCharPtr()).rfind(c.opener.string() + "/", 0), 0u)
                    << path.GetCharPtr();
            // Each folder's files of the set, whole; sub's file had taken its place before c.txt's move.
            EXPECT_EQ(lock.Settled().fPlaced.size(), rename == kFirstMove + 2 ? 2u : 3u);
            lock.Release();
            QXFC::Tools::SweepInterruptedWrites(Folder(".").Get());
            EXPECT_EQ(Tree(), written) << "no journal, record or scratch file stays";
        }
    reachBy(folder);
    fs::remove(link);
}

TEST_F(OutputSetTest, ASweepPassesOverAScratchFileAWriteUnderWayHolds)
{
    // A replacing write of the host's, not closed yet: its scratch file is held.
    QXCOMPtr<Quadrix::Filing::IRawOSFile> writing;
    ASSERT_EQ(writing.Query(Quadrix::Filing::IID_RawOSFile), 0);
    // The host's raw file open leaves one scratch file in sub while the write is under way.
    ASSERT_EQ(writing->Open(File("sub/saved.xml").Get(), false, true, false, true), 0);
    const auto scratch = [&]
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "sub"))
            names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(scratch().size(), 1u);
    const std::string held = scratch().front();
    Put("sub/.qxwrite-0123456789abcdef", "left by a killed run");

    QXFC::Tools::SweepInterruptedWrites(Folder("sub").Get());
    // The sweep removes only the stray and passes over the held scratch file. The held write then
    // closes onto saved.xml.
    EXPECT_EQ(scratch(), std::vector<std::string>{held});
    uint64_t count = 4;
    EXPECT_EQ(writing->Write(0, count, "done"), 0);
    EXPECT_EQ(writing->Close(), 0);
    EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"sub/saved.xml", "done"}}));
}

TEST_F(OutputSetTest, FilesAreOpenedOneAtATime)
{
    // Far more files than the process may hold open.
    rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 128;
    // With 128 descriptors, 400 files can be written only if each is closed before the next is
    // opened.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    COutputSet set(Folder("."));
    for (int i = 0; i < 400; ++i)
        set.Add(File("sub/page" + std::to_string(i) + ".html")).WriteLine("page " + std::to_string(i));
    const bool written = set.Commit();
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(written) << (set.Problems().empty() ? "" : set.Problems().front().Text().GetCharPtr());
    EXPECT_EQ(Tree().size(), 400u);
}

TEST_F(OutputSetTest, AnIncompleteTextReplacesNothing)
{
    Put("a.txt", "old a\n");
    const auto before = Tree();
    const struct Case
    {
        const char* what;
        std::function<void(QXFC::Tools::COutputFile&)> write;
    } cases[] = {
        {"a line break", [](QXFC::Tools::COutputFile& f) { f.WriteLine("one\ntwo"); }},
        {"marked failed", [](QXFC::Tools::COutputFile& f) { f.MarkFailed("the text could not grow"); }},
        {"8-bit after UTF-16",
         [](QXFC::Tools::COutputFile& f)
         {
             f.WriteUTF16Line(u"wide");
             f.WriteLine("narrow");
         }},
    };
    for (const Case& c : cases)
    {
        COutputSet set(Folder("."));
        set.Add(File("c.txt")).WriteLine("fine");
        // a.txt fails while c.txt is fine, yet neither is replaced, and the one problem names
        // a.txt.
        c.write(set.Add(File("a.txt")));
        EXPECT_FALSE(set.Commit()) << c.what;
        EXPECT_EQ(Tree(), before) << c.what;
        ASSERT_EQ(set.Problems().size(), 1u) << c.what;
        EXPECT_NE(std::string(set.Problems().front().fPath.GetCharPtr()).find("a.txt"), std::string::npos);
    }

    // The text-file face keeps the refusal and answers it on every later write.
    COutputStdFile file;
    ASSERT_TRUE(file.Open(File("a.txt").Get()));
    EXPECT_EQ(file.WriteLine("fine"), 0);
    // A carriage return inside a line is refused. After that every write and the Close report
    // failure, and the file stays as it was.
    EXPECT_NE(file.WriteLine("bro\rken"), 0);
    EXPECT_NE(file.WriteLine("fine"), 0);
    EXPECT_NE(file.Close(), 0);
    EXPECT_EQ(Tree(), before);
}

// A text larger than what is held in memory: its lines, numbered, with what
// the set writes of them.
constexpr int kLargeLines = 3000;
std::string LargeLine(int i, const char* what = "line")
{
    std::string line = std::string(what) + " " + std::to_string(i) + " ";
    // Each line is padded to 1000 bytes with a letter that changes with i, so neighbouring lines
    // differ. The word at its start tells kept lines from dropped ones.
    line.resize(1000, static_cast<char>('a' + i % 26));
    return line;
}
std::string LargeText(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += LargeLine(i) + "\n";
    return text;
}
// At 1000 bytes a line, the text must exceed twice kHeldBytes, so some of it is always set aside.
static_assert(kLargeLines * 1000 > 2 * QXFC::Tools::COutputFile::kHeldBytes);

TEST_F(OutputSetTest, ALargeTextIsSetAsideBesideItsTargetAndRewindsIntoWhatWasSetAside)
{
    const struct Case
    {
        const char* what;
        int mark;   // the line the mark is taken before
        int rewind; // the line written (another way) before the rewind
    } cases[] = {
        {"no rewind", kLargeLines, kLargeLines},
        {"to the start, from far beyond what was set aside", 0, kLargeLines},
        {"to a mark held in memory, from beyond what was set aside", 500, 2500},
        {"to a mark in what was set aside", 1500, 2900},
        {"to a mark in the block being written", 1500, 1501},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Put("a.txt", "old a\n");
        COutputSet set(Folder("."));
        QXFC::Tools::COutputFile& text = set.Add(File("a.txt"));
        for (int i = 0; i < c.mark; ++i)
            text.WriteLine(LargeLine(i));
        const QXFC::Tools::COutputFile::SMark mark = text.Mark();
        for (int i = c.mark; i < c.rewind; ++i)
            text.WriteLine(LargeLine(i, "dropped"));
        // Set aside beside the target, under the set's scratch naming.
        if (c.rewind > 1200)
        {
            EXPECT_GT(text.BlocksSetAside(), 0u);
            EXPECT_EQ(Tree().size(), 2u);
        }
        // Rewinding drops the dropped lines, whether they sit in memory, in the block being
        // written or in what was set aside.
        text.Rewind(mark);
        for (int i = c.mark; i < kLargeLines; ++i)
            text.WriteLine(LargeLine(i));
        EXPECT_GT(text.BlocksSetAside(), 0u);
        EXPECT_EQ(text.LineCount(), static_cast<std::size_t>(kLargeLines));
        const std::vector<TXString> lines = text.Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLargeLines));
        EXPECT_STREQ(lines[1700].GetCharPtr(), LargeLine(1700).c_str());
        ASSERT_FALSE(text.Failed()) << text.Failure().GetCharPtr();
        ASSERT_TRUE(set.Commit());
        const auto tree = Tree();
        // After Commit the set-aside file is gone and a.txt holds exactly the kept lines.
        EXPECT_EQ(tree.size(), 1u) << "nothing left beside";
        EXPECT_TRUE(tree.at("a.txt") == LargeText(kLargeLines));
    }
}

TEST_F(OutputSetTest, AFailureWhileALargeTextIsSetAsideOrWrittenReplacesNothing)
{
    Put("a.txt", "old a\n");
    Put("sub/b.txt", "old b\n");
    const auto before = Tree();
    const auto writeSet = [&](COutputSet& set)
    {
        set.Add(File("sub/b.txt")).WriteLine("new b");
        QXFC::Tools::COutputFile& a = set.Add(File("a.txt"));
        for (int i = 0; i < kLargeLines; ++i)
            a.WriteLine(LargeLine(i));
        return set.Commit();
    };
    StandIn::FaultPlan& faults = host.Filing().Faults();
    faults.Clear();
    {
        COutputSet set(Folder("."));
        ASSERT_TRUE(writeSet(set));
        EXPECT_TRUE(Tree().at("a.txt") == LargeText(kLargeLines));
    }
    const uint64_t writes = faults.Count(StandIn::FileStep::Write);
    // 2 * 3000 * 1000 / 65536 truncates to 91, so a run with more writes than that both set the
    // text aside and wrote it again.
    ASSERT_GT(writes, 2 * kLargeLines * 1000 / (64 * 1024)) << "set aside, then written";
    for (uint64_t n = 1; n <= writes; ++n)
    {
        for (const auto& [name, bytes] : before)
            Put(name, bytes);
        faults.Clear();
        faults.FailAt(StandIn::FileStep::Write, n, ENOSPC);
        COutputSet set(Folder("."));
        EXPECT_FALSE(writeSet(set)) << n;
        EXPECT_EQ(Tree(), before) << n;
        ASSERT_FALSE(set.Problems().empty());
        const std::string text = set.Problems().front().Text().GetCharPtr();
        // The large file's own writes name it; the set's other writes name theirs.
        EXPECT_NE(text.find(" could not be written: "), std::string::npos) << text << " at " << n;
        EXPECT_NE(text.find("No space left on device"), std::string::npos) << text << " at " << n;
        host.Filing().TakeProblems();
    }
    faults.Clear();

    // A folder that takes no file keeps the text in memory, and the set names the cause as for any.
    fs::remove_all(folder / "sub");
    COutputSet set(Folder("."));
    EXPECT_FALSE(writeSet(set));
    ASSERT_EQ(set.Problems().size(), 1u);
    EXPECT_NE(std::string(set.Problems().front().Text().GetCharPtr()).find("does not exist"),
              std::string::npos)
        << set.Problems().front().Text().GetCharPtr();
    EXPECT_EQ(Tree().at("a.txt"), "old a\n");
}

TEST_F(OutputSetTest, AKillWhileALargeTextIsSetAsideLeavesTheOldFileAndTheNextSetSweepsTheRest)
{
    Put("a.txt", "old a\n");
    const bool finished = KilledChild::Run(
        [&]
        {
            COutputSet set(Folder("."));
            QXFC::Tools::COutputFile& a = set.Add(File("a.txt"));
            for (int i = 0; i < kLargeLines; ++i)
                a.WriteLine(LargeLine(i));
            // The kill comes only once some text is set aside, so an unfinished child leaves such
            // a file behind.
            if (a.BlocksSetAside() != 0) ::raise(SIGKILL);
        },
        std::nullopt);
    EXPECT_FALSE(finished);
    auto tree = Tree();
    ASSERT_EQ(tree.size(), 2u) << "the text set aside stays beside";
    EXPECT_EQ(tree.at("a.txt"), "old a\n");
    // The first key in the map, which sorts before a.txt, must begin with the scratch prefix.
    EXPECT_EQ(tree.begin()->first.rfind(COutputSet::kScratchPrefix, 0), 0u) << tree.begin()->first;

    COutputSet set(Folder("."));
    set.Add(File("a.txt")).WriteLine("new a");
    // The next set's sweep removes the leftover, so only the new a.txt remains.
    ASSERT_TRUE(set.Commit());
    tree = Tree();
    EXPECT_EQ(tree, (std::map<std::string, std::string>{{"a.txt", "new a\n"}}));
}

TEST(MarkupTextTest, OnePolicyForEveryMarkupWriter)
{
    const struct Case
    {
        const char* text;
        bool oneLine;
        const char* expected;
    } cases[] = {
        {"plain caf\x8E text", false, "plain caf\x8E text"},
        {"a<b> & \"c\" 'd'", false, "a&lt;b&gt; &amp; &quot;c&quot; 'd'"},
        {"tab\there\r\nline", false, "tab\there\r\nline"},
        {"tab\there\r\nline", true, "tab\there  line"},
        {"bell\a esc\x1B nul-free\x01\x1F del\x7F", false, "bell esc nul-free del\x7F"},
        {"&amp;", false, "&amp;amp;"},
        {"", false, ""},
    };
    // MarkupText escapes <, >, & and ", but not '. It escapes & again even in "&amp;". It keeps
    // tab, CR, LF, 0x7F and high bytes, and drops other control characters. With oneLine set, CR
    // and LF each become a space, so "\r\n" gives two spaces.
    for (const Case& c : cases)
        EXPECT_STREQ(QXFC::Tools::MarkupText(c.text, c.oneLine).GetCharPtr(), c.expected) << c.text;
}
} // namespace
