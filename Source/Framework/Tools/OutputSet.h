// The one way a generator writes its files. The files one export writes are a
// set: each is composed in memory first, then the set is put in place as a
// whole. Commit takes the lock of every folder the set writes and settles
// what interrupted runs left there (OutputLock.h), checks that every target
// can be replaced, writes every file into a scratch file beside its target
// (opened one at a time, every write and close result kept; a file another
// service writes reads what it keeps of its target here, under the locks),
// writes the journal of each folder (OutputJournal.h), and only then do the
// files take their targets' places. A failure before that replaces no target
// and leaves no scratch file; the problem names the file and the cause, in the
// host's words. A run stopped while the files take their places is finished by
// the next sweep of each folder.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/Tools/FileStamp.h"
#include "Framework/Tools/OutputFile.h"
#include "Framework/Tools/OutputFiling.h"
#include "Framework/Tools/OutputLock.h"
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
// Writes a file of a set that another of the host's services makes (a plug-in
// file's lists, written by the host on closing): given the scratch file beside
// the target, it leaves it whole and closed, or answers false with `cause` set.
// It runs under the locks of the set's folders, after they were settled, so
// what it reads of the target is what the set replaces.
using ScratchWriter = std::function<bool(Quadrix::Filing::IFileIdentifier* scratch, TXString& cause)>;

class COutputSet
{
public:
    // `folder`: a folder the export writes into besides its targets' (it is
    // locked with them).
    explicit COutputSet(Quadrix::Filing::IFolderIdentifier* folder = nullptr);
    // A set of an export that took its folders' locks before reading or
    // composing anything: the set is put in place under them. A folder of the
    // set the lock does not cover is locked and settled by Commit, which then
    // writes nothing when that settled a set (what the export read may be
    // older). A lock not held is taken by Commit.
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
    // The folders the set writes, each once: the first file's first.
    std::vector<Quadrix::Filing::IFolderIdentifier*> Folders();

    // Puts the set in place: true when every file took its place. False when
    // one did not; Problems() then names each file that failed and why. A file
    // the set removes that stays is named too, without making the commit fail.
    bool Commit();
    const std::vector<SOutputProblem>& Problems() const { return fProblems; }
    // A set of more than one whose file could not take its place after others
    // had (the file system failing at the last step) is not undone: its journal
    // stays with the scratch files still to move, so that the next sweep of its
    // folder finishes it. This tells the caller, for its alert, what the commit
    // replaced (`fPlaced`) and removed (`fRemoved`), the files that wait
    // (`fProblems`) and the journal (`fJournal`). A set whose files all took
    // their places but whose journal could not be removed tells that journal
    // the same way, its one problem a removal (the next sweep removes it).
    // Unsettled() is false after any other commit.
    const SSettledWrites& Unfinished() const { return fUnfinished; }
    // What Commit settled in the set's folders before writing (a set under a
    // lock its caller took leaves the lock's own sweep to that caller): the
    // caller tells the user. When a folder holds a set that could not be
    // finished (Unsettled()), Commit wrote nothing.
    const SSettledWrites& Settled() const { return fSettled; }

    // The name of the lock, of the journal and of a set's record file (with
    // the set's mark after it) in a folder the layer writes.
    static constexpr const char* kLockName = ".qxexport.lock";
    static constexpr const char* kJournalName = ".qxexport.journal";
    // The journal of a part of a set spanning folders before the set was
    // decided for it, and the record's before every part was (OutputJournal.h).
    static constexpr const char* kPreparedName = ".qxexport.prepared";
    static constexpr const char* kOpenName = ".qxexport.open";
    static constexpr const char* kRecordPrefix = ".qxexport.record-";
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
        SFileStamp fStamp;       // of the scratch file, once written
        std::size_t fFolder = 0; // in fFolders
        bool fPlaced = false;
        bool Removes() const { return fFile == nullptr && !fWrite; }
    };
    // A folder the set writes: its journal, once written.
    struct SFolder
    {
        QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
        std::string fPath;
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fJournal;
        bool fFiles = false;   // holds a file of the set
        bool fDecided = false; // its journal renamed a journal: it needs no other folder
    };

    // The steps of Commit, in their order.
    bool Composed();
    bool LockEveryFolder(COutputLock& own);
    bool TargetsReplaceable();
    bool WriteScratch(SEntry& entry, std::size_t index);
    bool WriteJournals();
    bool MoveIntoPlace();
    bool CloseJournals(bool placed);

    void FindFolders();
    void Fail(Quadrix::Filing::IFileIdentifier* file, const TXString& cause);
    void DropJournals();
    void DropScratch();

    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
    COutputLock* fHeld = nullptr;
    std::vector<SEntry> fEntries;
    std::vector<SFolder> fFolders; // the record's folder first
    std::string fMark;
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
} // namespace QXFC::Tools
