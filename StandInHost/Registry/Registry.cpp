/*
 * Serves the module's component-interface calls from the current session's registry. The module
 * holds one process-wide callback table of static routines, and each routine reaches the session's
 * registry through Current(), then records the call or answers from its lists. Host interfaces
 * live in mOffered and mFactories, module registrations in mRegistrations, and host group members
 * in mHostGroups. Container merges the last two so the module's own entries come first. Each new
 * Registry refills every slot of the table, so slots a test cleared come back with the next
 * session.
 */
#include "Registry.h"

#include "Core/CurrentSession.h"

#include <algorithm>
#include <cstring>

namespace StandIn
{
namespace
{
// The module keeps the table's address for the life of the process, so there is
// one; its routines serve the current session.
QXCOMCallbackTable gTable{};
} // namespace

Registry::Registry()
{
    // A new session starts with every slot, whatever an earlier test cleared.
    gTable = {&RegisterInterface,  &QueryInterface,     &NotifyDelete, &RegisterInGroup,
              &ContainerCount,     &ContainerInterface, &LoadResource, &UnloadResource,
              &QueryInterfaceRTTI, &ReleaseInterfaces,  &ModulePath};
}

QXCOMCallbackTable& Registry::Table()
{
    return gTable;
}

// Withdrawing first keeps at most one offered object per iid. It also drops any factory and any
// host group listing for that iid, so a plain Offer takes an interface out of its groups.
void Registry::Offer(const QXIID& iid, IQXUnknown* object)
{
    Withdraw(iid);
    mOffered.emplace_back(iid, object);
}

void Registry::Withdraw(const QXIID& iid)
{
    // Only host-side entries go; the module's own registrations of the same iid stay listed in
    // mRegistrations and in Container.
    std::erase_if(mOffered, [&](const auto& entry) { return entry.first == iid; });
    std::erase_if(mFactories, [&](const auto& entry) { return entry.first == iid; });
    std::erase_if(mHostGroups, [&](const auto& entry) { return entry.second == iid; });
}

IQXUnknown* Registry::Find(const QXIID& iid) const
{
    // The first match wins, and after Offer there is never more than one.
    for (const auto& [id, object] : mOffered)
        if (id == iid) return object;
    return nullptr;
}

void Registry::OfferFactory(const QXIID& iid, Factory make)
{
    // An object already offered for the iid is kept, and QueryInterface still prefers it over the
    // factory.
    std::erase_if(mFactories, [&](const auto& entry) { return entry.first == iid; });
    mFactories.emplace_back(iid, std::move(make));
}

std::vector<QXIID> Registry::Container(const QXIID& group) const
{
    std::vector<QXIID> ids;
    // Registrations made without a group are skipped by their hasGroup flag, not by comparing
    // group ids.
    for (const auto& r : mRegistrations)
        if (r.hasGroup && r.group == group) ids.push_back(r.iid);
    for (const auto& [hostGroup, iid] : mHostGroups)
        if (hostGroup == group) ids.push_back(iid);
    return ids;
}

void Registry::OfferInGroup(const QXIID& group, const QXIID& iid, IQXUnknown* object)
{
    Offer(iid, object);
    mHostGroups.emplace_back(group, iid);
}

Registry& Registry::Current()
{
    return CurrentRegistry();
}

int32_t Registry::RegisterInterface(void* context, const QXIID& iid, bool flag)
{
    Current().mRegistrations.push_back({context, iid, QXIID{}, false, flag});
    return kRegistryOK;
}

int32_t Registry::QueryInterface(const QXIID& iid, IQXUnknown** out)
{
    Registry& registry = Current();
    // An offered object wins; otherwise the first factory for the iid is called once, and the null
    // test stops any later factory from being called.
    IQXUnknown* object = registry.Find(iid);
    for (const auto& [id, make] : registry.mFactories)
        if (object == nullptr && id == iid) object = make();
    if (object == nullptr) return kRegistryNotFound;
    // The reference is added to whatever was found, a new factory object included.
    object->AddRef();
    *out = object;
    return kRegistryOK;
}

int32_t Registry::NotifyDelete(IQXUnknown* object)
{
    Current().mDeleteNotices.push_back(object);
    return kRegistryOK;
}

int32_t Registry::RegisterInGroup(void* context, const QXIID& iid, const QXIID& group, bool flag)
{
    Current().mRegistrations.push_back({context, iid, group, true, flag});
    return kRegistryOK;
}

uint32_t Registry::ContainerCount(const QXIID& container)
{
    // The list is rebuilt on each call, so a count and the index queries after it agree only while
    // nothing registers in between.
    return static_cast<uint32_t>(Current().Container(container).size());
}

void Registry::ContainerInterface(const QXIID& container, uint32_t index, QXIID* result)
{
    const auto ids = Current().Container(container);
    // Indexes count from 0; an index past the end leaves *result as the caller set it.
    if (index < ids.size()) *result = ids[index];
}

int32_t Registry::LoadResource(IQXUnknown* object)
{
    Current().mResourceLoads.push_back(object);
    return kRegistryOK;
}

int32_t Registry::UnloadResource(IQXUnknown* object)
{
    Current().mResourceUnloads.push_back(object);
    return kRegistryOK;
}

int32_t Registry::QueryInterfaceRTTI(const QXIID& iid, IQXUnknownRTTI** out)
{
    // Only offered objects are searched, not factories; an object that does not derive from
    // IQXUnknownRTTI answers not found.
    auto* object = dynamic_cast<IQXUnknownRTTI*>(Current().Find(iid));
    if (object == nullptr) return kRegistryNotFound;
    object->AddRef();
    *out = object;
    return kRegistryOK;
}

void Registry::ReleaseInterfaces(bool)
{
}

int32_t Registry::ModulePath(const QXIID&, char* buffer, uint32_t size)
{
    const std::string& path = Current().mModulePath;
    // With no room nothing is written; otherwise at most size - 1 bytes are copied plus a
    // terminator. For example, a 10-byte path with size 4 writes 3 bytes and a NUL and returns 3.
    if (buffer == nullptr || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}
} // namespace StandIn
