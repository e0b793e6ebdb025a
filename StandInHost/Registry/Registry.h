// The host's component-interface registry: the interfaces the host offers, the
// extensions modules register under their groups, and the notices it receives.
#pragma once

#include "QXCOMTable.h"

#include <functional>
#include <string>
#include <vector>

namespace StandIn
{
struct Registration
{
    void* context;
    QXIID iid;
    QXIID group; // all zero for a registration without a group
    bool hasGroup;
    bool flag;
};

class Registry
{
public:
    Registry();

    // The process's one table, handed to the module through escape code 499;
    // tests may clear slots until the next session begins.
    static QXCOMCallbackTable& Table();

    // Host-side interfaces (the SDK, debug menu, files...): the host keeps them alive.
    void Offer(const QXIID& iid, IQXUnknown* object);
    // Withdraws an interface, offered or made by a factory.
    void Withdraw(const QXIID& iid);
    IQXUnknown* Find(const QXIID& iid) const;
    // Interfaces of which every query gets a new object (it answers for its own lifetime).
    using Factory = std::function<IQXUnknown*()>;
    void OfferFactory(const QXIID& iid, Factory make);
    // A host-side extension listed under a group after the modules' own (the
    // host keeps it alive, as with Offer).
    void OfferInGroup(const QXIID& group, const QXIID& iid, IQXUnknown* object);

    const std::vector<Registration>& Registrations() const { return mRegistrations; }
    std::vector<QXIID> Container(const QXIID& group) const;
    const std::vector<IQXUnknown*>& DeleteNotices() const { return mDeleteNotices; }
    const std::vector<IQXUnknown*>& ResourceLoads() const { return mResourceLoads; }
    const std::vector<IQXUnknown*>& ResourceUnloads() const { return mResourceUnloads; }
    void SetModulePath(std::string path) { mModulePath = std::move(path); }

private:
    static Registry& Current();
    static int32_t RegisterInterface(void* context, const QXIID& iid, bool flag);
    static int32_t QueryInterface(const QXIID& iid, IQXUnknown** out);
    static int32_t NotifyDelete(IQXUnknown* object);
    static int32_t RegisterInGroup(void* context, const QXIID& iid, const QXIID& group, bool flag);
    static uint32_t ContainerCount(const QXIID& container);
    static void ContainerInterface(const QXIID& container, uint32_t index, QXIID* result);
    static int32_t LoadResource(IQXUnknown* object);
    static int32_t UnloadResource(IQXUnknown* object);
    static int32_t QueryInterfaceRTTI(const QXIID& iid, IQXUnknownRTTI** out);
    static void ReleaseInterfaces(bool flag);
    static int32_t ModulePath(const QXIID& iid, char* buffer, uint32_t size);

    std::vector<std::pair<QXIID, IQXUnknown*>> mOffered;
    std::vector<std::pair<QXIID, Factory>> mFactories;
    std::vector<Registration> mRegistrations;
    std::vector<std::pair<QXIID, QXIID>> mHostGroups; // group, interface
    std::vector<IQXUnknown*> mDeleteNotices;
    std::vector<IQXUnknown*> mResourceLoads;
    std::vector<IQXUnknown*> mResourceUnloads;
    std::string mModulePath;
};

// Result codes of the stand-in registry.
inline constexpr int32_t kRegistryOK = 0;
inline constexpr int32_t kRegistryNotFound = 15;
} // namespace StandIn
