// The alerts about what taking a folder's lock settled there (COutputLock):
// an interrupted set of files finished, or scratch files of one removed, is
// told, naming the files; a set that could not be finished refuses whatever
// was to read or write the folder, naming the files and the causes. Every tool
// that takes such a lock tells through these, in the words of list 10000 or
// its own.
#pragma once

#include "Framework/Tools/OutputSet.h"

namespace QXFC::QXUI
{
struct SSettlingTexts
{
    // Formats with one %u: the files a journal finished; the scratch files removed.
    TXString fFinished;
    TXString fUndone;
    // The heads of the advice's parts: finished, removed by the set, as before it.
    TXString fFinishedHead;
    TXString fRemovedHead;
    TXString fUndoneHead;
    // A list's end, with one %u: "and %u more".
    TXString fMore;

    // The words shared by every tool.
    static SSettlingTexts Standard();
};

// The counts of files finished and undone, the finished first.
TXString SettledCounts(const Tools::SSettledWrites& settled, const SSettlingTexts& texts);

// The files finished, removed and left as they were, one part a line: a file
// of `folder` by its name (and below it by the path from it), any other by its
// full path.
TXString SettledFiles(const Tools::SSettledWrites& settled, Quadrix::Filing::IFolderIdentifier* folder,
                      const SSettlingTexts& texts);

// Tells what a sweep of `folder` settled: an inform alert when anything was
// settled; when its interrupted set stays unsettled, the critical alert of
// AlertUnsettled instead, and the answer is false: nothing may read or write
// the folder.
bool TellSettled(const Tools::SSettledWrites& settled, Quadrix::Filing::IFolderIdentifier* folder,
                 const SSettlingTexts& texts = SSettlingTexts::Standard());

// The critical alert for a folder whose interrupted set stays unsettled
// (settled.Unsettled()): nothing was read or written there. It counts the
// files not in place, names the journal, then each file and its cause.
void AlertUnsettled(const Tools::SSettledWrites& settled, Quadrix::Filing::IFolderIdentifier* folder);

// The advice for a commit stopped midway (COutputSet::Unfinished): each file
// that waits and why, the files it replaced, those it removed, one part a
// line, then its journal by its full path.
TXString UnfinishedFiles(const Tools::SSettledWrites& unfinished, Quadrix::Filing::IFolderIdentifier* folder);

// Whether a commit put every file in place and only its journal stayed.
bool JournalLeftOnly(const Tools::SSettledWrites& unfinished);

// `format` (two %u: the files replaced or removed, the files that wait) with
// the counts of a commit stopped midway; list 10000's own text when only the
// journal stayed.
TXString UnfinishedCounts(const TXString& format, const Tools::SSettledWrites& unfinished);

// The critical alert for a commit stopped midway, when it was (unfinished.
// Unsettled()): `format` (list 10000's when empty) counts the files replaced
// and those that wait and says what happens next; UnfinishedFiles is the
// advice. False when it was: the set is not whole until the next sweep.
bool TellUnfinished(const Tools::SSettledWrites& unfinished, Quadrix::Filing::IFolderIdentifier* folder,
                    const TXString& format = TXString());

// Tells what taking `lock` settled, as TellSettled tells it.
bool TellLockSettled(const Tools::COutputLock& lock);
} // namespace QXFC::QXUI
