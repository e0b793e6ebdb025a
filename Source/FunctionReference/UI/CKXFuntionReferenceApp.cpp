#include "CKXFuntionReferenceApp.h"

#include "FunctionReference/Data/CommandIdentity.h"

namespace KXFR
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr SMenuDef kMenuDef = {0, 0, 11000, 1, 11000, 3, 11000, 15, 0, 0, nullptr};
} // namespace

const QXIID& SFunctionReferenceSpec::IID()
{
    return kFunctionReferenceCommandIID;
}

std::tuple<const SMenuDef&> SFunctionReferenceSpec::Definitions()
{
    return {kMenuDef};
}
} // namespace KXFR
