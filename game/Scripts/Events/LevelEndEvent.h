#pragma once

namespace kv::quill::gametemplate::events {

// True: the level has ended (won, or out of moves); false: play goes on (retry, extra moves).
class LevelEndEvent {
public:
    LevelEndEvent() = default;
    explicit LevelEndEvent(bool isLevelEnd) : isLevelEnd_(isLevelEnd) {}

    bool IsLevelEnd() const { return isLevelEnd_; }
    void SetIsLevelEnd(bool value) { isLevelEnd_ = value; }

private:
    bool isLevelEnd_ = false;
};

}  // namespace kv::quill::gametemplate::events
