#include "OutputSet.h"

#include "OutputJournal.h"

#include <algorithm>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using Quadrix::Filing::IStdFile;
using namespace Filing;

namespace
{
// The longest file name the file systems the host writes to hold, in bytes.
constexpr std::size_t kLongestName = 255;
} // namespace

COutputSet::COutputSet(IFolderIdentifier* folder)
{
    fFolder = folder;
}

COutputSet::COutputSet(COutputLock& lock) : fHeld(&lock)
{
    fFolder = lock.Folder();
}

COutputSet::~COutputSet()
{
    DropScratch();
}

COutputFile& COutputSet::Add(IFileIdentifier* target)
{
    SEntry& entry = fEntries.emplace_back();
    entry.fTarget = target;
    entry.fOwned = std::make_unique<COutputFile>();
    entry.fFile = entry.fOwned.get();
    entry.fFile->SetAsideBeside(target);
    return *entry.fFile;
}

void COutputSet::Add(IFileIdentifier* target, COutputFile& file)
{
    SEntry& entry = fEntries.emplace_back();
    entry.fTarget = target;
    entry.fFile = &file;
}

void COutputSet::Add(IFileIdentifier* target, ScratchWriter write)
{
    SEntry& entry = fEntries.emplace_back();
    entry.fTarget = target;
    entry.fWrite = std::move(write);
}

void COutputSet::Remove(IFileIdentifier* target)
{
    fEntries.emplace_back().fTarget = target;
}

void COutputSet::Fail(IFileIdentifier* file, const TXString& cause)
{
    fProblems.push_back({OutputPath(file), cause});
}

void COutputSet::FindFolders()
{
    fFolders.clear();
    const auto add = [this](const FolderRef& folder, bool files)
    {
        const std::string path = HomePath(folder.Get());
        for (std::size_t i = 0; i < fFolders.size(); ++i)
            if (fFolders[i].fPath == path)
            {
                fFolders[i].fFiles = fFolders[i].fFiles || files;
                return i;
            }
        SFolder& added = fFolders.emplace_back();
        added.fFolder = folder;
        added.fPath = path;
        added.fFiles = files;
        return fFolders.size() - 1;
    };
    // The first file's folder holds the set's record.
    for (SEntry& entry : fEntries)
        entry.fFolder = add(FolderOf(entry.fTarget.Get()), true);
    if (fFolder.Get() != nullptr) add(fFolder, false);
}

std::vector<IFolderIdentifier*> COutputSet::Folders()
{
    FindFolders();
    // Each, none left out, so that the files naming them keep their places.
    std::vector<IFolderIdentifier*> folders;
    for (const SFolder& folder : fFolders)
        folders.push_back(folder.fFolder.Get());
    return folders;
}

bool COutputSet::Commit()
{
    fSettled = {};
    fUnfinished = {};
    fMark.clear();
    if (!Composed()) return false;
    if (fEntries.empty()) return true;
    // Lock every folder, settle what interrupted runs left there, check, write,
    // move; the locks are let go after the last move.
    COutputLock own;
    if (!LockEveryFolder(own) || !TargetsReplaceable()) return false;
    bool ready = true;
    for (std::size_t i = 0; ready && i < fEntries.size(); ++i)
        if (!fEntries[i].Removes()) ready = WriteScratch(fEntries[i], i);
    if (!ready || !WriteJournals())
    {
        DropScratch();
        return false;
    }
    const bool placed = MoveIntoPlace();
    const bool closed = CloseJournals(placed);
    DropScratch();
    return placed && closed;
}

bool COutputSet::Composed()
{
    fProblems.clear();
    for (const SEntry& entry : fEntries)
    {
        if (entry.fTarget.Get() == nullptr)
            Fail(nullptr, "the export named no file");
        else if (entry.fFile != nullptr && entry.fFile->Failed())
            Fail(entry.fTarget.Get(), entry.fFile->Failure());
    }
    return fProblems.empty();
}

bool COutputSet::LockEveryFolder(COutputLock& own)
{
    const std::vector<IFolderIdentifier*> folders = Folders();
    IFileIdentifier* named = fEntries.front().fTarget.Get();
    // Each folder named by the set's first file there.
    std::vector<IFileIdentifier*> names(fFolders.size(), named);
    for (auto entry = fEntries.rbegin(); entry != fEntries.rend(); ++entry)
        names[entry->fFolder] = entry->fTarget.Get();
    if (fHeld != nullptr && fHeld->Held())
    {
        SSettledWrites added;
        const bool taken = fHeld->Extend(folders, names, added);
        fSettled = added;
        if (!taken)
        {
            fProblems.push_back(fHeld->Problem());
            return false;
        }
        // What the export read or composed under its lock may be older than
        // what that settling put in place: nothing is written over it.
        if (added.Finished())
        {
            Fail(named, "a folder of it held an interrupted set, which was finished just now; what this "
                        "export holds was made before, so it is not written over it: export again");
            return false;
        }
        return true;
    }
    const bool taken = own.TakeAll(folders, names);
    fSettled = own.Settled();
    if (!taken) fProblems.push_back(own.Problem());
    return taken;
}

bool COutputSet::TargetsReplaceable()
{
    // Every target must take its new file before any does.
    bool ready = true;
    for (const SEntry& entry : fEntries)
    {
        if (entry.Removes()) continue;
        const FolderRef folder = FolderOf(entry.fTarget.Get());
        if (!FolderExists(folder.Get()))
        {
            Fail(entry.fTarget.Get(), FolderCause(folder.Get()));
            ready = false;
            continue;
        }
        const FileRef probe = FileIn(folder.Get(), (std::string(kScratchPrefix) + "probe").c_str());
        if (probe.Get() == nullptr || probe->MoveOnDisk(entry.fTarget.Get(), true) != 0)
        {
            Fail(entry.fTarget.Get(), CauseOf(probe.Get(), "it cannot be replaced"));
            ready = false;
        }
    }
    return ready;
}

bool COutputSet::WriteScratch(SEntry& entry, std::size_t index)
{
    const FolderRef folder = FolderOf(entry.fTarget.Get());
    std::string name = kScratchPrefix;
    name += "s" + std::to_string(index);
    // Named for its target where the name fits, so that a sweep after a kill
    // can say which file was left as it was; a control character would break
    // the journal's line.
    // The length is counted as the file system may spell it: up to three bytes
    // for a character beyond ASCII.
    const std::string named = name + "." + NameOf(entry.fTarget.Get()).GetCharPtr();
    std::size_t bytes = 0;
    bool plain = true;
    for (const char c : named)
    {
        const auto code = static_cast<unsigned char>(c);
        bytes += code < 0x80 ? 1 : 3;
        plain = plain && code >= 0x20;
    }
    if (plain && bytes <= kLongestName) entry.fScratch = FileIn(folder.Get(), named.c_str());
    if (entry.fScratch.Get() == nullptr) entry.fScratch = FileIn(folder.Get(), name.c_str());
    if (entry.fScratch.Get() != nullptr && entry.fWrite)
    {
        TXString cause;
        bool written = false;
        try
        {
            written = entry.fWrite(entry.fScratch.Get(), cause);
        }
        catch (...)
        {
            cause = "the host failed while writing it";
        }
        if (!written)
            Fail(entry.fTarget.Get(), cause.IsEmpty() ? TXString("it could not be written whole") : cause);
        return written;
    }
    QXCOMPtr<IStdFile> file;
    if (entry.fScratch.Get() == nullptr || file.Query(Quadrix::Filing::IID_StdFile) != 0)
    {
        Fail(entry.fTarget.Get(), "its folder cannot be reached");
        return false;
    }
    if (file->OpenNewWrite(entry.fScratch.Get()) != 0)
    {
        Fail(entry.fTarget.Get(), CauseOf(file.Get(), "the file cannot be made"));
        return false;
    }
    // A file released unclosed is dropped by the host: nothing of it stays.
    bool written = false;
    try
    {
        written = entry.fFile->Replay(*file) == 0 && file->Close() == 0;
    }
    catch (...)
    {
        // A host that throws across its interface still replaces nothing.
        Fail(entry.fTarget.Get(), "the host failed while writing it");
        return false;
    }
    if (!written) Fail(entry.fTarget.Get(), CauseOf(file.Get(), "the file could not be written whole"));
    return written;
}

bool COutputSet::WriteJournals()
{
    // A set of one takes its place in one step.
    if (fEntries.size() < 2) return true;
    fMark = NewSetMark();
    const auto journalOf = [this](std::size_t folder)
    {
        SJournal journal;
        journal.fSet = fMark;
        journal.fWritten = fFolders[folder].fPath;
        for (const SEntry& entry : fEntries)
        {
            if (entry.fFolder != folder) continue;
            SJournalEntry& line = journal.fEntries.emplace_back();
            line.fName = NameOf(entry.fTarget.Get()).GetCharPtr();
            if (entry.Removes()) continue;
            line.fScratch = NameOf(entry.fScratch.Get()).GetCharPtr();
            const SFileStamp stamp = StampOf(entry.fScratch.Get());
            line.fStamped = stamp.fExists && !stamp.fUnreadable;
            line.fStamp = stamp;
        }
        return journal;
    };
    // The parts first, prepared; then the record, open, which decides the set;
    // then each part's journal renamed a journal, which needs no other folder,
    // and the record's last. A failure before the set is decided drops what
    // was written; a rename after it that fails leaves a journal prepared or
    // open, which the sweep follows all the same.
    SJournal record = journalOf(0);
    std::vector<std::size_t> parts;
    for (std::size_t i = 1; i < fFolders.size(); ++i)
        if (fFolders[i].fFiles)
        {
            parts.push_back(i);
            record.fParts.push_back(fFolders[i].fPath);
            record.fPartsFromHere.push_back(PathFrom(fFolders[0].fPath, fFolders[i].fPath));
        }
    std::vector<std::size_t> order = parts;
    order.push_back(0);
    for (const std::size_t i : order)
    {
        SJournal journal = record;
        const char* name = parts.empty() ? kJournalName : kOpenName;
        if (i != 0)
        {
            journal = journalOf(i);
            journal.fRecord = fFolders[0].fPath;
            journal.fRecordFromHere = PathFrom(fFolders[i].fPath, fFolders[0].fPath);
            name = kPreparedName;
        }
        const FileRef file = FileIn(fFolders[i].fFolder.Get(), name);
        TXString cause;
        if (file.Get() == nullptr || !WriteJournal(file.Get(), journal, cause))
        {
            DropJournals();
            if (file.Get() != nullptr) file->DeleteOnDisk();
            // No target was replaced: the set's first file is the one to name.
            TXString text("its journal ");
            text << OutputPath(file.Get()) << " could not be written (" << cause << ")";
            Fail(fEntries.front().fTarget.Get(), text);
            return false;
        }
        fFolders[i].fJournal = file;
        fFolders[i].fDecided = parts.empty();
    }
    for (const std::size_t i : order)
    {
        SFolder& folder = fFolders[i];
        if (folder.fDecided) continue;
        // The record stays open while a part is still prepared: its sweep then
        // keeps a record file for the part that looks for it.
        if (i == 0 &&
            std::any_of(parts.begin(), parts.end(), [this](std::size_t p) { return !fFolders[p].fDecided; }))
            continue;
        const FileRef decided = FileIn(folder.fFolder.Get(), kJournalName);
        if (decided.Get() != nullptr && folder.fJournal->MoveOnDisk(decided.Get(), false) == 0)
        {
            folder.fJournal = decided;
            folder.fDecided = true;
        }
    }
    return true;
}

bool COutputSet::MoveIntoPlace()
{
    bool placed = true;
    for (SEntry& entry : fEntries)
    {
        const TXString path = OutputPath(entry.fTarget.Get());
        if (entry.Removes())
        {
            entry.fPlaced = true;
            if (!Exists(entry.fTarget.Get())) continue;
            // A file that stays is told, but keeps the set from nothing: every
            // file the set wrote is whole, and the folder is not refused for a leftover.
            if (entry.fTarget->DeleteOnDisk() != 0)
            {
                Fail(entry.fTarget.Get(), CauseOf(entry.fTarget.Get(), "the file system refused"));
                fProblems.back().fRemoval = true;
            }
            else
            {
                fUnfinished.fRemoved.push_back(path);
            }
            continue;
        }
        if (entry.fScratch->MoveOnDisk(entry.fTarget.Get(), false) != 0)
        {
            // The checks before found the target replaceable, so this is the file
            // system failing at its last step; the others still take their
            // places, as the journal followed later would make them.
            Fail(entry.fTarget.Get(), CauseOf(entry.fScratch.Get(), "it could not take its place"));
            placed = false;
            continue;
        }
        entry.fScratch = nullptr;
        entry.fPlaced = true;
        fUnfinished.fPlaced.push_back(path);
    }
    return placed;
}

bool COutputSet::CloseJournals(bool placed)
{
    const bool changed = !fUnfinished.fPlaced.empty() || !fUnfinished.fRemoved.empty();
    if (fMark.empty() || (!placed && !changed))
    {
        // Without a journal, or nothing changed: the set is dropped whole, the
        // folders as they were. Its scratch files go first: a journal a kill
        // leaves then finds nothing to move, whichever folder it stands in.
        DropScratch();
        DropJournals();
        fUnfinished = {};
        return true;
    }
    std::vector<bool> waits(fFolders.size(), false);
    for (const SEntry& entry : fEntries)
        if (!entry.fPlaced) waits[entry.fFolder] = true;
    std::vector<SOutputProblem> left;
    const auto remove = [&left](const FileRef& journal)
    {
        if (journal->DeleteOnDisk() != 0)
            left.push_back(
                {OutputPath(journal.Get()), CauseOf(journal.Get(), "the file system refused"), true});
    };
    // The parts done with first; the record stays while a part that waits may look for it, as a record file.
    bool partWaits = false;
    for (std::size_t i = 1; i < fFolders.size(); ++i)
    {
        if (fFolders[i].fJournal.Get() == nullptr) continue;
        // A part still prepared looks for the record.
        if (waits[i])
            partWaits = partWaits || !fFolders[i].fDecided;
        else
            remove(fFolders[i].fJournal);
    }
    if (!waits[0])
    {
        SJournal record;
        record.fSet = fMark;
        record.fWritten = fFolders[0].fPath;
        for (std::size_t i = 1; i < fFolders.size(); ++i)
            if (fFolders[i].fFiles)
            {
                record.fParts.push_back(fFolders[i].fPath);
                record.fPartsFromHere.push_back(PathFrom(fFolders[0].fPath, fFolders[i].fPath));
            }
        TXString cause;
        const FileRef recordFile = FileIn(fFolders[0].fFolder.Get(), RecordName(fMark).c_str());
        if (!partWaits || WriteJournal(recordFile.Get(), record, cause)) remove(fFolders[0].fJournal);
    }
    if (!placed)
    {
        // The journals of the folders where files wait stay, with their scratch
        // files: the next sweep of each finishes it.
        for (std::size_t i = 0; i < fFolders.size() && fUnfinished.fJournal.IsEmpty(); ++i)
            if (waits[i]) fUnfinished.fJournal = OutputPath(fFolders[i].fJournal.Get());
        fUnfinished.fProblems = fProblems;
        for (SEntry& entry : fEntries)
            entry.fScratch = nullptr; // let go, not removed
        fProblems.insert(fProblems.end(), left.begin(), left.end());
        return false;
    }
    if (left.empty())
    {
        fUnfinished = {};
        return true;
    }
    // Every file is in place; the journal that stays is removed by the next sweep.
    fUnfinished.fJournal = left.front().fPath;
    fUnfinished.fProblems = left;
    fProblems.insert(fProblems.end(), left.begin(), left.end());
    return false;
}

void COutputSet::DropJournals()
{
    // The record's first: a part without its record is undone by the next sweep.
    for (SFolder& folder : fFolders)
    {
        if (folder.fJournal.Get() != nullptr) folder.fJournal->DeleteOnDisk();
        folder.fJournal = nullptr;
    }
}

void COutputSet::DropScratch()
{
    for (SEntry& entry : fEntries)
    {
        if (entry.fScratch.Get() != nullptr && Exists(entry.fScratch.Get())) entry.fScratch->DeleteOnDisk();
        entry.fScratch = nullptr;
        // The set's own texts are done with: what they set aside goes too.
        if (entry.fOwned) entry.fOwned->Clear();
    }
}

// ---- COutputStdFile

namespace
{
constexpr int32_t kNotOpen = Quadrix::Filing::kFilingFailed;
} // namespace

bool COutputStdFile::Open(IFileIdentifier* target)
{
    if (fOpen || target == nullptr) return false;
    fTarget = target;
    fText.Clear();
    fText.SetAsideBeside(target);
    fProblem.Clear();
    fOpen = true;
    return true;
}

bool COutputStdFile::CommitAll(const std::vector<COutputStdFile*>& files, SOutputProblem* problem,
                               const std::vector<std::pair<IFileIdentifier*, ScratchWriter>>& others,
                               SSettledWrites* settled, SSettledWrites* unfinished)
{
    COutputSet set;
    bool open = true;
    for (COutputStdFile* file : files)
    {
        open = open && file->fOpen;
        file->fOpen = false;
        set.Add(file->fTarget.Get(), file->fText);
    }
    for (const auto& [target, write] : others)
        set.Add(target, write);
    const bool written = open && set.Commit();
    for (COutputStdFile* file : files)
        file->fSettled = set.Settled();
    if (settled != nullptr) *settled = set.Settled();
    if (unfinished != nullptr) *unfinished = set.Unfinished();
    const SOutputProblem failure = written ? SOutputProblem{}
                                   : open  ? set.Problems().front()
                                           : SOutputProblem{OutputPath(nullptr), "the file was not open"};
    for (COutputStdFile* file : files)
    {
        file->fProblem = failure.fCause;
        file->fText.Clear();
    }
    if (problem != nullptr) *problem = failure;
    return written;
}

int32_t COutputStdFile::SetOption(int32_t)
{
    return fOpen ? 0 : kNotOpen;
}

int32_t COutputStdFile::OpenRead(IFileIdentifier*, bool)
{
    return kNotOpen; // written only
}

int32_t COutputStdFile::OpenNewWrite(IFileIdentifier* file)
{
    return Open(file) ? 0 : kNotOpen;
}

int32_t COutputStdFile::ReadLine(IHostTextOut&)
{
    return kNotOpen;
}

int32_t COutputStdFile::WriteLine(const char* line)
{
    return line == nullptr ? kNotOpen : WriteLineView(line);
}

int32_t COutputStdFile::WriteLineView(std::string_view line)
{
    if (!fOpen) return kNotOpen;
    fText.WriteLine(line);
    return fText.Failed() ? kNotOpen : 0;
}

int32_t COutputStdFile::PrepareUTF16Writing()
{
    if (!fOpen) return kNotOpen;
    fText.StartUTF16();
    return fText.Failed() ? kNotOpen : 0;
}

int32_t COutputStdFile::WriteUTF16Line(const char16_t* line, std::size_t length)
{
    if (!fOpen || (line == nullptr && length != 0)) return kNotOpen;
    fText.WriteUTF16Line(std::u16string_view(line, length));
    return fText.Failed() ? kNotOpen : 0;
}

int32_t COutputStdFile::Close()
{
    return CommitAll({this}, nullptr) ? 0 : kNotOpen;
}

int32_t COutputStdFile::GetLastProblem(IHostTextOut& reason)
{
    if (fProblem.IsEmpty()) return Quadrix::Filing::kFilingNotFound;
    reason.Assign(fProblem.GetCharPtr(), fProblem.GetLength());
    return 0;
}
} // namespace QXFC::Tools
