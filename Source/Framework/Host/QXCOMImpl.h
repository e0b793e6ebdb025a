// Reference-counting bases of the objects the module hands to the host.
#pragma once

#include "QXCOMRegistry.h"

#include <cstdint>

namespace QXFC::PluginSupport
{
// Base of extension objects: at a count of zero the host is told of the
// deletion, but the object stays; the host deletes it through the entry function.
template <class T> class QXCOMImmediateImpl : public T
{
public:
    uint32_t AddRef() override { return static_cast<uint32_t>(++mRefCount); }

    uint32_t Release() override
    {
        if (mRefCount <= 0)
            return static_cast<uint32_t>(mRefCount);
        if (--mRefCount == 0)
        {
            OnRefCountZero();
            HX_QXNotifyDeleteInterface(this);
            return 0;
        }
        return static_cast<uint32_t>(mRefCount);
    }

    int32_t RefCount() const { return mRefCount; }

protected:
    virtual void OnRefCountZero() {}

    int32_t mRefCount = 0;
    IQXUnknown* mParent = nullptr;
};

// Base of event sinks and providers: each holds one counted reference to the
// extension that made it, given back when its own count reaches zero. The
// object itself stays; its extension deletes it.
template <class T> class QXCOMImpl : public T
{
public:
    explicit QXCOMImpl(IQXUnknown* parent) : mParent(parent)
    {
        if (mParent != nullptr)
            mParent->AddRef();
    }

    uint32_t AddRef() override { return static_cast<uint32_t>(++mRefCount); }

    uint32_t Release() override
    {
        if (mRefCount > 0 && --mRefCount == 0)
        {
            OnRefCountZero();
            return 0;
        }
        return static_cast<uint32_t>(mRefCount);
    }

    int32_t RefCount() const { return mRefCount; }

protected:
    virtual void OnRefCountZero()
    {
        if (mParent != nullptr)
            mParent->Release();
        mParent = nullptr;
    }

    int32_t mRefCount = 0;
    IQXUnknown* mParent = nullptr;
};
} // namespace QXFC::PluginSupport
