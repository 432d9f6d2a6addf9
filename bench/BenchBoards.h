#pragma once
#include <cstdint>
#include <vector>

namespace kv::bench {

// A level grid of `column` x `row` places, every one coloured, drawn from a fixed seed so every run
// builds the same board: the worst case for a build, a piece on every slot.
inline std::vector<int> FullBoardIds(int column, int row, int colours = 5, std::uint32_t seed = 7) {
    std::vector<int> ids(static_cast<std::size_t>(column) * static_cast<std::size_t>(row));
    std::uint32_t s = seed;
    for (int& id : ids) {
        s = s * 1664525u + 1013904223u;
        id = static_cast<int>((s >> 16) % static_cast<std::uint32_t>(colours));
    }
    return ids;
}

}  // namespace kv::bench
