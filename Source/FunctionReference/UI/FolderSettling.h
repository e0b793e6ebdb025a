// The database's folder is read and written under its lock, as the exports
// write theirs: taking the lock first finishes a save another session left
// interrupted there (its journal), or removes what such a save left before it
// replaced any file, so that nothing reads the folder half saved and no save
// lands on one. The user is told what was settled, naming the files.
#pragma once

#include "Framework/Tools/FileStamp.h"
#include "Framework/Tools/OutputSet.h"

namespace KXFR::Data
{
class CItemsProvider;
struct SDatabaseChanges;
} // namespace KXFR::Data

namespace KXFR::UI
{
// Before the database and its translations are read. False, after a critical
// alert naming the lock or the journal, when they must not be read now: another
// session is writing into the folder, or a save interrupted there cannot be
// finished (the folder cannot be written, a file of it cannot take its place,
// or its journal is not this folder's). A folder that cannot be
// written and holds no such save is read without the lock (`lock` not held).
bool LockForReading(QXFC::Tools::COutputLock& lock, Quadrix::Filing::IFolderIdentifier* folder,
                    Quadrix::Filing::IFileIdentifier* database);

// Before a save. False, after a critical alert, when taking the lock finished a
// save interrupted since this session read the folder: what this session would
// write was made from the files as they were before that save, so it is not
// written over it; so is one that cannot be finished. A save undone is told,
// and this one goes on. When the lock cannot be taken otherwise `lock` is not
// held and the answer is true: each set of the save meets the lock itself and
// says why it writes nothing.
bool LockForSaving(QXFC::Tools::COutputLock& lock, Quadrix::Filing::IFolderIdentifier* folder,
                   Quadrix::Filing::IFileIdentifier* database);

// While the read holds the lock: the stamps of the database and of every
// translation file of its folder, for UnchangedSinceRead.
QXFC::Tools::CFileStamps StampRead(Quadrix::Filing::IFolderIdentifier* folder,
                                   Quadrix::Filing::IFileIdentifier* database);

// After LockForSaving, before anything is written. False, after a critical
// alert (the lock let go), when another save has changed a file of this save
// since `read` stamped it: the database, whose entries' names the translations
// follow, and each translation file the save writes (`withDatabase`: the set
// written with the database) or would not write over, one that appeared or
// went since counting too. What this save would write was made from the files
// as they were then, so nothing of it is written over the other's; the alert
// names those files and this session's changes, which the user makes again in
// the files as they are now: the database's `changes` when they were to be
// saved, and the translations'.
bool UnchangedSinceRead(QXFC::Tools::COutputLock& lock, const QXFC::Tools::CFileStamps& read,
                        Data::CItemsProvider& provider, Quadrix::Filing::IFolderIdentifier* folder,
                        const Data::SDatabaseChanges& changes, bool withDatabase);
} // namespace KXFR::UI
