#include "CExtObjects.h"

namespace DialogBuilder
{
namespace
{
constexpr QXIID kControlIID = {
    {0x95, 0x9d, 0x0b, 0x22, 0xba, 0x16, 0xd4, 0x44, 0x85, 0x70, 0xb4, 0xda, 0xf4, 0x83, 0x13, 0x00}};
constexpr QXIID kLinkIID = {
    {0x3e, 0xab, 0x35, 0x29, 0xcd, 0x30, 0x2b, 0x42, 0xa0, 0x8e, 0xaf, 0x76, 0xf3, 0x20, 0x5f, 0x84}};
} // namespace

CExtObjDBControl::CExtObjDBControl(CallBackBlock* cbp) : QXExtensionParametric(cbp) {}
CExtObjDBControl::~CExtObjDBControl() = default;
const QXIID& CExtObjDBControl::_GetIID()
{
    return kControlIID;
}

CExtObjLink::CExtObjLink(CallBackBlock* cbp) : QXExtensionParametric(cbp) {}
CExtObjLink::~CExtObjLink() = default;
const QXIID& CExtObjLink::_GetIID()
{
    return kLinkIID;
}
} // namespace DialogBuilder
