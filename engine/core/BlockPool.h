#pragma once
#include <cstddef>

namespace kv::engine {

// Free lists of small blocks in 16-byte size classes, one set per thread. A board build makes and a
// rebuild frees some ten thousand objects of a few sizes; handing freed blocks straight back keeps those
// off the general heap, whose slow paths (sorting and merging the freed chunks) dominated the build.
// Blocks are never given back to the system: the pool only grows to the largest scene it has held.
// Under AddressSanitizer every block is a plain allocation, so a use after free is still caught.
class BlockPool {
public:
    // Largest block the pool serves; bigger requests go to the general heap.
    static constexpr std::size_t kMaxBlock = 512;

    // A block of at least `bytes`, aligned for any object.
    static void* Allocate(std::size_t bytes);
    // Returns a block that Allocate(bytes) handed out, with the same `bytes`.
    static void Release(void* block, std::size_t bytes) noexcept;
};

}  // namespace kv::engine
