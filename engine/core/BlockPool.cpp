#include "engine/core/BlockPool.h"

#include <new>

namespace kv::engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockPool::kMaxBlock / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    char* slab = nullptr;
    std::size_t slabLeft = 0;
};

// Plain data with nothing to run at thread start or exit, so reaching it costs no first-use check. Its
// slabs are never freed: blocks may outlive the thread that carved them (a scene torn down at exit).
constinit thread_local Pools g_pools{};
Pools& ThreadPools() { return g_pools; }

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kMaxBlock) return ::operator new(bytes);
    Pools& p = ThreadPools();
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        // Freed blocks have gone cold; fetch the next one now, while the caller fills this one.
        if (b->next) __builtin_prefetch(b->next, 1);
        return b;
    }
    const std::size_t size = (c + 1) * kGrain;
    if (p.slabLeft < size) {
        // The tail of the old slab is too small for this class; it stays unused.
        p.slab = static_cast<char*>(::operator new(kSlabBytes));
        p.slabLeft = kSlabBytes;
    }
    void* out = p.slab;
    p.slab += size;
    p.slabLeft -= size;
    return out;
}

void BlockPool::Release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kPooled || bytes == 0 || bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    Pools& p = ThreadPools();
    const std::size_t c = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[c];
    p.free[c] = b;
}

}  // namespace kv::engine
