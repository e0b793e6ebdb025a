// The host's component-interface registry: eleven routines in a fixed order,
// handed to the module through escape code 499. Any entry may be null.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

struct QXCOMCallbackTable
{
    int32_t (*registerInterface)(void* context, const QXIID& iid, bool flag);
    int32_t (*queryInterface)(const QXIID& iid, IQXUnknown** out);
    int32_t (*notifyDeleteInterface)(IQXUnknown* object);
    int32_t (*registerInterfaceInGroup)(void* context, const QXIID& iid, const QXIID& group, bool flag);
    uint32_t (*getContainerInterfacesCount)(const QXIID& container);
    void (*getContainerInterface)(const QXIID& container, uint32_t index, QXIID* result);
    int32_t (*loadInterfaceResource)(IQXUnknown* object);
    int32_t (*unloadInterfaceResource)(IQXUnknown* object);
    int32_t (*queryInterfaceRTTI)(const QXIID& iid, IQXUnknownRTTI** out);
    void (*releaseInterfaces)(bool flag);
    int32_t (*getInterfaceModulePath)(const QXIID& iid, char* buffer, uint32_t size);
};
static_assert(sizeof(QXCOMCallbackTable) == 11 * sizeof(void*));
