/*
 * Writes and reads an output set's journal and finds a set's traces in a folder. WriteJournal
 * composes head lines, part lines and one tab-separated line per file in a COutputFile kept in
 * memory, then replays it into a new host file. ReadJournal reads every line back, rejects control
 * characters, and parses either this format, which opens with "#set" and closes with "#end", or
 * the earlier one of scratch names and full paths. LookAt, FindRecord and HoldsJournal use it to
 * judge what a folder holds, and Reach and PathFrom convert between a home folder and paths
 * relative to it.
 */
#include "OutputJournal.h"

#include "OutputFile.h"
#include "OutputFiling.h"
#include "OutputSet.h"

#include <cinttypes>
#include <filesystem>
#include <cstdio>
#include <cstring>

namespace QXFC::Tools
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IStdFile;
using namespace Filing;

namespace
{
// A head line per fact, a line per file, an end line. A file's line: its
// scratch file's name (none for a removal), a tab, the new file's stamp ("-"
// for none), a tab, the file's name, which runs to the line's end.
constexpr char kTab = '\t';
constexpr const char* kSetHead = "#set\t";
constexpr const char* kFolderHead = "#folder\t";
constexpr const char* kRecordHead = "#record\t";
constexpr const char* kRecordFromHereHead = "#record-from-here\t";
constexpr const char* kPartHead = "#part\t";
constexpr const char* kPartFromHereHead = "#part-from-here\t";
constexpr const char* kEnd = "#end";

bool StartsWith(const std::string& text, const char* head)
{
    // rfind starting at position 0 can only match there, so this is a prefix test.
    return text.rfind(head, 0) == 0;
}

std::string After(const std::string& text, const char* head)
{
    // Callers test StartsWith first, so the head's length lies within the text.
    return text.substr(std::strlen(head));
}

// A control character is no part of a line WriteJournal writes but its tabs.
bool Plain(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != kTab) return false;
    return true;
}

bool ScratchFits(const std::string& scratch, const std::string& name)
{
    // An empty scratch name stands for a removal and always fits.
    if (scratch.empty()) return true;
    // A scratch name must carry the scratch prefix and hold no '/' or tab, so it names a file in
    // this folder and stays in its own field.
    if (!StartsWith(scratch, COutputSet::kScratchPrefix) || scratch.find('/') != std::string::npos ||
        scratch.find(kTab) != std::string::npos)
        return false;
    // A line cut short names another file than its scratch file was made for.
    const std::string named = ScratchTarget(scratch);
    // A name ScratchTarget cannot parse is accepted; one it can parse must match the entry's file
    // name.
    return named.empty() || named == name;
}

std::string StampText(const SJournalEntry& entry)
{
    if (!entry.fStamped) return "-";
    char text[48];
    // Example: size 1234 with hash 0xabc gives "1234:0000000000000abc"; 48 bytes hold the longest,
    // 20 digits, a colon and 16 hex digits.
    std::snprintf(text, sizeof text, "%" PRIu64 ":%016" PRIx64, entry.fStamp.fSize, entry.fStamp.fHash);
    return text;
}

bool ReadStamp(const std::string& text, SJournalEntry& entry)
{
    if (text == "-") return true;
    uint64_t size = 0, hash = 0;
    char end = 0;
    // The trailing %c catches anything after the hash, since a third conversion makes the count 3
    // and the stamp is refused.
    if (std::sscanf(text.c_str(), "%" SCNu64 ":%" SCNx64 "%c", &size, &hash, &end) != 2) return false;
    entry.fStamped = true;
    entry.fStamp.fExists = true;
    entry.fStamp.fSize = size;
    entry.fStamp.fHash = hash;
    return true;
}

// A line of this version's journal.
bool ReadEntry(const std::string& line, SJournalEntry& entry)
{
    const std::size_t first = line.find(kTab);
    // Two tabs are needed; the name after the second may itself hold tabs, since it runs to the
    // line's end.
    const std::size_t second = first == std::string::npos ? first : line.find(kTab, first + 1);
    if (second == std::string::npos) return false;
    entry.fScratch = line.substr(0, first);
    entry.fName = line.substr(second + 1);
    // The name must be one plain component: not empty, not "." or "..", and without '/'.
    return ReadStamp(line.substr(first + 1, second - first - 1), entry) && !entry.fName.empty() &&
           entry.fName != "." && entry.fName != ".." && entry.fName.find('/') == std::string::npos &&
           ScratchFits(entry.fScratch, entry.fName);
}

// A line of the earlier version: a scratch name or none, a tab, a full path.
// `home`: the folder it was written for; a file outside it is not followed.
bool ReadEarlierEntry(const std::string& line, std::string& home, SJournal& journal)
{
    const std::size_t tab = line.find(kTab);
    // A tab with at least one character after it is required, which also keeps target.front() in
    // range.
    if (tab == std::string::npos || tab + 1 >= line.size()) return false;
    const std::string scratch = line.substr(0, tab), target = line.substr(tab + 1);
    const std::size_t slash = target.rfind('/');
    // A '/' is appended so that a "/.." or "/." at the very end is caught as a middle segment.
    const std::string wrapped = target + "/";
    if (target.front() != '/' || slash == std::string::npos || slash + 1 >= target.size() ||
        wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos ||
        wrapped.find("//") != std::string::npos)
        return false;
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    // Without a folder head, the folder of the first entry becomes home.
    if (home.empty()) home = folder;
    SJournalEntry entry;
    entry.fScratch = scratch;
    entry.fName = target.substr(slash + 1);
    if (!ScratchFits(entry.fScratch, entry.fName)) return false;
    // Files in another folder are only listed by full path in fOutside, never taken as entries.
    if (folder != home)
        journal.fOutside.push_back(target);
    else
        journal.fEntries.push_back(entry);
    return true;
}
} // namespace

std::string ScratchTarget(const std::string& name)
{
    const std::string prefix = std::string(COutputSet::kScratchPrefix) + "s";
    if (name.rfind(prefix, 0) != 0) return {};
    std::size_t at = prefix.size();
    while (at < name.size() && name[at] >= '0' && name[at] <= '9')
        ++at;
    // Example: with prefix P, "Ps12.a.h" yields "a.h", while "Ps.a.h", "Ps12a" and "Ps12." yield
    // nothing: at least one digit, a '.' and a name are needed.
    if (at == prefix.size() || at + 1 >= name.size() || name[at] != '.') return {};
    return name.substr(at + 1);
}

std::string NewSetMark()
{
    // The scratch kind's random name, without its prefix.
    return RandomScratchName('m').substr(std::strlen(COutputSet::kScratchPrefix) + 1);
}

std::string RecordName(const std::string& mark)
{
    return COutputSet::kRecordPrefix + mark;
}

bool WriteJournal(IFileIdentifier* file, const SJournal& journal, TXString& cause)
{
    // No target is given for setting aside, so the journal's text stays in memory.
    COutputFile text;
    // Lines go out in the order ReadJournal expects: the set head first, then folder, record and
    // part heads, then entries, then the end line.
    text.WriteLine(kSetHead + journal.fSet);
    text.WriteLine(kFolderHead + journal.fWritten);
    if (journal.IsPart())
    {
        text.WriteLine(kRecordHead + journal.fRecord);
        text.WriteLine(kRecordFromHereHead + journal.fRecordFromHere);
    }
    for (std::size_t i = 0; i < journal.fParts.size(); ++i)
    {
        text.WriteLine(kPartHead + journal.fParts[i]);
        // A part with no from-here path gets an empty one, so part and from-here lines stay
        // paired.
        text.WriteLine(kPartFromHereHead +
                       (i < journal.fPartsFromHere.size() ? journal.fPartsFromHere[i] : ""));
    }
    for (const SJournalEntry& entry : journal.fEntries)
    {
        std::string line = entry.fScratch;
        line += kTab;
        line += StampText(entry);
        line += kTab;
        line += entry.fName;
        text.WriteLine(line);
    }
    text.WriteLine(kEnd);
    QXCOMPtr<IStdFile> writer;
    // Checked only once every line is composed, because WriteLine marks a failure and goes on.
    if (text.Failed())
    {
        // A name or a path holding a line break cannot stand on a line of its own.
        cause = text.Failure();
        return false;
    }
    if (writer.Query(Quadrix::Filing::IID_StdFile) != 0 || writer->OpenNewWrite(file) != 0 ||
        text.Replay(*writer) != 0 || writer->Close() != 0)
    {
        // Whichever step failed, the writer's last problem is the cause, with a fallback when the
        // writer could not be made at all.
        cause = CauseOf(writer.Get(), "it could not be written whole");
        return false;
    }
    return true;
}

EJournalRead ReadJournal(IFileIdentifier* file, SJournal& journal, TXString& cause)
{
    // Reset first, so a failed read leaves no stale fields.
    journal = SJournal();
    QXCOMPtr<IStdFile> reader;
    if (reader.Query(Quadrix::Filing::IID_StdFile) != 0 || reader->OpenRead(file, false) != 0)
    {
        cause = "it cannot be read (";
        cause << CauseOf(reader.Get(), "the host refused it") << ")";
        return EJournalRead::kUnreadable;
    }
    std::vector<std::string> lines;
    TXString line;
    TXStringOut out(line);
    int32_t read = 0;
    while ((read = reader->ReadLine(out)) == 0)
        lines.emplace_back(line.GetCharPtr(), line.GetLength());
    // Only the end of the file ends it: a read that failed is no journal cut short.
    if (read != Quadrix::Filing::kFilingNotFound)
    {
        cause = "it cannot be read (";
        cause << CauseOf(reader.Get(), "the host could not read it") << ")";
        reader->Close();
        return EJournalRead::kUnreadable;
    }
    reader->Close();
    const auto unreadable = [&](std::size_t index)
    {
        // Line numbers in the cause count from 1.
        cause.Format("its line %u cannot be read", static_cast<unsigned>(index + 1));
        return EJournalRead::kMalformed;
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!Plain(lines[i])) return unreadable(i);
    // An earlier version wrote no mark: a head naming its folder (or none at
    // all), then a full path a file.
    const bool earlier = lines.empty() || !StartsWith(lines.front(), kSetHead);
    // A journal opening with either head, or an empty file, must close with "#end"; an earlier one
    // with no head needs no end line.
    const bool headed =
        !lines.empty() && (StartsWith(lines.front(), kSetHead) || StartsWith(lines.front(), kFolderHead));
    std::size_t first = 0, last = lines.size();
    if (headed || lines.empty())
    {
        // An empty file counts as cut short, as does a headed journal whose last line is not
        // "#end".
        if (lines.size() < 2 || lines.back() != kEnd)
        {
            cause = "it is cut short";
            return EJournalRead::kMalformed;
        }
        // The end line is left out of parsing.
        --last;
    }
    if (earlier)
    {
        std::string home;
        if (headed)
        {
            // In the earlier format the only head is the folder head, whose trailing '/' are
            // trimmed so it compares equal to entry folders.
            home = After(lines.front(), kFolderHead);
            while (home.size() > 1 && home.back() == '/')
                home.pop_back();
            journal.fWritten = home;
            first = 1;
        }
        for (std::size_t i = first; i < last; ++i)
            if (!ReadEarlierEntry(lines[i], home, journal)) return unreadable(i);
        return EJournalRead::kRead;
    }
    journal.fSet = After(lines.front(), kSetHead);
    // The set name must not be empty.
    if (journal.fSet.empty()) return unreadable(0);
    for (std::size_t i = 1; i < last; ++i)
    {
        const std::string& text = lines[i];
        // After the set head, heads may come in any order and repeat; a repeated folder or record
        // head keeps its last value, and part lines accumulate.
        if (StartsWith(text, kFolderHead))
            journal.fWritten = After(text, kFolderHead);
        else if (StartsWith(text, kRecordHead))
            journal.fRecord = After(text, kRecordHead);
        else if (StartsWith(text, kRecordFromHereHead))
            journal.fRecordFromHere = After(text, kRecordFromHereHead);
        else if (StartsWith(text, kPartHead))
            journal.fParts.push_back(After(text, kPartHead));
        else if (StartsWith(text, kPartFromHereHead))
            journal.fPartsFromHere.push_back(After(text, kPartFromHereHead));
        else if (text.empty() || text.front() == '#' || !ReadEntry(text, journal.fEntries.emplace_back()))
            return unreadable(i);
    }
    return EJournalRead::kRead;
}

SLook LookAt(const std::string& folder, const std::string& name)
{
    SLook look;
    const TXString path = PathIn(folder, name);
    const FileRef file = FileAt(path);
    TXString cause;
    look.fState = PresenceOf(file.Get(), cause);
    // A journal that is present but unreadable or malformed counts as unknown, not present.
    if (look.fState == EPresence::kPresent &&
        ReadJournal(file.Get(), look.fJournal, cause) != EJournalRead::kRead)
        look.fState = EPresence::kUnknown;
    if (look.fState == EPresence::kUnknown)
    {
        // A cause is given only for unknown, prefixed with the file's full path.
        look.fCause = path;
        look.fCause << ": " << cause;
    }
    return look;
}

SReached Reach(const std::string& home, const std::string& path, const std::string& fromHere)
{
    SReached reached;
    // Example: home "/work/a" with fromHere "../b" gives "/work/b"; an empty fromHere leaves only
    // `path` to try.
    const std::string there = fromHere.empty()
                                  ? std::string()
                                  : (std::filesystem::path(home) / fromHere).lexically_normal().string();
    // fShown starts as the first way to be tried, so a failure still names a path.
    reached.fShown = there.empty() ? path : there;
    // A way the host refuses to follow leads to no folder this run can see; one
    // it cannot look at may lead to one, so the other is never tried past it.
    for (const std::string& way : {there, path})
    {
        if (way.empty()) continue;
        FolderRef folder;
        TXString cause;
        switch (LookAtFolder(way, folder, cause))
        {
        case EPresence::kPresent:
            reached.fPath = reached.fShown = way;
            return reached;
        // Unknown ends the search with fPath empty and the cause kept.
        case EPresence::kUnknown:
            reached.fShown = way;
            reached.fCause = cause;
            return reached;
        case EPresence::kAbsent:
            break;
        }
    }
    // When both ways are absent, fPath stays empty and fShown keeps its first value.
    return reached;
}

std::string PathFrom(const std::string& home, const std::string& path)
{
    // Reverses Reach's join: "/work/b" seen from home "/work/a" gives "../b".
    return std::filesystem::path(path).lexically_relative(home).string();
}

ERecord FindRecord(const std::string& path, const std::string& mark, TXString& cause)
{
    FolderRef folder;
    if (LookAtFolder(path, folder, cause) == EPresence::kUnknown) return ERecord::kUnknown;
    // An absent folder leaves `folder` empty, which Listable refuses, so it also ends as unknown.
    if (!Listable(folder.Get()))
    {
        cause = path.c_str();
        cause << " cannot be listed";
        return ERecord::kUnknown;
    }
    TXString unknown;
    // The open file and the journal are looked at first; a match in either settles it as held.
    for (const char* name : {COutputSet::kOpenName, COutputSet::kJournalName})
    {
        const SLook look = LookAt(path, name);
        if (look.Of(mark)) return ERecord::kHeld;
        // Only the first unknown cause is kept, and it is reported only when nothing is found
        // held.
        if (look.fState == EPresence::kUnknown && unknown.IsEmpty()) unknown = look.fCause;
    }
    const TXString record = PathIn(path, RecordName(mark));
    TXString why;
    // A record file named after the mark counts as held as soon as it is present.
    switch (PresenceOf(FileAt(record).Get(), why))
    {
    case EPresence::kPresent:
        return ERecord::kHeld;
    case EPresence::kUnknown:
        if (unknown.IsEmpty()) unknown << record << ": " << why;
        break;
    case EPresence::kAbsent:
        break;
    }
    // Absent only when every look gave a certain answer.
    if (unknown.IsEmpty()) return ERecord::kAbsent;
    cause = unknown;
    return ERecord::kUnknown;
}

bool HoldsJournal(const std::string& path)
{
    for (const char* name : {COutputSet::kPreparedName, COutputSet::kOpenName, COutputSet::kJournalName})
        if (LookAt(path, name).fState != EPresence::kAbsent) return true;
    return false;
}
} // namespace QXFC::Tools
