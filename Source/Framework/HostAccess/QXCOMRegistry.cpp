/*
 * Forwards each registry operation to its slot in gQXCOMCallback, the host's table that
 * HX_InitializeQXCOM fetches through the escape host call. The table is read afresh on every call.
 * When the table or the slot is missing, the wrapper calls nothing and answers a fixed result
 * instead: kQXCOM_NoRegistry, 0, a value-initialized QXIID, or failure for the RTTI query.
 * Initialization also looks up the main memory partition, which GetMainPartition otherwise finds
 * on first use.
 */
#include "QXCOMRegistry.h"

#include "HostCalls.h"

namespace
{
constexpr short kKludgeRegistryTable = 499;
constexpr const char* kMainPartition = "QXMainPartition";

// The slot of the registry table, or null when there is no table or no slot.
template <class Slot> Slot Find(Slot QXCOMCallbackTable::*slot)
{
    return gQXCOMCallback != nullptr ? gQXCOMCallback->*slot : nullptr;
}
} // namespace

int32_t HX_InitializeQXCOM(void* cbp)
{
    // A host without the escape routine leaves the previous table in place.
    HX_Kludge(static_cast<CallBackBlock*>(cbp), kKludgeRegistryTable, nullptr, &gQXCOMCallback);
    // Looked up again on each entry, replacing any partition found earlier.
    gQXMM = QXMM::Partition::GetPartitionByIdentifier(kMainPartition, true);
    // Always 0, whether or not the host handed out a table.
    return 0;
}

QXMM::Partition* GetMainPartition()
{
    // Covers allocations made before the first entry; ResetModuleGlobals clears it so the next
    // call looks it up again.
    if (gQXMM == nullptr) gQXMM = QXMM::Partition::GetPartitionByIdentifier(kMainPartition, true);
    return gQXMM;
}

int32_t HX_QXRegisterInterface(const QXIID& iid, void* context, bool flag)
{
    auto fn = Find(&QXCOMCallbackTable::registerInterface);
    // The host routine takes the context first, ahead of the id.
    return fn != nullptr ? fn(context, iid, flag) : kQXCOM_NoRegistry;
}

int32_t HX_QXRegisterInterface(const QXIID& iid, const QXIID& group, void* context, bool flag)
{
    auto fn = Find(&QXCOMCallbackTable::registerInterfaceInGroup);
    return fn != nullptr ? fn(context, iid, group, flag) : kQXCOM_NoRegistry;
}

int32_t HX_QXQueryInterface(const QXIID& iid, IQXUnknown** out)
{
    // Unlike the other wrappers, a missing table answers kQXCOM_NoRegistry but a missing slot
    // answers kQXCOM_NoInterface.
    if (gQXCOMCallback == nullptr) return kQXCOM_NoRegistry;
    auto fn = gQXCOMCallback->queryInterface;
    return fn != nullptr ? fn(iid, out) : kQXCOM_NoInterface;
}

bool HX_QXQueryInterfaceRTTI(const QXIID& iid, IQXUnknownRTTI** out)
{
    auto fn = Find(&QXCOMCallbackTable::queryInterfaceRTTI);
    // Inverted sense: no routine counts as failure, and a nonzero answer from the host also means
    // failure.
    return fn == nullptr || fn(iid, out) != 0;
}

int32_t HX_QXNotifyDeleteInterface(IQXUnknown* object)
{
    auto fn = Find(&QXCOMCallbackTable::notifyDeleteInterface);
    return fn != nullptr ? fn(object) : 0;
}

uint32_t HX_QXGetContainerInterfacesCount(const QXIID& container)
{
    auto fn = Find(&QXCOMCallbackTable::getContainerInterfacesCount);
    return fn != nullptr ? fn(container) : 0;
}

QXIID HX_QXGetContainerInterface(const QXIID& container, uint32_t index)
{
    // Value-initialized, so this value is returned when there is no routine.
    QXIID result{};
    if (auto fn = Find(&QXCOMCallbackTable::getContainerInterface)) fn(container, index, &result);
    return result;
}

int32_t HX_QXLoadInterfaceResource(IQXUnknown* object)
{
    auto fn = Find(&QXCOMCallbackTable::loadInterfaceResource);
    return fn != nullptr ? fn(object) : 0;
}

int32_t HX_QXUnloadInterfaceResource(IQXUnknown* object)
{
    auto fn = Find(&QXCOMCallbackTable::unloadInterfaceResource);
    return fn != nullptr ? fn(object) : 0;
}

void HX_QXReleaseInterfaces(bool flag)
{
    if (auto fn = Find(&QXCOMCallbackTable::releaseInterfaces)) fn(flag);
}

int32_t HX_QXGetInterfaceModulePath(const QXIID& iid, char* buffer, uint32_t size)
{
    auto fn = Find(&QXCOMCallbackTable::getInterfaceModulePath);
    return fn != nullptr ? fn(iid, buffer, size) : 0;
}
