// The database's folder is read and written under its lock, as the exports
// write theirs: taking the lock first finishes a save another session left
// interrupted there (its journal), or removes what such a save left before it
// replaced any file, so that nothing reads the folder half saved and no save
// lands on one. The user is told what was settled, naming the files.
#pragma once

#include "Framework/Tools/OutputSet.h"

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
} // namespace KXFR::UI
