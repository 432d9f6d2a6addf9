#pragma once
#include <utility>
#include <vector>

namespace kv::quill::gametemplate::events {

// Switch the tutorial highlight on (true) or off (false) for the listed slot uids.
class TutorialItemParticleEvent {
public:
    TutorialItemParticleEvent() = default;
    TutorialItemParticleEvent(std::vector<int> itemIds, bool isUse) : itemIds_(std::move(itemIds)), isUse_(isUse) {}

    const std::vector<int>& ItemIds() const { return itemIds_; }
    void SetItemIds(std::vector<int> value) { itemIds_ = std::move(value); }
    bool IsUse() const { return isUse_; }
    void SetIsUse(bool value) { isUse_ = value; }

private:
    std::vector<int> itemIds_;
    bool isUse_ = false;
};

}  // namespace kv::quill::gametemplate::events
