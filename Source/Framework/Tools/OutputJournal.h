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
// a journal, and last the record's, once every part's was. A part's journal
// is finished on its own; a prepared one looks for its set's record (open, a
// journal, or, once the record's own files are in place, a record file
// ".qxexport.record-ID") in the tree it stands in: a record certainly not
// there means the set was stopped before it was decided, and the part is
// undone; one that cannot be reached or read keeps the part waiting. An open
// record stays, as a record file, while a part may still look for it.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Tools/FileStamp.h"
#include "Framework/Tools/OutputFiling.h"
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

// How a read of a journal ended.
enum class EJournalRead
{
    kRead,
    // The file could not be read now (the host refused it, the disk failed):
    // it may still be followed once that is mended.
    kUnreadable,
    // What it holds is no journal whole (cut short, changed by hand).
    kMalformed,
};

// Reads a journal (or record file) as WriteJournal writes it, or one of the
// earlier version; `cause` is set when it is not read whole.
EJournalRead ReadJournal(Quadrix::Filing::IFileIdentifier* file, SJournal& journal, TXString& cause);

// What a look for one of the layer's journals (or record files) in a folder
// found: none, one (as read), or one that could not be read, or could not be
// looked for, which is neither.
struct SLook
{
    Filing::EPresence fState = Filing::EPresence::kAbsent;
    SJournal fJournal;
    // Unknown: the file and why it could not be read.
    TXString fCause;
    bool Of(const std::string& mark) const
    {
        return fState == Filing::EPresence::kPresent && fJournal.fSet == mark;
    }
};
SLook LookAt(const std::string& folder, const std::string& name);

// A folder of a set as reached from another: the set's folders find one
// another by the way from the folder holding the journal first, which still
// leads within a tree copied or reached by another path, and by the path they
// were written by only where that way leads to no folder.
struct SReached
{
    // Empty when neither way leads to a folder, or it could not be told.
    std::string fPath;
    // The folder as this run names it: the one reached or not looked at,
    // else the way from here, else the path it was written by.
    std::string fShown;
    // Why it could not be told whether a way leads to a folder.
    TXString fCause;
    bool Unknown() const { return !fCause.IsEmpty(); }
};
SReached Reach(const std::string& home, const std::string& path, const std::string& fromHere);

// The path from the folder at `home` to the one at `path`, as written.
std::string PathFrom(const std::string& home, const std::string& path);

// Whether the folder at `path` holds the record of the set `mark` (its
// journal, open or not, or its record file): only a folder that could be
// listed and whose every such file could be read answers absent; otherwise
// unknown, with `cause` naming what could not be read.
enum class ERecord
{
    kHeld,
    kAbsent,
    kUnknown,
};
ERecord FindRecord(const std::string& path, const std::string& mark, TXString& cause);

// Whether the folder at `path` may still hold a journal of the layer: one is
// there, or it could not be told.
bool HoldsJournal(const std::string& path);

// The name of the record file of the set `mark`.
std::string RecordName(const std::string& mark);
} // namespace QXFC::Tools
