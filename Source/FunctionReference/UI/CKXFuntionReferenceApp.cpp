#include "CKXFuntionReferenceApp.h"

namespace KXFR
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr QXIID kIID = {
    {0x3d, 0x41, 0xc9, 0x99, 0x83, 0xcf, 0xd6, 0x4c, 0xbc, 0x88, 0xb5, 0xa1, 0x4e, 0x25, 0x68, 0x6a}};

constexpr SMenuDef kMenuDef = {0, 0, 11000, 1, 11000, 3, 11000, 15, 0, 0, nullptr};
} // namespace

const QXIID& SFunctionReferenceSpec::IID()
{
    return kIID;
}

std::tuple<const SMenuDef&> SFunctionReferenceSpec::Definitions()
{
    return {kMenuDef};
}
} // namespace KXFR
