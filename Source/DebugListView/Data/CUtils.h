// The one two-way table between the host's drawing node-type codes and their
// names (HostNodeTypes.def).
#pragma once

#include "Framework/Base/TXString.h"

#include <map>

namespace DebugListView::Data
{
class CUtils
{
public:
    static CUtils& Instance();
    virtual ~CUtils();
    CUtils(const CUtils&) = delete;
    CUtils& operator=(const CUtils&) = delete;

    // The name of `code`; empty when it has none (123, negative codes, codes above 127).
    TXString GetTDType(short code) const;
    // The code of `name`, matched exactly; 0 when the table lacks it.
    short GetTDType(const TXString& name) const;

private:
    CUtils();

    std::map<short, TXString> fNames;
    std::map<TXString, short> fCodes;
};
} // namespace DebugListView::Data
