#include "OutputSet.h"

#include "Framework/Base/TXStringOut.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderContentListener;
using Quadrix::Filing::IFolderIdentifier;
using Quadrix::Filing::IStdFile;

namespace
{
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kHeaderSize = 1 + sizeof(uint32_t);
// A journal: a head naming the folder it was written for, a line per file and
// an end line. A file's line: the scratch file's name, a tab, the target's full
// path; a removal has no scratch name.
constexpr char kJournalSeparator = '\t';
constexpr const char* kJournalHead = "#folder\t";
constexpr const char* kJournalEnd = "#end";
// The longest file name the file systems the host writes to hold, in bytes.
constexpr std::size_t kLongestName = 255;

using FolderRef = QXCOMPtr<IFolderIdentifier>;
using FileRef = QXCOMPtr<IFileIdentifier>;

TXString FolderPath(IFolderIdentifier* folder)
{
    TXString path;
    if (folder != nullptr)
    {
        TXStringOut out(path);
        folder->GetFullPath(out);
    }
    return path;
}

FileRef FileIn(IFolderIdentifier* folder, const char* name)
{
    FileRef file;
    if (folder == nullptr || file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
        file->SetFromFolder(folder, name) != 0)
        file = nullptr;
    return file;
}

FileRef FileAt(const TXString& path)
{
    FileRef file;
    if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 || file->SetFullPath(path.GetCharPtr()) != 0)
        file = nullptr;
    return file;
}

bool Exists(IFileIdentifier* file)
{
    bool exists = false;
    return file != nullptr && file->ExistsOnDisk(exists) == 0 && exists;
}

TXString NameOf(IFileIdentifier* file)
{
    TXString name;
    TXStringOut out(name);
    if (file != nullptr) file->GetFileName(out);
    return name;
}

// Why nothing can be written into `folder`: it is missing, or it refuses.
TXString FolderCause(IFolderIdentifier* folder)
{
    bool exists = false;
    TXString cause("its folder ");
    cause << FolderPath(folder);
    cause << (folder != nullptr && folder->ExistsOnDisk(exists) == 0 && !exists ? " does not exist"
                                                                                : " cannot be written");
    return cause;
}

// The host's reason for the last failure of a file object, or `otherwise`.
template <class File> TXString CauseOf(File* file, const char* otherwise)
{
    TXString cause;
    TXStringOut out(cause);
    if (file == nullptr || file->GetLastProblem(out) != 0 || cause.IsEmpty()) cause = otherwise;
    return cause;
}

class CScratchFinder final : public IFolderContentListener
{
public:
    int32_t OnFolder(IFolderIdentifier*) override { return 0; }
    int32_t OnFile(IFileIdentifier* file) override
    {
        const TXString name = NameOf(file);
        if (std::strncmp(name.GetCharPtr(), COutputSet::kScratchPrefix,
                         std::strlen(COutputSet::kScratchPrefix)) == 0)
            fFound.push_back(OutputPath(file));
        return 0;
    }
    std::vector<TXString> fFound;
};

// A set's own scratch file is named ".qxwrite-s" INDEX "." TARGET-NAME where the
// name fits; the target's name, or empty for any other scratch file.
std::string ScratchTarget(const std::string& name)
{
    const std::string prefix = std::string(COutputSet::kScratchPrefix) + "s";
    if (name.rfind(prefix, 0) != 0) return {};
    std::size_t at = prefix.size();
    while (at < name.size() && name[at] >= '0' && name[at] <= '9')
        ++at;
    if (at == prefix.size() || at + 1 >= name.size() || name[at] != '.') return {};
    return name.substr(at + 1);
}

// A name of the set's scratch kind (`kind` after the prefix), its own among
// those made in one folder.
std::string RandomScratchName(char kind)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string name = COutputSet::kScratchPrefix;
    name += kind;
    for (int i = 0; i < 4; ++i)
        for (uint32_t word = random(), k = 0; k < 4; ++k, word >>= 4)
            name += digits[word & 15];
    return name;
}

// A folder's full path without a closing separator, as the journal's head names it.
std::string HomePath(IFolderIdentifier* folder)
{
    std::string path = FolderPath(folder).GetCharPtr();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Tells whether a folder named by its full path is `folder`, by whatever path
// either is reached (a link, another name of the same disk): a probe file of
// the scratch kind, made in `folder` and held, is looked for under the path. A
// run killed meanwhile leaves only a scratch file, which a sweep removes.
class CFolderProbe
{
public:
    explicit CFolderProbe(IFolderIdentifier* folder) : fFolder(folder), fHome(HomePath(folder)) {}
    ~CFolderProbe()
    {
        if (fHeld.Get() == nullptr) return;
        // Removed while held, so that no sweep elsewhere takes it meanwhile.
        fProbe->DeleteOnDisk();
        fHeld->Close();
    }
    CFolderProbe(const CFolderProbe&) = delete;
    CFolderProbe& operator=(const CFolderProbe&) = delete;

    const std::string& Home() const { return fHome; }
    // `path` without a closing separator. False too when no probe could be
    // made: Failure() then says why.
    bool Same(const std::string& path)
    {
        if (path == fHome) return true;
        for (const auto& [known, same] : fKnown)
            if (known == path) return same;
        if (!Made()) return false;
        const std::string name = NameOf(fProbe.Get()).GetCharPtr();
        const FileRef there = FileAt(TXString(((path == "/" ? path : path + "/") + name).c_str()));
        return fKnown.emplace_back(path, Exists(there.Get())).second;
    }
    const TXString& Failure() const { return fFailure; }

private:
    bool Made()
    {
        if (fHeld.Get() != nullptr || !fFailure.IsEmpty()) return fHeld.Get() != nullptr;
        fProbe = FileIn(fFolder, RandomScratchName('p').c_str());
        QXCOMPtr<Quadrix::Filing::IRawOSFile> held;
        if (fProbe.Get() != nullptr && held.Query(Quadrix::Filing::IID_RawOSFile) == 0 &&
            held->Open(fProbe.Get(), false, true, false, false) == 0)
            fHeld = held;
        else
            fFailure = CauseOf(fProbe.Get(), FolderCause(fFolder).GetCharPtr());
        return fHeld.Get() != nullptr;
    }

    IFolderIdentifier* fFolder;
    std::string fHome;
    FileRef fProbe;
    QXCOMPtr<Quadrix::Filing::IRawOSFile> fHeld;
    TXString fFailure;
    std::vector<std::pair<std::string, bool>> fKnown;
};

// `path` named under `from`, named under `to` instead: the same folder by another path.
void Rebase(TXString& path, const std::string& from, const std::string& to)
{
    const std::string text = path.GetCharPtr();
    if (from != to && text.size() > from.size() && text.compare(0, from.size(), from) == 0 &&
        text[from.size()] == '/')
        path = TXString((to + text.substr(from.size())).c_str());
}

// One file of a journal: the scratch file beside its target (none: the target
// is removed) and the target's full path.
struct SJournalEntry
{
    std::string fScratch;
    TXString fTarget;
};

// A journal line as WriteJournal writes it, or false: a scratch file's name of
// the set's own kind (no folder in it) or none, a tab, a full path the host
// takes, naming the file the scratch name was made for.
bool ParseJournalLine(const std::string& text, SJournalEntry& entry)
{
    const std::size_t tab = text.find(kJournalSeparator);
    if (tab == std::string::npos || tab + 1 >= text.size()) return false;
    const std::string scratch = text.substr(0, tab), target = text.substr(tab + 1);
    // A control character is no part of a name WriteJournal writes (the path may hold tabs).
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != kJournalSeparator) return false;
    if (!scratch.empty() && (scratch.rfind(COutputSet::kScratchPrefix, 0) != 0 ||
                             scratch.find('/') != std::string::npos || scratch == "." || scratch == ".."))
        return false;
    // No step out of the folders the path names.
    const std::string wrapped = target + "/";
    if (wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos ||
        wrapped.find("//") != std::string::npos)
        return false;
    entry.fScratch = scratch;
    entry.fTarget.SetEqual(target.data(), static_cast<uint32_t>(target.size()));
    const FileRef file = FileAt(entry.fTarget);
    if (file.Get() == nullptr || OutputPath(file.Get()) != entry.fTarget) return false;
    // A line cut short names another file than its scratch file was made for.
    const std::string named = ScratchTarget(scratch);
    return named.empty() || named == NameOf(file.Get()).GetCharPtr();
}

// The journal's files when it is to be followed in `folder`; false, with the
// cause, when it is not: it cannot be read whole, or it is another folder's.
bool ReadJournal(IFolderIdentifier* folder, IFileIdentifier* journal, std::vector<SJournalEntry>& entries,
                 TXString& cause)
{
    QXCOMPtr<IStdFile> reader;
    if (reader.Query(Quadrix::Filing::IID_StdFile) != 0 || reader->OpenRead(journal, false) != 0)
    {
        cause = "it cannot be read (";
        cause << CauseOf(reader.Get(), "the host refused it") << ")";
        return false;
    }
    std::vector<std::string> lines;
    TXString line;
    TXStringOut out(line);
    while (reader->ReadLine(out) == 0)
        lines.emplace_back(line.GetCharPtr(), line.GetLength());
    reader->Close();
    // The folder is known by identity, not by the text of its path: a journal
    // written through a link to it is its own. Its files are then taken by the
    // path the folder is reached by now.
    CFolderProbe probe(folder);
    const std::string& home = probe.Home();
    const auto another = [&](const char* what, const std::string& path, const char* after)
    {
        if (!probe.Failure().IsEmpty())
        {
            cause = "whether it names this folder could not be told: ";
            cause << probe.Failure();
            return false;
        }
        cause = what;
        cause << path.c_str() << after;
        return false;
    };
    // Written by this version: a head naming the folder it was written for and
    // an end line. An earlier one wrote the files alone, all in its folder.
    const bool headed = !lines.empty() && lines.front().rfind(kJournalHead, 0) == 0;
    std::size_t first = 0, last = lines.size();
    std::string written = home;
    if (headed || lines.empty())
    {
        if (lines.size() < 2 || lines.back() != kJournalEnd)
        {
            cause = "it is cut short";
            return false;
        }
        written = lines.front().substr(std::strlen(kJournalHead));
        if (!probe.Same(written))
            return another("it was written for another folder, ", written, ", and copied here");
        first = 1;
        last = lines.size() - 1;
    }
    for (std::size_t i = first; i < last; ++i)
    {
        const std::size_t tab = lines[i].find(kJournalSeparator);
        // The folder the line's file is named under.
        std::string from = written;
        if (!headed && tab != std::string::npos &&
            lines[i].compare(tab + 1, home.size() + 1, home + "/") != 0)
        {
            // Its folder or one above it may be this folder by another path.
            const std::string target = lines[i].substr(tab + 1);
            from = target;
            do
            {
                const std::size_t slash = from.rfind('/', from.size() - 2);
                from = slash == std::string::npos || from == "/"
                           ? std::string()
                           : from.substr(0, std::max<std::size_t>(slash, 1));
            } while (!from.empty() && !probe.Same(from) && probe.Failure().IsEmpty());
            if (from.empty() || !probe.Failure().IsEmpty())
                return another("it names a file outside its folder, ", target,
                               ", so it is not this folder's");
        }
        if (!ParseJournalLine(lines[i], entries.emplace_back()))
        {
            cause.Format("its line %u cannot be read", static_cast<unsigned>(i + 1));
            return false;
        }
        Rebase(entries.back().fTarget, from, home);
    }
    return true;
}

// Follows the journal in `folder`: replays its moves and removals (a scratch
// file already moved is simply gone) and removes it. Every file it names is
// told in `settled`, moved now or before the set was stopped: the set is the
// unit the folder changed by. A journal not to be followed moves nothing; one
// whose files cannot all take their places stays, and so do the scratch files
// still to be moved (`keep`, by full path): the next sweep finishes it. Either
// way `settled` names the journal and says why. False when the scratch files of
// the folder must all stay (the journal was not followed).
bool FinishJournal(IFolderIdentifier* folder, SSettledWrites& settled, std::set<std::string>& keep)
{
    const FileRef journal = FileIn(folder, COutputSet::kJournalName);
    if (!Exists(journal.Get())) return true;
    const TXString journalPath = OutputPath(journal.Get());
    std::vector<SJournalEntry> entries;
    TXString cause;
    if (!ReadJournal(folder, journal.Get(), entries, cause))
    {
        cause << "; none of its files was moved";
        settled.fJournal = journalPath;
        settled.fProblems.push_back({journalPath, cause});
        settled.fRefused = true;
        return false;
    }
    std::vector<TXString> placed, removed;
    std::vector<SOutputProblem> problems;
    for (const SJournalEntry& entry : entries)
    {
        const FileRef target = FileAt(entry.fTarget);
        if (entry.fScratch.empty())
        {
            if (Exists(target.Get()) && target->DeleteOnDisk() != 0)
            {
                problems.push_back({entry.fTarget, CauseOf(target.Get(), "the file system refused"), true});
                continue;
            }
            removed.push_back(entry.fTarget);
            continue;
        }
        const FileRef scratch = FileIn(FolderOf(target.Get()).Get(), entry.fScratch.c_str());
        if (scratch.Get() == nullptr)
        {
            problems.push_back({entry.fTarget, "its folder cannot be reached"});
            continue;
        }
        if (Exists(scratch.Get()) && scratch->MoveOnDisk(target.Get(), false) != 0)
        {
            problems.push_back({entry.fTarget, CauseOf(scratch.Get(), "it could not take its place")});
            keep.insert(OutputPath(scratch.Get()).GetCharPtr());
            continue;
        }
        placed.push_back(entry.fTarget);
    }
    if (problems.empty() && journal->DeleteOnDisk() != 0)
        problems.push_back({journalPath, CauseOf(journal.Get(), "the file system refused"), true});
    if (!problems.empty())
    {
        settled.fJournal = journalPath;
        settled.fProblems = std::move(problems);
        return true;
    }
    settled.fPlaced = std::move(placed);
    settled.fRemoved = std::move(removed);
    return true;
}
} // namespace

TXString OutputPath(IFileIdentifier* file)
{
    TXString path;
    if (file != nullptr)
    {
        TXStringOut out(path);
        file->GetFileFullPath(out);
    }
    return path.IsEmpty() ? TXString("(no file)") : path;
}

// ---- COutputFile

COutputFile::~COutputFile() = default;

void COutputFile::SetAsideBeside(IFileIdentifier* target)
{
    fBeside = target;
}

void COutputFile::DropAside()
{
    // Let go unclosed: the host drops what was set aside.
    fAside = nullptr;
    fAsideName = nullptr;
    fAsideEnds.clear();
}

bool COutputFile::SetAside()
{
    if (fAside.Get() == nullptr)
    {
        fAsideName = FileIn(FolderOf(fBeside.Get()).Get(), RandomScratchName('t').c_str());
        if (fAsideName.Get() == nullptr || fAside.Query(Quadrix::Filing::IID_RawOSFile) != 0 ||
            fAside->Open(fAsideName.Get(), true, true, false, true) != 0)
        {
            // Its folder is missing or refuses: the text stays in memory, and the
            // set names the cause when it is put in place.
            DropAside();
            fBeside = nullptr;
            return false;
        }
    }
    uint64_t end = fAsideEnds.empty() ? 0 : fAsideEnds.back();
    for (const std::string& block : fBlocks)
    {
        uint64_t count = block.size();
        if (fAside->Write(end, count, block.data()) != 0 || count != block.size())
        {
            // Released, the host tells the cause on the file's name.
            fAside = nullptr;
            MarkFailed(CauseOf(fAsideName.Get(), "it could not be set aside"));
            DropAside();
            fBeside = nullptr;
            return false;
        }
        end += count;
        fAsideEnds.push_back(end);
    }
    fSpare = std::move(fBlocks.back());
    fSpare.clear();
    fBlocks.clear();
    return true;
}

bool COutputFile::ReadAside(std::size_t index, std::string& block) const
{
    if (index >= fAsideEnds.size() || fAside.Get() == nullptr) return false;
    const uint64_t start = index == 0 ? 0 : fAsideEnds[index - 1];
    const uint64_t size = fAsideEnds[index] - start;
    block.resize(size);
    uint64_t count = size;
    return fAside->Read(start, count, block.data()) == 0 && count == size;
}

void COutputFile::Keep(ERecord kind, const char* bytes, std::size_t size)
{
    // Each record's bytes end with a zero, so a line is handed on where it is kept.
    const std::size_t record = kHeaderSize + size + 1;
    if (fBlocks.empty() || fBlocks.back().size() + record > fBlocks.back().capacity())
    {
        if (fBeside.Get() != nullptr && !fBlocks.empty())
        {
            std::size_t held = 0;
            for (const std::string& block : fBlocks)
                held += block.size();
            if (fAside.Get() != nullptr || held >= kHeldBytes) SetAside();
        }
        fBlocks.emplace_back(std::move(fSpare)).reserve(std::max(kBlockSize, record));
        fSpare = {};
    }
    std::string& block = fBlocks.back();
    const auto length = static_cast<uint32_t>(size);
    char header[kHeaderSize];
    header[0] = static_cast<char>(kind);
    std::memcpy(header + 1, &length, sizeof length);
    block.append(header, kHeaderSize);
    block.append(bytes, size);
    block += '\0';
}

template <class Visit> bool COutputFile::ForEachRecord(Visit visit) const
{
    const auto records = [&visit](const std::string& block)
    {
        for (std::size_t at = 0; at < block.size();)
        {
            uint32_t length = 0;
            std::memcpy(&length, block.data() + at + 1, sizeof length);
            visit(static_cast<ERecord>(block[at]), std::string_view(block.data() + at + kHeaderSize, length));
            at += kHeaderSize + length + 1;
        }
    };
    std::string aside;
    for (std::size_t i = 0; i < fAsideEnds.size(); ++i)
    {
        if (!ReadAside(i, aside)) return false;
        records(aside);
    }
    for (const std::string& block : fBlocks)
        records(block);
    return true;
}

void COutputFile::WriteLine(std::string_view line)
{
    // Two scans of the line: find_first_of would look up the pair once a character. An empty
    // line's view may hold no pointer at all, which memchr must not be given.
    if (!line.empty() && (std::memchr(line.data(), '\n', line.size()) != nullptr ||
                          std::memchr(line.data(), '\r', line.size()) != nullptr))
        MarkFailed("a line holds a line break");
    if (fUTF16) MarkFailed("an 8-bit line follows UTF-16 lines");
    Keep(ERecord::kLine, line.data(), line.size());
    ++fLines;
}

void COutputFile::StartUTF16()
{
    if (fUTF16) return;
    if (fLines != 0) MarkFailed("UTF-16 lines follow 8-bit lines");
    fUTF16 = true;
    Keep(ERecord::kStartUTF16, nullptr, 0);
}

void COutputFile::WriteUTF16Line(std::u16string_view line)
{
    StartUTF16();
    for (char16_t c : line)
        if (c == u'\r' || c == u'\n') MarkFailed("a line holds a line break");
    Keep(ERecord::kUTF16Line, reinterpret_cast<const char*>(line.data()), line.size() * sizeof(char16_t));
    ++fLines;
}

void COutputFile::MarkFailed(const TXString& cause)
{
    if (fFailure.IsEmpty()) fFailure = cause.IsEmpty() ? TXString("it could not be composed") : cause;
}

void COutputFile::Clear()
{
    fBlocks.clear();
    fSpare = {};
    DropAside();
    fBeside = nullptr;
    fLines = 0;
    fUTF16 = false;
    fFailure.Clear();
}

COutputFile::SMark COutputFile::Mark() const
{
    return {fAsideEnds.size() + fBlocks.size(), fBlocks.empty() ? 0 : fBlocks.back().size(), fLines, fUTF16};
}

void COutputFile::Rewind(const SMark& mark)
{
    const std::size_t aside = fAsideEnds.size();
    if (mark.blocks > aside + fBlocks.size() || mark.lines > fLines) return; // not a mark of this text
    if (mark.blocks > aside)
    {
        fBlocks.resize(mark.blocks - aside);
        fBlocks.back().resize(std::min(mark.bytes, fBlocks.back().size()));
    }
    else
    {
        // The mark lies in a block set aside: that block is read back to go on from.
        fBlocks.clear();
        if (mark.blocks != 0)
        {
            std::string& block = fBlocks.emplace_back();
            block.reserve(kBlockSize);
            if (!ReadAside(mark.blocks - 1, block)) MarkFailed("it could not be read back");
            block.resize(std::min(mark.bytes, block.size()));
        }
        fAsideEnds.resize(mark.blocks == 0 ? 0 : mark.blocks - 1);
    }
    fLines = mark.lines;
    fUTF16 = mark.utf16;
}

std::vector<TXString> COutputFile::Lines() const
{
    std::vector<TXString> lines;
    ForEachRecord(
        [&](ERecord kind, std::string_view bytes)
        {
            if (kind == ERecord::kLine)
                lines.emplace_back().SetEqual(bytes.data(), static_cast<uint32_t>(bytes.size()));
        });
    return lines;
}

int32_t COutputFile::Replay(IStdFile& file) const
{
    int32_t result = file.SetOption(1);
    std::u16string wide;
    const bool read = ForEachRecord(
        [&](ERecord kind, std::string_view bytes)
        {
            if (result != 0) return;
            switch (kind)
            {
            case ERecord::kLine:
                result = file.WriteLine(bytes.data()); // kept with its zero
                break;
            case ERecord::kStartUTF16:
                result = file.PrepareUTF16Writing();
                break;
            case ERecord::kUTF16Line:
                wide.resize(bytes.size() / sizeof(char16_t));
                std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(char16_t));
                result = file.WriteUTF16Line(wide.data(), wide.size());
                break;
            }
        });
    return result == 0 && !read ? Quadrix::Filing::kFilingFailed : result;
}

// ---- COutputSet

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

TXString SOutputProblem::Text() const
{
    TXString text(fPath);
    text << (fRemoval ? " could not be removed: " : " could not be written: ") << fCause;
    return text;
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

void SSettledWrites::Merge(const SSettledWrites& other)
{
    const auto append = [](std::vector<TXString>& to, const std::vector<TXString>& from)
    { to.insert(to.end(), from.begin(), from.end()); };
    append(fPlaced, other.fPlaced);
    append(fRemoved, other.fRemoved);
    append(fScratch, other.fScratch);
    append(fUndone, other.fUndone);
    fProblems.insert(fProblems.end(), other.fProblems.begin(), other.fProblems.end());
    if (fJournal.IsEmpty()) fJournal = other.fJournal;
    fRefused = fRefused || other.fRefused;
}

// ---- COutputLock

COutputLock::~COutputLock()
{
    Release();
}

void COutputLock::Release()
{
    if (fFile.Get() != nullptr)
    {
        // Removed while held, so that no one waits on a lock file nobody holds.
        fName->DeleteOnDisk();
        fFile->Close();
    }
    fFile = nullptr;
}

bool COutputLock::Take(IFolderIdentifier* folder, IFileIdentifier* named)
{
    Release();
    fFolder = folder;
    fProblem = {};
    fSettled = {};
    fBusy = false;
    fName = FileIn(folder, COutputSet::kLockName);
    QXCOMPtr<Quadrix::Filing::IRawOSFile> file;
    int32_t result = Quadrix::Filing::kFilingFailed;
    if (fName.Get() != nullptr && file.Query(Quadrix::Filing::IID_RawOSFile) == 0)
        result = file->Open(fName.Get(), false, true, false, false);
    if (result == 0)
    {
        fFile = file;
        fSettled = SweepInterruptedWrites(folder);
        if (!fSettled.Unsettled()) return true;
        // Nothing reads or writes a folder whose interrupted set is not whole.
        Release();
        const SOutputProblem& first = fSettled.fProblems.front();
        TXString cause(fSettled.fRefused
                           ? "its folder holds the journal of an interrupted set that is not followed: "
                           : "its folder holds an interrupted set that could not be finished: ");
        cause << first.fPath << " (" << first.fCause << ")";
        if (fSettled.fProblems.size() > 1)
        {
            TXString more;
            more.Format(" and %u more", static_cast<unsigned>(fSettled.fProblems.size() - 1));
            cause << more;
        }
        fProblem = {OutputPath(named), cause};
        return false;
    }
    fBusy = result == Quadrix::Filing::kFilingBusy;
    if (fBusy)
        fProblem = {OutputPath(fName.Get()), "another export is writing into this folder"};
    else
    {
        // The host's words for a folder that is there but refuses the lock.
        bool exists = false;
        const TXString cause = fName.Get() == nullptr ? TXString("its folder cannot be reached")
                               : folder->ExistsOnDisk(exists) == 0 && exists
                                   ? CauseOf(fName.Get(), FolderCause(folder).GetCharPtr())
                                   : FolderCause(folder);
        fProblem = {OutputPath(named), cause};
    }
    return false;
}

bool COutputSet::Lock(COutputLock& lock)
{
    if (lock.Take(fFolder.Get(), fEntries.front().fTarget.Get())) return true;
    fProblems.push_back(lock.Problem());
    return false;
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

bool COutputSet::PutJournal(IFileIdentifier* journal, IFolderIdentifier* home,
                            const std::function<bool(const SEntry&)>& which, QXCOMPtr<IStdFile>& file) const
{
    COutputFile text;
    // Named for its folder, so that a copy of the folder does not finish this one's set.
    text.WriteLine(kJournalHead + HomePath(home));
    for (const SEntry& entry : fEntries)
    {
        if (!which(entry)) continue;
        std::string line = entry.fScratch.Get() != nullptr ? NameOf(entry.fScratch.Get()).GetCharPtr() : "";
        line += kJournalSeparator;
        line += OutputPath(entry.fTarget.Get()).GetCharPtr();
        text.WriteLine(line);
    }
    text.WriteLine(kJournalEnd);
    return !text.Failed() && file.Query(Quadrix::Filing::IID_StdFile) == 0 &&
           file->OpenNewWrite(journal) == 0 && text.Replay(*file) == 0 && file->Close() == 0;
}

void COutputSet::JournalWaitingElsewhere()
{
    std::map<std::string, std::vector<const SEntry*>> elsewhere;
    const std::string home = FolderPath(fFolder.Get()).GetCharPtr();
    for (const SEntry& entry : fEntries)
        if (entry.fScratch.Get() != nullptr)
        {
            const std::string folder = FolderPath(FolderOf(entry.fTarget.Get()).Get()).GetCharPtr();
            if (folder != home) elsewhere[folder].push_back(&entry);
        }
    for (const auto& folderWaiting : elsewhere)
    {
        const std::vector<const SEntry*>& waiting = folderWaiting.second;
        const FolderRef folder = FolderOf(waiting.front()->fTarget.Get());
        const FileRef journal = FileIn(folder.Get(), kJournalName);
        // One there already is the set's own, the folder reached by another path.
        if (journal.Get() == nullptr || Exists(journal.Get())) continue;
        QXCOMPtr<IStdFile> file;
        // Not written: the set's own journal still finishes the file, by a sweep of its folder.
        if (!PutJournal(
                journal.Get(), folder.Get(),
                [&](const SEntry& entry)
                { return std::find(waiting.begin(), waiting.end(), &entry) != waiting.end(); },
                file))
            journal->DeleteOnDisk();
    }
}

bool COutputSet::WriteJournal(IFileIdentifier* journal)
{
    QXCOMPtr<IStdFile> file;
    if (!PutJournal(
            journal, fFolder.Get(), [](const SEntry&) { return true; }, file))
    {
        // No target was replaced: the set's first file is the one to name.
        TXString cause("its journal ");
        cause << OutputPath(journal) << " could not be written ("
              << CauseOf(file.Get(), "it could not be written whole") << ")";
        Fail(fEntries.front().fTarget.Get(), cause);
        return false;
    }
    return true;
}

bool COutputSet::Commit()
{
    fProblems.clear();
    for (const SEntry& entry : fEntries)
    {
        if (entry.fTarget.Get() == nullptr)
            Fail(nullptr, "the export named no file");
        else if (entry.fFile != nullptr && entry.fFile->Failed())
            Fail(entry.fTarget.Get(), entry.fFile->Failure());
    }
    if (!fProblems.empty() || fEntries.empty()) return fProblems.empty();
    if (fFolder.Get() == nullptr) fFolder = FolderOf(fEntries.front().fTarget.Get());

    // Taking the lock clears what interrupted runs left in its folder; the other
    // folders of the set are cleared here.
    COutputLock own;
    fSettled = {};
    fUnfinished = {};
    if (fHeld == nullptr || !fHeld->Held())
    {
        const bool locked = Lock(own);
        fSettled = own.Settled();
        if (!locked) return false;
    }
    std::set<std::string> folders;
    folders.insert(FolderPath(fFolder.Get()).GetCharPtr());
    for (const SEntry& entry : fEntries)
    {
        const FolderRef folder = FolderOf(entry.fTarget.Get());
        if (!folders.insert(FolderPath(folder.Get()).GetCharPtr()).second) continue;
        const SSettledWrites swept = SweepInterruptedWrites(folder.Get());
        fSettled.Merge(swept);
        if (swept.Unsettled())
        {
            // Its interrupted set is not whole: this one is not written over it.
            Fail(entry.fTarget.Get(), "its folder holds an interrupted set that could not be finished: " +
                                          swept.fProblems.front().fPath + " (" +
                                          swept.fProblems.front().fCause + ")");
            return false;
        }
    }

    // Every target must take its new file before any does.
    bool ready = true;
    for (std::size_t i = 0; i < fEntries.size(); ++i)
    {
        SEntry& entry = fEntries[i];
        if (entry.Removes()) continue;
        const FolderRef folder = FolderOf(entry.fTarget.Get());
        bool exists = false;
        if (folder.Get() == nullptr || folder->ExistsOnDisk(exists) != 0 || !exists)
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
    for (std::size_t i = 0; ready && i < fEntries.size(); ++i)
        if (!fEntries[i].Removes()) ready = WriteScratch(fEntries[i], i);

    // A set of one takes its place in one step; a larger one through the journal.
    const FileRef journal = FileIn(fFolder.Get(), kJournalName);
    const bool journalled = fEntries.size() > 1;
    if (!ready || (journalled && !WriteJournal(journal.Get())))
    {
        DropScratch();
        return false;
    }
    // What each file's step did, for a set stopped midway.
    bool placed = true;
    for (SEntry& entry : fEntries)
    {
        const TXString path = OutputPath(entry.fTarget.Get());
        if (entry.Removes())
        {
            if (!Exists(entry.fTarget.Get())) continue;
            // A file that stays is told, but it keeps no journal: every file the
            // set wrote is whole, and the folder is not refused for a leftover.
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
            // places, as the journal replayed later would make them.
            Fail(entry.fTarget.Get(), CauseOf(entry.fScratch.Get(), "it could not take its place"));
            placed = false;
        }
        else
        {
            entry.fScratch = nullptr;
            fUnfinished.fPlaced.push_back(path);
        }
    }
    const bool changed = !fUnfinished.fPlaced.empty() || !fUnfinished.fRemoved.empty();
    if (placed)
    {
        if (journalled) journal->DeleteOnDisk();
    }
    else if (journalled && (changed || journal->DeleteOnDisk() != 0))
    {
        // Some files changed and not all: the set keeps its journal and the
        // scratch files still to take their places, and the next sweep of the
        // folder finishes it, as it finishes a set stopped by a kill. One that
        // changed nothing is dropped whole, the folder left as it was.
        fUnfinished.fJournal = OutputPath(journal.Get());
        fUnfinished.fProblems = fProblems;
        // A file waiting in another folder gets a journal there too, so that a
        // sweep of that folder alone puts it in place rather than taking its
        // scratch file for a stray; whichever sweep comes first moves it.
        JournalWaitingElsewhere();
        for (SEntry& entry : fEntries)
            entry.fScratch = nullptr; // let go, not removed
    }
    if (!fUnfinished.Unsettled()) fUnfinished = {};
    DropScratch();
    return placed;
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

SSettledWrites SweepInterruptedWrites(IFolderIdentifier* folder)
{
    SSettledWrites settled;
    if (folder == nullptr) return settled;
    std::set<std::string> keep;
    if (!FinishJournal(folder, settled, keep)) return settled;
    CScratchFinder finder;
    folder->EnumerateContents(&finder);
    for (const TXString& path : finder.fFound)
    {
        if (keep.count(path.GetCharPtr()) != 0) continue;
        const FileRef file = FileAt(path);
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
        if (!removed) continue;
        settled.fScratch.push_back(path);
        const std::string target = ScratchTarget(NameOf(file.Get()).GetCharPtr());
        if (!target.empty())
        {
            TXString undone = FolderPath(folder);
            if (!undone.IsEmpty() && undone[undone.GetLength() - 1] != '/') undone << '/';
            settled.fUndone.push_back(undone << target.c_str());
        }
    }
    return settled;
}

QXCOMPtr<IFolderIdentifier> FolderOf(IFileIdentifier* file)
{
    IFolderIdentifier* raw = nullptr;
    QXCOMPtr<IFolderIdentifier> folder;
    if (file != nullptr && file->GetFolder(&raw) == 0 && raw != nullptr)
    {
        folder = raw;
        raw->Release(); // the out-pointer's own reference
    }
    return folder;
}

TXString InterruptedJournal(IFolderIdentifier* folder)
{
    const FileRef journal = FileIn(folder, COutputSet::kJournalName);
    return Exists(journal.Get()) ? OutputPath(journal.Get()) : TXString();
}
} // namespace QXFC::Tools
