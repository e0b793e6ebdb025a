/*
 * Builds the extension browser. On opening it fills four list browsers, one per extension group
 * the host keeps, with a row for each member whose interface query succeeds: the universal name in
 * column 0 and the identifier as text in column 1. A double click reads that text back from the
 * selected row, parses it into a QXIID, hands it to a fresh CExtensionPropertiesDlg through the
 * matching Set...Extension member and runs that dialog. The list control IDs are also the IDs
 * DispatchEvent switches on, so each list and its handler stay paired by that one number.
 */
#include "CShowModulesDlg.h"

#include "CExtensionPropertiesDlg.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Tools/UUID.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/QXListBrowserCtrl.h"

#include <type_traits>

namespace ShowModules
{
using namespace Quadrix::Extension;
using QXFC::QXUI::QXListBrowserCtrl;

namespace
{
constexpr short kLayout = 14001;
constexpr short kStrings = 14001;
// The four lists' control IDs in layout 14001; DispatchEvent routes events by these same values.
constexpr int32_t kMenuList = 4;
constexpr int32_t kParametricList = 15;
constexpr int32_t kToolList = 16;
constexpr int32_t kKXFunctionsList = 17;

// Loads entry `index` of string list 14001 for the column headings; kEmptyAllowed is passed, so
// the result may be empty.
TXString Str(short index)
{
    TXString text;
    text.Load(kStrings, index, kEmptyAllowed);
    return text;
}

// The universal name of the group's extension `iid`; false when it cannot be queried.
template <class I> bool UniversalName(const QXIID& iid, TXString& name)
{
    QXCOMPtr<I> extension;
    if (extension.Query(iid) != 0 || !extension) return false;
    // Only interfaces derived from IExtension have GetUniversalName; if constexpr keeps that call
    // from being compiled for any other interface, whose rows get an empty name.
    if constexpr (std::is_base_of_v<IExtension, I>)
    {
        const char* text = extension->GetUniversalName();
        // A null name from the extension is stored as empty text rather than assigned.
        name = text != nullptr ? text : "";
    }
    else
    {
        // Script-function extensions answer no name of their own on this host.
        name.Clear();
    }
    return true;
}

// Adds three headed columns, then one row per group member whose query succeeds; members that fail
// it are skipped and get no row.
template <class I> void FillList(QXListBrowserCtrl* list, const QXIID& group)
{
    list->AddColumn(Str(37), 200);
    list->AddColumn(Str(38), 300);
    list->AddColumn(Str(40), 500);
    // The count is asked again at each step: a query may register more.
    for (uint32_t i = 0; i < HX_QXGetContainerInterfacesCount(group); ++i)
    {
        const QXIID iid = HX_QXGetContainerInterface(group, i);
        // Its ToString(true) text goes into column 1, and GetUUIDFromSelectedItem parses that same
        // text back, so both ends must keep the same format.
        const QXFC::Tools::UUID uuid(iid);
        TXString name;
        if (!UniversalName<I>(iid, name)) continue;
        const int32_t row = list->AddRow(name, 0);
        // A negative row means the list added none; filling stops, and later members get no row.
        if (row < 0) break;
        // Column 1 is the only place the double-click handlers can recover which extension a row
        // stands for.
        list->GetItem(static_cast<uint32_t>(row), 1).SetItemText(uuid.ToString(true));
    }
}
} // namespace

bool CShowModulesDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayout);
}

void CShowModulesDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    // Each list is optional in the layout: a missing control just skips its group.
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kMenuList))
        FillList<IExtensionMenu>(list, GROUPID_ExtensionMenu);
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kParametricList))
        FillList<IExtensionParametric>(list, GROUPID_ExtensionParametric);
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kToolList))
        FillList<IExtensionTool>(list, GROUPID_ExtensionTool);
    if (QXListBrowserCtrl* list = GetListBrowserCtrlByID(kKXFunctionsList))
        FillList<IExtensionKXFunctions>(list, GROUPID_ExtensionKXFunctions);
}

bool CShowModulesDlg::GetUUIDFromSelectedItem(int32_t listID, QXIID& iid)
{
    QXListBrowserCtrl* list = GetListBrowserCtrlByID(listID);
    if (list == nullptr) return false;
    const int32_t row = list->GetFirstSelected();
    if (row < 0) return false;
    // Reverses FillList's step: the identifier text it wrote into column 1 is parsed back into a
    // QXIID.
    const QXFC::Tools::UUID uuid(list->GetItem(static_cast<uint32_t>(row), 1).GetItemText());
    uuid.GetUUID(iid);
    return true;
}

void CShowModulesDlg::DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    switch (controlID)
    {
    case kMenuList:
        OnMenuExtensionsListBrowser(controlID, args);
        break;
    case kParametricList:
        OnParamExtensionsListBrowser(controlID, args);
        break;
    case kToolList:
        OnToolExtensionsListBrowser(controlID, args);
        break;
    case kKXFunctionsList:
        OnKXFuncExtensionsListBrowser(controlID, args);
        break;
    default:
        break;
    }
}

namespace
{
// Shared body of the four list handlers: `set` points to one of CExtensionPropertiesDlg's
// Set...Extension members, chosen per list, and helpID is passed to RunDialogLayout. Events other
// than a double click, or a double click with no selected row, open nothing.
template <class Set>
void ShowProperties(CShowModulesDlg& dialog, int32_t listID, QXFC::QXUI::QXDialogEventArgs& args, Set set,
                    const char* helpID)
{
    if (!args.IsListBrowserDoubleClickEvent()) return;
    QXIID iid{};
    if (!dialog.GetUUIDFromSelectedItem(listID, iid)) return;
    CExtensionPropertiesDlg properties;
    (properties.*set)(iid);
    properties.RunDialogLayout(helpID);
}
} // namespace

void CShowModulesDlg::OnMenuExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    ShowProperties(*this, controlID, args, &CExtensionPropertiesDlg::SetMenuExtension,
                   "ShowModuleMenuListBrowser");
}

void CShowModulesDlg::OnParamExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    ShowProperties(*this, controlID, args, &CExtensionPropertiesDlg::SetParamExtension,
                   "ShowModuleParamListBrowser");
}

void CShowModulesDlg::OnToolExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    ShowProperties(*this, controlID, args, &CExtensionPropertiesDlg::SetToolExtension,
                   "ShowModuleToolListBrowser");
}

void CShowModulesDlg::OnKXFuncExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args)
{
    ShowProperties(*this, controlID, args, &CExtensionPropertiesDlg::SetKXFuncExtension,
                   "ShowModuleKXFuncListBrowser");
}
} // namespace ShowModules
