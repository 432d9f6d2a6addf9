#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "engine/core/BlockPool.h"

namespace kv::engine {

// A standard allocator over BlockPool, for std::allocate_shared of scene objects and components, and for
// the small lists every object keeps.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "the pool aligns for ordinary types only");
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
        return true;
    }
};

// std::make_shared for what is made by the thousand: the object and its count in one pool block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace kv::engine
