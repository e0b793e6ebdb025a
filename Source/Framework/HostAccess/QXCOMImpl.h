// Reference-counting bases of the objects the module hands to the host.
#pragma once

#include "QXCOMRegistry.h"

#include <cstdint>
#include <utility>

namespace QXFC::PluginSupport
{
// Base of extension objects: at a count of zero the host is told of the
// deletion once, but the object stays; the host deletes it through the entry
// function.
template <class T> class QXCOMImmediateImpl : public T
{
public:
    uint32_t AddRef() override { return static_cast<uint32_t>(++mRefCount); }

    uint32_t Release() override
    {
        if (mRefCount <= 0) return static_cast<uint32_t>(mRefCount);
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

// What an extension needs of the sinks and providers it made, whatever their
// interface: a way to let go of them when it goes first.
class QXCOMOwned
{
public:
    virtual ~QXCOMOwned() = default;

    // The extension that owns this object is going away; `ownerReferences` of the
    // count are its own. True when nobody else holds the object: the owner deletes
    // it. Otherwise the host still does: the object forgets its owner, without
    // calling it, and deletes itself when the host's last reference goes.
    virtual bool Disown(int32_t ownerReferences) = 0;
};

// Base of event sinks and providers: each holds one counted reference to the
// extension that made it, given back when its own count reaches zero. The
// object itself stays; its extension deletes it.
template <class T> class QXCOMImpl : public T, public QXCOMOwned
{
public:
    explicit QXCOMImpl(IQXUnknown* parent) : mParent(parent)
    {
        if (mParent != nullptr) mParent->AddRef();
    }

    uint32_t AddRef() override { return static_cast<uint32_t>(++mRefCount); }

    uint32_t Release() override
    {
        if (mRefCount <= 0) return 0;
        if (--mRefCount > 0) return static_cast<uint32_t>(mRefCount);
        // Giving back the parent may end in the extension deleting this object:
        // nothing of it is touched afterwards unless it owns itself.
        const bool ownsItself = mOwnsItself;
        OnRefCountZero();
        if (ownsItself) delete this;
        return 0;
    }

    int32_t RefCount() const { return mRefCount; }

    bool Disown(int32_t ownerReferences) override
    {
        mParent = nullptr;
        OnOwnerGone();
        mRefCount = mRefCount > ownerReferences ? mRefCount - ownerReferences : 0;
        if (mRefCount == 0) return true;
        mOwnsItself = true;
        return false;
    }

protected:
    virtual void OnRefCountZero()
    {
        if (IQXUnknown* parent = std::exchange(mParent, nullptr)) parent->Release();
    }
    // The owning extension is gone; drop every pointer to it.
    virtual void OnOwnerGone() {}

    int32_t mRefCount = 0;
    IQXUnknown* mParent = nullptr;

private:
    bool mOwnsItself = false;
};

// The event sink an extension keeps: made on the first request, held with one
// reference of the extension's own and named by `onMade`; later requests get the
// same sink without a further reference. Asked again while creation fails.
template <class Sink, class Create, class OnMade>
Sink* KeepEventSink(Sink*& kept, Create create, OnMade onMade)
{
    if (kept == nullptr)
    {
        kept = create();
        if (kept != nullptr)
        {
            kept->AddRef();
            onMade(kept);
        }
    }
    return kept;
}

// Lets go of an object an extension made: deleted unless the host still holds it.
inline void DisposeOwned(IQXUnknown* object, int32_t ownerReferences)
{
    if (object == nullptr) return;
    auto* owned = dynamic_cast<QXCOMOwned*>(object);
    if (owned == nullptr || owned->Disown(ownerReferences)) delete object;
}
} // namespace QXFC::PluginSupport
