#include "CKXFuntionReferenceApp.h"

namespace KXFR
{
namespace
{
constexpr QXIID kIID = {{0x3d, 0x41, 0xc9, 0x99, 0x83, 0xcf, 0xd6, 0x4c, 0xbc, 0x88, 0xb5, 0xa1, 0x4e, 0x25, 0x68, 0x6a}};
}

CKXFuntionReferenceApp::CKXFuntionReferenceApp(CallBackBlock* cbp) : QXExtensionMenu(cbp) {}

CKXFuntionReferenceApp::~CKXFuntionReferenceApp() = default;

const QXIID& CKXFuntionReferenceApp::_GetIID()
{
    return kIID;
}
} // namespace KXFR
