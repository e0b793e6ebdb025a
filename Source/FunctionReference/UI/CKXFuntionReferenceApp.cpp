#include "CKXFuntionReferenceApp.h"

#include "CKXFRDlg.h"

#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CommandIdentity.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/UI/QXDialog.h"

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
    kTranslationsNotSaved = 27,
};

// "FILE, line N: REASON" (the line only where there is one).
TXString Where(const TXString& file, int32_t line, const TXString& reason)
{
    TXString text(file);
    if (line > 0)
    {
        TXString at;
        at.Format(", line %d", line);
        text << at;
    }
    text << ": " << reason;
    return text;
}
// One alert naming every file of the problems, each on a line of its own.
void AlertProblems(short text, const std::vector<Data::SLocaleFileProblem>& problems)
{
    if (problems.empty()) return;
    TXString advice;
    for (const Data::SLocaleFileProblem& problem : problems)
    {
        if (advice.GetLength() != 0) advice << "\r";
        advice << Where(problem.fPath, problem.fLine, problem.fReason);
    }
    QXFC::QXUI::QXDialog::AlertCritical(Str(text), advice);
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
    IFileIdentifier* raw = nullptr;
    if (chooser->GetSelectedFile(0, &raw) != 0 || raw == nullptr) return false;
    provider.SetFileID(raw);
    raw->Release();
    return true;
}

void CKXFuntionReference_EventSink::DoInterface()
{
    QXCOMPtr<Quadrix::UI::IInfoBar> infoBar;
    infoBar.Query(Quadrix::UI::IID_InfoBar);
    Data::CItemsProvider provider;
    Data::CLocalesManager& locales = provider.GetLocalesManager();
    if (!LoadUserKestrinReferenceFile(provider)) return;
    if (!provider.Validate(infoBar, true) || !provider.Load(infoBar))
    {
        // The advice says which file could not be read and why.
        const Data::SReadError& error = provider.GetReadError();
        QXFC::QXUI::QXDialog::AlertCritical(Str(52), Where(error.fFile, error.fLine, error.fReason));
        return;
    }
    IFolderIdentifier* rawFolder = nullptr;
    QXCOMPtr<IFolderIdentifier> folder;
    if (provider.GetFileID() && provider.GetFileID()->GetFolder(&rawFolder) == 0 && rawFolder != nullptr)
    {
        folder = rawFolder;
        rawFolder->Release();
    }
    locales.LoadLocales(folder);
    AlertProblems(kTranslationsNotRead, locales.GetLoadProblems());
    UI::CKXFRDlg editor(provider);
    if (editor.RunDialogLayout(TXString("KXFunctionReference")) != 1) return;
    AlertProblems(kTranslationsNotSaved, locales.SaveLocales(folder));
}
} // namespace KXFR
