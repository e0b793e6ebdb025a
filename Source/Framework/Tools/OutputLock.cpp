#include "OutputLock.h"

#include "FileStamp.h"
#include "OutputFiling.h"
#include "OutputJournal.h"
#include "OutputSet.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderContentListener;
using Quadrix::Filing::IFolderIdentifier;
using namespace Filing;

TXString SOutputProblem::Text() const
{
    TXString text(fPath);
    text << (fRemoval ? " could not be removed: " : " could not be written: ") << fCause;
    return text;
}

void SSettledWrites::Merge(const SSettledWrites& other)
{
    const auto append = [](std::vector<TXString>& to, const std::vector<TXString>& from)
    { to.insert(to.end(), from.begin(), from.end()); };
    append(fPlaced, other.fPlaced);
    append(fRemoved, other.fRemoved);
    append(fLost, other.fLost);
    append(fScratch, other.fScratch);
    append(fUndone, other.fUndone);
    for (const auto& [to, from] :
         {std::pair{&fWaiting, &other.fWaiting}, std::pair{&fUnreached, &other.fUnreached}})
        for (const TXString& folder : *from)
            if (std::find(to->begin(), to->end(), folder) == to->end()) to->push_back(folder);
    fProblems.insert(fProblems.end(), other.fProblems.begin(), other.fProblems.end());
    // The first journal kept is the one told, with why it was kept.
    if (!fJournal.IsEmpty()) return;
    fJournal = other.fJournal;
    fRefusal = other.fRefusal;
    fAwaited = other.fAwaited;
}

// ---- The sweep

namespace
{
// The layer's own files in a folder: scratch files and record files, by name.
class CLayerFiles final : public IFolderContentListener
{
public:
    int32_t OnFolder(IFolderIdentifier*) override { return 0; }
    int32_t OnFile(IFileIdentifier* file) override
    {
        const std::string name = NameOf(file).GetCharPtr();
        if (name.rfind(COutputSet::kScratchPrefix, 0) == 0) fScratch.push_back(name);
        if (name.rfind(COutputSet::kRecordPrefix, 0) == 0) fRecords.push_back(name);
        return 0;
    }
    std::vector<std::string> fScratch;
    std::vector<std::string> fRecords;
};

// The folders of `journal`'s set other than `home`: those that still hold a
// journal of it (`waiting`: their files wait to take their places), of them
// the parts still prepared (which look for the record), and those this run
// cannot reach or read (`unreached`: they may wait, even as prepared).
struct SOtherParts
{
    std::vector<TXString> waiting;
    std::vector<TXString> unreached;
    bool prepared = false;
};

SOtherParts OtherParts(const SJournal& journal, const std::string& home)
{
    // Each folder as reached now, and whether it is the record's.
    struct SFolder
    {
        SReached reached;
        bool record = false;
    };
    std::vector<SFolder> folders;
    const auto addParts = [&folders](const SJournal& named, const std::string& from)
    {
        for (std::size_t i = 0; i < named.fParts.size(); ++i)
            folders.push_back(
                {Reach(from, named.fParts[i], i < named.fPartsFromHere.size() ? named.fPartsFromHere[i] : ""),
                 false});
    };
    SOtherParts others;
    const auto add = [](std::vector<TXString>& to, const std::string& path)
    {
        const TXString shown(path.c_str());
        if (std::find(to.begin(), to.end(), shown) == to.end()) to.push_back(shown);
    };
    addParts(journal, home);
    if (journal.IsPart())
    {
        // The record names every part: open, a journal, or the record file.
        const SReached record = Reach(home, journal.fRecord, journal.fRecordFromHere);
        folders.push_back({record, true});
        bool unknown = false;
        for (const std::string& name : {std::string(COutputSet::kOpenName),
                                        std::string(COutputSet::kJournalName), RecordName(journal.fSet)})
        {
            if (record.fPath.empty()) break;
            const SLook look = LookAt(record.fPath, name);
            if (look.Of(journal.fSet))
            {
                addParts(look.fJournal, record.fPath);
                unknown = false;
                break;
            }
            unknown = unknown || look.fState == EPresence::kUnknown;
        }
        // Which parts a record that cannot be read names is not known: they may wait.
        if (unknown) add(others.unreached, record.fPath);
    }
    for (const SFolder& folder : folders)
    {
        const std::string& path = folder.reached.fPath;
        if (path == home) continue;
        if (path.empty())
        {
            add(others.unreached, folder.reached.fShown);
            continue;
        }
        bool waits = false, unknown = false;
        for (const bool decided : {false, true})
        {
            const SLook look = LookAt(path, decided         ? COutputSet::kJournalName
                                            : folder.record ? COutputSet::kOpenName
                                                            : COutputSet::kPreparedName);
            unknown = unknown || look.fState == EPresence::kUnknown;
            if (!look.Of(journal.fSet)) continue;
            waits = true;
            others.prepared = others.prepared || (!folder.record && !decided);
        }
        if (waits)
            add(others.waiting, path);
        else if (unknown)
            add(others.unreached, path);
    }
    return others;
}

void KeepJournal(SSettledWrites& settled, const TXString& path, const TXString& cause,
                 SSettledWrites::ERefusal refusal)
{
    settled.fJournal = path;
    settled.fProblems.push_back({path, cause, refusal == SSettledWrites::ERefusal::kNone});
    settled.fRefusal = refusal;
}

// Follows a journal of the folder, named `name`: puts each file it names in
// place (one whose scratch file is gone took its place before the set was
// stopped, which its stamp tells) and removes it. A part still prepared whose
// set's record is certainly not there was stopped before the set was decided:
// its journal goes, and its scratch files with the strays; one whose record
// cannot be reached or read waits for it. A journal whose files cannot all
// take their places stays, with the scratch files still to move (`keep`): the
// next sweep finishes it. False when the journal is not followed: every
// scratch file stays.
bool FollowJournal(IFolderIdentifier* folder, const char* name, const std::string& home,
                   SSettledWrites& settled, std::set<std::string>& keep)
{
    using ERefusal = SSettledWrites::ERefusal;
    const FileRef file = FileIn(folder, name);
    TXString cause;
    const EPresence presence = PresenceOf(file.Get(), cause);
    if (presence == EPresence::kAbsent) return true;
    const TXString path = OutputPath(file.Get());
    SJournal journal;
    const EJournalRead read =
        presence == EPresence::kUnknown ? EJournalRead::kUnreadable : ReadJournal(file.Get(), journal, cause);
    if (read != EJournalRead::kRead)
    {
        KeepJournal(settled, path, cause << "; none of its files was moved",
                    read == EJournalRead::kMalformed ? ERefusal::kMalformed : ERefusal::kUnreadable);
        return false;
    }
    const bool prepared = std::strcmp(name, COutputSet::kPreparedName) == 0;
    if (prepared)
    {
        // Stopped as its journals were written: whether the set was decided
        // only its record tells. Undone only when the record is certainly not
        // there: one that cannot be reached or read keeps the part waiting.
        const SReached record = Reach(home, journal.fRecord, journal.fRecordFromHere);
        ERecord found = ERecord::kUnknown;
        if (record.Unknown())
            cause = record.fCause;
        else if (record.fPath.empty())
        {
            cause = "the folder of its set's record, ";
            cause << record.fShown.c_str() << ", cannot be reached from here";
        }
        else
            found = FindRecord(record.fPath, journal.fSet, cause);
        if (found == ERecord::kUnknown)
        {
            KeepJournal(settled, path, cause, ERefusal::kAwaiting);
            settled.fAwaited = record.fShown.c_str();
            return false;
        }
        if (found == ERecord::kAbsent)
        {
            if (file->DeleteOnDisk() != 0)
            {
                KeepJournal(settled, path, CauseOf(file.Get(), "the file system refused"), ERefusal::kNone);
                return false;
            }
            return true;
        }
    }
    SSettledWrites done;
    // Every file in place, in the journal's order, whether it moved now or before the set was stopped.
    std::vector<TXString> inPlace;
    for (const SJournalEntry& entry : journal.fEntries)
    {
        const FileRef target = FileIn(folder, entry.fName.c_str());
        const TXString targetPath = OutputPath(target.Get());
        if (entry.Removes())
        {
            if (!Exists(target.Get())) continue;
            if (target->DeleteOnDisk() != 0)
                done.fProblems.push_back(
                    {targetPath, CauseOf(target.Get(), "the file system refused"), true});
            else
                done.fRemoved.push_back(targetPath);
            continue;
        }
        const FileRef scratch = FileIn(folder, entry.fScratch.c_str());
        if (Exists(scratch.Get()))
        {
            if (scratch->MoveOnDisk(target.Get(), false) != 0)
            {
                done.fProblems.push_back({targetPath, CauseOf(scratch.Get(), "it could not take its place")});
                keep.insert(entry.fScratch);
            }
            else
            {
                done.fPlaced.push_back(targetPath);
                inPlace.push_back(targetPath);
            }
            continue;
        }
        // Gone: moved before the set was stopped, or removed since, which its stamp tells.
        if (entry.fStamped && !(StampOf(target.Get()) == entry.fStamp))
            done.fLost.push_back(targetPath);
        else
            inPlace.push_back(targetPath);
    }
    // The set is the unit the folder changed by: when the sweep finished it,
    // every file it had put in place is told with it. A journal whose files
    // had all taken their places stayed behind a whole set: nothing is told.
    if (done.Finished()) done.fPlaced = inPlace;
    for (const std::string& outside : journal.fOutside)
        done.fLost.emplace_back(outside.c_str());
    if (!done.fProblems.empty())
    {
        done.fJournal = path;
        settled.Merge(done);
        return true;
    }
    // Whole in this folder. A record stays, as a record file, while a part
    // may still look for it: one still prepared, or, while the record is
    // open, one this run could not look at. (A record is renamed a journal
    // only once every part was; one an earlier version renamed regardless is
    // kept for a part seen prepared.)
    SOtherParts others = OtherParts(journal, home);
    const bool open = std::strcmp(name, COutputSet::kOpenName) == 0;
    if (!journal.IsPart() && !journal.fParts.empty() &&
        (others.prepared || (open && !others.unreached.empty())))
    {
        SJournal record;
        record.fSet = journal.fSet;
        record.fWritten = home;
        record.fParts = journal.fParts;
        record.fPartsFromHere = journal.fPartsFromHere;
        TXString failed;
        const FileRef recordFile = FileIn(folder, RecordName(journal.fSet).c_str());
        // Not written: the journal stays as the record, its files all in place.
        if (!WriteJournal(recordFile.Get(), record, failed))
        {
            settled.Merge(done);
            return true;
        }
    }
    if (file->DeleteOnDisk() != 0)
    {
        done.fProblems.push_back({path, CauseOf(file.Get(), "the file system refused"), true});
        done.fJournal = path;
    }
    // Where the rest of the set stands is told with what the sweep finished.
    if (done.Finished())
    {
        others = OtherParts(journal, home);
        done.fWaiting = others.waiting;
        done.fUnreached = others.unreached;
    }
    settled.Merge(done);
    return true;
}

// A record whose parts no longer wait is done with.
void DropRecords(IFolderIdentifier* folder, const std::string& home, const std::vector<std::string>& records)
{
    for (const std::string& name : records)
    {
        const FileRef file = FileIn(folder, name.c_str());
        SJournal record;
        TXString cause;
        // One that cannot be read stays: a part may still need it.
        if (ReadJournal(file.Get(), record, cause) != EJournalRead::kRead || RecordName(record.fSet) != name)
            continue;
        const SOtherParts others = OtherParts(record, home);
        if (!others.prepared && others.unreached.empty()) file->DeleteOnDisk();
    }
}
// The records of `folder` whose parts no longer wait are done with.
void DropRecords(IFolderIdentifier* folder)
{
    CLayerFiles found;
    folder->EnumerateContents(&found);
    DropRecords(folder, HomePath(folder), found.fRecords);
}
} // namespace

SSettledWrites SweepInterruptedWrites(IFolderIdentifier* folder)
{
    SSettledWrites settled;
    if (folder == nullptr) return settled;
    const std::string home = HomePath(folder);
    std::set<std::string> keep;
    // One of them at most, as each set's lock settles the folder first.
    for (const char* name : {COutputSet::kPreparedName, COutputSet::kOpenName, COutputSet::kJournalName})
        if (!FollowJournal(folder, name, home, settled, keep)) return settled;
    CLayerFiles found;
    folder->EnumerateContents(&found);
    DropRecords(folder, home, found.fRecords);
    for (const std::string& name : found.fScratch)
    {
        if (keep.count(name) != 0) continue;
        const FileRef file = FileIn(folder, name.c_str());
        if (file.Get() == nullptr) continue;
        // A write under way holds its scratch file (the host's replacing
        // writes do, in this process or another): such a file stays. Held
        // here while it is removed, so that no writer takes it meanwhile.
        QXCOMPtr<Quadrix::Filing::IRawOSFile> hold;
        const int32_t held = hold.Query(Quadrix::Filing::IID_RawOSFile) == 0
                                 ? hold->Open(file.Get(), false, true, false, false)
                                 : Quadrix::Filing::kFilingFailed;
        if (held == Quadrix::Filing::kFilingBusy) continue;
        const bool removed = file->DeleteOnDisk() == 0;
        if (held == 0) hold->Close();
        // A probe an earlier version made to know a folder by another path held nothing of the user's.
        if (!removed || name.rfind(std::string(COutputSet::kScratchPrefix) + "p", 0) == 0) continue;
        settled.fScratch.push_back(OutputPath(file.Get()));
        const std::string target = ScratchTarget(name);
        if (!target.empty()) settled.fUndone.push_back(PathIn(home, target));
    }
    return settled;
}

TXString InterruptedJournal(IFolderIdentifier* folder)
{
    for (const char* name : {COutputSet::kPreparedName, COutputSet::kOpenName, COutputSet::kJournalName})
    {
        const FileRef journal = FileIn(folder, name);
        if (Exists(journal.Get())) return OutputPath(journal.Get());
    }
    return TXString();
}

// ---- COutputLock

COutputLock::~COutputLock()
{
    Release();
}

void COutputLock::Let(SHeld& held)
{
    if (held.fFile.Get() == nullptr) return;
    ForgetHeldFolder(held.fFolder.Get());
    // Removed while held, so that no one waits on a lock file nobody holds.
    held.fName->DeleteOnDisk();
    held.fFile->Close();
    held.fFile = nullptr;
}

void COutputLock::Release()
{
    for (auto held = fHeld.rbegin(); held != fHeld.rend(); ++held)
        Let(*held);
    fHeld.clear();
}

bool COutputLock::Covers(IFolderIdentifier* folder) const
{
    const std::string path = HomePath(folder);
    return std::any_of(fHeld.begin(), fHeld.end(), [&](const SHeld& held) { return held.fPath == path; });
}

int32_t COutputLock::TakeOne(IFolderIdentifier* folder, SHeld& held)
{
    held.fFolder = folder;
    held.fPath = HomePath(folder);
    held.fName = FileIn(folder, COutputSet::kLockName);
    QXCOMPtr<Quadrix::Filing::IRawOSFile> file;
    if (held.fName.Get() == nullptr || file.Query(Quadrix::Filing::IID_RawOSFile) != 0)
        return Quadrix::Filing::kFilingFailed;
    const int32_t result = file->Open(held.fName.Get(), false, true, false, false);
    if (result != 0) return result;
    held.fFile = file;
    NoteHeldFolder(folder);
    held.fMark = NewSetMark();
    uint64_t count = held.fMark.size();
    held.fFile->Write(0, count, held.fMark.data());
    return 0;
}

bool COutputLock::Refuse(IFolderIdentifier* folder, IFileIdentifier* named, const FileRef& lockName,
                         int32_t result)
{
    fBusy = result == Quadrix::Filing::kFilingBusy;
    if (fBusy)
    {
        fProblem = {OutputPath(lockName.Get()), "another export is writing into this folder"};
        return false;
    }
    // The host's words for a folder that is there but refuses the lock.
    const TXString cause = lockName.Get() == nullptr ? TXString("its folder cannot be reached")
                           : FolderExists(folder) ? CauseOf(lockName.Get(), FolderCause(folder).GetCharPtr())
                                                  : FolderCause(folder);
    fProblem = {OutputPath(named), cause};
    return false;
}

bool COutputLock::Take(IFolderIdentifier* folder, IFileIdentifier* named)
{
    return TakeAll({folder}, {named});
}

bool COutputLock::TakeAll(const std::vector<IFolderIdentifier*>& folders,
                          const std::vector<IFileIdentifier*>& named)
{
    Release();
    fFolder = folders.empty() ? nullptr : folders.front();
    fSettled = {};
    SSettledWrites added;
    return Extend(folders, named, added);
}

bool COutputLock::Extend(const std::vector<IFolderIdentifier*>& folders,
                         const std::vector<IFileIdentifier*>& named, SSettledWrites& added)
{
    fProblem = {};
    fBusy = false;
    added = {};
    if (fFolder.Get() == nullptr && !folders.empty()) fFolder = folders.front();
    // One order for every export: by path.
    struct SWanted
    {
        std::string fPath;
        IFolderIdentifier* fFolder;
        IFileIdentifier* fNamed;
    };
    std::vector<SWanted> wanted;
    for (std::size_t i = 0; i < folders.size(); ++i)
    {
        IFolderIdentifier* folder = folders[i];
        IFileIdentifier* file = named.empty() ? nullptr : named[i < named.size() ? i : 0];
        // A file the host places in no folder takes no lock: nothing is written there.
        if (folder == nullptr) return Refuse(nullptr, file, FileRef(), Quadrix::Filing::kFilingFailed);
        if (Covers(folder)) continue;
        const std::string path = HomePath(folder);
        if (std::none_of(wanted.begin(), wanted.end(),
                         [&](const SWanted& known) { return known.fPath == path; }))
            wanted.push_back({path, folder, file});
    }
    std::sort(wanted.begin(), wanted.end(),
              [](const SWanted& a, const SWanted& b) { return a.fPath < b.fPath; });
    const std::size_t before = fHeld.size();
    const auto letNew = [&]
    {
        while (fHeld.size() > before)
        {
            Let(fHeld.back());
            fHeld.pop_back();
        }
    };
    for (const SWanted& want : wanted)
    {
        SHeld held;
        const int32_t result = TakeOne(want.fFolder, held);
        if (result == 0)
        {
            fHeld.push_back(std::move(held));
            continue;
        }
        // The same folder by another path is held already: its lock file holds a mark of ours.
        if (result == Quadrix::Filing::kFilingBusy && HeldByThis(held.fName.Get())) continue;
        letNew();
        return Refuse(want.fFolder, want.fNamed, held.fName, result);
    }
    IFileIdentifier* firstNamed = named.empty() ? nullptr : named.front();
    for (std::size_t i = before; i < fHeld.size(); ++i)
    {
        const SSettledWrites swept = SweepInterruptedWrites(fHeld[i].fFolder.Get());
        // A record swept before its parts (by path) is done with once they are.
        for (std::size_t j = before; j < i; ++j)
            DropRecords(fHeld[j].fFolder.Get());
        // The refusal names a file of the folder that is not whole.
        for (const SWanted& want : wanted)
            if (swept.Unsettled() && !added.Unsettled() && want.fPath == fHeld[i].fPath)
                firstNamed = want.fNamed;
        added.Merge(swept);
    }
    // A folder told as waiting may have been finished by a later sweep of this
    // run: what is told is what still waits.
    for (std::vector<TXString>* waiting : {&added.fWaiting, &fSettled.fWaiting})
        waiting->erase(std::remove_if(waiting->begin(), waiting->end(),
                                      [](const TXString& folder)
                                      { return !HoldsJournal(folder.GetCharPtr()); }),
                       waiting->end());
    fSettled.Merge(added);
    if (!added.Unsettled()) return true;
    // Nothing reads or writes a folder whose interrupted set is not whole.
    letNew();
    const SOutputProblem& first = added.fProblems.front();
    TXString cause;
    switch (added.fRefusal)
    {
    case SSettledWrites::ERefusal::kAwaiting:
        cause << "its folder holds a part of an interrupted set waiting for its record in " << added.fAwaited
              << " (export again, or write here once that folder can be read): ";
        break;
    case SSettledWrites::ERefusal::kNone:
        cause = "its folder holds an interrupted set that could not be finished: ";
        break;
    case SSettledWrites::ERefusal::kMalformed:
    case SSettledWrites::ERefusal::kUnreadable:
        cause = "its folder holds the journal of an interrupted set that is not followed: ";
        break;
    }
    cause << first.fPath << " (" << first.fCause << ")";
    if (added.fProblems.size() > 1)
    {
        TXString more;
        more.Format(" and %u more", static_cast<unsigned>(added.fProblems.size() - 1));
        cause << more;
    }
    fProblem = {OutputPath(firstNamed), cause};
    return false;
}

bool COutputLock::HeldByThis(IFileIdentifier* lockName) const
{
    QXCOMPtr<Quadrix::Filing::IRawOSFile> file;
    if (lockName == nullptr || file.Query(Quadrix::Filing::IID_RawOSFile) != 0 ||
        file->Open(lockName, true, false, true, false) != 0)
        return false;
    std::string mark(64, '\0');
    uint64_t count = mark.size();
    const bool read = file->Read(0, count, mark.data()) == 0;
    file->Close();
    mark.resize(read ? static_cast<std::size_t>(count) : 0);
    return !mark.empty() &&
           std::any_of(fHeld.begin(), fHeld.end(), [&](const SHeld& held) { return held.fMark == mark; });
}
} // namespace QXFC::Tools
