// The notice of translation items read under other spellings than their
// entries' names: which were matched to their entries, and which stay as the
// file spells them because another item names the entry already.
#pragma once

#include "FunctionReference/Data/LocaleRecords.h"

#include "Framework/Base/TXString.h"

#include <utility>
#include <vector>

namespace KXFR::UI
{
// Per file, its path and what was respelled in it; nothing is shown when no
// file has any.
using RespelledFiles = std::vector<std::pair<TXString, std::vector<Data::SLocaleRespelling>>>;

// The advice: a line per file, the items left unshown first, a list that does
// not fit ending with how many more.
TXString DescribeRespelled(const RespelledFiles& files);
void TellRespelled(const RespelledFiles& files);
} // namespace KXFR::UI
