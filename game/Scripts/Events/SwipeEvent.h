/*
 * Holds a shared pointer to a slot model and a plain int for the direction; a default-built
 * message has a null model and direction 0.
 */
#pragma once
#include <memory>
#include <utility>

namespace kv::quill::gametemplate::level {
// A declaration is enough here, because a shared_ptr can be stored, copied and moved while its
// target type is incomplete.
class ContainerItemModel;
}  // namespace kv::quill::gametemplate::level

namespace kv::quill::gametemplate::events {

// A slot model and a direction number; nothing sends or handles it.
class SwipeEvent {
public:
    SwipeEvent() = default;
    // The message becomes a co-owner, so the model stays alive as long as the message does.
    SwipeEvent(std::shared_ptr<level::ContainerItemModel> containerItemModel, int swipeWay)
        : containerItemModel_(std::move(containerItemModel)), swipeWay_(swipeWay) {}

    const std::shared_ptr<level::ContainerItemModel>& ContainerItemModel() const { return containerItemModel_; }
    void SetContainerItemModel(std::shared_ptr<level::ContainerItemModel> value) {
        containerItemModel_ = std::move(value);
    }
    int SwipeWay() const { return swipeWay_; }
    void SetSwipeWay(int value) { swipeWay_ = value; }

private:
    std::shared_ptr<level::ContainerItemModel> containerItemModel_;
    int swipeWay_ = 0;
};

}  // namespace kv::quill::gametemplate::events
