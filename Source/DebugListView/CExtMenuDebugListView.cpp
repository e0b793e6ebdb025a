#include "CExtMenuDebugListView.h"

#include "Framework/Host/UniversalName.h"

namespace DebugListView
{
namespace
{
using namespace QXFC::PluginSupport;

constexpr QXIID kIID = {
    {0xe5, 0xe1, 0xfc, 0x95, 0xaa, 0xec, 0x99, 0x44, 0xb6, 0x71, 0x24, 0x0b, 0x9d, 0xda, 0x70, 0x73}};

constexpr SMenuDef kMenuDef = {0, 0, 24000, 1, 24000, 2, 0, 0, 0, 0, " "};
} // namespace

CExtMenuDebugListView::CExtMenuDebugListView(CallBackBlock* cbp) : QXExtensionMenu(cbp, kMenuDef)
{
}

CExtMenuDebugListView::~CExtMenuDebugListView() = default;

const QXIID& CExtMenuDebugListView::_GetIID()
{
    return kIID;
}

const char* CExtMenuDebugListView::GetUniversalName()
{
    return MakeUniversalName(mName, "DebugListViewEx");
}

Quadrix::Extension::ILegacyEventSink* CExtMenuDebugListView::CreateLegacyEventSink(IQXUnknown* parent)
{
    // The drawing-tree browser comes with the debug list view.
    return new QXMenu_EventSink(parent);
}
} // namespace DebugListView
