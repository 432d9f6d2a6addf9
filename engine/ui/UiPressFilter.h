#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "engine/input/IUiPressFilter.h"

namespace kv::engine {
class Scene;
}

namespace kv::engine::ui {

// The touch layer's view of the scene's UI pointer router: a press on a raycast target goes to the UI
// and never reaches the world. A press that misses the UI is still shown to the router, so it ends the
// focused field's edit as a press anywhere else should. Without a router nothing is the UI's.
class UiPressFilter final : public input::IUiPressFilter {
public:
    explicit UiPressFilter(Scene& scene) : scene_(&scene) {}

    bool TakesPress(const glm::vec2& screen) override;
    void PressDown(const input::PointerEvent& event) override;
    void PressUp(const input::PointerEvent& event) override;

private:
    // The router names pointers by int; mouse and touch ids are mapped while their press lasts.
    int RouterId(const input::PointerEvent& event, bool assign);

    Scene* scene_;
    std::map<std::pair<input::PointerKind, std::int64_t>, int> ids_;
    int nextId_ = 0;
};

}  // namespace kv::engine::ui
