// An allocator for the nodes of the stand-in's own sets and maps: single nodes
// come from a free list shared by every container of one node type, refilled a
// slab at a time and never given back, so a container that keeps inserting and
// erasing stops allocating once it has reached its largest size. Not for use
// across threads (the host's memory is single-threaded).
#pragma once

#include <cstddef>
#include <new>

namespace StandIn
{
template <class T> struct NodeAllocator
{
    using value_type = T;
    NodeAllocator() = default;
    template <class U> NodeAllocator(const NodeAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        if (sFree == nullptr) Refill();
        Node* node = sFree;
        sFree = node->next;
        return reinterpret_cast<T*>(node->bytes);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (n != 1)
        {
            ::operator delete(p);
            return;
        }
        auto* node = reinterpret_cast<Node*>(p);
        node->next = sFree;
        sFree = node;
    }
    template <class U> bool operator==(const NodeAllocator<U>&) const { return true; }

private:
    union Node
    {
        Node* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static void Refill()
    {
        constexpr std::size_t kSlab = 256;
        auto* slab = static_cast<Node*>(::operator new(kSlab * sizeof(Node)));
        for (std::size_t i = 0; i < kSlab; ++i)
            slab[i].next = i + 1 < kSlab ? &slab[i + 1] : nullptr;
        sFree = slab;
    }
    static inline Node* sFree = nullptr;
};
} // namespace StandIn
