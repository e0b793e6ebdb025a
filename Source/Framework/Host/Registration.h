// One step of the entry function's registration chain for one extension class.
#pragma once

#include "Framework/HostAccess/QXCOMRegistry.h"
#include "PluginEntry.h"

#include <cstdint>

namespace QXRegistration
{
// On create and destroy, ioParam points at the requested QXIID; a null ioParam never matches.
inline bool RequestsID(void* ioParam, const QXIID& iid)
{
    return ioParam != nullptr && *static_cast<const QXIID*>(ioParam) == iid;
}

// The object is stored in *ioInterface before result is checked. Result becomes failed when the
// object is null, or when result was already nonzero on entry, so an earlier failure in the chain
// stays a failure.
template <class T> void Create(void** ioInterface, CallBackBlock* cbp, intptr_t& result)
{
    IQXUnknown* object = new T(cbp);
    *ioInterface = object;
    if (object == nullptr || result != 0) result = kPluginResult_Failed;
}

// dynamic_cast refuses an object that is not a T, leaving it undeleted and result failed. A
// nonzero result from an earlier step is still turned into failed after the delete.
template <class T> void Destroy(void** ioInterface, intptr_t& result)
{
    auto* object = static_cast<IQXUnknown*>(*ioInterface);
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
    {
        result = kPluginResult_Failed;
        return;
    }
    delete typed; // the host hands the object back; Release never deletes it
    if (result != 0) result = kPluginResult_Failed;
}

// `matched` tells the entry function that some step of the chain recognised the
// requested identifier, so an unknown one is reported whatever *ioInterface held.
inline void Step(intptr_t action, const QXIID& iid, const QXIID& group, void* ioParam, void** ioInterface,
                 bool& matched, intptr_t& result, void (*create)(void**, CallBackBlock*, intptr_t&),
                 void (*destroy)(void**, intptr_t&), CallBackBlock* cbp)
{
    // Register adds the interface to the host's registry for this step whatever ioParam holds.
    // Create and Destroy act only when ioParam names this step's identifier. Any other action is
    // ignored.
    switch (action)
    {
    case kPluginAction_Register:
        HX_QXRegisterInterface(iid, group, ioParam, true);
        break;
    case kPluginAction_Create:
    case kPluginAction_Destroy:
        if (!RequestsID(ioParam, iid)) break;
        matched = true;
        // A null ioInterface still counts as matched, so the entry function reports a failure
        // rather than an unknown identifier.
        if (ioInterface == nullptr)
            result = kPluginResult_Failed;
        else if (action == kPluginAction_Create)
            create(ioInterface, cbp, result);
        else
            destroy(ioInterface, result);
        break;
    default:
        break;
    }
}
} // namespace QXRegistration

// Registers T under its own identifier from T::_GetIID().
template <class T>
void REGISTER_Extension(const QXIID& group, intptr_t action, void* ioParam, void** ioInterface,
                        CallBackBlock* cbp, intptr_t& result, bool& matched)
{
    QXRegistration::Step(action, T::_GetIID(), group, ioParam, ioInterface, matched, result,
                         &QXRegistration::Create<T>, &QXRegistration::Destroy<T>, cbp);
}

// Registers T under the identifier the caller passes, for a class that answers to more than its
// own.
template <class T>
void REGISTER_Interface(const QXIID& group, const QXIID& iid, intptr_t action, void* ioParam,
                        void** ioInterface, CallBackBlock* cbp, intptr_t& result, bool& matched)
{
    QXRegistration::Step(action, iid, group, ioParam, ioInterface, matched, result,
                         &QXRegistration::Create<T>, &QXRegistration::Destroy<T>, cbp);
}
