// The host's component-interface registry, reached through the table that the
// escape call hands out on every entry of the module.
#pragma once

#include "Framework/HostAccess/ModuleGlobals.h"
#include "QXCOMTable.h"
#include "QXMM.h"

// gQXMM, found first when the module allocates before its first entry (static texts).
QXMM::Partition* GetMainPartition();

// Result codes of the component model.
enum EQXCOMResult : int32_t
{
    kQXCOM_OK = 0,
    kQXCOM_NoRegistry = 4,
    kQXCOM_Failed = 12,
    kQXCOM_NoInterface = 15,
};

int32_t HX_InitializeQXCOM(void* cbp);
int32_t HX_QXRegisterInterface(const QXIID& iid, void* context, bool flag);
int32_t HX_QXRegisterInterface(const QXIID& iid, const QXIID& group, void* context, bool flag);
int32_t HX_QXQueryInterface(const QXIID& iid, IQXUnknown** out);
// True when the query failed.
bool HX_QXQueryInterfaceRTTI(const QXIID& iid, IQXUnknownRTTI** out);
int32_t HX_QXNotifyDeleteInterface(IQXUnknown* object);
uint32_t HX_QXGetContainerInterfacesCount(const QXIID& container);
QXIID HX_QXGetContainerInterface(const QXIID& container, uint32_t index);
int32_t HX_QXLoadInterfaceResource(IQXUnknown* object);
int32_t HX_QXUnloadInterfaceResource(IQXUnknown* object);
void HX_QXReleaseInterfaces(bool flag);
int32_t HX_QXGetInterfaceModulePath(const QXIID& iid, char* buffer, uint32_t size);
