/*
 * Supplies the debug list view menu extension with its identifier and menu definition, and opens
 * its dialog when the menu command runs.
 */
#include "CExtMenuDebugListView.h"

#include "DebugListView/UI/CListViewDlg.h"

namespace DebugListView
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr QXIID kIID = {
    {0xe5, 0xe1, 0xfc, 0x95, 0xaa, 0xec, 0x99, 0x44, 0xb6, 0x71, 0x24, 0x0b, 0x9d, 0xda, 0x70, 0x73}};

constexpr SMenuDef kMenuDef = {0, 0, 24000, 1, 24000, 2, 24000, 16, 0, 0, " "};
} // namespace

const QXIID& SDebugListViewSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&> SDebugListViewSpec::Definitions()
{
    return {kMenuDef};
}

void CMenuDebugListView_EventSink::DoInterface()
{
    // The dialog object lives only for this call.
    UI::CListViewDlg browser;
    browser.RunDialogLayout("MenuDebugListView");
}
} // namespace DebugListView
