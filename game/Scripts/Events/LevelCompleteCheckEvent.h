#pragma once

namespace kv::quill::gametemplate::events {

// A throw's resolution has ended; true when no live slot is left on the board.
class LevelCompleteCheckEvent {
public:
    LevelCompleteCheckEvent() = default;
    explicit LevelCompleteCheckEvent(bool isLevelComplete) : isLevelComplete_(isLevelComplete) {}

    bool IsLevelComplete() const { return isLevelComplete_; }
    void SetIsLevelComplete(bool value) { isLevelComplete_ = value; }

private:
    bool isLevelComplete_ = false;
};

}  // namespace kv::quill::gametemplate::events
