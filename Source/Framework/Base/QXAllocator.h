// qxallocator<T>: an allocator for standard containers whose storage comes from
// the host's memory while a callback block is known (from the C library before
// the module is first entered). Each block remembers where it came from, so it is
// always given back to the same place. A request that cannot be met throws
// std::bad_alloc; one whose size overflows, std::bad_array_new_length.
#pragma once

#include <cstddef>
#include <new>

namespace QXFC
{
// The storage of `count` objects of `size` bytes, aligned for any of them.
void* AllocateContainerBlock(std::size_t count, std::size_t size);
void DisposeContainerBlock(void* storage) noexcept;
inline constexpr std::size_t kContainerBlockAlignment = alignof(std::max_align_t);

template <class T> class qxallocator
{
    static_assert(alignof(T) <= kContainerBlockAlignment);

public:
    using value_type = T;

    qxallocator() noexcept = default;
    template <class U> qxallocator(const qxallocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateContainerBlock(n, sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { DisposeContainerBlock(p); }

    template <class U> bool operator==(const qxallocator<U>&) const noexcept { return true; }
};
} // namespace QXFC
