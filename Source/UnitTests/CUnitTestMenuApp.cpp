/*
 * Supplies the identifier and menu definition that QXExtensionOf reads from SUnitTestMenuSpec, and
 * the sink's DoInterface, which opens the unit-test dialog when the command runs.
 */
#include "CUnitTestMenuApp.h"

#include "UnitTests/UI/CUnitTestsDlg.h"

namespace UnitTestManager
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr SMenuDef kMenuDef = {0, 0, 11002, 1, 11002, 3, 11002, 15, 0, 0, nullptr};
constexpr QXIID kIID = {
    {0xcd, 0xa1, 0xf2, 0xdd, 0xa8, 0x03, 0xf1, 0x4a, 0x9d, 0xc3, 0x97, 0x37, 0x5c, 0xa2, 0x88, 0x20}};
} // namespace

const QXIID& SUnitTestMenuSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&> SUnitTestMenuSpec::Definitions()
{
    return {kMenuDef};
}

void CUnitTestMenu_EventSink::DoInterface()
{
    // Constructing it collects the registered tests.
    UI::CUnitTestsDlg dialog;
    dialog.RunDialogLayout("UnitTestMenu");
}
} // namespace UnitTestManager
