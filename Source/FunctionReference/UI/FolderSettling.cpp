#include "FolderSettling.h"

#include "DatabaseSaveAlerts.h"
#include "UIStrings.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CLocalesManager.h"

#include "Framework/UI/AlertText.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/SettledWrites.h"

#include <chrono>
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
    kSettledFinished = 86,
    kSettledUndone = 87,
    kSettledSaveRefused = 91,
    kSettlingImpossible = 92,
};

TXString SettlingCount(short index, std::size_t count)
{
    TXString text;
    text.Format(kSettlingStrings, index, static_cast<unsigned>(count));
    return text;
}

// The shared alerts in the editor's words: the folder is the database's.
QXFC::QXUI::SSettlingTexts DatabaseTexts()
{
    QXFC::QXUI::SSettlingTexts texts = QXFC::QXUI::SSettlingTexts::Standard();
    texts.fFinished = LoadString(kSettlingStrings, kSettledFinished);
    texts.fUndone = LoadString(kSettlingStrings, kSettledUndone);
    return texts;
}

// Another session holds the lock only while it reads the folder or puts a save
// in place: the command waits that long, but not for one that keeps it.
bool TakeWaiting(QXFC::Tools::COutputLock& lock, IFolderIdentifier* folder, IFileIdentifier* database,
                 std::chrono::milliseconds patience = kLockPatience)
{
    constexpr auto kPoll = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!lock.Take(folder, database))
    {
        if (!lock.Busy() || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}
} // namespace

bool LockForReading(QXFC::Tools::COutputLock& lock, IFolderIdentifier* folder, IFileIdentifier* database)
{
    if (folder == nullptr) return true;
    if (TakeWaiting(lock, folder, database))
    {
        QXFC::QXUI::TellSettled(lock.Settled(), folder, DatabaseTexts());
        return true;
    }
    if (lock.Settled().Unsettled())
    {
        QXFC::QXUI::AlertUnsettled(lock.Settled(), folder);
        return false;
    }
    const TXString journal = QXFC::Tools::InterruptedJournal(folder);
    if (!lock.Busy() && journal.IsEmpty()) return true;
    const TXString advice =
        lock.Busy() ? FittedFileProblem(lock.Problem().fPath, 0, lock.Problem().fCause)
                    : FittedFileProblem(journal, 0, LoadString(kSettlingStrings, kSettlingImpossible));
    QXFC::QXUI::QXDialog::AlertCritical(LoadString(kSettlingStrings, kSettlingNotRead), advice);
    return false;
}

QXFC::Tools::CFileStamps StampRead(IFolderIdentifier* folder, IFileIdentifier* database)
{
    QXFC::Tools::CFileStamps read;
    read.Take(database);
    read.TakeFolder(folder, Data::CLocalesManager::IsLocaleFileName);
    return read;
}

namespace
{
// What the refusals say this session does not keep.
std::vector<Data::SLocaleChanges> TranslationsNotKept(const Data::CItemsProvider& provider,
                                                      const Data::SDatabaseChanges& changes,
                                                      bool withDatabase)
{
    return provider.GetLocalesManager().ChangesToSave(
        withDatabase ? changes.fRenamed : std::vector<std::pair<TXString, TXString>>());
}

// Under the lock: false, after the refusal (the lock let go), when a file this
// save depends on is not as the read stamped it.
bool UnchangedSinceRead(QXFC::Tools::COutputLock& lock, const QXFC::Tools::CFileStamps& read,
                        Data::CItemsProvider& provider, IFolderIdentifier* folder,
                        const Data::SDatabaseChanges& changes, bool withDatabase)
{
    const Data::CLocalesManager& locales = provider.GetLocalesManager();
    std::vector<TXString> files = locales.SaveTargets(folder, withDatabase);
    files.insert(files.begin(), QXFC::Tools::OutputPath(provider.GetFileID().Get()));
    if (withDatabase && !changes.fRenamed.empty())
    {
        // A translation file this save does not write may hold a text under a
        // name it renames, given since the read: saved, the text would be under
        // a name the database no longer has, and shown nowhere.
        QXFC::Tools::CFileStamps now;
        now.TakeFolder(folder, Data::CLocalesManager::IsLocaleFileName);
        for (const std::vector<TXString>& more : {read.Paths(), now.Paths()})
            files.insert(files.end(), more.begin(), more.end());
    }
    const std::vector<TXString> changed = read.Changed(files);
    if (changed.empty()) return true;
    lock.Release();
    const SAlertTexts alert =
        ChangedSinceReadAlert(changed, withDatabase ? changes : Data::SDatabaseChanges(),
                              TranslationsNotKept(provider, changes, withDatabase));
    QXFC::QXUI::QXDialog::AlertCritical(alert.fText, alert.fAdvice);
    return false;
}
} // namespace

ESaveLock LockForSaving(QXFC::Tools::COutputLock& lock, const QXFC::Tools::CFileStamps& read,
                        Data::CItemsProvider& provider, IFolderIdentifier* folder,
                        const Data::SDatabaseChanges& changes, bool withDatabase,
                        std::chrono::milliseconds patience)
{
    if (!TakeWaiting(lock, folder, provider.GetFileID().Get(), patience))
    {
        // Nothing is written over an interrupted save that stays unfinished.
        if (lock.Settled().Unsettled())
        {
            QXFC::QXUI::AlertUnsettled(lock.Settled(), folder);
            return ESaveLock::kRefused;
        }
        if (!lock.Busy()) return ESaveLock::kNotTaken;
        // Taken later, the lock would settle whatever the other session left
        // under a check made before it: nothing is written without it.
        const SAlertTexts alert = LockNotTakenAlert(
            lock.Problem().fPath,
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(patience).count()),
            withDatabase ? changes : Data::SDatabaseChanges(),
            TranslationsNotKept(provider, changes, withDatabase));
        QXFC::QXUI::QXDialog::AlertCritical(alert.fText, alert.fAdvice);
        return ESaveLock::kRefused;
    }
    const SSettledWrites& settled = lock.Settled();
    if (settled.Finished())
    {
        lock.Release();
        QXFC::QXUI::CAlertText text;
        text.Add(SettlingCount(kSettledSaveRefused, settled.fPlaced.size() + settled.fRemoved.size()));
        QXFC::QXUI::QXDialog::AlertCritical(text.Text(),
                                            QXFC::QXUI::SettledFiles(settled, folder, DatabaseTexts()));
        return ESaveLock::kRefused;
    }
    QXFC::QXUI::TellSettled(settled, folder, DatabaseTexts());
    return UnchangedSinceRead(lock, read, provider, folder, changes, withDatabase) ? ESaveLock::kHeld
                                                                                   : ESaveLock::kRefused;
}
} // namespace KXFR::UI
