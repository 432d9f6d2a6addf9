#pragma once

namespace kv::quill::gametemplate::Objects {

// The moves-left counter as the cannon sees it: read to hide the backup ball on the last move, and counted
// down by the level-end throws.
class IMoveCounter {
public:
    virtual ~IMoveCounter() = default;
    virtual int GetMoveCount() const = 0;
    // Adds value to the moves left.
    virtual void SetMoveCount(int value) = 0;
    // Shows a new count and sets the swap button and the balls to match.
    virtual void UpdateMoveCount(int moveCount) = 0;
};

}  // namespace kv::quill::gametemplate::Objects
