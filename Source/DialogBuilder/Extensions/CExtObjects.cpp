#include "CExtObjects.h"

#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/DBControlObj.h"

namespace DialogBuilder
{
using namespace QXFC::PluginSupport;

namespace
{

constexpr QXIID kControlIID = {
    {0x95, 0x9d, 0x0b, 0x22, 0xba, 0x16, 0xd4, 0x44, 0x85, 0x70, 0xb4, 0xda, 0xf4, 0x83, 0x13, 0x00}};
constexpr QXIID kLinkIID = {
    {0x3e, 0xab, 0x35, 0x29, 0xcd, 0x30, 0x2b, 0x42, 0xa0, 0x8e, 0xaf, 0x76, 0xf3, 0x20, 0x5f, 0x84}};

constexpr short kLinkNames = 13151;
constexpr EFieldStyle kTextStyle = 4;
constexpr EFieldStyle kIntegerStyle = 1;

constexpr SParametricDef kLinkDef = {13150, 1, 10, false, false, false, false, false, false};
constexpr SParametricParamDef kLinkParams[] = {
    {"ParentObj", kLinkNames, 1, "", "", kTextStyle, 0},
    {"RelatedObj", kLinkNames, 2, "", "", kTextStyle, 0},
    {"ParentMode", kLinkNames, 3, "0", "0", kIntegerStyle, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
} // namespace

int32_t CDBControlSink::Recalculate()
{
    Controls::CDBControlObj control(GetCurrentObject());
    control.Init();
    // A kind no definition serves draws nothing.
    if (control.DrawObject()) control.SaveParameters();
    return 0;
}

const QXIID& SDBControlSpec::IID()
{
    return kControlIID;
}

ParametricDefinitions SDBControlSpec::Definitions()
{
    return {ControlTypeDef(), ControlParams(), ControlChoices()};
}

const QXIID& SDBLinkSpec::IID()
{
    return kLinkIID;
}

ParametricDefinitions SDBLinkSpec::Definitions()
{
    return {kLinkDef, kLinkParams, nullptr};
}
} // namespace DialogBuilder
