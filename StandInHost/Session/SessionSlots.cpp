#include "Session/SessionSlots.h"

#include "Session/HostSession.h"

#include <algorithm>
#include <array>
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

HXLookupProc Claim(HostSession* session)
{
    auto free = std::find(gSlots.begin(), gSlots.end(), nullptr);
    if (free == gSlots.end()) throw std::logic_error("too many stand-in host sessions alive at once");
    *free = session;
    gAlive.push_back(session);
    gServing = session;
    return kLookups[static_cast<std::size_t>(free - gSlots.begin())];
}

void Release(HostSession* session)
{
    std::replace(gSlots.begin(), gSlots.end(), session, static_cast<HostSession*>(nullptr));
    std::erase(gAlive, session);
    if (gServing == session) gServing = gAlive.empty() ? nullptr : gAlive.back();
}

HostSession* Serving()
{
    return gServing;
}
} // namespace StandIn::SessionSlots
