#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace kv::engine::ui {

// A clickable widget. onClick keeps scene listeners (AddPersistentListener) apart from code-added ones.
class Button final : public ComponentT<Button, Selectable> {
public:
    UiEvent<>& onClick() { return onClick_; }
    // Clicks it as a released press would: nothing happens unless it is interactable.
    void Click();
    void OnPointerClick() override { Click(); }

private:
    UiEvent<> onClick_;
};

}  // namespace kv::engine::ui
