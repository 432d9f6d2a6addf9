#pragma once

namespace kv::quill::gametemplate::events {

// An amount to add to the coin total.
class UpdateDiamondEvent {
public:
    UpdateDiamondEvent() = default;
    explicit UpdateDiamondEvent(int diamondCount) : diamondCount_(diamondCount) {}

    int DiamondCount() const { return diamondCount_; }
    void SetDiamondCount(int value) { diamondCount_ = value; }

private:
    int diamondCount_ = 0;
};

}  // namespace kv::quill::gametemplate::events
