// Smart pointers that own one reference to a host component interface.
#pragma once

#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <utility>

template <class I> class QXCOMPtr
{
public:
    QXCOMPtr() = default;
    QXCOMPtr(const QXCOMPtr& other) : mPtr(other.mPtr)
    {
        if (mPtr != nullptr) mPtr->AddRef();
    }
    ~QXCOMPtr() noexcept { Reset(); }

    QXCOMPtr& operator=(const QXCOMPtr& other)
    {
        // Add the new reference before releasing the old one: self-assignment stays safe.
        I* taken = other.mPtr;
        if (taken != nullptr) taken->AddRef();
        if (mPtr != nullptr) mPtr->Release();
        mPtr = taken;
        return *this;
    }

    // Holds `other` with a reference of its own.
    QXCOMPtr& operator=(I* other)
    {
        if (other != nullptr) other->AddRef();
        if (mPtr != nullptr) mPtr->Release();
        mPtr = other;
        return *this;
    }

    // Releases what is held, then asks the registry. The registry's own code when
    // it fails, 15 when it found nothing, 0 with an interface held.
    int32_t Query(const QXIID& iid)
    {
        Reset();
        IQXUnknown* out = nullptr;
        const int32_t code = HX_QXQueryInterface(iid, &out);
        if (code != kQXCOM_OK) return code;
        mPtr = static_cast<I*>(out);
        return mPtr != nullptr ? kQXCOM_OK : kQXCOM_NoInterface;
    }

    I* operator->() const { return mPtr; }
    I& operator*() const { return *mPtr; }
    operator I*() const { return mPtr; }
    I* Get() const { return mPtr; }

protected:
    void Reset() noexcept
    {
        if (mPtr != nullptr) mPtr->Release();
        mPtr = nullptr;
    }

    I* mPtr = nullptr;
};

namespace Quadrix::Extension
{
// The same ownership for an extension's event sink, filled by the extension itself.
template <class I> class QXCOMSinkPtr : public QXCOMPtr<I>
{
public:
    int32_t Query(IExtension* extension, const QXIID& iid)
    {
        this->Reset();
        if (extension == nullptr) return kQXCOM_NoInterface;
        this->mPtr = static_cast<I*>(extension->QueryEventSink(iid));
        return this->mPtr != nullptr ? kQXCOM_OK : kQXCOM_NoInterface;
    }
};
} // namespace Quadrix::Extension
