#include "CExtMenuDBMenu.h"

namespace DialogBuilder
{
namespace
{
constexpr QXIID kIID = {{0x0d, 0x78, 0x55, 0x6d, 0x56, 0x82, 0x5b, 0x4d, 0x8f, 0x42, 0x12, 0x6d, 0x6e, 0xcf, 0x66, 0x2c}};
}

CExtMenuDBMenu::CExtMenuDBMenu(CallBackBlock* cbp) : QXExtensionMenu(cbp) {}

CExtMenuDBMenu::~CExtMenuDBMenu() = default;

const QXIID& CExtMenuDBMenu::_GetIID()
{
    return kIID;
}
} // namespace DialogBuilder
