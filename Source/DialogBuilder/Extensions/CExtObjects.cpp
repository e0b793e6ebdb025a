#include "CExtObjects.h"

#include "Framework/Host/UniversalName.h"

namespace DialogBuilder
{
namespace
{
using namespace QXFC::PluginSupport;

constexpr QXIID kControlIID = {
    {0x95, 0x9d, 0x0b, 0x22, 0xba, 0x16, 0xd4, 0x44, 0x85, 0x70, 0xb4, 0xda, 0xf4, 0x83, 0x13, 0x00}};
constexpr QXIID kLinkIID = {
    {0x3e, 0xab, 0x35, 0x29, 0xcd, 0x30, 0x2b, 0x42, 0xa0, 0x8e, 0xaf, 0x76, 0xf3, 0x20, 0x5f, 0x84}};

// The control's parameters and choices are the dialog builder model's; they come with it.
constexpr SParametricDef kControlDef = {13000, 1, 0, true, true, false, false, false, false};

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

CExtObjDBControl::CExtObjDBControl(CallBackBlock* cbp)
    : QXExtensionParametric(cbp, kControlDef, nullptr, nullptr)
{
}

CExtObjDBControl::~CExtObjDBControl() = default;

const QXIID& CExtObjDBControl::_GetIID()
{
    return kControlIID;
}

const char* CExtObjDBControl::GetUniversalName()
{
    return MakeUniversalName(mName, "DialogBuilderControl");
}

Quadrix::Extension::ILegacyEventSink* CExtObjDBControl::CreateLegacyEventSink(IQXUnknown* parent)
{
    // Regenerating a control comes with the dialog builder model.
    return new QXParametric_EventSink(parent);
}

CExtObjLink::CExtObjLink(CallBackBlock* cbp) : QXExtensionParametric(cbp, kLinkDef, kLinkParams, nullptr)
{
}

CExtObjLink::~CExtObjLink() = default;

const QXIID& CExtObjLink::_GetIID()
{
    return kLinkIID;
}

const char* CExtObjLink::GetUniversalName()
{
    return MakeUniversalName(mName, "Dialog Builder Link");
}

Quadrix::Extension::ILegacyEventSink* CExtObjLink::CreateLegacyEventSink(IQXUnknown* parent)
{
    // Drawing the connector comes with the dialog builder's link.
    return new QXParametric_EventSink(parent);
}
} // namespace DialogBuilder
