/*
 * Defines the menu command that opens the extension lister: its menu definition, its interface ID
 * and its event sink. The sink's DoInterface runs the modules dialog from the "MenuShowModules"
 * layout.
 */
#include "CExtMenuShowModules.h"

#include "ShowModules/UI/CShowModulesDlg.h"

namespace ShowModules
{
using namespace QXFC::PluginSupport;

const SMenuDef gMenuDef = {0, 0, 14000, 1, 14000, 2, 14000, 16, 0, 0, nullptr};

namespace
{
constexpr QXIID kIID = {
    {0x8a, 0xae, 0x3b, 0xc6, 0xee, 0x71, 0xe3, 0x4f, 0xb2, 0x69, 0x32, 0xbe, 0x86, 0x02, 0x17, 0x32}};
} // namespace

const QXIID& SShowModulesSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&> SShowModulesSpec::Definitions()
{
    return {gMenuDef};
}

void CMenuShowModules_EventSink::DoInterface()
{
    CShowModulesDlg dialog;
    dialog.RunDialogLayout("MenuShowModules");
}
} // namespace ShowModules
