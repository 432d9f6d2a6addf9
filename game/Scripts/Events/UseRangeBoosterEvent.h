#pragma once

namespace kv::quill::gametemplate::events {

// A throw was made in range-booster mode.
class UseRangeBoosterEvent {
public:
    UseRangeBoosterEvent() = default;
    explicit UseRangeBoosterEvent(bool isUse) : isUse_(isUse) {}

    bool IsUse() const { return isUse_; }
    void SetIsUse(bool value) { isUse_ = value; }

private:
    bool isUse_ = false;
};

}  // namespace kv::quill::gametemplate::events
