#pragma once
#include <map>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace kv::engine::ui {

// Routes pointer presses to the UI before the world sees them. The touch layer calls PointerDown first;
// true means the UI took the press (it landed on a raycast target) and the world must not see it, nor
// its release. A click goes to the widget that was pressed when the press is released over that same
// widget and it is still interactable then. It also holds the scene's focused input field and passes
// keyboard input to it; a press anywhere else ends that field's edit.
class UiPointerRouter final : public ISceneSystem {
public:
    explicit UiPointerRouter(Scene& scene) : scene_(&scene) {}
    // The scene's router, added when it has none.
    static UiPointerRouter& Install(Scene& scene);

    bool PointerDown(int pointerId, const glm::vec2& screenPoint);
    // True when the press was the UI's.
    bool PointerUp(int pointerId, const glm::vec2& screenPoint);
    // Whether the UI holds this pointer's press.
    bool OwnsPointer(int pointerId) const { return presses_.count(pointerId) != 0; }
    // Whether a press here would go to the UI.
    bool IsOverUi(const glm::vec2& screenPoint) const;

    InputField* focusedField() const { return focused_.get(); }
    void TypeText(std::string_view text);
    void Backspace();
    void Submit();

    // Input fields report their focus here.
    void SetFocused(InputField* field);
    void ClearFocus(InputField* field);

    void OnPhase(FramePhase, Scene&) override {}
    void OnShutdown(Scene&) override;

private:
    struct Press {
        Handle<Selectable> target;
    };
    Scene* scene_;
    std::map<int, Press> presses_;
    Handle<InputField> focused_;
};

}  // namespace kv::engine::ui
