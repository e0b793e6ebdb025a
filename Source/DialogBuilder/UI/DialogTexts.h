// What the dialog builder's dialogs share: their texts by list and index, the
// one-line text entry they ask names with, and the question before a removal.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace DialogBuilder::UI
{
TXString LoadText(short listID, short index);

// Runs the text-entry dialog; true with `value` set when the user ends it with OK.
bool AskText(const TXString& title, const TXString& prompt, const TXString& okText,
             const TXString& cancelText, const TXString& helpID, TXString& value);

// True when the user answers the question with its first button.
bool Confirm(const TXString& question);

// Whether `index` names an entry of a list of `count`.
inline bool IsIndexOf(int32_t index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}
} // namespace DialogBuilder::UI
