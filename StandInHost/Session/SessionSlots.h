// The callback blocks of the sessions alive at once. The module's lookup takes
// only a selector, so each live session gets a lookup of its own from a fixed
// pool; a call through a block is served by that block's session. Blocks outlive
// their sessions, without a lookup.
#pragma once

#include "CallBackBlock.h"

namespace StandIn
{
class HostSession;

namespace SessionSlots
{
// How many sessions may be alive at once.
inline constexpr int kCount = 16;

// A callback block whose lookup is bound to the session; throws std::logic_error
// when every slot is taken.
CallBackBlock* Claim(HostSession* session);
// The session's block gets a lookup that finds no routine and stays readable, and is never handed out
// again: a module that kept its address is refused as if it had no block, rather
// than reading freed memory or reaching a later session.
void Release(HostSession* session, CallBackBlock* block);

// The session the module reached last through a block, else the newest alive; null when none.
HostSession* Serving();
} // namespace SessionSlots
} // namespace StandIn
