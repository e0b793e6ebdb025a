#include "CSDKFuntionReferenceApp.h"

#include "SDKFunctionReference/Data/CSDKFileAnalyser.h"
#include "SDKFunctionReference/UI/SDKClassDlg.h"

#include "Framework/Base/FileChooserResult.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/AlertText.h"

namespace SDKFR
{
using namespace QXFC::PluginSupport;
using Quadrix::Filing::IFileChooserDialog;
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IFolderIdentifier;

namespace
{
constexpr SMenuDef kMenuDef = {0, 0, 11004, 1, 11004, 3, 11004, 15, 0, 0, nullptr};
constexpr QXIID kIID = {
    {0x4a, 0xb9, 0x88, 0x75, 0x2a, 0x73, 0xfa, 0x4f, 0xb9, 0x29, 0x23, 0xe3, 0xc9, 0x37, 0x87, 0x2f}};
// Where the SDK's interface headers lie, relative to the application's folder.
constexpr const char* kInterfacesFolder = "../../../Source/SDKLib/Include/Interfaces/Quadrix";
} // namespace

const QXIID& SSDKFunctionReferenceSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&> SSDKFunctionReferenceSpec::Definitions()
{
    return {kMenuDef};
}

void CSDKFuntionReference_EventSink::DoInterface()
{
    QXCOMPtr<IFileChooserDialog> chooser;
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return;
    QXCOMPtr<IFolderIdentifier> folder;
    // A host without the folder proposes none.
    if (folder.Query(Quadrix::Filing::IID_FolderIdentifier) == 0 &&
        folder->SetRelativeToHostFolder(Quadrix::Filing::kFolderApplication, false, kInterfacesFolder) != 0)
        folder = nullptr;
    chooser->SetTitle("Choose QXCOM interface .h file");
    if (folder) chooser->SetDefaultFolder(folder);
    chooser->SetProposedFileName("ISDK.h");
    chooser->AddFileType("h", "C++ definition file");
    chooser->PrepareDialog();
    if (chooser->RunOpenDialog() != 0) return;
    const QXCOMPtr<IFileIdentifier> file = QXFC::SelectedFile(*chooser);
    if (!file) return;

    Data::CSDKDefinition definition;
    Data::CSDKFileAnalyser analyser(file, definition);
    if (!analyser.Analyse()) return;
    // What the analysis passed over for a macro from outside the header is said, not left silent.
    if (const std::vector<TXString> notes = analyser.GetNotes(); !notes.empty())
    {
        // One note a line, as many whole as the alert holds, then how many more.
        TXString text;
        text.Format("%zu parts of the header were passed over; the compiler may see more.", notes.size());
        QXFC::QXUI::CAlertText advice;
        advice.AddList(TXString(), notes, "\n", "and %u more");
        QXFC::SDK().AlertInform(text, advice.Text(), false, "", "", "");
    }
    if (definition.GetClassesCount() == 0)
    {
        QXFC::SDK().AlertInform("There are no classes defined in the header file.", "", false, "", "", "");
        return;
    }
    UI::SDKClassDlg dialog(&definition, 0);
    dialog.RunDialogLayout("SDKFunctionReference");
}
} // namespace SDKFR
