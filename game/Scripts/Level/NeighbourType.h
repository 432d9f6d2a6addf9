#pragma once

namespace kv::quill::gametemplate::level {

// The three link pieces of a piece, each towards one upper neighbour.
enum class NeighbourType {
    LeftUp = 0,
    Middle = 1,  // towards the Up neighbour
    RightUp = 2,
};

}  // namespace kv::quill::gametemplate::level
