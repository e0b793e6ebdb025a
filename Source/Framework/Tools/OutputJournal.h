// The journal of a set of generated files, one in each folder the set writes
// (".qxexport.journal"), written whole before the first of its files takes its
// place. It names that folder's files alone, by their names there, so that it
// is finished in the folder that holds it, by whatever path the folder was
// written or is reached now, and moves nothing outside it.
//
// A set that writes several folders keeps its record in the folder of its
// first file, which names the folders of its other parts; each part's journal
// names the folder of the record. The parts' journals are written first, as
// prepared (".qxexport.prepared"), then the record's, as open
// (".qxexport.open"): the set is decided. Then each part's journal is renamed
// a journal, and last the record's. A part's journal is finished on its own; a
// prepared one looks for its set's record (open, a journal, or, once the
// record's own files are in place, a record file ".qxexport.record-ID"): none
// means the set was stopped before it was decided, and the part is undone. An
// open record stays, as a record file, while a part may still look for it.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Tools/FileStamp.h"
#include "Quadrix/FilingInterfaces.h"

#include <string>
#include <vector>

namespace QXFC::Tools
{
// One file of a folder's journal: the scratch file beside it (none: the file is
// removed), its name in the folder, and the stamp of the new file, by which a
// later sweep tells whether it took its place before the set was stopped.
struct SJournalEntry
{
    std::string fScratch;
    std::string fName;
    bool fStamped = false;
    SFileStamp fStamp;
    bool Removes() const { return fScratch.empty(); }
};

struct SJournal
{
    // The set's own mark, the same in each of its folders.
    std::string fSet;
    // The folder's path when it was written, for messages.
    std::string fWritten;
    // A part of a set: the folder of the set's record. The record: the folders
    // of the set's other parts. Each by its full path and by the path from this
    // folder, which still leads there when the path it was written by does not
    // (a link to the folders removed).
    std::string fRecord;
    std::string fRecordFromHere;
    std::vector<std::string> fParts;
    std::vector<std::string> fPartsFromHere;
    std::vector<SJournalEntry> fEntries;
    // A journal of an earlier version named files by their full paths: those
    // outside its folder are not followed.
    std::vector<std::string> fOutside;

    bool IsPart() const { return !fRecord.empty(); }
};

// The name of the file a set's own scratch file was made for (".qxwrite-s"
// INDEX "." NAME, where the name fits), or empty for any other scratch file.
std::string ScratchTarget(const std::string& name);

// A new mark for a set.
std::string NewSetMark();

// Writes `journal` whole into `file` (replacing it); false with `cause` set.
bool WriteJournal(Quadrix::Filing::IFileIdentifier* file, const SJournal& journal, TXString& cause);

// Reads a journal (or record file) as WriteJournal writes it, or one of the
// earlier version; false with `cause` set when it cannot be read whole.
bool ReadJournal(Quadrix::Filing::IFileIdentifier* file, SJournal& journal, TXString& cause);

// The folder at `path`, else at `fromHere` from the folder at `home`, by the
// first of them that leads to a folder; empty when neither does.
std::string Reach(const std::string& home, const std::string& path, const std::string& fromHere);

// The path from the folder at `home` to the one at `path`, as written.
std::string PathFrom(const std::string& home, const std::string& path);

// The mark of the set whose journal named `name` the folder at `path` holds;
// empty when it holds none, or one that cannot be read.
std::string JournalMarkIn(const std::string& path, const char* name);

// Whether the folder at `path` holds the record of the set `mark`: its
// journal, open or not, or its record file once the record's own files are in
// place.
bool HoldsRecord(const std::string& path, const std::string& mark);

// The name of the record file of the set `mark`.
std::string RecordName(const std::string& mark);
} // namespace QXFC::Tools
