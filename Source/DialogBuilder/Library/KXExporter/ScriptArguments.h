// Number arguments of generated calls (sizes, offsets, numeric values). Their
// texts come from the user's layout, so only a number, a "$variable" or a
// "#group" width passes; anything else, an empty text included, takes the
// parameter's default, so a call never gets an empty or a stray argument.
#pragma once

#include "Framework/Base/TXString.h"

namespace DialogBuilder::Library::KXExporter
{
// A decimal number (sign and fraction allowed, leading zeros dropped), the
// identifier of "$name(...)" or the variable of "#group"; else `fallback`.
TXString NumericArgument(const TXString& text, const TXString& fallback);
// A name a generated script can use as a variable: not empty, no leading digit, no keyword.
bool IsUsableIdentifier(const TXString& name);
} // namespace DialogBuilder::Library::KXExporter
