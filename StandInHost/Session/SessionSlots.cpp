#include "Session/SessionSlots.h"

#include "Session/HostSession.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace StandIn::SessionSlots
{
namespace
{
std::array<HostSession*, kCount> gSlots{};
std::vector<HostSession*> gAlive; // in order of creation
HostSession* gServing = nullptr;
// Every block handed out, kept for the life of the process (a word each).
std::vector<std::unique_ptr<CallBackBlock>> gBlocks;

// The lookup of a block whose session has ended: no routine, so every call answers its default.
void* NoRoutine(int32_t)
{
    return nullptr;
}

template <int I> void* LookupIn(int32_t selector)
{
    HostSession* session = gSlots[I];
    if (session == nullptr) return nullptr;
    gServing = session; // the routine found here asks for the current session
    return session->Routines().Find(selector);
}

template <int... I> constexpr std::array<HXLookupProc, kCount> Lookups(std::integer_sequence<int, I...>)
{
    return {&LookupIn<I>...};
}
constexpr std::array<HXLookupProc, kCount> kLookups = Lookups(std::make_integer_sequence<int, kCount>{});
} // namespace

CallBackBlock* Claim(HostSession* session)
{
    auto free = std::find(gSlots.begin(), gSlots.end(), nullptr);
    if (free == gSlots.end()) throw std::logic_error("too many stand-in host sessions alive at once");
    gBlocks.push_back(std::make_unique<CallBackBlock>());
    gBlocks.back()->lookup = kLookups[static_cast<std::size_t>(free - gSlots.begin())];
    *free = session;
    gAlive.push_back(session);
    gServing = session;
    return gBlocks.back().get();
}

void Release(HostSession* session, CallBackBlock* block)
{
    if (block != nullptr) block->lookup = &NoRoutine;
    std::replace(gSlots.begin(), gSlots.end(), session, static_cast<HostSession*>(nullptr));
    std::erase(gAlive, session);
    if (gServing == session) gServing = gAlive.empty() ? nullptr : gAlive.back();
}

HostSession* Serving()
{
    return gServing;
}
} // namespace StandIn::SessionSlots
