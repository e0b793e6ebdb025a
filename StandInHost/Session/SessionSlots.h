// The callback blocks of the sessions alive at once. The module's lookup takes
// only a selector, so each live session gets a lookup of its own from a fixed
// pool; a call through a block is served by that block's session.
#pragma once

#include "CallBackBlock.h"

namespace StandIn
{
class HostSession;

namespace SessionSlots
{
// How many sessions may be alive at once.
inline constexpr int kCount = 16;

// A lookup bound to the session; throws std::logic_error when every slot is taken.
HXLookupProc Claim(HostSession* session);
void Release(HostSession* session);

// The session the module reached last through a block, else the newest alive; null when none.
HostSession* Serving();
} // namespace SessionSlots
} // namespace StandIn
