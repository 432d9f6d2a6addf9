#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace kv::quill::gametemplate::events {

// Switch the tutorial highlight on (true) or off (false) for the listed slot uids. The list is shared, not
// copied: a highlight of a tutorial step carries that step's own table, the list the input manager holds.
class TutorialItemParticleEvent {
public:
    using ItemIdList = std::shared_ptr<const std::vector<int>>;

    TutorialItemParticleEvent() = default;
    TutorialItemParticleEvent(ItemIdList itemIds, bool isUse) : itemIds_(std::move(itemIds)), isUse_(isUse) {}
    // A list of its own, for a sender with no table to share.
    TutorialItemParticleEvent(std::vector<int> itemIds, bool isUse)
        : itemIds_(std::make_shared<const std::vector<int>>(std::move(itemIds))), isUse_(isUse) {}

    const std::vector<int>& ItemIds() const { return itemIds_ ? *itemIds_ : None(); }
    void SetItemIds(ItemIdList value) { itemIds_ = std::move(value); }
    bool IsUse() const { return isUse_; }
    void SetIsUse(bool value) { isUse_ = value; }

private:
    static const std::vector<int>& None() {
        static const std::vector<int> none;
        return none;
    }
    ItemIdList itemIds_;
    bool isUse_ = false;
};

}  // namespace kv::quill::gametemplate::events
