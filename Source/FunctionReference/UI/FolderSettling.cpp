#include "FolderSettling.h"

#include "UIStrings.h"

#include "FunctionReference/Data/CLocalesManager.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/QXDialog.h"

#include <chrono>
#include <string_view>
#include <thread>

namespace KXFR::UI
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;
using QXFC::Tools::SSettledWrites;

namespace
{
constexpr short kSettlingStrings = 11001;
enum : short
{
    kSettlingNotRead = 52,
    kSettlingAndMore = 82,
    kSettledFinished = 86,
    kSettledUndone = 87,
    kSettledFinishedHead = 88,
    kSettledRemovedHead = 89,
    kSettledUndoneHead = 90,
    kSettledSaveRefused = 91,
    kSettlingImpossible = 92,
};

TXString SettlingCount(short index, std::size_t count)
{
    TXString text;
    text.Format(kSettlingStrings, index, static_cast<unsigned>(count));
    return text;
}

// A file of the database's folder by its name, any other by its full path.
std::vector<TXString> ShownInFolder(const std::vector<TXString>& paths, IFolderIdentifier* folder)
{
    TXString prefix;
    TXStringOut out(prefix);
    if (folder == nullptr || folder->GetFullPath(out) != 0) prefix.Clear();
    if (!prefix.IsEmpty() && prefix[prefix.GetLength() - 1] != '/') prefix << '/';
    std::vector<TXString> shown;
    for (const TXString& path : paths)
    {
        const bool inside = !prefix.IsEmpty() && path.GetLength() > prefix.GetLength() &&
                            std::string_view(path.GetCharPtr(), prefix.GetLength()) == prefix.GetCharPtr();
        TXString name;
        if (inside)
            name.SetEqual(path.GetCharPtr() + prefix.GetLength(), path.GetLength() - prefix.GetLength());
        shown.push_back(inside ? name : path);
    }
    return shown;
}

// The files the sweep finished, removed and left as they were, one part a line.
TXString SettledFiles(const SSettledWrites& settled, IFolderIdentifier* folder)
{
    QXFC::QXUI::CAlertText advice;
    const TXString more = LoadString(kSettlingStrings, kSettlingAndMore);
    const auto part = [&](short head, const std::vector<TXString>& paths)
    {
        if (paths.empty()) return;
        TXString said;
        if (!advice.Text().IsEmpty()) said << "\r";
        said << LoadString(kSettlingStrings, head) << " ";
        advice.AddList(said, ShownInFolder(paths, folder), ", ", more.GetCharPtr());
    };
    part(kSettledFinishedHead, settled.fPlaced);
    part(kSettledRemovedHead, settled.fRemoved);
    part(kSettledUndoneHead, settled.fUndone);
    return advice.Text();
}

// Another session holds the lock only while it reads the folder or puts a save
// in place: the command waits that long, but not for one that keeps it.
bool TakeWaiting(QXFC::Tools::COutputLock& lock, IFolderIdentifier* folder, IFileIdentifier* database)
{
    constexpr auto kPatience = std::chrono::seconds(20);
    constexpr auto kPoll = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!lock.Take(folder, database))
    {
        if (!lock.Busy() || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

void TellSettled(const SSettledWrites& settled, IFolderIdentifier* folder)
{
    if (!settled.Any()) return;
    QXFC::QXUI::CAlertText text;
    if (settled.Finished())
        text.Add(SettlingCount(kSettledFinished, settled.fPlaced.size() + settled.fRemoved.size()));
    if (!settled.fScratch.empty())
    {
        if (!text.Text().IsEmpty()) text.Add(" ");
        text.Add(SettlingCount(kSettledUndone, settled.fScratch.size()));
    }
    QXFC::QXUI::QXDialog::AlertInform(text.Text(), SettledFiles(settled, folder), false);
}
} // namespace

bool LockForReading(QXFC::Tools::COutputLock& lock, IFolderIdentifier* folder, IFileIdentifier* database)
{
    if (folder == nullptr) return true;
    if (TakeWaiting(lock, folder, database))
    {
        TellSettled(lock.Settled(), folder);
        return true;
    }
    const TXString journal = QXFC::Tools::InterruptedJournal(folder);
    if (!lock.Busy() && journal.IsEmpty()) return true;
    const TXString advice =
        lock.Busy()
            ? Data::DescribeFileProblem(lock.Problem().fPath, 0, lock.Problem().fCause)
            : Data::DescribeFileProblem(journal, 0, LoadString(kSettlingStrings, kSettlingImpossible));
    QXFC::QXUI::QXDialog::AlertCritical(LoadString(kSettlingStrings, kSettlingNotRead), advice);
    return false;
}

bool LockForSaving(QXFC::Tools::COutputLock& lock, IFolderIdentifier* folder, IFileIdentifier* database)
{
    if (folder == nullptr || !TakeWaiting(lock, folder, database)) return true;
    const SSettledWrites& settled = lock.Settled();
    if (!settled.Finished())
    {
        TellSettled(settled, folder);
        return true;
    }
    lock.Release();
    QXFC::QXUI::CAlertText text;
    text.Add(SettlingCount(kSettledSaveRefused, settled.fPlaced.size() + settled.fRemoved.size()));
    QXFC::QXUI::QXDialog::AlertCritical(text.Text(), SettledFiles(settled, folder));
    return false;
}
} // namespace KXFR::UI
