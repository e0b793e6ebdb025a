// The reference count of a host object: it starts with the one reference its
// receiver holds, and the last Release deletes it. The registry adds the
// receiver's reference itself, so what a factory makes starts without one.
#pragma once

#include <cstdint>

namespace StandIn
{
template <class Interface> class RefCounted : public Interface
{
public:
    uint32_t AddRef() override { return ++fRefs; }
    uint32_t Release() override
    {
        const uint32_t left = --fRefs;
        if (left == 0) delete this;
        return left;
    }
    // For a registry factory: the registry's AddRef gives the receiver its reference.
    RefCounted* ForRegistry()
    {
        fRefs = 0;
        return this;
    }

protected:
    RefCounted() = default;
    ~RefCounted() override = default;

private:
    uint32_t fRefs = 1;
};
} // namespace StandIn
