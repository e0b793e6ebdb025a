// The locks of the folders a set of generated files writes, and the sweep that
// settles what interrupted runs left there before anything reads or writes
// them: a set stopped while its files took their places (its journal) is
// finished, one stopped before is undone, and scratch files of writes stopped
// before they replaced anything are removed.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <string>
#include <vector>

namespace QXFC::Tools
{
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

// What a sweep of a folder settled. Full paths throughout.
struct SSettledWrites
{
    // The files of an interrupted set the sweep finished, put in place
    // (`fPlaced`) or removed (`fRemoved`), now or before the set was stopped:
    // each is as that set wrote it.
    std::vector<TXString> fPlaced;
    std::vector<TXString> fRemoved;
    // Files of it whose new version was gone (its scratch file removed by
    // hand): they stay as they are, which is not as the set wrote them.
    std::vector<TXString> fLost;
    // Folders where other files of such a set still wait: each is finished
    // when its folder is next read or written.
    std::vector<TXString> fWaiting;
    // Folders of such a set this run cannot reach: whatever of it waits there
    // is finished when each is next read or written.
    std::vector<TXString> fUnreached;
    // Scratch files removed, and of them the targets a set's own scratch file
    // was for: those files stay as they were before that set.
    std::vector<TXString> fScratch;
    std::vector<TXString> fUndone;
    // A journal that could not be finished stays (`fJournal`), with the scratch
    // files it still needs, so that a later sweep finishes it once the causes
    // are gone: `fProblems` names each file not in place and why. A journal not
    // followed at all (`fRefusal`) moved nothing; its problem names it and why.
    enum class ERefusal
    {
        kNone,
        // What it holds is no journal whole: it cannot be followed.
        kMalformed,
        // It cannot be read now; once it can, it is followed.
        kUnreadable,
        // A part of a set whose record, in `fAwaited`, could not be reached or
        // read: whether the set was decided only the record tells.
        kAwaiting,
    };
    TXString fJournal;
    std::vector<SOutputProblem> fProblems;
    ERefusal fRefusal = ERefusal::kNone;
    TXString fAwaited;
    bool Refused() const { return fRefusal != ERefusal::kNone; }
    // Files of the folder changed.
    bool Finished() const { return !fPlaced.empty() || !fRemoved.empty(); }
    bool Any() const
    {
        return Finished() || !fScratch.empty() || !fLost.empty() || !fWaiting.empty() || !fUnreached.empty();
    }
    // The folder holds a set that is not whole: nothing may read or write it.
    bool Unsettled() const { return !fJournal.IsEmpty(); }
    // Adds what a sweep of another folder settled.
    void Merge(const SSettledWrites& other);
};

// The locks of the folders an export writes into, held from before the export
// reads or composes anything until its files are in place: a second export
// into any of them is refused at once rather than mixing its files with the
// first's. The folders are locked in one order (by path), so that two exports
// never each hold what the other waits for; then each is swept
// (SweepInterruptedWrites), so the export sees them as whole runs left them.
// Let go when released or destroyed, and by the system when the process ends,
// however it ends.
class COutputLock
{
public:
    COutputLock() = default;
    ~COutputLock();
    COutputLock(const COutputLock&) = delete;
    COutputLock& operator=(const COutputLock&) = delete;

    // False when they could not all be taken (none is held then); Problem()
    // says why, naming the lock file when another export holds one (Busy()),
    // else `named` (the export's first file, which the folder will not take
    // either, or not now: the folder holds an interrupted set the sweep could
    // not finish, which Settled() names).
    bool Take(Quadrix::Filing::IFolderIdentifier* folder, Quadrix::Filing::IFileIdentifier* named);
    // `named`: a file for each folder (the export's first file there), or one for all.
    bool TakeAll(const std::vector<Quadrix::Filing::IFolderIdentifier*>& folders,
                 const std::vector<Quadrix::Filing::IFileIdentifier*>& named);
    // Takes the locks of those of `folders` not held yet, and sweeps them; what
    // this sweep settled is in `added` (and Settled()). On failure the locks
    // held before stay held.
    bool Extend(const std::vector<Quadrix::Filing::IFolderIdentifier*>& folders,
                const std::vector<Quadrix::Filing::IFileIdentifier*>& named, SSettledWrites& added);
    // Held for the folder, by this path or another.
    bool Covers(Quadrix::Filing::IFolderIdentifier* folder) const;
    bool Held() const { return !fHeld.empty(); }
    bool Busy() const { return fBusy; }
    // What taking it settled in the folders.
    const SSettledWrites& Settled() const { return fSettled; }
    // The first folder asked for.
    Quadrix::Filing::IFolderIdentifier* Folder() const { return fFolder.Get(); }
    const SOutputProblem& Problem() const { return fProblem; }
    void Release();

private:
    struct SHeld
    {
        QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
        std::string fPath;
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fName;
        QXCOMPtr<Quadrix::Filing::IRawOSFile> fFile;
        std::string fMark; // written into the lock file, to know it by another path
    };
    // Takes one folder's lock into `held`; 0, or the host's answer.
    int32_t TakeOne(Quadrix::Filing::IFolderIdentifier* folder, SHeld& held);
    bool Refuse(Quadrix::Filing::IFolderIdentifier* folder, Quadrix::Filing::IFileIdentifier* named,
                const QXCOMPtr<Quadrix::Filing::IFileIdentifier>& lockName, int32_t result);
    static void Let(SHeld& held);
    // Whether the lock file at `lockName` is one this lock holds (its folder reached by another path).
    bool HeldByThis(Quadrix::Filing::IFileIdentifier* lockName) const;

    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> fFolder;
    std::vector<SHeld> fHeld;
    SOutputProblem fProblem;
    SSettledWrites fSettled;
    bool fBusy = false;
};

// Settles what interrupted runs left in `folder`: finishes (or, for a part of
// a set stopped before its first move, undoes) the set its journal names, then
// removes the scratch files nothing needs. A journal that cannot be finished
// stays with the scratch files it needs (SSettledWrites::Unsettled). Holding
// the folder's lock is the caller's part. A scratch file still being written is
// held by its writer (in this process or another) and stays; the system lets go
// of it when the writer ends, however it ends. Answers what it settled.
SSettledWrites SweepInterruptedWrites(Quadrix::Filing::IFolderIdentifier* folder);

// The journal of a set stopped while its files took their places, when the
// folder holds one; empty otherwise. For a reader that cannot take the folder's
// lock (a folder it may not write): what it would read is not whole.
TXString InterruptedJournal(Quadrix::Filing::IFolderIdentifier* folder);
} // namespace QXFC::Tools
