#pragma once
#include "engine/core/Handle.h"

namespace kv::quill::gametemplate::level {
class ContainerItem;
}  // namespace kv::quill::gametemplate::level

namespace kv::quill::gametemplate::events {

// The slot under the crosshair (or none): false while hovering (preview), true when released on it (throw).
class FingerUpEvent {
public:
    FingerUpEvent() = default;
    // Assigned in the body: copy-constructing a handle needs its target type complete, and this
    // header is also read where that type is only declared.
    FingerUpEvent(const engine::Handle<level::ContainerItem>& containerItem, bool isFingerUp) {
        containerItem_ = containerItem;
        isFingerUp_ = isFingerUp;
    }

    const engine::Handle<level::ContainerItem>& ContainerItem() const { return containerItem_; }
    void SetContainerItem(const engine::Handle<level::ContainerItem>& value) { containerItem_ = value; }
    bool IsFingerUp() const { return isFingerUp_; }
    void SetIsFingerUp(bool value) { isFingerUp_ = value; }

private:
    engine::Handle<level::ContainerItem> containerItem_;
    bool isFingerUp_ = false;
};

}  // namespace kv::quill::gametemplate::events
