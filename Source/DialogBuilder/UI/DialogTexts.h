// What the dialog builder's dialogs share: their texts by list and index, the
// one-line text entry they ask names with, and the question before a removal.
#pragma once

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/QXListCtrls.h"

#include <cstdint>

namespace DialogBuilder::UI
{
// The dialog builder's shared string list, and the refusals its dialogs show.
using Controls::kBuilderTexts;
constexpr short kBadNameText = 67;
constexpr short kBadNameAdvice = 68;
constexpr short kBadGroupText = 69;
constexpr short kBadGroupAdvice = 70;
constexpr short kBadIDText = 71;
constexpr short kBadIDAdvice = 72;

inline TXString LoadText(short listID, short index)
{
    return Controls::LoadedText(listID, index);
}

// Runs the text-entry dialog; true with `value` set when the user ends it with OK.
bool AskText(const TXString& title, const TXString& prompt, const TXString& okText,
             const TXString& cancelText, const TXString& helpID, TXString& value);

// True when the user answers the question with its first button.
bool Confirm(const TXString& question);

// Selects that entry alone: the list keeps no earlier selection beside it.
inline void SelectOnly(QXFC::QXUI::QXListBoxCtrl& list, int32_t index)
{
    list.DeselectAll();
    list.SelectIndex(static_cast<uint32_t>(index));
}

// Whether `index` names an entry of a list of `count`.
inline bool IsIndexOf(int32_t index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}
} // namespace DialogBuilder::UI
