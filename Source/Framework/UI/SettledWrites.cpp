/*
 * Builds the alerts that report how a set of settled file writes ended. A finished set gets a
 * count summary and file lists; an unsettled or refused set gets a critical alert naming the
 * journal and each file still waiting. All wording comes from string list kSettlingStrings by
 * index, with counts formatted into it, and paths under the given folder are shown relative to
 * that folder. TellSettled and TellUnfinished are the entry points, each answering false after
 * alerting when the writes are not settled.
 */
#include "Framework/UI/SettledWrites.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/QXDialog.h"

#include <algorithm>
#include <string_view>

namespace QXFC::QXUI
{
using Quadrix::Filing::IFolderIdentifier;
using Tools::SSettledWrites;

namespace
{
constexpr short kSettlingStrings = 10000;
// Indices into string list kSettlingStrings; each text lives in that list.
enum : short
{
    kFinished = 1,
    kUndone = 2,
    kFinishedHead = 3,
    kRemovedHead = 4,
    kUndoneHead = 5,
    kAndMore = 6,
    kNotFinished = 7,
    kNotFollowed = 8,
    kNotInPlaceHead = 9,
    kJournalHead = 10,
    kUnfinished = 11,
    kReplacedHead = 12,
    kRemovedByItHead = 13,
    kWaitingHead = 14,
    kLost = 15,
    kWaitingElsewhere = 16,
    kLostHead = 17,
    kWaitingInHead = 18,
    kJournalLeft = 19,
    kUnreached = 20,
    kUnreachedHead = 21,
    kAwaitingRecord = 22,
    kNotReadNow = 23,
};

TXString Loaded(short index)
{
    TXString text;
    // Every call loads the string afresh.
    text.Load(kSettlingStrings, index, kEmptyAllowed);
    return text;
}

TXString Count(const TXString& format, std::size_t count)
{
    TXString text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format must take exactly one unsigned argument, and the count is narrowed to unsigned.
    // The warning is silenced because the format is loaded at run time.
    text.Format(format.GetCharPtr(), static_cast<unsigned>(count));
#pragma GCC diagnostic pop
    return text;
}

// A file of `folder` (or below it) by the path from it, any other by its full path.
TXString Shown(const TXString& path, IFolderIdentifier* folder)
{
    TXString prefix;
    TXStringOut out(prefix);
    // A nonzero answer from GetFullPath is taken as failure, leaving no prefix, so paths are shown
    // in full.
    if (folder == nullptr || folder->GetFullPath(out) != 0) prefix.Clear();
    // The trailing slash keeps folder "/a/b" from matching "/a/bc/x". With it, "/a/b/c/d" is shown
    // as "c/d".
    if (!prefix.IsEmpty() && prefix[prefix.GetLength() - 1] != '/') prefix << '/';
    // The path must be strictly longer than the prefix, so the shown name is never empty; a path
    // equal to the folder is shown in full.
    if (prefix.IsEmpty() || path.GetLength() <= prefix.GetLength() ||
        std::string_view(path.GetCharPtr(), prefix.GetLength()) != prefix.GetCharPtr())
        return path;
    TXString name;
    name.SetEqual(path.GetCharPtr() + prefix.GetLength(), path.GetLength() - prefix.GetLength());
    return name;
}

std::vector<TXString> ShownAll(const std::vector<TXString>& paths, IFolderIdentifier* folder)
{
    std::vector<TXString> shown;
    for (const TXString& path : paths)
        shown.push_back(Shown(path, folder));
    return shown;
}

// `head`, then `items`, on a line of its own after what `advice` holds.
void AddPart(CAlertText& advice, const TXString& head, const std::vector<TXString>& items,
             const TXString& more)
{
    // An empty list adds nothing, not even its head.
    if (items.empty()) return;
    TXString said;
    // A carriage return separates each part from text already present.
    if (!advice.Text().IsEmpty()) said << "\r";
    said << head << " ";
    advice.AddList(said, items, ", ", more.GetCharPtr());
}
} // namespace

bool JournalLeftOnly(const SSettledWrites& unfinished)
{
    // False for settled writes or an empty problem list. True only when every problem is the
    // failed removal of the journal itself.
    return unfinished.Unsettled() && !unfinished.fProblems.empty() &&
           std::all_of(unfinished.fProblems.begin(), unfinished.fProblems.end(),
                       [&](const Tools::SOutputProblem& problem)
                       { return problem.fRemoval && problem.fPath == unfinished.fJournal; });
}

SSettlingTexts SSettlingTexts::Standard()
{
    // The default wording; callers may pass other texts.
    SSettlingTexts texts;
    texts.fFinished = Loaded(kFinished);
    texts.fUndone = Loaded(kUndone);
    texts.fFinishedHead = Loaded(kFinishedHead);
    texts.fRemovedHead = Loaded(kRemovedHead);
    texts.fUndoneHead = Loaded(kUndoneHead);
    texts.fMore = Loaded(kAndMore);
    return texts;
}

TXString SettledCounts(const SSettledWrites& settled, const SSettlingTexts& texts)
{
    std::vector<TXString> parts;
    if (settled.Finished())
        parts.push_back(Count(texts.fFinished, settled.fPlaced.size() + settled.fRemoved.size()));
    if (!settled.fLost.empty()) parts.push_back(Count(Loaded(kLost), settled.fLost.size()));
    if (!settled.fWaiting.empty()) parts.push_back(Count(Loaded(kWaitingElsewhere), settled.fWaiting.size()));
    if (!settled.fUnreached.empty()) parts.push_back(Count(Loaded(kUnreached), settled.fUnreached.size()));
    if (!settled.fScratch.empty()) parts.push_back(Count(texts.fUndone, settled.fScratch.size()));
    // Each part's count (its first sentence) before any part's words after it,
    // so that a cut at the host's limit takes words, not counts.
    std::string counts, words;
    for (const TXString& part : parts)
    {
        const std::string text = part.GetCharPtr();
        // Example with parts "A. x" and "B. y": the counts become "A. B." and the words " x y",
        // giving "A. B. x y". A part without ". " goes whole into the counts.
        const std::size_t end = text.find(". ");
        const std::string count = end == std::string::npos ? text : text.substr(0, end + 1);
        counts += (counts.empty() ? "" : " ") + count;
        if (end != std::string::npos) words += " " + text.substr(end + 2);
    }
    CAlertText text;
    text.Add(TXString((counts + words).c_str()));
    return text.Text();
}

TXString SettledFiles(const SSettledWrites& settled, IFolderIdentifier* folder, const SSettlingTexts& texts)
{
    CAlertText advice;
    AddPart(advice, Loaded(kLostHead), ShownAll(settled.fLost, folder), texts.fMore);
    AddPart(advice, texts.fFinishedHead, ShownAll(settled.fPlaced, folder), texts.fMore);
    AddPart(advice, texts.fRemovedHead, ShownAll(settled.fRemoved, folder), texts.fMore);
    // Waiting and unreached entries are shown as stored, not shortened against the folder.
    AddPart(advice, Loaded(kWaitingInHead), settled.fWaiting, texts.fMore);
    AddPart(advice, Loaded(kUnreachedHead), settled.fUnreached, texts.fMore);
    AddPart(advice, texts.fUndoneHead, ShownAll(settled.fUndone, folder), texts.fMore);
    return advice.Text();
}

bool TellSettled(const SSettledWrites& settled, IFolderIdentifier* folder, const SSettlingTexts& texts)
{
    // Unsettled writes get the critical alert instead, and the answer is false.
    if (settled.Unsettled())
    {
        AlertUnsettled(settled, folder);
        return false;
    }
    // With nothing to report no alert appears, but the answer is still true.
    if (settled.Any())
        QXDialog::AlertInform(SettledCounts(settled, texts), SettledFiles(settled, folder, texts), false);
    return true;
}

void AlertUnsettled(const SSettledWrites& settled, IFolderIdentifier* folder)
{
    // Settled writes raise no alert here.
    if (!settled.Unsettled()) return;
    using ERefusal = SSettledWrites::ERefusal;
    CAlertText text;
    switch (settled.fRefusal)
    {
    case ERefusal::kNone:
        // Unsettled without a refusal: the number of files with problems is formatted in.
        text.Add(Count(Loaded(kNotFinished), settled.fProblems.size()));
        break;
    case ERefusal::kMalformed:
        text.Add(Loaded(kNotFollowed));
        break;
    case ERefusal::kUnreadable:
        text.Add(Loaded(kNotReadNow));
        break;
    case ERefusal::kAwaiting:
    {
        // What finishes it comes first, naming the folder of the set's record.
        const std::string format = Loaded(kAwaitingRecord).GetCharPtr();
        // Splits the format at "%s" into text before, the awaited path and text after. Without the
        // placeholder, the format is shown as is.
        const std::size_t at = format.find("%s");
        if (at == std::string::npos)
            text.Add(TXString(format.c_str()));
        else
            text.Add(CAlertText::WithPath(TXString(format.substr(0, at).c_str()), settled.fAwaited,
                                          TXString(format.substr(at + 2).c_str())));
        break;
    }
    }
    // The journal by its full path names the folder; then each file and its cause.
    CAlertText advice;
    TXString cause;
    // For a refused set the cause is read from the first problem and follows the journal's path.
    if (settled.Refused()) cause << " (" << settled.fProblems.front().fCause << ")";
    advice.Add(CAlertText::WithPath(Loaded(kJournalHead) + " ", settled.fJournal, cause));
    std::vector<TXString> problems;
    for (const Tools::SOutputProblem& problem : settled.fProblems)
        if (!settled.Refused())
            problems.push_back(Shown(problem.fPath, folder) + " (" + problem.fCause + ")");
    AddPart(advice, Loaded(kNotInPlaceHead), problems, Loaded(kAndMore));
    QXDialog::AlertCritical(text.Text(), advice.Text());
}

TXString UnfinishedFiles(const SSettledWrites& unfinished, IFolderIdentifier* folder)
{
    CAlertText advice;
    const TXString more = Loaded(kAndMore);
    std::vector<TXString> waiting;
    for (const Tools::SOutputProblem& problem : unfinished.fProblems)
        waiting.push_back(Shown(problem.fPath, folder) + " (" + problem.fCause + ")");
    // What waits first, then what changed, then the journal, which only names where it lies.
    if (!JournalLeftOnly(unfinished)) AddPart(advice, Loaded(kWaitingHead), waiting, more);
    AddPart(advice, Loaded(kReplacedHead), ShownAll(unfinished.fPlaced, folder), more);
    AddPart(advice, Loaded(kRemovedByItHead), ShownAll(unfinished.fRemoved, folder), more);
    if (!unfinished.fJournal.IsEmpty())
        advice.Add(CAlertText::WithPath("\r" + Loaded(kJournalHead) + " ", unfinished.fJournal, TXString(),
                                        advice.Room()));
    return advice.Text();
}

TXString UnfinishedCounts(const TXString& format, const SSettledWrites& unfinished)
{
    // Every file in place, the journal left: nothing waits.
    if (JournalLeftOnly(unfinished))
        return Count(Loaded(kJournalLeft), unfinished.fPlaced.size() + unfinished.fRemoved.size());
    TXString text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // This format takes two unsigned values: the files placed or removed, then the number of
    // problems.
    text.Format(format.GetCharPtr(),
                static_cast<unsigned>(unfinished.fPlaced.size() + unfinished.fRemoved.size()),
                static_cast<unsigned>(unfinished.fProblems.size()));
#pragma GCC diagnostic pop
    return text;
}

bool TellUnfinished(const SSettledWrites& unfinished, IFolderIdentifier* folder, const TXString& format)
{
    // Settled writes need no alert and answer true.
    if (!unfinished.Unsettled()) return true;
    CAlertText text;
    // An empty format falls back to the loaded default.
    text.Add(UnfinishedCounts(format.IsEmpty() ? Loaded(kUnfinished) : format, unfinished));
    QXDialog::AlertCritical(text.Text(), UnfinishedFiles(unfinished, folder));
    return false;
}

bool TellLockSettled(const Tools::COutputLock& lock)
{
    // Reports the lock's settled writes, showing paths against the lock's folder.
    return TellSettled(lock.Settled(), lock.Folder());
}
} // namespace QXFC::QXUI
