#pragma once

namespace kv::quill::gametemplate::events {

// Load the stored level and show it; IsOpenCutoff is true only after the home screen's play animation.
class LevelLoadEvent {
public:
    LevelLoadEvent() = default;
    explicit LevelLoadEvent(bool isOpenCutoff) : isOpenCutoff_(isOpenCutoff) {}

    bool IsOpenCutoff() const { return isOpenCutoff_; }
    void SetIsOpenCutoff(bool value) { isOpenCutoff_ = value; }

private:
    bool isOpenCutoff_ = false;
};

}  // namespace kv::quill::gametemplate::events
