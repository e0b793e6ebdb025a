// The database's folder is read and written under its lock, as the exports
// write theirs: taking the lock first finishes a save another session left
// interrupted there (its journal), or removes what such a save left before it
// replaced any file, so that nothing reads the folder half saved and no save
// lands on one. The user is told what was settled, naming the files.
#pragma once

#include "Framework/Tools/FileStamp.h"
#include "Framework/Tools/OutputSet.h"

#include <chrono>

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

// How long the command waits for the folder's lock that another session holds.
inline constexpr std::chrono::milliseconds kLockPatience = std::chrono::seconds(20);

enum class ESaveLock
{
    // Held: the caller writes under it, to the save's last move.
    kHeld,
    // Told in a critical alert: nothing is to be written.
    kRefused,
    // The folder takes no lock (it cannot be written, say; lock.Problem() says
    // why): nothing is to be written, and the caller names the files it does
    // not save with that cause.
    kNotTaken,
};

// Before a save, the one way to write into the database's folder: takes the
// folder's lock, settling what a kill or a failed move left there, then checks
// under it that the files the save depends on are as `read` stamped them. The
// lock is held only when the answer is kHeld, and the caller keeps it through
// the save's last move, so that no other save lands between the check and the
// writes.
//
// Refused, after a critical alert, when taking the lock finished a save
// interrupted since this session read the folder (what this one would write
// was made from the files before it), or met one that cannot be finished; when
// another session kept the lock longer than `patience`; or when another save
// changed a file of this save since the read: the database, whose entries'
// names the translations follow, and each translation file the save writes or
// would not write over, one that appeared or went since counting too. A save
// that renames entries compares every translation file of the folder, stamped
// at the read or there now, as a rename changes what each of them means. A
// save undone is told, and this one goes on.
//
// The refusals name this session's changes that are not kept, which the user
// makes again in the files as they are now: the database's `changes` when
// `withDatabase` (the set written with the database), and the translations'.
ESaveLock LockForSaving(QXFC::Tools::COutputLock& lock, const QXFC::Tools::CFileStamps& read,
                        Data::CItemsProvider& provider, Quadrix::Filing::IFolderIdentifier* folder,
                        const Data::SDatabaseChanges& changes, bool withDatabase,
                        std::chrono::milliseconds patience = kLockPatience);

// While the read holds the lock: the stamps of the database and of every
// translation file of its folder, for LockForSaving.
QXFC::Tools::CFileStamps StampRead(Quadrix::Filing::IFolderIdentifier* folder,
                                   Quadrix::Filing::IFileIdentifier* database);
} // namespace KXFR::UI
