#include "CKXFuntionReferenceApp.h"

#include "CKXFRDlg.h"
#include "DatabaseSaveAlerts.h"
#include "FolderSettling.h"
#include "RespelledNotice.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CommandIdentity.h"

#include "Framework/Base/FileChooserResult.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/OutputSet.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/SettledWrites.h"

namespace KXFR
{
using namespace QXFC::PluginSupport;
using Quadrix::Filing::IFileChooserDialog;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;

namespace
{
constexpr SMenuDef kMenuDef = {0, 0, 11000, 1, 11000, 3, 11000, 15, 0, 0, nullptr};
constexpr short kStrings = 11001;

TXString Str(short index)
{
    TXString text;
    text.Load(kStrings, index, kEmptyAllowed);
    return text;
}

enum : short
{
    kTranslationsNotRead = 65,
    kTranslationNotRead = 94,
    kTranslationsNotSaved = 27,
    kTranslationNotSaved = 93,
    kTranslationsNotKept = 67,
    kTranslationNotKept = 95,
    kDatabaseNotSaved = 70,
    kDatabaseNotSavedFiles = 96,
    kSaveButton = 75,
    kDontSaveButton = 76,
    kSavedInPart = 119,
};

Data::SLocaleFileProblem FileProblem(const TXString& file, int32_t line, const TXString& reason)
{
    Data::SLocaleFileProblem problem;
    problem.fPath = file;
    problem.fLine = line;
    problem.fReason = reason;
    return problem;
}

// The text of `one` for a single file, else of `many` with the count.
TXString CountedFiles(short one, short many, std::size_t count)
{
    if (count == 1) return Str(one);
    TXString text;
    text.Format(kStrings, many, static_cast<unsigned>(count));
    return text;
}

// The database and the translations the user changed, written as one set: all or nothing.
void SaveDatabaseAndTranslations(Data::CItemsProvider& provider, IFolderIdentifier* folder,
                                 Quadrix::UI::IInfoBar* infoBar, const QXFC::Tools::CFileStamps& read,
                                 const Data::SDatabaseChanges& changes)
{
    QXFC::Tools::COutputLock lock;
    const UI::ESaveLock locked = UI::LockForSaving(lock, read, provider, folder, changes, true);
    if (locked == UI::ESaveLock::kRefused) return;
    if (locked == UI::ESaveLock::kNotTaken)
    {
        const QXFC::Tools::SOutputProblem& problem = lock.Problem();
        QXFC::QXUI::QXDialog::AlertCritical(
            Str(kDatabaseNotSaved), UI::FileProblemLines({FileProblem(problem.fPath, 0, problem.fCause)}));
        return;
    }
    // Put in place under the lock the check was made under: the commit settles nothing of its own there.
    QXFC::Tools::COutputSet set(lock);
    // Validated first: a language that cannot be written keeps the database from being written too.
    std::vector<Data::SLocaleFileProblem> problems = provider.GetLocalesManager().SaveLocales(folder, set);
    if (problems.empty() && !provider.SaveWith(set, infoBar))
    {
        const Data::SReadError& error = provider.GetWriteError();
        problems.push_back(FileProblem(error.fFile, error.fLine, error.fReason));
    }
    if (problems.empty())
    {
        if (set.Commit())
        {
            provider.SavedWithSet();
            return;
        }
        // Stopped midway: the files replaced and those that wait are told; the next opening finishes it.
        if (!QXFC::QXUI::TellUnfinished(set.Unfinished(), folder, Str(kSavedInPart))) return;
        for (const QXFC::Tools::SOutputProblem& problem : set.Problems())
            problems.push_back(FileProblem(problem.fPath, 0, problem.fCause));
    }
    QXFC::QXUI::QXDialog::AlertCritical(
        CountedFiles(kDatabaseNotSaved, kDatabaseNotSavedFiles, problems.size()),
        UI::FileProblemLines(problems));
}

// One alert counting the files of the problems `which` picks, then naming them.
template <class Which>
void AlertProblems(short one, short many, const std::vector<Data::SLocaleFileProblem>& all, Which which,
                   bool critical = true)
{
    std::vector<Data::SLocaleFileProblem> problems;
    for (const Data::SLocaleFileProblem& problem : all)
        if (which(problem)) problems.push_back(problem);
    if (problems.empty()) return;
    const TXString text = CountedFiles(one, many, problems.size());
    if (critical)
        QXFC::QXUI::QXDialog::AlertCritical(text, UI::FileProblemLines(problems));
    else
        QXFC::QXUI::QXDialog::AlertInform(text, UI::FileProblemLines(problems), false);
}

bool Any(const Data::SLocaleFileProblem&)
{
    return true;
}
} // namespace

const QXIID& SFunctionReferenceSpec::IID()
{
    return kFunctionReferenceCommandIID;
}

std::tuple<const SMenuDef&> SFunctionReferenceSpec::Definitions()
{
    return {kMenuDef};
}

bool CKXFuntionReference_EventSink::LoadUserKestrinReferenceFile(Data::CItemsProvider& provider)
{
    QXCOMPtr<IFileChooserDialog> chooser;
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return false;
    chooser->SetTitle(Str(50).GetCharPtr());
    chooser->SetProposedFileName("Kestrin Reference.xml");
    chooser->AddFileType("xml", Str(51).GetCharPtr());
    chooser->PrepareDialog();
    if (chooser->RunOpenDialog() != 0) return false;
    const QXCOMPtr<IFileIdentifier> file = QXFC::SelectedFile(*chooser);
    if (!file) return false;
    provider.SetFileID(file);
    return true;
}

void CKXFuntionReference_EventSink::DoInterface()
{
    QXCOMPtr<Quadrix::UI::IInfoBar> infoBar;
    infoBar.Query(Quadrix::UI::IID_InfoBar);
    Data::CItemsProvider provider;
    Data::CLocalesManager& locales = provider.GetLocalesManager();
    if (!LoadUserKestrinReferenceFile(provider)) return;
    IFolderIdentifier* rawFolder = nullptr;
    QXCOMPtr<IFolderIdentifier> folder;
    if (provider.GetFileID() && provider.GetFileID()->GetFolder(&rawFolder) == 0 && rawFolder != nullptr)
    {
        folder = rawFolder;
        rawFolder->Release();
    }
    // Read under the folder's lock, after a save interrupted there was settled.
    QXFC::Tools::COutputLock lock;
    if (!UI::LockForReading(lock, folder, provider.GetFileID().Get())) return;
    if (!provider.Validate(infoBar, true) || !provider.Load(infoBar))
    {
        // The advice says which file could not be read and why.
        const Data::SReadError& error = provider.GetReadError();
        QXFC::QXUI::QXDialog::AlertCritical(Str(52),
                                            UI::FittedFileProblem(error.fFile, error.fLine, error.fReason));
        return;
    }
    // Items are matched to the entries by the names as the reader cleans them.
    locales.LoadLocales(folder, provider.TranslationEntries());
    // A save writes nothing over a file another save changed since.
    const QXFC::Tools::CFileStamps read = UI::StampRead(folder, provider.GetFileID().Get());
    lock.Release();
    const auto notKept = [](const Data::SLocaleFileProblem& problem)
    { return problem.fKind == Data::SLocaleFileProblem::kNotKept; };
    AlertProblems(kTranslationNotRead, kTranslationsNotRead, locales.GetLoadProblems(),
                  [&](const Data::SLocaleFileProblem& problem) { return !notKept(problem); });
    // Read, but a save would leave parts out: the user hears it before editing.
    AlertProblems(kTranslationNotKept, kTranslationsNotKept, locales.GetLoadProblems(), notKept, false);
    UI::RespelledFiles respelled;
    for (const auto& [locale, record] : locales.GetLocales())
        if (!record.fRespelled.empty()) respelled.emplace_back(record.fFilePath, record.fRespelled);
    UI::TellRespelled(respelled);
    UI::CKXFRDlg editor(provider);
    if (editor.RunDialogLayout(TXString("KXFunctionReference")) != 1) return;
    const Data::SDatabaseChanges changes = provider.DatabaseChanges();
    if (changes.Any())
    {
        // What a save leaves out of the file or writes otherwise is told before the user answers.
        const UI::SAlertTexts asked = UI::SaveDatabaseQuestion(changes, provider.PartsLeftOutBySave());
        const TXString none;
        if (QXFC::QXUI::QXDialog::AlertQuestion(asked.fText, asked.fAdvice, QXFC::QXUI::eDialogButtonOK,
                                                Str(kSaveButton), Str(kDontSaveButton), none,
                                                none) == QXFC::QXUI::eDialogButtonOK)
        {
            SaveDatabaseAndTranslations(provider, folder, infoBar, read, changes);
            return;
        }
        // The translations follow the file: none is left under a name it lacks.
        provider.KeepTranslationsToTheFile(changes);
        const UI::SAlertTexts notKept = UI::DatabaseNotKeptNotice(changes);
        QXFC::QXUI::QXDialog::AlertInform(notKept.fText, notKept.fAdvice, false);
    }
    // Nothing to write takes no lock: there is nothing a settled save could clash with.
    if (!locales.AnyToSave() || UI::LockForSaving(lock, read, provider, folder, Data::SDatabaseChanges(),
                                                  false) == UI::ESaveLock::kRefused)
        return;
    // A lock not taken writes nothing: each file is named with why.
    AlertProblems(kTranslationNotSaved, kTranslationsNotSaved, locales.SaveLocales(folder, &lock), Any);
}
} // namespace KXFR
