// The dialog builder's texts by string list and index: one reader for every
// layer of the builder, so alerts, titles and columns load alike.
#pragma once

#include "Framework/Base/TXString.h"

namespace DialogBuilder::Controls
{
// The dialog builder's shared string list.
constexpr short kBuilderTexts = 13100;

// The alerts of a control that finds every id from 4 to 32767 taken: a placed
// one is refused; a copy the host regenerates keeps an id another control has.
constexpr short kNoFreeIDText = 134;
constexpr short kNoFreeIDKeptText = 135;
constexpr short kNoFreeIDAdvice = 136;

// Entry `index` (from 1) of string list `listID`.
TXString LoadedText(short listID, short index, EEmptyHandling handling = kEmptyNotAllowed);

// Entry `index` of the builder's shared list.
inline TXString BuilderText(short index)
{
    return LoadedText(kBuilderTexts, index);
}
} // namespace DialogBuilder::Controls
