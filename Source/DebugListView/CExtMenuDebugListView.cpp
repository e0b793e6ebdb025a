#include "CExtMenuDebugListView.h"

namespace DebugListView
{
namespace
{
constexpr QXIID kIID = {{0xe5, 0xe1, 0xfc, 0x95, 0xaa, 0xec, 0x99, 0x44, 0xb6, 0x71, 0x24, 0x0b, 0x9d, 0xda, 0x70, 0x73}};
}

CExtMenuDebugListView::CExtMenuDebugListView(CallBackBlock* cbp) : QXExtensionMenu(cbp) {}

CExtMenuDebugListView::~CExtMenuDebugListView() = default;

const QXIID& CExtMenuDebugListView::_GetIID()
{
    return kIID;
}
} // namespace DebugListView
