// Small helpers the SDK's operation files share for their arguments.
#pragma once

#include "Core/CurrentSession.h"
#include "Dialogs/DialogService.h"

#include <cstdint>
#include <string>

namespace StandIn::SDKArgs
{
// An item of a dialog the session holds; null when either is unknown.
inline DialogItem* Item(int32_t dialogID, int32_t itemID)
{
    return CurrentDialogs().FindItem(dialogID, itemID);
}

// A C text the module passed, null taken as empty.
inline std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace StandIn::SDKArgs
