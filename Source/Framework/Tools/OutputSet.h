// The one way a generator writes its files. The files one export writes are a
// set: each is composed in memory first, then the set is put in place as a
// whole. Every file is written into a scratch file beside its target (opened
// one at a time, every write and close result kept), and only when every
// scratch file is whole do they take their targets' places. A failure before
// that replaces no target and leaves no scratch file; the problem names the
// file and the cause, in the host's words.
//
// The places are taken from a journal written whole beforehand, so a run that
// is stopped while they are taken is finished by the next set written into the
// same folder, which also removes the scratch files ("`.qxwrite-*`") an
// interrupted run left. A journal names the folder it was written for and is
// followed there alone, by whatever path the folder is reached (a link to it
// names the same folder; a copy of it does not); one whose files cannot all
// take their places stays (whether the set's own commit or a later sweep met
// the failure), and nothing reads or writes the folder until it is finished.
// A lock in that folder keeps a second export out while one writes: it is
// refused, naming the lock.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QXFC::Tools
{
// The text of one generated file as the host's text file takes it: 8-bit
// lines, or UTF-16 lines after the switch to UTF-16. Kept in blocks of a fixed
// size: no allocation per line, and no block so large that the allocator maps
// fresh pages for it on every export.
//
// A large text is not held whole: once it passes kHeldBytes, its finished
// blocks are set aside in a file of the host's beside its target (a replacing
// write never closed, so the host drops it when it is let go, and a run stopped
// meanwhile leaves only a scratch file the next set sweeps) and read back when
// the text is replayed or rewound into them.
class COutputFile
{
public:
    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Bytes held in memory before blocks are set aside.
    static constexpr std::size_t kHeldBytes = 1024 * 1024;
    // Where finished blocks may be set aside: beside `target`. A text without
    // one, or whose folder takes no file, stays in memory.
    void SetAsideBeside(Quadrix::Filing::IFileIdentifier* target);
    // Blocks set aside so far (for tests).
    std::size_t BlocksSetAside() const { return fAsideEnds.size(); }

    // One line, without its line end. A line holding a line break makes the
    // file fail (the host takes one line at a time).
    void WriteLine(std::string_view line);
    // From here on, lines are UTF-16 (little-endian, after a byte-order mark).
    void StartUTF16();
    void WriteUTF16Line(std::u16string_view line);
    // The generator could not compose the file whole (a text could not grow, a
    // refused line): the set it belongs to is not put in place.
    void MarkFailed(const TXString& cause);
    bool Failed() const { return !fFailure.IsEmpty(); }
    const TXString& Failure() const { return fFailure; }
    // Forgets everything written, the failure included.
    void Clear();
    // A place in the text to come back to: a writer that finds midway that it
    // must write a part another way drops what it wrote of it.
    struct SMark
    {
        std::size_t blocks = 0;
        std::size_t bytes = 0; // in the last block
        std::size_t lines = 0;
        bool utf16 = false;
    };
    SMark Mark() const;
    // Forgets the lines written since `mark`; a failure met stays.
    void Rewind(const SMark& mark);

    bool IsUTF16() const { return fUTF16; }
    // The 8-bit lines written, in order.
    std::vector<TXString> Lines() const;
    std::size_t LineCount() const { return fLines; }

    // Hands every line, in order, to a host text file opened for writing;
    // 0 when each was taken, else the host's first refusal.
    int32_t Replay(Quadrix::Filing::IStdFile& file) const;

private:
    enum class ERecord : char
    {
        kLine,
        kUTF16Line,
        kStartUTF16,
    };
    void Keep(ERecord kind, const char* bytes, std::size_t size);
    // False when a block set aside could not be read back.
    template <class Visit> bool ForEachRecord(Visit visit) const;
    // Moves the finished blocks into the file beside the target; false when
    // none is to be had.
    bool SetAside();
    bool ReadAside(std::size_t index, std::string& block) const;
    void DropAside();

    // The blocks in memory, after those set aside.
    std::vector<std::string> fBlocks;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fBeside;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fAsideName;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> fAside;
    std::vector<uint64_t> fAsideEnds; // where each block set aside ends in the file
    std::string fSpare;               // a block's room, kept for the next
    std::size_t fLines = 0;
    bool fUTF16 = false;
    TXString fFailure;
};

// A file of a set that could not be written (or removed), and why.
struct SOutputProblem
{
    TXString fPath;
    TXString fCause;
    // A file the set was to remove stayed.
    bool fRemoval = false;
    // "PATH could not be written: CAUSE", or "... removed: ..."
    TXString Text() const;
};

// What a sweep of a folder settled: a set stopped while its files took their
// places (its journal) was finished, and scratch files of writes stopped before
// they replaced anything were removed. Full paths throughout.
struct SSettledWrites
{
    // The files of the set the journal finished: each is now as that set wrote
    // it (`fPlaced`) or gone (`fRemoved`).
    std::vector<TXString> fPlaced;
    std::vector<TXString> fRemoved;
    // Scratch files removed, and of them the targets a set's own scratch file
    // was for: those files stay as they were before that set.
    std::vector<TXString> fScratch;
    std::vector<TXString> fUndone;
    // A journal that could not be finished stays (`fJournal`), with the scratch
    // files it still needs, so that a later sweep finishes it once the causes
    // are gone: `fProblems` names each file not in place and why. A journal not
    // followed at all (`fRefused`: it cannot be read whole, or it was written
    // for another folder, copied here) moved nothing; its problem names it.
    TXString fJournal;
    std::vector<SOutputProblem> fProblems;
    bool fRefused = false;
    // A journal was found: files of the folder may have changed.
    bool Finished() const { return !fPlaced.empty() || !fRemoved.empty(); }
    bool Any() const { return Finished() || !fScratch.empty(); }
    // The folder holds a set that is not whole: nothing may read or write it.
    bool Unsettled() const { return !fJournal.IsEmpty(); }
    // Adds what a sweep of another folder settled.
    void Merge(const SSettledWrites& other);
};

// The lock of the folder an export writes into, held from before the export
// composes anything until its files are in place: a second export into the
// folder is refused at once rather than mixing its files with the first's.
// Taking it first finishes what interrupted runs left in the folder
// (SweepInterruptedWrites), so the export sees the folder as a whole run left
// it. Let go when released or destroyed, and by the system when the process
// ends, however it ends.
class COutputLock
{
public:
    COutputLock() = default;
    ~COutputLock();
    COutputLock(const COutputLock&) = delete;
    COutputLock& operator=(const COutputLock&) = delete;

    // False when it could not be taken; Problem() then says why, naming the
    // lock file when another export holds it (Busy()), else `named` (the
    // export's first file, which the folder will not take either, or not now:
    // the folder holds an interrupted set the sweep could not finish, which
    // Settled() names; the lock is let go and nothing may read the folder).
    bool Take(Quadrix::Filing::IFolderIdentifier* folder, Quadrix::Filing::IFileIdentifier* named);
    bool Held() const { return fFile.Get() != nullptr; }
    bool Busy() const { return fBusy; }
    // What taking it settled in the folder.
    const SSettledWrites& Settled() const { return fSettled; }
    Quadrix::Filing::IFolderIdentifier* Folder() const { return fFolder.Get(); }
    const SOutputProblem& Problem() const { return fProblem; }
    void Release();

private:
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fName;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> fFile;
    SOutputProblem fProblem;
    SSettledWrites fSettled;
    bool fBusy = false;
};

// Writes a file of a set that another of the host's services makes (a plug-in
// file's lists, written by the host on closing): given the scratch file beside
// the target, it leaves it whole and closed, or answers false with `cause` set.
using ScratchWriter = std::function<bool(Quadrix::Filing::IFileIdentifier* scratch, TXString& cause)>;

class COutputSet
{
public:
    // `folder`: the folder the export writes into, which holds its lock and
    // journal; without one, the first target's folder does.
    explicit COutputSet(Quadrix::Filing::IFolderIdentifier* folder = nullptr);
    // A set of an export that took its folder's lock before composing: the set
    // is put in place under it.
    explicit COutputSet(COutputLock& lock);
    ~COutputSet();
    COutputSet(const COutputSet&) = delete;
    COutputSet& operator=(const COutputSet&) = delete;

    // A new file of the set for `target`, owned by the set.
    COutputFile& Add(Quadrix::Filing::IFileIdentifier* target);
    // A file composed elsewhere; it must live until the set is committed.
    void Add(Quadrix::Filing::IFileIdentifier* target, COutputFile& file);
    // A file `write` makes, when the set is put in place, in its scratch file.
    void Add(Quadrix::Filing::IFileIdentifier* target, ScratchWriter write);
    // A file the set removes when it is put in place (a page an earlier export
    // wrote and this one does not).
    void Remove(Quadrix::Filing::IFileIdentifier* target);
    std::size_t Size() const { return fEntries.size(); }

    // Puts the set in place: true when every file took its place. False when
    // one did not; Problems() then names each file that failed and why. A file
    // the set removes that stays is named too, without making the commit fail.
    bool Commit();
    const std::vector<SOutputProblem>& Problems() const { return fProblems; }
    // A set of more than one whose file could not take its place after others
    // had (the file system failing at the last step) is not undone: its journal
    // stays with the scratch files still to move, so that the next sweep of its
    // folder (the next lock taken there, by any reader or writer) finishes it.
    // This tells the caller, for its alert, what the commit replaced
    // (`fPlaced`) and removed (`fRemoved`), the files that wait (`fProblems`)
    // and the journal (`fJournal`); Unsettled() is false after any other commit.
    const SSettledWrites& Unfinished() const { return fUnfinished; }
    // What Commit settled in the set's folders before writing (a set under a
    // lock its caller took leaves the lock's own sweep to that caller): the
    // caller tells the user. When a folder holds a set that could not be
    // finished (Unsettled()), Commit wrote nothing.
    const SSettledWrites& Settled() const { return fSettled; }

    // The name of the lock and of the journal in the export's folder.
    static constexpr const char* kLockName = ".qxexport.lock";
    static constexpr const char* kJournalName = ".qxexport.journal";
    // The prefix of every scratch file.
    static constexpr const char* kScratchPrefix = ".qxwrite-";

private:
    struct SEntry
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fTarget;
        std::unique_ptr<COutputFile> fOwned;
        COutputFile* fFile = nullptr; // null, without a writer: the target is removed
        ScratchWriter fWrite;
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fScratch;
        bool Removes() const { return fFile == nullptr && !fWrite; }
    };

    bool Lock(COutputLock& lock);
    bool WriteScratch(SEntry& entry, std::size_t index);
    bool WriteJournal(Quadrix::Filing::IFileIdentifier* journal);
    // Writes the journal of `home` naming the entries `which` picks; false when
    // it was not written whole (`file`, the host's file, tells why).
    bool PutJournal(Quadrix::Filing::IFileIdentifier* journal, Quadrix::Filing::IFolderIdentifier* home,
                    const std::function<bool(const SEntry&)>& which,
                    QXCOMPtr<Quadrix::Filing::IStdFile>& file) const;
    // After a move failed: a journal in each other folder where a file waits.
    void JournalWaitingElsewhere();
    void Fail(Quadrix::Filing::IFileIdentifier* file, const TXString& cause);
    void DropScratch();

    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
    COutputLock* fHeld = nullptr;
    std::vector<SEntry> fEntries;
    std::vector<SOutputProblem> fProblems;
    SSettledWrites fSettled;
    SSettledWrites fUnfinished;
};

// A generated file offered as the host's text-file interface, for writers
// that write line after line through one: the lines are kept in a COutputFile
// and the file is put in place when it is closed (alone) or committed with
// others (CommitAll). A line refused (one holding a line break) makes every
// later write fail too, so a writer that looks at each result stops early.
class COutputStdFile : public Quadrix::Filing::IStdFile
{
public:
    COutputStdFile() = default;
    virtual ~COutputStdFile() = default;
    COutputStdFile(const COutputStdFile&) = delete;
    COutputStdFile& operator=(const COutputStdFile&) = delete;

    // Starts the file for `target`; false without one or when already started.
    bool Open(Quadrix::Filing::IFileIdentifier* target);
    bool IsOpen() const { return fOpen; }
    Quadrix::Filing::IFileIdentifier* Target() const { return fTarget.Get(); }
    // What the last commit of the file settled in its folders (COutputSet::Settled).
    const SSettledWrites& Settled() const { return fSettled; }
    COutputFile& Text() { return fText; }
    const COutputFile& Text() const { return fText; }
    // Puts the files in place together, with any files others write (`others`,
    // by target); false, with `problem` set (when given) to the first failure,
    // when not every file took its place. `settled` (when given) takes what the
    // commit settled in the set's folders (COutputSet::Settled), `unfinished`
    // what a commit stopped midway replaced and left waiting
    // (COutputSet::Unfinished).
    static bool
    CommitAll(const std::vector<COutputStdFile*>& files, SOutputProblem* problem,
              const std::vector<std::pair<Quadrix::Filing::IFileIdentifier*, ScratchWriter>>& others = {},
              SSettledWrites* settled = nullptr, SSettledWrites* unfinished = nullptr);

    // Lives on its caller's stack: references are not counted.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int32_t SetOption(int32_t option) override;
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* file, bool forWriting) override;
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t ReadLine(IHostTextOut& line) override;
    int32_t WriteLine(const char* line) override;
    // The same for a line of known length, which needs no terminator.
    int32_t WriteLineView(std::string_view line);
    int32_t PrepareUTF16Writing() override;
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override;
    // Puts the file in place alone: 0 when it was written whole.
    int32_t Close() override;
    int32_t GetLastProblem(IHostTextOut& reason) override;

private:
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fTarget;
    COutputFile fText;
    TXString fProblem;
    SSettledWrites fSettled;
    bool fOpen = false;
};

// Finishes a set that was stopped while its files took their places (its
// journal in `folder`), then removes the scratch files interrupted runs left
// in `folder`. A journal is followed only when it is whole and was written for
// `folder`, reached by this path or another (its files are then taken under
// this one); one that cannot be finished stays with the scratch files it needs
// (SSettledWrites::Unsettled). Holding the folder's lock is the caller's part: a set's scratch
// files, once written, are its own while it holds the lock. A scratch file
// still being written is held by its writer (in this process or another) and
// stays; the system lets go of it when the writer ends, however it ends.
// Answers what it finished and removed.
SSettledWrites SweepInterruptedWrites(Quadrix::Filing::IFolderIdentifier* folder);

// The journal of a set stopped while its files took their places, when the
// folder holds one; empty otherwise. For a reader that cannot take the folder's
// lock (a folder it may not write): what it would read is not whole.
TXString InterruptedJournal(Quadrix::Filing::IFolderIdentifier* folder);

// The full path of a file, for messages; "(no file)" when it has none.
TXString OutputPath(Quadrix::Filing::IFileIdentifier* file);

// The folder that holds a file; empty when it has none.
QXCOMPtr<Quadrix::Filing::IFolderIdentifier> FolderOf(Quadrix::Filing::IFileIdentifier* file);
} // namespace QXFC::Tools
