/*
 * Fills two maps from HostNodeTypes.def in the singleton's constructor, one keyed by code and one
 * by name. A failed lookup gives empty text or 0.
 */
#include "CUtils.h"

namespace DebugListView::Data
{
CUtils& CUtils::Instance()
{
    static CUtils utils;
    return utils;
}

CUtils::CUtils()
{
// Each entry goes into both maps. Because emplace keeps the first entry, a repeated code or name
// keeps its first mapping.
#define HOST_NODE_TYPE(code, name)                                                                           \
    fNames.emplace(static_cast<short>(code), TXString(#name));                                               \
    fCodes.emplace(TXString(#name), static_cast<short>(code));
#include "HostNodeTypes.def"
}

CUtils::~CUtils() = default;

TXString CUtils::GetTDType(short code) const
{
    const auto found = fNames.find(code);
    return found != fNames.end() ? found->second : TXString();
}

short CUtils::GetTDType(const TXString& name) const
{
    const auto found = fCodes.find(name);
    return found != fCodes.end() ? found->second : 0;
}
} // namespace DebugListView::Data
