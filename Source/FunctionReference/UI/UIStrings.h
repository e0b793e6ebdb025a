// Texts of the reference editor's string lists, loaded by list and index.
#pragma once

#include "Framework/Base/TXString.h"

namespace KXFR::UI
{
// An empty entry loads as the empty text.
inline TXString LoadString(short list, short index)
{
    TXString text;
    text.Load(list, index, kEmptyAllowed);
    return text;
}
} // namespace KXFR::UI
