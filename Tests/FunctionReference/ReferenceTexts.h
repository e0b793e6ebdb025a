// The reference's texts as standard strings, for comparisons in the tests.
#pragma once

#include "Framework/Base/TXString.h"
#include <string>

inline std::string S(const TXString& text)
{
    return text.GetCharPtr();
}
